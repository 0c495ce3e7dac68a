// Cost of the two style operations elements perform most, per call:
//   cachedRoleResolution: resolving a style role whose set the editor's
//     style cache already holds (service lookup, subcache and role lookup,
//     version check), as every element does when it is styled;
//   cachedRoleThroughCache: the same through a cache the caller holds;
//   typedReadOf20: a typed colour read from a 20-entry attribute list, as
//     drawing does for every attribute it uses;
//   typedReadMissOf20: the same for an attribute the list lacks (default).
// Counter per_call: seconds per call.

#include "ui/attributes/Configurable.h"
#include "ui/attributes/kinds/BackgroundElementAttributes.h"
#include "ui/attributes/kinds/GradientElementAttributes.h"
#include "ui/style/StyleWrapper.h"

#include "testkit/TestStyles.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace lullspan;

constexpr int callsPerIteration = 256;

void setPerCall (benchmark::State& state)
{
    using Counter = benchmark::Counter;
    state.counters["per_call"] = Counter ((double) callsPerIteration, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

struct StyledEditor
{
    StyledEditor()
    {
        auto table = std::make_unique<test::TestStyles>();
        table->setList ("buttonBackgroundStyle", { { BackgroundElementAttributes::NORMAL, juce::Colours::red } });
        provider.addService (ServiceDomain::Editor, std::make_unique<StylesCache> (provider));
        provider.addService<StylesBase> (ServiceDomain::Editor, std::move (table));
        // A few further roles, so that the lookups are not in a map of one.
        for (auto role : { &BaseStyles::logoStyle, &BaseStyles::menuStyle, &BaseStyles::tipViewStyle, &BaseStyles::boldLabelStyle })
            StyleWrapper (role).resolve (provider);
    }

    ServiceProvider provider;
};

void cachedRoleResolution (benchmark::State& state)
{
    StyledEditor editor;
    const StyleWrapper style (&BaseStyles::buttonBackgroundStyle);
    style.resolve (editor.provider);

    for (auto _ : state)
        for (int i = 0; i < callsPerIteration; ++i)
            benchmark::DoNotOptimize (&style.resolve (editor.provider));

    setPerCall (state);
}

void cachedRoleThroughCache (benchmark::State& state)
{
    StyledEditor editor;
    const auto& cache = *editor.provider.getService<StylesCache> (ServiceDomain::Editor);
    const StyleWrapper style (&BaseStyles::buttonBackgroundStyle);
    style.resolveWith (cache);

    for (auto _ : state)
        for (int i = 0; i < callsPerIteration; ++i)
            benchmark::DoNotOptimize (&style.resolveWith (cache));

    setPerCall (state);
}

// 20 colours: the seven background states and thirteen gradient colours.
Configurable twentyEntries()
{
    using BG = BackgroundElementAttributes;
    using GR = GradientElementAttributes;
    const ColourAttribute* attributes[] = { &BG::NORMAL, &BG::OVER, &BG::DOWN, &BG::ON, &BG::ON_OVER, &BG::ON_DOWN, &BG::DISABLED,
                                            &GR::A, &GR::A_OVER, &GR::A_DOWN, &GR::A_ON, &GR::A_ON_OVER, &GR::A_ON_DOWN, &GR::A_DISABLED,
                                            &GR::B, &GR::B_OVER, &GR::B_DOWN, &GR::B_ON, &GR::B_ON_OVER, &GR::B_ON_DOWN };
    AttributeList list;
    juce::uint32 argb = 0xff000001;
    for (const auto* attribute : attributes)
        list.set (*attribute, juce::Colour (argb++));
    jassert (list.size() == 20);

    Configurable holder;
    holder.replaceLists ({ list });
    return holder;
}

void typedRead (benchmark::State& state, const ColourAttribute& attribute)
{
    const Configurable holder = twentyEntries();
    for (auto _ : state)
        for (int i = 0; i < callsPerIteration; ++i)
            benchmark::DoNotOptimize (holder.getAttribute (attribute).getARGB());

    setPerCall (state);
}

void typedReadOf20 (benchmark::State& state) { typedRead (state, GradientElementAttributes::B_ON); }
void typedReadMissOf20 (benchmark::State& state) { typedRead (state, GradientElementAttributes::B_DISABLED); }
} // namespace

BENCHMARK (cachedRoleResolution);
BENCHMARK (cachedRoleThroughCache);
BENCHMARK (typedReadOf20);
BENCHMARK (typedReadMissOf20);
