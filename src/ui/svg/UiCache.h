#pragma once

#include "core/product/EmbeddedResource.h"
#include "core/services/Service.h"
#include "ui/svg/Svg.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace lullspan
{
// The editor's cache of parsed SVG resources ("UiCache", editor domain).
// Each resource is parsed once; every image handed out is a fresh copy that
// its caller owns and may recolour on its own. Message thread only.
class UiCache : public Service
{
public:
    UiCache();
    ~UiCache() override;

    // A new image of the resource. A colour other than transparent black
    // (all bits 0) becomes palette colour 0. A resource that is not a
    // readable SVG document gives an empty image (nothing drawn, no bounds).
    std::unique_ptr<Svg> loadSvg (const EmbeddedResource& record, const juce::Colour& initialColour = {});

    // Whether the resource has been parsed already (by an earlier loadSvg).
    bool hasEntry (const EmbeddedResource& record) const { return byResource.count (&record) != 0; }

    // How many resources have been parsed.
    int getNumParsed() const noexcept { return static_cast<int> (entries.size()); }

private:
    struct Entry
    {
        std::unique_ptr<juce::DrawableComposite> drawing;
        juce::Rectangle<int> bounds;
        bool opaque = false;
        juce::String title;
    };

    static std::unique_ptr<Entry> parse (const EmbeddedResource& record);

    std::unordered_map<const EmbeddedResource*, Entry*> byResource;
    std::vector<std::unique_ptr<Entry>> entries;
};
} // namespace lullspan
