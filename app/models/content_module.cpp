/*
 * Converts layouts to and from their stored names, and works out how a row is drawn and how many
 * of its items it previews. Both name lookups share one table whose positions equal the enum's
 * values. previewItems and isCategory both go through effectiveLayout, so a change to its rules
 * changes them too. Rows are treated as values: copyWith leaves the original as it was.
 */
#include "models/content_module.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Entry n names the enumerator with value n, so this list and the enum must change together and in
// the same order: chips has value 4 and is the fifth entry.
const std::array<QString, 25> &contentModuleLayoutNames()
{
    static const std::array<QString, 25> names{
        u"carousel"_s,
        u"trackList"_s,
        u"videoCarousel"_s,
        u"featuredVideo"_s,
        u"chips"_s,
        u"compactGrid"_s,
        u"shortcutGrid"_s,
        u"genreGrid"_s,
        u"orviaPlaylist"_s,
        u"recentNewPlaylist"_s,
        u"historyBanner"_s,
        u"about"_s,
        u"credits"_s,
        u"qobuzBanner"_s,
        u"qobuzWidePlaylist"_s,
        u"fullWidthPlaylist"_s,
        u"recommendPlaylist"_s,
        u"qobuzTagGrid"_s,
        u"albumList"_s,
        u"orviaHomeBanner"_s,
        u"kugouCategoryGrid"_s,
        u"kugouPlaylistCard"_s,
        u"kugouBanner"_s,
        u"kugouPerfectionCarousel"_s,
        u"kugouFreeListen"_s,
    };
    return names;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool ContentViewAll::isCategory() const
{
    return type == u"CATEGORY"_s;
}

QString contentModuleLayoutName(ContentModuleLayout layout)
{
    return contentModuleLayoutNames().at(std::size_t(layout));
}

std::optional<ContentModuleLayout> contentModuleLayoutFromName(const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    const auto &names = contentModuleLayoutNames();
    // Letter case counts. "chips" is found at offset 4, which converts straight to
    // ContentModuleLayout::chips.
    const auto found = std::find(names.begin(), names.end(), *name);
    if (found == names.end())
        return ContentModuleLayout::carousel;
    return ContentModuleLayout(found - names.begin());
}

// An absent patch field keeps the current value, so a patch can replace headerImageUrl or
// headerItem but cannot clear them.
ContentModule ContentModule::copyWith(const Patch &p) const
{
    ContentModule next = *this;
    if (p.title)
        next.title = *p.title;
    if (p.items)
        next.items = *p.items;
    if (p.headerImageUrl)
        next.headerImageUrl = *p.headerImageUrl;
    if (p.rawTitle)
        next.rawTitle = *p.rawTitle;
    if (p.headerItem)
        next.headerItem = *p.headerItem;
    return next;
}

ContentModuleLayout ContentModule::effectiveLayout() const
{
    if (layout)
        return *layout;
    // Must come before items.first(), which needs a non-empty list, and before all_of, which is
    // true for an empty one.
    if (items.isEmpty())
        return ContentModuleLayout::carousel;
    // Tested before the item kinds; otherwise a row of videos with this link would become a video
    // carousel.
    if (viewAll && viewAll->path == u"video_albums"_s)
        return ContentModuleLayout::carousel;
    const ContentItemKind first = items.first().kind;
    if (first == ContentItemKind::category)
        return ContentModuleLayout::chips;
    if (first == ContentItemKind::video)
        return ContentModuleLayout::videoCarousel;
    const bool allTracks = std::all_of(items.begin(), items.end(),
        [](const ContentItem &item) { return item.kind == ContentItemKind::track; });
    return allTracks ? ContentModuleLayout::trackList : ContentModuleLayout::carousel;
}

QList<ContentItem> ContentModule::previewItems() const
{
    std::optional<int> limit;
    switch (effectiveLayout()) {
    case ContentModuleLayout::trackList:
        limit = trackLimit;
        break;
    case ContentModuleLayout::videoCarousel:
        // Without carouselLimit a video carousel shows every item, even when trackLimit is set;
        // only the default case falls back to trackLimit.
        limit = carouselLimit;
        break;
    default:
        limit = carouselLimit ? carouselLimit : trackLimit;
        break;
    }
    if (!limit || *limit >= items.size())
        return items;
    // first() accepts counts from 0 to the size: the test above covers the upper end, max the
    // lower.
    return items.first(std::max(*limit, 0));
}

bool ContentModule::isCategory() const
{
    const ContentModuleLayout effective = effectiveLayout();
    return effective == ContentModuleLayout::chips
        || effective == ContentModuleLayout::kugouCategoryGrid;
}

bool operator==(const ContentModule &a, const ContentModule &b)
{
    // Listed by hand, so a new field plays no part in equality until it is added here.
    return a.title == b.title && a.items == b.items && a.layout == b.layout
        && a.viewAll == b.viewAll && a.chipRows == b.chipRows && a.trackLimit == b.trackLimit
        && a.totalCount == b.totalCount && a.toggles == b.toggles
        && a.headerImageUrl == b.headerImageUrl && a.headerCircle == b.headerCircle
        && a.orviaRecentTrack == b.orviaRecentTrack && a.text == b.text && a.credits == b.credits
        && a.rawTitle == b.rawTitle && a.titleArgs == b.titleArgs && a.headerItem == b.headerItem;
}

} // namespace orvia
