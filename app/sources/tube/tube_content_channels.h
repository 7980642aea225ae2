/*
 * Declares a non-copyable class whose operations are coroutines: each hands back a QCoro task that
 * the caller has to await for the result. Text, JSON and items are taken by value, so a task owns
 * its arguments across suspensions and a caller's temporaries may end. The session is only
 * borrowed.
 */
#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "sources/tube/tube_content_session.h"
#include "sources/tube/tube_content_types.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The video service's channels, the player's panels, genres, subscriptions and share links;
// the contracts are TubeSource's.
class TubeContentChannels
{
public:
    explicit TubeContentChannels(TubeContentSession &session);
    ~TubeContentChannels();
    TubeContentChannels(const TubeContentChannels &) = delete;
    TubeContentChannels &operator=(const TubeContentChannels &) = delete;

    [[nodiscard]] QCoro::Task<Json> channelDetail(QString channel);
    [[nodiscard]] QCoro::Task<Json> channelDetailMore(QString channel, Json nextPage);
    [[nodiscard]] QCoro::Task<TubeRelatedChannel> playingRelatedChannel(QString channel);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedVideos(QString videoId);

    [[nodiscard]] QCoro::Task<QList<Json>> genreList();
    [[nodiscard]] QCoro::Task<QList<qint64>> genrePreference();
    [[nodiscard]] QCoro::Task<> saveGenrePreference(QList<qint64> genreIds);
    [[nodiscard]] QCoro::Task<Json> subscribeChannels(int page);
    [[nodiscard]] QCoro::Task<> subscribe(QString channelId);
    [[nodiscard]] QCoro::Task<> unsubscribe(QString channelId);
    [[nodiscard]] QCoro::Task<bool> channelSubscribeStatus(QString channelId);

    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item);

private:
    // A reference, not an owner: the session must outlive this object and the tasks still running
    // on it.
    TubeContentSession &m_session;
    // Held by reference too, so its owner has to stay alive equally long.
    const TubeContentServices &m_services;
};

} // namespace orvia
