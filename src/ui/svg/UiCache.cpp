/*
 * Parses each embedded SVG resource once, keyed by the record's address. Entries are owned by the
 * entries vector, while byResource maps a record to its entry. loadSvg builds a new Svg from the
 * stored drawing each time.
 */
#include "ui/svg/UiCache.h"

#include "core/util/MessageThreadCheck.h"

namespace lullspan
{
UiCache::UiCache()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    byResource.max_load_factor (1.0f);
}

UiCache::~UiCache() = default;

std::unique_ptr<UiCache::Entry> UiCache::parse (const EmbeddedResource& record)
{
    auto entry = std::make_unique<Entry>();
    // A negative size is read as 0. Null data gives empty text, which fails to parse and falls
    // through to the empty drawing.
    const auto size = juce::jmax (0, record.size);
    const auto text = record.data != nullptr ? juce::String::fromUTF8 (record.data, size) : juce::String();

    juce::XmlDocument document (text);
    // The message narrows as parsing gets further and is reported only if no drawing results.
    juce::String problem = "not an SVG document";
    if (const auto root = document.getDocumentElement(); root != nullptr && root->hasTagName ("svg"))
    {
        problem = "no drawing in the SVG document";
        if (auto drawable = juce::Drawable::createFromSVG (*root))
        {
            if (auto* composite = dynamic_cast<juce::DrawableComposite*> (drawable.get()))
            {
                // Ownership moves from the Drawable pointer to the entry. A non-composite result
                // is destroyed with drawable.
                drawable.release();
                entry->drawing.reset (composite);
            }
        }

        const auto mark = root->getStringAttribute ("bwMarkAsOpaque");
        // Only the first character counts: "true", "Yes" and "1" mark the image as opaque, while
        // "false" or an empty value do not.
        entry->opaque = mark.isNotEmpty() && juce::String ("TtYy1").containsChar (mark[0]);
        entry->title = root->getStringAttribute ("title");
    }
    else if (document.getLastParseError().isNotEmpty())
    {
        problem = document.getLastParseError();
    }

    if (entry->drawing == nullptr)
    {
        // Resources are the product's own files, so this is a packaging
        // fault: say so, and draw nothing rather than fail.
        juce::Logger::writeToLog ("Unreadable image resource \"" + record.name + "\": " + problem);
        jassertfalse;
        // An empty composite with a zero bounding box stands in, so loadSvg always has a drawing
        // to copy.
        entry->drawing = std::make_unique<juce::DrawableComposite>();
        entry->drawing->setBoundingBox (juce::Rectangle<float>());
    }

    const auto box = entry->drawing->getBoundingBox().getBoundingBox();
    // Each edge of the bounding box is rounded on its own; for example, a width of 23.6 becomes
    // 24.
    entry->bounds = { juce::roundToInt (box.getX()), juce::roundToInt (box.getY()), juce::roundToInt (box.getWidth()),
                      juce::roundToInt (box.getHeight()) };
    return entry;
}

std::unique_ptr<Svg> UiCache::loadSvg (const EmbeddedResource& record, const juce::Colour& initialColour)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // The lookup is by address, so two records with the same contents are parsed separately.
    auto found = byResource.find (&record);
    if (found == byResource.end())
    {
        entries.push_back (parse (record));
        // The map points at the Entry itself, whose address the unique_ptr keeps stable as the
        // vector grows.
        found = byResource.emplace (&record, entries.back().get()).first;
    }

    const Entry& entry = *found->second;
    auto svg = std::make_unique<Svg> (*entry.drawing, entry.bounds, entry.opaque);
    if (entry.title.isNotEmpty())
        svg->setTitle (entry.title);
    // Only ARGB 0 means no colour. A transparent non-black colour is still set as slot 0.
    if (initialColour.getARGB() != 0)
        svg->setPaletteColour (0, initialColour);
    return svg;
}
} // namespace lullspan
