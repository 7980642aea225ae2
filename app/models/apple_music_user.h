#pragma once

#include <QString>

namespace orvia {

// The Apple Music session as the streamer holds it.
struct AppleMusicUser
{
    QString userToken = {}; // secret
    QString storefront = {};
    QString displayName = {};

    friend bool operator==(const AppleMusicUser &, const AppleMusicUser &) = default;
};

} // namespace orvia
