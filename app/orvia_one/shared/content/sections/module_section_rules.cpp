/*
 * How a module section is laid out is decided from the module's data: contentSectionBody picks the
 * body, which items it takes and its measures, and the shown items, the header and the view-all
 * check ask it again, so they rest on one choice. Modules with toggles bypass the layout table;
 * the others go through layoutBody, where cardRow is both a common case and the fallback. No state
 * is kept between calls. The remaining functions work out padding, titles, banner sizes, links and
 * row keys from their arguments.
 */
#include "orvia_one/shared/content/sections/module_section_rules.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"
#include "ui_kit/home_banner_carousel.h"
#include "ui_kit/orvia_card_metrics.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal CardWidth = OrviaCardMetrics::cardWidth;
constexpr qreal CardGap = OrviaCardMetrics::cardGap;
// The video album card's extent and cover height at the card width.
constexpr qreal VideoAlbumExtent = 365.2;
constexpr qreal VideoAlbumCover = (CardWidth - 24) * 1.4;
constexpr qreal FeaturedWidth = 280;
constexpr qreal SidePadding = 16;

bool startsWithAny(
    const std::optional<ContentViewAll> &viewAll, std::initializer_list<QStringView> prefixes)
{
    if (!viewAll)
        return false;
    return std::any_of(prefixes.begin(), prefixes.end(),
        [&](QStringView prefix) { return viewAll->path.startsWith(prefix); });
}

// The default section body. The view-all path steers it: exactly "video_albums" makes the taller
// video album row, and a path starting with one of the playlist prefixes turns on the playlist
// stats. Such paths may carry a suffix, which is why those two are not compared whole.
ContentSectionBodyChoice cardRow(const ContentModule &module)
{
    ContentSectionBodyChoice choice;
    choice.items = ContentSectionItems::carouselLimit;
    choice.emptyMessage = true;
    choice.paddedByGutter = false;
    if (module.viewAll && module.viewAll->path == u"video_albums"_s) {
        choice.body = ContentSectionBody::videoAlbumRow;
        choice.row = ContentSectionRow{VideoAlbumExtent, VideoAlbumCover, CardWidth, CardGap};
        choice.cardWidth = CardWidth;
        return choice;
    }
    choice.body = ContentSectionBody::cardRow;
    // The first item speaks for the whole row, so a mixed row takes its width from whichever item
    // leads; an empty module gets the normal card width.
    const bool artists
        = !module.items.isEmpty() && module.items.first().kind == ContentItemKind::artist;
    choice.cardWidth = artists ? OrviaCardMetrics::artistCardWidth : CardWidth;
    choice.row = ContentSectionRow{302, 230, choice.cardWidth, CardGap};
    choice.showPlaylistStats
        = startsWithAny(module.viewAll, {u"library_my_playlist", u"home_my_playlist"});
    return choice;
}

// Builds the choice for a body with fixed row measures. It is not padded by the gutter, because
// rows place the gutter themselves and would otherwise get it twice.
ContentSectionBodyChoice rowOf(
    ContentSectionBody body, ContentSectionItems items, ContentSectionRow row, bool emptyMessage)
{
    ContentSectionBodyChoice choice;
    choice.body = body;
    choice.items = items;
    choice.row = row;
    choice.emptyMessage = emptyMessage;
    choice.paddedByGutter = false;
    return choice;
}

// What a body sets beside its kind and items.
struct BodyTraits
{
    bool emptyMessage = false;
    bool noViewAll = false;
    bool noHeader = false;
    bool spacerWithoutHeader = false;
    // Stated in the negative so that default traits give a padded body; bodyOf inverts it into
    // paddedByGutter.
    bool unpadded = false;
};

