#include "orvia_one/features/detail/bloc/detail_bloc_hooks.h"

#include "core/detach.h"
#include "orvia_one/features/detail/bloc/detail_bloc.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DetailBlocPlayPage::DetailBlocPlayPage(DetailBloc &bloc)
    : DetailPlayPage(&bloc)
    , m_bloc(&bloc)
    , m_shownRows(bloc.state().items)
{
    connect(&bloc, &DetailBloc::stateChanged, this, &DetailBlocPlayPage::noteState);
}

DetailBlocPlayPage::~DetailBlocPlayPage() = default;

void DetailBlocPlayPage::noteState()
{
    if (!m_bloc || m_bloc->state().items == m_shownRows)
        return;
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
    return m_bloc ? &m_bloc->repository() : nullptr;
}

QCoro::Task<QList<ContentItem>> DetailBlocPlayPage::loadAllRemaining()
{
    if (!m_bloc)
        co_return QList<ContentItem>{};
    QCoro::Task<QList<ContentItem>> loading = m_bloc->loadAllRemaining();
    co_return co_await std::move(loading);
}

QCoro::Task<> DetailBlocPlayPage::playItem(
    ContentItem item, bool shuffle, QueuePlayMode mode, PlayProgress onProgress)
{
    if (!m_bloc)
        co_return;
    QCoro::Task<ResultValue<bool>> playing
        = m_bloc->play(std::move(item), mode, shuffle, std::move(onProgress));
    const ResultValue<bool> answer = co_await std::move(playing);
    if (answer.error)
        std::rethrow_exception(answer.error->toException());
}

PlaylistSyncHost::Page playlistSyncPageOf(DetailBloc &bloc)
{
    const QPointer<DetailBloc> page(&bloc);
    return PlaylistSyncHost::Page{
        .patchHeader =
            [page](DetailHeaderPatched patch) {
                if (page && !page->isClosed())
                    page->add(std::move(patch));
            },
        .reload =
            [page] {
                if (page && !page->isClosed())
                    detach(page->reload(), u"detail.syncReload"_s);
            }};
}

} // namespace orvia

#include "moc_detail_bloc_hooks.cpp"
