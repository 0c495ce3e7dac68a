/*
 * Validates XML text in one forward pass, moving a pointer p from start to end without recursion.
 * run() requires the whole buffer to be NUL-free UTF-8, skips the prolog, reads the root element
 * and its contents with an explicit stack of open element names, then allows only white space,
 * comments and processing instructions after it. Helpers return false after fail has recorded the
 * first reason in error, and run() turns that into the Result. The number of attributes per
 * element, the nesting depth, and one item count covering both elements and attributes are all
 * checked against DocumentLimits.
 */
#include "core/documents/containers/XmlStructureCheck.h"

#include <cstring>
#include <vector>

namespace lullspan
{

namespace
{

class XmlScanner
{
public:
    XmlScanner (const char* text, size_t numBytes, const DocumentLimits& l)
        : start (text), end (text + numBytes), p (text), limits (l)
    {
    }

    juce::Result run()
    {
        // An embedded NUL is refused because a C-string view of the text would end there;
        // checkXmlStructure has already bounded the size, so the int cast holds.
        if (std::memchr (start, 0, (size_t) (end - start)) != nullptr
            || ! juce::CharPointer_UTF8::isValidString (start, (int) (end - start)))
            return juce::Result::fail ("XML text is not valid UTF-8.");

        if (! skipMisc())
            return failure();

        // The root must open with '<' and a name character: "<root" passes, while "< root" or
        // plain text fails.
        if (atEnd() || *p != '<' || ! isNameChar (peek (1)))
        {
            fail ("XML root element missing.");
            return failure();
        }

        if (! readElements())
            return failure();

        if (! skipMisc() || ! atEnd())
        {
            fail ("Unexpected content after the XML root element.");
            return failure();
        }

        return juce::Result::ok();
    }

private:
    // The same name characters as JUCE's XML parser for ASCII; other
    // characters in names are refused because JUCE's view of them depends
    // on the locale.
    static bool isNameChar (char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_' || c == '-' || c == ':' || c == '.';
    }

    // Accepts space and the control characters 9 to 13: tab, line feed, vertical tab, form feed
    // and carriage return.
    static bool isSpace (char c) { return c == ' ' || (c >= 9 && c <= 13); }

    bool atEnd() const { return p >= end; }
    // Returns 0 past the end, so callers can compare without their own bounds checks.
    char peek (size_t offset) const { return (size_t) (end - p) > offset ? p[offset] : 0; }

    bool startsWith (const char* s) const
    {
        const auto n = std::strlen (s);
        return (size_t) (end - p) >= n && std::memcmp (p, s, n) == 0;
    }

    bool startsWithIgnoreCase (const char* s) const
    {
        const auto n = std::strlen (s);
        return (size_t) (end - p) >= n && juce::String (juce::CharPointer_UTF8 (p), n).equalsIgnoreCase (s);
    }

    // Only the first reason is kept, and the result is always false, so callers can write "return
    // fail (...)".
    bool fail (const char* reason)
    {
        if (error == nullptr)
            error = reason;

        return false;
    }

    juce::Result failure() const { return juce::Result::fail (error != nullptr ? error : "XML malformed."); }

    /** Moves past the next occurrence of terminator; false when absent. */
    bool skipPast (const char* terminator)
    {
        const auto n = std::strlen (terminator);

        // Linear search from p; on failure p stays where it was. For "<!-- a -->", p ends just
        // after the '>'.
        for (auto* q = p; (size_t) (end - q) >= n; ++q)
        {
            if (std::memcmp (q, terminator, n) == 0)
            {
                p = q + n;
                return true;
            }
        }

        return fail ("Unterminated XML construct.");
    }

    void skipSpace()
    {
        while (! atEnd() && isSpace (*p))
            ++p;
    }

    /** White space, comments and processing instructions outside the root. */
    bool skipMisc()
    {
        for (;;)
        {
            skipSpace();

            // The case-insensitive match catches "<!doctype" as well; inside elements any "<!"
            // other than a comment or CDATA is refused separately.
            if (startsWithIgnoreCase ("<!DOCTYPE") || startsWithIgnoreCase ("<!ENTITY"))
                return fail ("XML with a DOCTYPE is not accepted.");

            if (startsWith ("<!--"))
            {
                if (! skipPast ("-->"))
                    return false;
            }
            else if (startsWith ("<?"))
            {
                if (! skipPast ("?>"))
                    return false;
            }
            else
            {
                // Stops at the first character that is not white space, a comment or a processing
                // instruction, with p on it.
                return true;
            }
        }
    }

    bool readName (juce::String* name)
    {
        const auto* nameStart = p;

        while (! atEnd() && isNameChar (*p))
            ++p;

        if (p == nameStart)
            return fail ("XML name expected.");

        // A name ending at a byte of 0x80 or more is refused rather than split: "<aé" fails here,
        // and "<é" fails earlier because it has no name at all.
        if (! atEnd() && (unsigned char) *p >= 0x80)
            return fail ("XML name with non-ASCII characters.");

        // The name is copied only when the caller needs it to match an end tag.
        if (name != nullptr)
            *name = juce::String (nameStart, (size_t) (p - nameStart));

        return true;
    }

