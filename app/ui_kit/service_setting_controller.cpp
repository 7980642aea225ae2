/*
 * Puts a settings page's questions to the user as dialogs and reports the confirmed ones as
 * signals. Each of the three questions is a coroutine handed to detach() under its own label, so
 * the calling slot does not wait for the answer. Nothing is logged out or switched here: that is
 * left to whoever receives the signal.
 */
#include "ui_kit/service_setting_controller.h"

#include "core/detach.h"
#include "ui_kit/service_sync.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString text(const char *key)
{
    return qtTrId(key);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceSettingController::ServiceSettingController(QObject *parent) : QObject(parent)
{ }

ServiceSettingController::~ServiceSettingController() = default;

void ServiceSettingController::setDialogs(DialogService *dialogs)
{
    // Both setters share inputsChanged, so this check keeps a repeated assignment from waking the
    // bindings of either property.
    if (m_dialogs == dialogs)
        return;
    m_dialogs = dialogs;
    Q_EMIT inputsChanged();
}

void ServiceSettingController::setToasts(ToastBloc *toasts)
{
    if (m_toasts == toasts)
        return;
    m_toasts = toasts;
    Q_EMIT inputsChanged();
}

void ServiceSettingController::askLogout(const QString &logoutMessageKey)
{
    // The coroutine takes the key by value, so its text outlives the caller's reference.
    detach(confirmLogout(logoutMessageKey), u"serviceSetting.logout"_s);
}

void ServiceSettingController::askSyncModeChange(bool syncMode, bool syncing, bool streamerSyncing)
{
    // The refusal comes before any dialog; without a toast service it is silent, but the change is
    // still refused.
    if (syncing || streamerSyncing) {
        if (m_toasts)
            m_toasts->showKey(u"sync_use_off_fail"_s);
        return;
    }
    detach(confirmSyncMode(syncMode), u"serviceSetting.syncMode"_s);
}

void ServiceSettingController::explainSync(const QString &service)
{
    detach(showSyncInfo(service), u"serviceSetting.syncInfo"_s);
}

// Each dialog's task is built as a local first: GCC 12 destroys temporaries made inside a
// co_await expression twice.
QCoro::Task<> ServiceSettingController::confirmLogout(QString messageKey)
{
    if (!m_dialogs)
        co_return;
    // This object may be destroyed while the dialog is open, so self is tested before the signal
    // is emitted.
    QPointer self(this);
    OrviaDialogOptions options{.title = text("logout"),
        .message = qtTrId(messageKey.toUtf8().constData()),
        .confirmText = text("tidal_sync_confirm"),
        .cancelText = text("cancel")};
    QCoro::Task<std::optional<bool>> dialog = m_dialogs->showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(dialog);
    // A dialog that ends without an answer counts as a no.
    if (self && answer.value_or(false))
        Q_EMIT logoutConfirmed();
}

QCoro::Task<> ServiceSettingController::confirmSyncMode(bool syncMode)
{
    if (!m_dialogs)
        co_return;
    QPointer self(this);
    OrviaDialogOptions options{.title = text("tidal_setting_sync_use"),
        .message = text("sync_mode_comment"),
        .confirmText = text("tidal_sync_confirm"),
        .cancelText = text("cancel")};
    QCoro::Task<std::optional<bool>> dialog = m_dialogs->showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(dialog);
    // syncMode is the mode before the change and the signal carries its opposite: asked with true,
    // a confirmation emits false.
    if (self && answer.value_or(false))
        Q_EMIT syncModeConfirmed(!syncMode);
}

QCoro::Task<> ServiceSettingController::showSyncInfo(QString service)
{
    if (!m_dialogs)
        co_return;
    // No guard on this object is needed here, since no member is touched after the await.
    OrviaDialogOptions options{.title = text("tidal_setting_sync"),
        .message = syncInfoText(service),
        .confirmText = text("tidal_sync_confirm")};
    QCoro::Task<std::optional<bool>> dialog = m_dialogs->showOrviaDialog(std::move(options));
    co_await std::move(dialog);
}

} // namespace orvia

#include "moc_service_setting_controller.cpp"
