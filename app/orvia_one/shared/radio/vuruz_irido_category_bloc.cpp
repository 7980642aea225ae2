#include "orvia_one/shared/radio/vuruz_irido_category_bloc.h"

#include "core/error_value.h"

namespace orvia {

VuruzIridoCategoryBloc::VuruzIridoCategoryBloc(Inputs inputs, QObject *parent)
    : Bloc(VuruzIridoCategoryState{}, parent), m_inputs(std::move(inputs))
{
    on(&VuruzIridoCategoryBloc::onFetch);
    on(&VuruzIridoCategoryBloc::onLoadMore);
}

VuruzIridoCategoryBloc::~VuruzIridoCategoryBloc() = default;

QCoro::Task<ResultValue<bool>> VuruzIridoCategoryBloc::loadMore()
{
    return vuruzIridoAsk(*this, VuruzIridoCategoryLoadMoreEvent{});
}

QCoro::Task<> VuruzIridoCategoryBloc::loadPage(bool initial, Emitter &emitter)
{
    const int generation = m_turns.begin(initial);
    VuruzIridoCategoryState next = state();
    if (!initial) {
        next.loadingMore = true;
        emitter(next);
    }
    const int page = initial ? 0 : state().page;
    try {
        QCoro::Task<QList<RadioCategory>> loading
            = m_inputs.cloud.categoryPage(m_inputs.kind, m_inputs.parentId, page, PageSize);
        const QList<RadioCategory> found = co_await std::move(loading);
        if (emitter.isDone())
            co_return;
        next = state();
        if (!m_turns.isCurrent(generation)) {
            // Overtaken by a fetch: the page belongs to the old list. A load-more of the new
            // list keeps its flag.
            if (!initial && !m_turns.hasCurrentLoadMore() && next.loadingMore) {
                next.loadingMore = false;
                emitter(next);
            }
            co_return;
        }
        next.takePage(found, page, initial, found.size() < PageSize,
            [](const RadioCategory &c) { return c.id; });
        emitter(next);
    } catch (...) {
        if (emitter.isDone() || !m_turns.isCurrent(generation))
            co_return;
        next = state();
        next.takeFailure(initial);
        emitter(next);
    }
}

QCoro::Task<> VuruzIridoCategoryBloc::onFetch(VuruzIridoCategoryFetchEvent, Emitter emitter)
{
    emitter(VuruzIridoCategoryState{});
    QCoro::Task<> loading = loadPage(true, emitter);
    co_await std::move(loading);
}

QCoro::Task<> VuruzIridoCategoryBloc::onLoadMore(
    VuruzIridoCategoryLoadMoreEvent event, Emitter emitter)
{
    if (state().hasReachedMax || state().loadingMore) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    QCoro::Task<> loading = loadPage(false, emitter);
    co_await std::move(loading);
    safeComplete(event.completer, vuruzIridoDone());
}

} // namespace orvia

#include "moc_vuruz_irido_category_bloc.cpp"
