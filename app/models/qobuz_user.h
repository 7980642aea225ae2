#pragma once

#include "core/json.h"

#include <QString>

namespace orvia {

// The Qobuz login.
struct QobuzUser
{
    QString authToken = {}; // secret
    QString refreshToken = {}; // secret
    qint64 expiresIn = 0;
    QString userId = {};
    QString email = {};
    QString displayName = {};
    QString subscription = {};
    // The credential object of the login answer, kept whole; an empty object when none.
    Json credential = Json::object();

    [[nodiscard]] bool isAuthenticated() const { return !authToken.isEmpty(); }

    // The body that hands the login to the streamer:
    // {"user": {"credential", "email", "id"}, "user_auth_token", "user_expires_in",
    //  "user_refresh_token"}. The credential's "parameters" is sent as exactly the seven
    // streaming-right keys the streamer reads, null where the stored credential has none.
    // "id" is 0 for an empty user id, a number when the id is all digits, else the text.
    [[nodiscard]] Json toLoginUserItem() const;

    // The credential takes no part in equality.
    friend bool operator==(const QobuzUser &a, const QobuzUser &b)
    {
        return a.authToken == b.authToken && a.refreshToken == b.refreshToken
            && a.expiresIn == b.expiresIn && a.userId == b.userId && a.email == b.email
            && a.displayName == b.displayName && a.subscription == b.subscription;
    }
};

} // namespace orvia
