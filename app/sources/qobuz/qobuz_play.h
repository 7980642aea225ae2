#pragma once

#include "core/lifetime.h"
#include "sources/qobuz/qobuz_source_context.h"
#include "usecases/queue_sender.h"

namespace orvia {

class QobuzPlaylistPages;

// Playing Qobuz items on the streamer: the tracks are gathered from Qobuz, cleaned and sent at
// "qobuz_set_queue" after the streamer's Qobuz login was read back. See QobuzSource
// for the refusals.
class QobuzPlay
{
public:
    QobuzPlay(QobuzSourceContext &context, QobuzPlaylistPages &playlists)
        : m_ctx(context)
        , m_playlists(playlists)
        , m_queue(&context.in().busy,
              {.qobuz = &context.in().services.play, .tube = &context.in().services.ziruzIruzPlay})
    { }

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> queueItems(
        QList<ContentItem> items, int playType, std::optional<ContentItem> playlist);

private:
    [[nodiscard]] QCoro::Task<QList<Json>> tracksFor(
        ContentItem item, QString token, PlayProgress progress);
    [[nodiscard]] QCoro::Task<QList<Json>> artistPlayTracks(QString artistId, QString token);
    // Sends through the queue sender; the tracks it sent.
    [[nodiscard]] QCoro::Task<QList<Json>> sendQueue(QString base, int playType,
        std::optional<ContentItem> playlist, QList<Json> tracks, bool shuffle);

    QobuzSourceContext &m_ctx;
    QobuzPlaylistPages &m_playlists;
    QueueSender m_queue;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
