/*
 * Drives the queue screen: calls from the UI and events from the app become bloc events, and their
 * handlers emit new states. Loading, playing and editing are handled by three part objects, while
 * simple view flags are handled here. Calls that need an answer send a reply object along with the
 * event and await its future, turning failures into plain values for QML. Every state change
 * passes through one hook that refreshes the two row models, and only when what they show has
 * changed.
 */
#include "orvia_one/features/queue/bloc/queue_bloc.h"

#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/queue/bloc/queue_edits.h"
#include "orvia_one/features/queue/bloc/queue_loading.h"
#include "orvia_one/features/queue/bloc/queue_plays.h"
#include "orvia_one/shared/queue/queue_types.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QueueBloc::QueueBloc(Inputs inputs, QObject *parent)
    : AbstractQueueBloc(parent), m_inputs(std::move(inputs)), m_positions(m_inputs.clock)
{
    m_model.setClock(&m_inputs.clock);
    m_recommendModel.setClock(&m_inputs.clock);
    // The order matters: registerHandlers() dereferences the parts made here, and subscribe()
    // comes last so that no outside event can add a bloc event before its handler exists.
    makeParts();
    registerHandlers();
    subscribe();
}

QueueBloc::~QueueBloc()
{
    // A bloc destroyed without close() still drops its timer and subscriptions. The class name is
    // spelled out because virtual calls in a destructor do not reach a derived class anyway.
    QueueBloc::close();
}

void QueueBloc::makeParts()
{
    const QueueHolder &holder = *this;
    // The callback captures the address of the event controller rather than the bloc, so the
    // controller has to outlive the loading part.
    m_loading = std::make_unique<QueueLoading>(QueueLoading::Inputs{.holder = holder,
        .queue = m_inputs.queue,
        .positions = m_positions,
        .fileUnreadable
        = [events = &m_inputs.events] { events->publish(QueueFileUnreadableEvent{}); }});
    m_edits = std::make_unique<QueueEdits>(
        QueueEdits::Inputs{.holder = holder, .queue = m_inputs.queue});
    m_plays = std::make_unique<QueuePlays>(QueuePlays::Inputs{
        .holder = holder,
        .queue = m_inputs.queue,
        .busy = m_inputs.busy,
        .clock = m_inputs.clock,
        .positions = m_positions,
        .suspendStatePoll = m_inputs.suspendStatePoll,
        .scheduleStatePoll = m_inputs.scheduleStatePoll,
    });
}

void QueueBloc::registerHandlers()
{
    QueueLoading &loading = *m_loading;
    onPart(loading, &QueueLoading::onFetch);
    onPart(loading, &QueueLoading::onSyncPosition);
    onPart(loading, &QueueLoading::onHighlightCorrected);
    onPart(loading, &QueueLoading::onRecommendRefresh);
    onPart(loading, &QueueLoading::onRecommendOff);

    QueuePlays &plays = *m_plays;
    onPart(plays, &QueuePlays::onPlay);
    onPart(plays, &QueuePlays::onRecommendToggle);
    onPart(plays, &QueuePlays::onRecommendPlay);

    QueueEdits &edits = *m_edits;
    onPart(edits, &QueueEdits::onDelete);
    onPart(edits, &QueueEdits::onReorder);
    onPart(edits, &QueueEdits::onSortModeEntered);
    onPart(edits, &QueueEdits::onSortReordered);
    onPart(edits, &QueueEdits::onSortModeExited);

    // These handlers touch view state only and send nothing to the queue.
    on(&QueueBloc::onTypeSelected);
    on(&QueueBloc::onEditModeToggled);
    on(&QueueBloc::onSelectionToggled);
    on(&QueueBloc::onSelectAllToggled);
    on(&QueueBloc::onAutoScrollCompleted);
    on(&QueueBloc::onLastSeenPositionSet);
    on(&QueueBloc::onMoveButtonVisibilityChanged);
}

bool QueueBloc::isRecommendHold()
{
    return m_positions.isRecommendHold();
}

void QueueBloc::close()
{
    // The timer and the subscriptions both add events, so they are cut off before the base class
    // closes.
    m_reloadTimer.cancel();
    m_subscriptions.clear();
    Bloc::close();
}

