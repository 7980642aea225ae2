/*
 * Puts one DlnaBloc on the page: getters read its state, two models show its servers or entries as
 * rows, and taps become events for it. Each state change passes through onBlocState, which adjusts
 * search text and scroll, rebuilds the rows and then tells the page; a playback change rebuilds
 * only the rows. Files are played by play index, a count over the playable entries of the loaded,
 * filtered list. syncRows assigns it and the play and sheet methods resolve it against playable(),
 * so both must walk shown() in the same order.
 */
#include "orvia_one/features/folder/bloc/dlna_browser_view.h"

#include "core/detach.h"
#include "orvia_one/features/folder/bloc/dlna_bloc.h"
#include "orvia_one/features/folder/bloc/dlna_entry_model.h"
#include "orvia_one/features/folder/bloc/dlna_server_model.h"
#include "orvia_one/features/folder/bloc/folder_play.h"
#include "orvia_one/features/folder/bloc/folder_view.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/file_content_providers.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "sources/folder/dlna_servers.h"
#include "sources/folder/dlna_urls.h"
#include "sources/folder/streamer_storage.h"
#include "ui_kit/orvia_image_url.h"
#include "usecases/playable_queue_helpers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Waits for the end only: the result is dropped, and the answer is an empty string whether it
// succeeded or not.
QCoro::Task<QString> replied(QCoro::Task<ResultValue<bool>> task)
{
    co_await std::move(task);
    co_return QString();
}

