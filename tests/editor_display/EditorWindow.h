#pragma once

#include <gtest/gtest.h>

#include "product/editor/support/EditorHarness.h"
#include "support/Xdotool.h"

namespace lullspan::test
{
// The editor in a real window on an X display, pressed and typed at by
// xdotool. Skipped without a display or without xdotool.
struct EditorWindow : ::testing::Test
{
    void SetUp() override;
    void TearDown() override;

    // The editor as a host shows it: on the desktop, with the keyboard focus.
    AudioEditor& show();

    // The popup menu window that opened last, or null.
    juce::Component* openMenuWindow() const;

    PluginInstance instance;
};
} // namespace lullspan::test
