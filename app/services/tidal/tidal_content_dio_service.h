#pragma once

#include "services/tidal/tidal_dio_service.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One page of a Tidal list: its records and the answer's "totalNumberOfItems", when it has
// one.
struct TidalPage
{
    QList<Json> items;
    std::optional<qint64> total;
};

// Every item of a list read page after page. Reading stops after MaxPages pages; `truncated`
// then says that the list goes on beyond `items`, so a caller that plays the list can say
// it plays only the first part.
struct TidalItemList
{
    QList<Json> items;
    bool truncated = false;
};

// The app's client of the Tidal web API: the catalogue (tracks, videos, albums, artists,
// mixes, playlists and their items, pages, categories, lists, search), the home feed and web
// page paths, the open API lookups, and the changes to the user's library (favourites, own
// playlists). Every operation takes the access token and, where it sends one, the country
// code ("cc"); records are handed on as Tidal sent them. Ids go into paths as one encoded
// segment each, path texts segment by segment. Absolute links from answers are followed only
// to the Tidal hosts over https (else TidalLinkRefusedError). Failures of the client are
// thrown unless an operation says otherwise.
class TidalContentDioService : public TidalDioService
{
public:
    using TidalDioService::TidalDioService;

    static constexpr int PageLimit = 50;
    static constexpr int MaxPages = 30;
    static inline const QString ClientVersion = QStringLiteral("2026.05.26");

    // Catalogue. "NF": a 404 gives an empty list or map.
    QCoro::Task<Json> track(QString id, QString cc, QString token);
    QCoro::Task<Json> video(QString id, QString cc, QString token);
    QCoro::Task<Json> album(QString id, QString cc, QString token);
    QCoro::Task<QList<Json>> albumTracks(QString id, QString cc, QString token);
    QCoro::Task<QList<Json>> albumCredits(QString id, QString cc, QString token); // NF
    QCoro::Task<Json> albumReview(QString id, QString cc, QString token); // NF
    QCoro::Task<Json> artistInfo(QString id, QString cc, QString token); // NF
    QCoro::Task<Json> artistBio(QString id, QString cc, QString token); // NF
    QCoro::Task<QList<Json>> artistTopTracks(QString id, QString cc, QString token, int offset = 0);
    QCoro::Task<QList<Json>> artistAlbums(QString id, QString cc, int limit, QString token,
        QString filter = QStringLiteral("ALBUMS"));
    QCoro::Task<QList<Json>> artistVideos(QString id, QString cc, QString token); // NF
    QCoro::Task<QList<Json>> artistSimilar(QString id, QString cc, QString token); // NF
    QCoro::Task<QList<Json>> artistRadio(QString id, QString cc, QString token);
    QCoro::Task<QList<Json>> trackRadio(QString id, QString cc, QString token);
    QCoro::Task<QList<Json>> trackRecommendations(QString id, QString cc, QString token); // NF
    QCoro::Task<QList<Json>> trackContributors(QString id, QString cc, QString token); // NF
    QCoro::Task<Json> tracksByIsrc(QString cc, QString isrc, QString token);
    QCoro::Task<Json> mix(QString id, QString cc, QString token); // NF
    // Absent when the playlist is gone (404).
    QCoro::Task<std::optional<Json>> playlistDetail(QString uuid, QString cc, QString token);
    // `kind` is "playlists", "albums" or "mixes"; the limit is at most 50.
    QCoro::Task<TidalPage> playlistItemsPage(QString id, QString kind, QString cc, int limit,
        int offset, QString token, QString orderDirection = {});
    // All pages of the items, 50 at a time, at most MaxPages pages; an item whose id came
    // before is kept once. A failing page fails the whole read.
    QCoro::Task<TidalItemList> playlistItems(
        QString id, QString kind, QString cc, QString token, QString orderDirection = {});
    QCoro::Task<Json> search(
        QString cc, QString query, QString token, QString types, int limit = 10, int offset = 0);
    // `extraQuery` members follow the fixed query members.
    QCoro::Task<Json> page(
        QString name, QString cc, QString token, std::optional<Json> extraQuery = std::nullopt);
    QCoro::Task<TidalPage> categoryPage(
        QString path, QString cc, QString token, int limit = 50, int offset = 0, bool paged = true);
    QCoro::Task<QList<Json>> category(QString path, QString cc, QString token);
    QCoro::Task<TidalPage> listPathPage(QString path, QString cc, int limit, int offset,
        QString order, QString orderDirection, QString token);
    QCoro::Task<QList<Json>> listPath(
        QString path, QString cc, QString token, QString order = {}, QString orderDirection = {});
    QCoro::Task<Json> rawPath(
        QString path, QString cc, int limit, int offset, QString token, QString filter = {});

