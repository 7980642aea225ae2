#pragma once

#include "core/lifetime.h"
#include "sources/cloud/orvia_home_context.h"
#include "usecases/queue_sender.h"

namespace orvia {

class OrviaHomeDetails;

// Playing and queueing the items of a mixed cloud list: whole albums and artists of another
// service and channel videos of the video service go to their own source, everything else to
// the streamer's generic queue, after the streamer was asked to hold the logins of the
// services the tracks come from.
class OrviaHomePlay
{
public:
    OrviaHomePlay(OrviaHomeContext &context, OrviaHomeDetails &details)
        : m_ctx(context)
        , m_details(details)
        , m_queue(context.in().busy, {.queue = &context.services().queue})
    { }

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist);

private:
    struct QueueOptions
    {
        std::optional<ContentItem> playlist = {};
        bool secondsDuration = false;
        bool shuffle = false;
    };

    [[nodiscard]] ContentRepository *tubeRepositoryFor(const QList<ContentItem> &items) const;
    [[nodiscard]] static QCoro::Task<> handOver(ContentRepository *source, ContentItem item,
        QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> loadPlaylistTracks(
        ContentItem playlist, PlayProgress progress);
    [[nodiscard]] QCoro::Task<> addToQueue(
        QList<ContentItem> items, int playType, QueueOptions options);
    [[nodiscard]] QCoro::Task<> ensureQueueSessions(QList<ContentItem> items, QString base);

    OrviaHomeContext &m_ctx;
    OrviaHomeDetails &m_details;
    QueueSender m_queue;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
