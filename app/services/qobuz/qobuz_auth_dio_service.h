#pragma once

#include "services/qobuz/qobuz_dio_service.h"

namespace orvia {

// Turns the authorization code of the Qobuz sign-in page into Qobuz tokens and reads the
// signed-in Qobuz user. Failures of the client propagate.
class QobuzAuthDioService : public QobuzDioService
{
public:
    using QobuzDioService::QobuzDioService;

    // POST "/oauth2/token?client_id=…&client_secret=…&redirect_uri=…&code=…&grant_type=
    // authorization_code" without a body and without any "Authorization"; kept out of the
    // network log (its URL holds the secret and the code, its reply the tokens). Throws
    // QobuzNotConfiguredError in a build without a client. The map reply.
    QCoro::Task<Json> exchangeToken(QString code);
    // The sign-in page, whose return page gets the code: "/oauth2/authorize?response_type=code
    // &client_id=…&redirect_uri=…" (form-encoded). Nothing is sent. Throws
    // QobuzNotConfiguredError in a build without a client.
    [[nodiscard]] QString authorizeUrl() const;
    // The map reply of "/user/get" for the token.
    QCoro::Task<Json> fetchUser(QString userToken);

    // The token request's query: the five pairs in their order, each key and value encoded as
    // a form query component (a space is "+").
    [[nodiscard]] static QString tokenQuery(const QobuzConfig &config, const QString &code);
};

} // namespace orvia
