#pragma once

namespace lullspan
{
// The closed set of style-value kinds. The number of a kind is also the index
// of its alternative in AttributeValue, so the two cannot disagree. Number 0
// is the empty value and number 9 is reserved (no attribute has that kind).
enum class AttributeType : int
{
    BOOL = 1,
    INT = 2,
    FLOAT = 3,
    COLOUR = 4,
    PALETTE = 5,
    FONT = 6,
    JUSTIFICATION = 7,
    BORDERS = 8,
    CORNERS = 10,
    LAYER_COLOUR = 11
};

constexpr int attributeTypeIndex (AttributeType type) noexcept { return static_cast<int> (type); }
} // namespace lullspan
