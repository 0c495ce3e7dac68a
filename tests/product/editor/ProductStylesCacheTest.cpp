#include <gtest/gtest.h>

#include "product/editor/styles/ProductStyles.h"
#include "ui/attributes/kinds/LabelElementAttributes.h"
#include "ui/style/StyleWrapper.h"
#include "ui/support/EditorTestServices.h"

namespace lullspan::test::ProductStylesCacheTest
{
namespace
{
    // The product's table, counting how often two catalogue roles run.
    struct CountingStyles : ProductStyles
    {
        AttributeList dialogTitleStyle() const override
        {
            ++titleCalls;
            return ProductStyles::dialogTitleStyle();
        }
        AttributeListSet messageTextKinds() const override
        {
            ++kindCalls;
            return ProductStyles::messageTextKinds();
        }
        mutable int titleCalls = 0;
        mutable int kindCalls = 0;
    };

    struct Fixture
    {
        Fixture()
        {
            auto table = std::make_unique<CountingStyles>();
            styles = table.get();
            services.registerStyles (std::move (table));
        }

        const AttributeListSet& resolve (const StyleWrapper& style) const
        {
            return StyleWrapper::resolve (style, services.getProvider());
        }

        EditorTestServices services { EditorTestServices::Options { false, true } };
        CountingStyles* styles = nullptr;
    };

TEST (ProductStylesCache, AMainViewRoleResolvesToOneStoredSetOfItsList)
{
    Fixture f;
    const ProductStyles reference;
    EXPECT_EQ (f.services.getCache().getSubcacheCount(), 0);

    const auto& first = f.resolve (&ProductStyles::knobValueStyle);
    const auto& second = f.resolve (&ProductStyles::knobValueStyle);
    EXPECT_EQ (&first, &second);
    ASSERT_EQ (first.size(), 1u);
    EXPECT_EQ (first[0], reference.knobValueStyle());
    EXPECT_EQ (f.services.getCache().getSubcacheCount(), 1);

    // Another role of the product's own shares that subcache.
    const auto& other = f.resolve (&ProductStyles::captionLeftStyle);
    EXPECT_NE (&other, &first);
    EXPECT_EQ (other[0], reference.captionLeftStyle());
    EXPECT_EQ (f.services.getCache().getSubcacheCount(), 1);
    EXPECT_EQ (&f.resolve (&ProductStyles::knobValueStyle), &first);
}

TEST (ProductStylesCache, EachCatalogueRoleRunsOncePerCache)
{
    Fixture f;
    for (int i = 0; i < 3; ++i)
    {
        const auto& title = f.resolve (&BaseStyles::dialogTitleStyle);
        ASSERT_EQ (title.size(), 1u);
        EXPECT_EQ (title[0].get (LabelElementAttributes::NORMAL).getARGB(), 0xff7fcb4bu);
        const auto& kinds = f.resolve (&BaseStyles::messageTextKinds);
        EXPECT_EQ (kinds.size(), 2u); // a set role is stored as returned
    }
    EXPECT_EQ (f.styles->titleCalls, 1);
    EXPECT_EQ (f.styles->kindCalls, 1);

    // A new editor's cache calls the roles again.
    f.services.closeEditorDomain();
    Fixture next;
    next.resolve (&BaseStyles::dialogTitleStyle);
    EXPECT_EQ (next.styles->titleCalls, 1);
}

// A table of another class has no product roles: the product role gives the
// empty set and the element keeps its own lists.
TEST (ProductStylesCache, AProductRoleAgainstAnotherTableGivesTheEmptySet)
{
#if JUCE_DEBUG
    GTEST_SKIP() << "asserts in debug builds";
#else
    EditorTestServices services; // registers the test table
    const auto& set = StyleWrapper::resolve (StyleWrapper (&ProductStyles::knobValueStyle), services.getProvider());
    EXPECT_TRUE (set.empty());
    EXPECT_EQ (services.getCache().getSubcacheCount(), 0);
#endif
}
} // namespace
} // namespace lullspan::test::ProductStylesCacheTest
