/*
 * Declares the coroutines that send items to the streamer's queue, and the static builders that
 * turn an item or a track into a Json queue entry. The public calls take content items or
 * ready-made entries. They share borrowed session, lists and details objects, while the queue
 * sender and the lifetime belong to this class.
 */
#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "core/result_value.h"
#include "models/content_item.h"
#include "models/queue_play_mode.h"
#include "sources/content_repository.h"
#include "sources/tube/tube_content_session.h"
#include "usecases/queue_sender.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// Forward declarations are enough here, because the header holds these two only by reference.
class TubeContentDetails;
class TubeContentLists;

// Playing video-service items: the entries of the streamer's video queue and the sends; the
// contracts are TubeSource's.
class TubeContentPlay
{
public:
    TubeContentPlay(
        TubeContentSession &session, TubeContentLists &lists, TubeContentDetails &details);
    ~TubeContentPlay();
    TubeContentPlay(const TubeContentPlay &) = delete;
    TubeContentPlay &operator=(const TubeContentPlay &) = delete;

    // Parameters are taken by value throughout, since a coroutine can still be running after the
    // caller's arguments have gone.
    [[nodiscard]] QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> playItems(
        QList<ContentItem> items, QueuePlayMode mode, bool shuffle);
    // Left out, shuffle is 0 and no playlist is given.
    [[nodiscard]] QCoro::Task<> setQueue(
        QList<Json> entries, int playType, int shuffle = 0, std::optional<Json> playlist = {});
    [[nodiscard]] QCoro::Task<ResultValue<bool>> requestSetQueue(QString controlBase, int playType,
        std::optional<QString> deviceToken, QList<Json> entries, int shuffle,
        std::optional<Json> playlist);

    // The entry builders are static, so they can be called without a session or a streamer.
    [[nodiscard]] static Json videoEntry(const ContentItem &item);
    [[nodiscard]] static Json playAllEntry(const ContentItem &item);
    [[nodiscard]] static Json memberEntry(const Json &track);

private:
    [[nodiscard]] QCoro::Task<QList<Json>> playlistTrackRows(
        ContentItem item, PlayProgress progress);
    [[nodiscard]] QCoro::Task<> sendQueue(QString controlBase, QList<Json> entries, int playType,
        int shuffle, std::optional<Json> playlist);
    [[nodiscard]] static QList<Json> entriesOf(
        const QList<ContentItem> &items, const std::optional<ContentItem> &playlist, bool playAll);

    // These are references, not copies: the session, the lists and the details must outlive this
    // object.
    TubeContentSession &m_session;
    const TubeContentInputs &m_in;
    const TubeContentServices &m_services;
    TubeContentLists &m_lists;
    TubeContentDetails &m_details;
    // Declared before the lifetime. Members are destroyed in reverse order, so the lifetime ends
    // while the sender still exists.
    QueueSender m_queue;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
