#pragma once

#include <QList>
#include <QQuickItem>

namespace orvia::test {

// The children of `item`, for a range-for. The list childItems() returns shares the item's
// own; a loop over it as it comes calls its non-const begin(), which copies it, at every item
// of every walk over the scene (a tenth of a whole-app test's time under the sanitizers).
// NOLINTNEXTLINE(readability-const-return-type): const, so that the loop takes const begin().
[[nodiscard]] inline const QList<QQuickItem *> childItemsOf(const QQuickItem *item)
{
    return item->childItems();
}

} // namespace orvia::test
