#pragma once

#include <QString>

namespace orvia {

// Where the Bugs services live and the client the app signs in as. The build's values come
// from its configuration (see ORVIA_BUGS_… in app/CMakeLists.txt); tests set their own.
struct BugsConfig
{
    QString oauthOrigin = {}; // "https://host[:port]" of the OAuth server
    QString apiOrigin = {}; // "https://host[:port]" of the open API
    QString clientName = {}; // the client's path segment on the OAuth server
    QString clientSecret = {}; // secret: never logged
    // The maker's page the sign-in returns to with the code.
    QString callbackUri = {};

    // The values the build was configured with (empty where it was configured without), and
    // the return page on the maker's cloud of `cloudOrigin` ("https://host[:port]").
    [[nodiscard]] static BugsConfig fromBuild(const QString &cloudOrigin);

    // The OAuth base ("<origin>/oauth/<client>") and the open API base ("<origin>/open/5").
    // Each throws ServiceSetupError, naming what is missing, unless its origin is an https
    // origin (no path, query or fragment) and, for the OAuth base, the client name is one plain
    // path segment and the secret is set.
    [[nodiscard]] QString oauthBase() const;
    [[nodiscard]] QString apiBase() const;

    friend bool operator==(const BugsConfig &, const BugsConfig &) = default;
};

} // namespace orvia
