#include "texts/TextEntry.h"

#include "texts/TextManager.h"

#include <atomic>

namespace lullspan
{
namespace
{
const std::shared_ptr<const TextEntry::Binding>& unboundBinding()
{
    static const auto empty = std::make_shared<const TextEntry::Binding>();
    return empty;
}
} // namespace

TextEntry::TextEntry (TextManager& owner, const char* textId, std::unordered_set<juce::String> names)
    : manager (owner),
      id (textId != nullptr ? juce::String (textId) : juce::String()),
      declaredNames (std::move (names)),
      binding (unboundBinding())
{
    manager.registerEntry (this);
}

juce::String TextEntry::getTextWithReplacements (const ReplacementMap& values) const
{
    const auto bound = currentBinding();
    auto result = bound->text;

    if (result.isEmpty() || values.empty())
        return result;

    // Backwards, so that the positions of the earlier placeholders stay valid.
    for (auto it = bound->placeholders.rbegin(); it != bound->placeholders.rend(); ++it)
    {
        const auto value = values.find (it->name);

        if (value != values.end())
            result = result.replaceSection (it->start, it->length, value->second);
    }

    return result;
}

void TextEntry::setBinding (std::shared_ptr<const Binding> newBinding)
{
    std::atomic_store (&binding, newBinding != nullptr ? std::move (newBinding) : unboundBinding());
}

std::shared_ptr<const TextEntry::Binding> TextEntry::currentBinding() const
{
    return std::atomic_load (&binding);
}
} // namespace lullspan
