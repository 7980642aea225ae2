#pragma once

#include "core/env.h"
#include "core/json.h"
#include "services/http/dio_service.h"
#include "services/http/http_response.h"
#include "services/http/request_options.h"

#include <QCoroTask>
#include <QString>

#include <stdexcept>

namespace orvia {

// A Qobuz call that needs the client id or secret in a build configured without them.
class QobuzNotConfiguredError : public std::runtime_error
{
public:
    QobuzNotConfiguredError();
};

// Where the Qobuz web API lives and the app's Qobuz client: the API base (the Qobuz web host
// followed by "/api.json/0.2"), the sign-in return page on the maker cloud's production host,
// and the client id and secret.
struct QobuzConfig
{
    QString api;
    QString redirectUri;
    QString clientId;
    QString clientSecret; // secret

    // The public Qobuz host, the return page on `env`'s cloud origin (a loopback test cloud)
    // or the production cloud, and the client of the build (qobuzBuildClientId()).
    [[nodiscard]] static QobuzConfig of(const Env &env);

    [[nodiscard]] bool hasClient() const { return !clientId.isEmpty() && !clientSecret.isEmpty(); }

    friend bool operator==(const QobuzConfig &, const QobuzConfig &) = default;
};

// The configuration and the sending steps of the Qobuz web-API services. A service keeps
// nothing between calls but its configuration; the caller passes every token.
class QobuzDioService : public DioService
{
public:
    QobuzDioService(OrviaHttpDio &http, const Env &env);

    void setConfig(QobuzConfig config) { m_config = std::move(config); }
    [[nodiscard]] const QobuzConfig &config() const { return m_config; }

protected:
    // A request to the API base followed by `path`, with "Authorization" = "Bearer " + token.
    [[nodiscard]] RequestOptions request(
        QString method, QString path, Json query, const QString &userToken) const;

private:
    QobuzConfig m_config;
};

} // namespace orvia
