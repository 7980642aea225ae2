#pragma once

#include <QString>

namespace orvia {

// The Tidal login. Compared over all fields, in order.
struct TidalUser
{
    QString authToken = {}; // secret
    QString refreshToken = {}; // secret
    QString countryCode = {};
    QString sessionId = {};
    qint64 userId = 0;
    QString userName = {};
    // The account's sound-quality level, derived from its subscription when the login answer
    // has none.
    int quality = 0;

    [[nodiscard]] bool isAuthenticated() const { return !authToken.isEmpty(); }

    friend bool operator==(const TidalUser &, const TidalUser &) = default;
};

} // namespace orvia
