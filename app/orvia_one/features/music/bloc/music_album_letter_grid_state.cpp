/*
 * Turns the scroll offset of an album grid into load requests on a content list, and turns changes
 * of that list back into scroll corrections. A scroll may ask for the page before the loaded
 * window, a gap in view or the tail. A state change is compared with the remembered state and row
 * keys, and the offset is shifted when rows came in above. A letter seek waits for the list's
 * answer and then jumps twice, a frame apart. These paths share offsetFor(), which rests on the
 * column count, padding and last laid-out width, and m_lastPixels, which has to follow every
 * programmatic move.
 */
#include "orvia_one/features/music/bloc/music_album_letter_grid_state.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/app_state/display/desktop_layout.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "ui_kit/app_clock.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/orvia_image_pipeline.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal SideInset = 16;
constexpr qreal IndexBarInset = 50;
constexpr qreal BottomInset = 16;

// The state without its items: holding them would share the list with the content list's
// state, and every page it then adds would copy the whole list instead of growing it.
ContentAllState withoutItems(ContentAllState state)
{
    // The parameter is the function's own copy, so clearing it leaves the list's items alone.
    state.items = {};
    return state;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicAlbumLetterGridState::MusicAlbumLetterGridState(QObject *parent) : QObject(parent)
{ }

MusicAlbumLetterGridState::MusicAlbumLetterGridState(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(&clock)
{ }

MusicAlbumLetterGridState::~MusicAlbumLetterGridState() = default;

Clock &MusicAlbumLetterGridState::clock()
{
    return clockFor(*this, m_clock);
}

ContentAllBloc *MusicAlbumLetterGridState::bloc() const
{
    return m_bloc;
}

GridColumns *MusicAlbumLetterGridState::gridColumns() const
{
    return m_gridColumns;
}

void MusicAlbumLetterGridState::setBloc(ContentAllBloc *bloc)
{
    if (bloc == m_bloc)
        return;
    // The old list must stop reaching listChanged(), which would otherwise measure the new list
    // against the wrong signals.
    disconnect(m_blocConnection);
    m_bloc = bloc;
    m_shown.reset();
    m_shownItems = 0;
    m_shownRows.clear();
    if (m_bloc) {
        // The baseline is taken at once, so the first stateChanged already has rows to compare
        // with. With m_shown empty, a prepend arriving first would not keep the albums in place.
        m_shown = withoutItems(m_bloc->state());
        m_shownItems = m_bloc->itemsVersion();
        m_shownRows = m_bloc->model()->rowKeys();
        m_blocConnection
            = connect(m_bloc, &ContentAllBloc::stateChanged, this, [this] { listChanged(); });
    }
    Q_EMIT inputsChanged();
}

void MusicAlbumLetterGridState::setList(QQuickItem *list)
{
    if (list == m_list)
        return;
    m_list = list;
    m_physics = m_physics.applyTo(list);
    // Starting from the list's present offset makes the first scroll a true distance: a list set
    // at 300 and moved to 310 gives 10, not 310.
    m_lastPixels = flickableOffset(list);
    Q_EMIT inputsChanged();
}

QObject *MusicAlbumLetterGridState::busy() const
{
    return m_busy;
}

void MusicAlbumLetterGridState::setBusy(QObject *busy)
{
    // An object of another type casts to null and counts as no indicator, so seeks then run
    // without one.
    auto *controller = qobject_cast<BusyController *>(busy);
    if (controller == m_busy)
        return;
    m_busy = controller;
    Q_EMIT inputsChanged();
}

void MusicAlbumLetterGridState::setGridColumns(GridColumns *columns)
{
    if (columns == m_gridColumns)
        return;
    disconnect(m_coverConnection);
    m_gridColumns = columns;
    if (m_gridColumns) {
        // The cover settings feed columns(), so a new cover size has to be announced like any
        // other input.
        m_coverConnection = connect(m_gridColumns, &GridColumns::coverSizeChanged, this,
            &MusicAlbumLetterGridState::inputsChanged);
    }
    Q_EMIT inputsChanged();
}

void MusicAlbumLetterGridState::setWindowWidth(qreal width)
{
    if (width == m_windowWidth)
        return;
    m_windowWidth = width;
    Q_EMIT inputsChanged();
}

void MusicAlbumLetterGridState::setDesktopContentInset(qreal inset)
{
    if (inset == m_desktopContentInset)
        return;
    m_desktopContentInset = inset;
    Q_EMIT inputsChanged();
}

void MusicAlbumLetterGridState::setShowIndex(bool show)
{
    if (show == m_showIndex)
        return;
    m_showIndex = show;
    Q_EMIT inputsChanged();
}

// While the width is 0 or less, endThreshold() stays at -1, gaps and the tail are not loaded and
// list changes cause no shift, because row offsets depend on it.
void MusicAlbumLetterGridState::setLastWidth(qreal width)
{
    if (width == m_lastWidth)
        return;
    m_lastWidth = width;
    Q_EMIT inputsChanged();
}

int MusicAlbumLetterGridState::columns() const
{
    const CoverSettings cover = m_gridColumns ? m_gridColumns->cover() : CoverSettings{};
    // At least one column, since keepPositionOnPrepend() divides by this number.
    return std::max(1, contentAllGridColumns(m_windowWidth, cover));
}

QMarginsF MusicAlbumLetterGridState::padding() const
{
    const LayoutContext context{m_windowWidth, m_desktopContentInset};
    return pcScrollViewPadding(pcContentPadding(
        context, QMarginsF(SideInset, 0, m_showIndex ? IndexBarInset : SideInset, BottomInset)));
}

qreal MusicAlbumLetterGridState::offsetFor(int index) const
{
    // Indexes of one row share an offset: with 4 columns, 4 to 7 all give the start of the second
    // row. The top padding is included, so callers that need a plain height subtract it.
    return equalColumnScrollOffsetForIndex(
        columns(), index, &contentCardGridExtent, padding(), m_lastWidth);
}

qreal MusicAlbumLetterGridState::rowExtent(qreal cellWidth)
{
    return contentCardGridExtent(cellWidth);
}

qreal MusicAlbumLetterGridState::endThreshold() const
{
    if (!m_showIndex || m_lastWidth <= 0)
        return -1;
    // The start of the second row less the start of the first is one row's extent; the top padding
    // cancels out.
    return offsetFor(columns()) - offsetFor(0) + padding().bottom();
}

qreal MusicAlbumLetterGridState::viewport() const
{
    return m_list ? m_list->height() : 0;
}

void MusicAlbumLetterGridState::afterFrame(std::function<void()> then)
{
    // Handles that have fired are dropped on each call, so the vector holds the waits still
    // pending instead of growing with every jump and shift.
    m_frames.erase(std::remove_if(m_frames.begin(), m_frames.end(),
                       [](const TimerHandle &frame) { return !frame.isActive(); }),
        m_frames.end());
    m_frames.push_back(clock().singleShot(FrameInterval, this, std::move(then)));
}

void MusicAlbumLetterGridState::seek(const QString &letter)
{
    detach(seekLetter(letter), u"letterGrid.seek"_s);
}

// The letter is taken by value because the coroutine can outlive the string that seek() was given.
QCoro::Task<> MusicAlbumLetterGridState::seekLetter(QString letter)
{
    QPointer self(this);
    QPointer<ContentAllBloc> bloc = m_bloc;
    if (!bloc)
        co_return;
    const int columnCount = columns();
    std::optional<int> position;
    if (m_busy) {
        auto seeking = m_busy->run(
            [bloc, letter, columnCount] { return bloc->seekLetter(letter, columnCount); });
        position = co_await std::move(seeking);
    } else {
        auto seeking = bloc->seekLetter(letter, columnCount);
        position = co_await std::move(seeking);
    }
    // The state, the list or the binding between them may have gone during the wait. `self` is
    // tested first because m_bloc is a member and may be read only while this object exists.
    if (!self || !bloc || !position || bloc != m_bloc)
        co_return;
    const int at = *position;
    // The position is kept and turned into a row anew for each jump, as the model may change
    // between the frames. The second jump corrects the first when the layout has moved meanwhile.
    afterFrame([this, bloc, at] {
        if (bloc != m_bloc)
            return;
        jumpToLetterIndex(m_bloc->model()->rowForPosition(at));
        afterFrame([this, bloc, at] {
            if (bloc != m_bloc)
                return;
            jumpToLetterIndex(m_bloc->model()->rowForPosition(at));
            maybeLoadPrevious();
        });
    });
}

void MusicAlbumLetterGridState::jumpToLetterIndex(int index, int retries)
{
    if (!m_list || index < 0)
        return;
    const qreal target = offsetFor(index);
    // With a target of 5000, an extent of 3000 and 5 retries, this lays out and waits up to five
    // times. If the extent has still not grown when the count reaches 0, the jump ends at 3000.
    if (target > flickableMaxOffset(m_list) && retries > 0) {
        relayoutListSlivers(m_list);
        afterFrame([this, index, retries] { jumpToLetterIndex(index, retries - 1); });
        return;
    }
    const qreal clamped = std::clamp<qreal>(target, 0, flickableMaxOffset(m_list));
    // Set before the list moves, so that a scrolled() caused by the jump finds a delta of 0 in
    // maybeFillGap() and is not taken for the user's movement.
    m_lastPixels = clamped;
    setFlickableOffset(m_list, clamped);
    // Covers of the new place were never scrolled into: let them start loading now.
    if (OrviaImagePipeline *images = OrviaImagePipeline::of(qmlEngine(m_list)))
        images->kickScrollDefer();
}

void MusicAlbumLetterGridState::scrolled()
{
    maybeLoadPrevious();
    maybeFillGap();
}

void MusicAlbumLetterGridState::maybeFillGap()
{
    if (!m_list || !m_bloc || m_lastWidth <= 0)
        return;
    const qreal pixels = flickableOffset(m_list);
    const qreal delta = pixels - m_lastPixels;
    // Stored before the early returns below, so the next delta starts here even if nothing is
    // loaded now. The sign gives the direction: from 1200 to 1100 is -100, backward.
    m_lastPixels = pixels;
    if (delta == 0)
        return;
    const ContentAllState &state = m_bloc->state();
    if (state.items.isEmpty())
        return;
    const ContentAllListModel *rows = m_bloc->model();
    const VisibleIndexRange range = visibleIndexRange(
        columns(), rows->count(), [this](int index) { return offsetFor(index); }, pixels,
        viewport());
    const int count = int(state.items.size());
    // The visible range is in rows, the list's requests in positions. A placeholder has no
    // position, so the next loaded item stands in for it. `first` is capped to a valid position,
    // while `last` stays uncapped for the test of the end.
    const int first = std::min(rows->positionAtOrAfterRow(range.first), count - 1);
    const int last = rows->positionAtOrAfterRow(range.last);
    // At the last loaded item the next page is what is missing, not a gap: with 60 items, a `last`
    // of 59 or more goes to the tail loader.
    if (last >= count - 1 && !state.hasReachedMax) {
        maybeLoadTail();
        return;
    }
    const bool backward = delta < 0;
    if (m_bloc->gapRequestFor(first, std::min(last, count - 1), backward))
        m_bloc->blocToFillGap(first, std::min(last, count - 1), backward);
}

void MusicAlbumLetterGridState::maybeLoadTail()
{
    // With the total known the rows after the loaded window are placeholders: the end of what
    // is loaded is not the end of the grid, and the end-of-list loader never sees it.
    if (!m_list || !m_bloc || m_lastWidth <= 0)
        return;
    const ContentAllState &state = m_bloc->state();
    // Scroll changes come far more often than pages, so a load or refresh under way keeps further
    // requests back.
    if (state.items.isEmpty() || state.hasReachedMax || state.loadingMore || state.refreshing)
        return;
    const ContentAllListModel *rows = m_bloc->model();
    const int lastRow = rows->rowForPosition(int(state.items.size()) - 1);
    // Only rows after the last loaded item make this a tail. With 100 items in rows 0 to 99 of
    // 500, a view reaching row 100 loads more; with 100 rows in all, nothing happens here.
    if (lastRow < 0 || lastRow + 1 >= rows->count())
        return;
    const VisibleIndexRange range = visibleIndexRange(
        columns(), rows->count(), [this](int index) { return offsetFor(index); },
        flickableOffset(m_list), viewport());
    if (range.last > lastRow)
        detach(m_bloc->loadMore(), u"letterGrid.loadTail"_s);
}

void MusicAlbumLetterGridState::maybeLoadPrevious()
{
    if (!m_bloc || !m_list)
        return;
    const ContentAllState &state = m_bloc->state();
    if (state.startOffset <= 0 || state.loadingPrevious)
        return;
    // Two viewport heights of lead: at a height of 800, offsets of 1600 and less ask for the
    // previous page.
    if (flickableOffset(m_list) <= 2 * viewport())
        m_bloc->blocToLoadPrevious(columns());
}

void MusicAlbumLetterGridState::listChanged()
{
    if (!m_bloc)
        return;
    const ContentAllState next = withoutItems(m_bloc->state());
    const quint64 items = m_bloc->itemsVersion();
    const bool sameItems = items == m_shownItems;
    // Most states change a flag only; the rows are then the ones already known.
    if (m_shown && sameItems && m_shown->total == next.total) {
        // The flags still have to be kept up to date: a loadingPrevious seen here is what lets the
        // following state be recognised as a prepend.
        m_shown = next;
        return;
    }
    const QStringList rows = m_bloc->model()->rowKeys();
    if (m_shown)
        keepPositionOnPrepend(*m_shown, next, sameItems, m_shownRows, rows);
    // Worked out before m_shown is replaced, as it compares the two.
    const bool grew = m_shown && next.offset > m_shown->offset;
    m_shown = next;
    m_shownItems = items;
    m_shownRows = rows;
    // A user resting on placeholders sends no scroll, so each page that lands checks whether the
    // view still reaches beyond it.
    if (grew)
        maybeLoadTail();
}

void MusicAlbumLetterGridState::keepPositionOnPrepend(const ContentAllState &old,
    const ContentAllState &next, bool sameItems, const QStringList &oldRows,
    const QStringList &newRows)
{
    // The view has not laid the change out yet: this is the offset the rows on screen had.
    const qreal before = flickableOffset(m_list);
    const bool resized = oldRows.size() != newRows.size();
    if (m_lastWidth <= 0) {
        if (resized)
            relayoutListSlivers(m_list);
        return;
    }
    qreal shift = 0;
    // A prepend is a previous-page load that has just ended with an earlier start, for example
    // from offset 200 to 100.
    const bool prepend
        = old.loadingPrevious && !next.loadingPrevious && next.startOffset < old.startOffset;
    if (prepend) {
        // Counted in rows of the grid: a sparse list's prepend fills rows that were there.
        const qsizetype added = std::min<qsizetype>(
            old.startOffset - next.startOffset, newRows.size() - oldRows.size());
        const int perRow = columns();
        // Only whole rows push the view down. With 100 added and 6 per row, 100 / 6 * 6 is 96, so
        // the shift is the height of 16 rows. If no rows were added, there is no shift.
        if (added >= perRow)
            shift = offsetFor(int(added / perRow * perRow)) - padding().top();
    } else {
        shift = sameItems ? 0 : keepPositionOnInsertAbove(oldRows, newRows);
    }
    // The shift is stored before the relayout so that it is pending when the extent changes. Zero
    // or negative shifts are ignored.
    if (shift > 0)
        applyShift(shift);
    if (resized || shift > 0)
        relayoutListSlivers(m_list);
    m_physics.settle(before);
}

qreal MusicAlbumLetterGridState::keepPositionOnInsertAbove(
    const QStringList &oldRows, const QStringList &newRows)
{
    if (!m_list)
        return 0;
    return insertedAboveShift(
        newRows, oldRows, columns(), [this](int index) { return offsetFor(index); },
        flickableOffset(m_list));
}

void MusicAlbumLetterGridState::applyShift(qreal shift)
{
    m_pendingShift->value += shift;
    // Moved along with the content, so the correction does not look like a scroll by the user.
    // Shifts add up until taken: 400 and then 200 make 600.
    m_lastPixels += shift;
    // A shift the next change of dimensions did not take is dropped after the frame.
    std::weak_ptr<PendingScrollShift> pending = m_pendingShift;
    afterFrame([pending] {
        if (const auto shared = pending.lock())
            shared->value = 0;
    });
}

} // namespace orvia

#include "moc_music_album_letter_grid_state.cpp"
