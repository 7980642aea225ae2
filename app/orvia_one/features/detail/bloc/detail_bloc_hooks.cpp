/*
 * Adapts the detail page's holder to the interfaces its play and view code use, and to the host
 * that syncs playlists. The view page takes rows, source and playing from the play page, and reads
 * the other facts and sends its requests straight to the holder. The holder is held through
 * guarded pointers, so once it has gone, calls give empty answers or do nothing.
 */
#include "orvia_one/features/detail/bloc/detail_bloc_hooks.h"

#include "core/detach.h"
#include "orvia_one/features/detail/bloc/detail_bloc.h"

#include <exception>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Starts with a copy of the current rows, so a first state change that keeps them raises no
// signal.
DetailBlocPlayPage::DetailBlocPlayPage(DetailBloc &bloc)
    : DetailPlayPage(&bloc), m_bloc(&bloc), m_shownRows(bloc.state().items)
{
    connect(&bloc, &DetailBloc::stateChanged, this, &DetailBlocPlayPage::noteState);
}

DetailBlocPlayPage::~DetailBlocPlayPage() = default;

void DetailBlocPlayPage::noteState()
{
    // A state change with equal rows, such as a star step or a new header, is not passed on.
    if (!m_bloc || m_bloc->state().items == m_shownRows)
        return;
    // Stored before the signal, so a listener that causes another state change is compared with
    // the new rows.
    m_shownRows = m_bloc->state().items;
    Q_EMIT pageChanged();
}

DetailPageView DetailBlocPlayPage::pageView() const
{
    if (!m_bloc)
        return {};
    const DetailState &state = m_bloc->state();
    return DetailPageView{
        .header = state.header, .items = state.items, .total = state.total, .done = state.done};
}

const ContentRepository *DetailBlocPlayPage::source() const
{
    // Borrowed through the holder's provider and not owned by the caller; null means the holder
    // has gone.
    return m_bloc ? &m_bloc->repository() : nullptr;
}

QCoro::Task<QList<ContentItem>> DetailBlocPlayPage::loadAllRemaining()
{
    if (!m_bloc)
        co_return QList<ContentItem>{};
    // A failed load is thrown on to the caller, while a holder already gone gives an empty list.
    QCoro::Task<QList<ContentItem>> loading = m_bloc->loadAllRemaining();
    co_return co_await std::move(loading);
}

QCoro::Task<> DetailBlocPlayPage::playItem(
    ContentItem item, bool shuffle, QueuePlayMode mode, PlayProgress onProgress)
{
    if (!m_bloc)
        co_return;
    // Mode and shuffle change places here: the holder's play takes the mode first.
    QCoro::Task<ResultValue<bool>> playing
        = m_bloc->play(std::move(item), mode, shuffle, std::move(onProgress));
    const ResultValue<bool> answer = co_await std::move(playing);
    // This interface returns no result, so a failure becomes an exception again. An ignored
    // request carries no error and ends normally.
    if (answer.error)
        std::rethrow_exception(answer.error->toException());
}

namespace {
namespace ORVIA_UNIT {

// The holder's answer to one request as "went through"; false once the holder is gone or
// closed, or when it answered a failure.
QCoro::Task<bool> wentThrough(
    QPointer<DetailBloc> bloc, std::function<QCoro::Task<ResultValue<bool>>(DetailBloc &)> request)
{
    if (!bloc || bloc->isClosed())
        co_return false;
    // The request arrives as a function so that the holder is dereferenced only after the check
    // above.
    QCoro::Task<ResultValue<bool>> asking = request(*bloc);
    const ResultValue<bool> answer = co_await std::move(asking);
    // An ignored request has neither error nor data and counts as false; only an answer holding
    // true gives true.
    co_return !answer.error && answer.data.value_or(false);
}

} // namespace ORVIA_UNIT
} // namespace

DetailBlocViewPage::DetailBlocViewPage(DetailBloc &bloc, DetailBlocPlayPage &rows)
    : DetailViewPage(&bloc), m_bloc(&bloc), m_rows(&rows)
{
    // Passes on every state change, unlike the play page, because the view also shows status, star
    // and switches that change while the rows stay the same.
    connect(&bloc, &DetailBloc::stateChanged, this, &DetailBlocViewPage::pageChanged);
}

