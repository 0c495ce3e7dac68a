#pragma once

#include "ui/attributes/kinds/FadeSliderControlAttributes.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/drag/MoveControlBase.h"
#include "ui/svg/SvgsHandler.h"

#include <array>
#include <atomic>

namespace lullspan
{
template <typename T>
class SimpleStateModel;

// A horizontal slider for a stepped fade time that draws the fade itself: a
// ramp from silence to full level whose corner is the handle (rising on a
// fade-in slider, falling on a fade-out one). While that fade runs, a thin
// line shows its current gain. A click sets the nearest step; a drag moves
// the value horizontally.
class FadeSliderControl : public ReactiveControl, public MoveControlBase, public FadeSliderControlAttributes
{
public:
    // fadeState tells which fade runs (1 in, 0 out); progress is the running
    // fade's gain, written by the audio side.
    FadeSliderControl (const ServiceProvider& provider, ValueAdapterCarrier carrier, bool ascending,
                       SimpleStateModel<bool>& fadeState, const std::atomic<float>* progress, const StyleWrapper& style);
    ~FadeSliderControl() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void controlStateChanged() override;
    void updateAppearance() override;
    void stylesChanged() override;
    void valueChanged (ValueAdapter& adapter, StateUpdateContext context) override;
    const AttributeRegistry& getAttributeRegistry() const override;

    // The ramp's colours, normal and highlighted; set by the editor.
    juce::Colour fadeColour;
    juce::Colour fadeColourHighlighted;

    float getHandleX() const noexcept { return handleX; }
    bool isNearHandle() const noexcept { return nearHandle; }
    int getHandleImageIndex() const noexcept { return handleImages.getShownIndex(); }
    const SvgsHandler& getHandleImages() const noexcept { return handleImages; }
    juce::Colour getFadeColour (ControlState state) const noexcept;

protected:
    void adjustReleasePosition (juce::Point<float>& screenPosition) override;

private:
    void updateHandle();

    bool ascending;
    SimpleStateModel<bool>& fadeState;
    const std::atomic<float>* progress;
    float handleX = 0.0f;
    std::array<bool, controlStateCount> highlightedByState;
    bool nearHandle = false;
    SvgsHandler handleImages;
};
} // namespace lullspan