// The last "/"-separated part of a path that is not empty; empty when there is none.
QString lastSegment(const QString &path)
{
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DlnaBrowserView::DlnaBrowserView(Inputs inputs, QObject *parent)
    : NetworkBrowserView(inputs.page, parent)
    , m_in(std::move(inputs))
    , m_bloc(new DlnaBloc(m_in.dlna, this))
    , m_servers(new DlnaServerModel(this))
    , m_entries(new DlnaEntryModel(this))
{
    connect(m_bloc, &BlocBase::stateChanged, this, &DlnaBrowserView::onBlocState);
    if (page().player)
        connect(
            page().player, &AbstractPlayerBloc::playbackChanged, this, &DlnaBrowserView::syncRows);
    // Comes after the connect, so the first state of the search already reaches onBlocState.
    m_bloc->add(DlnaDiscoveryStarted{});
}

DlnaBrowserView::~DlnaBrowserView()
{
    // The holder is a child object and is deleted only in ~QObject, after this class's own members
    // are gone; closing it here ends its search before that.
    m_bloc->close();
}

bool DlnaBrowserView::isBrowsing() const
{
    return m_bloc->state().isBrowsing();
}

bool DlnaBrowserView::isSearching() const
{
    return !isBrowsing() && m_bloc->state().searching;
}

bool DlnaBrowserView::isLoading() const
{
    return isBrowsing() && m_bloc->state().loading;
}

bool DlnaBrowserView::isFailed() const
{
    return isBrowsing() && m_bloc->state().failed;
}

bool DlnaBrowserView::hasMore() const
{
    return isBrowsing() && m_bloc->state().hasMore;
}

QString DlnaBrowserView::countNote() const
{
    const DlnaState &state = m_bloc->state();
    if (!isBrowsing() || state.loading || !state.totalMatches)
        return {};
    return FolderView::cutNoteOf(state.entries.size(), *state.totalMatches);
}

bool DlnaBrowserView::isLoadingMore() const
{
    return isBrowsing() && m_bloc->state().loadingMore;
}

// -1 is the server list, 0 a server's root, 1 the first container opened below it.
int DlnaBrowserView::depth() const
{
    return isBrowsing() ? int(m_bloc->state().stack.size()) : -1;
}

QString DlnaBrowserView::rootLabel() const
{
    return isBrowsing() ? m_bloc->state().server.name : QString();
}

QStringList DlnaBrowserView::crumbs() const
{
    QStringList titles;
    if (isBrowsing()) {
        for (const DlnaEntry &entry : m_bloc->state().stack)
            titles.append(entry.title);
    }
    return titles;
}

QString DlnaBrowserView::emptyKey() const
{
    if (!isBrowsing()) {
        const DlnaState &state = m_bloc->state();
        return state.servers.isEmpty() && !state.searching ? u"list_empty"_s : QString();
    }
    // Reads the model's row count, so the answer fits the current state only once syncRows has run
    // for it.
    if (isLoading() || isFailed() || m_entries->count() > 0)
        return {};
    return !searchText().trimmed().isEmpty() ? u"content_search_empty"_s : u"list_empty"_s;
}

bool DlnaBrowserView::showsEntries() const
{
    return !isFailed() && emptyKey().isEmpty();
}

QList<DlnaEntry> DlnaBrowserView::shown() const
{
    if (!isBrowsing())
        return {};
    // Only loaded pages are searched: " Jazz " keeps a title such as "Nu jazz mix", but cannot
    // find one on a page still to come.
    const QString query = searchText().trimmed().toLower();
    const QList<DlnaEntry> &all = m_bloc->state().entries;
    if (query.isEmpty())
        return all;
    QList<DlnaEntry> kept;
    for (const DlnaEntry &entry : all) {
        if (entry.title.toLower().contains(query))
            kept.append(entry);
    }
    return kept;
}

QList<DlnaEntry> DlnaBrowserView::playable() const
{
    QList<DlnaEntry> items;
    for (const DlnaEntry &entry : shown()) {
        if (DlnaServers::isPlayable(entry))
            items.append(entry);
    }
    return items;
}

std::optional<QString> DlnaBrowserView::thumbnailUrl(const QString &raw, bool isVideo)
{
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (isVideo) {
        const std::optional<QString> video = resolveDlnaVideoThumbnailUrl(trimmed);
        return video ? orviaNetworkImageResolvedUrl(video) : std::nullopt;
    }
    return orviaNetworkImageResolvedUrl(trimmed);
}

bool DlnaBrowserView::isFileCurrent(const DlnaEntry &entry, const PlaybackState &playback)
{
    if (PlaybackState::isOutsideQueueType(playback.playType))
        return false;
    const bool video = playback.playType.trimmed().toUpper() == u"VIDEO"_s;
    if (!video && !playback.hasTrack())
        return false;
    const QString url = entry.url.value_or(QString()).trimmed();
    const QStringList candidates
        = video ? StreamerStorage::videoPlaybackPaths(playback) : QStringList{playback.path};
    for (const QString &raw : candidates) {
        const QString candidate = raw.trimmed();
        if (candidate.isEmpty())
            continue;
        if (!url.isEmpty()
            && (url == candidate
                || StreamerStorage::stripStoragePath(url)
                    == StreamerStorage::stripStoragePath(candidate)))
            return true;
        const QString segment = lastSegment(candidate);
        if (segment.isEmpty())
            continue;
        if (segment == entry.title || candidate == entry.title)
            return true;
    }
    return video && StreamerStorage::videoTitlesMatch(entry.title, playback.title);
}

void DlnaBrowserView::syncRows()
{
    if (!isBrowsing()) {
        m_servers->show(m_bloc->state().servers);
        m_entries->show({});
        return;
    }
    m_servers->show({});
    const PlaybackState now = playback();
    const QList<DlnaEntry> entries = shown();
    QList<DlnaEntryRow> rows;
    rows.reserve(entries.size());
    // Counts playable entries only: for folder, song, folder, song the songs in rows 1 and 3 get 0
    // and 1.
    int playIndex = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const DlnaEntry &entry = entries.at(i);
        // The position keeps the key unique when a server lists the same id and title twice.
        DlnaEntryRow row{.key = entry.dlnaId + u'|' + entry.title + u'|' + QString::number(i),
            .entry = entry,
            .thumbnail = thumbnailUrl(entry.thumbnailUrl, isVideo()).value_or(QString()),
            .video = isVideo()};
        if (DlnaServers::isPlayable(entry)) {
            row.playIndex = playIndex++;
            row.current = isFileCurrent(entry, now);
            row.playing = row.current && now.isPlaying;
        }
        rows.append(std::move(row));
    }
    m_entries->show(rows);
}

void DlnaBrowserView::onBlocState()
{
    // Comes first because it may clear the search text, which syncRows filters by. The signal
    // comes last because getters such as emptyKey read the rebuilt model.
    reactToLevel(m_bloc->state());
    // The page may be left only from the server list; while a server is browsed a back goes up.
    blockLeaving(isBrowsing());
    syncRows();
    Q_EMIT stateChanged();
}

// The search of a left level goes; a level shown again gets its scroll offset back.
void DlnaBrowserView::reactToLevel(const DlnaState &state)
{
    const int depth = state.isBrowsing() ? int(state.stack.size()) : -1;
    const QString last = state.stack.isEmpty() ? QString() : state.stack.last().dlnaId;
    // A change of loadingMore alone does not count, so starting a page does not restore the scroll
    // offset.
    const bool changed = state.isBrowsing()
        && (!m_seenBrowsing || depth != m_seenDepth || last != m_seenLast
            || state.entries != m_seenEntries || state.loading != m_seenLoading
            || state.failed != m_seenFailed);
    // Remembered before the early return, and for the server list too, so the next state is
    // compared with the one just before it.
    m_seenBrowsing = state.isBrowsing();
    m_seenDepth = depth;
    m_seenLast = last;
    m_seenEntries = state.entries;
    m_seenLoading = state.loading;
    m_seenFailed = state.failed;
    if (!changed)
        return;
    if (m_lastLevelId && *m_lastLevelId != last)
        clearSearch();
    m_lastLevelId = last;
    // A loading level has no rows to scroll; its answer flips loading, counts as a change and
    // comes through here again.
    if (!state.loading)
        restoreLevelScroll(depth);
}

