/*
 * Combines the bloc's queue state with the player's playback to work out the current row, its face
 * and whether it is playing. Bloc changes and setPlayback both end in follow(), which recomputes
 * these values, emits changed() and then lets maybeAutoScroll bring the list to the playing row.
 * User actions travel the other way, as events added to the bloc. Play and delete are coroutines
 * that check their targets again after each wait, because the screen may be gone by then.
 */
#include "orvia_one/features/queue/bloc/video_queue_tab_controller.h"

#include "core/detach.h"
#include "orvia_one/features/queue/bloc/queue_playback_overlay.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "orvia_one/shared/queue/queue_tile_face.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

VideoQueueTabController::VideoQueueTabController(Inputs inputs, QObject *parent)
    : AbstractVideoQueueTab(parent)
    , m_bloc(&inputs.bloc)
    , m_clock(inputs.clock)
    , m_startPlayer(std::move(inputs.startPlayer))
    , m_dialogs(inputs.dialogs)
    , m_toasts(inputs.toasts)
    , m_scroller({.clock = inputs.clock,
          .canShowMoveButton = [this] { return m_bloc && !m_bloc->isEditMode(); },
          .onMoveButtonVisibilityChanged =
              [this](bool shown) {
                  if (m_bloc)
                      m_bloc->blocToSetMoveButtonVisible(shown);
              }})
{
    connect(m_bloc, &VideoQueueBloc::stateChanged, this, &VideoQueueTabController::follow);
    // stateChanged reports only later changes, so the state the bloc already has is taken once
    // here.
    follow();
}

VideoQueueTabController::~VideoQueueTabController() = default;

void VideoQueueTabController::setList(QQuickItem *list)
{
    if (m_scroller.list() == list)
        return;
    m_scroller.setList(list);
    Q_EMIT listChanged();
}

bool VideoQueueTabController::isMoveButtonShown() const
{
    // m_currentRow is -1 while something outside the queue plays, which leaves the button nothing
    // to move to.
    return m_bloc && m_bloc->showMoveButton() && !m_bloc->isEditMode() && m_currentRow >= 0;
}

void VideoQueueTabController::setPlayback(
    const PlaybackState &playback, bool loaded, bool optimisticHold)
{
    // A held state is the app's own guess of a play it asked for, not the streamer's word.
    if (loaded && optimisticHold) {
        // m_playback deliberately keeps the last state that was not held; the flag only lets
        // follow() fall back on the remembered row.
        m_optimisticHold = true;
        follow();
        return;
    }
    // An unloaded player counts as empty playback, so the old title and track do not linger.
    const PlaybackState next = loaded ? playback : PlaybackState{};
    // Must be compared before m_playback is overwritten below.
    const bool videoChanged = next.title != m_playback.title || next.trackId != m_playback.trackId;
    m_playback = next;
    m_optimisticHold = false;
    follow();
    // A different video may mean a changed queue, so it is read again, without reset so that a
    // running edit is kept.
    if (videoChanged && m_bloc)
        m_bloc->add(VideoQueueFetchEvent{});
}

void VideoQueueTabController::followPlayer(AbstractPlayerBloc &player)
{
    const auto update = [this, bloc = QPointer<AbstractPlayerBloc>(&player)] {
        if (bloc)
            setPlayback(
                bloc->state().playback, bloc->state().isLoaded, bloc->state().isOptimisticHold);
    };
    // Stored directly instead of through setPlayback, so attaching a player does not count as a
    // changed video and starts no fetch.
    m_playback = player.state().isLoaded ? player.state().playback : PlaybackState{};
    connect(&player, &AbstractPlayerBloc::stateChanged, this, update);
}

void VideoQueueTabController::follow()
{
    if (!m_bloc)
        return;
    const VideoQueueState &s = m_bloc->state();
    const int found = s.currentIndex();
    // While a play is held the queue may briefly have no current entry, and the last known row
    // stands in. If row 4 was current and the index turns to -1, a hold keeps 4; without one the
    // result is -1 and the memory is cleared too.
    int current = -1;
    if (found >= 0)
        current = found;
    else if (m_optimisticHold && m_rememberedRow >= 0)
        current = m_rememberedRow;
    if (current >= 0)
        m_rememberedRow = current;
    else if (!m_optimisticHold)
        m_rememberedRow = -1;

    // Applied after the row is remembered, so playback outside the queue hides the current row
    // without forgetting it.
    const bool outside = PlaybackState::isOutsideQueueType(m_playback.playType);
    m_currentRow = outside ? -1 : current;
    m_playingNow = !outside && m_playback.isPlaying;
    // Cleared first, so no old face remains when there is no row. The bounds check matters for a
    // remembered row, which may lie beyond the end of a list that has since become shorter.
    m_currentFace = {};
    if (current >= 0 && current < s.items.size())
        m_currentFace
            = QueueTileFace::of(queueItemWithPlayback(s.items.at(current), m_playback), m_clock);
    Q_EMIT changed();
    if (!s.isLoading && !s.items.isEmpty())
        maybeAutoScroll(s);
}

void VideoQueueTabController::maybeAutoScroll(const VideoQueueState &state)
{
    QueueAutoScrollController &scroll = m_scroller.autoScroll();
    if (state.editMode) {
        scroll.hideMoveButtonNow();
        return;
    }
    // The event changes the state and so leads back to follow(); the comparison ends that round
    // trip once both values are equal.
    if (state.position != state.lastSeenPosition)
        m_bloc->blocToSetLastSeenPosition(state.position);
    const int index = state.currentIndex();
    scroll.setCurrentRow(index);
    QPointer<VideoQueueBloc> bloc = m_bloc;
    // The first known row gets a jump straight away, once per controller. Later passes schedule
    // the jump that marks the initial scroll as done, until didAutoScroll is set. The callback
    // asks for the index when it is needed, as the row may have moved by then.
    if (m_firstJump && index >= 0) {
        m_firstJump = false;
        scroll.jumpToCurrentRobust([bloc] { return bloc ? bloc->currentIndex() : -1; });
    } else if (!state.didAutoScroll && index >= 0) {
        scheduleInitialAutoScroll();
    }
}

