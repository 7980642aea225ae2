#pragma once

#include "models/content_item.h"
#include "models/content_module.h"

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <optional>

// What a module section draws for one ContentModule: the body of its effective layout, which
// of the module's items that body shows, the header row and whether the view-all action is
// offered. Pure: the section's state (ContentModuleSectionState) asks these and QML draws the
// answers.
namespace orvia {

// The body of each layout, in the order of ContentModuleLayout (the video album row is the
// carousel of the "video_albums" list). A module with toggles is the recent toggle section.
enum class ContentSectionBody {
    cardRow,
    trackList,
    videoRow,
    featuredVideoRow,
    chips,
    shortcutGrid,
    genreGrid,
    playlistRow,
    historyBannerRow,
    about,
    credits,
    qobuzBanner,
    qobuzWideRow,
    fullWidthPlaylistRow,
    recommendPlaylistRow,
    qobuzTagGrid,
    albumList,
    homeBanner,
    kugouCategoryGrid,
    kugouPlaylistCards,
    kugouBanner,
    kugouPerfectionRow,
    kugouFreeListen,
    videoAlbumRow,
    recentToggle,
};

// Which of the module's items a body shows.
enum class ContentSectionItems {
    all,
    carouselLimit, // the first carouselLimit items when that is smaller than the count
    preview, // ContentModule::previewItems
    first, // the first item only
    none, // the body draws no item list (about, credits)
};

// The fixed strip of a horizontal row (PcScrollRow): its height, the cover part the arrows
// centre on, the width of every item (0: each item its own) and the gap after each item.
struct ContentSectionRow
{
    qreal height = 0;
    qreal mediaHeight = 0;
    qreal itemWidth = 0;
    qreal spacing = 0;

    friend bool operator==(const ContentSectionRow &, const ContentSectionRow &) = default;
};

struct ContentSectionBodyChoice
{
    ContentSectionBody body = ContentSectionBody::cardRow;
    ContentSectionItems items = ContentSectionItems::all;
    // The strip of a row body; none for the others (a measured row is sized by its width).
    std::optional<ContentSectionRow> row = {};
    // An empty item list shows "list_empty" instead of the body.
    bool emptyMessage = false;
    // The layout never offers the view-all action, never draws the header row, or puts a
    // 12-pixel spacer in its place when the header is not drawn.
    bool noViewAll = false;
    bool noHeader = false;
    bool spacerWithoutHeader = false;
    // With a positive gutter the body is padded by it on both sides (rows and track lists
    // place the gutter themselves).
    bool paddedByGutter = true;
    // Without a gutter the body still starts where the header's title starts (a band of chips,
    // which has no cards of its own to inset it).
    bool insetAsTitle = false;
    // The card row's options: the width of its cards and the playlist stats line; the
    // playlist row's recently-played style.
    qreal cardWidth = 0;
    bool showPlaylistStats = false;
    bool recentStyle = false;

    friend bool operator==(const ContentSectionBodyChoice &, const ContentSectionBodyChoice &)
        = default;
};

// The body of `module`'s effective layout; the recent toggle section when it has toggles
// (even an empty list of them).
[[nodiscard]] ContentSectionBodyChoice contentSectionBody(const ContentModule &module);

// The items the body shows.
[[nodiscard]] QList<ContentItem> contentSectionItems(
    const ContentModule &module, ContentSectionItems which);
// The items `module`'s section shows: the siblings of an item whose action sheet opens.
[[nodiscard]] QList<ContentItem> contentSectionShownItems(const ContentModule &module);

// Where a section row's item counts for its action sheet: the section's shown items and the
// row's place among them; both none when `position` is not one of them.
struct ContentSectionPlace
{
    std::optional<int> index = {};
    std::optional<QList<ContentItem>> siblings = {};
};
[[nodiscard]] ContentSectionPlace contentSectionPlace(const ContentModule &module, int position);

// Whether the section offers its view-all action: the owner handles it (`hasViewAllHandler`),
// the module is no category without a link, the layout is not one that never offers it, and
// the module has a link or the owner lists the module's own items (`viewAllWithoutLink`).
[[nodiscard]] bool contentSectionOffersViewAll(
    const ContentModule &module, bool hasViewAllHandler, bool viewAllWithoutLink);

// The title as shown, from its key already translated (QML translates, so a change of
// language redraws): the title itself when rawTitle, else `translated` with the titleArgs
// filled into its "%1"… in the order of their names. contentAllSectionTitle translates too.
[[nodiscard]] QString contentModuleTitleWith(const ContentModule &module, QString translated);

// The header row of a section, or what stands in its place.
struct ContentSectionHeader
{
    bool shown = false;
    // A 12-pixel spacer instead of the header.
    bool spacer = false;
    QString title = {};
    // "tidal_orvia_track_subtext" for a row of recent tracks; empty for none.
    QString subtextKey = {};
    // The total count as text; empty for none. As a suffix "(12)" after the title for the
    // carousel and track list, else a number before it.
    QString count = {};
    bool countAsSuffix = false;
    // The 50-pixel picture before the title; empty for none.
    QString imageUrl = {};
    bool imageCircle = false;
    // The title row opens the module's header item.
    bool titleTappable = false;
    bool viewAll = false;
    QMarginsF padding = {};

    friend bool operator==(const ContentSectionHeader &, const ContentSectionHeader &) = default;
};

// The default padding of the header row: left 16, top 20, right 16, bottom 12.
[[nodiscard]] QMarginsF contentSectionHeaderDefaultPadding();

struct ContentSectionHeaderInputs
{
    bool showHeader = true;
    bool offersViewAll = false;
    qreal gutter = 0;
    QMarginsF padding = contentSectionHeaderDefaultPadding();
};

// The header of `module` drawn with `inputs`. With a positive gutter the left padding is the
// gutter and the right 16 plus the gutter.
[[nodiscard]] ContentSectionHeader contentSectionHeader(
    const ContentModule &module, const ContentSectionHeaderInputs &inputs);

// The side padding of the body: the gutter for a padded body when it is positive, else 0 (the
// title's 16 for a body inset as the title).
[[nodiscard]] qreal contentSectionBodyPadding(const ContentSectionBodyChoice &body, qreal gutter);

// A cloud home banner's "linkUrl" as an address to open outside the app: only an absolute
// https address with a host; none for anything else (empty, http, javascript:, file:, a
// relative path, an address that does not parse).
[[nodiscard]] std::optional<QUrl> homeBannerLinkUrl(const ContentItem &banner);

// The home banner carousel's side inset (0 with a positive gutter, else 16) and size for the
// available width.
[[nodiscard]] qreal homeBannerSideInset(qreal gutter);
[[nodiscard]] QSizeF homeBannerSize(qreal availableWidth, qreal gutter);

// The single highlighted item of a qobuzBanner section: the available width less 32, within
// 0 … 315 on a tablet.
[[nodiscard]] qreal qobuzBannerWidth(qreal availableWidth, bool tablet);

// The edge of the full-width and recommend playlist cards: the available width, at most 328.
[[nodiscard]] qreal sectionPlaylistCardSize(qreal availableWidth);

// The key a togglable grid's cell and row are kept by: the raw "source", the id, the raw
// "clientKey" and the image URL, joined by "::" (empty parts for absent values).
[[nodiscard]] QString togglableGridRowKey(const ContentItem &item);

} // namespace orvia
