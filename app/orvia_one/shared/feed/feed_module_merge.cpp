/*
 * Combines lists of feed modules, matched by title, so that a new answer updates the sections
 * shown. moduleHasContent and allowsEmptyReplace together decide whether an empty module may take
 * the place of a filled one. mergeContentModules keeps the current order, replaceModulesByTitle
 * lets an empty module remove a section, and coalesceHomePrimaryModules follows the order of the
 * fresh answer. The callers' lists are left unchanged.
 */
#include "orvia_one/shared/feed/feed_module_merge.h"

#include <QHash>
#include <QSet>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

const QStringList &homePrimaryTitles()
{
    // The order matters: mergeContentModules uses a title's position as its rank when it inserts a
    // missing section.
    static const QStringList titles{u"sec_recent_album"_s, u"recent_play_orvia_tube"_s,
        u"sec_recent_track"_s, u"sec_recent_artist"_s, u"sec_my_history"_s,
        u"tidal_sec_my_playlists"_s};
    return titles;
}

// A recent list that became empty is news; an empty history answer is not (the cloud answers
// it empty while it rebuilds the history).
bool allowsEmptyReplace(const QString &title)
{
    return homePrimaryTitles().contains(title) && title != u"sec_my_history"_s;
}

// Together with homeFeedTailOf this splits a feed in two with no module lost or doubled, each half
// in its original order.
QList<ContentModule> homeFeedPrimaryOf(const QList<ContentModule> &modules)
{
    QList<ContentModule> out;
    for (const ContentModule &module : modules) {
        if (homePrimaryTitles().contains(module.title))
            out.append(module);
    }
    return out;
}

QList<ContentModule> homeFeedTailOf(const QList<ContentModule> &modules)
{
    QList<ContentModule> out;
    for (const ContentModule &module : modules) {
        if (!homePrimaryTitles().contains(module.title))
            out.append(module);
    }
    return out;
}

bool moduleHasContent(const ContentModule &module)
{
    if (!module.items.isEmpty())
        return true;
    if (!module.toggles)
        return false;
    // A module without items of its own still counts as filled when one of its toggles holds some.
    for (const auto &toggle : *module.toggles) {
        if (!toggle.items.isEmpty())
            return true;
    }
    return false;
}

// Works in three passes over one set of used titles: current modules are updated in place, missing
// primary titles are inserted by rank, and other new titles are appended in fresh order. With no
// primary titles and all modules filled, current [A, B] and fresh [C, B2], where B2 has the title
// of B, give [A, B2, C].
QList<ContentModule> mergeContentModules(
    const QList<ContentModule> &current, const QList<ContentModule> &fresh)
{
    if (fresh.isEmpty())
        return current;
    QHash<QString, ContentModule> byTitle;
    QStringList order;
    for (const auto &module : fresh) {
        if (!byTitle.contains(module.title))
            order.append(module.title);
        // When fresh repeats a title, the last module wins but keeps the place of the first.
        byTitle.insert(module.title, module);
    }
    QSet<QString> used;
    QList<ContentModule> result;
    for (const auto &module : current) {
        const auto found = byTitle.constFind(module.title);
        if (found == byTitle.constEnd()) {
            result.append(module);
            continue;
        }
        // A title that current holds twice shrinks to its first place once fresh has it too.
        if (used.contains(module.title))
            continue;
        used.insert(module.title);
        // An empty fresh module loses to a filled current one, unless its title is one whose
        // emptiness should show.
        const bool keepCurrent = !allowsEmptyReplace(module.title) && !moduleHasContent(*found)
            && moduleHasContent(module);
        result.append(keepCurrent ? module : *found);
    }
    const QStringList &primary = homePrimaryTitles();
    for (int rank = 0; rank < primary.size(); ++rank) {
        const QString &title = primary.at(rank);
        const auto found = byTitle.constFind(title);
        if (found == byTitle.constEnd() || used.contains(title))
            continue;
        if (!moduleHasContent(*found) && !allowsEmptyReplace(title))
            continue;
        qsizetype at = result.size();
        // Looks for the first module of higher rank. Titles outside the primary list have index -1
        // and are passed over: in [sec_recent_album, X, sec_recent_artist] a new sec_recent_track
        // lands at 2, before the artists. With no higher rank it goes to the end.
        for (qsizetype i = 0; i < result.size(); ++i) {
            if (primary.indexOf(result.at(i).title) > rank) {
                at = i;
                break;
            }
        }
        result.insert(at, *found);
        used.insert(title);
    }
    for (const auto &title : std::as_const(order)) {
        if (used.contains(title))
            continue;
        const ContentModule &module = byTitle.value(title);
        if (moduleHasContent(module) || allowsEmptyReplace(title))
            result.append(module);
        used.insert(title);
    }
    return result;
}

