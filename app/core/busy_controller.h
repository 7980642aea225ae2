#pragma once

#include "core/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace orvia {

struct BusyRunOptions
{
    // A blocking operation keeps the busy state up for as long as it runs: no watchdog
    // clears it meanwhile.
    bool block = false;
    // Left for the overlay when this operation ends the busy period: hide at once instead of
    // after the overlay's minimum showing time.
    bool immediateHide = true;
};

namespace busy_detail {
template<typename Operation>
using OperationResult = typename std::invoke_result_t<Operation &>::value_type;
}

// An operation run inside a busy period: called once, after the period began.
template<typename T>
using BusyOperation = std::function<QCoro::Task<T>()>;

// The app-wide count of device operations in flight, behind the busy overlay.
//
// Every device send runs inside runSend(); a few long operations run inside run() with
// `block`. A busy period starts with the first operation and ends with the last one. A
// watchdog clears a busy period that is still up 15 s after it started (or after its last
// blocking operation ended), so an answer that never comes cannot freeze the overlay; while a
// blocking operation runs there is no watchdog. Ends that arrive after such a reset are
// ignored.
//
// changed() is never emitted from inside a call: each change posts one notification, which
// runs once the current code returns to the event loop and sees the counts as they are then.
class BusyController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int activeCount READ activeCount NOTIFY changed)
    Q_PROPERTY(int blockingCount READ blockingCount NOTIFY changed)

public:
    // `clock` must outlive the controller.
    explicit BusyController(Clock &clock, QObject *parent = nullptr);
    ~BusyController() override;

    [[nodiscard]] std::chrono::milliseconds watchdogPeriod() const { return m_watchdogPeriod; }
    // Operations begun and not yet ended; the overlay shows while it is 1 or more.
    [[nodiscard]] int activeCount() const { return m_activeCount; }
    // How many of those were begun as blocking.
    [[nodiscard]] int blockingCount() const { return m_blockingCount; }
    [[nodiscard]] bool immediateHide() const { return m_immediateHide; }
    [[nodiscard]] bool isWatchdogArmed() const { return m_watchdog.isActive(); }

    // Begins an operation, awaits `operation()` (a callable returning a QCoro::Task, such as a
    // lambda), ends the operation and returns its result. A failure ends the operation the
    // same way and then reaches the caller unchanged. The operation is called only after the
    // busy state began.
    template<typename Operation>
    QCoro::Task<busy_detail::OperationResult<Operation>> run(
        Operation operation, BusyRunOptions options = {})
    {
        // Not a coroutine itself: only the type-erased operation is kept in a coroutine frame,
        // so callers may pass lambdas.
        using Result = busy_detail::OperationResult<Operation>;
        return runOperation<Result>(BusyOperation<Result>(std::move(operation)), options);
    }

    // run() for a device send: not blocking, immediate hide.
    template<typename Operation>
    QCoro::Task<busy_detail::OperationResult<Operation>> runSend(Operation operation)
    {
        return run(std::move(operation), BusyRunOptions{.block = false, .immediateHide = true});
    }

    // Stops the watchdog and, unless the controller is already idle without a hide request,
    // clears both counts and the hide request and notifies.
    void reset();

    // The hide request left by the end of the last busy period; reading it clears it.
    bool takeImmediateHideRequest();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(BusyController)

    template<typename T>
    QCoro::Task<T> runOperation(BusyOperation<T> operation, BusyRunOptions options);

    void begin(bool block);
    void end(bool block, bool immediateHide);
    void armWatchdog();
    void notify();

    Clock &m_clock;
    const std::chrono::milliseconds m_watchdogPeriod = std::chrono::seconds(15);
    int m_activeCount = 0;
    int m_blockingCount = 0;
    bool m_immediateHide = false;
    TimerHandle m_watchdog;
};

template<typename T>
QCoro::Task<T> BusyController::runOperation(BusyOperation<T> operation, BusyRunOptions options)
{
    // The controller may go away while the operation runs (tests, shutdown); its end is then
    // nobody's business.
    QPointer<BusyController> self(this);
    begin(options.block);
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        try {
            QCoro::Task<> running = operation();
            co_await std::move(running);
        } catch (...) {
            failure = std::current_exception();
        }
        if (self)
            self->end(options.block, options.immediateHide);
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<T> result;
        try {
            QCoro::Task<T> running = operation();
            result.emplace(co_await std::move(running));
        } catch (...) {
            failure = std::current_exception();
        }
        if (self)
            self->end(options.block, options.immediateHide);
        if (failure)
            std::rethrow_exception(failure);
        co_return std::move(*result);
    }
}

} // namespace orvia
