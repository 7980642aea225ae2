#pragma once

#include "core/completer.h"
#include "core/error_value.h"
#include "core/result_value.h"

#include <QCoroTask>
#include <QList>
#include <QSet>

#include <utility>

namespace orvia {

// The answer of a VuruzIrido list's event: true when done, nothing when refused or when there
// was nothing to do, else the error.
using VuruzIridoListReply = Completer<ResultValue<bool>>;

[[nodiscard]] inline ResultValue<bool> vuruzIridoDone()
{
    return ResultValue<bool>::fromSuccess(true);
}

[[nodiscard]] inline ResultValue<bool> vuruzIridoFailed(std::exception_ptr error)
{
    return ResultValue<bool>::fromError(ErrorValue::fromException(error));
}

// Adds `event` to `bloc` with a new reply as its `completer`, and answers that reply.
template<typename Holder, typename Event>
[[nodiscard]] QCoro::Task<ResultValue<bool>> vuruzIridoAsk(Holder &bloc, Event event)
{
    VuruzIridoListReply reply;
    event.completer = reply;
    bloc.add(std::move(event));
    return reply.future();
}

// Appends to `list` each entry of `page` whose key (`keyOf`) is not yet in it; answers how
// many were appended.
template<typename Item, typename KeyOf>
int appendUnseen(QList<Item> &list, const QList<Item> &page, KeyOf keyOf)
{
    using Key = std::decay_t<decltype(keyOf(list.first()))>;
    QSet<Key> present;
    for (const Item &item : list)
        present.insert(keyOf(item));
    int appended = 0;
    for (const Item &item : page) {
        if (present.contains(keyOf(item)))
            continue;
        present.insert(keyOf(item));
        list.append(item);
        ++appended;
    }
    return appended;
}

// The state of one paged list: `page` is the next page to ask for.
template<typename Item, typename Status>
struct VuruzIridoPagedList
{
    Status status = Status::loading;
    QList<Item> items = {};
    bool loadingMore = false;
    bool hasReachedMax = false;
    int page = 0;

    [[nodiscard]] bool isInitialLoading() const
    {
        return status == Status::loading && items.isEmpty();
    }
    // The first page failed: the list is not known.
    [[nodiscard]] bool isFailed() const { return status == Status::error; }

    // Takes the page `asked` for, which brought `found`: a fetch's first page replaces the
    // items, a further page adds the entries whose key (`keyOf`) is not in the list yet. The
    // list ends with `lastPage`, or with a further page that adds nothing.
    template<typename KeyOf>
    void takePage(const QList<Item> &found, int asked, bool first, bool lastPage, KeyOf keyOf)
    {
        if (first) {
            items = found;
            hasReachedMax = lastPage;
        } else {
            const int appended = appendUnseen(items, found, keyOf);
            hasReachedMax = lastPage || appended == 0;
        }
        status = Status::loaded;
        page = asked + 1;
        loadingMore = false;
    }

    // A page that failed ends the list; a fetch that has nothing to show shows the error.
    void takeFailure(bool first)
    {
        if (first && items.isEmpty())
            status = Status::error;
        loadingMore = false;
        hasReachedMax = true;
    }

    friend bool operator==(const VuruzIridoPagedList &, const VuruzIridoPagedList &) = default;
};

// Which load of a paged list is current: a fetch starts a new turn, and what the loads of
// an older turn bring is dropped; a load-more runs in the turn it started in.
class VuruzIridoPageTurns
{
public:
    // The turn of a load that starts now: a new one for a fetch (`first`), else the current
    // one, whose load-more it then is.
    int begin(bool first)
    {
        const int turn = first ? ++m_current : m_current;
        if (!first)
            m_moreTurn = turn;
        return turn;
    }
    [[nodiscard]] bool isCurrent(int turn) const { return turn == m_current; }
    // Whether the latest load-more runs in the current turn: a page of an older turn then
    // leaves the list's `loadingMore` to it.
    [[nodiscard]] bool hasCurrentLoadMore() const { return m_moreTurn == m_current; }

private:
    int m_current = 0;
    int m_moreTurn = -1;
};

// Loads one page of the paged list `holder` keeps: a fetch (`first`) asks `request` for page 0
// in a new turn of `turns`, a load-more for the list's next page, showing `loadingMore` while it
// runs. The page is taken with takePage (`isLastPage` of what came, `keyOf` the entries' key), a
// failure with takeFailure. A page that a fetch overtook is dropped; a load-more's clears
// `loadingMore` unless a load-more of the new list shows it. `turns` is the holder's own.
template<typename Holder, typename Request, typename IsLastPage, typename KeyOf>
QCoro::Task<> loadVuruzIridoPage(Holder &holder, VuruzIridoPageTurns &turns,
    typename Holder::Emitter emitter, bool first, Request request, IsLastPage isLastPage,
    KeyOf keyOf)
{
    const int turn = turns.begin(first);
    auto next = holder.state();
    if (!first) {
        next.loadingMore = true;
        emitter(next);
    }
    const int page = first ? 0 : holder.state().page;
    try {
        auto loading = request(page);
        const auto found = co_await std::move(loading);
        if (emitter.isDone())
            co_return;
        next = holder.state();
        if (!turns.isCurrent(turn)) {
            if (!first && !turns.hasCurrentLoadMore() && next.loadingMore) {
                next.loadingMore = false;
                emitter(next);
            }
            co_return;
        }
        next.takePage(found, page, first, isLastPage(found), keyOf);
        emitter(next);
    } catch (...) {
        if (emitter.isDone() || !turns.isCurrent(turn))
            co_return;
        next = holder.state();
        next.takeFailure(first);
        emitter(next);
    }
}

} // namespace orvia
