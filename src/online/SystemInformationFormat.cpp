/*
 * Turns raw readings into the report's value texts. Each number passes through a stream imbued
 * with the classic locale, so the decimal point stays "." whatever the host's locale is.
 */
#include "online/SystemInformationFormat.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace lullspan::SystemInformationFormat
{
juce::String fixed (double value, int decimals)
{
    std::ostringstream out;
    // Without the classic locale, a host locale could write "16,000" instead of "16.000".
    out.imbue (std::locale::classic());
    out << std::fixed << std::setprecision (decimals) << value;
    return juce::String (out.str());
}

juce::String tempo (double beatsPerMinute)
{
    auto text = fixed (beatsPerMinute, 8);
    // 120 becomes "120.00000000", then "120." after the zeros are trimmed, then "120" after the
    // point is trimmed. The point test keeps zeros of a whole number when no point was written.
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0");
    return text.trimCharactersAtEnd (".");
}

juce::String sampleRate (float rate)
{
    std::ostringstream out;
    out.imbue (std::locale::classic());
    // The default notation gives six significant digits, so 44100 becomes "44100" and 192000
    // becomes "192000".
    out << (double) rate;
    return juce::String (out.str());
}

juce::String memory (int megabytes)
{
    // The factor is 1/1024, so 16384 MB becomes "16.000".
    const float gigabytes = (float) megabytes * 0.0009765625f;
    return fixed ((double) gigabytes, 3) + " GB (total)";
}

juce::String upTime (juce::uint32 milliseconds)
{
    // 129600000 ms is 1.5 days, which gives "1.500 days".
    const float days = (float) milliseconds / 24.0f / 60.0f / 60.0f / 1000.0f;
    return fixed ((double) days, 3) + " days";
}

juce::String cpuSpeed (int megahertz)
{
    if (megahertz == 0)
        return "Unknown";
    // 2600 MHz becomes "2.600".
    const float gigahertz = (float) megahertz / 1000.0f;
    return fixed ((double) gigahertz, 3) + " GHz (current)";
}

juce::String cpuVendor (const juce::String& vendor, const juce::String& model)
{
    const auto trimmed = vendor.trim();
    if (trimmed.isNotEmpty())
        return trimmed;
    return model.startsWith ("Apple") ? "Apple" : "Unknown";
}

juce::String channels (int firstInputChannels, int firstOutputChannels, bool sidechain)
{
    juce::String text (firstInputChannels >= 2 ? "Stereo In" : "Mono In");
    text << ", " << (firstOutputChannels >= 2 ? "Stereo Out" : "Mono Out");
    if (sidechain)
        text << ", Sidechain";
    return text;
}

juce::String permissions (int mode, bool ownedByUser, bool inUsersGroup)
{
    std::ostringstream octal;
    // The mask keeps the permission and special bits. Mode 0644 gives "644", and mode 0 gives "0",
    // which the padding makes "000".
    octal << std::oct << (mode & 07777);
    auto text = juce::String (octal.str()).paddedLeft ('0', 3);
    if (ownedByUser)
        text << "U";
    if (inUsersGroup)
        text << "G";
    return text;
}

juce::String zoom (int percent)
{
    return juce::String (percent) + "%";
}

juce::String hostScale (float factor)
{
    const float percent = factor * 100.0f;
    // The int cast truncates, so 1.259 gives 125.9 and then "125%".
    return juce::String ((int) percent) + "%";
}

juce::String screenSize (juce::Rectangle<int> totalArea, bool current)
{
    auto text = juce::String (totalArea.getWidth()) + "*" + juce::String (totalArea.getHeight());
    if (current)
        text << " (current)";
    return text;
}

juce::String regionOfLocale (const juce::String& localeName)
{
    // language[_territory][.codeset][@modifier]
    const auto withoutModifier = localeName.upToFirstOccurrenceOf ("@", false, false);
    // "de_DE.UTF-8@euro" becomes "de_DE.UTF-8", then "de_DE", and the part after "_" gives "DE".
    const auto withoutCodeset = withoutModifier.upToFirstOccurrenceOf (".", false, false);

    if (! withoutCodeset.containsChar ('_'))
        return {};

    return withoutCodeset.fromFirstOccurrenceOf ("_", false, false).toUpperCase();
}
} // namespace lullspan::SystemInformationFormat
