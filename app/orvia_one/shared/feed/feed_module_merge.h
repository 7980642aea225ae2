#pragma once

#include "models/content_module.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// The section operations of the cloud home feeds, which the service feeds also use on their own
// lists. None changes its inputs.
namespace orvia {

// The primary sections' titles in their fixed order: the recent albums, plays, tracks and
// artists, the listening history and the member's playlists.
[[nodiscard]] const QStringList &homePrimaryTitles();
// Whether an empty section of `title` may replace one with content: the primary titles but the
// listening history.
[[nodiscard]] bool allowsEmptyReplace(const QString &title);
// The sections with a primary title and the others, each in its own order.
[[nodiscard]] QList<ContentModule> homeFeedPrimaryOf(const QList<ContentModule> &modules);
[[nodiscard]] QList<ContentModule> homeFeedTailOf(const QList<ContentModule> &modules);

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

// Fresh primary sections over the previous ones: fresh in its order, an empty fresh section
// (of a title that may not empty) keeping the previous one with content, then the previous
// sections fresh left out. Either list empty: the other list itself.
[[nodiscard]] QList<ContentModule> coalesceHomePrimaryModules(
    const QList<ContentModule> &previousPrimary, const QList<ContentModule> &fresh);

// The sections of `modules` whose titles no section of `answer` has, in their order.
[[nodiscard]] QList<ContentModule> modulesWithoutTitlesOf(
    const QList<ContentModule> &modules, const QList<ContentModule> &answer);

// `modules` with every item `change` gives a value for replaced; none when nothing matched.
[[nodiscard]] std::optional<QList<ContentModule>> withItemsReplaced(QList<ContentModule> modules,
    const std::function<std::optional<ContentItem>(const ContentItem &)> &change);

} // namespace orvia
