/*
 * Parses JUCE's binary ValueTree stream with a ByteCursor that never reads past its buffer and a
 * TreeParser that builds nodes by recursion. The cursor keeps the first failure and afterwards
 * returns empty values, so the parser checks failed() only where going on would do work. Each var
 * value is parsed in its own cursor sized to its declared length, so a value cannot read into the
 * next one, and a failure there is copied to the outer cursor. One item counter in the parser
 * bounds nodes, properties and array elements together, and read() turns any failure into an
 * invalid tree plus its reason.
 */
#include "core/documents/containers/ValueTreeStreamReader.h"

#include <cstring>
#include <limits>

namespace lullspan
{

namespace
{

// Type markers of juce::var's stream form.
enum VarMarker : uint8_t
{
    markerInt = 1,
    markerBoolTrue = 2,
    markerBoolFalse = 3,
    markerDouble = 4,
    markerString = 5,
    markerInt64 = 6,
    markerArray = 7,
    markerBinary = 8,
    markerUndefined = 9
};

// The smallest encodings, used to bound counts by the bytes that are left:
// a node is a one-character type with its NUL and two one-byte counts, a
// property a one-character name with its NUL and an empty value, an array
// element an empty value.
constexpr size_t minBytesPerNode = 4;
constexpr size_t minBytesPerProperty = 3;
constexpr size_t minBytesPerElement = 1;

/** A read position over untrusted bytes. The first failure is kept; every
    read after it returns an empty value, so callers check failed() at the
    points where continuing would do work. */
class ByteCursor
{
public:
    ByteCursor (const uint8_t* start, size_t size) : data (start), remaining (size) {}

    bool failed() const { return failure.isNotEmpty(); }
    const juce::String& failureReason() const { return failure; }
    size_t bytesLeft() const { return remaining; }

    // Setting remaining to 0 makes every later take, readString and count check fail as well.
    void fail (const juce::String& reason)
    {
        if (! failed())
            failure = reason;

        remaining = 0;
    }

    uint8_t readByte()
    {
        // A failed read gives 0, which readCompressedInt reads as a zero-length number.
        const auto* b = take (1);
        return b != nullptr ? *b : 0;
    }

    /** Returns the start of the next n bytes and moves past them, or null
        when fewer are left. */
    const uint8_t* take (size_t n)
    {
        if (failed())
            return nullptr;

        if (n > remaining)
        {
            fail ("Data truncated.");
            return nullptr;
        }

        const auto* start = data;
        data += n;
        remaining -= n;
        return start;
    }

    /** OutputStream::writeCompressedInt form: a size byte (bit 7 = negative)
        and up to four little-endian bytes. */
    int64_t readCompressedInt()
    {
        const auto sizeByte = readByte();
        // Example: bytes 0x82 0x34 0x12 give numBytes 2 with the sign bit set, value 0x1234 =
        // 4660, result -4660.
        const int numBytes = sizeByte & 0x7f;

        if (numBytes > 4)
        {
            fail ("Bad number encoding.");
            return 0;
        }

        const auto* bytes = take ((size_t) numBytes);

        if (bytes == nullptr)
            return 0;

        uint32_t value = 0;

        // Walking from the last byte down builds the little-endian value: 0x12, then 0x1234.
        for (int i = numBytes; --i >= 0;)
            value = (value << 8) | bytes[i];

        // value is at most 0xFFFFFFFF, so it fits int64 and the negation stays in range.
        const auto magnitude = (int64_t) value;
        return (sizeByte & 0x80) != 0 ? -magnitude : magnitude;
    }

    /** A count of items that need at least minBytesEach bytes each. */
    int readCount (size_t minBytesEach)
    {
        const auto count = readCompressedInt();

        if (count < 0 || count > std::numeric_limits<int>::max())
        {
            fail ("Negative or oversized count.");
            return 0;
        }

        // count is at most INT_MAX and minBytesEach at most 4, so the product fits uint64.
        // Example: 1000 properties need at least 3000 bytes, so a stream with 100 bytes left fails
        // here.
        if ((uint64_t) count * minBytesEach > remaining)
        {
            fail ("Count exceeds the data present.");
            return 0;
        }

        return (int) count;
    }

