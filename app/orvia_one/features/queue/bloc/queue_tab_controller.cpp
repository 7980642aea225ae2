/*
 * Turns the state of the queue holder and the player into the values the tab draws, and turns its
 * taps into holder calls and events. State changes from either side run rebuild(), which
 * recomputes the tabs, marks and flags, may start a jump to the current row, and then emits
 * changed(). Rows on screen are places in the filtered list, while the holder's positions index
 * the whole queue; m_lookup translates between them. Taps with a reply return a coroutine that
 * ends in a toast key, guarded by a QPointer where it needs the controller after a wait.
 */
#include "orvia_one/features/queue/bloc/queue_tab_controller.h"

#include "core/detach.h"
#include "orvia_one/features/queue/bloc/queue_bloc.h"
#include "orvia_one/features/queue/bloc/queue_playback_overlay.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "orvia_one/shared/queue/queue_tile_face.h"
#include "orvia_one/shared/queue/queue_types.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The queue tab waits a few frames only: its list is laid out with the tab.
constexpr int QueueWaitTries = 5;
constexpr std::chrono::milliseconds QueueUpdatedToastDelay{500};
constexpr int RefusedPlayToastMs = 3000;
constexpr int RefusedEditToastMs = 5000;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QueueTabController::QueueTabController(QObject *parent) : QObject(parent)
{ }

QueueTabController::~QueueTabController() = default;

void QueueTabController::setBloc(QueueBloc *bloc)
{
    if (m_bloc == bloc)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_bloc = bloc;
    // The scroller was built on the old holder's clock, so it is dropped and built anew.
    // m_autoScroll points into it and has to be cleared with it.
    m_scroller.reset();
    m_autoScroll = nullptr;
    ensureAutoScroll();
    if (m_bloc)
        m_connections.append(
            connect(m_bloc, &QueueBloc::stateChanged, this, &QueueTabController::rebuild));
    // A player set before there was a holder has no connection yet; this call makes it.
    setPlayer(m_player);
    rebuild();
    Q_EMIT inputsChanged();
}

void QueueTabController::setPlayer(AbstractPlayerBloc *player)
{
    // The same player is let through while a holder exists and nothing is connected, which is what
    // setBloc() relies on.
    if (m_player == player && (m_playerConnection || !m_bloc))
        return;
    disconnect(m_playerConnection);
    m_player = player;
    if (m_player && m_bloc) {
        // A new play state asks the holder to read the position again when the track changed,
        // unless a play is still being confirmed.
        auto last = std::make_shared<PlaybackState>(playback());
        // `last` is shared with the lambda and outlives this call. It does not advance during a
        // hold: if track A was shown and B starts under one, the first state after the hold is
        // still compared with A, so the position is read then.
        m_playerConnection = connect(m_player, &BlocBase::stateChanged, this, [this, last] {
            const PlaybackState next = playback();
            const bool held = m_player->isOptimisticHold() || m_bloc->isRecommendHold();
            if (!held
                && (next.title != last->title || next.trackId != last->trackId
                    || next.path != last->path))
                m_bloc->add(QueueSyncPositionEvent{});
            if (!held)
                *last = next;
            rebuild();
        });
    }
    rebuild();
    Q_EMIT inputsChanged();
}

void QueueTabController::setList(QQuickItem *list)
{
    if (m_list == list)
        return;
    m_list = list;
    ensureAutoScroll();
    Q_EMIT inputsChanged();
}

void QueueTabController::setMenuCodes(const QStringList &codes)
{
    if (m_menuCodes == codes)
        return;
    m_menuCodes = codes;
    rebuild();
    Q_EMIT inputsChanged();
}

void QueueTabController::setScrollToCurrentToken(int token)
{
    if (m_token == token)
        return;
    m_token = token;
    Q_EMIT inputsChanged();
    if (!m_autoScroll || !m_bloc)
        return;
    // The token is stored even when no jump follows, so a request made while the queue is busy or
    // has no highlighted row is dropped, not postponed.
    const QueueState &state = m_bloc->state();
    if (m_highlightRow >= 0 && !(state.isLoaded() && state.loaded.isBusy()))
        m_autoScroll->jumpToCurrentRobust([this] { return m_highlightRow; });
}

