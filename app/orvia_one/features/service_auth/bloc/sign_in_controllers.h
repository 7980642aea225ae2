#pragma once

#include "core/result_value.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class Clock;
class KugouAuthBloc;

// The region guard every entry to Kugou runs first: true when Kugou serves this network's
// region. Otherwise it shows the toast "kugou_ip_blocked" (or the check's own refusal, such
// as "kugou_not_configured" for a build without Kugou's settings) and answers false; when
// `context` is gone before the answer, it answers false and shows nothing.
[[nodiscard]] QCoro::Task<bool> allowKugouRegionEntry(KugouAuthBloc *kugou,
    QPointer<QObject> context, std::function<void(const QString &key)> toastKey);

// Apple Music's signed-out view: the app cannot sign in to Apple Music itself, so a tap shows
// the hint to sign in through the mobile app, waits HintDelay and reads the streamer's login
// again. A tap while that runs does nothing.
class AppleMusicSignInController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per view by ServiceAuthScreens")

    Q_PROPERTY(bool signingIn READ isSigningIn NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds HintDelay{2000};

    struct Inputs
    {
        // The holder's blocToLoadFromDevice.
        std::function<QCoro::Task<ResultValue<>>(QString controlApiBase)> loadFromDevice;
        std::function<std::optional<QString>()> controlApiBase;
        std::function<void(const QString &key)> toastKey;
        Clock *clock = nullptr;
    };

    explicit AppleMusicSignInController(Inputs inputs, QObject *parent = nullptr);
    ~AppleMusicSignInController() override;

    [[nodiscard]] bool isSigningIn() const { return m_signingIn; }
    Q_INVOKABLE void signIn();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(AppleMusicSignInController)

    QCoro::Task<> signInViaMobileConnect();
    void setSigningIn(bool running);

    Inputs m_inputs;
    bool m_signingIn = false;
};

// Kugou's signed-out view: a tap passes the region guard and opens the SMS sign-in page.
class KugouSignedOutController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per view by ServiceAuthScreens")

public:
    struct Inputs
    {
        KugouAuthBloc *kugou = nullptr;
        std::function<void(const QString &key)> toastKey;
        std::function<void()> openSmsLogin;
    };

    explicit KugouSignedOutController(Inputs inputs, QObject *parent = nullptr);
    ~KugouSignedOutController() override;

    Q_INVOKABLE void openSmsLogin();

private:
    Q_DISABLE_COPY_MOVE(KugouSignedOutController)

    QCoro::Task<> openAfterRegionCheck();

    Inputs m_inputs;
};

} // namespace orvia
