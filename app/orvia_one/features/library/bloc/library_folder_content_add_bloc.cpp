/*
 * Runs the pick list by events: the blocTo methods add an event and the matching handler turns it
 * into new states, completing the reply where the event has one. A first fetch, new media types or
 * a switch of source all end in reload(), which starts again at page 0, while onLoadMore appends
 * to what is there. Both read through loadPage(), which takes the source and filter from the
 * current state, so these must be emitted before a read starts. Both also compare m_generation
 * after the await to drop a page that belongs to an earlier list.
 */
#include "orvia_one/features/library/bloc/library_folder_content_add_bloc.h"

#include "core/busy_completer_run.h"
#include "core/lenient_json.h"
#include "sources/library_folder/library_folders.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

LibraryFolderContentAddState LibraryFolderContentAddState::copyWith(const Patch &p) const
{
    LibraryFolderContentAddState next = *this;
    // Only the optionals that are set replace a value, so clearing a list takes an explicit empty
    // list; leaving it out keeps the old items.
    if (p.status)
        next.status = *p.status;
    if (p.items)
        next.items = *p.items;
    if (p.selectedIds)
        next.selectedIds = *p.selectedIds;
    if (p.page)
        next.page = *p.page;
    if (p.hasMore)
        next.hasMore = *p.hasMore;
    if (p.isLoadingMore)
        next.isLoadingMore = *p.isLoadingMore;
    if (p.isAdding)
        next.isAdding = *p.isAdding;
    if (p.isFavorite)
        next.isFavorite = *p.isFavorite;
    if (p.mediaTypes)
        next.mediaTypes = *p.mediaTypes;
    if (p.query)
        next.query = *p.query;
    return next;
}

QList<ContentItem> LibraryFolderContentAddState::visibleItems() const
{
    // The query is trimmed and lowered only for the comparison; the state keeps it as typed. "
    // Love " finds "Lovely Day", but spaces inside the query still count. Only pages already
    // loaded are searched.
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty())
        return items;
    QList<ContentItem> shown;
    for (const ContentItem &item : items) {
        if (item.title.toLower().contains(wanted) || item.subtitle.toLower().contains(wanted))
            shown.append(item);
    }
    return shown;
}

std::optional<qint64> LibraryFolderContentAddState::idOf(const ContentItem &item)
{
    if (const std::optional<qint64> raw = libraryFolderItemId(item))
        return raw;
    // The item's own id is wrapped as a JSON value so that the lenient parser can read it.
    const Json own = toStd(item.id);
    return integerPartOrDecimalText(&own);
}

LibraryFolderContentAddBloc::LibraryFolderContentAddBloc(Inputs inputs, QObject *parent)
    : Bloc(LibraryFolderContentAddState{}, parent), m_in(std::move(inputs))
{
    on<LibraryFolderContentAddFetchEvent>(&LibraryFolderContentAddBloc::onFetch);
    on<LibraryFolderContentAddLoadMoreEvent>(&LibraryFolderContentAddBloc::onLoadMore);
    on<LibraryFolderContentAddFavoriteChangedEvent>(
        &LibraryFolderContentAddBloc::onFavoriteChanged);
    on<LibraryFolderContentAddToggleEvent>(&LibraryFolderContentAddBloc::onToggle);
    on<LibraryFolderContentAddQueryChangedEvent>(&LibraryFolderContentAddBloc::onQueryChanged);
    on<LibraryFolderContentAddSubmitEvent>(&LibraryFolderContentAddBloc::onSubmit);
}

LibraryFolderContentAddBloc::~LibraryFolderContentAddBloc() = default;

bool LibraryFolderContentAddBloc::isPlaylist() const
{
    // Compared in upper case, so "playlist" and "Playlist" count as well.
    return m_in.folderType.toUpper() == u"PLAYLIST"_s;
}

