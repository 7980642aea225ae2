#pragma once

#include "core/json.h"
#include "core/result_value.h"
#include "models/content_item.h"
#include "sources/tube/tube_content_types.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The maker's video service beyond the lists every source offers: the member's lists, the
// videos cached on the streamer, the video site's links read through the proxy, channels,
// genres and subscriptions, the now-playing panel's reads, and the send of a video queue.
// The video screens hold the service's source only through this interface.
//
// Every operation that reads the cloud reads the member token first; without one it answers
// its empty result and sends nothing. The reads named in each comment answer empty on failure;
// the others let failures through to the screen that asked.
class TubeMemberContent
{
public:
    virtual ~TubeMemberContent() = default;

    // The member's lists; failures reach the caller.
    [[nodiscard]] virtual QCoro::Task<QList<Json>> myFavorites() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Json>> myPlaylists() = 0;
    // The videos cached on the streamer, their pictures made absolute; empty on failure.
    [[nodiscard]] virtual QCoro::Task<QList<Json>> cacheContents() = 0;

    // The video site's links through the proxy; failures reach the caller.
    [[nodiscard]] virtual QCoro::Task<QList<Json>> youtubePlaylistItems(QString url) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Json>> youtubeTrackItems(QString url) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<Json>> youtubeShortTrack(QString videoId) = 0;

    [[nodiscard]] virtual QCoro::Task<Json> channelDetail(QString channel) = 0;
    [[nodiscard]] virtual QCoro::Task<Json> channelDetailMore(QString channel, Json nextPage) = 0;
    // Empty on failure.
    [[nodiscard]] virtual QCoro::Task<TubeRelatedChannel> playingRelatedChannel(QString channel)
        = 0;
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> playingRelatedVideos(QString videoId) = 0;

    [[nodiscard]] virtual QCoro::Task<QList<Json>> genreList() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<qint64>> genrePreference() = 0;
    [[nodiscard]] virtual QCoro::Task<> saveGenrePreference(QList<qint64> genreIds) = 0;
    [[nodiscard]] virtual QCoro::Task<Json> subscribeChannels(int page) = 0;
    [[nodiscard]] virtual QCoro::Task<> subscribe(QString channelId) = 0;
    [[nodiscard]] virtual QCoro::Task<> unsubscribe(QString channelId) = 0;
    // False without a member and on failure.
    [[nodiscard]] virtual QCoro::Task<bool> channelSubscribeStatus(QString channelId) = 0;

    // One send to the streamer at `controlBase`, counted as busy; never throws for a failing
    // send.
    [[nodiscard]] virtual QCoro::Task<ResultValue<bool>> requestSetQueue(QString controlBase,
        int playType, std::optional<QString> deviceToken, QList<Json> entries, int shuffle = 0,
        std::optional<Json> playlist = {})
        = 0;

protected:
    TubeMemberContent() = default;
    TubeMemberContent(const TubeMemberContent &) = default;
    TubeMemberContent &operator=(const TubeMemberContent &) = default;
};

} // namespace orvia
