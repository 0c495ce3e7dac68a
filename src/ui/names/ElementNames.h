#pragma once

namespace lullspan
{
// The names by which composite controls and layouts may address a child
// element instead of by its index. Classes that define such names derive
// from the matching group, so code names them as members of the class.

// The children of the tip view, placed by its layout.
struct TipViewLayoutElementNames
{
    static constexpr const char* BACK_ELEMENT = "BACK_ELEMENT";
    static constexpr const char* TEXT_ELEMENT = "TEXT_ELEMENT";
    static constexpr const char* LEFT_GRADIENT_ELEMENT = "LEFT_GRADIENT_ELEMENT";
    static constexpr const char* RIGHT_GRADIENT_ELEMENT = "RIGHT_GRADIENT_ELEMENT";
};

// The children of a text editor control.
struct EditorControlElementNames
{
    static constexpr const char* BACK_ELEMENT = "BACK_ELEMENT";
    static constexpr const char* EMPTY_ELEMENT = "EMPTY_ELEMENT";
};

// The general names of the controls' children. Several equal attribute
// names ("HANDLE", "BACK"), so code names them qualified.
struct ControlElementNames
{
    static constexpr const char* FRONT = "FRONT";
    static constexpr const char* FRONT1 = "FRONT1";
    static constexpr const char* FRONT2 = "FRONT2";
    static constexpr const char* FRONT3 = "FRONT3";
    static constexpr const char* CAPTION = "CAPTION";
    static constexpr const char* LABEL = "LABEL";
    static constexpr const char* VALUE = "VALUE";
    static constexpr const char* CAPTION1 = "CAPTION1";
    static constexpr const char* LABEL1 = "LABEL1";
    static constexpr const char* VALUE1 = "VALUE1";
    static constexpr const char* BACK = "BACK";
    static constexpr const char* BACK1 = "BACK1";
    static constexpr const char* BACK2 = "BACK2";
    static constexpr const char* BACK3 = "BACK3";
    static constexpr const char* LEFT = "LEFT";
    static constexpr const char* CENTER = "CENTER";
    static constexpr const char* RIGHT = "RIGHT";
    static constexpr const char* HANDLE = "HANDLE";
    static constexpr const char* BAR = "BAR";
    static constexpr const char* SLOT = "SLOT";
    static constexpr const char* SHADOW = "SHADOW";
};
} // namespace lullspan
