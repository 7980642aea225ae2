#pragma once

#include <QString>
#include <QUrl>

namespace orvia {

// Where Tidal's services live, each an https origin without a path: the login page, the token
// endpoint, the API, the web API (its base adds "/v2") and the open API (its base adds "/v2").
// Tests point them at a fake on loopback.
struct TidalBases
{
    QString login;
    QString auth;
    QString api;
    QString web;
    QString openApi;

    // Tidal's own hosts.
    [[nodiscard]] static TidalBases standard();
    // Every base at `origin` ("https://<host>:<port>").
    [[nodiscard]] static TidalBases allAt(const QString &origin);

    [[nodiscard]] QString webBase() const { return web + QStringLiteral("/v2"); }
    [[nodiscard]] QString openApiBase() const { return openApi + QStringLiteral("/v2"); }

    // Whether `url` may carry a Tidal token: https, and the scheme's host and port those of
    // one of the bases. A text prefix is never enough: "api.host.evil" or "api.host@evil" is
    // not the API host.
    [[nodiscard]] bool isTidalUrl(const QUrl &url) const;

    friend bool operator==(const TidalBases &, const TidalBases &) = default;
};

// The app's identity at Tidal. The id and the secret are given when the build is configured
// (ORVIA_TIDAL_CLIENT_ID and ORVIA_TIDAL_CLIENT_SECRET, see app/CMakeLists.txt) and are never
// part of the sources; without them Tidal sign-in is not available.
struct TidalClientConfig
{
    QString clientId;
    QString clientSecret; // secret
    // Where the login page sends the code back; the code exchange names it again.
    QString redirectUri;

    [[nodiscard]] static TidalClientConfig fromBuild();

    [[nodiscard]] bool isConfigured() const
    {
        return !clientId.isEmpty() && !clientSecret.isEmpty() && !redirectUri.isEmpty();
    }

    friend bool operator==(const TidalClientConfig &, const TidalClientConfig &) = default;
};

} // namespace orvia
