#pragma once

#include <QCoroTask>
#include <QObject>

#include <concepts>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

// The base of a state holder class: `class PlayerBloc : public ORVIA_BLOC(PlayerState)`. The
// compiler sees Bloc<PlayerState>; moc, and through it QML's type tooling (which cannot see
// through a template), sees orvia::BlocBase, the QObject that holds stateChanged(). Both have
// the same meta-object, so the moc output is right either way, and qmllint knows the signal.
#ifdef Q_MOC_RUN
#define ORVIA_BLOC(...) orvia::BlocBase
#else
#define ORVIA_BLOC(...) ::orvia::Bloc<__VA_ARGS__>
#endif

namespace orvia {

class BlocBase;

// How a handler runs when an event of its type arrives while an earlier run is still going.
// Runs of one event type are governed together; other types are not affected.
class EventTransformer
{
public:
    enum class Kind { Concurrent, Sequential, Restartable, Droppable };

    constexpr explicit EventTransformer(Kind kind) : m_kind(kind) { }
    [[nodiscard]] constexpr Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// droppable() with a hook for the events it drops.
template<typename OnDropped>
struct DroppableTransformer
{
    OnDropped onDropped;
};

// Every event runs at once, beside runs still going. The default.
constexpr EventTransformer concurrent()
{
    return EventTransformer(EventTransformer::Kind::Concurrent);
}

// Every event runs only after the previous run has finished; events wait in arrival order.
constexpr EventTransformer sequential()
{
    return EventTransformer(EventTransformer::Kind::Sequential);
}

// A new event makes the running handler's emitter done at once, without waiting for it (its
// later emits are dropped), and runs straight away: only the newest run can change the state.
constexpr EventTransformer restartable()
{
    return EventTransformer(EventTransformer::Kind::Restartable);
}

// An event that arrives while a run is going is not run. The next event after the run has
// finished is accepted.
constexpr EventTransformer droppable()
{
    return EventTransformer(EventTransformer::Kind::Droppable);
}

// As droppable(), and each dropped event is handed to `onDropped(const Event &)` at once, e.g. to
// complete the event's reply with an empty result. The hook gets no emitter.
template<typename OnDropped>
DroppableTransformer<std::decay_t<OnDropped>> droppable(OnDropped &&onDropped)
{
    return {std::forward<OnDropped>(onDropped)};
}

namespace bloc_detail {

// One handler run. `stopped`: restarted, or its bloc closed or destroyed; `finished`: the
// handler's coroutine has returned.
struct Run
{
    bool stopped = false;
    bool finished = false;
};

// What handler runs share with their bloc; `bloc` is null once the bloc is destroyed.
struct Core
{
    BlocBase *bloc = nullptr;
    bool closed = false;
};

// The runs of one event type.
class SlotBase
{
public:
    virtual ~SlotBase();
    virtual void runFinished(const Run *run) = 0;
    // Drops the events still waiting.
    virtual void close() = 0;
};

template<typename Event>
class Slot;

// A task that is already done, for handlers that finish without suspending.
QCoro::Task<> doneTask();

template<typename Event>
std::function<void(const Event &)> dropHookOf(const EventTransformer &)
{
    return {};
}

template<typename Event, typename OnDropped>
std::function<void(const Event &)> dropHookOf(DroppableTransformer<OnDropped> transformer)
{
    static_assert(std::invocable<OnDropped &, const Event &>,
        "the droppable hook must take the dropped event");
    return std::move(transformer.onDropped);
}

inline EventTransformer::Kind kindOf(const EventTransformer &transformer)
{
    return transformer.kind();
}

template<typename OnDropped>
EventTransformer::Kind kindOf(const DroppableTransformer<OnDropped> &)
{
    return EventTransformer::Kind::Droppable;
}

} // namespace bloc_detail

// The non-template face of every state holder: what QML and the object system see. Its state
// and events live in Bloc<State>.
class BlocBase : public QObject
{
    Q_OBJECT

public:
    ~BlocBase() override;

