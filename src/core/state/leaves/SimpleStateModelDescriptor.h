#pragma once

#include "core/state/descriptors/ProjectionTypeDescriptor.h"
#include "core/state/leaves/LeafValueTraits.h"

namespace lullspan
{
template <typename T>
class SimpleStateModel;

// The description of a leaf holding T as the primitive U it is written as:
// "bool", "int" (also enumerations, as their index), "float" or "string".
// Reading and writing go straight to the leaf's value, past its modifiers
// and listeners, but never past its range (constrainValue).
template <typename T, typename U>
class SimpleStateModelDescriptor final : public ProjectionTypeDescriptor<SimpleStateModel<T>, U>
{
public:
    static const SimpleStateModelDescriptor& get()
    {
        static const SimpleStateModelDescriptor instance;
        return instance;
    }

private:
    SimpleStateModelDescriptor()
        : ProjectionTypeDescriptor<SimpleStateModel<T>, U> (
            [] (SimpleStateModel<T>* model, U* out) { *out = LeafValueTraits<T>::toPrimitive (model->getValue()); },
            [] (U* in, SimpleStateModel<T>* model) { model->storeQuietly (LeafValueTraits<T>::fromPrimitive (*in)); })
    {
    }
};
} // namespace lullspan
