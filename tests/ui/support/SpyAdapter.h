/*
 * Wraps another ValueAdapter and forwards every call to it unchanged. Along the way it counts
 * writes through setNormalised and setIndex and counts gesture begins and ends. It also keeps each
 * normalised value that is set. Tests drive a control bound to the spy, then read the public
 * counters. The wrapped adapter is held by reference, so it must outlive the spy.
 */
#pragma once

#include "core/state/adapters/ValueAdapter.h"

#include <vector>

namespace lullspan::test
{
// Passes everything to a state's adapter and records the writes and the
// change gestures.
class SpyAdapter : public ValueAdapter
{
public:
    explicit SpyAdapter (ValueAdapter& a) : inner (a) {}

    bool isContinuous() const override { return inner.isContinuous(); }
    std::unique_ptr<StateListener> createValueAdapterListener (bool callNow, ValueCallback callback) override
    {
        return inner.createValueAdapterListener (callNow, std::move (callback));
    }
    int getNumValues() const override { return inner.getNumValues(); }
    float getDefaultNormalised() const override { return inner.getDefaultNormalised(); }
    float getNormalised() const override { return inner.getNormalised(); }
    void setNormalised (float v, const StateUpdateContext& c) override
    {
        // Both write paths add to writes, but only normalised values go into written, so written
        // can be shorter than writes.
        ++writes;
        written.push_back (v);
        inner.setNormalised (v, c);
    }
    juce::String getTextForNormalised (float v) const override { return inner.getTextForNormalised (v); }
    int getDefaultIndex() const override { return inner.getDefaultIndex(); }
    int getIndex() const override { return inner.getIndex(); }
    void setIndex (int i, const StateUpdateContext& c) override
    {
        ++writes;
        inner.setIndex (i, c);
    }
    int getNextIndex() const override { return inner.getNextIndex(); }
    int getPreviousIndex() const override { return inner.getPreviousIndex(); }
    juce::String getTextForIndex (int i) const override { return inner.getTextForIndex (i); }
    void beginGesture() override
    {
        ++begins;
        inner.beginGesture();
    }
    void endGesture() override
    {
        ++ends;
        inner.endGesture();
    }
    juce::String getText() const override { return inner.getText(); }
    StateModel& getStateModel() override { return inner.getStateModel(); }

    // This reference is not owned.
    ValueAdapter& inner;
    int writes = 0;
    int begins = 0;
    int ends = 0;
    std::vector<float> written; // every normalised value set
};
} // namespace lullspan::test
