/*
 * Keeps one list of listeners for each event type and hands events to them through the event loop.
 * A listener record is shared by its list and its handle: cancelling clears a flag in the record,
 * and the entry leaves the list at the next add or post for that type.
 */
#include "core/event_controller.h"

#include "core/logging.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool eventListenerGone(const std::shared_ptr<event_detail::Listener> &listener)
{
    // A null QPointer cannot tell a destroyed context from one never given, so hasContext
    // separates the two.
    return !listener->active || (listener->hasContext && !listener->context);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

EventController::EventController(QObject *parent) : QObject(parent)
{ }

EventController::~EventController() = default;

void EventController::add(std::type_index type, std::shared_ptr<event_detail::Listener> listener)
{
    auto &listeners = m_listeners[type];
    std::erase_if(listeners, eventListenerGone);
    listeners.push_back(std::move(listener));
}

void EventController::post(std::type_index type, std::shared_ptr<const void> event)
{
    const auto found = m_listeners.find(type);
    if (found == m_listeners.end())
        return;
    // The queued call gets its own copy of the list, so changing this one does not disturb a
    // delivery under way.
    std::erase_if(found->second, eventListenerGone);
    if (found->second.empty())
        return;
    // The list as it is now: later subscribers do not get this event.
    QMetaObject::invokeMethod(
        this, [listeners = found->second, event] { deliver(listeners, event.get()); },
        Qt::QueuedConnection);
}

void EventController::deliver(const Listeners &listeners, const void *event)
{
    for (const auto &listener : listeners) {
        // Checked for each listener in turn, as an earlier one may have cancelled it or destroyed
        // its context.
        if (eventListenerGone(listener))
            continue;
        try {
            listener->deliver(event);
        } catch (const std::exception &error) {
            Logging::caught(u"[event] listener failed"_s, error);
        } catch (...) {
            Logging::caught(u"[event] listener failed"_s, u"unknown exception"_s, QString());
        }
    }
}

} // namespace orvia

#include "moc_event_controller.cpp"
