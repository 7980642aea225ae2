#pragma once

#include "core/json.h"

#include <QString>

namespace orvia {

// The Bugs login. Compared over all fields, in order.
struct BugsUser
{
    QString accessToken = {}; // secret
    QString refreshToken = {}; // secret
    qint64 expiresIn = 0;
    QString tokenType = {};
    QString scope = {};
    QString nickname = {};
    QString productName = {};
    QString productDisplayEndDt = {};
    bool streamingYn = false;
    bool flacPremiumYn = false;
    bool adultYn = false;

    [[nodiscard]] bool isAuthenticated() const { return !accessToken.isEmpty(); }

    // The flat session map the streamer takes, in its own key order ("BUGS_StreamingYn", …,
    // "BUGS_ExpiresIn"); flags as JSON booleans, the expiry as a number.
    [[nodiscard]] Json toSessionItem() const;

    friend bool operator==(const BugsUser &, const BugsUser &) = default;
};

} // namespace orvia