void VideoQueueTabController::scheduleInitialAutoScroll()
{
    const VideoQueueState &s = m_bloc->state();
    // Each state change can lead here, so m_initialJumpScheduled keeps several jumps from being
    // queued for the same frame.
    if (s.didAutoScroll || m_initialJumpScheduled || s.editMode || s.currentIndex() < 0)
        return;
    m_initialJumpScheduled = true;
    QPointer self(this);
    m_scroller.afterFrame([self] {
        if (!self || !self->m_bloc)
            return;
        // A frame has passed, so the conditions are checked again. Giving up clears the flag, or
        // no later state change could schedule another try.
        const VideoQueueState &now = self->m_bloc->state();
        if (now.didAutoScroll || now.editMode || now.currentIndex() < 0) {
            self->m_initialJumpScheduled = false;
            return;
        }
        QPointer<VideoQueueBloc> bloc = self->m_bloc;
        self->m_scroller.autoScroll().jumpToCurrentRobust(
            [bloc] { return bloc ? bloc->currentIndex() : -1; },
            [self] {
                if (!self)
                    return;
                self->m_initialJumpScheduled = false;
                if (self->m_bloc)
                    self->m_bloc->blocToMarkAutoScrollCompleted();
            });
    });
}

void VideoQueueTabController::toggleEdit()
{
    if (!m_bloc)
        return;
    // Hidden at once on entering edit mode, without waiting for the bloc's state to come back.
    if (!m_bloc->isEditMode())
        m_scroller.autoScroll().hideMoveButtonNow();
    m_bloc->blocToToggleEditMode();
}

void VideoQueueTabController::moveToCurrent()
{
    if (!m_bloc)
        return;
    // The row is fixed at the moment of the tap, unlike in the automatic jumps, which look it up
    // again.
    const int index = m_bloc->currentIndex();
    m_scroller.autoScroll().animateToCurrentFromLead([index] { return index; });
}

void VideoQueueTabController::jumpToCurrent()
{
    if (!m_bloc || m_bloc->isEditMode() || m_bloc->currentIndex() < 0)
        return;
    const int index = m_bloc->currentIndex();
    m_scroller.autoScroll().jumpToCurrentRobust([index] { return index; });
}

QmlCall VideoQueueTabController::refresh()
{
    return refreshQueue();
}

QCoro::Task<> VideoQueueTabController::refreshQueue()
{
    if (!pullRefreshEnabled())
        co_return;
    const VideoQueueReply reply;
    m_bloc->add(VideoQueueFetchEvent{.completer = reply});
    // The holder logs a failed read; the pull only waits for it to end.
    QCoro::Task<TaskFailure> waiting = failureOf(reply.future());
    co_await std::move(waiting);
}

void VideoQueueTabController::blocToPlayAt(int index)
{
    detach(playAt(index), u"videoQueue.play"_s);
}

QCoro::Task<> VideoQueueTabController::playAt(int index)
{
    if (!m_bloc)
        co_return;
    QPointer self(this);
    // Dropped before the availability check, so tapping an unreachable row also cancels a pending
    // scroll.
    m_bloc->add(VideoQueuePendingScrollSetEvent{.pending = false});
    if (m_bloc->isUnavailable(index))
        co_return;
    VideoQueueReply reply;
    m_bloc->add(VideoQueuePlayAtEvent{.index = index, .completer = reply});
    QCoro::Task<bool> playing = reply.future();
    co_await std::move(playing);
    // Also after a failed play: the player finds out for itself what the streamer does.
    if (self && m_startPlayer)
        m_startPlayer();
}

void VideoQueueTabController::blocToConfirmDelete()
{
    detach(confirmDelete(), u"videoQueue.delete"_s);
}

QCoro::Task<> VideoQueueTabController::confirmDelete()
{
    if (!m_bloc || !m_dialogs || m_bloc->selectedCount() == 0)
        co_return;
    QPointer self(this);
    // Taken before the dialog opens: the selection may change while it is up, and deleteSelected
    // then refuses instead of deleting rows the user never confirmed.
    const int epoch = m_bloc->selectionEpoch();
    OrviaDialogOptions options{.message = qtTrId("queue_delete_confirm", m_bloc->selectedCount()),
        .confirmText = qtTrId("queue_delete"),
        .cancelText = qtTrId("cancel")};
    QCoro::Task<std::optional<bool>> asking = m_dialogs->showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(asking);
    // A dialog closed without a choice gives an empty optional, which differs from true and so
    // counts as no.
    if (!self || !m_bloc || answer != true)
        co_return;
    QCoro::Task<bool> deleting = m_bloc->deleteSelected(epoch);
    const bool deleted = co_await std::move(deleting);
    if (!self || !m_toasts)
        co_return;
    // Covers a changed selection as well as a failed or unsupported delete; the bloc reports them
    // all as false.
    if (!deleted) {
        m_toasts->showKey(u"error_try_again"_s);
        co_return;
    }
    // The toasts are tested again when the timer fires, since they may have gone within the half
    // second.
    m_toastTimer = m_clock.singleShot(500ms, this, [this] {
        if (m_toasts)
            m_toasts->showKey(u"popup_queue_update_title"_s);
    });
}

} // namespace orvia

#include "moc_video_queue_tab_controller.cpp"
