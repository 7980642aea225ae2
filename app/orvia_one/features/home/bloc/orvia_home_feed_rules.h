#pragma once

#include "models/content_item.h"
#include "models/content_module.h"
#include "services/records/device_menu_records.h"

#include <QList>
#include <QString>

#include <optional>

// The decisions of the home feed tab, its banner and its sections, as values.
namespace orvia {

// A section's view-all path on the home feed: a member-playlist path loses the media types it
// carries before its first ":" (the list then follows the home filter) and keeps the rest;
// any other path is given back as it stands.
[[nodiscard]] QString orviaHomeViewAllPath(const QString &path);

enum class OrviaHomeTapKind {
    history, // value: the month key ("" for all time)
    tubeChannel, // value: the channel id
    orviaDetail, // a cloud playlist (or its own page) under the source "ORVIA"
    serviceDetail, // value: the source whose page opens
    play,
    nothing,
};

struct OrviaHomeTap
{
    OrviaHomeTapKind kind = OrviaHomeTapKind::nothing;
    QString value = {};

    friend bool operator==(const OrviaHomeTap &, const OrviaHomeTap &) = default;
};

// Where a tap on a home section's item leads: a "history:" entry opens its month, a video
// service artist its channel, a playlist of the member's cloud (or of no known service) its
// cloud page, other albums, playlists, mixes and artists the page of their source when
// `sourceKnown`, everything else plays. `source` is the item's resolved service source.
[[nodiscard]] OrviaHomeTap orviaHomeTapRoute(
    const ContentItem &item, const QString &source, bool sourceKnown);

// The streamer's home menu with the classical-video entry enabled, placed just before the
// settings entry among the enabled ones: (largest enabled order below the settings' +
// settings' order) / 2, or (settings' order − 1 + settings' order) / 2 when none is below;
// without a settings entry it keeps its own order (as a number when it reads as one).
[[nodiscard]] QList<DeviceMenuItem> rerovoveEnabledMenu(const QList<DeviceMenuItem> &menu);

// The album a tapped item of a recently-played section opens: an album is its own; otherwise
// the "album" map of the item's raw record (or of that record's "data" map) when it carries an
// id ("id", else "album_id"): an album item of that id, titled by the map's "title" (else
// "name", else the item's title), with the item's subtitle and picture, and as raw record the
// map with "source" set to the item's "source" (else the data's) when that is not empty.
// Nothing otherwise.
[[nodiscard]] std::optional<ContentItem> orviaHomeAlbumOf(const ContentItem &item);

// Whether a tapped item plays through the video service's own collection: it or any item of
// its section comes from a channel ("orviaHomeChannelRelated"), or the section shows a round
// header of a video service's channel.
[[nodiscard]] bool orviaHomeIsChannelSection(const ContentItem &item, const ContentModule &module);

} // namespace orvia
