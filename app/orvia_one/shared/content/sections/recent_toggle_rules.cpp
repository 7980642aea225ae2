/*
 * Picks which toggle of a module is shown and builds the module its view-all action passes on. A
 * stored label is resolved to an index, and that index is clamped again when used, so a shortened
 * toggle list still yields a valid entry.
 */
#include "orvia_one/shared/content/sections/recent_toggle_rules.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

int recentToggleRestoredIndex(
    const QList<ContentModuleToggle> &toggles, const std::optional<QString> &storedLabel)
{
    if (!storedLabel)
        return 0;
    // With duplicate labels the first one wins.
    const auto found = std::find_if(toggles.cbegin(), toggles.cend(),
        [&](const ContentModuleToggle &toggle) { return toggle.label == *storedLabel; });
    return found == toggles.cend() ? 0 : int(found - toggles.cbegin());
}

int recentToggleShownIndex(int selected, int count)
{
    // The count test keeps std::clamp's upper bound from falling below 0; selected 5 of 3 gives 2.
    return count > 0 ? std::clamp(selected, 0, count - 1) : 0;
}

bool recentToggleOffersViewAll(
    const ContentModule &module, bool hasViewAllHandler, bool viewAllWithoutLink)
{
    return hasViewAllHandler && (viewAllWithoutLink || module.viewAll.has_value());
}

ContentModule recentToggleViewAllModule(const ContentModule &module, int shownIndex)
{
    const QList<ContentModuleToggle> toggles
        = module.toggles.value_or(QList<ContentModuleToggle>{});
    ContentModule next;
    next.title = module.title;
    next.chipRows = 1;
    // Must precede at(), which needs a valid index; the result then carries only the title and
    // chipRows.
    if (toggles.isEmpty())
        return next;
    const ContentModuleToggle &toggle
        = toggles.at(recentToggleShownIndex(shownIndex, int(toggles.size())));
    next.items = toggle.items;
    if (module.viewAll) {
        const bool playlists = toggle.label == u"tidal_toggle_playlist"_s;
        QString path = module.viewAll->path;
        if (playlists) {
            // The 7 below is the length of "|album|"; a path without that segment passes through
            // unchanged.
            const qsizetype at = path.indexOf(u"|album|"_s);
            if (at >= 0)
                path.replace(at, 7, u"|playlist|"_s);
        }
        next.viewAll = ContentViewAll{path, playlists ? u"PLAYLIST"_s : u"ALBUM"_s};
    }
    return next;
}

qreal recentToggleRowHeight(qreal textScale)
{
    // A scale of 1.2 gives 306.8; the result stays within 294 … 319.6.
    return 230 + 64 * std::clamp<qreal>(textScale, 1.0, 1.4);
}

QMarginsF recentToggleHeaderPadding(qreal gutter)
{
    if (gutter > 0)
        return {gutter, 20, gutter + 16, 12};
    return {16, 20, 16, 12};
}

} // namespace orvia
