/*
 * Loads categories page by page, with both events feeding one shared page loader. A fetch clears
 * the list and asks for page 0, while a load-more asks for the page the state names next and
 * answers its reply once the load has ended.
 */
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
    // The size asked for and the size in the end test must stay the same: 30 entries leave the
    // list open, 29 end it.
    return loadVuruzIridoPage(
        *this, m_turns, emitter, initial,
        [this](int page) {
            return m_inputs.cloud.categoryPage(m_inputs.kind, m_inputs.parentId, page, PageSize);
        },
        [](const QList<RadioCategory> &found) { return found.size() < PageSize; },
        [](const RadioCategory &c) { return c.id; });
}

QCoro::Task<> VuruzIridoCategoryBloc::onFetch(VuruzIridoCategoryFetchEvent, Emitter emitter)
{
    // Emptying the list first matters for a failure too: the loader reports an error status only
    // when no items are left.
    emitter(VuruzIridoCategoryState{});
    QCoro::Task<> loading = loadPage(true, emitter);
    co_await std::move(loading);
}

QCoro::Task<> VuruzIridoCategoryBloc::onLoadMore(
    VuruzIridoCategoryLoadMoreEvent event, Emitter emitter)
{
    // The loader sets loadingMore before it waits, so a second request is turned away here. Its
    // reply is still completed, or the caller would wait forever.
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
