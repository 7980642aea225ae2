/*
 * Pages through playlists and filters them by title for the picker's grid. Both event handlers
 * emit changed copies of one state; onStateChanged derives the visible list from it and refills
 * the list model. The flags loadingInitial, loadingMore and hasMore act as the lock on paging:
 * they are checked before a load, and loadPage settles them once the answer or the failure is in.
 * A search runs the same loadPage in a loop.
 */
#include "orvia_one/features/content_actions/bloc/playlist_picker_bloc.h"

#include "core/busy_controller.h"
#include "core/lenient_json.h"
#include "resource/app_images.h"
#include "usecases/playlist/playlist_add_use_cases.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<QList<ContentItem>> fetchPage(PlaylistAddUseCases *interceptor, int page)
{
    return interceptor->fetchAllPlaylists(page, PlaylistPickerBloc::PageSize);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QList<ContentItem> PlaylistPickerState::visiblePlaylists() const
{
    // The query " Rock " becomes "rock" and finds "Soft ROCK Mix"; blanks alone count as no query.
    // Subtitles are not searched.
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty())
        return playlists;
    QList<ContentItem> visible;
    for (const ContentItem &playlist : playlists) {
        if (playlist.title.toLower().contains(wanted))
            visible.append(playlist);
    }
    return visible;
}

PlaylistPickerState PlaylistPickerState::copyWith(const Patch &p) const
{
    // A field left unset in the patch keeps its value. False and an empty query are values to set,
    // which is how a search is cleared.
    PlaylistPickerState next = *this;
    if (p.playlists)
        next.playlists = *p.playlists;
    if (p.page)
        next.page = *p.page;
    if (p.loadingInitial)
        next.loadingInitial = *p.loadingInitial;
    if (p.loadingMore)
        next.loadingMore = *p.loadingMore;
    if (p.hasMore)
        next.hasMore = *p.hasMore;
    if (p.query)
        next.query = *p.query;
    return next;
}

QVariant PlaylistPickerListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PlaylistPickerRow &row = rowAt(index.row());
    switch (role) {
    case IsCreateRole:
        return row.isCreate;
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case ImageUrlRole:
        return row.imageUrl;
    case PlaceholderRole:
        return row.placeholder;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlaylistPickerListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{IsCreateRole, "isCreate"}, {TitleRole, "title"},
        {SubtitleRole, "subtitle"}, {ImageUrlRole, "imageUrl"}, {PlaceholderRole, "placeholder"}};
    return names;
}

void PlaylistPickerListModel::setPlaylists(const QList<ContentItem> &playlists)
{
    QList<PlaylistPickerRow> rows{PlaylistPickerRow{.key = u"create"_s, .isCreate = true}};
    // Playlist keys never take the create tile's: each is "playlist:", the id and a count.
    QHash<QString, int> seen;
    for (const ContentItem &playlist : playlists) {
        // A list may hold one id twice (or none): the copies are told apart by count.
        const int repeat = seen[playlist.id]++;
        // An id "7" held twice gives the keys "playlist:7#0" and "playlist:7#1".
        rows.append(
            PlaylistPickerRow{.key = u"playlist:"_s + playlist.id + u'#' + QString::number(repeat),
                .isCreate = false,
                .title = playlist.title,
                .subtitle = playlist.subtitle,
                .imageUrl = playlist.imageUrl.value_or(QString()),
                .placeholder = AppImages::serviceDefault(memberText(playlist.raw, "source"))});
    }
    setRows(rows);
}

QList<int> PlaylistPickerListModel::changedRoles(
    const PlaylistPickerRow &before, const PlaylistPickerRow &after) const
{
    // isCreate is not compared because the key settles it: the create tile alone has the key
    // "create".
    QList<int> roles;
    if (before.title != after.title)
        roles.append(TitleRole);
    if (before.subtitle != after.subtitle)
        roles.append(SubtitleRole);
    if (before.imageUrl != after.imageUrl)
        roles.append(ImageUrlRole);
    if (before.placeholder != after.placeholder)
        roles.append(PlaceholderRole);
    return roles;
}

PlaylistPickerBloc::PlaylistPickerBloc(
    PlaylistAddUseCases &interceptor, BusyController *busy, QObject *parent)
    : Bloc(PlaylistPickerState{}, parent), m_interceptor(interceptor), m_busy(busy)
{
    on<PlaylistPickerLoadMoreEvent>(&PlaylistPickerBloc::onLoadMore);
    on<PlaylistPickerQueryChangedEvent>(&PlaylistPickerBloc::onQueryChanged);
    // m_visible is still empty here, so the grid starts with the create tile alone, before the
    // first page is answered.
    m_model.setPlaylists(m_visible);
}

