/*
 * Asks the runner over a method channel whether the device is a tablet, within a time limit.
 * isTablet starts callDisplayMethod, which races the installed invoker against a timer over one
 * shared completer. Failures travel as exceptions up to isTablet, which turns them into an empty
 * answer, so its caller needs only the fallback.
 */
#include "orvia_one/app_state/display/orvia_display_channel.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "engine/method_channel.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

class DisplayChannelFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

QCoro::Task<> forwardDisplayReply(
    OrviaDisplayChannel::Invoker call, QString method, Completer<QVariant> done)
{
    try {
        QCoro::Task<QVariant> calling = call(std::move(method));
        QVariant reply = co_await std::move(calling);
        done.safeComplete(std::move(reply));
    } catch (const std::exception &) {
        // The timer may have completed the outcome first; a late error is then dropped instead of
        // completing it twice.
        if (!done.isCompleted())
            done.completeError(std::current_exception());
    }
}

// Races the call against CallLimit; the loser's outcome is dropped. `clock` must outlive the
// call.
QCoro::Task<QVariant> callDisplayMethod(
    OrviaDisplayChannel::Invoker invoker, Clock *clock, QString method)
{
    // Checked before the clock is used, since the clock may be null while no invoker is installed.
    if (!invoker)
        throw DisplayChannelFailure("no handler for orvia/display");
    const Completer<QVariant> outcome;
    QObject guard;
    const TimerHandle timer = clock->singleShot(OrviaDisplayChannel::CallLimit, &guard, [outcome] {
        if (!outcome.isCompleted())
            outcome.completeError(std::make_exception_ptr(
                DisplayChannelFailure("orvia/display did not answer in time")));
    });
    // Runs detached so that the wait below can end at the time limit even while the invoker is
    // still pending. Awaiting the call directly would hold the caller for as long as the runner
    // takes.
    detach(
        forwardDisplayReply(std::move(invoker), std::move(method), outcome), u"display.channel"_s);
    QCoro::Task<QVariant> answered = outcome.future();
    co_return co_await std::move(answered);
}

} // namespace ORVIA_UNIT
} // namespace

void OrviaDisplayChannel::setInvoker(Invoker invoker, Clock *clock)
{
    Q_ASSERT(!invoker || clock);
    m_invoker = std::move(invoker);
    m_clock = clock;
}

OrviaDisplayChannel::Invoker OrviaDisplayChannel::overMessenger(engine::Messenger &messenger)
{
    engine::Messenger *target = &messenger;
    return [target](QString method) -> QCoro::Task<QVariant> {
        const Completer<QVariant> reply;
        target->invokeMethod(QString::fromLatin1(ChannelName), {std::move(method), {}},
            [reply](const engine::MethodReply &answer) {
                // Only the first answer counts; a further callback must not complete the reply
                // again.
                if (reply.isCompleted())
                    return;
                if (answer.isSuccess())
                    reply.complete(answer.value);
                else
                    reply.completeError(std::make_exception_ptr(ORVIA_UNIT::DisplayChannelFailure(
                        answer.isError() ? answer.errorCode.toStdString() : "not implemented")));
            });
        return reply.future();
    };
}

QCoro::Task<std::optional<bool>> OrviaDisplayChannel::isTablet() const
{
    // Copied before the first wait: the call does not need this channel to outlive it.
    Invoker invoker = m_invoker;
    // Only the pointer is copied, so the clock itself must still live until the call ends.
    Clock *clock = m_clock;
    QVariant answer;
    try {
        QCoro::Task<QVariant> calling
            = ORVIA_UNIT::callDisplayMethod(std::move(invoker), clock, u"isTablet"_s);
        answer = co_await std::move(calling);
    } catch (const std::exception &) {
        // Quietly: the fallback test decides.
        co_return std::nullopt;
    }
    // The exact type is required because toBool would turn an invalid variant into false, and a
    // missing answer would then pass for a real "not a tablet" and bypass the fallback.
    if (answer.metaType() != QMetaType::fromType<bool>())
        co_return std::nullopt;
    co_return answer.toBool();
}

QCoro::Task<std::optional<OrviaDisplayMetrics>> OrviaDisplayChannel::getMetrics()
{
    co_return std::nullopt;
}

} // namespace orvia
