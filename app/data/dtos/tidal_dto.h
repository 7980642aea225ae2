#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/content_module.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The image sizes Tidal pictures are asked for, in pixels.
struct TidalImageProfile
{
    int square = 320;
    int videoWidth = 550;
    int videoHeight = 400;
};

// Tidal's answers as the app's items and rows. It reads every shape the Tidal source meets: the
// first-generation catalogue and user lists and pages, the home feed, the open API's resources
// (attributes with cover-art files), list entries that wrap their record in "item", "data" or
// "mix", mixes with their own image sets, the user's playlist folders, the category lists and
// the maker's classical catalogue.
//
// Every item carries a copy of its Tidal record with "source" "TIDAL", and never has an empty
// id. A value of an unexpected type counts as missing; nothing here throws. A type hint names
// the kind ("ALBUM", "PLAYLIST", "album", …) or a layout ("HORIZONTAL_LIST", "MIXED"); a hint
// that names a kind decides before the record's own fields.
class TidalDto
{
public:
    static constexpr TidalImageProfile imageProfile = {};

    // The core mapping; a record read as an album whose "album" is an object gives that album.
    [[nodiscard]] static std::optional<ContentItem> itemFromEntity(
        const Json &entity, const std::optional<QString> &typeHint);
    // An entry that may wrap its record in "item", "data" or "mix"; the entry's own picture
    // fields stay with the record.
    [[nodiscard]] static std::optional<ContentItem> itemFromAny(const Json &entry);
    // A list answer already cut to its entries.
    [[nodiscard]] static QList<ContentItem> items(
        const QList<Json> &entries, const std::optional<QString> &typeHint);
    // A whole answer (list or object) of a view-all page or a search: its entries, or its
    // rows' items; with a view type that names a kind, only that kind (or everything relabelled
    // when none is of it).
    [[nodiscard]] static QList<ContentItem> fromResponse(
        const Json &answer, const std::optional<QString> &viewType);
    // Favourites of `kind` ("album", "track" …), each marked "_tidalFavorite".
    [[nodiscard]] static QList<ContentItem> favorites(
        const QList<Json> &entries, const QString &kind);
    // The playlists of the user's collection folders answer (folders left out), each marked
    // "_tidalFavorite".
    [[nodiscard]] static QList<ContentItem> myCollectionPlaylists(const Json &answer);
    // Genres and moods: category items with the id `basePath` + "/" + the entry's path.
    [[nodiscard]] static QList<ContentItem> categoryItems(
        const QList<Json> &entries, const QString &basePath);
    // One card of a page or feed row; only track rows (`preferTrack`) keep tracks, card rows
    // show a track's album.
    [[nodiscard]] static std::optional<ContentItem> itemFromHomeModuleCard(
        const Json &card, const QString &moduleType, bool preferTrack = false);
    // The rows of a page ("rows" → "modules", the page's own "modules", else its "items"):
    // Tidal's own titles, rows without items left out.
    [[nodiscard]] static QList<ContentModule> modulesFromFeed(const Json &page);
    // The rows of one page of the home feed as the home tab shows them: banners, the
    // continue-listening row and the recently played row left out, each row laid out by its
    // type (shortcut grid, track list, compact grid), shortcut cards subtitled with their
    // creator ("Created by me" for `userId`). With `sortTrackLast` the track-list rows follow
    // the others.
    [[nodiscard]] static QList<ContentModule> homeModules(
        const Json &page, const QString &userId, bool sortTrackLast = true);
    // The cursor of the home feed's next page: "page" → "cursor", else "cursor"; none when
    // empty.
    [[nodiscard]] static std::optional<QString> homeCursor(const Json &page);
    [[nodiscard]] static std::optional<QString> artistImageUrl(const Json &artist);
    [[nodiscard]] static QList<ContentModule> classicModules(const Json &categories);
    [[nodiscard]] static QList<ContentItem> classicArtistItems(const Json &artists);

    // An image reference (an id "ab12-cd34", an object naming one, or an address) as an
    // address on Tidal's image host at `width` × `height`; an address is kept as it is. None
    // for an empty or "null" reference and for anything but text.
    [[nodiscard]] static std::optional<QString> tidalImage(
        const Json *reference, int width = imageProfile.square, int height = imageProfile.square);
    // The first usable cover-art file of an open API resource.
    [[nodiscard]] static std::optional<QString> v2CoverArt(const Json &resource);
    // The first picture reference in an artist record of any shape (trimmed), or none.
    [[nodiscard]] static std::optional<QString> artistImageRef(const Json &map);
};

} // namespace orvia
