#include "core/clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace orvia {

namespace {

Clock *s_installedClock = nullptr;

class QtTimer final : public TimerHandle::Impl
{
public:
    QtTimer(std::chrono::milliseconds interval, bool repeat, QObject *context,
            Clock::Callback callback)
        : m_timer(new QTimer)
        , m_context(context)
        , m_hasContext(context != nullptr)
        , m_callback(std::move(callback))
    {
        m_timer->setSingleShot(!repeat);
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { fire(); });
        m_timer->start(std::max(interval, std::chrono::milliseconds(0)));
    }

    // The callback may destroy its own handle while the QTimer is still emitting, so the QTimer
    // goes later, from the event loop.
    ~QtTimer() override
    {
        m_timer->stop();
        m_timer->deleteLater();
    }

    void cancel() override { m_timer->stop(); }
    bool isActive() const override { return m_timer->isActive(); }

private:
    void fire()
    {
        if (m_hasContext && !m_context) {
            m_timer->stop();
            return;
        }
        // Nothing of `this` is touched after the call: the callback may have destroyed it.
        const auto callback = m_callback;
        callback();
    }

    QTimer *m_timer;
    QPointer<QObject> m_context;
    bool m_hasContext;
    Clock::Callback m_callback;
};

} // namespace

// Named, not anonymous: the type is a member of the coroutine frame of Clock::delay, which has
// external linkage.
namespace clock_detail {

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

} // namespace clock_detail

Clock::~Clock() = default;

QCoro::Task<> Clock::delay(std::chrono::milliseconds delay)
{
    co_await clock_detail::DelayAwaiter{this, delay};
}

Clock &Clock::instance()
{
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

std::chrono::milliseconds SystemClock::monotonicNow() const
{
    return std::chrono::milliseconds(d->elapsed.elapsed());
}

TimerHandle SystemClock::singleShot(std::chrono::milliseconds delay, QObject *context,
                                    Callback callback)
{
    return TimerHandle(std::make_unique<QtTimer>(delay, false, context, std::move(callback)));
}

TimerHandle SystemClock::periodic(std::chrono::milliseconds interval, QObject *context,
                                  Callback callback)
{
    return TimerHandle(std::make_unique<QtTimer>(interval, true, context, std::move(callback)));
}

} // namespace orvia
