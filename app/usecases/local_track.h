#pragma once

#include <QString>

#include <optional>

namespace orvia {

// One stream that this computer can play itself (the Bugs source resolves tracks to these).
struct LocalTrack
{
    QString trackId = {}; // the service's track id, not empty
    QString url = {}; // the direct stream address, not empty
    QString title = {};
    QString artists = {}; // the artist names as one text
    QString albumTitle = {}; // empty when unknown
    std::optional<QString> imageUrl = {};
    int durationSec = 0; // 0 when unknown
    QString serviceType = QStringLiteral("BUGS");

    friend bool operator==(const LocalTrack &, const LocalTrack &) = default;
};

} // namespace orvia
