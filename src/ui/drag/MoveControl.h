#pragma once

#include "ui/controls/CompositeControl.h"
#include "ui/drag/MoveControlBase.h"

namespace lullspan
{
// A composite control whose value is dragged: the knobs, and the base of the
// range slider. Its look comes from its child elements.
class MoveControl : public CompositeControl, public MoveControlBase
{
public:
    MoveControl (const ServiceProvider& p, ValueAdapterCarrier&& carrier, ElementLayout* layout = nullptr)
        : CompositeControl (p, std::move (carrier), layout), MoveControlBase (getServiceProvider(), *this)
    {
    }
};
} // namespace lullspan
