#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <ios>
#include <ostream>
#include <string_view>
#include <tuple>

namespace lullspan
{
namespace Internal
{
/** How one "{index:fmt}" placeholder of a format pattern wants its argument written. */
struct FormatSpec
{
    int index = 0;
    std::streamsize precision = 6;
    std::streamsize width = 0;
    char fill = ' ';
    std::ios_base::fmtflags flags = std::ios_base::dec;
    bool hasIndex = false;
    bool hasSpec = false;
};

/** One argument of a format call, written without knowing its type. */
class ArgumentBase
{
public:
    ArgumentBase() = default;
    ArgumentBase (const ArgumentBase&) = default;
    ArgumentBase& operator= (const ArgumentBase&) = default;
    virtual ~ArgumentBase() = default;
    virtual std::ostream& write (std::ostream& out) const = 0;
    virtual void writeFormatted (std::ostream& out, const FormatSpec& fmt) const = 0;
};

/** Applies a placeholder's settings to a stream for as long as it lives and
    puts the stream's own settings back afterwards. */
class ScopedStreamFormat
{
public:
    ScopedStreamFormat (std::ostream& stream, const FormatSpec& fmt);
    ~ScopedStreamFormat();

    ScopedStreamFormat (const ScopedStreamFormat&) = delete;
    ScopedStreamFormat& operator= (const ScopedStreamFormat&) = delete;

private:
    std::ostream& out;
    std::ios_base::fmtflags savedFlags;
    std::streamsize savedPrecision;
    std::streamsize savedWidth;
    char savedFill;
};

/** Points at the caller's value for the duration of one format call. Any type
    that can be streamed works; ints are the common case. */
template <typename T>
class Argument final : public ArgumentBase
{
public:
    explicit Argument (const T& v) : value (&v) {}

    std::ostream& write (std::ostream& out) const override { return out << *value; }

    void writeFormatted (std::ostream& out, const FormatSpec& fmt) const override
    {
        ScopedStreamFormat scoped (out, fmt);
        out << *value;
    }

private:
    const T* value;
};

/** Strings are written as their UTF-8 bytes; fill, width and alignment apply,
    conversion letters and precision do not. */
template <>
class Argument<juce::String> final : public ArgumentBase
{
public:
    explicit Argument (const juce::String& v) : value (&v) {}

    std::ostream& write (std::ostream& out) const override { return out << bytes(); }

    void writeFormatted (std::ostream& out, const FormatSpec& fmt) const override
    {
        ScopedStreamFormat scoped (out, fmt);
        out << bytes();
    }

private:
    std::string_view bytes() const { return { value->toRawUTF8(), value->getNumBytesAsUTF8() }; }

    const juce::String* value;
};

/** Scans the pattern once and writes the arguments into it. */
juce::String formatWithArguments (const char* pattern, const ArgumentBase* const* arguments, size_t count);
} // namespace Internal

/** Positional message formatter: "{0}", "{1}" or "{}" name arguments by index,
    "{{" and "}}" write single braces, and "{0:x<0_8.3e}" gives conversion,
    alignment, fill, width, precision and notation. Placeholders without a
    matching argument are copied unchanged. Never fails. */
template <typename... Args>
juce::String format (const char* pattern, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
    {
        return Internal::formatWithArguments (pattern, nullptr, 0);
    }
    else
    {
        const std::tuple<Internal::Argument<Args>...> holders { Internal::Argument<Args> (args)... };
        const auto pointers = std::apply ([] (const auto&... h)
                                          { return std::array<const Internal::ArgumentBase*, sizeof...(Args)> { &h... }; },
                                          holders);
        return Internal::formatWithArguments (pattern, pointers.data(), pointers.size());
    }
}
} // namespace lullspan
