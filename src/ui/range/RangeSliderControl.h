#pragma once

#include "ui/attributes/kinds/RangeSliderControlAttributes.h"
#include "ui/drag/MoveControl.h"
#include "ui/range/RangeSliderGeometry.h"

#include <memory>
#include <vector>

namespace lullspan
{
class TipClient;

// Edits two values, low and high, on one horizontal track: the user drags
// the low handle, the high handle or the bar between them (both values). The
// drag machinery is not bound to a state; each press picks a gesture by the
// zone under the mouse, and the gesture turns the machinery's value into the
// low and/or high value. A Control-Option-Command press only names the host
// parameter of the zone. The control announces the tip of the zone under the
// mouse itself.
class RangeSliderControl : public MoveControl, public RangeSliderControlAttributes
{
public:
    class Gesture;
    class LowGesture;
    class HighGesture;
    class CenterGesture;

    // Takes both carriers over; the layout may be null.
    RangeSliderControl (const ServiceProvider& provider, ValueAdapterCarrier&& low, ValueAdapterCarrier&& high,
                        ElementLayout* layout = nullptr);
    ~RangeSliderControl() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    // The adapter of the zone of the last Control-Option-Command press.
    ValueAdapter* getParameterValueAdapter() override;
    void setControlState (ControlState newState, ControlState oldState) override;
    void controlStateChanged() override;
    // Copies the geometry attributes of the selected list.
    void updateAppearance() override;
    void stylesChanged() override;
    void setTipText (const juce::String& text) override;
    const AttributeRegistry& getAttributeRegistry() const override;

    void setSensitivity (float drag, float wheel) override;
    float constrainValue (float v) override;
    // A double click: every adapter of the gesture goes to its own default.
    void setValueByUser (float v) override;

    // Tips of the two handles; without them the control's own tip stands in.
    void setHandleTipTexts (const juce::String& lowTip, const juce::String& highTip);

    // The track for the current width and style.
    RangeSliderGeometry getGeometry() const;
    // The zone at x for the current values.
    int getZoneAt (int x) const;
    // Low and high clamped as the track shows them.
    float getClampedLow (const RangeSliderGeometry& g) const;
    float getClampedHigh (const RangeSliderGeometry& g, float clampedLow) const;

    ValueAdapter* getLowAdapter() const noexcept { return lowAdapter.adapter; }
    ValueAdapter* getHighAdapter() const noexcept { return highAdapter.adapter; }
    Gesture& getGesture() const noexcept { return *gesture; }
    int getHoverZone() const noexcept { return hoverZone; }
    int getCurrentZone() const noexcept { return currentZone; }
    int getParameterZone() const noexcept { return parameterZone; }
    bool isParameterClick() const noexcept { return parameterClick; }

    bool centerZoneEnabled = true;

protected:
    void onDragStart() override;
    void onValueChanged (float v) override;
    void onDragEnd() override;
    void adjustReleasePosition (juce::Point<float>& screenPosition) override;

private:
    void startGesture (juce::Point<int> position);
    // Posts the text as a user message (an empty one clears the tip).
    void announce (const juce::String& text);

    std::unique_ptr<StateListener> lowListener;
    std::unique_ptr<StateListener> highListener;
    TipClient* shownTipClient = nullptr;
    std::unique_ptr<TipClient> lowTipClient;
    std::unique_ptr<TipClient> highTipClient;
    int handleSize = 0;
    int minimumMiddleSize = 0;
    float minimumDistance = 0.0f;
    juce::BorderSize<float> borders;
    ValueAdapterCarrier lowAdapter;
    ValueAdapterCarrier highAdapter;
    std::unique_ptr<Gesture> gesture;
    int hoverZone = 0;
    int currentZone = 0;
    juce::Point<float> baseSensitivity { 0.005f, 0.005f };
    bool parameterClick = false;
    int parameterZone = 0;
};
} // namespace lullspan
