#pragma once

#include "models/content_item.h"
#include "models/content_module.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

namespace orvia {

// The Qobuz id that requests about `item` must use, which is not always the item's own id:
// items from the maker's cloud carry the cloud's record id and keep the Qobuz id elsewhere.
// The first usable value (trimmed; not empty, "0" or "null" in any case) among, for an album,
// the raw "id", the item id, the "id" of the catalogue data (the raw "data" object, or a text
// holding one), the raw and data "qobuz_id" and the raw and data "clientKey"; for other kinds
// the raw "clientKey", "qobuz_id", "id" and the item id. For an album saved on the cloud its
// record id is passed over when it comes first and another value follows. The item id when
// nothing is usable.
[[nodiscard]] QString qobuzCatalogClientKey(const ContentItem &item);

// Whether a raw map came from the maker's cloud rather than from Qobuz: its "clientKey" is
// usable (trimmed, not empty and not "null" in any case), or its "data" holds a catalogue map.
[[nodiscard]] bool qobuzIsOrviaRecord(const Json &raw);

// A map, or a text that (trimmed) begins with "{" and reads as a JSON map: the catalogue data
// a cloud record carries under "data". Nothing for anything else.
[[nodiscard]] std::optional<Json> qobuzJsonObject(const Json *value);

// A sampling rate in kHz ("maximum_sampling_rate") as the quality badge shows it: "44.1 kHz",
// "96 kHz", "2.82 kHz" (two fraction digits at most, no trailing zeros). Empty for nothing,
// blank, "0" and "null"; a text that is no number, or a zero like "0.0", shown as it is.
[[nodiscard]] QString qobuzSamplingRateLabel(const Json *value);

// Qobuz web-API maps as the app's content items. Every item keeps a copy of its map as raw,
// with "source" "QOBUZ". Pure; no I/O.
struct QobuzDto
{
    // The item of each map that gives one, in order.
    [[nodiscard]] static QList<ContentItem> items(const QList<Json> &maps, ContentItemKind kind);
    // An album, playlist, artist or track; nothing for other kinds and for a map without a
    // usable "id" (the number 0 is usable: its text is "0").
    [[nodiscard]] static std::optional<ContentItem> item(const Json &map, ContentItemKind kind);
    // A personalised playlist ("weekly"): id its "type" ("tailored" when absent), raw marked
    // "tailored" true.
    [[nodiscard]] static ContentItem tailored(const Json &map);
    // Whether the map has a wide image ("image_rectangle", else "image_rectangle_mini").
    [[nodiscard]] static bool hasLandscapeImage(const Json &map);
    // The "total" of a collection (under `key`, else under "data"."key"), cut to an integer.
    [[nodiscard]] static std::optional<qint64> collectionTotal(
        const Json &answer, std::string_view key);
    // The map entries of the collection's "items" under `key` (not looked up under "data").
    [[nodiscard]] static QList<Json> collectionItems(const Json &answer, std::string_view key);

    // The maker's classical catalogue as Qobuz items: ids from "id", else "qobuz_id"; artwork
    // from the Qobuz thumbnail, else the Apple Music one.
    [[nodiscard]] static QList<ContentModule> classicModules(const Json &response);
    [[nodiscard]] static QList<ContentItem> classicArtistItems(const Json &artists);

    // The id album and artist requests use: for an album its catalogue key when there is one;
    // else the first usable of the item id, raw "qobuz_id" and raw "clientKey" that is not the
    // item's Apple Music id ("applemusic_id"); else the Qobuz id, the client key, the item id.
    [[nodiscard]] static QString catalogId(const ContentItem &item);
    // A personalised playlist: raw "tailored" true, or raw "type" "weekly" (trimmed, any case).
    [[nodiscard]] static bool isTailoredPlaylist(const ContentItem &item);
    // The track rows of an answer: its "items" when it is a map, the map entries of that list.
    [[nodiscard]] static QList<Json> trackRows(const Json &value);
};

} // namespace orvia
