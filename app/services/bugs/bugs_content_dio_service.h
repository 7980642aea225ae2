#pragma once

#include "services/bugs/bugs_config.h"
#include "services/web/web_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

class Env;

// Who asks the Bugs open API: the device id (sent as "device_id", first in every query, even
// when empty) and the member's Bugs access token.
struct BugsCaller
{
    QString deviceId = {};
    QString token = {}; // secret
};

// One page of a Bugs list: its items in reply order and the total, absent when the reply
// allows none.
struct BugsPage
{
    QList<Json> items = {};
    std::optional<qint64> total = {};

    friend bool operator==(const BugsPage &, const BugsPage &) = default;
};

// One page of a member playlist's tracks.
struct BugsMyAlbumTracksPage
{
    QList<Json> items = {};
    bool isLast = true;
    std::optional<qint64> nextPage = {};
    std::optional<qint64> totalCount = {};

    friend bool operator==(const BugsMyAlbumTracksPage &, const BugsMyAlbumTracksPage &) = default;
};

// The Bugs open API: charts, releases, themes, editor playlists, artists, albums, tracks,
// music videos, lyrics, streaming links, search, the member's history, likes and playlists.
// Every request carries "Authorization: Bearer <token>" and "device_id"; ids are sent as one
// path segment each, and a "kind" (a path the caller picks: "track", "musicpd/album", "recent"
// …) only of plain segments. Replies are reduced to maps, lists of maps and pages; a reply of
// another shape gives empty results. Failures are thrown unless a method says otherwise. The
// requests stay out of the network log: the device id they carry stands for a device token.
class BugsContentDioService : public WebDioService
{
public:
    BugsContentDioService(OrviaHttpDio &http, const Env &env);

    void setConfig(BugsConfig config) { m_config = std::move(config); }
    [[nodiscard]] const BugsConfig &config() const { return m_config; }

    // Single records: the reply's "result" map, else the whole reply map.
    QCoro::Task<Json> streamInfo(BugsCaller caller, QString trackId, QString bitrate);
    QCoro::Task<Json> trackDetail(BugsCaller caller, QString trackId);
    QCoro::Task<Json> albumDetail(BugsCaller caller, QString albumId);
    QCoro::Task<Json> mvDetail(BugsCaller caller, QString mvId);
    QCoro::Task<Json> musicpdAlbumDetail(BugsCaller caller, QString playlistId);
    // A 404 gives the empty map.
    QCoro::Task<Json> artistDetail(BugsCaller caller, QString artistId);
    QCoro::Task<Json> lyrics(BugsCaller caller, QString trackId);

    // First pages as lists.
    QCoro::Task<QList<Json>> albumTracks(BugsCaller caller, QString albumId);
    QCoro::Task<QList<Json>> musicpdTracks(BugsCaller caller, QString playlistId);
    QCoro::Task<QList<Json>> themes(BugsCaller caller);
    QCoro::Task<QList<Json>> themeTags(BugsCaller caller, QString themeId);
    QCoro::Task<QList<Json>> artistTopTracks(BugsCaller caller, QString artistId);
    QCoro::Task<QList<Json>> artistAlbums(BugsCaller caller, QString artistId,
        QString filter = QStringLiteral("RELEASE"), int size = 30);
    // A 404 gives the empty list.
    QCoro::Task<QList<Json>> relatedTracks(BugsCaller caller, QString trackId);
    QCoro::Task<QList<Json>> relatedGenreTracks(BugsCaller caller, QString genre);
    QCoro::Task<QList<Json>> listened(BugsCaller caller, QString kind);
    QCoro::Task<QList<Json>> liked(BugsCaller caller, QString kind);
    QCoro::Task<QList<Json>> myAlbums(BugsCaller caller);
    QCoro::Task<QList<Json>> musicpdAlbums(BugsCaller caller, QString sort);
    QCoro::Task<QList<Json>> realtimeChart(BugsCaller caller);
    QCoro::Task<QList<Json>> dailyChart(BugsCaller caller, QString kind);
    QCoro::Task<QList<Json>> latest(BugsCaller caller, QString kind);
    QCoro::Task<QList<Json>> search(BugsCaller caller, QString query);

