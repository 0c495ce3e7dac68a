/*
 * Checks that a StyleWrapper naming a role of the registered styles table resolves through the
 * editor's StylesCache. Each role is called once per table version, and every wrapper of that role
 * gets the same set by address. List roles and set roles are kept in separate subcaches. A version
 * change recomputes a role only when it is next resolved. The default wrapper gives the shared
 * empty set without reading the table, and so does a wrapper whose table is missing or of another
 * class. Each test builds its own EditorTestServices, so no table, call count or cache carries
 * over between tests.
 */
#include "ui/attributes/kinds/BackgroundElementAttributes.h"
#include "ui/attributes/kinds/BoxAttributes.h"
#include "ui/style/StyleWrapper.h"

#include "ui/support/EditorTestServices.h"

#include <gtest/gtest.h>

namespace lullspan::StylesCacheTest
{
namespace
{
using test::EditorTestServices;
using test::TestStyles;

// Two opaque colours whose values the tests compare, to tell which list a resolved set came from.
const juce::Colour red (0xffff0000), blue (0xff0000ff);

// A table with a role of its own, as the product's table has.
class ExtendedStyles : public TestStyles
{
public:
    // A role BaseStyles lacks, so a wrapper of it can only resolve when the registered table is an
    // ExtendedStyles.
    AttributeList extraStyle() const { return list ("extraStyle"); }
};

// Keeps the cache but leaves the table out, so a test can register its own table, or none, later.
EditorTestServices::Options withoutStyles()
{
    EditorTestServices::Options options;
    options.registerStyles = false;
    return options;
}

TEST (StylesCache, ARoleRunsOncePerGenerationAndEveryResolutionGetsTheSameSet)
{
    EditorTestServices services;
    auto& styles = services.getStyles();
    styles.setList ("buttonBackgroundStyle", { { BackgroundElementAttributes::NORMAL, red } });

    const StyleWrapper style (&BaseStyles::buttonBackgroundStyle);
    const StyleWrapper copy (style);
    const auto& first = style.resolve (services);
    const auto& second = copy.resolve (services);
    const auto& third = StyleWrapper (&BaseStyles::buttonBackgroundStyle).resolve (services);

    // Three resolutions cost one call: a wrapper, its copy and a fresh wrapper of the same role
    // all hit one cache entry.
    EXPECT_EQ (styles.getCalls ("buttonBackgroundStyle"), 1);
    EXPECT_EQ (&first, &second);
    EXPECT_EQ (&first, &third);
    ASSERT_EQ (first.size(), 1u);
    EXPECT_EQ (first[0].get (BackgroundElementAttributes::NORMAL), red);

    // Another role of the same table keeps a set of its own.
    styles.setList ("roundedBackgroundStyle", { { BackgroundElementAttributes::NORMAL, blue } });
    // A second role of the same table gets its own set, and the first set is neither rerun nor
    // overwritten.
    const auto& other = StyleWrapper (&BaseStyles::roundedBackgroundStyle).resolve (services);
    EXPECT_NE (&other, &first);
    EXPECT_EQ (other[0].get (BackgroundElementAttributes::NORMAL), blue);
    EXPECT_EQ (first[0].get (BackgroundElementAttributes::NORMAL), red);
    EXPECT_EQ (styles.getCalls ("buttonBackgroundStyle"), 1);
}

TEST (StylesCache, ListAndSetRolesGiveTheirSets)
{
    EditorTestServices services;
    auto& styles = services.getStyles();
    // Three lists in the set; only the first carries a colour, which is enough to check the size.
    styles.setSet ("bodyTextKinds", { AttributeList { { BoxAttributes::BACK, red } }, AttributeList {}, AttributeList {} });

    EXPECT_EQ (StyleWrapper (&BaseStyles::bodyTextKinds).resolve (services).size(), 3u);
    // An unset set role gives no lists at all, while an unset list role gives one empty list.
    EXPECT_EQ (StyleWrapper (&BaseStyles::hintTextKinds).resolve (services).size(), 0u);
    // An empty list is still one list.
    EXPECT_EQ (StyleWrapper (&BaseStyles::plainBackgroundStyle).resolve (services).size(), 1u);

    // List roles and set roles are cached apart; each ran once.
    StyleWrapper (&BaseStyles::bodyTextKinds).resolve (services);
    StyleWrapper (&BaseStyles::plainBackgroundStyle).resolve (services);
    EXPECT_EQ (styles.getCalls ("bodyTextKinds"), 1);
    EXPECT_EQ (styles.getCalls ("plainBackgroundStyle"), 1);
    // One subcache holds the list roles and one holds the set roles, both of BaseStyles.
    EXPECT_EQ (services.getCache().getSubcacheCount(), 2);
}

TEST (StylesCache, AVersionChangeRecomputesRolesOfEverySubcacheWhenNextResolved)
{
    EditorTestServices services;
    auto& styles = services.getStyles();
    const StyleWrapper list (&BaseStyles::dialogPanelStyle);
    const StyleWrapper set (&BaseStyles::errorTextKinds);

    styles.setList ("dialogPanelStyle", { { BoxAttributes::BACK, red } });
    list.resolve (services);
    set.resolve (services);

    // Moving to generation 1 recomputes nothing yet; the old sets stay until a wrapper is resolved
    // again.
    styles.setVersion (1);
    styles.setList ("dialogPanelStyle", { { BoxAttributes::BACK, blue } });
    const auto& recomputed = list.resolve (services);
    EXPECT_EQ (styles.getCalls ("dialogPanelStyle"), 2);
    EXPECT_EQ (recomputed[0].get (BoxAttributes::BACK), blue);
    // The list role reran once for the new generation, and the untouched set role still shows only
    // its first call.
    EXPECT_EQ (styles.getCalls ("errorTextKinds"), 1) << "recomputed only when next resolved";

    set.resolve (services);
    list.resolve (services);
    EXPECT_EQ (styles.getCalls ("errorTextKinds"), 2);
    EXPECT_EQ (styles.getCalls ("dialogPanelStyle"), 2);

    // Back to an earlier generation: any change of the number recomputes.
    styles.setVersion (0);
    list.resolve (services);
    EXPECT_EQ (styles.getCalls ("dialogPanelStyle"), 3);
}

TEST (StylesCache, TheDefaultWrapperNeverTouchesTheTable)
{
    EditorTestServices services;
    auto& styles = services.getStyles();

    // A default-constructed wrapper names no role.
    const StyleWrapper none;
    const auto& first = none.resolve (services);
    const auto& second = StyleWrapper().resolve (services);

    EXPECT_TRUE (first.empty());
    EXPECT_EQ (&first, &second);
    EXPECT_EQ (&first, &emptyAttributeListSet());
    EXPECT_EQ (styles.getTotalCalls(), 0);
    // The default wrapper does not even read the table's version, and no subcache is made for it.
    EXPECT_EQ (styles.getVersionReads(), 0);
    EXPECT_EQ (services.getCache().getSubcacheCount(), 0);
}

TEST (StylesCache, RolesOfADerivedTableResolveThroughTheirOwnSubcache)
{
    EditorTestServices services (withoutStyles());
    // The reference is kept before the table is moved into the registry, which then owns it.
    auto table = std::make_unique<ExtendedStyles>();
    auto& styles = *table;
    services.registerStyles (std::move (table));
    styles.setList ("extraStyle", { { BoxAttributes::BACK, red } });

    const auto& extra = StyleWrapper (&ExtendedStyles::extraStyle).resolve (services);
    StyleWrapper (&ExtendedStyles::extraStyle).resolve (services);
    StyleWrapper (&BaseStyles::roundedBoxStyle).resolve (services);

    ASSERT_EQ (extra.size(), 1u);
    EXPECT_EQ (extra[0].get (BoxAttributes::BACK), red);
    EXPECT_EQ (styles.getCalls ("extraStyle"), 1);
    // The derived role and the base role each get a subcache, even though both are resolved on one
    // ExtendedStyles table.
    EXPECT_EQ (services.getCache().getSubcacheCount(), 2);
}

// Without a table, or with one of another class, there is no role to call:
// the result is the empty set, and an element keeps its lists.
TEST (StylesCache, ResolvingWithoutAFittingTableGivesTheEmptySet)
{
    EditorTestServices services (withoutStyles());
    const StyleWrapper style (&BaseStyles::logoStyle);
    const StyleWrapper extended (&ExtendedStyles::extraStyle);

    EXPECT_EQ (&style.resolve (services), &emptyAttributeListSet());
    EXPECT_EQ (&extended.resolve (services), &emptyAttributeListSet());
    // Nothing is registered yet, so the cache holds no table.
    EXPECT_EQ (services.getCache().getStyles(), nullptr);

    // A plain table is not an ExtendedStyles.
    services.registerStyles();
    auto& styles = services.getStyles();
    EXPECT_EQ (&extended.resolve (services), &emptyAttributeListSet());
    EXPECT_EQ (styles.getCalls ("extraStyle"), 0);

    // Registered late, the table is found and its roles run.
    EXPECT_EQ (services.getCache().getStyles(), &styles);
    // logoStyle was never set, so it resolves to one empty list, and this time its role runs.
    EXPECT_EQ (style.resolve (services).size(), 1u);
    EXPECT_EQ (styles.getCalls ("logoStyle"), 1);
}

TEST (StylesCache, ACacheGoneBeforeTheTableIsRegisteredIsNotFilled)
{
    EditorTestServices services (withoutStyles());
    {
        // A second cache built on the same provider and destroyed before any table exists.
        StylesCache early (services);
    }
    services.registerStyles();
    // Registering after that cache is gone still reaches the registered cache, which now holds the
    // table.
    EXPECT_EQ (services.getCache().getStyles(), &services.getStyles());
}
} // namespace
} // namespace lullspan::StylesCacheTest