QCoro::Task<ResultValue<bool>> LibraryFolderContentAddBloc::blocToFetch(QString mediaTypes)
{
    LibraryFolderContentAddReply reply;
    add(LibraryFolderContentAddFetchEvent{.mediaTypes = std::move(mediaTypes), .reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> LibraryFolderContentAddBloc::blocToLoadMore()
{
    // Without a busy indicator the event is added directly; otherwise busyCompleterRun supplies
    // the reply and the lambda only passes it on.
    if (!m_in.busy) {
        LibraryFolderContentAddReply reply;
        add(LibraryFolderContentAddLoadMoreEvent{.reply = reply});
        return reply.future();
    }
    return busyCompleterRun(*m_in.busy, [this](LibraryFolderContentAddReply reply) {
        add(LibraryFolderContentAddLoadMoreEvent{.reply = reply});
    });
}

void LibraryFolderContentAddBloc::blocToToggle(qint64 id)
{
    add(LibraryFolderContentAddToggleEvent{.id = id});
}

void LibraryFolderContentAddBloc::blocToChangeFavorite(bool isFavorite)
{
    add(LibraryFolderContentAddFavoriteChangedEvent{.isFavorite = isFavorite});
}

void LibraryFolderContentAddBloc::blocToQuery(const QString &text)
{
    add(LibraryFolderContentAddQueryChangedEvent{.query = text});
}

QCoro::Task<ResultValue<bool>> LibraryFolderContentAddBloc::blocToSubmit()
{
    LibraryFolderContentAddReply reply;
    add(LibraryFolderContentAddSubmitEvent{.reply = reply});
    return reply.future();
}

QCoro::Task<LibraryPickPage> LibraryFolderContentAddBloc::loadPage(int page) const
{
    // The member's own playlists are read only when both conditions hold. For any other folder
    // type isFavorite has no effect on the source, and the favourites are read.
    if (isPlaylist() && !state().isFavorite)
        return m_in.interceptor.fetchMyPlaylists(state().mediaTypes, page, m_in.memberId);
    return m_in.interceptor.fetchFavoritesForType(m_in.folderType, state().mediaTypes, page);
}

QCoro::Task<> LibraryFolderContentAddBloc::reload(
    std::optional<LibraryFolderContentAddReply> reply, Emitter emit)
{
    // Makes every read still under way stale. If a first reload holds 1 and a switch of source
    // starts a second with 2, the first one's page finds 1 != 2 after its await and is dropped,
    // whichever answer comes first.
    const int generation = ++m_generation;
    // The old items go before the read starts, so items of the previous source or filter never
    // stand under the new one. The ticked ids and the query are not in the patch and therefore
    // stay. Clearing isLoadingMore here matters too, because an overtaken load-more returns
    // without touching the state.
    emit(state().copyWith({.status = LibraryFolderContentAddStatus::loading,
        .items = QList<ContentItem>{},
        .page = 0,
        .hasMore = true,
        .isLoadingMore = false}));
    try {
        auto read = loadPage(0);
        const LibraryPickPage page = co_await std::move(read);
        // An overtaken reload must not emit, even on failure, as the state now belongs to the
        // newer one; it still completes its reply so that the caller doesn't wait forever.
        if (emit.isDone() || generation != m_generation) {
            safeComplete(reply, ResultValue<bool>{});
            co_return;
        }
        // Page 0 has just been read, so 1 is the next to ask for.
        emit(state().copyWith({.status = LibraryFolderContentAddStatus::loaded,
            .items = page.items,
            .page = 1,
            .hasMore = !page.isLast}));
        safeComplete(reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    } catch (const std::exception &error) {
        if (emit.isDone() || generation != m_generation) {
            safeComplete(reply, ResultValue<bool>{});
            co_return;
        }
        // Nothing more is asked after it; the list stays usable, empty.
        emit(state().copyWith({.status = LibraryFolderContentAddStatus::loaded,
            .hasMore = false,
            .isLoadingMore = false}));
        safeComplete(reply, ResultValue<bool>::fromError(ErrorValue::fromException(error)));
    }
}

QCoro::Task<> LibraryFolderContentAddBloc::onFetch(
    LibraryFolderContentAddFetchEvent event, Emitter emit)
{
    // The status check lets the very first fetch through even with an empty filter, which equals
    // the default in the state. A repeat during a load with the same types is answered at once,
    // before that load has finished.
    if (state().status != LibraryFolderContentAddStatus::initial
        && event.mediaTypes == state().mediaTypes) {
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    }
    // Emitted before the reload because loadPage() reads the filter from the state.
    emit(state().copyWith({.mediaTypes = event.mediaTypes}));
    auto reloading = reload(std::move(event.reply), emit);
    co_await std::move(reloading);
}

QCoro::Task<> LibraryFolderContentAddBloc::onLoadMore(
    LibraryFolderContentAddLoadMoreEvent event, Emitter emit)
{
    const LibraryFolderContentAddState &now = state();
    // A load-more with nothing to do counts as success, not as an empty reply. Requiring loaded
    // keeps paging from starting before the first page is in.
    if (now.status != LibraryFolderContentAddStatus::loaded || !now.hasMore || now.isLoadingMore) {
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    }
    // Paging takes the current generation without raising it: it extends the present list, and
    // only a reload may make it stale.
    const int generation = m_generation;
    const int pageIndex = now.page;
    emit(state().copyWith({.isLoadingMore = true}));
    try {
        auto read = loadPage(pageIndex);
        const LibraryPickPage page = co_await std::move(read);
        // A reload during the read has already reset the items, page and isLoadingMore, so
        // appending here would mix two lists.
        if (emit.isDone() || generation != m_generation) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        // Appends to the items held now; page moves on by one, so after page 1 the next request is
        // for page 2.
        emit(state().copyWith({.items = state().items + page.items,
            .page = pageIndex + 1,
            .hasMore = !page.isLast,
            .isLoadingMore = false}));
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    } catch (const std::exception &error) {
        if (emit.isDone() || generation != m_generation) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        // A failed page ends paging but keeps the items already shown; the next reload sets
        // hasMore to true again.
        emit(state().copyWith({.hasMore = false, .isLoadingMore = false}));
        safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(error)));
    }
}

QCoro::Task<> LibraryFolderContentAddBloc::onFavoriteChanged(
    LibraryFolderContentAddFavoriteChangedEvent event, Emitter emit)
{
    // Choosing the source already shown must not reload, which would empty the list for nothing.
    if (event.isFavorite == state().isFavorite)
        co_return;
    emit(state().copyWith({.isFavorite = event.isFavorite}));
    // No caller waits on a switch of source, so the reload gets no reply; safeComplete is handed
    // the empty optional.
    auto reloading = reload(std::nullopt, emit);
    co_await std::move(reloading);
}

void LibraryFolderContentAddBloc::onToggle(LibraryFolderContentAddToggleEvent event, Emitter emit)
{
    QList<qint64> selection = state().selectedIds;
    // removeOne returns false when the id isn't ticked, and only then is it added, so an id is
    // held at most once. With 5 and 9 ticked, toggling 5 leaves 9; toggling it again gives 9, 5,
    // since a new tick goes to the end.
    if (!selection.removeOne(event.id))
        selection.append(event.id);
    emit(state().copyWith({.selectedIds = selection}));
}

void LibraryFolderContentAddBloc::onQueryChanged(
    LibraryFolderContentAddQueryChangedEvent event, Emitter emit)
{
    emit(state().copyWith({.query = event.query}));
}

QCoro::Task<> LibraryFolderContentAddBloc::onSubmit(
    LibraryFolderContentAddSubmitEvent event, Emitter emit)
{
    // isAdding is set before the request is awaited, so a second tap during the add is turned away
    // here and sends nothing.
    if (state().selectedIds.isEmpty() || state().isAdding) {
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(false));
        co_return;
    }
    emit(state().copyWith({.isAdding = true}));
    // Sends the whole selection, including ids ticked under another source or filter and items the
    // query now hides.
    auto send = m_in.interceptor.addContent(m_in.folderType, m_in.folderId, state().selectedIds);
    const bool added = co_await std::move(send);
    if (emit.isDone()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    emit(state().copyWith({.isAdding = false}));
    // A refusal by the cloud is still a completed reply, holding false; the empty reply above
    // means the handler ended first. The selection is left as it was in either case.
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(added));
}

} // namespace orvia

#include "moc_library_folder_content_add_bloc.cpp"
