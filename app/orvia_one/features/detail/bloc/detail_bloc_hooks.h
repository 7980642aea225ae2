#pragma once

#include "orvia_one/features/detail/bloc/detail_play_paths.h"
#include "orvia_one/features/detail/bloc/detail_view_page.h"
#include "orvia_one/features/detail/sync/playlist_sync_host.h"

#include <QList>
#include <QPointer>

namespace orvia {

class DetailBloc;

// A detail page's state holder as the play paths see it. It is a child of the holder and goes
// with it; after that the page shows nothing, has no source and plays nothing. pageChanged()
// is raised each time the shown rows change, so the track-collecting dialog follows every page
// a whole-list load adds.
class DetailBlocPlayPage final : public DetailPlayPage
{
    Q_OBJECT

public:
    explicit DetailBlocPlayPage(DetailBloc &bloc);
    ~DetailBlocPlayPage() override;

    [[nodiscard]] DetailPageView pageView() const override;
    [[nodiscard]] const ContentRepository *source() const override;
    QCoro::Task<QList<ContentItem>> loadAllRemaining() override;
    // A failed play is thrown as the failure the holder answered.
    QCoro::Task<> playItem(
        ContentItem item, bool shuffle, QueuePlayMode mode, PlayProgress onProgress) override;

private:
    Q_DISABLE_COPY_MOVE(DetailBlocPlayPage)

    void noteState();

    QPointer<DetailBloc> m_bloc;
    QList<ContentItem> m_shownRows;
};

// The same holder as the page's view sees it: every new state raises pageChanged(); its
// rows, plays and whole-list loads are those of `rows`' page. A child of the holder.
class DetailBlocViewPage final : public DetailViewPage
{
    Q_OBJECT

public:
    DetailBlocViewPage(DetailBloc &bloc, DetailBlocPlayPage &rows);
    ~DetailBlocViewPage() override;

    [[nodiscard]] DetailPageView pageView() const override;
    [[nodiscard]] const ContentRepository *source() const override;
    QCoro::Task<QList<ContentItem>> loadAllRemaining() override;
    QCoro::Task<> playItem(
        ContentItem item, bool shuffle, QueuePlayMode mode, PlayProgress onProgress) override;
    [[nodiscard]] DetailViewFacts viewFacts() const override;
    QCoro::Task<bool> fetch() override;
    QCoro::Task<bool> loadMore() override;
    QCoro::Task<bool> toggleFavorite() override;
    void toggleSort() override;
    void toggleVideoViewMode() override;
    void toggleKugouAlgorithm() override;

private:
    Q_DISABLE_COPY_MOVE(DetailBlocViewPage)

    QPointer<DetailBloc> m_bloc;
    QPointer<DetailBlocPlayPage> m_rows;
};

// What the playlist sync host asks of a page: its header corrections go to the holder as
// DetailHeaderPatched, its reload is the holder's own (back to the route item, then a fetch).
// Both do nothing once the holder is gone.
[[nodiscard]] PlaylistSyncHost::Page playlistSyncPageOf(DetailBloc &bloc);

} // namespace orvia
