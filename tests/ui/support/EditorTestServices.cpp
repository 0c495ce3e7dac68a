/*
 * Builds a service registry for UI tests with two domains. The message domain owns the event
 * dispatcher and the "ui" task queue, together with the queue's event factory. The editor domain
 * holds references to both, owns a StylesCache when the options ask for one, and may also own a
 * TestStyles table. The destructor closes the editor domain before the message domain, because the
 * editor's entries refer to message-domain services.
 */
#include "ui/support/EditorTestServices.h"

namespace lullspan::test
{
EditorTestServices::EditorTestServices() : EditorTestServices (Options {})
{
}

EditorTestServices::EditorTestServices (Options options)
{
    constexpr auto message = ServiceDomain::Message;
    constexpr auto editor = ServiceDomain::Editor;

    // The dispatcher goes in first because the event factory is built on it.
    dispatcher = &provider.addService<AbstractEventDispatcher> (message, std::make_unique<EventDispatcher>());
    auto ui = std::make_unique<TaskQueue> (1000);
    ui->setName ("ui");
    // addTaskFactory hands back the base type, and the cast back is sound because the factory
    // added is an EventFactory.
    events = static_cast<EventFactory*> (&ui->addTaskFactory (std::make_unique<EventFactory> (*dispatcher)));
    provider.addServiceRef (message, *events);
    // The queue is moved into the registry after its factory is attached, so later access goes
    // through the pointer that addService returns.
    queue = &provider.addService (message, std::move (ui));

    provider.addServiceRef (editor, *dispatcher);
    provider.addServiceRef (editor, *events);

    // The cache is registered before any table, and the tests show it still picks up a table
    // registered afterwards.
    if (options.registerCache)
        provider.addService (editor, std::make_unique<StylesCache> (provider));
    if (options.registerStyles)
        registerStyles();
}

EditorTestServices::~EditorTestServices()
{
    // Pending events are dropped, not delivered, when the queue goes.
    provider.closeLevel (ServiceDomain::Editor);
    provider.closeLevel (ServiceDomain::Message);
}

void EditorTestServices::registerStyles (std::unique_ptr<StylesBase> table)
{
    if (table == nullptr)
        table = std::make_unique<TestStyles>();
    provider.addService<StylesBase> (ServiceDomain::Editor, std::move (table));
}

TestStyles& EditorTestServices::getStyles() const
{
    // The dynamic_cast yields null when the table is not a TestStyles, which trips the assertion
    // in debug builds.
    auto* table = dynamic_cast<TestStyles*> (provider.getService<StylesBase> (ServiceDomain::Editor));
    jassert (table != nullptr);
    return *table;
}

StylesCache& EditorTestServices::getCache() const
{
    // This dereferences without a check, so the services must have been built with
    // Options::registerCache left true.
    return *provider.getService<StylesCache> (ServiceDomain::Editor);
}
} // namespace lullspan::test
