#pragma once

// What the streaming services' sign-in views ask of the app, one interface per concern: the
// streamer a sign-in goes to and how an OAuth redirect gives its code, and the pages the views
// open and close. The composition root implements both.

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace orvia {

// Told every address a sign-in page reaches; true closes the page.
using SignInPageWatch = std::function<bool(const QString &address)>;

// The streamer a sign-in is handed to, and the code an OAuth redirect carries.
class ServiceSignInContext
{
public:
    virtual ~ServiceSignInContext() = default;

    // The connected streamer's control API base; none without one.
    [[nodiscard]] virtual std::optional<QString> controlApiBase() const = 0;
    // The code of `address`: none unless it is `redirect` with the expected `state` and a code.
    [[nodiscard]] virtual std::optional<QString> redirectCode(
        const QUrl &address, const QUrl &redirect, const QString &state) const = 0;

protected:
    ServiceSignInContext() = default;
};

// The pages the sign-in views open and close.
class ServiceSignInPages
{
public:
    virtual ~ServiceSignInPages() = default;

    // Opens the in-app browser in the shell's content area on `page`, telling `watch` every
    // address the page reaches; the page closes itself when `watch` answers true.
    virtual void openWebPage(QUrl page, SignInPageWatch watch) = 0;
    // Opens the Kugou SMS sign-in page (its screen name: KugouSmsLoginScreen).
    virtual void openSmsLogin() = 0;
    // Pops the page on top.
    virtual void closePage() = 0;

protected:
    ServiceSignInPages() = default;
};

} // namespace orvia