PlaylistPickerBloc::~PlaylistPickerBloc() = default;

std::optional<ContentItem> PlaylistPickerBloc::playlistAt(int cell) const
{
    // Cell 1 is index 0 of the filtered list, the one the model was filled from; with three
    // visible playlists, cells 1 to 3 give one.
    if (cell < 1 || cell > m_visible.size())
        return std::nullopt;
    return m_visible.at(cell - 1);
}

void PlaylistPickerBloc::onStateChanged(const PlaylistPickerState &previous)
{
    if (state().playlists == previous.playlists && state().query == previous.query)
        return;
    m_visible = state().visiblePlaylists();
    m_model.setPlaylists(m_visible);
}

QCoro::Task<> PlaylistPickerBloc::onLoadMore(PlaylistPickerLoadMoreEvent event, Emitter emit)
{
    const PlaylistPickerState &now = state();
    if (event.initial) {
        // The state starts with loadingInitial true, so the first load passes; after its answer or
        // failure, another initial event does nothing.
        if (!now.loadingInitial)
            co_return;
    } else {
        if (!now.hasMore || now.loadingMore || now.loadingInitial)
            co_return;
        // Set before the wait, so that scroll events arriving meanwhile are refused by the check
        // above.
        emit(now.copyWith({.loadingMore = true}));
    }
    QCoro::Task<> loading = loadPage(emit, !event.initial);
    co_await std::move(loading);
    if (emit.isDone())
        co_return;
    // A search typed while this page was loading found a loading flag set and started nothing; it
    // is taken up here.
    QCoro::Task<> searching = loadWhileSearching(emit);
    co_await std::move(searching);
}

QCoro::Task<> PlaylistPickerBloc::onQueryChanged(
    PlaylistPickerQueryChangedEvent event, Emitter emit)
{
    emit(state().copyWith({.query = event.query}));
    QCoro::Task<> searching = loadWhileSearching(emit);
    co_await std::move(searching);
}

QCoro::Task<> PlaylistPickerBloc::loadWhileSearching(Emitter emit)
{
    // Only the loaded playlists are searched: a search would miss one on a page not loaded yet.
    while (!emit.isDone() && !state().query.trimmed().isEmpty() && state().hasMore
        && !state().loadingMore && !state().loadingInitial) {
        // Each round reads the state anew: a changed query is followed, a cleared one ends the
        // loop, and a failed or empty page ends it through hasMore.
        emit(state().copyWith({.loadingMore = true}));
        QCoro::Task<> loading = loadPage(emit, false);
        co_await std::move(loading);
    }
}

QCoro::Task<> PlaylistPickerBloc::loadPage(Emitter emit, bool withOverlay)
{
    const int page = state().page;
    PlaylistAddUseCases *interceptor = &m_interceptor;
    QList<ContentItem> answer;
    bool failed = false;
    try {
        if (withOverlay && m_busy) {
            auto fetch = [interceptor, page] { return fetchPage(interceptor, page); };
            QCoro::Task<QList<ContentItem>> fetching = m_busy->run(std::move(fetch));
            answer = co_await std::move(fetching);
        } else {
            QCoro::Task<QList<ContentItem>> fetching = fetchPage(interceptor, page);
            answer = co_await std::move(fetching);
        }
    } catch (...) {
        failed = true;
    }
    if (emit.isDone())
        co_return;
    // Read again after the wait: the query may have changed meanwhile, and a copy of the earlier
    // state would undo that.
    const PlaylistPickerState &now = state();
    if (failed) {
        // The page number stays, but with hasMore false neither scrolling nor a search asks for it
        // again.
        emit(now.copyWith({.loadingInitial = false, .loadingMore = false, .hasMore = false}));
        co_return;
    }
    QList<ContentItem> playlists = now.playlists;
    playlists.append(answer);
    // An empty answer marks the end, a short one does not: answers of 30, 15 and 0 playlists take
    // three requests and leave page at 3.
    emit(now.copyWith({.playlists = playlists,
        .page = page + 1,
        .loadingInitial = false,
        .loadingMore = false,
        .hasMore = !answer.isEmpty()}));
}

} // namespace orvia

#include "moc_playlist_picker_bloc.cpp"
