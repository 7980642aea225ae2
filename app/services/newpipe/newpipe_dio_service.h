#pragma once

#include "core/env.h"
#include "services/web/web_dio_service.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace orvia {

// Where the video-search proxy and the maker's video web service live, and the outside video
// site whose watch links the proxy reads.
struct NewpipeBases
{
    QString proxy = {}; // the production cloud API origin + "/newpipe/v1"
    QString web = {}; // the video web service + "/pc"
    QString watch = {}; // the video site's web origin; watch links are <watch>/watch?v=<id>

    // The proxy is always on the production cloud host (or on the loopback origin `env` is
    // pointed at); the web base follows the build type.
    [[nodiscard]] static NewpipeBases of(const Env &env);

    friend bool operator==(const NewpipeBases &, const NewpipeBases &) = default;
};

// A channel that cannot be shown: the proxy refused it as a topic channel, or the reference was
// unusable or the channel not found.
class NewpipeChannelException : public std::runtime_error
{
public:
    explicit NewpipeChannelException(bool isTopicChannel);

    [[nodiscard]] bool isTopicChannel() const { return m_isTopicChannel; }

private:
    bool m_isTopicChannel;
};

// A page of the playlist search: its items and the total, absent when the reply allows none.
struct NewpipePlaylistPage
{
    QList<Json> items = {};
    std::optional<qint64> total = {};

    friend bool operator==(const NewpipePlaylistPage &, const NewpipePlaylistPage &) = default;
};

// The maker's video-search proxy (videos, stream information, links, playlists, suggestions,
// search pages, channels) and the playlist search of the maker's video web service. Replies of
// an unexpected shape give empty results; failures are thrown unless a method says otherwise.
class NewpipeDioService : public WebDioService
{
public:
    NewpipeDioService(OrviaHttpDio &http, const Env &env);

    void setBases(NewpipeBases bases) { m_bases = std::move(bases); }
    [[nodiscard]] const NewpipeBases &bases() const { return m_bases; }

    QCoro::Task<Json> youtubeTrackById(QString videoId);
    QCoro::Task<Json> streamInfo(QString videoId);
    QCoro::Task<Json> youtubeTracks(QString url);
    QCoro::Task<Json> youtubePlaylist(QString playlistUrl);
    // Cancellable with `cancelToken`; a cancelled request fails with the client's
    // cancellation.
    QCoro::Task<QStringList> suggestion(QString text, CancelTokenPtr cancelToken = nullptr);
    // "/more" with "nextPageId" (and "nextPageUrl" when also given) when a next-page id is
    // given, else "/search".
    QCoro::Task<Json> searchPage(QString query, QString type,
        std::optional<QString> nextPageId = std::nullopt,
        std::optional<QString> nextPageUrl = std::nullopt);
    // The music search's first page: the map elements of "info".
    QCoro::Task<QList<Json>> search(QString query);
    // "Authorization" of its own only for a non-empty member token.
    QCoro::Task<NewpipePlaylistPage> searchPlaylistsPage(
        QString query, int page, int size, QString memberToken);
    // Throws NewpipeChannelException for an unusable reference (nothing sent) and for an answer
    // from 400 to 499; a transport failure or a status of 500 or above gives the empty map.
    QCoro::Task<Json> channelDetail(QString reference);
    // The channel's next page after `nextPage` ("body", "ids", "url" of the previous page);
    // the empty map for an unusable reference, a status of 400 or above or a failure of the
    // client.
    QCoro::Task<Json> channelDetailMore(QString reference, Json nextPage);

    // The readers, for tests.
    [[nodiscard]] static QStringList normalizeSuggestion(const Json &reply);
    [[nodiscard]] static std::optional<QString> normalizeChannelId(const QString &reference);
    [[nodiscard]] static bool isTopicChannelError(const Json &body);
    [[nodiscard]] static NewpipePlaylistPage playlistPageOf(const Json &reply, int page, int size);
    // <watch>/watch?v=<id>, the id encoded as a query value.
    [[nodiscard]] QString watchLink(const QString &videoId) const;

private:
    QCoro::Task<Json> proxyMap(QString path, Json query, CancelTokenPtr cancelToken = nullptr);

    NewpipeBases m_bases;
};

} // namespace orvia