DetailBlocViewPage::~DetailBlocViewPage() = default;

DetailPageView DetailBlocViewPage::pageView() const
{
    return m_rows ? m_rows->pageView() : DetailPageView{};
}

const ContentRepository *DetailBlocViewPage::source() const
{
    return m_rows ? m_rows->source() : nullptr;
}

QCoro::Task<QList<ContentItem>> DetailBlocViewPage::loadAllRemaining()
{
    if (!m_rows)
        co_return QList<ContentItem>{};
    QCoro::Task<QList<ContentItem>> loading = m_rows->loadAllRemaining();
    co_return co_await std::move(loading);
}

QCoro::Task<> DetailBlocViewPage::playItem(
    ContentItem item, bool shuffle, QueuePlayMode mode, PlayProgress onProgress)
{
    if (!m_rows)
        co_return;
    QCoro::Task<> playing = m_rows->playItem(std::move(item), shuffle, mode, std::move(onProgress));
    co_await std::move(playing);
}

DetailViewFacts DetailBlocViewPage::viewFacts() const
{
    // Loading is set to false outright, so a page whose holder has gone does not read as still
    // loading.
    if (!m_bloc)
        return DetailViewFacts{.loading = false};
    const DetailState &state = m_bloc->state();
    // Loading, loaded and failed come from one status, so at most one of them is true.
    return DetailViewFacts{.page = pageView(),
        .loading = state.status == DetailStatus::loading,
        .loaded = state.status == DetailStatus::loaded,
        .failed = state.status == DetailStatus::error,
        .loadingMore = state.loadingMore,
        .coverPending = state.coverPending,
        .extraModules = state.extraModules,
        .hasArtistModules = !state.artistModules.isEmpty(),
        .artistImageUrl = state.artistImageUrl,
        .favoriteSupported = state.favoriteSupported,
        .favoriteStar = state.favoriteStar,
        .sortAscending = state.sortAscending,
        .videoListMode = state.videoListMode,
        .kugouAlgorithmSort = state.kugouAlgorithmSort};
}

QCoro::Task<bool> DetailBlocViewPage::fetch()
{
    return ORVIA_UNIT::wentThrough(m_bloc, [](DetailBloc &bloc) { return bloc.fetch(); });
}

QCoro::Task<bool> DetailBlocViewPage::loadMore()
{
    return ORVIA_UNIT::wentThrough(m_bloc, [](DetailBloc &bloc) { return bloc.loadMore(); });
}

QCoro::Task<bool> DetailBlocViewPage::toggleFavorite()
{
    return ORVIA_UNIT::wentThrough(m_bloc, [](DetailBloc &bloc) { return bloc.toggleFavorite(); });
}

void DetailBlocViewPage::toggleSort()
{
    if (m_bloc)
        m_bloc->blocToToggleSort();
}

void DetailBlocViewPage::toggleVideoViewMode()
{
    if (m_bloc)
        m_bloc->blocToToggleVideoViewMode();
}

void DetailBlocViewPage::toggleKugouAlgorithm()
{
    if (m_bloc)
        m_bloc->blocToToggleKugouAlgorithm();
}

// Both callbacks hold a guarded pointer, so the host may keep them longer than the page; on a gone
// or closed page they do nothing.
PlaylistSyncHost::Page playlistSyncPageOf(DetailBloc &bloc)
{
    const QPointer<DetailBloc> page(&bloc);
    return PlaylistSyncHost::Page{.patchHeader =
                                      [page](DetailHeaderPatched patch) {
                                          if (page && !page->isClosed())
                                              page->add(std::move(patch));
                                      },
        .reload =
            [page] {
                // Nobody waits for this reload, so it is detached. It returns the header to the
                // route item first, dropping patches sent before it.
                if (page && !page->isClosed())
                    detach(page->reload(), u"detail.syncReload"_s);
            }};
}

} // namespace orvia

#include "moc_detail_bloc_hooks.cpp"
