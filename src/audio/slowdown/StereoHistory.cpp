/*
 * Keeps a power-of-two ring of stereo samples plus a guard tail that mirrors the ring's first
 * guardSize slots. append writes blocks at the write index and wraps to slot 0. Whenever the slots
 * the guard mirrors change, append or restart rewrites the guard. restart rewinds to slot 0 and
 * silences slots just before it.
 */
#include "audio/slowdown/StereoHistory.h"

#include <algorithm>

namespace lullspan
{
StereoHistory::StereoHistory (int capacity) : size (capacity)
{
    jassert (juce::isPowerOfTwo (capacity));
    const auto slots = (std::size_t) size + (std::size_t) guardSize;
    leftBuffer.allocate (slots, false);
    rightBuffer.allocate (slots, false);
    // Written explicitly (not calloc'ed) so every page is resident before
    // the audio thread touches it.
    juce::FloatVectorOperations::clear (leftBuffer.get(), (int) slots);
    juce::FloatVectorOperations::clear (rightBuffer.get(), (int) slots);
}

void StereoHistory::restart (int zeroedBefore) noexcept
{
    writePosition = 0;
    filledSamples = 0;
    // Zeroes the last n ring slots, which sit just before index 0 once reads wrap; slots below
    // size - n keep their old samples.
    const int n = std::clamp (zeroedBefore, 0, size);
    std::fill (leftBuffer.get() + size - n, leftBuffer.get() + size, 0.0f);
    std::fill (rightBuffer.get() + size - n, rightBuffer.get() + size, 0.0f);
    // A zeroed range reaching below guardSize changed mirrored slots, so the guard must follow.
    if (size - n < guardSize)
        refreshGuard();
}

void StereoHistory::refreshGuard() noexcept
{
    const int m = mask();
    for (int j = 0; j < guardSize; ++j)
    {
        leftBuffer[size + j] = leftBuffer[j & m];
        rightBuffer[size + j] = rightBuffer[j & m];
    }
}

void StereoHistory::append (const float* leftIn, const float* rightIn, int numSamples) noexcept
{
    const int n = std::clamp (numSamples, 0, size);
    const int firstPart = std::min (n, size - writePosition);
    std::copy (leftIn, leftIn + firstPart, leftBuffer.get() + writePosition);
    std::copy (rightIn, rightIn + firstPart, rightBuffer.get() + writePosition);
    std::copy (leftIn + firstPart, leftIn + n, leftBuffer.get());
    std::copy (rightIn + firstPart, rightIn + n, rightBuffer.get());
    // Example: size 1024, write index 1000, 50 samples. 24 land at 1000 to 1023 and 26 wrap to 0
    // to 25, so the guard is refreshed and the index becomes 26.
    const bool touchedStart = writePosition < guardSize || n > firstPart || size <= guardSize;
    writePosition = (writePosition + n) & mask();
    filledSamples = std::min (filledSamples + n, size);
    if (touchedStart && n > 0)
        refreshGuard();
}
} // namespace lullspan
