#pragma once

#include "orvia_one/features/auth/bloc/auth_screen_parts.h"
#include "orvia_one/features/auth/bloc/find_account_bloc.h"
#include "orvia_one/features/auth/bloc/login_controller.h"
#include "orvia_one/features/auth/bloc/signup_bloc.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

// The account pages: "/login", "/signup" and "/find", in the shell's content frame. It makes
// each page's holder for the page (a child of the page, gone with it), which the page takes as
// its required "authScreens". Made once by the app object.
class AuthScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    // Its functions stay functions: the account API's origin, the app's language and the web
    // views belong to different owners.
    struct Inputs
    {
        AuthScreenParts parts;
        UrlRouter *router = nullptr;
        // The privacy policy page: the account API's origin ("https://host") and the language
        // of the app's locale ("ko", "en", …).
        std::function<QString()> accountOrigin = {};
        std::function<QString()> languageCode = {};
        // A web page's view for `url`: its file and what it is made with (the web view
        // feature's page host, handed in by the root). Empty: the dialog shows no page.
        std::function<UrlRouter::ScreenPage(const QUrl &url)> webPage = {};
    };

    explicit AuthScreens(Inputs inputs, QObject *parent = nullptr);
    ~AuthScreens() override;

    // The three pages by their routes' screen names.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    Q_INVOKABLE orvia::LoginController *createLogin(QObject *page, int pageKey);
    // A SignupBloc and a FindAccountBloc, handed to QML as plain objects: QML cannot take a
    // state holder's own pointer type from a call.
    Q_INVOKABLE QObject *createSignUp(QObject *page, int pageKey);
    Q_INVOKABLE QObject *createFindAccount(QObject *page, int pageKey);
    [[nodiscard]] SignupBloc *makeSignUp(QObject *page, int pageKey);
    [[nodiscard]] FindAccountBloc *makeFindAccount(QObject *page, int pageKey);

    // The privacy agreement: the policy page over a tick that starts at `initiallyAgreed`; the
    // tick when confirmed, nothing when cancelled or dismissed.
    QCoro::Task<std::optional<bool>> showPrivacyAgreementDialog(bool initiallyAgreed);

    // "/html/policy/kr" for Korean, "/html/policy/en" for every other language, on `origin`.
    [[nodiscard]] static QUrl policyPageUrl(const QString &origin, const QString &languageCode);

private:
    Q_DISABLE_COPY_MOVE(AuthScreens)

    // Pops the page `pageKey` when it is on top of its stack.
    [[nodiscard]] std::function<void()> closerOf(int pageKey) const;
    void push(const QString &location) const;

    Inputs m_inputs;
    QPointer<UrlRouter> m_router;
};

} // namespace orvia
