/*
 * Checks the probes that gather live facts for the system-information report: channel text and
 * wrapper type from an audio processor's buses, permission text of a file from its mode and owner,
 * the region from the locale environment variables, and the editor's zoom, scale, centre and
 * screen bounds through its parent chain. Each test builds its own processor, folder or components
 * and restores any environment it changes.
 */
#include "online/ReportableEditor.h"
#include "online/SystemProbes.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lullspan::SystemProbesTest
{
namespace
{
// A processor with the buses a test asks for.
class BusTestProcessor : public juce::AudioProcessor
{
public:
    using Buses = juce::AudioProcessor::BusesProperties;
    using juce::AudioProcessor::processBlock;

    // Hands the bus layout straight to the base class; the other overrides do nothing and only
    // fill in the abstract interface.
    explicit BusTestProcessor (const Buses& buses) : juce::AudioProcessor (buses) {}

    const juce::String getName() const override { return "BusTest"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
};

TEST (SystemProbes, DescribesTheProcessorsChannels)
{
    using Set = juce::AudioChannelSet;
    using Buses = BusTestProcessor::Buses;

    struct Case
    {
        Buses buses;
        const char* expected;
    };

    // A missing input bus still reads as Mono In, and a sidechain input counts only when it is
    // created enabled through the third argument of withInput.
    const Case cases[] = {
        { Buses().withInput ("Input", Set::stereo()).withOutput ("Output", Set::stereo()), "Stereo In, Stereo Out" },
        { Buses().withInput ("Input", Set::mono()).withOutput ("Output", Set::stereo()), "Mono In, Stereo Out" },
        { Buses().withOutput ("Output", Set::stereo()), "Mono In, Stereo Out" },
        { Buses().withInput ("Input", Set::stereo()).withOutput ("Output", Set::mono()), "Stereo In, Mono Out" },
        { Buses().withInput ("Input", Set::stereo()).withOutput ("Output", Set::stereo()).withInput ("Sidechain", Set::stereo(), true),
          "Stereo In, Stereo Out, Sidechain" },
        { Buses().withInput ("Input", Set::stereo()).withOutput ("Output", Set::stereo()).withInput ("Sidechain", Set::stereo(), false),
          "Stereo In, Stereo Out" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        BusTestProcessor processor (c.buses);
        EXPECT_EQ (SystemProbes::describeChannels (processor), juce::String (c.expected));
        // A processor made outside any plugin wrapper reports the undefined wrapper type.
        EXPECT_EQ (SystemProbes::describeWrapperType (processor), juce::String ("Undefined"));
    }
}

// Creates a uniquely named folder in the temp directory and deletes it, with everything in it,
// when the object goes out of scope.
class TemporaryFolder
{
public:
    TemporaryFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("lullspan-probe-" + juce::String::toHexString (juce::Random().nextInt64())))
    {
        folder.createDirectory();
    }
    ~TemporaryFolder() { folder.deleteRecursively(); }

    juce::File folder;
};

TEST (SystemProbes, ReadsThePermissionsOfAnExistingFileOnly)
{
    TemporaryFolder temp;
    const auto file = temp.folder.getChildFile ("preferences.settings");

    // A file that does not exist yet, a folder and a default File each give no value.
    EXPECT_FALSE (SystemProbes::readPermissions (file).has_value());
    EXPECT_FALSE (SystemProbes::readPermissions (temp.folder).has_value());
    EXPECT_FALSE (SystemProbes::readPermissions (juce::File()).has_value());

    ASSERT_TRUE (file.replaceWithText ("x"));
    // The mode is set explicitly, so the umask has no effect on the expected digits.
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0640), 0);

    // The file was made by this user, in this user's primary group.
    struct passwd* me = ::getpwuid (::getuid());
    ASSERT_NE (me, nullptr);
    // The 'U' mark depends on the home folder being named after the user, so the expected text is
    // built from that same comparison rather than assuming it.
    const bool homeNamedAfterUser = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFileName() == juce::String (me->pw_name);

    const auto permissions = SystemProbes::readPermissions (file);
    ASSERT_TRUE (permissions.has_value());
    EXPECT_EQ (*permissions, juce::String ("640") + (homeNamedAfterUser ? "U" : "") + "G");

    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0600), 0);
    // After the change only the digits are checked; the marks are covered above.
    EXPECT_TRUE (SystemProbes::readPermissions (file)->startsWith ("600"));
}

TEST (SystemProbes, ReadsTheRegionFromTheEnvironment)
{
    const juce::String savedAll (std::getenv ("LC_ALL"));
    const juce::String savedLang (std::getenv ("LANG"));

    ::unsetenv ("LC_ALL");
    ::setenv ("LANG", "de_AT.UTF-8", 1);
    // With LC_ALL unset, LANG supplies the region.
    EXPECT_EQ (SystemProbes::readRegion(), juce::String ("AT"));

    ::setenv ("LC_ALL", "fr_CH.UTF-8", 1);
    // When LC_ALL is set, it is used ahead of LANG.
    EXPECT_EQ (SystemProbes::readRegion(), juce::String ("CH"));

    ::setenv ("LC_ALL", "C", 1);
    // A set LC_ALL without a region gives empty text, even though LANG still has one.
    EXPECT_EQ (SystemProbes::readRegion(), juce::String());

    for (const auto& [name, value] : { std::pair { "LC_ALL", savedAll }, std::pair { "LANG", savedLang } })
    {
        // An empty saved value is restored as unset, so a variable that was set but empty ends up
        // removed.
        if (value.isEmpty())
            ::unsetenv (name);
        else
            ::setenv (name, value.toRawUTF8(), 1);
    }
}

// Supplies a fixed zoom and host scale, plus a plain component whose geometry the test controls.
class TestEditor : public ReportableEditor
{
public:
    int getZoomPercent() const override { return 150; }
    float getHostScaleFactor() const override { return 2.0f; }
    juce::Component& getEditorComponent() override { return component; }

    juce::Component component;
};

TEST (SystemProbes, MeasuresTheEditorThroughItsParents)
{
    juce::Component parent;
    parent.setBounds (100, 50, 1000, 800);

    TestEditor editor;
    editor.component.setBounds (20, 30, 500, 335);
    parent.addAndMakeVisible (editor.component);

    // The parent's position is added to the component's: 100+20 and 50+30 give the top-left 120
    // 80, and the centre adds half of 500 by 335, rounded down, so 250 and 167.
    const auto facts = SystemProbes::readEditor (editor);
    EXPECT_EQ (facts.zoomPercent, 150);
    EXPECT_FLOAT_EQ (facts.hostScaleFactor, 2.0f);
    EXPECT_EQ (facts.centre, juce::Point<int> (100 + 20 + 250, 50 + 30 + 167));
    EXPECT_EQ (facts.screenBounds, juce::Rectangle<int> (120, 80, 500, 335));

    // A scaling transform on the editor is part of its screen geometry.
    editor.component.setTransform (juce::AffineTransform::scale (2.0f));
    // Scaling by 2 about the parent's origin doubles position and size: 20 30 becomes 40 60, plus
    // the parent's 100 50 gives 140 110, with a size of 1000 by 670.
    const auto scaled = SystemProbes::readEditor (editor);
    EXPECT_EQ (scaled.screenBounds, juce::Rectangle<int> (140, 110, 1000, 670));

    // Detaches the component from the parent before either one is destroyed.
    parent.removeChildComponent (&editor.component);
}
} // namespace
} // namespace lullspan::SystemProbesTest
