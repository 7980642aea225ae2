#pragma once

#include "core/lifetime.h"
#include "sources/music/music_source_context.h"
#include "usecases/queue_sender.h"

namespace orvia {

// Playing the streamer's library: the tracks of an item collected, those the streamer cannot
// reach dropped, and the rest handed to the streamer in one busy send.
class MusicPlay
{
public:
    explicit MusicPlay(MusicSourceContext &context);

    [[nodiscard]] QCoro::Task<> playCollected(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<> playTrackItems(
        QList<ContentItem> items, int playType, bool shuffle, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<bool> isTrackPlayable(ContentItem item);

private:
    [[nodiscard]] QCoro::Task<QList<Json>> filterPlayable(QList<Json> entries);
    [[nodiscard]] QCoro::Task<QList<Json>> tracksFor(ContentItem item, PlayProgress progress);
    [[nodiscard]] QCoro::Task<QList<Json>> albumQueueTracks(ContentItem album);
    [[nodiscard]] QCoro::Task<QList<Json>> artistQueueTracks(ContentItem artist);
    [[nodiscard]] QCoro::Task<QList<Json>> cloudAlbumQueueTracks(ContentItem album);
    [[nodiscard]] QCoro::Task<QList<Json>> cloudPlaylistQueueTracks(
        ContentItem playlist, PlayProgress progress);
    [[nodiscard]] QCoro::Task<QList<Json>> musicQueueTracks(QList<Json> records);
    [[nodiscard]] QCoro::Task<> setQueue(
        QList<Json> entries, int playType, std::optional<Json> envelope, bool shuffle);

    MusicSourceContext &m_ctx;
    QueueSender m_queue;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
