#pragma once

#include "models/content_module.h"

#include <QList>

// The row operations of the home feeds that the service feeds use on their own lists.
namespace orvia {

// A row with items, or with a toggle that has items.
[[nodiscard]] bool moduleHasContent(const ContentModule &module);

// Fresh rows merged into the current list by title: each current row takes the fresh row of
// its title (an empty fresh row keeps a current row with content, except for the recent rows,
// which may empty); missing recent rows go in their fixed order among the others; other new
// rows with content go at the end. No fresh rows: the current list itself.
[[nodiscard]] QList<ContentModule> mergeContentModules(
    const QList<ContentModule> &current, const QList<ContentModule> &fresh);

// Rows replaced by title: a patch row with content replaces every current row of its title, an
// empty one removes them; patch rows of new titles with content are appended. An empty patch:
// the current list itself.
[[nodiscard]] QList<ContentModule> replaceModulesByTitle(
    const QList<ContentModule> &current, const QList<ContentModule> &patch);

} // namespace orvia