    /** A NUL-terminated UTF-8 text. */
    juce::String readString()
    {
        if (failed())
            return {};

        // The NUL is searched only within the remaining bytes, so text running to the end of the
        // buffer is caught.
        const auto* end = static_cast<const uint8_t*> (std::memchr (data, 0, remaining));

        if (end == nullptr)
        {
            fail ("Unterminated text.");
            return {};
        }

        const auto length = (size_t) (end - data);
        // take(length) consumes the text and take(1) its NUL; an empty text gives a zero-length
        // take and an empty string.
        auto text = toText (take (length), length);
        take (1);
        return text;
    }

    juce::String toText (const uint8_t* bytes, size_t length)
    {
        if (bytes == nullptr)
            return {};

        const auto* chars = reinterpret_cast<const char*> (bytes);

        // The int cast holds because read() refuses inputs above maxDocumentBytes (16 MiB by
        // default).
        if (! juce::CharPointer_UTF8::isValidString (chars, (int) length))
        {
            fail ("Text is not valid UTF-8.");
            return {};
        }

        return juce::String::fromUTF8 (chars, (int) length);
    }

private:
    const uint8_t* data;
    size_t remaining;
    juce::String failure;
};

class TreeParser
{
public:
    // The parser keeps references, so the cursor and limits must outlive it.
    TreeParser (ByteCursor& input, const DocumentLimits& l) : in (input), limits (l) {}

    juce::ValueTree readNode (int depth)
    {
        // The root is depth 1, so with maxTreeDepth 64 a node at depth 65 fails, which also caps
        // the recursion.
        if (depth > limits.maxTreeDepth)
            return failWith ("Tree nested too deeply.");

        // The node counts as an item before any of its bytes are read.
        if (! countItem())
            return {};

        const auto type = in.readString();

        if (in.failed())
            return {};

        if (type.isEmpty())
            return failWith ("Node without type.");

        juce::ValueTree node { juce::Identifier (type) };
        const auto numProperties = in.readCount (minBytesPerProperty);

        // readCount has already checked the count against the bytes left; this adds the per-node
        // cap, and a failed readCount returns 0 so the loop does not run.
        if (numProperties > limits.maxPropertiesPerNode)
            return failWith ("Node has too many properties.");

        for (int i = 0; i < numProperties && ! in.failed(); ++i)
        {
            const auto name = in.readString();

            // A failed readString also returns an empty name, so the emptiness test only applies
            // when nothing failed.
            if (! in.failed() && name.isEmpty())
                return failWith ("Property without name.");

            // Each property counts as one item; if the count is exceeded, the cursor has failed
            // and the empty value is dropped at the next check.
            auto value = countItem() ? readVar (in, 0) : juce::var();

            if (in.failed())
                return {};

            // A repeated name replaces the earlier value, so the last occurrence wins.
            node.setProperty (juce::Identifier (name), value, nullptr);
        }

        // Each child needs at least minBytesPerNode (4) bytes, which bounds numChildren by the
        // bytes left.
        const auto numChildren = in.readCount (minBytesPerNode);

        for (int i = 0; i < numChildren && ! in.failed(); ++i)
        {
            auto child = readNode (depth + 1);

            if (in.failed())
                return {};

            node.appendChild (child, nullptr);
        }

        return in.failed() ? juce::ValueTree() : node;
    }

private:
    bool countItem()
    {
        if (++itemCount <= limits.maxTreeItems)
            return true;

        in.fail ("Tree has too many items.");
        return false;
    }

    juce::ValueTree failWith (const juce::String& reason)
    {
        in.fail (reason);
        return {};
    }

    // A value is a compressed length, then a marker byte, then the payload; the length covers the
    // marker and payload.
    juce::var readVar (ByteCursor& from, int depth)
    {
        if (depth > limits.maxValueDepth)
        {
            from.fail ("Value nested too deeply.");
            return {};
        }

        const auto numBytes = from.readCompressedInt();

        // A negative length, or one longer than what is left, fails before anything is taken.
        if (numBytes < 0 || (uint64_t) numBytes > from.bytesLeft())
            from.fail ("Value length exceeds the data present.");

        // A zero length reads as an empty var.
        if (from.failed() || numBytes == 0)
            return {};

        // take has already moved the outer cursor past the whole value, so the outer read goes on
        // after it however much of the body is parsed.
        ByteCursor body (from.take ((size_t) numBytes), (size_t) numBytes);
        const auto marker = body.readByte();
        // The payload is the length minus the marker byte; an int value has length 5, which is 1
        // marker byte plus 4 payload bytes.
        const auto payloadSize = (size_t) numBytes - 1;
        auto value = readPayload (body, marker, payloadSize, depth);

        if (body.failed())
        {
            from.fail (body.failureReason());
            return {};
        }

        return value;
    }

