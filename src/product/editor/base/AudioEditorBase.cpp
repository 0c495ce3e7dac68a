/*
 * Carries the editor's shared services, the state's editor-open flag, a start-up deferred to the
 * message loop, and the zoom. The constructor fetches every service by name and hooks the zoom
 * list into the main menu. init later posts the start-up, which loads texts, attaches OpenGL and
 * sets up the look and feel. Zoom is a percentage taken from getZoomSteps and capped by
 * getLargestFittingZoom, which measures the display under the editor's centre and divides by the
 * host's scale. setZoom sizes the editor to the default size times the step and scales each child
 * by the same factor.
 */
#include "product/editor/base/AudioEditorBase.h"

#include "audio/bridge/DawParameterHandler.h"
#include "audio/processor/AudioProcessorBase.h"
#include "core/events/AbstractEventDispatcher.h"
#include "core/events/EventFactory.h"
#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "core/product/ProductFactoryBase.h"
#include "core/state/plugin/PluginStateBase.h"
#include "online/UpdateCheck.h"
#include "texts/Texts.h"
#include "ui/controls/ParameterControl.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/services/OpenGlHandler.h"
#include "ui/services/TimerSlaves.h"
#include "ui/services/UiFactory.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lullspan
{
namespace
{
// Pixels kept free inside the display's user area, across and down, when the fit is measured.
constexpr int marginAcross = 10;
constexpr int marginDown = 80;
// Far beyond any zoom step; keeps the conversion to int defined.
constexpr float fitLimit = 1.0e6f;

// The default display source: the user area (the display minus system bars) of whichever display
// contains the point.
std::optional<juce::Rectangle<int>> desktopUserArea (juce::Point<int> centre)
{
    // Null when the desktop has no display at all.
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (centre);
    if (display == nullptr)
        return std::nullopt;
    return display->userArea;
}

// Digits after optional white space and sign, as far as they go; none gives 0.
int leadingInt (const juce::String& text)
{
    // Example: " -12ab" trims to "-12ab", sets negative, keeps "12ab", stops at 'a' and returns
    // -12.
    auto t = text.trimStart();
    bool negative = false;
    if (t.startsWithChar ('+') || t.startsWithChar ('-'))
    {
        negative = t.startsWithChar ('-');
        t = t.substring (1);
    }
    juce::int64 value = 0;
    for (auto c : t)
    {
        // The loop stops once the value passes int's maximum, so the int64 holds at most ten times
        // that plus a digit and cannot overflow.
        if (c < '0' || c > '9' || value > std::numeric_limits<int>::max())
            break;
        value = value * 10 + (c - '0');
    }
    // Example: "99999999999" stops after eleven digits and is clamped to int's maximum.
    value = std::min<juce::int64> (value, std::numeric_limits<int>::max());
    return static_cast<int> (negative ? -value : value);
}
} // namespace

AudioEditorBase::AudioEditorBase (const ServiceProvider& p, AudioProcessorBase& processorToUse)
    : ServiceProviderCarrier (p),
      juce::AudioProcessorEditor (processorToUse),
      EventResponder (p, ServiceDomain::Editor),
      updateCheck (p.getService<UpdateCheck> (ServiceDomain::Shared, "UpdateCheck")),
      productFactory (p.getService<ProductFactoryBase> (ServiceDomain::Shared, "ProductFactoryBase")),
      preferences (p.getService<Preferences> (ServiceDomain::Shared, "Preferences")),
      processorBase (p.getService<AudioProcessorBase> (ServiceDomain::Audio, "AudioProcessorBase")),
      dawParameterHandler (p.getService<DawParameterHandler> (ServiceDomain::Audio, "DawParameterHandler")),
      eventFactory (p.getService<EventFactory> (ServiceDomain::Editor, "EventFactory")),
      uiFactory (p.getService<UiFactory> (ServiceDomain::Editor, "UiFactory")),
      timerSlaves (p.getService<TimerSlaves> (ServiceDomain::Editor, "TimerSlaves")),
      mainMenuBuilder (p.getService<MainMenuBuilder> (ServiceDomain::Editor, "MainMenuBuilder")),
      openGlHandler (p.getService<OpenGlHandler> (ServiceDomain::Editor, "OpenGlHandler")),
      pluginState (p.getService<PluginStateBase> (ServiceDomain::Editor, "PluginStateBase")),
      displayAreaSource (desktopUserArea)
{
    // The builder belongs to the editor domain, which this editor's
    // destructor closes, so the filler never outlives the editor.
    mainMenuBuilder->addToSection (scalingSection, [this] (CallbackPopupMenu& menu)
                                   { fillZoomMenu (menu); });
    // The flag is raised here and lowered in the destructor, so the state reports an editor
    // exactly while one exists.
    setEditorOpen (true);
}

AudioEditorBase::~AudioEditorBase()
{
    // Cleared first so that a processor tick arriving during teardown no longer touches timer
    // slaves or controls.
    initialised = false;
    // The render thread stops before anything it paints goes away.
    if (openGlContext != nullptr)
        openGlContext->detach();
    openGlContext.reset();
    // Menu items capture this editor, so any open menu is closed before the editor's parts go.
    juce::PopupMenu::dismissAllActiveMenus();
    deleteChildren();
    // The flag is written while the editor domain, which supplied pluginState, is still open;
    // closing the domain comes last.
    setEditorOpen (false);
    getServiceProvider().closeLevel (ServiceDomain::Editor);
}

void AudioEditorBase::attachOpenGl()
{
    // Without the handler, or when it does not ask for OpenGL, the editor keeps drawing in
    // software.
    if (openGlHandler == nullptr || ! openGlHandler->isOpenGlWanted())
        return;
   #if JUCE_LINUX || JUCE_BSD
    // Software drawing here: where no GL context can be made, JUCE's X11
    // attachment paints nothing instead of falling back, and every attach
    // leaks the X visual it picks.
   #else
    if (openGlContext != nullptr)
        openGlContext->detach();
    // A fresh context each time; the previous one was detached just above, so a second call never
    // leaves two attached.
    openGlContext = std::make_unique<juce::OpenGLContext>();
    openGlContext->setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
    openGlContext->attachTo (*this);
   #endif
}

void AudioEditorBase::deleteChildren()
{
    // Counting down keeps the remaining indices valid as each child is removed.
    for (int i = getNumChildComponents(); --i >= 0;)
    {
        auto* child = getChildComponent (i);
        removeChildComponent (child);
        delete child;
    }
}

void AudioEditorBase::setEditorOpen (bool open)
{
    // Not a user change: the document does not become dirty. The state
    // gives the change its own zone's kind.
    pluginState->metaData.editorOpen.setValue (
        open, StateUpdateContext (StateUpdateContext::unsetKind, StateUpdateContext::noSignal,
                                  StateUpdateContext::notDirtyingFlag));
}

const std::vector<int>& AudioEditorBase::getZoomSteps() const
{
    // Kept ascending: without a display getLargestFittingZoom returns back(), and its loop yields
    // the largest step only in this order.
    static const std::vector<int> steps { 75, 100, 125, 150, 175, 200 };
    return steps;
}

int AudioEditorBase::getControlParameterIndex (juce::Component& component)
{
    auto* control = dynamic_cast<ParameterControl*> (&component);
    if (control == nullptr)
        return -1;
    // A control with its own index wins; otherwise its value adapter is looked up among the DAW
    // parameters, and no match gives -1.
    if (const auto index = control->getParameterIndex())
        return *index;
    if (auto* adapter = control->getParameterValueAdapter())
        if (const auto index = dawParameterHandler->findParameterForState (adapter))
            return *index;
    return -1;
}

void AudioEditorBase::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void AudioEditorBase::setScaleFactor (float newScale)
{
    // A factor of 0, below 0 or not finite would make the fit infinite or
    // undefined.
    if (! std::isfinite (newScale) || newScale <= 0.0f)
        return;
    juce::AudioProcessorEditor::setScaleFactor (newScale);
    // Stored before setZoom because the fit divides by it; setZoom then re-caps the current zoom
    // for the new scale.
    hostScaleFactor = newScale;
    setZoom (zoom);
}

void AudioEditorBase::init (std::function<void()> afterStart)
{
    // The SafePointer turns to null if the editor is deleted before the loop runs this, and then
    // the start-up is skipped.
    juce::MessageManager::callAsync (
        [weak = juce::Component::SafePointer<AudioEditorBase> (this), then = std::move (afterStart)]
        {
            auto* editor = weak.getComponent();
            if (editor == nullptr)
                return;
            // Texts are reloaded before the look and feel is set up and before the caller's
            // follow-up runs.
            Texts::instance().reload();
            editor->attachOpenGl();
            editor->uiFactory->setupLookAndFeel();
            if (then)
                then();
        });
}

int AudioEditorBase::getLargestFittingZoom() const
{
    const auto& steps = getZoomSteps();
    const auto bounds = getScreenBounds();
    const juce::Point<int> centre (bounds.getX() + bounds.getWidth() / 2, bounds.getY() + bounds.getHeight() / 2);
    const auto area = displayAreaSource ? displayAreaSource (centre) : std::nullopt;
    // Without a display there is nothing to fit.
    if (! area.has_value())
        return steps.back();
    const auto size = getDefaultSize();
    const float s = hostScaleFactor;
    // Example with a 500×335 default, scale 1 and a 1920×1080 area: min(1910/500, 1000/335) =
    // 2.985, so fit is 298.5; with a 600×400 area, min(1.18, 0.955) gives 95.5.
    const float fit = 100.0f * juce::jmin ((float) (area->getWidth() - marginAcross) / (s * (float) size.x), (float) (area->getHeight() - marginDown) / (s * (float) size.y));
    // A zero-sized area and size give NaN, and a zero size gives infinity; both are bounded here
    // so the cast to int stays defined.
    const float bounded = std::isnan (fit) ? fitLimit : juce::jlimit (-fitLimit, fitLimit, fit);
    const int p = static_cast<int> (bounded);
    int answer = steps.front();
    // Strictly below p: a fit of 298 yields 200, a fit of 95 yields 75, and a fit of 60 keeps 75
    // as the first step.
    for (const int step : steps)
        if (step < p)
            answer = step;
    return answer;
}

void AudioEditorBase::setZoom (int requestedPercent)
{
    const int z = juce::jmin (requestedPercent, getLargestFittingZoom());
    const float f = (float) z / 100.0f;
    const auto oldSize = getBounds().getBottomRight() - getPosition();
    const auto size = getDefaultSize();
    const juce::Point<int> newSize ((int) ((float) size.x * f), (int) ((float) size.y * f));
    setBounds (getX(), getY(), newSize.x, newSize.y);
    // The size changed, yet the bounds did not take it: the host refused. The layout is redone at
    // the old size, and zoom and transforms stay unchanged.
    if (newSize != oldSize && getWidth() == oldSize.x && getHeight() == oldSize.y)
    {
        resized();
        return;
    }
    zoom = z;
    for (auto* child : getChildren())
        child->setTransform (juce::AffineTransform::scale (f));
}

void AudioEditorBase::applySavedZoom()
{
    // Any value that is not exactly one of the steps, "abc" (0) or "110" among them, falls back to
    // 100.
    const int saved = leadingInt (Preferences::readString (preferences->getApplicationId(), PreferenceKeys::scaling));
    const auto& steps = getZoomSteps();
    setZoom (std::find (steps.begin(), steps.end(), saved) != steps.end() ? saved : 100);
}

void AudioEditorBase::fillZoomMenu (CallbackPopupMenu& menu)
{
    // Steps above the fit appear greyed out; the current zoom is ticked.
    const int fit = getLargestFittingZoom();
    for (const int step : getZoomSteps())
    {
        menu.addItem (
            [this, step]
            {
                // Saved before it is applied, so the stored value is the requested step even when
                // setZoom caps it lower.
                Preferences::writeString (preferences->getApplicationId(), PreferenceKeys::scaling, juce::String (step));
                setZoom (step);
            },
            juce::String (step) + "%", fit >= step, step == zoom);
    }
}

void AudioEditorBase::processorTimerTick()
{
    // Ticks begin only after afterStart sets initialised, once the controls exist.
    if (! initialised)
        return;
    timerSlaves->tickAll();
    updateActiveLook();
}
} // namespace lullspan
