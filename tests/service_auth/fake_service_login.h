#pragma once

// A streaming service's login in the sign-in holders' tests: scripted, and logging what was
// asked.

#include "core/app_error.h"
#include "core/completer.h"
#include "models/apple_music_user.h"
#include "models/bugs_user.h"
#include "models/kugou_user.h"
#include "models/qobuz_user.h"
#include "models/tidal_user.h"
#include "orvia_one/features/service_auth/bloc/service_auth_bloc.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace orvia::test {

using namespace Qt::Literals::StringLiterals;

// A login of the service with `token`.
template<typename User>
User userWith(const QString &token);
template<>
inline TidalUser userWith(const QString &token)
{
    return TidalUser{.authToken = token, .countryCode = u"SE"_s};
}
template<>
inline QobuzUser userWith(const QString &token)
{
    return QobuzUser{.authToken = token};
}
template<>
inline BugsUser userWith(const QString &token)
{
    return BugsUser{.accessToken = token};
}
template<>
inline KugouUser userWith(const QString &token)
{
    return KugouUser{.token = token, .userId = u"7"_s};
}
template<>
inline AppleMusicUser userWith(const QString &token)
{
    return AppleMusicUser{.userToken = token, .storefront = u"kr"_s};
}

// A service interceptor as the holders see it, scripted: what is stored, what a read of the
// streamer gives, whether a sign-in succeeds, the sign-in page, and a log of what was asked, in
// order.
template<typename User>
struct LoginScript
{
    enum class Read { signedIn, signedOut, fails };

    std::optional<User> stored;
    Read read = Read::signedOut;
    QString streamerToken = u"device-token"_s;
    bool loginFails = false;
    // When set, the sign-in fails with this refusal (an AppError of the key).
    QString loginRefusal;
    // While set, reads wait for it.
    std::optional<Completer<>> readGate;
    QStringList log;
    QStringList logoutBases;
    int reads = 0;
    // The OAuth page (pageOnly).
    QString page;
};

// Answers a holder from its script, which it shares with the test. `Kind` is the shape of
// the service: a code sign-in with a local login cleared at once, reads only with the local
// login forgotten first, or only a sign-in page.
template<typename User>
class FakeServiceLogin final : public ServiceLogin<User>
{
public:
    enum class Kind { codeSignIn, readsOnly, pageOnly };

    FakeServiceLogin(std::shared_ptr<LoginScript<User>> script, Kind kind)
        : m_script(std::move(script)), m_kind(kind)
    { }

    [[nodiscard]] std::optional<User> storedUser() const override { return m_script->stored; }
    [[nodiscard]] bool forgetsLocalLogin() const override { return m_kind == Kind::readsOnly; }
    QCoro::Task<> forgetLocalLogin() override
    {
        m_script->stored.reset();
        return scriptedNote(m_script, u"forget"_s);
    }
    void clearLocalLogin() override
    {
        if (m_kind != Kind::codeSignIn)
            return;
        m_script->log.append(u"clear"_s);
        m_script->stored.reset();
    }
    QCoro::Task<std::optional<User>> loadFromDevice(QString base) override
    {
        return scriptedRead(m_script, std::move(base));
    }
    [[nodiscard]] bool signsInWithCode() const override { return m_kind == Kind::codeSignIn; }
    QCoro::Task<User> loginWithCode(QString code, QString base) override
    {
        return scriptedLogin(m_script, std::move(code), std::move(base));
    }
    QCoro::Task<> logout(QString base) override
    {
        return scriptedLogout(m_script, std::move(base));
    }
    QCoro::Task<> clearFeed() override
    {
        if (m_kind == Kind::pageOnly)
            return ServiceLogin<User>::clearFeed();
        return scriptedNote(m_script, u"feed"_s);
    }
    [[nodiscard]] QString authorizeUrl() const override { return m_script->page; }

private:
    static QCoro::Task<std::optional<User>> scriptedRead(
        std::shared_ptr<LoginScript<User>> s, QString)
    {
        ++s->reads;
        if (s->readGate)
            co_await s->readGate->future();
        s->log.append(u"read"_s);
        if (s->read == LoginScript<User>::Read::fails)
            throw std::runtime_error("streamer unreachable");
        if (s->read == LoginScript<User>::Read::signedOut) {
            s->stored.reset();
            co_return std::nullopt;
        }
        s->stored = userWith<User>(s->streamerToken);
        co_return std::optional<User>(s->stored);
    }

    static QCoro::Task<User> scriptedLogin(
        std::shared_ptr<LoginScript<User>> s, QString code, QString)
    {
        s->log.append(u"login "_s + code);
        if (!s->loginRefusal.isEmpty())
            throw AppError(s->loginRefusal);
        if (s->loginFails)
            throw std::runtime_error("token exchange failed");
        s->stored = userWith<User>(u"code-token"_s);
        co_return User(*s->stored);
    }

    static QCoro::Task<> scriptedLogout(std::shared_ptr<LoginScript<User>> s, QString base)
    {
        s->log.append(u"logout"_s);
        s->logoutBases.append(base);
        s->stored.reset();
        co_return;
    }

    static QCoro::Task<> scriptedNote(std::shared_ptr<LoginScript<User>> s, QString what)
    {
        s->log.append(what);
        co_return;
    }

    std::shared_ptr<LoginScript<User>> m_script;
    Kind m_kind;
};

} // namespace orvia::test