    // Second generation: feed, web pages, collection folders, subscription.
    QCoro::Task<Json> homeFeed(QString cc, QString token, QString cursor = {});
    // `path` is a page path under the web base, or a whole https address at a Tidal host.
    QCoro::Task<Json> rawPathV2(
        QString path, QString cc, QString itemId, int limit, int offset, QString token);
    QCoro::Task<Json> myCollectionFolders(
        QString cc, int limit, int offset, QString order, QString orderDirection, QString token);
    QCoro::Task<Json> subscription(qint64 userId, QString cc, QString token);

    // Favourites: `kind` is "track", "album", "artist", "video", "playlist" or "mix".
    QCoro::Task<> addFavorite(
        qint64 userId, QString kind, QString itemId, QString cc, QString token);
    QCoro::Task<> removeFavorite(
        qint64 userId, QString kind, QString itemId, QString cc, QString token);

    // The user's playlists. The created playlist's map names it under "uuid" (taken from the
    // "location" header when the body does not); without an id anywhere the map is returned
    // as it came.
    QCoro::Task<Json> createUserPlaylist(
        QString cc, QString description, QString title, QString token, qint64 userId);
    // The answer's status (0 without one); 200 means done.
    QCoro::Task<int> updatePlaylist(
        QString description, QString uuid, QString title, QString token);
    // `itemIds` joined by ",".
    QCoro::Task<Json> addPlaylistItems(
        QString itemIds, QString uuid, QString token, int toIndex = 0);
    // `positions`: zero-based positions joined by ",".
    QCoro::Task<> deletePlaylistItems(QString positions, QString uuid, QString token);
    // A playlist that is already gone (404) counts as deleted.
    QCoro::Task<> deletePlaylist(QString uuid, QString cc, QString token);

    // Open API lookups; `ids` joined by ",".
    QCoro::Task<Json> artworksByIds(QString cc, QString ids, QString token);
    QCoro::Task<Json> playlistsByIds(QString cc, QString ids, QString token);
    QCoro::Task<Json> playlistCoverArtRelationship(QString cc, QString id, QString token);
    // The first page for `query`, or the page of `nextLink` (an answer's "next" link).
    QCoro::Task<Json> searchPlaylistIds(
        QString cc, std::optional<QString> nextLink, QString query, QString token);

    // Reply rules.
    // The first list among the body itself, "items" and the "items" of "tracks", "albums",
    // "playlists", "videos", "artists"; only its objects.
    [[nodiscard]] static QList<Json> extractItems(const Json &body);
    // "totalNumberOfItems" as an integer, or its decimal text.
    [[nodiscard]] static std::optional<qint64> totalCount(const Json &body);
    // The "id", else "uuid", of the item or of its "item" or "data" object, as text.
    [[nodiscard]] static std::optional<QString> itemKey(const Json &item);
    // The playlist id in a reply: "uuid", "id", then those of "data", trimmed, not "null".
    [[nodiscard]] static QString tidalPlaylistId(const Json &reply);
    // An answer's next-page link made absolute against the open API base (`fallback` when the
    // link is absent or empty). Not checked here: the caller checks the host.
    [[nodiscard]] QString resolveTidalV2Url(
        const std::optional<QString> &link, const QString &fallback) const;

private:
    [[nodiscard]] RequestOptions apiGet(
        const QString &path, const QString &token, Json query) const;
    [[nodiscard]] static HttpHeaders standardHeaders(const QString &token);
    [[nodiscard]] static Json countryQuery(const QString &cc);
    [[nodiscard]] static Json itemsQuery(const QString &kind, const QString &cc, int limit,
        int offset, const QString &orderDirection);

    QCoro::Task<Json> sendForBody(RequestOptions options);
    QCoro::Task<Json> sendForMap(RequestOptions options);
    // Sends with 404 accepted; a 404 gives null.
    QCoro::Task<Json> sendAllowingNotFound(RequestOptions options);
    QCoro::Task<Json> openApiGet(QString url, QString token);
};

} // namespace orvia
