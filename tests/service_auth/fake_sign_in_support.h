#pragma once

// The app's side of the sign-in views in the tests: the streamer as the test sets it, the
// redirect read as the app reads it, the pages asked for recorded, and an OAuth holder that
// answers through the test's functions.

#include "orvia_one/features/service_auth/bloc/oauth_sign_in.h"
#include "orvia_one/features/service_auth/bloc/service_sign_in_support.h"
#include "orvia_one/features/web_view/oauth_redirect.h"

#include <QList>

namespace orvia::test {

// No streamer unless `base` is set; the pages opened (and the last page's watch) kept, the SMS
// pages and the closings counted.
class FakeSignInApp final : public ServiceSignInContext, public ServiceSignInPages
{
public:
    [[nodiscard]] std::optional<QString> controlApiBase() const override { return base; }
    [[nodiscard]] std::optional<QString> redirectCode(
        const QUrl &address, const QUrl &redirect, const QString &state) const override
    {
        return oauthRedirectCode(address, redirect, state);
    }

    void openWebPage(QUrl page, SignInPageWatch watch) override
    {
        opened.append(std::move(page));
        this->watch = std::move(watch);
    }
    void openSmsLogin() override { ++smsOpened; }
    void closePage() override { ++closes; }

    std::optional<QString> base;
    QList<QUrl> opened;
    SignInPageWatch watch;
    int smsOpened = 0;
    int closes = 0;
};

// The authorization page and the code's sign-in from the test's functions.
class FakeOAuthHolder final : public OAuthSignInHolder
{
public:
    using Login = std::function<QCoro::Task<ResultValue<>>(QString code, QString base)>;

    FakeOAuthHolder(std::function<QString()> page, Login login)
        : m_page(std::move(page)), m_login(std::move(login))
    { }

    [[nodiscard]] QString authorizeUrl() const override { return m_page(); }
    QCoro::Task<ResultValue<>> loginWithCode(QString code, QString base) override
    {
        return m_login(std::move(code), std::move(base));
    }

private:
    std::function<QString()> m_page;
    Login m_login;
};

} // namespace orvia::test
