/*
 * Connects two blocs, one holding the addable items and one holding the genre filter, to a QML
 * page. Each state change of the item bloc rebuilds m_visible and m_rows together, so a row number
 * coming from QML indexes m_visible. Taps, search text and scrolling go the other way, as calls on
 * the item bloc, whose next state redraws the rows. Fetch, load-more and submit are coroutines
 * started through detach(), and the submit path is the one that must allow for the page being gone
 * when its reply arrives.
 */
#include "orvia_one/features/library/bloc/library_folder_content_add_view.h"

#include "core/detach.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/library/bloc/library_rules.h"
#include "ui_kit/flickable_range.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

LibraryFolderContentAddViewController::LibraryFolderContentAddViewController(
    Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_bloc(std::make_unique<LibraryFolderContentAddBloc>(m_in.bloc))
    , m_genres(
          std::make_unique<GenreFilterBloc>(GenreFilterBloc::Inputs{.loadGenres = m_in.homeAppTypes,
              .filterKey = u"orviaHome"_s,
              .preferences = m_in.preferences,
              .events = m_in.events,
              .cache = m_in.genreFilters}))
{
    // The unique_ptrs own both blocs. Explicit C++ ownership keeps the QML engine from ever
    // deleting them as well.
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_genres.get(), QQmlEngine::CppOwnership);
    connect(m_bloc.get(), &BlocBase::stateChanged, this,
        &LibraryFolderContentAddViewController::updateRows);
    connect(m_genres.get(), &BlocBase::stateChanged, this,
        &LibraryFolderContentAddViewController::genreFilterChanged);
    // Remembered before the filter starts loading, so the state changes of that load cause a
    // second fetch only if they bring a selection other than this one.
    m_genreSelection = m_genres->state().selectedIds;
    m_genres->add(GenreFilterLoadRequested{});
    detach(m_bloc->blocToFetch(mediaTypes()), u"libraryContentAdd.fetch"_s);
}

LibraryFolderContentAddViewController::~LibraryFolderContentAddViewController()
{
    // Closing is done in the body, while every member still exists: m_rows and m_visible are
    // declared after the blocs and so are destroyed before them.
    m_genres->close();
    m_bloc->close();
}

QString LibraryFolderContentAddViewController::kindKey() const
{
    return libraryFolderKindKey(m_in.bloc.folderType);
}

bool LibraryFolderContentAddViewController::isLoaded() const
{
    return m_bloc->state().status == LibraryFolderContentAddStatus::loaded;
}

QString LibraryFolderContentAddViewController::summary() const
{
    const LibraryFolderContentAddState &state = m_bloc->state();
    return QString::number(state.selectedIds.size()) + u" / "_s
        + QString::number(state.items.size());
}

QString LibraryFolderContentAddViewController::mediaTypes() const
{
    return orviaHomeMediaTypesOf(m_genres->state().selectedIds);
}

void LibraryFolderContentAddViewController::genreFilterChanged()
{
    const QStringList selection = m_genres->state().selectedIds;
    // The filter also signals changes that leave the selection alone, and those must not reload
    // the list. The comparison is by order too: the same ids in another order count as a new
    // selection.
    if (selection == m_genreSelection)
        return;
    m_genreSelection = selection;
    detach(m_bloc->blocToFetch(mediaTypes()), u"libraryContentAdd.fetch"_s);
}

void LibraryFolderContentAddViewController::updateRows()
{
    const LibraryFolderContentAddState &state = m_bloc->state();
    m_visible = state.visibleItems();
    const QStringList keys
        = LibraryItemListModel::keysOf(m_visible, &LibraryFolderContentAddState::idOf);
    QList<LibraryItemRow> rows;
    for (qsizetype i = 0; i < m_visible.size(); ++i) {
        // An item without an id gets false for both flags, so it is never shown as ticked, and
        // toggle() ignores a tap on it.
        const std::optional<qint64> id = LibraryFolderContentAddState::idOf(m_visible.at(i));
        rows.append(LibraryItemRow::of(
            m_visible.at(i), keys.at(i), id && state.selectedIds.contains(*id), id.has_value()));
    }
    // The rows are replaced before changed() is emitted, because isEmpty() counts m_rows when QML
    // reads it again.
    m_rows.setItems(rows);
    Q_EMIT changed();
}

void LibraryFolderContentAddViewController::query(const QString &text)
{
    m_bloc->blocToQuery(text);
}

void LibraryFolderContentAddViewController::toggle(int row)
{
    // With five visible rows only 0 to 4 pass. The list may have shrunk, after a query for
    // instance, since QML took the number.
    if (row < 0 || row >= m_visible.size())
        return;
    if (const std::optional<qint64> id = LibraryFolderContentAddState::idOf(m_visible.at(row)))
        m_bloc->blocToToggle(*id);
}

void LibraryFolderContentAddViewController::changeFavorite(bool isFavorite)
{
    m_bloc->blocToChangeFavorite(isFavorite);
}

void LibraryFolderContentAddViewController::scrolled(QQuickItem *list)
{
    if (!list)
        return;
    const FlickableRange range = verticalRangeOf(*list);
    // Both values are measured from the range's own start, which need not be 0. With a minimum of
    // -50, a maximum of 1050 and a position of 250, the offset is 300 of 1100.
    scrolled(range.pixels - range.minimum, range.maximum - range.minimum);
}

void LibraryFolderContentAddViewController::scrolled(qreal offset, qreal maximumOffset)
{
    const LibraryFolderContentAddState &state = m_bloc->state();
    // With a maximum offset of 1000, loading starts from offset 600. If everything fits, the
    // maximum is 0 and the limit -400, so any scroll asks. isLoadingMore holds back the many
    // scroll calls that arrive while a page is being read.
    if (state.status == LibraryFolderContentAddStatus::loaded && state.hasMore
        && !state.isLoadingMore && offset >= maximumOffset - LoadMoreDistance)
        detach(m_bloc->blocToLoadMore(), u"libraryContentAdd.loadMore"_s);
}

void LibraryFolderContentAddViewController::submit()
{
    detach(submitAndClose(), u"libraryContentAdd.submit"_s);
}

// The bloc is asked on every press, even with nothing to send. Whether a failure is worth a toast
// is decided from the state before the call, since the selection and isAdding may differ once the
// reply is there.
QCoro::Task<> LibraryFolderContentAddViewController::submitAndClose()
{
    // A press with nothing ticked, or while an add runs, is no failure to report.
    const bool sent = !m_bloc->state().selectedIds.isEmpty() && !m_bloc->state().isAdding;
    QPointer self(this);
    auto adding = m_bloc->blocToSubmit();
    const ResultValue<bool> reply = co_await std::move(adding);
    if (!self)
        co_return;
    // Only a reply that holds true counts as added; an error or a false goes on to the failure
    // toast below.
    if (reply.data == true) {
        if (m_in.events)
            m_in.events->publish(LibraryFoldersChangedEvent{});
        if (m_in.toasts)
            m_in.toasts->showKey(u"folder_content_add_success"_s);
        // Comes last because closing may destroy this controller; no member is used after it.
        if (m_in.close)
            m_in.close(true);
        co_return;
    }
    if (sent && m_in.toasts)
        m_in.toasts->showKey(u"folder_content_add_failed"_s);
}

} // namespace orvia

#include "moc_library_folder_content_add_view.cpp"
