#pragma once

#include "core/result_value.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

// One OAuth sign-in: the page to open (the service's authorization page with a "state" of
// its own), the redirect address the service returns to, and that state.
struct OAuthAttempt
{
    QUrl page;
    QUrl redirect;
    QString state;
};

// The attempt for the authorization page `authorizeUrl`, with a new random state; none when
// the page is not an https address or names no https "redirect_uri".
[[nodiscard]] std::optional<OAuthAttempt> beginOAuthAttempt(const QString &authorizeUrl);

// Whether `address` is the redirect endpoint itself (scheme, host, port and path), whatever its
// query: the page the sign-in ends on, with or without a usable code.
[[nodiscard]] bool reachesRedirect(const QUrl &address, const QUrl &redirect);

// What a redirect that gives no code tells the user: "service_login_cancelled" when the
// service reports that the user declined ("error=access_denied"), else "service_login_refused"
// (no code, a missing or foreign state, another error).
[[nodiscard]] QString oauthRefusalKey(const QUrl &redirected);

// The code of a redirect address, given (address, redirect, expected state): none unless the
// address is the redirect with that state and a code.
using OAuthRedirectCode
    = std::function<std::optional<QString>(const QUrl &, const QUrl &, const QString &)>;

// The signed-out view of a service that signs in through its OAuth page in the in-app browser
// (Tidal, Qobuz, Bugs). A tap opens the page; the page is told every address it reaches and
// closes on the redirect endpoint. Only a redirect with this attempt's state gives a code; the
// code goes to the service's sign-in state holder with the streamer connected at the tap, and a
// failed sign-in shows the holder's refusal (its key), else "service_login_failed". A redirect
// without a (valid) code closes the page and says why (oauthRefusalKey).
//
// Made per view by ServiceAuthScreens; a child of its view.
class OAuthSignInController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per view by ServiceAuthScreens")

    Q_PROPERTY(QString logoPath READ logoPath CONSTANT)

public:
    // Told every address; true closes the page.
    using Watch = std::function<bool(const QString &address)>;

    struct Inputs
    {
        QString logoPath;
        // The service's authorization page, asked at each tap.
        std::function<QString()> authorizeUrl;
        // The holder's blocToLoginWithCode.
        std::function<QCoro::Task<ResultValue<>>(QString code, QString controlApiBase)>
            loginWithCode;
        // The connected streamer's control API base; none without one.
        std::function<std::optional<QString>()> controlApiBase;
        std::function<void(const QString &key)> toastKey;
        OAuthRedirectCode redirectCode;
        // Opens the in-app browser on `page`, telling `watch` every address.
        std::function<void(QUrl page, Watch watch)> openPage;
    };

    explicit OAuthSignInController(Inputs inputs, QObject *parent = nullptr);
    ~OAuthSignInController() override;

    [[nodiscard]] QString logoPath() const { return m_inputs.logoPath; }

    Q_INVOKABLE void login();
    // Every address the sign-in page reaches: true when the page should close.
    bool watchUrl(const QString &address);

private:
    Q_DISABLE_COPY_MOVE(OAuthSignInController)

    QCoro::Task<> finish(QString code, QString controlApiBase);

    Inputs m_inputs;
    std::optional<OAuthAttempt> m_attempt;
    QString m_controlApiBase;
};

} // namespace orvia
