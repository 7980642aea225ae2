#pragma once

#include "core/json.h"
#include "models/kugou_user.h"
#include "orvia_one/features/service_auth/bloc/service_auth_bloc.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class Clock;
class KugouLogin;

using KugouAuthState = ServiceAuthState<KugouUser>;
using KugouAuthInitialState = ServiceAuthInitialState<KugouUser>;
using KugouAuthLoadingState = ServiceAuthLoadingState<KugouUser>;
using KugouAuthAuthenticatedState = ServiceAuthAuthenticatedState<KugouUser>;
using KugouAuthUnauthenticatedState = ServiceAuthUnauthenticatedState<KugouUser>;
using KugouAuthRestoreEvent = ServiceAuthRestoreEvent;
using KugouAuthLoadFromDeviceEvent = ServiceAuthLoadFromDeviceEvent;
using KugouAuthLogoutEvent = ServiceAuthLogoutEvent;
using KugouAuthSoftExpireEvent = ServiceAuthSoftExpireEvent;

// Asks Kugou to send an SMS code to `mobile` under the calling code `phoneCode` ("+86"; the
// interceptor normalises it). Answered true when Kugou accepted, else with the empty result;
// never with an error.
struct KugouAuthRequestCodeEvent
{
    QString mobile = {};
    QString phoneCode = {};
    std::optional<ServiceAuthReply> completer = {};
};

// Signs in with the SMS code. Answered true, or with the failure whose message the screen shows.
struct KugouAuthLoginWithSmsEvent
{
    QString mobile = {};
    QString code = {};
    QString phoneCode = {};
    QString controlApiBase = {};
    std::optional<ServiceAuthReply> completer = {};
};

// Whether Kugou serves this network's region: answered true, else with the empty result.
struct KugouAuthCheckIpEvent
{
    std::optional<ServiceAuthReply> completer = {};
};

// Reloads the stored user's profile from Kugou. Answered true in every case.
struct KugouAuthRefreshProfileEvent
{
    QString controlApiBase = {};
    std::optional<ServiceAuthReply> completer = {};
};

// Kugou's sign-in state: the family's (a session expiry signs out at the streamer it names; a
// failed read of the streamer shows the user shown before again) plus the SMS sign-in, the
// region check, the profile reload and the account calls the Kugou screens make.
//
// A code request that Kugou accepted starts a cool-down of CodeCooldown: requests during it are
// answered with the empty result and sent nowhere.
class KugouAuthBloc : public ORVIA_SERVICE_AUTH_BLOC(KugouUser)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool authenticated READ isSignedIn NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)

public:
    static constexpr std::chrono::milliseconds CodeCooldown{60'000};
    // The region check's refusal when the build is not configured for Kugou.
    static inline const QString NotConfiguredKey = QStringLiteral("kugou_not_configured");

    [[nodiscard]] static ServiceAuthProfile serviceProfile();

    // `kugou`, `events` and `clock` must outlive the holder.
    KugouAuthBloc(KugouLogin &kugou, std::function<QCoro::Task<>()> clearFeed,
        EventController &events, Clock &clock, QObject *parent = nullptr);
    ~KugouAuthBloc() override;

    // How long the code cool-down still runs; zero when a code may be asked for.
    [[nodiscard]] std::chrono::milliseconds codeCooldownLeft() const;

    QCoro::Task<ResultValue<>> blocToRequestCode(QString mobile, QString phoneCode);
    QCoro::Task<ResultValue<>> blocToLoginWithSms(
        QString code, QString controlApiBase, QString mobile, QString phoneCode);
    // Data true when Kugou serves this network's region; otherwise empty, or an error with
    // NotConfiguredKey when the build cannot reach Kugou at all.
    QCoro::Task<ResultValue<>> blocToCheckIp();

    // The interceptor's answers, unchanged; failures reach the caller.
    [[nodiscard]] QCoro::Task<bool> isRegionAccessible();
    [[nodiscard]] QCoro::Task<Json> fetchAllowArea();
    [[nodiscard]] QCoro::Task<> updateNickname(QString nickname);
    // `picture`: the Base64 text of the image bytes.
    [[nodiscard]] QCoro::Task<> updateAvatar(QString picture);
    [[nodiscard]] QCoro::Task<std::optional<QString>> paymentPageUrl();
    [[nodiscard]] QCoro::Task<Json> setQualitySetting(QString controlApiBase, Json setting);
    [[nodiscard]] QCoro::Task<Json> getQualitySetting(QString controlApiBase);

    // Usage reports, sent without waiting; they never fail.
    void reportPageClick(const QString &pageName);
    void reportPlayInfoOpened();
    void reportLogin();

private:
    Q_DISABLE_COPY_MOVE(KugouAuthBloc)

    QCoro::Task<> onRequestCode(KugouAuthRequestCodeEvent event, Emitter emitter);
    QCoro::Task<> onLoginWithSms(KugouAuthLoginWithSmsEvent event, Emitter emitter);
    QCoro::Task<> onCheckIp(KugouAuthCheckIpEvent event, Emitter emitter);
    QCoro::Task<> onRefreshProfile(KugouAuthRefreshProfileEvent event, Emitter emitter);

    KugouLogin &m_kugou;
    Clock &m_clock;
    std::optional<std::chrono::milliseconds> m_codeAcceptedAt;
};

} // namespace orvia
