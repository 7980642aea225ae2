#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/tidal_user.h"
#include "sources/content_repository.h"
#include "usecases/queue_sender.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class TidalContentDetails;
class TidalContentSession;
struct TidalContentInputs;

// Playing Tidal items: the streamer gets Tidal's own track (or video) records at
// "tidalPlay_set_queue" (".video"), after the streamer's Tidal login was read back; what an
// item lacks is fetched from Tidal first, lists in batches. The video service's own items play
// through that service. Failures are those TidalSource tells.
class TidalContentPlay
{
public:
    TidalContentPlay(TidalContentSession &session, TidalContentDetails &details);
    ~TidalContentPlay();
    TidalContentPlay(const TidalContentPlay &) = delete;
    TidalContentPlay &operator=(const TidalContentPlay &) = delete;

    // `progress` may be empty.
    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist);
    // The items' records sent with `playType`, not shuffled.
    [[nodiscard]] QCoro::Task<> queueItems(
        QList<ContentItem> items, int playType, std::optional<ContentItem> playlist);

private:
    struct Gathered
    {
        QList<Json> records;
        bool videos = false;
    };

    [[nodiscard]] QCoro::Task<std::optional<Gathered>> gather(
        ContentItem item, TidalUser user, PlayProgress progress);
    [[nodiscard]] QCoro::Task<QList<Json>> playlistRecords(
        ContentItem item, TidalUser user, PlayProgress progress);
    [[nodiscard]] QCoro::Task<QList<Json>> allArtistTopTracks(
        QString artistId, TidalUser user, PlayProgress progress);
    [[nodiscard]] QCoro::Task<std::optional<Json>> hydratedDeviceTrack(
        ContentItem item, TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<Json>> fetchVideoTrack(
        ContentItem item, TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<Json>> recordFor(
        ContentItem item, TidalUser user, bool video);
    [[nodiscard]] QCoro::Task<QList<Json>> deviceTracksForPlay(
        QList<ContentItem> items, bool video);
    [[nodiscard]] QCoro::Task<> sendQueue(QString base, int playType,
        std::optional<ContentItem> playlist, QList<Json> records, bool video, bool shuffle);

    TidalContentSession &m_session;
    const TidalContentInputs &m_in;
    TidalContentDetails &m_details;
    QueueSender m_queue;
    Lifetime m_lifetime;
};

} // namespace orvia
