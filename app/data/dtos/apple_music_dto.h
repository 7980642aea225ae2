#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/content_module.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace orvia {

// Apple Music's records: its API resources ({"id", "type", "attributes", "relationships",
// "views"}) as the app's content items and sections. Library resources have types beginning
// "library-" and ids beginning "l." (albums), "p." (playlists) or "i." (songs). Every item
// built here keeps a copy of its resource as raw, "source" set to "APPLE_MUSIC". None of these
// throws: missing or mistyped parts give empty results.
//
// Its reading of track lengths is the one the app applies to raw durations of any source (the
// queue file, the star ratings), as the sources deliver them in seconds, milliseconds,
// microseconds or fractions of a second, as numbers or as text.
class AppleMusicDto
{
public:
    AppleMusicDto() = delete;

    static inline const QString Source = QStringLiteral("APPLE_MUSIC");
    static constexpr int ImageSize = 320;
    static constexpr int ArtistImageSize = 400;

    // The item of one resource by its "type": songs and library songs are tracks, albums,
    // playlists and artists (and their library forms) the same kinds, music videos videos;
    // anything else, or an empty id, gives none. A song with a catalogue id
    // ("playParams" "catalogId") is named by it when it is a library song (by type or by an
    // "i." id); the raw copy then carries it as "id" and the library id as "_libraryId".
    [[nodiscard]] static std::optional<ContentItem> item(const Json &resource);
    // The items of the objects of a list that map, in order.
    [[nodiscard]] static QList<ContentItem> items(const Json &resources);
    // The items of "views" → view → "data".
    [[nodiscard]] static QList<ContentItem> viewItems(const Json &resource, const QString &view);
    // "views" → view → "attributes" → "title"; none when missing or empty.
    [[nodiscard]] static std::optional<QString> viewTitle(
        const Json &resource, const QString &view);
    // The items of "results" → type → first chart → "data".
    [[nodiscard]] static QList<ContentItem> chartTypeItems(const Json &charts, const QString &type);
    // {"id", "name"} of each genre of "data" with both non-empty.
    [[nodiscard]] static QList<Json> genres(const Json &response);
    // The items with their non-blank images resized to `size` × `size` (sizedUrl).
    [[nodiscard]] static QList<ContentItem> withSizedImages(QList<ContentItem> items, int size);
    // The trimmed URL resized to `size` × `size` where it names a size; none for a blank one.
    [[nodiscard]] static std::optional<QString> sizedUrl(
        const std::optional<QString> &url, int size);
    [[nodiscard]] static std::optional<QString> detailHeaderUrl(const std::optional<QString> &url);
    // The (id, name) of each artist an item's raw "relationships" "artists" "data" names, in
    // order: its "id" (entries without one left out) with its "attributes" "name", trimmed,
    // else `fallback` when that is not empty, else the id.
    [[nodiscard]] static QList<QPair<QString, QString>> relatedArtists(
        const Json &raw, const QString &fallback);
    // One section per recommendation of "data" with items, stations left out; titled by its
    // "title" "stringForDisplay" as plain text, else by the key "apple_music_recommendations".
    [[nodiscard]] static QList<ContentModule> recommendationModules(const Json &response);
    // The maker's classical catalogue as Apple Music items.
    [[nodiscard]] static QList<ContentModule> classicModules(const Json &response);
    [[nodiscard]] static QList<ContentItem> classicArtistItems(const Json &artists);

    // Whole seconds of a raw duration: a number, or a text that reads as one. From 100000 up
    // the value is divided by 1000 until it is below; then a value of 10000 or more is divided
    // by 1000 once more, and one strictly between 0 and 1 is multiplied by 1000; the result is
    // rounded, halves away from zero. 0 for nullptr, null, unreadable text, 0 and below.
    [[nodiscard]] static int durationSecondsFrom(const Json *value);
    // durationSecondsFrom of the record's first present duration: "attributes"
    // "durationInMillis" (else "duration"), the same in the "attributes" of its "data" object
    // and then of its "item" object, its own "duration", its "data" object's "duration".
    // 0 when it has none.
    [[nodiscard]] static int durationSecondsOf(const Json &record);
    // durationSecondsFrom × 1000 when positive, else 0.
    [[nodiscard]] static qint64 durationMillisFrom(const Json *value);
};

} // namespace orvia