void QueueTabController::ensureAutoScroll()
{
    if (!m_bloc)
        return;
    // One scroller serves the holder for as long as it is set; a new list is only handed to it
    // below. Its callbacks hold a QPointer, so they do nothing once the controller is gone.
    if (!m_scroller) {
        QPointer self(this);
        m_scroller = std::make_unique<QueueListScroller>(
            QueueListScroller::Inputs{.clock = m_bloc->clock(),
                .canShowMoveButton = [self] { return self && self->canShowMoveButton(); },
                .onMoveButtonVisibilityChanged =
                    [self](bool shown) {
                        if (self && self->m_bloc)
                            self->m_bloc->blocToSetMoveButtonVisible(shown);
                    },
                .waitTries = QueueWaitTries});
        m_autoScroll = &m_scroller->autoScroll();
    }
    m_scroller->setList(m_list);
}

void QueueTabController::afterFrame(std::function<void()> run)
{
    // Without a scroller `run` is dropped.
    if (m_scroller)
        m_scroller->afterFrame(std::move(run));
}

QStringList QueueTabController::tabLabels() const
{
    QStringList labels;
    for (const QString &type : m_tabs)
        labels.append(QueueTypes::label(type));
    return labels;
}

PlaybackState QueueTabController::playback() const
{
    return m_player ? m_player->state().playback : PlaybackState{};
}

bool QueueTabController::canShowMoveButton() const
{
    if (!m_bloc || !m_bloc->state().isLoaded())
        return false;
    const QueueLoadedState &s = m_bloc->state().loaded;
    return QueueTypes::matchesFilter(s.selectedType, s.currentPlayType) && !s.editMode;
}

// Recomputes the drawn values in dependent order: type and shown rows first, then the marks, then
// what sort mode does to them, and the scrolling last. Callers need not say what changed.
void QueueTabController::rebuild()
{
    if (!m_bloc)
        return;
    const QueueState &whole = m_bloc->state();
    const QueueLoadedState &s = whole.loaded;
    const PlaybackState now = playback();
    m_tabs = QueueTypes::tabsFromDeviceMenu(m_menuCodes, [](const QString &) { return true; });
    // A selected type whose tab the device menu does not offer falls back to the whole queue; the
    // holder's selection stays as it is.
    m_effectiveType = m_tabs.contains(s.selectedType) ? s.selectedType : QueueTypes::Total;
    // Maps rows to queue positions. With the shown type at positions 1 and 4, row 1 stands for
    // entry 4.
    const QList<int> &shownPositions = m_lookup.shownPositions(s.items, m_effectiveType);
    m_shownCount = int(shownPositions.size());
    m_queueEmpty = s.items.isEmpty();
    m_recommendOn = !s.items.isEmpty()
        && QueueTypes::matchesFilter(m_effectiveType, s.currentPlayType) && !s.editMode
        && !s.sortMode;
    // Compares counts only, and an empty list never counts as fully selected.
    m_allSelected = m_shownCount > 0 && s.selected.size() == m_shownCount;

    const bool optimistic = m_player && m_player->isOptimisticHold();
    const bool recommendHold = m_bloc->isRecommendHold();
    const bool rerovove = QueueTypes::isRerovove(now.playType);
    // During a recommend hold the state's position is still that of the entry before, so the
    // lookup has to go by the playback data instead.
    const bool usePosition = !rerovove && s.currentPosition >= 0 && !recommendHold;
    const QueuePlayingLookup::Found found
        = m_lookup.find(usePosition, s.currentPosition, s.items, now);
    const int playingPosition = found.playing;
    const int highlightPosition = found.highlight;
    // While one of these is true a failed lookup is taken for a short gap, and the last marked row
    // stays.
    const bool keep = !rerovove && (s.isPositionLoading || recommendHold || optimistic);
    // With row 3 remembered, a lookup that finds nothing answers 3 while `keep` holds. Otherwise
    // it answers -1 and forgets the 3, so a later gap cannot bring it back.
    const auto sticky = [keep](int found, int &remembered) {
        if (found >= 0) {
            remembered = found;
            return found;
        }
        if (!keep) {
            remembered = -1;
            return -1;
        }
        return remembered >= 0 ? remembered : -1;
    };
    m_highlightRow = sticky(m_lookup.shownRowOf(highlightPosition), m_rememberedHighlight);
    m_playingRow = sticky(m_lookup.shownRowOf(playingPosition), m_rememberedPlaying);

    // The lookup found the playing entry away from the state's position, so the holder is told the
    // right one. During a pending read or a hold such a difference is expected and is left alone.
    if (whole.isLoaded() && playingPosition >= 0 && playingPosition != s.currentPosition
        && !s.isPositionLoading && !recommendHold && !optimistic) {
        QPointer self(this);
        const QueueHighlightCorrectedEvent event{
            .position = playingPosition, .playType = s.items.at(playingPosition).playTag()};
        // Sent after the frame, not from here, because rebuild() itself runs on the holder's state
        // change. The holder may be gone by then, hence the check.
        afterFrame([self, event] {
            if (self && self->m_bloc)
                self->m_bloc->add(event);
        });
    }

    const bool sortList = s.sortMode && s.sortItems.has_value();
    m_pullRefreshEnabled = !sortList;
    m_scrollRow = m_highlightRow;
    if (sortList && s.sortOriginal) {
        // The rows found above are places in the list as it was when sort mode began; the
        // entries have been dragged since. The marks follow their entries, so every row keeps
        // its own record until apply or cancel.
        const auto draggedTo
            = [&s](int row) { return row < 0 ? -1 : int(s.sortOriginal->indexOf(row)); };
        // sortOriginal lists, for each draft row, the row it had at the start. With 2, 0, 1 in it,
        // a mark on old row 0 moves to row 1. An entry that is not found gives -1, no mark.
        m_scrollRow = draggedTo(m_highlightRow);
        m_playingRow = draggedTo(m_playingRow);
    }
    m_moveButtonLayer = QueueTypes::matchesFilter(m_effectiveType, s.currentPlayType)
        && m_scrollRow >= 0 && !s.editMode;
    // An optimistic hold already counts as playing, before the player confirms it.
    m_playing = !PlaybackState::isOutsideQueueType(now.playType) && (now.isPlaying || optimistic);

    // Cleared first, so that without a playing row no face of an earlier track remains.
    m_playingFace = {};
    const QList<QueueItem> shownItems = sortList ? *s.sortItems : QList<QueueItem>();
    if (m_playingRow >= 0) {
        // In sort mode the row indexes the draft directly, otherwise it goes through the shown
        // positions. value() yields a default item for a row out of range, where at() would
        // assert.
        const QueueItem item = sortList ? shownItems.value(m_playingRow)
                                        : s.items.value(shownPositions.value(m_playingRow));
        m_playingFace = QueueTileFace::of(queueItemWithPlayback(item, now), m_bloc->clock());
    }
    // Needs the final m_scrollRow, so it follows the sort mapping above.
    if (whole.isLoaded())
        maybeAutoScroll(s, highlightPosition);
    Q_EMIT changed();
}

