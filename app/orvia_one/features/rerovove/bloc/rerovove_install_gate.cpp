/*
 * Requests an install and then suspends on one Completer that several sources share: the bloc's
 * state changes, device notifications, the periodic check and the time limit. Whichever completes
 * it first resumes runInstall, which stops the timers, closes the waiting display and moves the
 * revision on if nothing else did. The installing flag spans the whole run and keeps a second one
 * from starting.
 */
#include "orvia_one/features/rerovove/bloc/rerovove_install_gate.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/rerovove/rerovove_premium_bloc.h"
#include "orvia_one/features/rerovove/bloc/rerovove_support.h"
#include "usecases/rerovove_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RerovoveInstallGate::RerovoveInstallGate(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

RerovoveInstallGate::~RerovoveInstallGate() = default;

void RerovoveInstallGate::setInstalling(bool installing)
{
    if (m_installing == installing)
        return;
    m_installing = installing;
    Q_EMIT installingChanged();
}

void RerovoveInstallGate::install()
{
    detach(runInstall(), u"rerovove.install"_s);
}

QCoro::Task<> RerovoveInstallGate::poll(QString base, Completer<> done)
{
    // A tick is skipped while an earlier check is unanswered, so a streamer that takes 5 s to
    // reply has one request pending, not three.
    if (m_polling || done.isCompleted())
        co_return;
    m_polling = true;
    QPointer self(this);
    QCoro::Task<bool> asking = m_inputs.rerovove->isInstalled(base);
    const bool installed = co_await std::move(asking);
    if (!self)
        co_return;
    m_polling = false;
    // Not being installed yet does not end the wait; the next tick asks again.
    if (installed)
        done.safeComplete();
    else
        Logging::d(u"[rerovove install] install fail"_s);
}

QCoro::Task<> RerovoveInstallGate::runInstall()
{
    const DeviceConnection device = m_inputs.app ? m_inputs.app->connection() : DeviceConnection();
    const QString base = device.controlApiBase().value_or(QString());
    // The clock is required because both the periodic check and the limit run on it; without the
    // limit the wait might not end.
    if (base.isEmpty() || m_installing || !m_inputs.rerovove || !m_inputs.clock)
        co_return;
    setInstalling(true);
    QPointer self(this);
    if (m_inputs.waiting) {
        m_inputs.waiting->ensureNotifications();
        m_inputs.waiting->showWaiting();
    }
    QPointer<RerovovePremiumBloc> premium = m_inputs.premium;
    // Noted before the request goes out, so a move during the request still counts. With 4 noted
    // and 5 found at the end, the revision is not moved a second time.
    const int noted = premium ? premium->installRevision() : 0;
    std::optional<Json> answer;
    bool failed = false;
    try {
        QCoro::Task<std::optional<Json>> asking = m_inputs.rerovove->requestInstall(base);
        answer = co_await std::move(asking);
    } catch (const std::exception &error) {
        failed = true;
        Logging::d(
            u"[rerovove install] request fail err=%1"_s.arg(QString::fromUtf8(error.what())));
    }
    // Checked after the catch block, so that a failed request also meets it before any member is
    // used.
    if (!self)
        co_return;
    if (failed || !answer) {
        if (m_inputs.waiting)
            m_inputs.waiting->closeWaiting();
        if (m_inputs.app)
            m_inputs.app->showToast(u"service_login_failed"_s);
        setInstalling(false);
        co_return;
    }
    const Completer<> done;
    QMetaObject::Connection revision;
    if (premium) {
        revision
            = connect(premium, &RerovovePremiumBloc::stateChanged, this, [premium, noted, done] {
                  // The state changes for other reasons too, so only a revision different from the
                  // noted one ends the wait.
                  if (premium && premium->installRevision() != noted)
                      done.safeComplete();
              });
    }
    EventSubscription notifications;
    if (m_inputs.events) {
        notifications = m_inputs.events->subscribe<DeviceNotiEvent>(
            this, [done](const DeviceNotiEvent &event) {
                if (event.messageType == u"dovarude_vozezav_update_noti"_s
                    || event.messageType == u"app_install_finish"_s
                    || event.messageType == u"app_install_failed"_s)
                    done.safeComplete();
            });
    }
    TimerHandle polling = m_inputs.clock->periodic(PollInterval, this,
        [this, base, done] { detach(poll(base, done), u"rerovove.installPoll"_s); });
    TimerHandle limit
        = m_inputs.clock->singleShot(WaitLimit, this, [done] { done.safeComplete(); });
    QCoro::Task<> waiting = done.future();
    co_await std::move(waiting);
    if (!self)
        co_return;
    polling.cancel();
    limit.cancel();
    // A Connection does not disconnect when it goes out of scope, so without this each install
    // would leave another slot on the bloc.
    disconnect(revision);
    if (m_inputs.waiting)
        m_inputs.waiting->closeWaiting();
    if (premium && premium->installRevision() == noted)
        premium->add(RerovovePremiumInstallRevisionBumpedEvent{});
    setInstalling(false);
}

} // namespace orvia

#include "moc_rerovove_install_gate.cpp"