QList<ContentModule> replaceModulesByTitle(
    const QList<ContentModule> &current, const QList<ContentModule> &patch)
{
    if (patch.isEmpty())
        return current;
    QHash<QString, ContentModule> byTitle;
    for (const auto &module : patch)
        byTitle.insert(module.title, module);
    QSet<QString> used;
    QList<ContentModule> result;
    for (const auto &module : current) {
        const auto found = byTitle.constFind(module.title);
        if (found == byTitle.constEnd()) {
            result.append(module);
            continue;
        }
        // Marked even when the match is empty and gets dropped, so the second loop cannot bring
        // the title back from an earlier duplicate in the patch.
        used.insert(module.title);
        if (moduleHasContent(*found))
            result.append(*found);
    }
    for (const auto &module : patch) {
        if (used.contains(module.title) || !moduleHasContent(module))
            continue;
        used.insert(module.title);
        result.append(byTitle.value(module.title));
    }
    return result;
}

QList<ContentModule> coalesceHomePrimaryModules(
    const QList<ContentModule> &previousPrimary, const QList<ContentModule> &fresh)
{
    if (fresh.isEmpty())
        return previousPrimary;
    if (previousPrimary.isEmpty())
        return fresh;
    QHash<QString, ContentModule> previousByTitle;
    for (const auto &module : previousPrimary) {
        // The first of several modules with one title is kept here, whereas mergeContentModules
        // keeps the last.
        if (!previousByTitle.contains(module.title))
            previousByTitle.insert(module.title, module);
    }
    QSet<QString> used;
    QList<ContentModule> result;
    for (const auto &module : fresh) {
        const auto previous = previousByTitle.constFind(module.title);
        // An empty sec_my_history gives way to a filled previous one, while an empty
        // sec_recent_track stands and clears its section.
        const bool keepPrevious = !moduleHasContent(module) && !allowsEmptyReplace(module.title)
            && previous != previousByTitle.constEnd() && moduleHasContent(*previous);
        result.append(keepPrevious ? *previous : module);
        used.insert(module.title);
    }
    for (const auto &module : previousPrimary) {
        if (used.contains(module.title))
            continue;
        // Sections the fresh answer left out follow after the fresh ones; empty ones are dropped
        // unless their emptiness may show.
        if (moduleHasContent(module) || allowsEmptyReplace(module.title))
            result.append(module);
    }
    return result;
}

QList<ContentModule> modulesWithoutTitlesOf(
    const QList<ContentModule> &modules, const QList<ContentModule> &answer)
{
    QSet<QString> titles;
    // Filled or not, a module in the answer removes its title from the result.
    for (const ContentModule &module : answer)
        titles.insert(module.title);
    QList<ContentModule> out;
    for (const ContentModule &module : modules) {
        if (!titles.contains(module.title))
            out.append(module);
    }
    return out;
}

// `change` answers none for an item to leave as it is, and sees the items of the modules
// themselves, not those of their toggles. A result of none tells the caller that nothing changed.
std::optional<QList<ContentModule>> withItemsReplaced(QList<ContentModule> modules,
    const std::function<std::optional<ContentItem>(const ContentItem &)> &change)
{
    bool any = false;
    for (ContentModule &module : modules) {
        // Iterating by mutable reference detaches the implicitly shared lists, so the caller's
        // modules keep their old items.
        for (ContentItem &item : module.items) {
            if (std::optional<ContentItem> next = change(item)) {
                item = std::move(*next);
                any = true;
            }
        }
    }
    if (!any)
        return std::nullopt;
    return modules;
}

} // namespace orvia
