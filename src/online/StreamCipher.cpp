/*
 * Enciphers content with a keystream drawn from a 64-bit key, behind a header derived from the key
 * and the content length. It deciphers by rebuilding that header and comparing. The Keystream
 * class XORs bytes in place, so the same apply call both enciphers and deciphers. The header
 * helpers do their arithmetic in BigInteger so that the sum and product cannot overflow.
 */
#include "online/StreamCipher.h"

namespace lullspan::StreamCipher
{
namespace
{
// A splitmix64 sequence: every step yields eight keystream bytes.
class Keystream
{
public:
    // A negative key is reinterpreted bit for bit as an unsigned state.
    explicit Keystream (juce::int64 key) noexcept : state ((juce::uint64) key) {}

    juce::uint8 next() noexcept
    {
        if (available == 0)
        {
            state += 0x9e3779b97f4a7c15ull;
            auto z = state;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            block = z ^ (z >> 31);
            available = 8;
        }
        // Each 64-bit block is used from its lowest byte upward, eight bytes per state step.
        const auto byte = (juce::uint8) (block & 0xff);
        block >>= 8;
        --available;
        return byte;
    }

    void apply (juce::uint8* data, size_t size) noexcept
    {
        for (size_t i = 0; i < size; ++i)
            data[i] ^= next();
    }

private:
    juce::uint64 state;
    juce::uint64 block = 0;
    int available = 0;
};

juce::BigInteger fromUnsigned (juce::uint64 value)
{
    juce::BigInteger number;
    // The value is split into two 32-bit halves, since setBitRangeAsInt sets at most 32 bits at a
    // time.
    number.setBitRangeAsInt (0, 32, (juce::uint32) (value & 0xffffffffu));
    number.setBitRangeAsInt (32, 32, (juce::uint32) (value >> 32));
    return number;
}

// (key + 2^64 golden-ratio constant) * (length + 1), little-endian.
juce::MemoryBlock headerFor (juce::int64 key, size_t contentSize)
{
    auto number = fromUnsigned ((juce::uint64) key) + fromUnsigned (0x9e3779b97f4a7c15ull);
    number *= fromUnsigned ((juce::uint64) contentSize + 1);
    return number.toMemoryBlock();
}
} // namespace

juce::MemoryBlock encipher (juce::int64 key, const void* content, size_t size)
{
    const auto header = headerFor (key, size);
    // The length byte stores the header size plus one, so the header must stay below 255 bytes to
    // fit.
    jassert (header.getSize() > 0 && header.getSize() < 255);

    juce::MemoryBlock stored (1 + header.getSize() + size);
    auto* bytes = static_cast<juce::uint8*> (stored.getData());
    bytes[0] = (juce::uint8) (header.getSize() + 1);
    std::memcpy (bytes + 1, header.getData(), header.getSize());
    if (size > 0)
        std::memcpy (bytes + 1 + header.getSize(), content, size);

    // The length byte at offset 0 stays plain so a reader can find the header. The keystream
    // starts at offset 1.
    Keystream (key).apply (bytes + 1, stored.getSize() - 1);
    return stored;
}

std::optional<juce::MemoryBlock> decipher (juce::int64 key, const void* stored, size_t size)
{
    if (stored == nullptr || size < 2)
        return std::nullopt;

    const auto* in = static_cast<const juce::uint8*> (stored);
    // A zero length byte wraps headerSize around. The in[0] < 2 test catches that case before
    // headerSize is used.
    const size_t headerSize = (size_t) in[0] - 1;
    if (in[0] < 2 || 1 + headerSize > size)
        return std::nullopt;

    juce::MemoryBlock plain (in + 1, size - 1);
    auto* bytes = static_cast<juce::uint8*> (plain.getData());
    Keystream (key).apply (bytes, plain.getSize());

    // The check above guarantees headerSize <= size - 1, so this subtraction cannot underflow.
    const auto contentSize = plain.getSize() - headerSize;
    // A wrong key gives a different keystream and a different expected header, so the comparison
    // fails. A damaged or truncated file fails it too.
    if (headerFor (key, contentSize) != juce::MemoryBlock (bytes, headerSize))
        return std::nullopt;

    return juce::MemoryBlock (bytes + headerSize, contentSize);
}
} // namespace lullspan::StreamCipher
