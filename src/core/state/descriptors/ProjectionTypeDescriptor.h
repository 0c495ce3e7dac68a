#pragma once

#include "core/state/descriptors/DiverseTypeDescriptor.h"
#include "core/state/descriptors/PrimitiveTypeDescriptor.h"

#include <functional>
#include <type_traits>

namespace lullspan
{
class ServiceProvider;

// Describes the model type M as the primitive U: documents hold the
// primitive, and a getter and a setter move the value between the model and
// a temporary. The descriptor carries the primitive's type name.
template <typename M, typename U>
class ProjectionTypeDescriptor : public DiverseTypeDescriptor
{
public:
    using ObjectType = M;
    using Getter = std::function<void (M*, U*, ServiceProvider*)>;
    using Setter = std::function<void (U*, M*, ServiceProvider*)>;

    ProjectionTypeDescriptor (std::function<void (M*, U*)> getter, std::function<void (U*, M*)> setter)
        : DiverseTypeDescriptor (ConcretePrimitiveTypeDescriptor<U>::get().getTypeName()),
          primitive (ConcretePrimitiveTypeDescriptor<U>::get()),
          get ([g = std::move (getter)] (M* model, U* value, ServiceProvider*) { g (model, value); }),
          set ([s = std::move (setter)] (U* value, M* model, ServiceProvider*) { s (value, model); })
    {
    }

    const ConcretePrimitiveTypeDescriptor<U>& getPrimitive() const noexcept { return primitive; }

    Instance create() const override
    {
        if constexpr (std::is_default_constructible_v<M> && ! std::is_abstract_v<M>)
            return makeInstance (new M());
        else
            return noInstance();
    }

protected:
    // The model's value is read out before the primitive is transcoded when
    // the transcoder takes values out (or does not put any in), and written
    // back afterwards when it puts values in.
    void transcodeInner (ValueVisitor& transcoder, void* object) const override
    {
        M* model = static_cast<M*> (object);
        ServiceProvider* provider = transcoder.getServiceProvider();
        U value {};
        if (transcoder.takesValuesOut() || transcoder.takesAndPutsValues() || ! transcoder.putsValuesIn())
            get (model, &value, provider);
        transcoder.transcodeProjected (primitive, &value);
        if (transcoder.putsValuesIn() || transcoder.takesAndPutsValues())
            set (&value, model, provider);
    }

    void describeInner (TypeDescriptorVisitor& visitor) const override { visitor.visitProjected (primitive); }

private:
    const ConcretePrimitiveTypeDescriptor<U>& primitive;
    Getter get;
    Setter set;
};
} // namespace lullspan