    // Pages ("page" counts from 1).
    QCoro::Task<BugsPage> artistAlbumsPage(
        BugsCaller caller, QString artistId, QString filter, int page, int size);
    QCoro::Task<BugsPage> artistTopTracksPage(
        BugsCaller caller, QString artistId, int page, int size);
    QCoro::Task<BugsPage> listenedPage(BugsCaller caller, QString kind, int page, int size);
    QCoro::Task<BugsPage> likedPage(BugsCaller caller, QString kind, int page, int size);
    QCoro::Task<BugsPage> myAlbumsPage(BugsCaller caller, int page, int size);
    // "tag_ids" goes last, only for a given, non-empty tag id.
    QCoro::Task<BugsPage> musicpdAlbumsPage(BugsCaller caller, int page, int size,
        QString sort = QStringLiteral("RECENT"), std::optional<QString> tagId = std::nullopt);
    QCoro::Task<BugsPage> dailyChartPage(BugsCaller caller, QString kind, int page, int size);
    QCoro::Task<BugsPage> realtimeChartPage(BugsCaller caller, int page, int size);
    QCoro::Task<BugsPage> latestPage(BugsCaller caller, QString kind, int page, int size);
    QCoro::Task<BugsPage> searchWithTotal(
        BugsCaller caller, QString kind, QString query, int page, int size);
    // "size" is sent only when given; Bugs pages by its own size otherwise.
    QCoro::Task<BugsMyAlbumTracksPage> myAlbumTracksPage(
        BugsCaller caller, QString playlistId, int page, std::optional<int> size = std::nullopt);

    // The member's playlists. myAlbumDetail gives absent for an empty reply and for a 404 or
    // 400 answer.
    QCoro::Task<std::optional<Json>> myAlbumDetail(BugsCaller caller, QString playlistId);
    QCoro::Task<Json> createMyAlbum(BugsCaller caller, QString title, QList<qint64> trackIds);
    QCoro::Task<Json> editMyAlbum(BugsCaller caller, qint64 playlistId, QString title);
    QCoro::Task<Json> addMyAlbumTracks(
        BugsCaller caller, qint64 playlistId, QList<qint64> trackIds);
    QCoro::Task<Json> deleteMyAlbumTracks(
        BugsCaller caller, qint64 playlistId, QList<qint64> playlistTrackIds);
    QCoro::Task<Json> deleteMyAlbums(BugsCaller caller, QList<qint64> playlistIds);
    // Likes; the reply is not read.
    QCoro::Task<> like(BugsCaller caller, QString kind, QString id);
    QCoro::Task<> unlike(BugsCaller caller, QString kind, QString id);

    // The reply readers, for the adapter's own use and for tests.
    // The map elements of "list", else of "result"'s "list", in order.
    [[nodiscard]] static QList<Json> listOf(const Json &reply);
    // The total of a page of `count` items asked for with `query` ("page", "size"), read
    // from the reply's "pager".
    [[nodiscard]] static std::optional<qint64> pagerTotal(
        const Json &reply, qsizetype count, const Json &query);
    [[nodiscard]] static BugsMyAlbumTracksPage myAlbumTracksPageOf(const Json &reply);

private:
    [[nodiscard]] RequestOptions options(QString method, const QString &path,
        const BugsCaller &caller, const Json &query = Json::object(), RequestBody body = {}) const;
    QCoro::Task<Json> result(
        QString path, BugsCaller caller, Json query = Json::object(), bool notFoundAllowed = false);
    QCoro::Task<BugsPage> listPage(
        QString path, BugsCaller caller, Json query = Json::object(), bool notFoundAllowed = false);
    QCoro::Task<QList<Json>> list(
        QString path, BugsCaller caller, Json query = Json::object(), bool notFoundAllowed = false);

    BugsConfig m_config;
};

} // namespace orvia