    [[nodiscard]] bool isClosed() const;

    // Stops the bloc for good: the emitters of running handlers are done (their runs go on to
    // their end but change nothing), waiting events are dropped, and later add() calls are
    // ignored. A subclass that overrides it stops its own timers and subscriptions, then calls
    // this. Closing twice does nothing. Destroying a bloc closes it.
    virtual void close();

Q_SIGNALS:
    // Raised after every new state. An emitted state equal to the current one raises nothing.
    void stateChanged();

protected:
    explicit BlocBase(QObject *parent = nullptr);

    // Cuts running handlers off from the bloc; the destructor of Bloc<State> calls it first, so
    // that nothing reaches a half-destroyed bloc.
    void cutOffHandlers();

    [[nodiscard]] const std::shared_ptr<bloc_detail::Core> &core() const { return m_core; }
    [[nodiscard]] bloc_detail::SlotBase *slotFor(const std::type_info &event) const;
    void addSlot(const std::type_info &event, std::unique_ptr<bloc_detail::SlotBase> slot);

    void reportUnhandled(const std::type_info &event) const;
    static void reportLateEmit(const std::type_info &bloc);

private:
    template<typename Event>
    friend class bloc_detail::Slot;

    // Starts one run: `invoke` makes the handler's task; what it throws, at once or later, is
    // logged. The bloc may be gone when this returns.
    void launch(bloc_detail::SlotBase *slot, const std::shared_ptr<bloc_detail::Run> &run,
        const std::function<QCoro::Task<>()> &invoke, const std::type_info &event);
    void reportDropHookFailure(const std::type_info &event, std::exception_ptr error) const;

    static QCoro::Task<> superviseRun(QCoro::Task<> task, std::shared_ptr<bloc_detail::Core> core,
        bloc_detail::SlotBase *slot, std::shared_ptr<bloc_detail::Run> run,
        const std::type_info *bloc, const std::type_info *event);
    static void finishRun(const std::shared_ptr<bloc_detail::Core> &core,
        bloc_detail::SlotBase *slot, const std::shared_ptr<bloc_detail::Run> &run);
    static void reportHandlerFailure(
        const std::type_info &bloc, const std::type_info &event, std::exception_ptr error);

    std::shared_ptr<bloc_detail::Core> m_core;
    std::unordered_map<std::type_index, std::unique_ptr<bloc_detail::SlotBase>> m_slots;
    std::vector<std::shared_ptr<bloc_detail::Run>> m_runs;
};

// A state holder: one immutable State (a value type with operator==), changed only by the
// handlers of the events added to it.
//
// Derive with ORVIA_BLOC(State) (above). A subclass registers one handler per event type in its
// constructor with on(), choosing a transformer. A handler is a member coroutine
// `QCoro::Task<> (Event event, Emitter emitter)` (or a plain `void` member for one that never
// waits), taking the event by value. add() starts a handler at once, up to its first co_await,
// unless its transformer makes it wait or drops the event. Nothing a handler throws leaves the
// bloc: it is logged, and the bloc goes on.
//
// After every co_await a handler checks `emitter.isDone()` (or guards `this` with a QPointer)
// before it touches the bloc: the run may have been restarted, or the bloc closed or destroyed.
template<typename State>
class Bloc : public BlocBase
{
public:
    // Hands a run's new states to its bloc. Cheap to copy; copies belong to the same run.
    class Emitter
    {
    public:
        // Makes `next` the bloc's state and raises stateChanged(), unless the run is done or
        // `next` equals the current state.
        void operator()(State next) const
        {
            if (m_run->stopped || m_core->closed || !m_core->bloc)
                return;
            auto *bloc = static_cast<Bloc *>(m_core->bloc);
            if (m_run->finished) {
                // Only a copy kept past its handler can get here: a mistake, but not one that
                // may change the state behind the handlers' backs.
                reportLateEmit(typeid(*bloc));
                return;
            }
            bloc->deliver(std::move(next));
        }

