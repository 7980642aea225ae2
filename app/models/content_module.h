#pragma once

#include "models/content_item.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace orvia {

// The view-all link of a module: the list to open, in the grammar of the source that built
// it ("kugou|home|hot_albums", "qobuzlabel/<id>", "video_albums"), and that list's view type
// (an entity word such as "ALBUM", a layout word, "CATEGORY", or empty).
struct ContentViewAll
{
    QString path = {};
    QString type = {};

    // Exactly "CATEGORY", letter case included.
    [[nodiscard]] bool isCategory() const;

    friend bool operator==(const ContentViewAll &, const ContentViewAll &) = default;
};

// How a module is drawn. Stored by value name; the order is fixed.
enum class ContentModuleLayout {
    carousel,
    trackList,
    videoCarousel,
    featuredVideo,
    chips,
    compactGrid,
    shortcutGrid,
    genreGrid,
    orviaPlaylist,
    recentNewPlaylist,
    historyBanner,
    about,
    credits,
    qobuzBanner,
    qobuzWidePlaylist,
    fullWidthPlaylist,
    recommendPlaylist,
    qobuzTagGrid,
    albumList,
    orviaHomeBanner,
    kugouCategoryGrid,
    kugouPlaylistCard,
    kugouBanner,
    kugouPerfectionCarousel,
    kugouFreeListen,
};

[[nodiscard]] QString contentModuleLayoutName(ContentModuleLayout layout);
// An absent name stays absent; a name that matches no value reads as carousel.
[[nodiscard]] std::optional<ContentModuleLayout> contentModuleLayoutFromName(
    const std::optional<QString> &name);

// One toggle tab of a module and the items shown while it is selected.
struct ContentModuleToggle
{
    QString label = {};
    QList<ContentItem> items = {};

    friend bool operator==(const ContentModuleToggle &, const ContentModuleToggle &) = default;
};

// One contributor of a credits line.
struct ContentCreditPerson
{
    QString name = {};
    std::optional<QString> id = {};

    // Only a person with a non-empty id can be opened.
    [[nodiscard]] bool isLinkable() const { return id && !id->isEmpty(); }

    friend bool operator==(const ContentCreditPerson &, const ContentCreditPerson &) = default;
};

// One role line of a credits module.
struct ContentCredit
{
    QString role = {};
    QList<ContentCreditPerson> contributors = {};

    friend bool operator==(const ContentCredit &, const ContentCredit &) = default;
};

// One titled row of a feed or detail page.
struct ContentModule
{
    QString title = {}; // a translation key, or the text itself when rawTitle
    QList<ContentItem> items = {};
    std::optional<ContentModuleLayout> layout = {}; // absent: see effectiveLayout()
    std::optional<ContentViewAll> viewAll = {};
    int chipRows = 1; // rows the chips layout wraps into
    // How many items the row previews in the trackList layout (and in the others when
    // carouselLimit is absent).
    std::optional<int> trackLimit = {};
    // How many items the row previews in layouts other than trackList.
    std::optional<int> carouselLimit = {};
    std::optional<int> totalCount = {}; // entries of the whole list behind the row
    std::optional<QList<ContentModuleToggle>> toggles = {};
    std::optional<QString> headerImageUrl = {};
    bool headerCircle = false;
    // A row of the member's recent tracks from the Orvia cloud.
    bool orviaRecentTrack = false;
    std::optional<QString> text = {}; // free text of the about layout, may hold link markers
    std::optional<QList<ContentCredit>> credits = {};
    bool rawTitle = false;
    // Named arguments of the translated title ("label" for "qobuz_label_album").
    std::optional<QHash<QString, QString>> titleArgs = {};
    std::optional<ContentItem> headerItem = {}; // the album or artist the row is about

    struct Patch
    {
        std::optional<QString> title = {};
        std::optional<QList<ContentItem>> items = {};
        std::optional<QString> headerImageUrl = {};
        std::optional<bool> rawTitle = {};
        std::optional<ContentItem> headerItem = {};
    };

    [[nodiscard]] ContentModule copyWith(const Patch &p) const;

    // The explicit layout, else one derived from the items: chips for categories, a video
    // carousel when the first item is a video, a track list when every item is a track,
    // otherwise (and for an empty row or the "video_albums" list) a carousel.
    [[nodiscard]] ContentModuleLayout effectiveLayout() const;
    // The items shown before the view-all link is followed, cut to the limit that applies to
    // the effective layout. A limit below 0 previews nothing.
    [[nodiscard]] QList<ContentItem> previewItems() const;
    // Drawn as chips or as the Kugou category grid.
    [[nodiscard]] bool isCategory() const;

    // carouselLimit takes no part in equality.
    friend bool operator==(const ContentModule &a, const ContentModule &b);
};

// The feed tabs of the streaming services; the index selects the feed a content source loads.
enum class TidalFeedKind { home, classics, explore, video, hires, my };
enum class QobuzFeedKind { home, classics, explore, my };
enum class BugsFeedKind { home, explore, my };
enum class KugouFeedKind { home, explore, recommend, my };
enum class AppleMusicFeedKind { home, classics, explore, my };

} // namespace orvia

// Carried by value in QVariant and in test tables.
Q_DECLARE_METATYPE(orvia::ContentModule)
