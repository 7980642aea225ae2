#pragma once

#include "core/lifetime.h"
#include "sources/apple_music/apple_music_source_context.h"
#include "usecases/queue_sender.h"

namespace orvia {

class AppleMusicArtistIds;
class AppleMusicPagers;
class AppleMusicTrackLists;

// Playing Apple Music on the streamer: the songs gathered for an item, checked against the
// streamer's login and sent as its queue.
class AppleMusicPlay
{
public:
    AppleMusicPlay(AppleMusicSourceContext &context, AppleMusicTrackLists &tracks,
        AppleMusicPagers &pagers, AppleMusicArtistIds &artists);

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, int playType, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> queueItems(
        QList<ContentItem> items, int playType, std::optional<ContentItem> playlist);
    [[nodiscard]] static QList<Json> deviceTracksFromSongItems(const QList<ContentItem> &items);

private:
    [[nodiscard]] QCoro::Task<> pushSessionBeforePlay(QString base);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> fetchAllTracks(
        ContentItem item, PlayProgress progress);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> artistSongs(
        ContentItem item, PlayProgress progress);
    [[nodiscard]] QCoro::Task<> sendQueue(DeviceConnection connection, int playType,
        std::optional<ContentItem> playlist, QList<Json> tracks, bool shuffle);
    [[nodiscard]] DeviceConnection connectionOrFail() const;

    AppleMusicSourceContext &m_ctx;
    AppleMusicTrackLists &m_tracks;
    AppleMusicPagers &m_pagers;
    AppleMusicArtistIds &m_artists;
    QueueSender m_queue;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
