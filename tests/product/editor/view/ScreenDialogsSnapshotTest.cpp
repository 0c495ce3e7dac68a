/*
 * Snapshots the system-information dialog and three preset-error dialogs over the product's
 * background at scales 1 and 2. The Editor helper loads texts if needed and registers styles, a
 * UiCache and a Dialogs service in the editor domain. It then hands Dialogs a layer laid over the
 * background image. Each dialog appears as a child of that layer, and save draws the whole
 * background with it.
 */
#include <gtest/gtest.h>

#include "core/events/Event.h"
#include "online/SystemInformationReport.h"
#include "product/editor/resources/ProductImages.h"
#include "product/editor/styles/ProductStyles.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/dialogs/SystemInformationDialog.h"
#include "screens/images/ImagePanel.h"
#include "texts/Texts.h"
#include "ui/controls/RegionClickControl.h"
#include "ui/elements/Box.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/Snapshots.h"
#include "ui/svg/UiCache.h"

namespace lullspan::test::ScreenDialogsSnapshotTest
{
namespace
{
    // The system-information and preset-error dialogs over the product's
    // background, as the editor shows them.
    struct Editor
    {
        Editor()
        {
            auto& texts = Texts::instance();
            // The texts are shared, so they get the built-in source only when nothing has loaded
            // them yet; texts loaded by an earlier test stay in place.
            if (! texts.isLoaded())
                texts.setSource ({ TextSource::BuiltIn, {} }, false);
            services.registerStyles (std::make_unique<ProductStyles>());
            const auto& provider = services.getProvider();
            provider.addService (ServiceDomain::Editor, std::make_unique<UiCache>());
            dialogs = &provider.addService (ServiceDomain::Editor, std::make_unique<Dialogs> (provider));
            background = std::make_unique<ImagePanel> (provider);
            background->setImage (ProductImages::background(), true);
            layer = new BwComponent (provider);
            // The layer covers the whole background, so a dialog opened on it can sit anywhere
            // over the picture.
            layer->setBounds (background->getLocalBounds());
            background->addAndMakeVisible (layer);
            dialogs->initialize (*layer);
        }

        // Releasing the background in the destructor's body drops the component tree before any
        // member, the services included, is destroyed.
        ~Editor() { background.reset(); }

        void save (const juce::String& name)
        {
            for (const float scale : { 1.0f, 2.0f })
                saveSnapshot (*background, scale, "dialog_" + name, "editor");
        }

        EditorTestServices services { EditorTestServices::Options { false, true } };
        Dialogs* dialogs = nullptr;
        std::unique_ptr<ImagePanel> background;
        BwComponent* layer = nullptr;
    };

    SystemInformationInputs sampleInputs()
    {
        SystemInformationInputs in;
        in.buildHash = "0123456789abcdef0123456789abcdef01234567";
        in.architecture = "x86_64";
        in.buildTimestamp = "2026-12-12 19:00:00";
        in.productName = "Lullspan";
        in.version = "1.1.12";
        in.channels = "Stereo In, Stereo Out";
        in.wrapperType = "VST3";
        // A long path without a space wraps inside its value column.
        in.pluginPath = "/home/user/.vst3/Brackwater_Effects_Collection/Lullspan.vst3/Contents/x86_64-linux/Lullspan.so";
        in.hostName = "Host [Beta|2]";
        in.tempo = 120.0;
        in.sampleRate = 48000.0f;
        in.hostPath = "/usr/bin/host";
        in.operatingSystem = "Linux";
        in.region = ""; // a locale without a country: the row keeps its line
        in.memoryMegabytes = 16384;
        in.millisecondCounter = 3600000;
        in.localTime = "19:00";
        in.cpuModel = "Generic CPU @ 2.60GHz";
        in.cpuVendor = "GenuineIntel";
        in.physicalCores = 4;
        in.logicalCores = 8;
        // One display whose user area is 40 pixels shorter than its full bounds.
        in.displays.push_back ({ { 0, 0, 2560, 1440 }, { 0, 0, 2560, 1400 } });
        in.editor = SystemInformationInputs::Editor { 100, 1.0f, { 300, 300 }, { 0, 0, 2560, 1440 } };
        return in;
    }

TEST (ScreenDialogsSnapshot, SystemInformation)
{
    Editor e;
    // Opened for a 500 × 335 editor, the panel is expected to be 50 pixels smaller in each
    // direction, at 450 × 285.
    auto* dialog = SystemInformationDialog::openFor (*e.dialogs, { 500, 335 }, buildSystemInformationReport (sampleInputs()));
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getPanel()->getWidth(), 450);
    EXPECT_EQ (dialog->getPanel()->getHeight(), 285);
    e.save ("system_information");
    // Scrolled to the plug-in's long path, and to the empty region.
    const auto& sections = dialog->getSections();
    ASSERT_GE (sections.size(), 4u);
    // Scrolling to a section's title row puts that section at the top of the view before the next
    // save.
    dialog->getViewport()->setViewPosition (0, sections[1].titleRow->getY());
    e.save ("system_information_plugin");
    dialog->getViewport()->setViewPosition (0, sections[2].titleRow->getY());
    e.save ("system_information_host_system");
    // Scrolled to its end.
    dialog->getViewport()->setViewPosition (0, dialog->getList()->getHeight());
    e.save ("system_information_end");
}

TEST (ScreenDialogsSnapshot, PresetErrors)
{
    Editor e;
    const auto& texts = Texts::instance();
    e.dialogs->handleEvent (StringEvent (
        EventId::Error,
        texts.fxpLoadFileNotAccessible.getTextWithReplacements (
            makeReplacementMap ("path", "/home/user/Presets/^[odd^|name^].fxp"))));
    // Each error event puts exactly one dialog on the layer. deleteAllChildren clears it, so the
    // next count starts from zero.
    ASSERT_EQ (e.layer->getNumChildComponents(), 1);
    e.save ("preset_not_accessible");
    e.layer->deleteAllChildren();

    // A 300-character file name wraps inside the name.
    e.dialogs->handleEvent (StringEvent (
        EventId::Error, texts.fxpLoadFileNotAccessible.getTextWithReplacements (makeReplacementMap (
                            "path", "/home/user/Presets/" + juce::String::repeatedString ("Lullspan_", 33) + "end.fxp"))));
    ASSERT_EQ (e.layer->getNumChildComponents(), 1);
    e.save ("preset_long_name");
    e.layer->deleteAllChildren();

    // The third message is built from the headline, an error list holding the binary-data text,
    // and a further reason line.
    e.dialogs->handleEvent (StringEvent (EventId::Error, texts.errorPresetFailedToLoadHeadline.getText() + "\nErrors:\n- "
                                                             + texts.errorPresetFailedToLoadBinaryData.getText()
                                                             + "\nThe file is truncated.\n\n"));
    ASSERT_EQ (e.layer->getNumChildComponents(), 1);
    e.save ("preset_not_a_preset");
}
} // namespace
} // namespace lullspan::test::ScreenDialogsSnapshotTest