        // True once the run was restarted, its bloc closed or destroyed, or the handler has
        // returned. A done emitter drops what it is given.
        [[nodiscard]] bool isDone() const
        {
            return m_run->stopped || m_run->finished || m_core->closed || !m_core->bloc;
        }

    private:
        friend class Bloc;
        Emitter(std::shared_ptr<bloc_detail::Core> core, std::shared_ptr<bloc_detail::Run> run)
            : m_core(std::move(core)), m_run(std::move(run))
        { }

        std::shared_ptr<bloc_detail::Core> m_core;
        std::shared_ptr<bloc_detail::Run> m_run;
    };

    ~Bloc() override { cutOffHandlers(); }

    [[nodiscard]] const State &state() const { return m_state; }

    // Hands `event` to the handler of its type. Ignored once the bloc is closed; an event type
    // without a handler is logged as an error and ignored.
    template<typename Event>
    void add(Event event);

protected:
    explicit Bloc(State initial, QObject *parent = nullptr)
        : BlocBase(parent), m_state(std::move(initial))
    { }

    // Registers the handler of Event. `handler` is any callable taking (Event, Emitter) and
    // returning QCoro::Task<> or void; it must not be a capturing lambda coroutine, whose
    // captures die with the bloc while its run may go on. Throws std::logic_error when Event
    // already has a handler.
    template<typename Event, typename Handler, typename Transformer = EventTransformer>
    requires std::invocable<Handler &, Event, Emitter>
    void on(Handler handler, Transformer transformer = concurrent())
    {
        using Result = std::invoke_result_t<Handler &, Event, Emitter>;
        static_assert(std::is_same_v<Result, QCoro::Task<>> || std::is_void_v<Result>,
            "a handler returns QCoro::Task<> or void");
        auto invoke = [core = core(), handler = std::move(handler)](
                          Event event, std::shared_ptr<bloc_detail::Run> run) mutable {
            Emitter emitter(core, std::move(run));
            if constexpr (std::is_void_v<Result>) {
                handler(std::move(event), std::move(emitter));
                return bloc_detail::doneTask();
            } else {
                return handler(std::move(event), std::move(emitter));
            }
        };
        const auto kind = bloc_detail::kindOf(transformer);
        addSlot(typeid(Event),
            std::make_unique<bloc_detail::Slot<Event>>(this, kind, std::move(invoke),
                bloc_detail::dropHookOf<Event>(std::move(transformer))));
    }

    // Registers a member handler: on(&PlayerBloc::onTick, restartable()).
    template<typename Event, typename Derived, typename Transformer = EventTransformer>
    void on(
        QCoro::Task<> (Derived::*handler)(Event, Emitter), Transformer transformer = concurrent())
    {
        static_assert(std::is_base_of_v<Bloc, Derived>, "the handler must be of this bloc");
        auto *self = static_cast<Derived *>(this);
        on<Event>(
            [self, handler](Event event, Emitter emitter) {
                return (self->*handler)(std::move(event), std::move(emitter));
            },
            std::move(transformer));
    }

    template<typename Event, typename Derived, typename Transformer = EventTransformer>
    void on(void (Derived::*handler)(Event, Emitter), Transformer transformer = concurrent())
    {
        static_assert(std::is_base_of_v<Bloc, Derived>, "the handler must be of this bloc");
        auto *self = static_cast<Derived *>(this);
        on<Event>([self, handler](Event event,
                      Emitter emitter) { (self->*handler)(std::move(event), std::move(emitter)); },
            std::move(transformer));
    }

