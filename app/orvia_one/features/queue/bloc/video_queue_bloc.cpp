/*
 * Turns user actions, streamer notifications and device changes into events, with one handler per
 * event that patches the current state and emits the result. onStateChanged then rebuilds the rows
 * of the list model, but only when something the rows show has changed. Fetch, play and delete are
 * coroutines: the bloc may be closed or destroyed while they wait, so they check for that before
 * emitting and still answer the event's completer, or a waiting caller would hang.
 */
#include "orvia_one/features/queue/bloc/video_queue_bloc.h"

#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/cd/cd_state.h"
#include "usecases/queue_use_cases.h"

#include <QPointer>

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Wraps a known answer in a task, so deleteSelected can refuse without being a coroutine itself.
QCoro::Task<bool> answered(bool flag)
{
    co_return flag;
}

// Does nothing when there is no reply, which is how a fetch added by a notification runs with
// nobody waiting for it.
void answer(const std::optional<VideoQueueReply> &reply, bool flag)
{
    if (reply)
        reply->safeComplete(flag);
}

// A failed mount read must not fail the load around it, so the caller picks what to use instead:
// onFetch passes an empty list, onDelete the mounts it had before. The fallback is taken by value
// because it has to live in the coroutine frame across the wait.
QCoro::Task<QStringList> readMounts(QueueUseCases *queue, QStringList fallback)
{
    try {
        QCoro::Task<QStringList> reading = queue->fetchUsbMounts();
        co_return co_await std::move(reading);
    } catch (const std::exception &) {
        co_return fallback;
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

VideoQueueBloc::VideoQueueBloc(Inputs inputs, QObject *parent)
    : AbstractVideoQueueBloc(parent), m_inputs(std::move(inputs))
{
    // This is the address of the referenced clock itself, not of a field in m_inputs, so the model
    // too depends on the clock outliving it.
    m_model.setClock(&m_inputs.clock);
    on(&VideoQueueBloc::onFetch);
    on(&VideoQueueBloc::onPlayAt);
    on(&VideoQueueBloc::onDelete);
    on(&VideoQueueBloc::onPositionUpdated);
    on(&VideoQueueBloc::onEditModeToggled);
    on(&VideoQueueBloc::onSelectionToggled);
    on(&VideoQueueBloc::onSelectAllToggled);
    on(&VideoQueueBloc::onAutoScrollCompleted);
    on(&VideoQueueBloc::onLastSeenPositionSet);
    on(&VideoQueueBloc::onMoveButtonVisibilityChanged);
    on(&VideoQueueBloc::onPendingScrollSet);

    EventController &events = m_inputs.events;
    m_subscriptions.push_back(events.subscribe<DeviceNotiEvent>(this,
        [this](const DeviceNotiEvent &event) { onNotification(event.messageType, event.body); }));
    // Also for the same streamer: its video queue may have changed while the app was away.
    const auto reload = [this] { add(VideoQueueFetchEvent{.reset = true}); };
    m_subscriptions.push_back(events.subscribe<DeviceChangedEvent>(
        this, [reload](const DeviceChangedEvent &) { reload(); }));
    m_subscriptions.push_back(events.subscribe<DeviceOnlineRestoredEvent>(
        this, [reload](const DeviceOnlineRestoredEvent &) { reload(); }));
}

VideoQueueBloc::~VideoQueueBloc()
{
    // May run after the owner has already closed the bloc, so close() has to bear being called
    // twice.
    VideoQueueBloc::close();
}

void VideoQueueBloc::close()
{
    // Subscriptions go first, so no notification can add an event to a bloc that is already
    // closed.
    m_subscriptions.clear();
    Bloc::close();
}

bool VideoQueueBloc::canEdit() const
{
    // The function is tested first because calling an empty std::function throws. An unknown
    // version of 0 also fails the comparison; 9 gives false, 10 gives true.
    return m_inputs.apiVersion && m_inputs.apiVersion() >= 10;
}

bool VideoQueueBloc::isUnavailable(int index) const
{
    const VideoQueueState &s = state();
    // The range check has to come before at(), which requires a valid index. A row outside the
    // list reports false, so this check alone does not keep onPlayAt from passing such an index
    // on.
    return index >= 0 && index < s.items.size()
        && m_inputs.queue.isVideoFileUnavailable(s.items.at(index), s.mounts);
}

void VideoQueueBloc::onNotification(const QString &messageType, const Json &body)
{
    // An update means reading the whole queue again, without reset so that edit mode survives. A
    // position notice carries its own number and needs no read; a body that yields none changes
    // nothing.
    if (messageType == u"video_queue_update_noti"_s) {
        add(VideoQueueFetchEvent{});
    } else if (messageType == u"video_queue_position_noti"_s) {
        if (const std::optional<int> position = cdLooseInt(presentMember(body, "position")))
            add(VideoQueuePositionUpdatedEvent{.position = *position});
    }
}

// Asks the same question as isUnavailable, so the flag a row shows and the check made before
// playing it agree for the same state.
QList<bool> VideoQueueBloc::unavailableFlags(const VideoQueueState &s) const
{
    QList<bool> flags;
    flags.reserve(s.items.size());
    for (const QueueItem &item : s.items)
        flags.append(m_inputs.queue.isVideoFileUnavailable(item, s.mounts));
    return flags;
}

void VideoQueueBloc::onStateChanged(const VideoQueueState &previous)
{
    const VideoQueueState &s = state();
    // Scroll bookkeeping and the loading flag also change the state but appear in no row, so they
    // must not cost a rebuild. A new field shown in the rows has to be added to this comparison.
    if (previous.items == s.items && previous.position == s.position && previous.mounts == s.mounts
        && previous.editMode == s.editMode && previous.selected == s.selected)
        return;
    QList<QueueRow> rows;
    rows.reserve(s.items.size());
    const int current = s.currentIndex();
    for (int i = 0; i < s.items.size(); ++i) {
        // Edit mode swaps one mark for the other. With current row 2 and selection {1, 2}, edit
        // mode marks rows 1 and 2 as selected and none as current; outside it only row 2 is
        // marked, as current.
        rows.append(QueueRow{.item = s.items.at(i),
            .queueIndex = i,
            .isCurrent = !s.editMode && i == current,
            .isSelected = s.editMode && s.selected.contains(i)});
    }
    m_model.setVideoRows(std::move(rows), unavailableFlags(s));
}

QCoro::Task<bool> VideoQueueBloc::deleteSelected(int selectionEpoch)
{
    if (selectionEpoch != state().selectionEpoch)
        return answered(false);
    // A QSet has no defined order, so {5, 1, 3} has to be sorted to reach the streamer as 1, 3, 5.
    // An empty selection still goes through: onDelete answers it with false.
    QList<int> positions(state().selected.cbegin(), state().selected.cend());
    std::sort(positions.begin(), positions.end());
    VideoQueueReply reply;
    add(VideoQueueDeleteEvent{.positions = positions, .completer = reply});
    return reply.future();
}

void VideoQueueBloc::blocToToggleEditMode()
{
    add(VideoQueueEditModeToggledEvent{});
}

void VideoQueueBloc::blocToToggleSelection(int index)
{
    add(VideoQueueSelectionToggledEvent{.index = index});
}

void VideoQueueBloc::blocToToggleSelectAll(int count)
{
    add(VideoQueueSelectAllToggledEvent{.count = count});
}

void VideoQueueBloc::blocToMarkAutoScrollCompleted()
{
    add(VideoQueueAutoScrollCompletedEvent{});
}

void VideoQueueBloc::blocToSetLastSeenPosition(int position)
{
    add(VideoQueueLastSeenPositionSetEvent{.position = position});
}

void VideoQueueBloc::blocToSetMoveButtonVisible(bool visible)
{
    add(VideoQueueMoveButtonVisibilityChangedEvent{.visible = visible});
}

// The event and emitter are taken by value because the coroutine goes on using them after its
// caller has returned.
QCoro::Task<> VideoQueueBloc::onFetch(VideoQueueFetchEvent event, Emitter emitter)
{
    QPointer self(this);
    QueueUseCases *queue = &m_inputs.queue;
    bool failed = false;
    VideoQueue read;
    try {
        QCoro::Task<VideoQueue> reading = queue->getVideoQueue();
        read = co_await std::move(reading);
    } catch (const std::exception &) {
        failed = true;
    }
    // Nothing may be emitted any more, but the completer lives in this frame and can still be
    // answered.
    if (!self || isClosed()) {
        answer(event.completer, !failed);
        co_return;
    }
    if (failed) {
        // The state is read after the wait, not before, so changes made meanwhile are not
        // overwritten.
        const VideoQueueState s = state();
        VideoQueueState::Patch patch{.isLoading = false};
        // A plain failed reload empties the list, except in edit mode, where the rows being edited
        // stay. With reset the rows go in either case, since they belong to the previous
        // connection.
        if (event.reset || !s.editMode)
            patch.items = QList<QueueItem>{};
        if (event.reset) {
            patch.editMode = false;
            patch.selected = QSet<int>{};
        }
        emitter(s.copyWith(patch));
        answer(event.completer, false);
        co_return;
    }
    QCoro::Task<QStringList> mountsReading = readMounts(queue, {});
    const QStringList mounts = co_await std::move(mountsReading);
    if (!self || isClosed()) {
        answer(event.completer, true);
        co_return;
    }
    // Read afresh again, because the mount read was a second wait during which edit mode may have
    // been toggled.
    const VideoQueueState s = state();
    // Position and mounts are taken even in edit mode; only the rows, the mode and the selection
    // are held back below. Fields left out of the patch keep their value.
    VideoQueueState::Patch patch{.isLoading = false, .position = read.position, .mounts = mounts};
    // The user's selection survives a reload the streamer pushed, not a new streamer.
    if (!(s.editMode && !event.reset)) {
        patch.items = read.items;
        patch.editMode = false;
        if (!s.selected.isEmpty())
            patch.selected = QSet<int>{};
    }
    emitter(s.copyWith(patch));
    answer(event.completer, true);
}

QCoro::Task<> VideoQueueBloc::onPlayAt(VideoQueuePlayAtEvent event, Emitter emitter)
{
    QPointer self(this);
    // Refused before the streamer is asked, so an unreachable file changes neither playback nor
    // state.
    if (isUnavailable(event.index)) {
        answer(event.completer, false);
        co_return;
    }
    QueueUseCases *queue = &m_inputs.queue;
    bool failed = false;
    try {
        QCoro::Task<> playing = queue->playVideoAt(event.index);
        co_await std::move(playing);
    } catch (const std::exception &) {
        failed = true;
    }
    if (failed) {
        answer(event.completer, false);
        co_return;
    }
    // The new position shows at once instead of waiting for a position notification. If the bloc
    // is gone the play still succeeded, so the answer below stays true.
    if (self && !isClosed())
        emitter(state().copyWith({.position = event.index}));
    answer(event.completer, true);
}

QCoro::Task<> VideoQueueBloc::onDelete(VideoQueueDeleteEvent event, Emitter emitter)
{
    // Streamers below API version 10 cannot delete from the video queue: saying the queue was
    // updated would be a lie, and the rows would come back on the next read.
    if (event.positions.isEmpty() || !canEdit()) {
        answer(event.completer, false);
        co_return;
    }
    QPointer self(this);
    QueueUseCases *queue = &m_inputs.queue;
    Clock *clock = &m_inputs.clock;
    // Count and mounts are captured before the first wait, since the state may change, or the bloc
    // vanish, while the delete runs.
    const qsizetype countBefore = state().items.size();
    const QStringList mountsBefore = state().mounts;
    bool failed = false;
    VideoQueue read;
    try {
        QCoro::Task<> deleting = queue->deleteVideoItems(event.positions);
        co_await std::move(deleting);
        QCoro::Task<VideoQueue> reading = queue->getVideoQueue();
        read = co_await std::move(reading);
        // The streamer may still be writing its queue: one more read a moment later.
        if (read.items.size() == countBefore) {
            // With 5 rows before, a first read of 3 skips this step. A first read of 5 waits 300
            // ms and reads again, and that second result is taken even if it still has 5.
            QCoro::Task<> waiting = clock->delay(300ms);
            co_await std::move(waiting);
            QCoro::Task<VideoQueue> rereading = queue->getVideoQueue();
            read = co_await std::move(rereading);
        }
    } catch (const std::exception &) {
        failed = true;
    }
    // Either the delete or a read after it failed. The state stays as it was, edit mode and
    // selection included.
    if (failed) {
        answer(event.completer, false);
        co_return;
    }
    QCoro::Task<QStringList> mountsReading = readMounts(queue, mountsBefore);
    const QStringList mounts = co_await std::move(mountsReading);
    // Selected indices refer to the old rows, so the new rows, the cleared selection and the end
    // of edit mode must arrive in one emit.
    if (self && !isClosed()) {
        emitter(state().copyWith({.isLoading = false,
            .items = read.items,
            .position = read.position,
            .showMoveButton = false,
            .mounts = mounts,
            .editMode = false,
            .selected = QSet<int>{}}));
    }
    answer(event.completer, true);
}

void VideoQueueBloc::onPositionUpdated(VideoQueuePositionUpdatedEvent event, Emitter emitter)
{
    emitter(state().copyWith({.position = event.position}));
}

void VideoQueueBloc::onEditModeToggled(VideoQueueEditModeToggledEvent, Emitter emitter)
{
    // The selection is emptied both on entering and on leaving, so no old indices carry over into
    // the next edit.
    emitter(state().copyWith(
        {.showMoveButton = false, .editMode = !state().editMode, .selected = QSet<int>{}}));
}

void VideoQueueBloc::onSelectionToggled(VideoQueueSelectionToggledEvent event, Emitter emitter)
{
    if (!state().editMode)
        return;
    // remove() tells whether the index was there, which makes this a toggle: from {1, 3}, index 3
    // gives {1} and index 2 gives {1, 2, 3}.
    QSet<int> selected = state().selected;
    if (!selected.remove(event.index))
        selected.insert(event.index);
    emitter(state().copyWith({.selected = selected}));
}

void VideoQueueBloc::onSelectAllToggled(VideoQueueSelectAllToggledEvent event, Emitter emitter)
{
    if (!state().editMode)
        return;
    // Only the sizes are compared. With a count of 4, a selection of 2 becomes {0, 1, 2, 3}, and
    // toggling again finds size 4 and leaves the set empty.
    QSet<int> selected;
    if (state().selected.size() != event.count) {
        for (int i = 0; i < event.count; ++i)
            selected.insert(i);
    }
    emitter(state().copyWith({.selected = selected}));
}

void VideoQueueBloc::onAutoScrollCompleted(VideoQueueAutoScrollCompletedEvent, Emitter emitter)
{
    // No handler in this class sets the flag back, so a finished initial scroll also stays
    // finished across reloads.
    emitter(state().copyWith({.didAutoScroll = true}));
}

void VideoQueueBloc::onLastSeenPositionSet(
    VideoQueueLastSeenPositionSetEvent event, Emitter emitter)
{
    emitter(state().copyWith({.lastSeenPosition = event.position}));
}

void VideoQueueBloc::onMoveButtonVisibilityChanged(
    VideoQueueMoveButtonVisibilityChangedEvent event, Emitter emitter)
{
    emitter(state().copyWith({.showMoveButton = event.visible}));
}

void VideoQueueBloc::onPendingScrollSet(VideoQueuePendingScrollSetEvent event, Emitter emitter)
{
    emitter(state().copyWith({.pendingScroll = event.pending}));
}

} // namespace orvia

#include "moc_video_queue_bloc.cpp"
