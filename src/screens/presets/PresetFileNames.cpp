/*
 * Turns program names and chosen paths into preset file names, and remembers the folder the
 * dialogs start in. The folder is read and written through Preferences, keyed by the application
 * id. The functions share no state apart from that stored preference.
 */
#include "screens/presets/PresetFileNames.h"

#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"

namespace lullspan::PresetFileNames
{
namespace
{
const juce::String extension (".fxp");

// Drops every character below 0x20 and DEL (0x7f), so "Pad\tOne" becomes "PadOne".
// createLegalFileName then removes what file systems refuse.
juce::String withoutControlCharacters (const juce::String& text)
{
    juce::String kept;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c >= 0x20 && c != 0x7f)
            kept += c;
    }
    return kept;
}
} // namespace

juce::String proposedFileName (const juce::String& programName)
{
    const juce::String untitled ("Untitled");
    // Only the exact name "Init" is replaced; "init" or "Init 2" is kept.
    auto name = programName == "Init" ? untitled : programName;

    name = juce::File::createLegalFileName (withoutControlCharacters (name)).trim();
    // Leading dots and spaces are stripped one at a time, in any mix, so ". .hidden" becomes
    // "hidden".
    while (name.startsWithChar ('.') || name.startsWithChar (' '))
        name = name.substring (1);
    // The cut can leave a trailing space, so the result is trimmed again.
    name = name.substring (0, maximumNameLength).trim();

    return (name.isEmpty() ? untitled : name) + extension;
}

juce::File withFxpExtension (const juce::File& chosen)
{
    const auto path = chosen.getFullPathName();
    // The check ignores case: "Lead.FXP" is kept as it is, while "Lead.fxp.bak" becomes
    // "Lead.fxp.bak.fxp".
    if (path.toLowerCase().endsWith (extension))
        return chosen;
    return juce::File (path + extension);
}

bool appendedNameExists (const juce::File& chosen)
{
    const auto target = withFxpExtension (chosen);
    // The two files differ only when the extension was appended.
    return target != chosen && target.exists();
}

juce::File getFxpDirectory (const juce::String& applicationId)
{
    const auto stored = Preferences::readString (applicationId, PreferenceKeys::fxpDirectory);
    // An empty or relative stored path falls back to the documents folder, as does a folder that
    // has since gone.
    if (juce::File::isAbsolutePath (stored))
    {
        const juce::File folder (stored);
        if (folder.isDirectory())
            return folder;
    }
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

void rememberFxpDirectory (const juce::String& applicationId, const juce::File& chosen)
{
    const auto folder = chosen.getParentDirectory();
    if (folder.isDirectory())
        Preferences::writeString (applicationId, PreferenceKeys::fxpDirectory, folder.getFullPathName());
}
} // namespace lullspan::PresetFileNames
