#pragma once

#include "ui/controls/ControlElement.h"

namespace lullspan
{
// The drawing of a range slider, a child element of the control.
class RangeSliderElementBase : public ControlElement
{
public:
    using ControlElement::ControlElement;
};
} // namespace lullspan
