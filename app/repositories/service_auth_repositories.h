#pragma once

#include "core/json.h"
#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/bugs/bugs_auth_dio_service.h"
#include "services/qobuz/qobuz_auth_dio_service.h"
#include "services/records/tidal_session_response.h"
#include "services/records/tidal_token_response.h"
#include "services/tidal/tidal_auth_dio_service.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// The Tidal sign-in as results instead of exceptions: the login page, the code exchange, the
// refresh, the session of an access token and the sign-out. See RepositoryMixin for the
// failure forms: a failing status gives no data and the error object of the answer; an
// UnauthorisedException (a 401 whose body did not read) passes through.
class TidalAuthRepository : private ServiceRepository<TidalAuthDioService>
{
public:
    // `service` must outlive the repository.
    explicit TidalAuthRepository(TidalAuthDioService &service)
        : ServiceRepository(service, "TidalAuthRepository")
    { }

    // The login page of the authorization code with PKCE; only the page built last can be
    // completed. Throws TidalNotConfiguredError in a build without a Tidal client.
    [[nodiscard]] QString authorizeUrl() const;
    [[nodiscard]] QCoro::Task<ResultValue<TidalTokenResponse>> exchangeToken(QString code) const;
    [[nodiscard]] QCoro::Task<ResultValue<TidalTokenResponse>> refreshToken(
        QString refreshToken) const;
    [[nodiscard]] QCoro::Task<ResultValue<TidalSessionResponse>> fetchSession(
        QString accessToken) const;
    // Ends the session at Tidal. An empty token sends nothing. A failure of the request is
    // dropped (logged at debug level), so a sign-out always completes; programming errors pass.
    [[nodiscard]] QCoro::Task<> logout(QString accessToken) const;
};

// The Qobuz sign-in, handed through as the service answers it: the decoded map replies, and
// every failure (transport, failing status, unauthorised) as the exception the service threw.
// The adapter reports its own error keys.
class QobuzAuthRepository : private ServiceRepository<QobuzAuthDioService>
{
public:
    // `service` must outlive the repository.
    explicit QobuzAuthRepository(QobuzAuthDioService &service)
        : ServiceRepository(service, "QobuzAuthRepository")
    { }

    // The Qobuz sign-in page. Throws QobuzNotConfiguredError in a build without a client.
    [[nodiscard]] QString authorizeUrl() const;
    [[nodiscard]] QCoro::Task<Json> exchangeToken(QString code) const;
    [[nodiscard]] QCoro::Task<Json> fetchUser(QString accessToken) const;
};

// The Bugs sign-in, handed through like QobuzAuthRepository's.
class BugsAuthRepository : private ServiceRepository<BugsAuthDioService>
{
public:
    // `service` must outlive the repository.
    explicit BugsAuthRepository(BugsAuthDioService &service)
        : ServiceRepository(service, "BugsAuthRepository")
    { }

    // The Bugs member-login page. Throws ServiceSetupError in a build without the Bugs client.
    [[nodiscard]] QString authorizeUrl() const;
    [[nodiscard]] QCoro::Task<Json> exchangeToken(QString code) const;
    [[nodiscard]] QCoro::Task<Json> refreshToken(QString refreshToken) const;
    // The member record, under "result".
    [[nodiscard]] QCoro::Task<Json> fetchUser(QString accessToken) const;
};

} // namespace orvia