    // Registers a handler that is a member of `part`, an object the subclass has split some of
    // its handlers into: onPart(*m_volume, &PlayerVolume::onMuteToggle). The part is held by
    // reference, so it must live as long as the bloc.
    template<typename Event, typename Part, typename Result,
        typename Transformer = EventTransformer>
    void onPart(
        Part &part, Result (Part::*handler)(Event, Emitter), Transformer transformer = concurrent())
    {
        on<Event>(
            [&part, handler](Event event, Emitter emitter) {
                return (part.*handler)(std::move(event), std::move(emitter));
            },
            std::move(transformer));
    }

    // Runs after every new state, before stateChanged() is raised: where a subclass feeds its
    // list models and raises the narrower signals of fields whose value changed.
    virtual void onStateChanged(const State &previous) { Q_UNUSED(previous) }

private:
    void deliver(State next)
    {
        if (next == m_state)
            return;
        const State previous = std::exchange(m_state, std::move(next));
        onStateChanged(previous);
        Q_EMIT stateChanged();
    }

    State m_state;
};

namespace bloc_detail {

template<typename Event>
class Slot final : public SlotBase
{
public:
    using Invoke = std::function<QCoro::Task<>(Event, std::shared_ptr<Run>)>;
    using OnDropped = std::function<void(const Event &)>;

    Slot(BlocBase *owner, EventTransformer::Kind kind, Invoke invoke, OnDropped onDropped)
        : m_owner(owner)
        , m_kind(kind)
        , m_invoke(std::move(invoke))
        , m_onDropped(std::move(onDropped))
    { }

    void add(Event event)
    {
        switch (m_kind) {
        case EventTransformer::Kind::Concurrent:
            start(std::move(event));
            return;
        case EventTransformer::Kind::Restartable:
            if (m_current)
                m_current->stopped = true;
            start(std::move(event));
            return;
        case EventTransformer::Kind::Droppable:
            if (m_current)
                drop(event);
            else
                start(std::move(event));
            return;
        case EventTransformer::Kind::Sequential:
            m_waiting.push_back(std::move(event));
            startWaiting();
            return;
        }
    }

    void runFinished(const Run *run) override
    {
        if (m_current.get() != run)
            return;
        m_current.reset();
        if (m_kind == EventTransformer::Kind::Sequential)
            startWaiting();
    }

    void close() override { m_waiting.clear(); }

private:
    // The bloc (and this slot) may be gone when it returns.
    void start(Event event)
    {
        auto run = std::make_shared<Run>();
        if (m_kind != EventTransformer::Kind::Concurrent)
            m_current = run;
        m_owner->launch(
            this, run, [&]() { return m_invoke(std::move(event), run); }, typeid(Event));
    }

    void drop(const Event &event)
    {
        if (!m_onDropped)
            return;
        try {
            m_onDropped(event);
        } catch (...) {
            m_owner->reportDropHookFailure(typeid(Event), std::current_exception());
        }
    }

    void startWaiting()
    {
        // A run that finishes without suspending calls back in here; the outer loop goes on.
        if (m_startingWaiting)
            return;
        m_startingWaiting = true;
        const auto core = m_owner->core();
        while (!m_current && !m_waiting.empty() && !core->closed) {
            Event next = std::move(m_waiting.front());
            m_waiting.pop_front();
            start(std::move(next));
            if (!core->bloc)
                return;
        }
        m_startingWaiting = false;
    }

    BlocBase *m_owner;
    EventTransformer::Kind m_kind;
    Invoke m_invoke;
    OnDropped m_onDropped;
    std::shared_ptr<Run> m_current; // the run that holds the others back (not for concurrent)
    std::deque<Event> m_waiting; // sequential only
    bool m_startingWaiting = false;
};

} // namespace bloc_detail

template<typename State>
template<typename Event>
void Bloc<State>::add(Event event)
{
    if (isClosed())
        return;
    auto *slot = static_cast<bloc_detail::Slot<Event> *>(slotFor(typeid(Event)));
    if (!slot) {
        reportUnhandled(typeid(Event));
        return;
    }
    slot->add(std::move(event));
}

} // namespace orvia
