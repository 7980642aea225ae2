#pragma once

#include "core/json.h"

#include <QMetaType>
#include <QString>

namespace orvia {

// The user's Tidal subscription.
struct TidalSubscription
{
    QString type = {};
    QString validUntil = {}; // the date part of the end date
    QString highestSoundQuality = {};
    QString status = {};

    // From the subscription answer, flat or with a nested "subscription" object: the end date
    // and status are looked up outside first, the type inside first; the quality is the first
    // non-blank of its two spellings, outside then inside.
    [[nodiscard]] static TidalSubscription fromJson(const Json &map);

    friend bool operator==(const TidalSubscription &, const TidalSubscription &) = default;
};

// Progress of a Tidal library sync on the streamer.
struct TidalSyncState
{
    QString syncType = {};
    QString syncingName = {};
    int curPos = 0;
    int totalPos = 0;

    // A sync runs while the syncing name is non-empty and not "NONE" in any letter case.
    [[nodiscard]] bool isRunning() const;

    // Reads camel-case or snake-case keys. The answer is read from its "data" object unless
    // the syncing name stands at the top level.
    [[nodiscard]] static TidalSyncState fromJson(const Json &map);

    friend bool operator==(const TidalSyncState &, const TidalSyncState &) = default;
};

} // namespace orvia

// Carried by value in QVariant and in test tables.
Q_DECLARE_METATYPE(orvia::TidalSubscription)
Q_DECLARE_METATYPE(orvia::TidalSyncState)
