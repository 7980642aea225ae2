#pragma once

#include "orvia_one/features/service_settings/bloc/service_setting_account.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class DialogService;
class ToastBloc;
class ServiceSettingBloc;
class SyncStateDialog;

// What one settings pane is made from. The sign-in holder and the dialogs must outlive it.
// The service's sign-in holder as a pane sees it.
struct ServiceSettingSignIn
{
    // A state holder (BlocBase): its stateChanged redraws the pane.
    QObject *holder = nullptr;
    // The signed-in account as the pane shows it, from the pane's state; none while signed out.
    std::function<std::optional<ServiceSettingAccount>(const ServiceSettingState &)> account;
    // The holder's logout with the streamer's control API base (empty: none).
    std::function<void(QString base)> logout;
    // The signed-in user's token; set only where a new token reloads the pane (Apple Music).
    std::function<QString()> userToken = {};
};

// What a settings pane reads of the app around it and opens: the connected streamer, the
// member's login to the maker's cloud, and the streamer's Qobuz download list. The composition
// root implements it.
class ServiceSettingContext
{
public:
    virtual ~ServiceSettingContext() = default;

    // The connected streamer's control API base; none without one.
    [[nodiscard]] virtual std::optional<QString> controlApiBase() const = 0;
    // The connected streamer's API version; none without a streamer.
    [[nodiscard]] virtual std::optional<int> apiVersion() const = 0;
    // The member is signed in to the maker's cloud with a token.
    [[nodiscard]] virtual bool hasMemberLogin() const = 0;
    // Opens the streamer's Qobuz download list ("/qobuz/download").
    virtual void openDownloads() = 0;

protected:
    ServiceSettingContext() = default;
};

struct ServiceSettingPaneInputs
{
    // Taken over by the pane (its child).
    ServiceSettingBloc *bloc = nullptr;
    ServiceSettingSignIn signIn;
    // Must outlive the pane; null: no streamer, no member login, and no download list.
    ServiceSettingContext *context = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
};

// One service's settings pane (QML: ServiceSettingPane) over its state holder: the account the
// streamer is signed in with, the sync-mode switch, "sync now" with its progress dialog, and
// Qobuz's streaming quality and download link. Made by ServiceSettingScreens for the item that
// shows it, whose child it is; the holder is loaded once when the pane is made (Apple Music
// again whenever a new user token signs in) and closed with the pane.
class ServiceSettingPane : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service setting screens")

    Q_PROPERTY(orvia::ServiceSettingBloc *bloc READ bloc CONSTANT)
    // What the settings body asks its questions and tells its refusals with.
    Q_PROPERTY(orvia::DialogService *dialogs READ dialogs CONSTANT)
    Q_PROPERTY(orvia::ToastBloc *toasts READ toasts CONSTANT)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY changed)
    Q_PROPERTY(QString accountName READ accountName NOTIFY changed)
    Q_PROPERTY(QString subline READ subline NOTIFY changed)
    Q_PROPERTY(QString serviceLabel READ serviceLabel CONSTANT)
    Q_PROPERTY(QString logoutMessageKey READ logoutMessageKey CONSTANT)
    Q_PROPERTY(QString loginRequiredKey READ loginRequiredKey CONSTANT)
    Q_PROPERTY(bool showSyncNow READ showSyncNow NOTIFY changed)
    // Qobuz's streaming-quality row.
    Q_PROPERTY(bool showQualityRow READ showQualityRow CONSTANT)
    // Qobuz's download link: a streamer of API version 3 or more is connected.
    Q_PROPERTY(bool showDownloadRow READ showDownloadRow NOTIFY changed)

public:
    explicit ServiceSettingPane(ServiceSettingPaneInputs inputs, QObject *parent = nullptr);
    ~ServiceSettingPane() override;

    [[nodiscard]] ServiceSettingBloc *bloc() const { return m_bloc; }
    [[nodiscard]] DialogService *dialogs() const { return m_inputs.dialogs; }
    [[nodiscard]] ToastBloc *toasts() const { return m_inputs.toasts; }
    [[nodiscard]] bool isSignedIn() const;
    [[nodiscard]] QString accountName() const;
    [[nodiscard]] QString subline() const;
    [[nodiscard]] QString serviceLabel() const;
    [[nodiscard]] QString logoutMessageKey() const;
    [[nodiscard]] QString loginRequiredKey() const;
    [[nodiscard]] bool showSyncNow() const;
    [[nodiscard]] bool showQualityRow() const;
    [[nodiscard]] bool showDownloadRow() const;

    // After the body's confirmation: signs the service out on the connected streamer.
    Q_INVOKABLE void logout();
    // After the body's confirmation; a refused write is told in a toast.
    Q_INVOKABLE void toggleSyncMode(bool value);
    // The "sync now" flow: questions, toasts, and the progress dialog while the holder syncs.
    Q_INVOKABLE void syncNow();
    // The streaming-quality dialog; a new choice is sent on confirm.
    Q_INVOKABLE void chooseSoundQuality();
    Q_INVOKABLE void openDownloads();

    // The flows behind syncNow() and chooseSoundQuality(), for tests to await.
    QCoro::Task<> runSyncNow();
    QCoro::Task<> runSoundQualityDialog();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ServiceSettingPane)

    void followSignIn();
    [[nodiscard]] std::optional<ServiceSettingAccount> account() const;
    void openProgress();
    void closeProgress();
    void toast(const QString &key) const;

    ServiceSettingPaneInputs m_inputs;
    ServiceSettingBloc *m_bloc;
    QString m_userToken;
    QPointer<SyncStateDialog> m_progress;
};

} // namespace orvia