QueueTileFace QueueTabController::rowFace(int row) const
{
    // The model's face lacks the player's data, so the playing row is answered from the face
    // rebuild() prepared.
    if (row >= 0 && row == m_playingRow)
        return m_playingFace;
    if (!m_bloc)
        return {};
    QueueListModel *model = m_bloc->model();
    const QModelIndex index = model->index(row, 0);
    return index.isValid() ? model->data(index, QueueListModel::FaceRole).value<QueueTileFace>()
                           : QueueTileFace();
}

void QueueTabController::maybeAutoScroll(const QueueLoadedState &state, int highlightPosition)
{
    if (!m_autoScroll)
        return;
    // Edit mode has no move button and no jumps; nothing below runs until it ends.
    if (state.editMode) {
        m_autoScroll->hideMoveButtonNow();
        return;
    }
    m_autoScroll->setCurrentRow(m_scrollRow);
    // The current row is still kept up to date while sorting, but the list is not moved under the
    // user's drag.
    if (state.sortMode)
        return;
    // Written only when it differs, so a rebuild caused by this write does not write again.
    if (highlightPosition >= 0 && highlightPosition != state.lastSeenPosition)
        m_bloc->blocToSetLastSeenPosition(highlightPosition);
    const bool total = state.selectedType == QueueTypes::Total;
    const int row = m_scrollRow;
    if (m_firstJump && row >= 0) {
        // Cleared before the holder is called, so that a rebuild coming back from those calls
        // cannot start the first jump twice. This jump is made for any type, once in the
        // controller's life; the later one needs the whole queue and a holder that has not
        // scrolled yet.
        m_firstJump = false;
        if (!state.didAutoScroll && total)
            m_bloc->blocToMarkAutoScrollCompleted();
        m_autoScroll->jumpToCurrentRobust([row] { return row; });
    } else if (!state.didAutoScroll && total && row >= 0) {
        m_bloc->blocToMarkAutoScrollCompleted();
        m_autoScroll->jumpToCurrentRobust([row] { return row; });
    }
}