void QueueBloc::subscribe()
{
    EventController &events = m_inputs.events;
    // Also for the same streamer: its queue may have changed while the app was away from it.
    const auto reload = [this] { add(QueueFetchEvent{.completer = QueueCountReply{}}); };
    // A changed device and a restored connection lead to the same full load; its reply is not
    // awaited here.
    m_subscriptions.push_back(events.subscribe<DeviceChangedEvent>(
        this, [reload](const DeviceChangedEvent &) { reload(); }));
    m_subscriptions.push_back(events.subscribe<DeviceOnlineRestoredEvent>(
        this, [reload](const DeviceOnlineRestoredEvent &) { reload(); }));
    m_subscriptions.push_back(events.subscribe<DeviceNotiEvent>(
        this, [this](const DeviceNotiEvent &event) { onNotification(event.messageType); }));
}

// The type strings are matched letter for letter, so their spelling must stay; other types are
// ignored. The two queue messages share one timer, which each new message starts over: messages at
// 0, 100 and 300 ms give a single load at 700 ms.
void QueueBloc::onNotification(const QString &messageType)
{
    if (messageType == u"recommand_data_change"_s) {
        add(QueueRecommendRefreshEvent{});
    } else if (messageType == u"recommand_off_noti"_s) {
        add(QueueRecommendOffEvent{});
    } else if (messageType == u"queue_play"_s || messageType == u"queue_recent_track_add"_s) {
        // The streamer sends these in bursts while it fills the queue: one load after the last.
        m_reloadTimer = m_inputs.clock.singleShot(
            Ms(400), this, [this] { add(QueueFetchEvent{.fromNotification = true}); });
    }
}

// Maps shown rows to queue positions: the result's place is the row, its value the index in
// `items`. With types A, B, A and the filter A it is 0, 2, in ascending order.
QList<int> QueueBloc::indicesOfType(const QList<QueueItem> &items, const QString &type)
{
    QList<int> indices;
    indices.reserve(items.size());
    const bool all = type == QueueTypes::Total;
    for (int i = 0; i < items.size(); ++i) {
        if (all || QueueTypes::of(items.at(i).playTag()) == type)
            indices.append(i);
    }
    return indices;
}

// Builds the rows from the state alone. Each row's `entry` points into `shown.items`, while
// `queueIndex` is the place in the whole queue, and the two differ only in sort mode.
QueueShownRows QueueBloc::shownRows(const QueueLoadedState &s)
{
    using Row = QueueShownRows::Row;
    QueueShownRows shown;
    const auto add = [&](int entry, int queueIndex) {
        // Read before the append, so it is the number of the row being added. Selection is kept by
        // this shown row number, not by queue index.
        const int row = int(shown.rows.size());
        // The test for >= 0 keeps a row of unknown origin (-1) from matching a current position of
        // -1.
        shown.rows.append(Row{.entry = entry,
            .queueIndex = queueIndex,
            .isCurrent = queueIndex >= 0 && queueIndex == s.currentPosition,
            .isSelected = s.editMode && s.selected.contains(row)});
    };
    if (s.sortMode && s.sortItems) {
        shown.items = *s.sortItems;
        shown.rows.reserve(shown.items.size());
        for (int i = 0; i < shown.items.size(); ++i) {
            // Two steps lead back to the queue: with sortOriginal 2, 0, 1 and sortGlobalIndices 4,
            // 7, 9, row 0 was row 2 before sorting and sits at queue index 9. Without sortOriginal
            // a row counts as unmoved; without an index it gets -1.
            const int original = s.sortOriginal ? s.sortOriginal->value(i, i) : i;
            add(i, s.sortGlobalIndices.value(original, -1));
        }
        return shown;
    }
    shown.items = s.items;
    const QList<int> indices = indicesOfType(s.items, s.selectedType);
    shown.rows.reserve(indices.size());
    // `shown.items` is the full queue here, filtered or not, so one index serves both as entry and
    // as queue index.
    for (const int index : indices)
        add(index, index);
    return shown;
}

