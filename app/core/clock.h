#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

namespace orvia {

// One running timer. Destroying the handle (or calling cancel()) stops it; a handle whose
// callback already ran for a one-shot timer reports !isActive().
class TimerHandle
{
public:
    class Impl
    {
    public:
        virtual ~Impl() = default;
        virtual void cancel() = 0;
        [[nodiscard]] virtual bool isActive() const = 0;
    };

    TimerHandle() = default;
    explicit TimerHandle(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) { }
    TimerHandle(TimerHandle &&) noexcept = default;
    TimerHandle &operator=(TimerHandle &&) noexcept = default;
    ~TimerHandle() { cancel(); }

    void cancel()
    {
        if (m_impl)
            m_impl->cancel();
    }
    [[nodiscard]] bool isActive() const { return m_impl && m_impl->isActive(); }

private:
    std::unique_ptr<Impl> m_impl;
};

// The one source of time for app logic: wall time, monotonic time, timers and delays.
// Logic never reads the system time or starts a QTimer itself, so tests can install a fake
// clock and move time by hand.
//
// Timer callbacks run on the thread of the clock's owner (the UI thread). A callback whose
// `context` object has been destroyed is not called.
class Clock
{
public:
    using Callback = std::function<void()>;

    virtual ~Clock();

    [[nodiscard]] virtual QDateTime now() const = 0;
    // now() as milliseconds since 1970-01-01 UTC. Cheaper than now(), which works out the
    // local time zone on every call: use it for stamps and durations.
    [[nodiscard]] virtual qint64 nowMSecsSinceEpoch() const;
    // Milliseconds since an arbitrary fixed point; never goes backwards.
    [[nodiscard]] virtual std::chrono::milliseconds monotonicNow() const = 0;

    // Runs `callback` once after `delay` (a negative delay counts as zero).
    [[nodiscard]] virtual TimerHandle singleShot(
        std::chrono::milliseconds delay, QObject *context, Callback callback)
        = 0;
    // Runs `callback` every `interval` until the handle is cancelled or destroyed.
    [[nodiscard]] virtual TimerHandle periodic(
        std::chrono::milliseconds interval, QObject *context, Callback callback)
        = 0;

    // Suspends the awaiting coroutine for `delay`. The coroutine resumes from the event loop.
    QCoro::Task<> delay(std::chrono::milliseconds delay);

    // The app-wide clock. It is the system clock unless a test installed another one.
    static Clock &instance();
    // Installs `clock` as the app-wide clock; nullptr restores the system clock. The caller
    // keeps ownership and must reinstall before destroying it.
    static void setInstance(Clock *clock);
};

// The clock over Qt's timers and the system time.
class SystemClock final : public Clock
{
public:
    SystemClock();
    ~SystemClock() override;

    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] qint64 nowMSecsSinceEpoch() const override;
    [[nodiscard]] std::chrono::milliseconds monotonicNow() const override;
    [[nodiscard]] TimerHandle singleShot(
        std::chrono::milliseconds delay, QObject *context, Callback callback) override;
    [[nodiscard]] TimerHandle periodic(
        std::chrono::milliseconds interval, QObject *context, Callback callback) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace orvia