    /** An entity or character reference at '&'. */
    bool readReference()
    {
        ++p;

        // Each entry includes its ';', so "&amp" without a semicolon falls through and fails as an
        // unknown entity.
        for (const char* predefined : { "amp;", "lt;", "gt;", "quot;", "apos;" })
        {
            if (startsWith (predefined))
            {
                p += std::strlen (predefined);
                return true;
            }
        }

        if (atEnd() || *p != '#')
            return fail ("Unknown XML entity.");

        ++p;
        // "&#x41;" is read as hexadecimal and "&#65;" as decimal.
        const bool hex = ! atEnd() && (*p == 'x' || *p == 'X');

        if (hex)
            ++p;

        uint32_t code = 0;
        int digits = 0;

        for (; ! atEnd() && *p != ';'; ++p, ++digits)
        {
            const auto value = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *p)
                                   : (*p >= '0' && *p <= '9' ? *p - '0' : -1);

            // The eight-digit cap keeps code inside uint32_t: 0xFFFFFFFF and 99999999 both fit.
            if (value < 0 || digits >= 8)
                return fail ("Bad XML character reference.");

            code = code * (hex ? 16u : 10u) + (uint32_t) value;
        }

        // Refuses a reference without ';', one with no digits, zero, values above U+10FFFF and
        // surrogates: "&#xD800;" fails and "&#x10FFFF;" passes.
        if (atEnd() || digits == 0 || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return fail ("Bad XML character reference.");

        ++p;
        return true;
    }

    /** The attributes of a start tag, up to and including '>' or "/>". */
    bool readAttributes (bool& selfClosing)
    {
        int count = 0;

        for (;;)
        {
            skipSpace();

            if (startsWith ("/>"))
            {
                p += 2;
                selfClosing = true;
                return true;
            }

            if (! atEnd() && *p == '>')
            {
                ++p;
                selfClosing = false;
                return true;
            }

            if (! readName (nullptr))
                return false;

            // Each attribute counts against both the per-element cap and the shared item total.
            if (++count > limits.maxPropertiesPerNode || ! countItem())
                return fail ("XML element has too many attributes.");

            skipSpace();

            if (atEnd() || *p != '=')
                return fail ("XML attribute without value.");

            ++p;
            skipSpace();

            if (atEnd() || (*p != '"' && *p != '\''))
                return fail ("XML attribute value not quoted.");

            const auto quote = *p++;

            // Only the opening quote character ends the value, so the other quote character may
            // appear inside it.
            while (! atEnd() && *p != quote)
            {
                if (*p == '<')
                    return fail ("'<' in an XML attribute value.");

                if (*p == '&')
                {
                    if (! readReference())
                        return false;
                }
                else
                {
                    ++p;
                }
            }

            if (atEnd())
                return fail ("Unterminated XML attribute value.");

            ++p;
        }
    }

    bool countItem() { return ++items <= limits.maxTreeItems; }

    /** The root element and everything inside it, with an explicit stack. */
    bool readElements()
    {
        // Holds the names of elements whose end tags are still pending; its size is the current
        // depth.
        std::vector<juce::String> open;

        // The first pass always begins at the root's '<', which run() has checked; a self-closing
        // root leaves the stack empty and ends the loop after one pass.
        do
        {
            if (atEnd())
                return fail ("Unclosed XML element.");

            if (*p == '&')
            {
                if (! readReference())
                    return false;
            }
            else if (*p != '<')
            {
                // Ordinary text characters are passed over one at a time.
                ++p;
            }
            else if (startsWith ("</"))
            {
                p += 2;
                juce::String name;

                if (! readName (&name))
                    return false;

                // An end tag must match the innermost open name exactly, case included.
                if (open.empty() || name != open.back())
                    return fail ("Mismatched XML end tag.");

                open.pop_back();
                skipSpace();

                if (atEnd() || *p != '>')
                    return fail ("Malformed XML end tag.");

                ++p;
            }
            else if (startsWith ("<!--"))
            {
                if (! skipPast ("-->"))
                    return false;
            }
            else if (startsWith ("<![CDATA["))
            {
                // CDATA contents are skipped unread apart from the UTF-8 check run() made on the
                // whole text.
                if (! skipPast ("]]>"))
                    return false;
            }
            else if (startsWith ("<?"))
            {
                // Allowed by XML, but JUCE's parser loops forever on one
                // followed by text, and no document of ours has one here.
                return fail ("Processing instructions inside XML elements are not accepted.");
            }
            else if (startsWith ("<!"))
            {
                return fail ("XML declarations inside the document are not accepted.");
            }
            else
            {
                ++p;
                juce::String name;
                bool selfClosing = false;

                if (! readName (&name))
                    return false;

                if (! countItem())
                    return fail ("XML document has too many items.");

                if (! readAttributes (selfClosing))
                    return false;

                if (! selfClosing)
                {
                    // The root is pushed at size 0, so with maxTreeDepth 64 the 65th nested open
                    // element fails.
                    if ((int) open.size() >= limits.maxTreeDepth)
                        return fail ("XML nested too deeply.");

                    open.push_back (name);
                }
            }
        }
        while (! open.empty());

        return true;
    }

    const char* const start;
    const char* const end;
    // The current read position, always between start and end.
    const char* p;
    const DocumentLimits& limits;
    // Points to a string literal; null until the first failure.
    const char* error = nullptr;
    int items = 0;
};

} // namespace

juce::Result checkXmlStructure (const char* text, size_t numBytes, const DocumentLimits& limits)
{
    // Null or empty text fails before any scanning.
    if (text == nullptr || numBytes == 0)
        return juce::Result::fail ("No XML text.");

    if (numBytes > limits.maxDocumentBytes)
        return juce::Result::fail ("XML text too large.");

    return XmlScanner (text, numBytes, limits).run();
}

} // namespace lullspan