    juce::var readPayload (ByteCursor& body, uint8_t marker, size_t payloadSize, int depth)
    {
        // Each fixed-size kind must have exactly its size, so a length of 6 for an int fails
        // instead of leaving extra bytes.
        auto sizeIs = [&] (size_t expected)
        {
            if (payloadSize != expected)
                body.fail ("Value length does not match its type.");

            return ! body.failed();
        };

        switch (marker)
        {
            case markerInt:
                if (sizeIs (4))
                    return (int) juce::ByteOrder::littleEndianInt (body.take (4));
                return {};

            case markerInt64:
                if (sizeIs (8))
                    return (juce::int64) juce::ByteOrder::littleEndianInt64 (body.take (8));
                return {};

            case markerDouble:
                if (sizeIs (8))
                {
                    // The 64 stored bits are copied unchanged into the double, with no numeric
                    // conversion.
                    const auto bits = juce::ByteOrder::littleEndianInt64 (body.take (8));
                    double value;
                    std::memcpy (&value, &bits, sizeof (value));
                    return value;
                }
                return {};

            case markerBoolTrue:
                return sizeIs (0) ? juce::var (true) : juce::var();

            case markerBoolFalse:
                return sizeIs (0) ? juce::var (false) : juce::var();

            case markerUndefined:
                return sizeIs (0) ? juce::var::undefined() : juce::var();

            case markerString:
            {
                // The payload holds the text and its NUL terminator.
                const auto* bytes = body.take (payloadSize);

                if (bytes == nullptr)
                    return {};

                // If no NUL is present, the whole payload is the text; any bytes after the first
                // NUL are ignored.
                const auto* end = static_cast<const uint8_t*> (std::memchr (bytes, 0, payloadSize));
                const auto length = end != nullptr ? (size_t) (end - bytes) : payloadSize;
                return body.toText (bytes, length);
            }

            case markerBinary:
            {
                const auto* bytes = body.take (payloadSize);
                return bytes != nullptr ? juce::var (juce::MemoryBlock (bytes, payloadSize)) : juce::var();
            }

            case markerArray:
            {
                juce::Array<juce::var> elements;
                // Each element needs at least one byte, its length, so the count is bounded by the
                // array's own body.
                const auto count = body.readCount (minBytesPerElement);

                for (int i = 0; i < count && ! body.failed(); ++i)
                {
                    // The item limit is shared with nodes and properties; its failure is recorded
                    // on the outer cursor, so the reason is copied to body for readVar to pass up.
                    if (! countItem())
                    {
                        body.fail (in.failureReason());
                        return {};
                    }

                    // Nested arrays go through readVar again with depth + 1, bounded by
                    // maxValueDepth.
                    elements.add (readVar (body, depth + 1));
                }

                // An array must use its whole declared length; leftover bytes mean the length and
                // the contents disagree.
                if (! body.failed() && body.bytesLeft() != 0)
                    body.fail ("Value length does not match its type.");

                return body.failed() ? juce::var() : juce::var (elements);
            }

            // The outer cursor has already moved past the full length, so the unread payload is
            // skipped without being parsed.
            default:
                // Unknown kinds are skipped as an empty value, as JUCE does.
                return {};
        }
    }

    ByteCursor& in;
    const DocumentLimits& limits;
    // Counts nodes, properties and array elements across the whole tree, against maxTreeItems.
    int itemCount = 0;
};

} // namespace

ValueTreeStreamReader::ValueTreeStreamReader (DocumentLimits limitsToUse) : limits (limitsToUse) {}

juce::Result ValueTreeStreamReader::read (const void* data, size_t numBytes, juce::ValueTree& tree) const
{
    // Clearing first means every failure path leaves tree invalid.
    tree = {};

    if (data == nullptr || numBytes == 0)
        return juce::Result::fail ("No tree data.");

    // This cap also keeps text lengths within int for the UTF-8 conversions.
    if (numBytes > limits.maxDocumentBytes)
        return juce::Result::fail ("Tree data too large.");

    ByteCursor in (static_cast<const uint8_t*> (data), numBytes);
    TreeParser parser (in, limits);
    // Only the root is read; any bytes after it are left unread.
    auto root = parser.readNode (1);

    if (in.failed())
        return juce::Result::fail (in.failureReason());

    tree = root;
    return juce::Result::ok();
}

} // namespace lullspan
