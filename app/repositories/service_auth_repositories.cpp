/*
 * Passes each sign-in call to its service; the providers differ in how a failure comes back.
 * Tidal's token and session replies go through RepositoryMixin::convertedReply(), which makes a
 * ResultValue of them, while the Qobuz and Bugs tasks are returned untouched, so awaiting one
 * rethrows what the service threw. Tidal's logout() is the one coroutine here and sorts its
 * exceptions itself.
 */
#include "repositories/service_auth_repositories.h"

#include "core/logging.h"
#include "repositories/repository_mixin.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString TidalAuthRepository::authorizeUrl() const
{
    return service().authorizeUrl();
}

QCoro::Task<ResultValue<TidalTokenResponse>> TidalAuthRepository::exchangeToken(QString code) const
{
    return RepositoryMixin::convertedReply(service().exchangeToken(std::move(code)));
}

QCoro::Task<ResultValue<TidalTokenResponse>> TidalAuthRepository::refreshToken(
    QString refreshToken) const
{
    return RepositoryMixin::convertedReply(service().refreshToken(std::move(refreshToken)));
}

QCoro::Task<ResultValue<TidalSessionResponse>> TidalAuthRepository::fetchSession(
    QString accessToken) const
{
    return RepositoryMixin::convertedReply(service().fetchSession(std::move(accessToken)));
}

QCoro::Task<> TidalAuthRepository::logout(QString accessToken) const
{
    if (accessToken.isEmpty())
        co_return;
    // Made outside the try, so an exception thrown by the call itself, before there is a task to
    // await, leaves through this coroutine's task instead of being logged and dropped.
    QCoro::Task<> sending = service().logout(std::move(accessToken));
    try {
        co_await std::move(sending);
    } catch (const std::logic_error &) {
        // Has to stand before the std::exception handler: std::logic_error derives from it, so in
        // the other order a programming error would be logged and dropped like a failed request.
        throw;
    } catch (const std::exception &error) {
        Logging::d(u"TidalAuthRepository logout failed: "_s + QString::fromUtf8(error.what()));
    }
}

QString QobuzAuthRepository::authorizeUrl() const
{
    return service().authorizeUrl();
}

QCoro::Task<Json> QobuzAuthRepository::exchangeToken(QString code) const
{
    return service().exchangeToken(std::move(code));
}

QCoro::Task<Json> QobuzAuthRepository::fetchUser(QString accessToken) const
{
    return service().fetchUser(std::move(accessToken));
}

QString BugsAuthRepository::authorizeUrl() const
{
    return service().authorizeUrl();
}

QCoro::Task<Json> BugsAuthRepository::exchangeToken(QString code) const
{
    return service().exchangeToken(std::move(code));
}

QCoro::Task<Json> BugsAuthRepository::refreshToken(QString refreshToken) const
{
    return service().refreshToken(std::move(refreshToken));
}

QCoro::Task<Json> BugsAuthRepository::fetchUser(QString accessToken) const
{
    return service().fetchUser(std::move(accessToken));
}

} // namespace orvia
