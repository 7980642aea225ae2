#include "core/clock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTimerEvent>

#include <memory>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

Clock *s_installedClock = nullptr;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Named, not anonymous: unity builds put other files' helpers beside these.
namespace {
namespace ORVIA_UNIT {

class SystemTimer;

// The timers of one thread, as plain timer ids on one object: a QTimer per timer costs an
// object, its connection and a deferred delete on every cancel, which adds up where a timer
// guards each request. Shared by its timers, so a timer that outlives its thread's host (a
// static owner destroyed at exit) still has it.
class SystemTimerHost final : public QObject
{
public:
    QHash<int, SystemTimer *> timers;

    static std::shared_ptr<SystemTimerHost> forThisThread()
    {
        thread_local const std::shared_ptr<SystemTimerHost> host
            = std::make_shared<SystemTimerHost>();
        return host;
    }

protected:
    void timerEvent(QTimerEvent *event) override;
};

class SystemTimer final : public TimerHandle::Impl
{
public:
    SystemTimer(
        std::chrono::milliseconds interval, bool repeat, QObject *context, Clock::Callback callback)
        : m_host(SystemTimerHost::forThisThread())
        , m_context(context)
        , m_hasContext(context != nullptr)
        , m_repeat(repeat)
        , m_callback(std::move(callback))
    {
        m_id = m_host->startTimer(
            std::max(interval, std::chrono::milliseconds(0)), Qt::PreciseTimer);
        if (m_id != 0)
            m_host->timers.insert(m_id, this);
    }

    ~SystemTimer() override { cancel(); }

    void cancel() override
    {
        if (m_id == 0)
            return;
        m_host->killTimer(m_id);
        m_host->timers.remove(m_id);
        m_id = 0;
    }
    bool isActive() const override { return m_id != 0; }

    void fire()
    {
        if (m_hasContext && !m_context) {
            cancel();
            return;
        }
        // Nothing of `this` is touched after the call: the callback may have destroyed it.
        if (!m_repeat) {
            cancel();
            const Clock::Callback callback = std::move(m_callback);
            callback();
            return;
        }
        const Clock::Callback callback = m_callback;
        callback();
    }

private:
    std::shared_ptr<SystemTimerHost> m_host;
    int m_id = 0;
    QPointer<QObject> m_context;
    bool m_hasContext;
    bool m_repeat;
    Clock::Callback m_callback;
};

void SystemTimerHost::timerEvent(QTimerEvent *event)
{
    if (SystemTimer *timer = timers.value(event->timerId()))
        timer->fire();
}

} // namespace ORVIA_UNIT
} // namespace

// The type is a member of the coroutine frame of Clock::delay, which has external linkage.
namespace {
namespace ORVIA_UNIT {

// Resumes the awaiting coroutine from a timer callback. The timer lives in the awaiter, which
// lives in the coroutine frame, so a frame destroyed while suspended takes its timer with it.
struct DelayAwaiter
{
    Clock *clock;
    std::chrono::milliseconds delay;
    TimerHandle timer = {};

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        timer = clock->singleShot(delay, nullptr, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept { }
};

} // namespace ORVIA_UNIT
} // namespace

Clock::~Clock() = default;

qint64 Clock::nowMSecsSinceEpoch() const
{
    return now().toMSecsSinceEpoch();
}

QCoro::Task<> Clock::delay(std::chrono::milliseconds delay)
{
    co_await ORVIA_UNIT::DelayAwaiter{this, delay};
}

Clock &Clock::instance()
{
    // Process-wide: the system's clock, which the root hands out; it holds no state to isolate.
    static SystemClock systemClock;
    return s_installedClock ? *s_installedClock : systemClock;
}

void Clock::setInstance(Clock *clock)
{
    s_installedClock = clock;
}

struct SystemClock::Private
{
    QElapsedTimer elapsed;
};

SystemClock::SystemClock() : d(std::make_unique<Private>())
{
    d->elapsed.start();
}

SystemClock::~SystemClock() = default;

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::nowMSecsSinceEpoch() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

std::chrono::milliseconds SystemClock::monotonicNow() const
{
    return std::chrono::milliseconds(d->elapsed.elapsed());
}

TimerHandle SystemClock::singleShot(
    std::chrono::milliseconds delay, QObject *context, Callback callback)
{
    return TimerHandle(
        std::make_unique<ORVIA_UNIT::SystemTimer>(delay, false, context, std::move(callback)));
}

TimerHandle SystemClock::periodic(
    std::chrono::milliseconds interval, QObject *context, Callback callback)
{
    return TimerHandle(
        std::make_unique<ORVIA_UNIT::SystemTimer>(interval, true, context, std::move(callback)));
}

} // namespace orvia