void QueueBloc::onStateChanged(const QueueState &previous)
{
    const QueueLoadedState &a = previous.loaded;
    const QueueLoadedState &b = state().loaded;
    // Most new states change only flags the rows do not show; the rows are built again only
    // when something they show changed. (List comparison is quick when both share their data.)
    const bool sameRows = previous.kind == state().kind && a.items == b.items
        && a.currentPosition == b.currentPosition && a.selectedType == b.selectedType
        && a.editMode == b.editMode && a.sortMode == b.sortMode && a.selected == b.selected
        && a.sortItems == b.sortItems && a.sortOriginal == b.sortOriginal
        && a.sortGlobalIndices == b.sortGlobalIndices;
    if (!sameRows)
        m_model.setRows(shownRows(b));
    // Compared on its own, so a change in the queue leaves the recommended rows alone and the
    // other way round.
    if (a.recommendItems != b.recommendItems) {
        QList<QueueRow> rows;
        rows.reserve(b.recommendItems.size());
        for (const QueueItem &item : b.recommendItems)
            rows.append({.item = item, .queueIndex = int(rows.size())});
        m_recommendModel.setRows(std::move(rows));
    }
}

// Turns the outcome of a request into a toast text key, where an empty string means no toast. An
// error gives "error_try_again", true gives the update text, and false or no value gives nothing.
QCoro::Task<QString> QueueBloc::toastKeyOf(QCoro::Task<ResultValue<bool>> reply)
{
    try {
        const ResultValue<bool> result = co_await std::move(reply);
        if (result.error)
            co_return u"error_try_again"_s;
        co_return result.data.value_or(false) ? u"popup_queue_update_title"_s : QString();
    } catch (const AbandonedCompleterError &) {
        // The holder was closed before it took the request: nothing to tell.
    } catch (const std::exception &error) {
        Logging::caught(u"queue.reply"_s, error);
    }
    co_return QString();
}

QCoro::QmlTask QueueBloc::blocToFetch(bool showLoading)
{
    QueueCountReply reply;
    // The event carries the reply whose future is awaited below, so the handler's answer ends the
    // wait.
    add(QueueFetchEvent{.completer = reply, .showLoading = showLoading});
    // The future goes in as a parameter, not a capture: the coroutine keeps its parameters in its
    // own frame, while captures would die with this temporary lambda at its first suspension. The
    // other inline coroutines here do the same.
    return [](QCoro::Task<ResultValue<int>> answer) -> QCoro::Task<int> {
        try {
            const ResultValue<int> result = co_await std::move(answer);
            // QML gets 0 for an error without data just as for an empty queue.
            co_return result.data.value_or(0);
        } catch (const std::exception &) {
            co_return 0;
        }
    }(reply.future());
}

QCoro::QmlTask QueueBloc::blocToPlay(int globalIndex, const QString &playType, int modePosition,
    const QString &queueMode, const QString &data)
{
    QueueIndexReply reply;
    add(QueuePlayEvent{.globalIndex = globalIndex,
        .modePosition = modePosition,
        .data = data,
        .playType = playType,
        .queueMode = queueMode,
        .completer = reply});
    return playToastKeyOf(reply.future());
}

QCoro::Task<QString> QueueBloc::playToastKeyOf(QCoro::Task<ResultValue<int>> reply)
{
    try {
        const ResultValue<int> result = co_await std::move(reply);
        // The error's own message is passed on, unlike in blocToPlayRecommend(), which answers
        // with a fixed key. An exception ends silently, with no toast.
        co_return result.error ? result.error->message : QString();
    } catch (const std::exception &) {
        co_return QString();
    }
}

void QueueBloc::blocToEnterSortMode()
{
    if (!isLoaded())
        return;
    const QueueLoadedState &s = state().loaded;
    // The filtered rows and their queue indices are collected side by side, so both lists have the
    // same length and order. shownRows() later needs the indices to find the current entry among
    // sorted rows.
    const QList<int> indices = indicesOfType(s.items, s.selectedType);
    QList<QueueItem> rows;
    rows.reserve(indices.size());
    for (const int index : indices)
        rows.append(s.items.at(index));
    add(QueueSortModeEnteredEvent{.items = rows, .globalIndices = indices});
}

void QueueBloc::blocToReorderSort(int oldIndex, int newIndex)
{
    add(QueueSortReorderedEvent{.oldIndex = oldIndex, .newIndex = newIndex});
}

QmlCall QueueBloc::blocToToggleRecommend()
{
    Completer<ResultValue<bool>> reply;
    add(QueueRecommendToggleEvent{.completer = reply});
    return [](QCoro::Task<ResultValue<bool>> answer) -> QCoro::Task<bool> {
        try {
            const ResultValue<bool> result = co_await std::move(answer);
            // False covers a failed request as well as recommendation being off, so the caller
            // cannot tell them apart.
            co_return result.data.value_or(false);
        } catch (const std::exception &) {
            co_return false;
        }
    }(reply.future());
}

