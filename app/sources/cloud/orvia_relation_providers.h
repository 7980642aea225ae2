#pragma once

#include "core/device_connection.h"
#include "models/apple_music_user.h"
#include "models/bugs_user.h"
#include "models/qobuz_user.h"
#include "sources/cloud/orvia_relation_sections.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class AppleMusicContentDioService;
class BugsContentDioService;
class QobuzContentDioService;

// The related rows' providers of Qobuz, Bugs and Apple Music, over each service's web API.
// Each needs its service's login and asks nothing without it; a provider whose request fails
// throws, which leaves its seed's slot to the next seed. The services must outlive them.
namespace relation_providers {

using QobuzUserGetter = std::function<std::optional<QobuzUser>()>;
using BugsUserGetter = std::function<std::optional<BugsUser>()>;
using AppleUserGetter = std::function<std::optional<AppleMusicUser>()>;
using DeviceGetter = std::function<DeviceConnection()>;
// The Apple Music developer token ("" when none can be had).
using DevToken = std::function<QCoro::Task<QString>()>;

// An artist's newest albums; the albums Qobuz suggests from a track, in random order.
[[nodiscard]] OrviaRelationSections::Provider qobuz(
    QobuzContentDioService &content, QobuzUserGetter user);
// An artist's releases; the albums of the tracks Bugs relates to a track. Bugs knows the
// caller by the streamer's device token.
[[nodiscard]] OrviaRelationSections::Provider bugs(
    BugsContentDioService &content, BugsUserGetter user, DeviceGetter device);
// An artist's full albums then singles; random albums of the chart of a genre of the track,
// each track of one call getting a genre of its own where the catalogue allows.
[[nodiscard]] OrviaRelationSections::Provider appleMusic(
    AppleMusicContentDioService &content, AppleUserGetter user, DevToken devToken);

// Pure rules.
// The genre names of an Apple Music record ("data" "attributes" "genreNames", else its own
// "genreNames").
[[nodiscard]] QStringList genreNamesOf(const Json &raw);
// The first catalogue genre named like an unused name of the seed (the name is then used),
// else the one named like its first name; null when neither is found.
[[nodiscard]] Json uniqueGenre(
    const Json &seedRaw, const QList<Json> &catalog, QSet<QString> &used);
// The distinct albums (by id, first 20) of the tracks Bugs relates to a track.
[[nodiscard]] QList<ContentItem> bugsRelatedAlbums(const QList<Json> &tracks);
// A track's Bugs id: the first of its id, raw "clientKey", data "track_id", data "trackId"
// that reads as an integer above 0; else 0.
[[nodiscard]] qint64 bugsTrackId(const ContentItem &seed);
// What Qobuz is asked to analyse for a track of `album`.
[[nodiscard]] Json qobuzSuggestBody(qint64 trackId, const Json &album);

} // namespace relation_providers

} // namespace orvia
