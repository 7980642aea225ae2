#pragma once

#include "services/bugs/bugs_config.h"
#include "services/web/web_dio_service.h"

namespace orvia {

class Env;

// The Bugs OAuth server and the member record of the Bugs open API: turns an authorization
// code into tokens, refreshes them, and reads the signed-in member. Token requests carry the
// client secret in their query and are kept out of the network log. Answers that are not a
// JSON object come back as an empty map; failures are thrown.
class BugsAuthDioService : public WebDioService
{
public:
    BugsAuthDioService(OrviaHttpDio &http, const Env &env);

    void setConfig(BugsConfig config) { m_config = std::move(config); }
    [[nodiscard]] const BugsConfig &config() const { return m_config; }

    // The member-login page, whose return page gets the code: "<oauth base>/authorize?
    // response_type=code&client_id=<client>&redirect_uri=<callback>" (form-encoded). Nothing is
    // sent; throws ServiceSetupError as oauthBase() does.
    [[nodiscard]] QString authorizeUrl() const;
    // The token record ("access_token", "refresh_token", "token_type", "expires_in", "scope").
    QCoro::Task<Json> exchangeToken(QString code);
    QCoro::Task<Json> refreshToken(QString refreshToken);
    // The member record, under "result".
    QCoro::Task<Json> fetchUser(QString accessToken);

private:
    // Posts the secret and then `grant` to "<oauth base>/<endpoint>?…".
    QCoro::Task<Json> token(QString endpoint, QList<std::pair<QString, QString>> grant);

    BugsConfig m_config;
};

} // namespace orvia
