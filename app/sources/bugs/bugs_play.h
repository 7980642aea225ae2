#pragma once

#include "core/lifetime.h"
#include "sources/bugs/bugs_source_context.h"
#include "sources/bugs/bugs_stream_resolver.h"
#include "usecases/queue_sender.h"

namespace orvia {

class BugsPlaylistTracks;

// Playing Bugs items: the track (or music-video) maps gathered for an item or a list go to the
// streamer at "bugs_set_queue" after the session check, or, when this computer is the target, are
// resolved to streams and played here. See BugsSource for the refusals.
class BugsPlay
{
public:
    BugsPlay(BugsSourceContext &context, BugsPlaylistTracks &playlists);

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> queueItems(QList<ContentItem> items, bool localAllowed,
        int playType, std::optional<ContentItem> playlist);

private:
    // Where entries gathered for a request go and how they are queued there.
    struct Delivery
    {
        int playType = 0;
        std::optional<ContentItem> playlist = {};
        bool video = false;
        bool shuffle = false;
        // Whether the request plays on this computer when that is the target.
        bool localAllowed = true;
    };

    // To this computer (music only, as a new queue, signed in; AppError "bugs_login_required",
    // "bugs_local_video_unsupported", "bugs_local_queue_unsupported" otherwise, and
    // "bugs_local_stream_failed" when no track gets a stream) or to the streamer after the
    // session check.
    [[nodiscard]] QCoro::Task<> deliver(QList<Json> entries, Delivery how);
    [[nodiscard]] QCoro::Task<QList<Json>> tracksFor(ContentItem item, PlayProgress progress);
    [[nodiscard]] QCoro::Task<std::optional<Json>> deviceMvTrack(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<Json>> deviceTracks(QList<ContentItem> items);
    [[nodiscard]] QCoro::Task<> sendQueue(QString base, int playType,
        std::optional<ContentItem> playlist, QList<Json> entries, bool video, bool shuffle);
    [[nodiscard]] QCoro::Task<> playLocally(QList<Json> entries);

    BugsSourceContext &m_ctx;
    BugsPlaylistTracks &m_playlists;
    BugsStreamResolver m_resolver;
    QueueSender m_queue;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
