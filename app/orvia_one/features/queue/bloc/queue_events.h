#pragma once

#include "core/completer.h"
#include "core/result_value.h"
#include "models/queue_item.h"

#include <QList>
#include <QString>

#include <optional>

// The events of QueueBloc. Each is a plain value compared over its fields; one that asks for
// an answer carries the completer its sender awaits, answered exactly once on every path.

namespace orvia {

using QueueCountReply = Completer<ResultValue<int>>;
using QueueIndexReply = Completer<ResultValue<int>>;
// True when the streamer refused the change and the queue was read again.
using QueueRefusedReply = Completer<ResultValue<bool>>;

// Loads the queue, the playing position and the recommendations; answers the entry count.
struct QueueFetchEvent
{
    std::optional<QueueCountReply> completer = {};
    bool showLoading = false;
    bool fromNotification = false;
    friend bool operator==(const QueueFetchEvent &, const QueueFetchEvent &) = default;
};

// Re-reads only the playing position.
struct QueueSyncPositionEvent
{
    friend bool operator==(const QueueSyncPositionEvent &, const QueueSyncPositionEvent &)
        = default;
};

// The tab found another row playing than the state says.
struct QueueHighlightCorrectedEvent
{
    int position = -1;
    QString playType = {};
    friend bool operator==(
        const QueueHighlightCorrectedEvent &, const QueueHighlightCorrectedEvent &)
        = default;
};

struct QueueRecommendRefreshEvent
{
    friend bool operator==(const QueueRecommendRefreshEvent &, const QueueRecommendRefreshEvent &)
        = default;
};

struct QueueRecommendOffEvent
{
    friend bool operator==(const QueueRecommendOffEvent &, const QueueRecommendOffEvent &)
        = default;
};

// Plays one entry: `globalIndex` its queue index, `modePosition` its row under `queueMode`,
// `data` its raw track record. Answers the queue index that plays.
struct QueuePlayEvent
{
    int globalIndex = -1;
    int modePosition = -1;
    QString data = {};
    QString playType = {};
    QString queueMode = {};
    QueueIndexReply completer = {};
    friend bool operator==(const QueuePlayEvent &, const QueuePlayEvent &) = default;
};

// Deletes the rows `indices` of the list shown for `playType`.
struct QueueDeleteEvent
{
    QList<int> indices = {};
    QString playType = {};
    QueueRefusedReply completer = {};
    friend bool operator==(const QueueDeleteEvent &, const QueueDeleteEvent &) = default;
};

// Sends a new order: `oldPositions` the rows in their new order, `items` the new queue and
// `origins`, for each of its entries, the queue index it had before (so the playing entry is
// followed by identity, not by an equal copy). Without origins the playing row is lost.
struct QueueReorderEvent
{
    QList<int> oldPositions = {};
    QString playType = {};
    QList<QueueItem> items = {};
    QList<int> origins = {};
    QueueRefusedReply completer = {};
    friend bool operator==(const QueueReorderEvent &, const QueueReorderEvent &) = default;
};

struct QueueSortModeEnteredEvent
{
    QList<QueueItem> items = {}; // the shown rows
    QList<int> globalIndices = {}; // their queue indices
    friend bool operator==(const QueueSortModeEnteredEvent &, const QueueSortModeEnteredEvent &)
        = default;
};

// `newIndex` is an index in the list after the row was taken out.
struct QueueSortReorderedEvent
{
    int oldIndex = 0;
    int newIndex = 0;
    friend bool operator==(const QueueSortReorderedEvent &, const QueueSortReorderedEvent &)
        = default;
};

struct QueueSortModeExitedEvent
{
    bool commit = false;
    QString playType = {};
    QueueRefusedReply completer = {};
    friend bool operator==(const QueueSortModeExitedEvent &, const QueueSortModeExitedEvent &)
        = default;
};

// Answers the new related-play mode.
struct QueueRecommendToggleEvent
{
    Completer<ResultValue<bool>> completer = {};
    friend bool operator==(const QueueRecommendToggleEvent &, const QueueRecommendToggleEvent &)
        = default;
};

// Answers `index`.
struct QueueRecommendPlayEvent
{
    int index = 0;
    QueueItem item = {};
    QueueIndexReply completer = {};
    friend bool operator==(const QueueRecommendPlayEvent &, const QueueRecommendPlayEvent &)
        = default;
};

struct QueueTypeSelectedEvent
{
    QString type = {};
    friend bool operator==(const QueueTypeSelectedEvent &, const QueueTypeSelectedEvent &)
        = default;
};

struct QueueEditModeToggledEvent
{
    friend bool operator==(const QueueEditModeToggledEvent &, const QueueEditModeToggledEvent &)
        = default;
};

struct QueueSelectionToggledEvent
{
    int index = 0;
    friend bool operator==(const QueueSelectionToggledEvent &, const QueueSelectionToggledEvent &)
        = default;
};

struct QueueSelectAllToggledEvent
{
    int count = 0;
    friend bool operator==(const QueueSelectAllToggledEvent &, const QueueSelectAllToggledEvent &)
        = default;
};

struct QueueAutoScrollCompletedEvent
{
    friend bool operator==(
        const QueueAutoScrollCompletedEvent &, const QueueAutoScrollCompletedEvent &)
        = default;
};

struct QueueLastSeenPositionSetEvent
{
    int position = -2;
    friend bool operator==(
        const QueueLastSeenPositionSetEvent &, const QueueLastSeenPositionSetEvent &)
        = default;
};

struct QueueMoveButtonVisibilityChangedEvent
{
    bool visible = false;
    friend bool operator==(const QueueMoveButtonVisibilityChangedEvent &,
        const QueueMoveButtonVisibilityChangedEvent &)
        = default;
};

} // namespace orvia
