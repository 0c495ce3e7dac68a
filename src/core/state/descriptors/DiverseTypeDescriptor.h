#pragma once

#include "core/state/descriptors/TypeDescriptor.h"
#include "core/state/descriptors/TypeDescriptorVisitor.h"
#include "core/state/descriptors/ValueVisitor.h"

namespace lullspan
{
// A type seen through another one (a model projected onto a primitive):
// both walks are framed by the visitor's projection calls, and the inner
// visit happens only when the visitor hands out an inner visitor.
class DiverseTypeDescriptor : public TypeDescriptor
{
public:
    using TypeDescriptor::TypeDescriptor;

    void transcode (ValueVisitor& transcoder, void* object) const final
    {
        ValueVisitor* inner = transcoder.beginProjection (*this, object);
        if (inner != nullptr)
            transcodeInner (*inner, object);
        transcoder.endProjection (*this, object, inner);
    }

    void describe (TypeDescriptorVisitor& visitor) const final
    {
        TypeDescriptorVisitor* inner = visitor.beginProjection (*this);
        if (inner != nullptr)
            describeInner (*inner);
        visitor.endProjection (*this);
    }

protected:
    virtual void transcodeInner (ValueVisitor&, void*) const {}
    virtual void describeInner (TypeDescriptorVisitor&) const {}
};
} // namespace lullspan