void DlnaBrowserView::clearSearch()
{
    setSearchText(QString());
}

void DlnaBrowserView::selectServer(int row)
{
    if (isBrowsing() || row < 0 || row >= m_servers->count())
        return;
    m_bloc->add(DlnaDeviceSelected{m_servers->rowAt(row)});
}

void DlnaBrowserView::crumbTapped(int index)
{
    // The index is the number of containers kept, so 0 leads to the server's root.
    m_bloc->add(DlnaBreadcrumbTapped{index});
}

bool DlnaBrowserView::backWithinBrowser()
{
    // False leaves the back to the caller. At a server's root it is still taken here, and the
    // holder goes back to the server list.
    if (!isBrowsing())
        return false;
    m_bloc->add(DlnaBackRequested{});
    return true;
}

void DlnaBrowserView::tap(int row)
{
    if (!isBrowsing() || row < 0 || row >= m_entries->count())
        return;
    const DlnaEntryRow &entry = m_entries->rowAt(row);
    if (entry.entry.isContainer) {
        // Called while the level being left is still shown; the event below replaces it.
        enterLevelScroll();
        m_bloc->add(DlnaFolderOpened{entry.entry});
        return;
    }
    if (entry.playIndex >= 0)
        detach(runFileTap(entry.playIndex), u"dlnaBrowser.playFrom"_s);
}

QCoro::Task<> DlnaBrowserView::runFileTap(int playIndex)
{
    // The queue is built from the filtered list, so a search text also narrows what playFrom is
    // given.
    const QList<DlnaEntry> items = playable();
    if (playIndex < 0 || playIndex >= items.size())
        co_return;
    const int type = playType();
    auto playing
        = m_in.dlna.playFrom(items, playIndex, isVideo(), type, playsTappedFileAlone(type));
    co_await reportPlay(std::move(playing), u"dlnaBrowser.playFrom"_s);
}

QCoro::Task<> DlnaBrowserView::runPlayAll(bool shuffle)
{
    const QList<DlnaEntry> items = playable();
    if (items.isEmpty())
        co_return;
    auto playing = runFolderPlayAll(page().play, &m_in.dlna, items, isVideo(), shuffle, playType());
    co_await reportPlay(std::move(playing), u"dlnaBrowser.playAll"_s);
}

QCoro::QmlTask DlnaBrowserView::playAll(bool shuffle)
{
    return answered(runPlayAll(shuffle));
}

bool DlnaBrowserView::openMore(int playIndex, QPointF globalPosition)
{
    const QList<DlnaEntry> items = playable();
    if (!page().moreSheet || playIndex < 0 || playIndex >= items.size())
        return false;
    QList<ContentItem> siblings;
    siblings.reserve(items.size());
    for (const DlnaEntry &item : items)
        siblings.append(dlnaFileContentItem(item, isVideo()));
    // The siblings are copied, not moved, as the call below still reads the chosen one. They keep
    // the order of playable(), so the index holds for both lists.
    MoreSheetRequest request{.anchor = globalPosition,
        .actionsProvider = dlnaFileContentProvider(m_in.dlna, isVideo()),
        .index = playIndex,
        .siblings = siblings};
    detach(page().moreSheet->showContentMoreSheet({}, siblings.at(playIndex), std::move(request)),
        u"dlnaBrowser.more"_s);
    return true;
}

void DlnaBrowserView::showMore(int row, QPointF globalPosition)
{
    // The row is checked here, the play index it maps to in openMore.
    if (row >= 0 && row < m_entries->count())
        openMore(m_entries->rowAt(row).playIndex, globalPosition);
}

QmlCall DlnaBrowserView::pullToRefresh()
{
    return replied(DlnaWithBloc::blocToFetch(*m_bloc));
}

QCoro::QmlTask DlnaBrowserView::loadMore()
{
    // Asking when there is nothing more to load, or while a page is pending, ends without a
    // request, so the view need not check first.
    return replied(DlnaWithBloc::blocToLoadMore(*m_bloc, m_in.busy));
}

} // namespace orvia

#include "moc_dlna_browser_view.cpp"
