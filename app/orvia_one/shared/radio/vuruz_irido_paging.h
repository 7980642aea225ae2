#pragma once

#include "core/completer.h"
#include "core/error_value.h"
#include "core/result_value.h"

#include <QList>
#include <QSet>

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

    friend bool operator==(const VuruzIridoPagedList &, const VuruzIridoPagedList &) = default;
};

} // namespace orvia
