#pragma once

#include "core/result_value.h"
#include "orvia_one/features/service_auth/bloc/service_sign_in_support.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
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

// What an OAuth sign-in view asks of its service's sign-in state holder.
class OAuthSignInHolder
{
public:
    virtual ~OAuthSignInHolder() = default;

    // The service's authorization page, asked at each tap.
    [[nodiscard]] virtual QString authorizeUrl() const = 0;
    // The holder's blocToLoginWithCode.
    virtual QCoro::Task<ResultValue<>> loginWithCode(QString code, QString controlApiBase) = 0;

protected:
    OAuthSignInHolder() = default;
};

// The signed-out view of a service that signs in through its OAuth page in the in-app browser
// (Tidal, Qobuz, Bugs). A tap opens the page; the page is told every address it reaches and
// closes on the redirect endpoint. Only a redirect with this attempt's state gives a code; the
// code goes to the service's sign-in state holder with the streamer connected at the tap, and a
// failed sign-in shows the holder's refusal (its key), else "service_login_failed". A redirect
// without a (valid) code closes the page and says why (oauthRefusalKey). A holder that has no
// sign-in page (a build without the service's client) opens nothing and says so
// ("service_login_unavailable").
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
    using Watch = SignInPageWatch;

    // None of the pointers may be null; the context and the pages must outlive the view.
    struct Inputs
    {
        QString logoPath;
        std::unique_ptr<OAuthSignInHolder> holder;
        // The streamer of the tap, and the redirect's code.
        ServiceSignInContext *context = nullptr;
        // Opens the in-app browser on the page, telling the view every address.
        ServiceSignInPages *pages = nullptr;
        std::function<void(const QString &key)> toastKey;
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
