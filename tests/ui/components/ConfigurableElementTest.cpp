/*
 * Tests how ConfigurableElement takes attribute lists from named styles, reports preferred sizes
 * and places itself with addTo, and how BwComponent deletes its children. The fixture stores four
 * AttributeListSets in the test services' style table under role names. Each StyleWrapper points
 * at the BaseStyles member of the same name, so setStyle or addStyle on an element reads the
 * matching set. CountingElement counts the index and style notifications that each operation
 * sends. Each table case starts from a fresh element, so counts and lists never carry over between
 * cases.
 */
#include "ui/attributes/kinds/BackgroundElementAttributes.h"
#include "ui/components/ConfigurableElement.h"
#include "ui/components/Placement.h"
#include "ui/support/EditorTestServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lullspan::ConfigurableElementTest
{
namespace
{
using A = BackgroundElementAttributes;
// K marks a placement field as open, so that field is taken from the element's current bounds
// instead of being set.
constexpr int K = Placement::open;

// Counts the notifications of its Configurable part.
class CountingElement : public ConfigurableElement
{
public:
    using ConfigurableElement::ConfigurableElement;

    // Counts only and does not call the base class, so each counter equals the number of
    // notifications sent.
    void styleIndexChanged() override { ++indexChanges; }
    void stylesChanged() override { ++styleChanges; }
    // Returns whatever the case sets; std::nullopt means no preference, and addTo then keeps the
    // current size.
    std::optional<juce::Point<int>> getPreferredSize() override { return preferred; }

    // Called after the setup steps so that only the operation under test is counted.
    void resetCounts() { indexChanges = styleChanges = 0; }

    int indexChanges = 0;
    int styleChanges = 0;
    std::optional<juce::Point<int>> preferred;
};

// Full alpha with n in the low colour bits, so each attribute value reads back as a number: shade
// (10) is 0xff00000a.
juce::Colour shade (int n) { return juce::Colour (0xff000000u | static_cast<juce::uint32> (n)); }

AttributeList list (std::initializer_list<std::pair<const ColourAttribute*, int>> values)
{
    AttributeList l;
    for (const auto& [attribute, n] : values)
        l.set (*attribute, shade (n));
    return l;
}

// The element's own three lists, a three-list style laid over them, and a
// one-list style.
const AttributeListSet& ownLists()
{
    // The tens digit is the list's position plus one and the units digit names the attribute (0
    // NORMAL, 1 OVER, 2 OVER from a style, 3 DOWN, 4 ON). This lets the merged expectations below
    // be read attribute by attribute. The set is static so every call returns the same object.
    static const AttributeListSet lists { list ({ { &A::NORMAL, 10 }, { &A::OVER, 11 } }),
                                          list ({ { &A::NORMAL, 20 }, { &A::OVER, 21 } }),
                                          list ({ { &A::NORMAL, 30 }, { &A::OVER, 31 } }) };
    return lists;
}

const AttributeListSet& threeOver()
{
    static const AttributeListSet lists { list ({ { &A::OVER, 12 }, { &A::DOWN, 13 } }),
                                          list ({ { &A::OVER, 22 }, { &A::DOWN, 23 } }),
                                          list ({ { &A::OVER, 32 }, { &A::DOWN, 33 } }) };
    return lists;
}

const AttributeListSet& oneOver()
{
    static const AttributeListSet lists { list ({ { &A::OVER, 42 }, { &A::ON, 44 } }) };
    return lists;
}

// Registers the sets before any element exists; hintTextKinds holds an empty set, and the default
// StyleWrapper names no role.
class StyleFixture : public ::testing::Test
{
protected:
    StyleFixture()
    {
        auto& styles = services.getStyles();
        styles.setSet ("bodyTextKinds", ownLists());
        styles.setSet ("errorTextKinds", threeOver());
        styles.setSet ("messageTextKind", oneOver());
        styles.setSet ("hintTextKinds", {});
    }

    test::EditorTestServices services;
    const StyleWrapper own { &BaseStyles::bodyTextKinds };
    const StyleWrapper three { &BaseStyles::errorTextKinds };
    const StyleWrapper one { &BaseStyles::messageTextKind };
    const StyleWrapper empty { &BaseStyles::hintTextKinds };
    const StyleWrapper none {};
};

struct StyleCase
{
    const char* name;
    const StyleWrapper* start; // the element's lists before the operation
    int startIndex;
    bool add;                  // addStyle, else setStyle
    const StyleWrapper* style;
    AttributeListSet expectedLists;
    int expectedIndex;
    int expectedIndexChanges;
    int expectedStyleChanges;
};

// With setStyle, a selected index past the new list count falls back to 0 and sends one index
// notification; index 2 stays with three lists. With addStyle, each style list is merged into the
// element list at the same position, and the style's values win: in "three over three", NORMAL 10
// stays, OVER 11 becomes 12 and DOWN 13 is added.
TEST_F (StyleFixture, SetAndAddStyleReplaceOrMergeListsAndTellOnce)
{
    const auto& o = ownLists();
    const std::vector<StyleCase> cases {
        { "set: default wrapper changes nothing", &own, 2, false, &none, o, 2, 0, 0 },
        { "set: empty set changes nothing", &own, 2, false, &empty, o, 2, 0, 0 },
        { "set: one list from index 2", &own, 2, false, &one, oneOver(), 0, 1, 1 },
        { "set: one list from index 0", &own, 0, false, &one, oneOver(), 0, 0, 1 },
        { "set: three lists keep index 2", &own, 2, false, &three, threeOver(), 2, 0, 1 },
        { "add: default wrapper changes nothing", &own, 1, true, &none, o, 1, 0, 0 },
        { "add: empty set changes nothing", &own, 1, true, &empty, o, 1, 0, 0 },
        { "add: three over three",
          &own,
          2,
          true,
          &three,
          { list ({ { &A::NORMAL, 10 }, { &A::OVER, 12 }, { &A::DOWN, 13 } }),
            list ({ { &A::NORMAL, 20 }, { &A::OVER, 22 }, { &A::DOWN, 23 } }),
            list ({ { &A::NORMAL, 30 }, { &A::OVER, 32 }, { &A::DOWN, 33 } }) },
          2,
          0,
          1 },
        // Fewer lists than the element: the lists without a counterpart stay.
        { "add: one over three",
          &own,
          2,
          true,
          &one,
          { list ({ { &A::NORMAL, 10 }, { &A::OVER, 42 }, { &A::ON, 44 } }), o[1], o[2] },
          2,
          0,
          1 },
        // More lists than the element: only the element's count is kept.
        { "add: three over one",
          &one,
          0,
          true,
          &three,
          { list ({ { &A::OVER, 12 }, { &A::ON, 44 }, { &A::DOWN, 13 } }) },
          0,
          0,
          1 },
    };

    for (const auto& c : cases)
    {
        CountingElement element (services);
        // The starting style has to be applied before the index is selected, because setStyle can
        // reset the index.
        element.setStyle (*c.start);
        element.setSelectedIndex (c.startIndex);
        element.resetCounts();

        if (c.add)
            element.addStyle (*c.style);
        else
            element.setStyle (*c.style);

        EXPECT_EQ (element.getLists(), c.expectedLists) << c.name;
        EXPECT_EQ (element.getSelectedIndex(), c.expectedIndex) << c.name;
        EXPECT_EQ (element.indexChanges, c.expectedIndexChanges) << c.name;
        EXPECT_EQ (element.styleChanges, c.expectedStyleChanges) << c.name;
    }
}

// The role's lists are fetched only once (getCalls is 1) even though two elements use them, and
// each element gets its own copy, so a change to a leaves b at shade (10).
TEST_F (StyleFixture, ElementsStyledByOneRoleCopyOneComputation)
{
    CountingElement a (services), b (services);
    a.setStyle (own);
    b.setStyle (own);
    EXPECT_EQ (a.getLists(), b.getLists());
    EXPECT_EQ (services.getStyles().getCalls ("bodyTextKinds"), 1);

    // Each element holds its own copy.
    a.setAttribute (A::NORMAL, juce::Colours::red);
    EXPECT_EQ (b.getAttribute (A::NORMAL), shade (10));
}

TEST_F (StyleFixture, FreshElementHasOneEmptyListAndNoSize)
{
    CountingElement element (services);
    EXPECT_EQ (element.getLists(), AttributeListSet (1));
    EXPECT_EQ (element.getSelectedIndex(), 0);
    // Uses a plain ConfigurableElement, because CountingElement overrides getPreferredSize.
    EXPECT_FALSE (ConfigurableElement (services).getPreferredSize().has_value());
    EXPECT_FALSE (element.isVisible());
    EXPECT_TRUE (element.getBounds().isEmpty());
}

//==============================================================================
struct AddToCase
{
    const char* name;
    std::optional<juce::Point<int>> preferred;
    std::shared_ptr<Placement> placement;
    juce::Rectangle<int> expected;
};

// The preferred size is applied first and the placement then overrides the fields it fixes. For
// TopRightWidth (100, 5, 30) the width is 30, so x = 100 - 30 = 70, and the height 12 comes from
// the preferred size.
TEST_F (StyleFixture, AddToGivesThePreferredSizeUnlessThePlacementFixesOne)
{
    const juce::Rectangle<int> start (1, 2, 3, 4);
    const juce::Point<int> size (40, 12);

    const std::vector<AddToCase> cases {
        { "TopLeft takes the preferred size", size, std::make_shared<TopLeft> (10, 5), { 10, 5, 40, 12 } },
        { "TopLeft without one keeps the size", std::nullopt, std::make_shared<TopLeft> (10, 5), { 10, 5, 3, 4 } },
        { "open TopLeft keeps the position", size, std::make_shared<TopLeft> (K, K), { 1, 2, 40, 12 } },
        { "Bounds wins over the preferred size", size, std::make_shared<Bounds> (10, 5, 60, 30), { 10, 5, 60, 30 } },
        { "open Bounds size keeps the preferred", size, std::make_shared<Bounds> (10, 5, K, K), { 10, 5, 40, 12 } },
        { "TopRightWidth sets the width only", size, std::make_shared<TopRightWidth> (100, 5, 30), { 70, 5, 30, 12 } },
    };

    for (const auto& c : cases)
    {
        juce::Component parent, earlier;
        // The earlier child makes index 1 show that addTo puts the element above existing
        // children.
        parent.addChildComponent (earlier);
        CountingElement element (services);
        element.preferred = c.preferred;
        element.setBounds (start);

        element.addTo (parent, *c.placement);

        EXPECT_EQ (element.getBounds(), c.expected) << c.name;
        EXPECT_TRUE (element.isVisible()) << c.name;
        EXPECT_EQ (parent.getIndexOfChildComponent (&element), 1) << c.name; // on top
        parent.removeChildComponent (&element);
    }
}

//==============================================================================
// Records, when it is destroyed, its name and whether it was detached.
class RecordingChild : public juce::Component
{
public:
    // The log is held by reference and must outlive the child, since it is written in the
    // destructor.
    RecordingChild (std::string childName, std::vector<std::string>& log) : name (std::move (childName)), record (log) {}
    ~RecordingChild() override { record.push_back (name + (getParentComponent() == nullptr ? " detached" : " attached")); }

private:
    std::string name;
    std::vector<std::string>& record;
};

// The children are added as raw pointers, and the test expects the parent to delete them in
// reverse order of adding, removing each one from itself before it is deleted.
TEST (BwComponent, DeletesItsChildrenLastFirstEachDetached)
{
    ServiceProvider provider;
    std::vector<std::string> log;
    {
        BwComponent parent (provider);
        for (const char* name : { "first", "second", "third" })
            parent.addChildComponent (new RecordingChild (name, log));
    }

    const std::vector<std::string> expected { "third detached", "second detached", "first detached" };
    EXPECT_EQ (log, expected);
}

// The child is heap-allocated and added only through addTo; destroying the parent must also
// destroy the child and, through it, the grandchild.
TEST (BwComponent, AddToOwnsThroughTheParent)
{
    ServiceProvider provider;
    std::vector<std::string> log;
    {
        BwComponent parent (provider);
        auto* child = new BwComponent (provider);
        child->addTo (parent, TopLeft (3, 4));
        child->addChildComponent (new RecordingChild ("grandchild", log));
        EXPECT_EQ (child->getParentComponent(), &parent);
        EXPECT_TRUE (child->isVisible());
        EXPECT_EQ (child->getPosition(), juce::Point<int> (3, 4));
    }
    EXPECT_EQ (log, std::vector<std::string> { "grandchild detached" });
}
} // namespace
} // namespace lullspan::ConfigurableElementTest