ContentSectionBodyChoice bodyOf(
    ContentSectionBody body, ContentSectionItems items, BodyTraits traits = {})
{
    ContentSectionBodyChoice choice;
    choice.body = body;
    choice.items = items;
    choice.emptyMessage = traits.emptyMessage;
    choice.noViewAll = traits.noViewAll;
    choice.noHeader = traits.noHeader;
    choice.spacerWithoutHeader = traits.spacerWithoutHeader;
    choice.paddedByGutter = !traits.unpadded;
    return choice;
}

// Maps each layout to its body. The switch has no default label, so a compiler can warn when a new
// layout is left out; a value that matches no case falls through to cardRow at the end.
ContentSectionBodyChoice layoutBody(const ContentModule &module, ContentModuleLayout layout)
{
    using L = ContentModuleLayout;
    using B = ContentSectionBody;
    using I = ContentSectionItems;
    switch (layout) {
    case L::carousel:
    case L::compactGrid:
        return cardRow(module);
    case L::trackList:
        return bodyOf(B::trackList, I::preview, {.emptyMessage = true, .unpadded = true});
    case L::videoCarousel:
        return rowOf(B::videoRow, I::preview,
            {258.5, 202.5, OrviaCardMetrics::videoCardWidth, CardGap}, true);
    case L::featuredVideo:
        // The cover is 3 : 2, so 280 wide gives about 186.7 high, and 56 more for the whole card
        // makes about 242.7.
        return rowOf(B::featuredVideoRow, I::all,
            {FeaturedWidth * 2 / 3 + 56, FeaturedWidth * 2 / 3, FeaturedWidth, CardGap}, false);
    case L::chips: {
        ContentSectionBodyChoice choice = bodyOf(B::chips, I::all);
        // Without a gutter, contentSectionBodyPadding then insets the chips by 16, the header's
        // default left padding.
        choice.insetAsTitle = true;
        return choice;
    }
    case L::shortcutGrid:
        return bodyOf(B::shortcutGrid, I::all, {.noHeader = true, .spacerWithoutHeader = true});
    case L::genreGrid:
        return bodyOf(B::genreGrid, I::all, {.spacerWithoutHeader = true});
    case L::orviaPlaylist:
        return rowOf(B::playlistRow, I::carouselLimit, {252, 252, 200, CardGap}, true);
    case L::recentNewPlaylist: {
        ContentSectionBodyChoice choice
            = rowOf(B::playlistRow, I::carouselLimit, {264, 264, 200, CardGap}, true);
        choice.recentStyle = true;
        return choice;
    }
    case L::historyBanner:
        return rowOf(B::historyBannerRow, I::all, {131, 131, 330, 16}, false);
    case L::about:
        return bodyOf(B::about, I::none, {.noViewAll = true});
    case L::credits:
        return bodyOf(B::credits, I::none, {.noViewAll = true});
    case L::qobuzBanner:
        return bodyOf(B::qobuzBanner, I::first, {.noViewAll = true});
    case L::qobuzWidePlaylist:
        return rowOf(B::qobuzWideRow, I::all, {207, 150, 315, 16}, false);
    case L::fullWidthPlaylist:
        // Measured: the strip follows the available width (sectionPlaylistCardSize).
        return bodyOf(B::fullWidthPlaylistRow, I::all, {.unpadded = true});
    case L::recommendPlaylist:
        return bodyOf(B::recommendPlaylistRow, I::all, {.unpadded = true});
    case L::qobuzTagGrid:
        return bodyOf(B::qobuzTagGrid, I::all, {.spacerWithoutHeader = true});
    case L::albumList:
        return bodyOf(B::albumList, I::all, {.emptyMessage = true});
    case L::orviaHomeBanner:
        return bodyOf(B::homeBanner, I::all, {.noViewAll = true});
    case L::kugouCategoryGrid:
        return bodyOf(B::kugouCategoryGrid, I::all, {.noViewAll = true, .noHeader = true});
    case L::kugouPlaylistCard:
        return bodyOf(B::kugouPlaylistCards, I::all);
    case L::kugouBanner:
        return bodyOf(B::kugouBanner, I::all, {.noViewAll = true, .noHeader = true});
    case L::kugouPerfectionCarousel:
        // A row: it places the gutter itself, like every row, and is not padded by it too.
        return rowOf(B::kugouPerfectionRow, I::all, {CardWidth, CardWidth, 0, CardGap}, false);
    case L::kugouFreeListen:
        return bodyOf(B::kugouFreeListen, I::first, {.noViewAll = true});
    }
    return cardRow(module);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentSectionBodyChoice contentSectionBody(const ContentModule &module)
{
    // Toggles are tested first and win over whatever layout the module has. The choice takes no
    // items, so contentSectionShownItems is empty for such a module.
    if (module.toggles) {
        ContentSectionBodyChoice choice;
        choice.body = ContentSectionBody::recentToggle;
        choice.items = ContentSectionItems::none;
        choice.paddedByGutter = false;
        return choice;
    }
    return layoutBody(module, module.effectiveLayout());
}

QList<ContentItem> contentSectionItems(const ContentModule &module, ContentSectionItems which)
{
    switch (which) {
    case ContentSectionItems::all:
        return module.items;
    case ContentSectionItems::carouselLimit:
        // A limit of 10 on 25 items gives the first 10, and no limit or one at or above the size
        // gives all. A negative limit is raised to 0 and gives an empty list, since first() must
        // not get a negative count.
        if (module.carouselLimit && *module.carouselLimit < module.items.size())
            return module.items.first(std::max(*module.carouselLimit, 0));
        return module.items;
    case ContentSectionItems::preview:
        return module.previewItems();
    case ContentSectionItems::first:
        return module.items.isEmpty() ? QList<ContentItem>{} : module.items.first(1);
    case ContentSectionItems::none:
        break;
    }
    return {};
}

QList<ContentItem> contentSectionShownItems(const ContentModule &module)
{
    return contentSectionItems(module, contentSectionBody(module).items);
}

// The refusals come before the permission, so their order matters: viewAllWithoutLink cannot bring
// the button back for a category without a link or for a body that rules it out.
bool contentSectionOffersViewAll(
    const ContentModule &module, bool hasViewAllHandler, bool viewAllWithoutLink)
{
    if (!hasViewAllHandler)
        return false;
    if (module.isCategory() && !module.viewAll)
        return false;
    if (!module.toggles && contentSectionBody(module).noViewAll)
        return false;
    return viewAllWithoutLink || module.viewAll.has_value();
}

// Fills the translated title's place markers. QString::arg replaces the lowest numbered marker
// left, so the values go in by the sorted order of their names: names "a" and "b" fill %1 and %2.
// Renaming an argument can therefore swap the texts. A raw title is returned as it is, without the
// translation.
QString contentModuleTitleWith(const ContentModule &module, QString translated)
{
    if (module.rawTitle)
        return module.title;
    QString title = std::move(translated);
    if (module.titleArgs) {
        QStringList names = module.titleArgs->keys();
        names.sort();
        for (const QString &name : std::as_const(names)) {
            // QString::arg prints a warning when it finds no marker, so a title without a percent
            // sign is left alone.
            if (title.contains(u'%'))
                title = title.arg(module.titleArgs->value(name));
        }
    }
    return title;
}

QMarginsF contentSectionHeaderDefaultPadding()
{
    return {SidePadding, 20, SidePadding, 12};
}

ContentSectionHeader contentSectionHeader(
    const ContentModule &module, const ContentSectionHeaderInputs &inputs)
{
    const ContentSectionBodyChoice body = contentSectionBody(module);
    const ContentModuleLayout layout = module.effectiveLayout();
    ContentSectionHeader header;
    header.shown = inputs.showHeader && !module.title.isEmpty() && !body.noHeader;
    if (!header.shown) {
        // The spacer stands in only for a missing header; everything else in the header keeps its
        // defaults on this path.
        header.spacer = body.spacerWithoutHeader;
        return header;
    }
    header.title = contentAllSectionTitle(module);
    if (module.orviaRecentTrack)
        header.subtextKey = u"tidal_orvia_track_subtext"_s;
    // These two titles are compared as untranslated keys and show no count even when a total is
    // known.
    const bool countless
        = module.title == u"sec_top_tracks"_s || module.title == u"bugs_artist_top_tracks"_s;
    if (module.totalCount && !countless)
        header.count = QString::number(*module.totalCount);
    header.countAsSuffix
        = layout == ContentModuleLayout::trackList || layout == ContentModuleLayout::carousel;
    if (layout != ContentModuleLayout::kugouFreeListen && module.headerImageUrl
        && !module.headerImageUrl->isEmpty()) {
        header.imageUrl = *module.headerImageUrl;
        header.imageCircle = module.headerCircle;
    }
    header.titleTappable = module.headerItem.has_value();
    header.viewAll = inputs.offersViewAll;
    header.padding = inputs.padding;
    // The gutter replaces the left padding but is added to 16 on the right: a gutter of 24 gives
    // 24 left and 40 right. Top and bottom stay as passed in.
    if (inputs.gutter > 0) {
        header.padding.setLeft(inputs.gutter);
        header.padding.setRight(SidePadding + inputs.gutter);
    }
    return header;
}

// A gutter of 24 gives 24 for a padded body and 0 for a row. With no gutter the answer is 0, or 16
// for a body inset like the title.
qreal contentSectionBodyPadding(const ContentSectionBodyChoice &body, qreal gutter)
{
    if (body.paddedByGutter && gutter > 0)
        return gutter;
    return body.insetAsTitle ? SidePadding : 0;
}

std::optional<QUrl> homeBannerLinkUrl(const ContentItem &banner)
{
    const QString text = memberText(banner.raw, "linkUrl").trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Strict mode refuses malformed text instead of repairing it. Text without a scheme parses as
    // a relative URL, so it is refused too, as is an address with no host.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()
        || url.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return std::nullopt;
    return url;
}

qreal homeBannerSideInset(qreal gutter)
{
    // A positive gutter already insets the padded banner body from outside, so the banner adds
    // nothing of its own. At 400 available it is 400 wide with a gutter and 368 without.
    return gutter > 0 ? 0 : SidePadding;
}

QSizeF homeBannerSize(qreal availableWidth, qreal gutter)
{
    const qreal width = std::max<qreal>(0, availableWidth - 2 * homeBannerSideInset(gutter));
    return {width, qreal(orviaHomeBannerCarouselHeight(width))};
}

qreal qobuzBannerWidth(qreal availableWidth, bool tablet)
{
    const qreal width = std::max<qreal>(0, availableWidth - 2 * SidePadding);
    // At 600 available the width is 568, which a tablet caps at 315; a narrower tablet space of
    // 300 still gives 268.
    return tablet ? std::min<qreal>(width, 315) : width;
}

qreal sectionPlaylistCardSize(qreal availableWidth)
{
    return std::clamp<qreal>(availableWidth, 0, 328);
}

// Joins several fields because the id alone may repeat: two rows that share an id but differ in
// source, client key or picture get different keys. Missing fields count as empty text, so the
// number of separators stays the same.
QString togglableGridRowKey(const ContentItem &item)
{
    return memberText(item.raw, "source") + u"::"_s + item.id + u"::"_s
        + memberText(item.raw, "clientKey") + u"::"_s + item.imageUrl.value_or(QString());
}

ContentSectionPlace contentSectionPlace(const ContentModule &module, int position)
{
    // The position counts within the shown items, not module.items: with 10 of 25 shown, position
    // 12 has no place.
    QList<ContentItem> shown = contentSectionShownItems(module);
    if (position < 0 || position >= shown.size())
        return {};
    // Index and siblings are set together or not at all, so the index always fits the list beside
    // it.
    return {.index = position, .siblings = std::move(shown)};
}

} // namespace orvia