void QueueTabController::selectType(const QString &type)
{
    if (!m_bloc)
        return;
    m_bloc->blocToSelectType(type);
    if (!m_autoScroll)
        return;
    // A filtered list is not scrolled to a current row: the row source answers -1.
    if (type != QueueTypes::Total) {
        m_autoScroll->jumpToCurrentRobust([] { return -1; });
        return;
    }
    // The row is read when the jump runs, after the whole queue's list was built: the current
    // row's place in the whole queue, not in the filtered list tapped from.
    QPointer self(this);
    m_autoScroll->jumpToCurrentRobust([self] { return self ? self->m_scrollRow : -1; });
}

QCoro::QmlTask QueueTabController::playRow(int row)
{
    // Covers a tap on a row that has left the list since it was drawn. The reply is then a task
    // that finishes at once with an empty key.
    if (!m_bloc || row < 0 || row >= m_shownCount)
        return QCoro::Task<QString>([]() -> QCoro::Task<QString> { co_return QString(); }());
    const QueueItem item = m_bloc->state().loaded.items.at(m_lookup.positionAt(row));
    if (m_autoScroll)
        m_autoScroll->suppressMoveButton();
    QueueIndexReply reply;
    // Both places are sent: the whole-queue index for the shown mark, and the row as the place
    // within the type in effect. With shown positions 1 and 4, a tap on row 1 sends 4 and 1.
    m_bloc->add(QueuePlayEvent{.globalIndex = m_lookup.positionAt(row),
        .modePosition = row,
        .data = item.trackJson(),
        .playType = item.playTag(),
        .queueMode = m_effectiveType,
        .completer = reply});
    return tellRefusedPlay(QueueBloc::playToastKeyOf(reply.future()));
}

QCoro::Task<QString> QueueTabController::tellRefusedPlay(QCoro::Task<QString> pending)
{
    QPointer self(this);
    const QString key = co_await std::move(pending);
    // Only a row the streamer no longer has is told; other failures show nothing here.
    if (self && self->m_toast && key == u"track_not_exist_queue"_s)
        self->m_toast->show(
            qtTrId("track_not_exist_queue"), toast::ToastPosition::Bottom, RefusedPlayToastMs);
    co_return key;
}

QCoro::QmlTask QueueTabController::playRecommend(int index)
{
    if (m_autoScroll)
        m_autoScroll->suppressMoveButton();
    return m_bloc->blocToPlayRecommend(index);
}

void QueueTabController::toggleSelection(int row)
{
    if (m_bloc)
        m_bloc->blocToToggleSelection(row);
}

void QueueTabController::toggleSelectAll()
{
    if (m_bloc)
        m_bloc->blocToToggleSelectAll(m_shownCount);
}

void QueueTabController::withPreservedScroll(const std::function<void()> &action, bool reveal)
{
    // Read before the action, which can change the rows and with them the offset.
    const double offset = m_scroller ? m_scroller->offset() : 0;
    action();
    if (m_autoScroll)
        m_autoScroll->restoreOffset(offset, reveal);
}

void QueueTabController::toggleEdit()
{
    if (!m_bloc)
        return;
    const bool wasOn = m_bloc->state().isLoaded() && m_bloc->state().loaded.editMode;
    if (!wasOn && m_autoScroll)
        m_autoScroll->hideMoveButtonNow();
    // `wasOn` doubles as `reveal`: leaving edit mode brings the move button back, entering it does
    // not.
    withPreservedScroll([this] { m_bloc->blocToToggleEditMode(); }, wasOn);
}

void QueueTabController::enterSort()
{
    if (m_bloc)
        withPreservedScroll([this] { m_bloc->blocToEnterSortMode(); });
}

void QueueTabController::reorderSort(int from, int to)
{
    if (m_bloc && m_bloc->state().loaded.sortMode && from >= 0 && from < m_shownCount)
        m_bloc->blocToReorderSort(from, to);
}

QmlCall QueueTabController::exitSort(bool commit)
{
    if (!m_bloc)
        return QCoro::Task<QString>([]() -> QCoro::Task<QString> { co_return QString(); }());
    std::optional<QCoro::Task<QString>> pending;
    // The action runs inside the call, so `pending` is filled by the time it is moved out below.
    // The optional is there because the task is only created within the lambda.
    withPreservedScroll([this, commit, &pending] {
        QueueRefusedReply reply;
        m_bloc->add(QueueSortModeExitedEvent{.commit = commit,
            .playType = commit ? m_effectiveType : QString(),
            .completer = reply});
        pending = QueueBloc::toastKeyOf(reply.future());
    });
    return queueUpdatedLater(std::move(*pending));
}

