#pragma once

#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace orvia {

// The questions of a service's settings page (QML: ServiceSettingBody): it confirms the
// logout and a change of the sync mode, refuses that change while a sync runs, and explains
// the sync. The page's owner acts on the confirmed signals.
class ServiceSettingController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(orvia::DialogService *dialogs READ dialogs WRITE setDialogs NOTIFY inputsChanged)
    Q_PROPERTY(orvia::ToastBloc *toasts READ toasts WRITE setToasts NOTIFY inputsChanged)

public:
    explicit ServiceSettingController(QObject *parent = nullptr);
    ~ServiceSettingController() override;

    DialogService *dialogs() const { return m_dialogs; }
    void setDialogs(DialogService *dialogs);
    ToastBloc *toasts() const { return m_toasts; }
    void setToasts(ToastBloc *toasts);

    // `logoutMessageKey`: the translation key of the service's logout question.
    Q_INVOKABLE void askLogout(const QString &logoutMessageKey);
    // While a sync runs (started here, `syncing`, or reported by the streamer,
    // `streamerSyncing`) the mode cannot change: a toast says so.
    Q_INVOKABLE void askSyncModeChange(bool syncMode, bool syncing, bool streamerSyncing);
    // `service`: the display name used inside the text.
    Q_INVOKABLE void explainSync(const QString &service);

Q_SIGNALS:
    void inputsChanged();
    void logoutConfirmed();
    void syncModeConfirmed(bool syncMode);

private:
    Q_DISABLE_COPY_MOVE(ServiceSettingController)

    QCoro::Task<> confirmLogout(QString messageKey);
    QCoro::Task<> confirmSyncMode(bool syncMode);
    QCoro::Task<> showSyncInfo(QString service);

    QPointer<DialogService> m_dialogs;
    QPointer<ToastBloc> m_toasts;
};

} // namespace orvia
