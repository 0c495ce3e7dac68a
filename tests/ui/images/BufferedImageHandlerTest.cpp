/*
 * Checks that BufferedImageHandler applies its buffering choice to every registered component,
 * both at registration and whenever the choice is set. It also checks that a cached image already
 * in place is kept, that a component registered twice is counted once, and that deleted components
 * drop out of the register without being touched. Caching is observed through each component's
 * cached component image.
 */
#include "ui/images/BufferedImageHandler.h"

#include <gtest/gtest.h>

namespace lullspan::BufferedImageHandlerTest
{
namespace
{
bool hasCache (juce::Component& c)
{
    // A non-null cached image is how buffering shows on a component.
    return c.getCachedComponentImage() != nullptr;
}

TEST (BufferedImageHandler, AppliesTheChoiceOnRegistrationAndToAllMembers)
{
    BufferedImageHandler handler;
    juce::Component early, late;

    handler.addComponent (early); // buffering is off at first
    EXPECT_FALSE (hasCache (early));

    handler.setBuffered (true);
    EXPECT_TRUE (hasCache (early));

    handler.addComponent (late); // registered while on: cached at once
    EXPECT_TRUE (hasCache (late));

    handler.setBuffered (false);
    EXPECT_FALSE (hasCache (early));
    EXPECT_FALSE (hasCache (late));
}

TEST (BufferedImageHandler, KeepsAnExistingCacheAndOneEntryPerComponent)
{
    BufferedImageHandler handler;
    handler.setBuffered (true);
    juce::Component c;
    handler.addComponent (c);
    // The cache made at registration is remembered to check that neither a second registration nor
    // a repeated setBuffered (true) replaces it.
    const auto* first = c.getCachedComponentImage();
    handler.addComponent (c);
    handler.setBuffered (true);
    EXPECT_EQ (c.getCachedComponentImage(), first); // not replaced
    EXPECT_EQ (handler.getNumRegistered(), 1);
}

TEST (BufferedImageHandler, ForgetsDeletedMembers)
{
    BufferedImageHandler handler;
    juce::Component kept;
    auto gone = std::make_unique<juce::Component>();
    handler.addComponent (kept);
    handler.addComponent (*gone);
    EXPECT_EQ (handler.getNumRegistered(), 2);

    // No removal call is made; deleting the component alone must shrink the count.
    gone.reset();
    EXPECT_EQ (handler.getNumRegistered(), 1);
    handler.setBuffered (true); // would touch the dead component (ASan) if it were kept
    EXPECT_TRUE (hasCache (kept));
}

} // namespace
} // namespace lullspan::BufferedImageHandlerTest
