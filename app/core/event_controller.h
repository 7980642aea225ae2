#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvia {

namespace event_detail {
struct Listener
{
    QPointer<QObject> context;
    bool hasContext = false;
    bool active = true;
    std::function<void(const void *event)> deliver;
};
} // namespace event_detail

// One listener of EventController. Destroying the handle (or cancel()) ends the subscription,
// also for events already published and not yet delivered. Move-only.
class EventSubscription
{
public:
    EventSubscription() = default;
    EventSubscription(EventSubscription &&other) noexcept = default;
    EventSubscription &operator=(EventSubscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_listener = std::move(other.m_listener);
        }
        return *this;
    }
    EventSubscription(const EventSubscription &) = delete;
    EventSubscription &operator=(const EventSubscription &) = delete;
    ~EventSubscription() { cancel(); }

    void cancel()
    {
        if (m_listener)
            m_listener->active = false;
        m_listener.reset();
    }
    [[nodiscard]] bool isActive() const { return m_listener && m_listener->active; }

private:
    friend class EventController;
    explicit EventSubscription(std::shared_ptr<event_detail::Listener> listener)
        : m_listener(std::move(listener))
    { }

    std::shared_ptr<event_detail::Listener> m_listener;
};

// The app-wide event bus. Events are plain structs (see AppEvent), matched by their exact
// type.
//
// publish() never calls a listener itself: delivery is posted to the event loop, in publish
// order, to the listeners subscribed at publish time. A listener whose context object is gone
// or whose handle was dropped meanwhile is skipped. A listener that throws is logged and the
// others still get the event. Main thread only.
class EventController : public QObject
{
    Q_OBJECT

public:
    explicit EventController(QObject *parent = nullptr);
    ~EventController() override;

    template<typename Event>
    void publish(Event event)
    {
        using Type = std::decay_t<Event>;
        post(std::type_index(typeid(Type)), std::make_shared<const Type>(std::move(event)));
    }

    // `listener` is called with `const Event &`. `context` may be nullptr, and the handle alone
    // then decides how long the subscription lasts.
    template<typename Event, typename Fn>
    [[nodiscard]] EventSubscription subscribe(QObject *context, Fn listener)
    {
        auto entry = std::make_shared<event_detail::Listener>();
        entry->context = context;
        entry->hasContext = context != nullptr;
        entry->deliver = [listener = std::move(listener)](const void *event) mutable {
            listener(*static_cast<const Event *>(event));
        };
        add(std::type_index(typeid(Event)), entry);
        return EventSubscription(std::move(entry));
    }

    // As above without a context object: the handle alone decides how long it lasts.
    template<typename Event, typename Fn>
    [[nodiscard]] EventSubscription subscribe(Fn listener)
    {
        return subscribe<Event>(nullptr, std::move(listener));
    }

private:
    Q_DISABLE_COPY_MOVE(EventController)

    using Listeners = std::vector<std::shared_ptr<event_detail::Listener>>;

    void add(std::type_index type, std::shared_ptr<event_detail::Listener> listener);
    void post(std::type_index type, std::shared_ptr<const void> event);
    static void deliver(const Listeners &listeners, const void *event);

    std::unordered_map<std::type_index, Listeners> m_listeners;
};

} // namespace orvia
