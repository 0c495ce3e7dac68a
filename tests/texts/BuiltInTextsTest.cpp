/*
 * Checks the built-in texts resource and the process-wide Texts registry. The resource must parse
 * without errors, verify in both modes, hold the same 620 entries as the registry in table order,
 * fill the placeholders of product texts, and not be replaced once loaded. The registry is shared
 * by every test in the process, so loadedTexts loads it only once, and the test that changes its
 * source sets the built-in one back.
 */
#include "texts/BuiltInTexts.h"
#include "texts/Texts.h"
#include "texts/TextsFileParser.h"

#include <gtest/gtest.h>

#include <set>

namespace lullspan::BuiltInTextsTest
{
namespace
{
/** The process-wide registry, loaded from the built-in texts as the plug-in
    does at start-up. */
Texts& loadedTexts()
{
    auto& texts = Texts::instance();

    // Loads only on first use, and later tests reuse the registry as loaded.
    if (! texts.isLoaded())
        texts.setSource ({ TextSource::BuiltIn, {} }, false);

    return texts;
}

TEST (BuiltInTexts, LoadWithoutErrorsAndVerifyClean)
{
    auto& texts = loadedTexts();
    ASSERT_TRUE (texts.getErrors().isEmpty()) << texts.getErrors().joinIntoString ("\n").toStdString();

    EXPECT_TRUE (texts.verify()) << texts.getErrors().joinIntoString ("\n").toStdString();
    EXPECT_TRUE (texts.getErrors().isEmpty());
}

TEST (BuiltInTexts, DebugModeVerificationIsCleanToo)
{
    // Checks the placeholders of every text against what the code fills in,
    // and that no entry is left empty apart from the one meant to be.
    StandardTextManager manager;
    // The entries must outlive the loading. They are created before setSource so the manager fills
    // them, and their texts are read afterwards.
    std::vector<std::unique_ptr<TextEntry>> entries;

    for (auto* entry : Texts::instance().getEntries())
        entries.push_back (std::make_unique<TextEntry> (manager, entry->getId().toRawUTF8(), entry->getDeclaredNames()));

    manager.setSource ({ TextSource::BuiltIn, {} }, true);

    EXPECT_TRUE (manager.verify()) << manager.getErrors().joinIntoString ("\n").toStdString();

    for (const auto& entry : entries)
    {
        // emptyText is the one entry exempt from the check on a leading '#'.
        if (entry->getId() != "emptyText")
        {
            EXPECT_FALSE (entry->getText().startsWithChar ('#')) << entry->getId();
        }
    }
}

TEST (BuiltInTexts, RegistryHoldsEveryEntryOnceInTableOrder)
{
    const auto entries = Texts::instance().getEntries();
    ASSERT_EQ (entries.size(), 620u);

    EXPECT_EQ (entries.front()->getId(), "emptyText");
    EXPECT_EQ (entries[4]->getId(), "mainMenuButton");
    EXPECT_EQ (entries.back()->getId(), "pellinorLfoEditWave");

    std::set<juce::String> ids;
    int withNames = 0;

    for (const auto* entry : entries)
    {
        // insert reports false in second for an id already in the set, so each duplicate fails
        // here.
        EXPECT_TRUE (ids.insert (entry->getId()).second) << entry->getId();
        EXPECT_EQ (&entry->getManager(), &Texts::instance());
        withNames += entry->getDeclaredNames().empty() ? 0 : 1;
    }

    // 44 entries declare names, and any change to which table entries declare names changes this
    // count.
    EXPECT_EQ (withNames, 44);
    EXPECT_EQ (&entries[4]->getManager(), &Texts::instance());
    EXPECT_EQ (entries[4], &Texts::instance().mainMenuButton);
}

TEST (BuiltInTexts, ProductTextsFillTheirPlaceholders)
{
    auto& texts = loadedTexts();

    const auto prompt = texts.dialogVisitWebsitePrompt.getTextWithReplacements (makeReplacementMap ("url", "https://brackwater.de"));
    EXPECT_TRUE (prompt.contains ("https://brackwater.de")) << prompt;
    EXPECT_FALSE (prompt.contains ("{url}"));

    const auto server = texts.errorInternetServerError.getTextWithReplacements (makeReplacementMap ("serverResponse", "maintenance"));
    EXPECT_TRUE (server.contains ("maintenance")) << server;

    for (auto* entry : { &texts.loadPresetSuccess, &texts.loadPresetFailedNewerVersion, &texts.errorPresetFailedToLoadDefault,
                         &texts.errorPresetFailedToLoadHeadline, &texts.errorPresetFailedToLoadBinaryData, &texts.mainMenuButton,
                         &texts.helpButton, &texts.fxpLoadDialogTitle, &texts.fxpSaveDialogTitle })
        EXPECT_TRUE (entry->getText().isNotEmpty()) << entry->getId();
}

TEST (BuiltInTexts, SecondSourceLeavesTheLoadedTextsAlone)
{
    auto& texts = loadedTexts();
    const auto before = texts.loadPresetSuccess.getText();

    // For a registry already loaded, the new source has no effect even after reload. The built-in
    // source is set back afterwards so later tests start from it.
    texts.setSource ({ TextSource::Inline, "loadPresetSuccess\n\tchanged\n" }, false);
    texts.reload();

    EXPECT_EQ (texts.loadPresetSuccess.getText(), before);
    texts.setSource ({ TextSource::BuiltIn, {} }, false);
}

TEST (BuiltInTexts, ResourceIsAValidTextsFile)
{
    ASSERT_GT (BuiltInTexts::size(), 0u);
    // Parsing the raw bytes directly, apart from the registry, must give the same 620 texts.
    const auto parsed = TextsFileParser::parse (BuiltInTexts::data(), BuiltInTexts::size());

    EXPECT_TRUE (parsed.errors.isEmpty());
    EXPECT_EQ (parsed.texts.size(), 620u);
}
} // namespace
} // namespace lullspan::BuiltInTextsTest
