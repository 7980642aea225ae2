#pragma once

#include "services/http/orvia_dio_response.h"
#include "services/records/tidal_session_response.h"
#include "services/records/tidal_token_response.h"
#include "services/tidal/tidal_dio_service.h"

#include <optional>

namespace orvia {

// Tidal sign-in by the OAuth authorization code with PKCE: the login page address, the code
// exchange, the refresh, the session of an access token and the sign-out. It keeps the code
// verifier of the sign-in in progress, nothing else. The token requests never carry the
// maker-cloud token and never reach the network log.
class TidalAuthDioService : public TidalDioService
{
public:
    using TidalDioService::TidalDioService;

    // Replaces the client id, secret and redirect address (tests; the build's by default).
    void setClientConfig(TidalClientConfig config) { m_client = std::move(config); }
    [[nodiscard]] const TidalClientConfig &clientConfig() const { return m_client; }

    // The login page address, with the challenge of a new verifier that replaces any earlier
    // one: only the login of the page built last can be completed. Throws
    // TidalNotConfiguredError without a client id, secret and redirect address.
    [[nodiscard]] QString authorizeUrl();

    // Exchanges the login page's code, with the current verifier, for tokens (the parameters
    // go in the URL query, the body is empty). A failing status comes back as the response's
    // error; a transport failure is thrown.
    QCoro::Task<OrviaDioResponse<TidalTokenResponse>> exchangeToken(QString code);
    // New tokens for a refresh token (the parameters go in the form body).
    QCoro::Task<OrviaDioResponse<TidalTokenResponse>> refreshToken(QString refreshToken);
    QCoro::Task<OrviaDioResponse<TidalSessionResponse>> fetchSession(QString accessToken);
    // Ends the session at Tidal; every failure is thrown.
    QCoro::Task<> logout(QString accessToken);

    // The verifier the next exchange sends; absent before the first login page.
    [[nodiscard]] const std::optional<QString> &currentVerifier() const { return m_verifier; }

    // 64 characters of letters, digits, "-" and "_" from the system's secure random source.
    [[nodiscard]] static QString newCodeVerifier();
    // SHA-256 of the verifier, base64url without padding (43 characters).
    [[nodiscard]] static QString codeChallenge(const QString &verifier);

private:
    QCoro::Task<OrviaDioResponse<TidalTokenResponse>> tokenRequest(
        QList<std::pair<QString, QString>> parameters, bool asBody);
    void requireConfigured() const;

    TidalClientConfig m_client = TidalClientConfig::fromBuild();
    std::optional<QString> m_verifier;
};

} // namespace orvia