QCoro::Task<QString> QueueTabController::queueUpdatedLater(QCoro::Task<QString> pending)
{
    QPointer self(this);
    // Fetched before the first wait, because members may not be touched afterwards until `self`
    // has been checked.
    Clock &clock = m_bloc->clock();
    const QString key = co_await std::move(pending);
    // Other keys pass through at once, even if the controller is gone.
    if (key != u"popup_queue_update_title"_s)
        co_return key;
    // The toast comes a moment after the list has changed under the user.
    co_await clock.delay(QueueUpdatedToastDelay);
    if (!self)
        co_return QString();
    // The user's change was not made: that is told in words, and for long enough to be read,
    // not as a passing note that the queue was updated.
    if (!self->m_toast)
        co_return QString();
    self->m_toast->show(
        qtTrId("queue_edit_refused"), toast::ToastPosition::Bottom, RefusedEditToastMs);
    co_return QString();
}

QmlCall QueueTabController::deleteSelected()
{
    return confirmAndDelete();
}

QCoro::Task<QString> QueueTabController::confirmAndDelete()
{
    if (!m_bloc || m_bloc->state().loaded.selected.isEmpty())
        co_return QString();
    QList<int> rows = m_bloc->state().loaded.selected.values();
    // The selection is a set without order, so the rows are sorted before they are sent.
    std::sort(rows.begin(), rows.end());
    const QString type = m_effectiveType;
    // The queue as it was when asked: a reload while the dialog is open makes the rows
    // point at other entries.
    const QList<QueueItem> asked = m_bloc->state().loaded.items;
    QPointer self(this);
    if (m_dialogs) {
        OrviaDialogOptions options{.message = qtTrId("queue_delete_confirm", int(rows.size())),
            .confirmText = qtTrId("queue_delete"),
            .cancelText = qtTrId("cancel")};
        auto dialog = m_dialogs->showOrviaDialog(std::move(options));
        const std::optional<bool> answer = co_await std::move(dialog);
        // A dialog closed without an answer gives nullopt, which differs from true just as a
        // refusal does.
        if (!self || !self->m_bloc || answer != true)
            co_return QString();
        // Compares the shared storage, not the entries: a list rebuilt with equal contents also
        // counts as changed, and the user has to ask again. Holding `asked` keeps the old storage
        // alive, so a new list cannot take its place in memory.
        if (!self->m_bloc->state().loaded.items.isSharedWith(asked))
            co_return u"error_try_again"_s;
    }
    QueueRefusedReply reply;
    self->m_bloc->add(QueueDeleteEvent{.indices = rows, .playType = type, .completer = reply});
    auto pending = self->queueUpdatedLater(QueueBloc::toastKeyOf(reply.future()));
    co_return co_await std::move(pending);
}

void QueueTabController::moveToCurrent()
{
    if (m_autoScroll) {
        // Captured by value: the move goes to the row current at the tap, even if a rebuild
        // changes it on the way.
        const int row = m_scrollRow;
        m_autoScroll->animateToCurrentFromLead([row] { return row; });
    }
}

// The reply of playRow() can be dropped here because its task shows the refused-play toast itself.
void QueueTabController::tapRow(int row)
{
    if (m_bloc && m_bloc->isEditMode())
        toggleSelection(row);
    else
        static_cast<void>(playRow(row));
}

void QueueTabController::tell(const QString &key) const
{
    if (m_toast)
        m_toast->showKey(key);
}

QmlCall QueueTabController::refresh()
{
    return refreshQueue();
}

QCoro::Task<> QueueTabController::refreshQueue()
{
    if (!m_bloc || !m_pullRefreshEnabled)
        co_return;
    const QueueCountReply reply;
    m_bloc->add(QueueFetchEvent{.completer = reply});
    // The holder logs a failed read; the pull only waits for it to end.
    QCoro::Task<TaskFailure> waiting = failureOf(reply.future());
    // The outcome is dropped on purpose: the pull ends the same way after a success and a failure.
    co_await std::move(waiting);
}

} // namespace orvia

#include "moc_queue_tab_controller.cpp"
