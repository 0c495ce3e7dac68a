/*
 * Scans the markup one character at a time. It gathers plain characters in literal and flushes
 * them at each "[", "|" or "]". field says where a flushed literal goes: outside brackets it
 * becomes a plain run, inside it becomes the visible text, then the kind, then one argument each.
 * position counts only visible characters, so start and end index the visible text, not the
 * markup.
 */
#include "ui/text/TextMarkup.h"

namespace lullspan
{
std::vector<TextRun> parseMarkup (const juce::String& markup)
{
    std::vector<TextRun> runs;
    TextRun current;
    int field = -1; // -1 outside brackets, else the next field of the bracket
    int position = 0;
    juce::String literal;

    const auto takeLiteral = [&]
    {
        if (literal.isEmpty())
            return;
        // A bracket's first part and outside text both advance position; only outside text is
        // pushed at once, while a bracketed run waits for "]".
        if (field < 1)
        {
            current.text = literal;
            current.kind.clear();
            current.arguments.clear();
            current.start = position;
            current.end = position + literal.length();
            position = current.end;
            if (field < 0)
                runs.push_back (current);
            else
                field = 1;
        }
        else if (field == 1)
        {
            current.kind = literal;
            field = 2;
        }
        else
        {
            current.arguments.add (literal);
            ++field;
        }
        literal.clear();
    };

    for (auto p = markup.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        // A "^" at the very end has nothing to take and is dropped.
        if (c == '^')
        {
            if (! p.isEmpty())
                literal += p.getAndAdvance();
            continue;
        }
        if (c != '[' && c != '|' && c != ']')
        {
            literal += c;
            continue;
        }

        // An empty literal is not flushed, so an empty field between bars is skipped: "[a||b]"
        // gives kind "b".
        takeLiteral();
        if (c == '[')
        {
            // An earlier unclosed bracket is dropped, and nothing of the run
            // built last carries into this one.
            field = 0;
            current = TextRun();
        }
        else if (field < 0)
        {
            return runs; // "|" or "]" outside brackets ends the text
        }
        else if (c == ']')
        {
            // Field 0 here means no text came before "]", as in "[]", so no run is pushed.
            if (field >= 1)
                runs.push_back (current);
            field = -1;
        }
    }
    // Trailing text outside brackets becomes a run; inside an unclosed bracket it advances
    // position but is never pushed.
    takeLiteral();
    return runs;
}
} // namespace lullspan
