#pragma once

#include <cstddef>

namespace lullspan
{

/** Indexed access to a program's normalised parameter values. */
namespace ParameterAccessor
{
    class ParameterProvider
    {
    public:
        virtual void setValue (int index, float value) = 0;
        virtual float getValue (int index) const = 0;
        virtual int getNumParameters() const = 0;
        virtual ~ParameterProvider() = default;
    };

    /** Reads from a fixed array of values and writes into an optional
        second one. Indexes are the caller's to keep in range. */
    template <typename Array>
    class ArrayParameterProvider;

    template <size_t N>
    class ArrayParameterProvider<float[N]> final : public ParameterProvider
    {
    public:
        explicit ArrayParameterProvider (const float (&inputValues)[N], float (*outputValues)[N] = nullptr) noexcept
            : input (inputValues), output (outputValues)
        {
        }

        void setValue (int index, float value) override
        {
            if (output != nullptr)
                (*output)[index] = value;
        }

        float getValue (int index) const override { return input[index]; }
        int getNumParameters() const override { return (int) N; }

    private:
        const float (&input)[N];
        float (*output)[N];
    };
}

} // namespace lullspan
