#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/queue_play_mode.h"
#include "sources/kugou/kugou_content_session.h"
#include "sources/kugou/kugou_lyrics.h"
#include "usecases/queue_sender.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class KugouContentDetails;

// Playing Kugou items: the streamer gets Kugou's own track maps at "kugouPlay_set_queue" after
// its Kugou login was read back; and the lyrics of a playing song. The contracts are
// KugouSource's.
class KugouContentPlay
{
public:
    KugouContentPlay(KugouContentSession &session, KugouContentDetails &details);
    ~KugouContentPlay();
    KugouContentPlay(const KugouContentPlay &) = delete;
    KugouContentPlay &operator=(const KugouContentPlay &) = delete;

    [[nodiscard]] QCoro::Task<> play(ContentItem item, QueuePlayMode mode, bool shuffle);
    [[nodiscard]] QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<QList<KugouLyricLine>> lyrics(QString songId, QString quality);

    [[nodiscard]] static Json deviceTrack(const ContentItem &item);
    [[nodiscard]] static std::optional<Json> kugouPlaylistBody(
        const std::optional<ContentItem> &item);

private:
    [[nodiscard]] QCoro::Task<QList<Json>> tracksFor(ContentItem item);
    [[nodiscard]] QCoro::Task<Json> hydrateBannerTrack(ContentItem item);
    [[nodiscard]] QCoro::Task<> queueTracks(
        QList<Json> tracks, int playType, std::optional<ContentItem> playlist, bool shuffle);

    KugouContentSession &m_session;
    const KugouContentInputs &m_in;
    KugouContentDetails &m_details;
    QueueSender m_queue;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
