#pragma once

#include "core/events/AbstractEventDispatcher.h"
#include "core/events/EventFactory.h"
#include "core/services/ServiceProvider.h"
#include "core/tasks/TaskQueue.h"
#include "ui/style/StylesCache.h"

#include "testkit/TestStyles.h"

#include <memory>

namespace lullspan::test
{
// The editor-domain services that UI elements look up, on a registry of its
// own: the message domain's "AbstractEventDispatcher", "EventFactory" (on the
// "ui" queue) and "TaskQueue", referenced from the editor domain as the
// editor's set-up does, plus a test "StylesBase" table and a "StylesCache".
// Events posted through the editor's factory reach the dispatcher's
// responders when deliverEvents drains the queue. Message thread only.
class EditorTestServices
{
public:
    struct Options
    {
        bool registerStyles = true;  // false: register later with registerStyles
        bool registerCache = true;
    };

    EditorTestServices();
    explicit EditorTestServices (Options options);
    ~EditorTestServices();

    EditorTestServices (const EditorTestServices&) = delete;
    EditorTestServices& operator= (const EditorTestServices&) = delete;

    // Registers the given table (or a fresh TestStyles) as "StylesBase".
    void registerStyles (std::unique_ptr<StylesBase> table = nullptr);

    const ServiceProvider& getProvider() const noexcept { return provider; }
    operator const ServiceProvider&() const noexcept { return provider; }

    // The registered TestStyles; only when the table is one.
    TestStyles& getStyles() const;
    StylesCache& getCache() const;
    AbstractEventDispatcher& getDispatcher() const noexcept { return *dispatcher; }
    EventFactory& getEventFactory() const noexcept { return *events; }
    TaskQueue& getQueue() const noexcept { return *queue; }

    // Delivers every event posted so far (drains the "ui" queue).
    void deliverEvents() { queue->drain(); }

    // Closes the editor domain (its services go, the message domain stays).
    void closeEditorDomain() { provider.closeLevel (ServiceDomain::Editor); }

private:
    ServiceProvider provider;
    AbstractEventDispatcher* dispatcher = nullptr;
    EventFactory* events = nullptr;
    TaskQueue* queue = nullptr;
};
} // namespace lullspan::test