QCoro::QmlTask QueueBloc::blocToPlayRecommend(int index)
{
    QueueIndexReply reply;
    const QList<QueueItem> &recommended = state().loaded.recommendItems;
    // The list may have changed since the tap, so the index is checked against the present state.
    // A bad one completes the reply at once, as otherwise the coroutine below would wait for an
    // answer that no event brings.
    if (!isLoaded() || index < 0 || index >= recommended.size())
        reply.complete({});
    else
        add(QueueRecommendPlayEvent{
            .index = index, .item = recommended.at(index), .completer = reply});
    return [](QCoro::Task<ResultValue<int>> answer) -> QCoro::Task<QString> {
        try {
            const ResultValue<int> result = co_await std::move(answer);
            // Having data means success, whatever its value; the empty result of a bad index
            // therefore shows "error_try_again".
            co_return result.data ? QString() : u"error_try_again"_s;
        } catch (const std::exception &) {
            co_return QString();
        }
    }(reply.future());
}

void QueueBloc::blocToSelectType(const QString &type)
{
    add(QueueTypeSelectedEvent{.type = type});
}

void QueueBloc::blocToToggleEditMode()
{
    add(QueueEditModeToggledEvent{});
}

// `row` counts shown rows under the current filter, the same numbering that shownRows() uses for
// selection.
void QueueBloc::blocToToggleSelection(int row)
{
    add(QueueSelectionToggledEvent{.index = row});
}

void QueueBloc::blocToToggleSelectAll(int count)
{
    add(QueueSelectAllToggledEvent{.count = count});
}

void QueueBloc::blocToMarkAutoScrollCompleted()
{
    add(QueueAutoScrollCompletedEvent{});
}

void QueueBloc::blocToSetLastSeenPosition(int position)
{
    add(QueueLastSeenPositionSetEvent{.position = position});
}

void QueueBloc::blocToSetMoveButtonVisible(bool visible)
{
    add(QueueMoveButtonVisibilityChangedEvent{.visible = visible});
}

void QueueBloc::onTypeSelected(QueueTypeSelectedEvent event, Emitter emitter)
{
    // The modes are reset because selected row numbers would point at other entries under a new
    // filter. Before the queue is loaded the choice is dropped.
    if (state().isLoaded())
        emitter(QueueState::of(state().loaded.resetModes().copyWith({.selectedType = event.type})));
}

void QueueBloc::onEditModeToggled(QueueEditModeToggledEvent, Emitter emitter)
{
    if (state().isLoaded()) {
        const bool wasOn = state().loaded.editMode;
        // The new flag is set after resetModes(), which would otherwise undo it, and is worked out
        // from the value read beforehand.
        emitter(QueueState::of(state().loaded.resetModes().copyWith({.editMode = !wasOn})));
    }
}

void QueueBloc::onSelectionToggled(QueueSelectionToggledEvent event, Emitter emitter)
{
    QSet<int> selected = state().loaded.selected;
    // remove() returns false when the row was not in the set, so one call both tests and
    // deselects.
    if (!selected.remove(event.index))
        selected.insert(event.index);
    emitPatched(state(), {.selected = selected}, emitter);
}

void QueueBloc::onSelectAllToggled(QueueSelectAllToggledEvent event, Emitter emitter)
{
    QSet<int> all;
    // Sizes alone decide: with 3 of 5 rows selected all 5 become selected, with 5 of 5 the set is
    // emptied.
    if (state().loaded.selected.size() != event.count) {
        for (int row = 0; row < event.count; ++row)
            all.insert(row);
    }
    emitPatched(state(), {.selected = all}, emitter);
}

// This flag and the two set below are not among the fields that onStateChanged() compares, so
// changing them leaves the row models as they are.
void QueueBloc::onAutoScrollCompleted(QueueAutoScrollCompletedEvent, Emitter emitter)
{
    emitPatched(state(), {.didAutoScroll = true}, emitter);
}

void QueueBloc::onLastSeenPositionSet(QueueLastSeenPositionSetEvent event, Emitter emitter)
{
    emitPatched(state(), {.lastSeenPosition = event.position}, emitter);
}

void QueueBloc::onMoveButtonVisibilityChanged(
    QueueMoveButtonVisibilityChangedEvent event, Emitter emitter)
{
    emitPatched(state(), {.showMoveButton = event.visible}, emitter);
}

} // namespace orvia

#include "moc_queue_bloc.cpp"
