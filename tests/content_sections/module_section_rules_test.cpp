/*
 * Tests the rules that turn a content module into a section on the page: which body it draws, how
 * many items it shows, whether it has a header and a view-all action, and how wide the measured
 * bodies are. Most tests are tables: a _data slot lists the inputs with the expected results, and
 * its partner builds a module from a row and compares. The body choice comes first in the flow,
 * since its items rule is what contentSectionItems then applies to the module. The small builders
 * at the top supply modules with plain albums, so that a row varies only what it is about.
 */
#include "card_items.h"
#include "orvia_one/shared/content/sections/module_section_rules.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"
#include "sections_test_types.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using L = ContentModuleLayout;
using B = ContentSectionBody;
using I = ContentSectionItems;

// The raw data is an empty object, so no rule can react to it. The title is built from the id: id
// "1" gives "Title 1".
ContentItem item(ContentItemKind kind, const QString &id = u"1"_s)
{
    return cardItem(kind, "{}", id, u"Title "_s + id);
}

// The ids run from "0" to count - 1 in list order, which lets a test see from an id whether a list
// was cut at its end or at its start.
QList<ContentItem> items(ContentItemKind kind, int count)
{
    QList<ContentItem> list;
    for (int i = 0; i < count; ++i)
        list.append(item(kind, QString::number(i)));
    return list;
}

// Gives the module a non-empty title, because an empty one hides the header. The three default
// albums would be drawn as a card row if no layout were set, so any other body must come from the
// layout.
ContentModule moduleOf(L layout, QList<ContentItem> list = items(ContentItemKind::album, 3))
{
    ContentModule module;
    module.title = u"sec_new"_s;
    module.layout = layout;
    module.items = std::move(list);
    return module;
}

// Fixes the order of the four numbers in the tables below: height of the strip, height of the
// picture, width of a card, spacing between cards.
ContentSectionRow row(qreal height, qreal media, qreal width, qreal spacing)
{
    return {height, media, width, spacing};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The data slots stream typed values, because QTest checks each one against the type of its
// column. That is why an absent limit is written as std::optional<int>() and a strip is wrapped in
// std::optional.
class ModuleSectionRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachLayoutHasItsBody_data()
    {
        QTest::addColumn<ContentModuleLayout>("layout");
        QTest::addColumn<ContentSectionBody>("body");
        QTest::addColumn<ContentSectionItems>("shown");
        QTest::addColumn<std::optional<ContentSectionRow>>("strip");
        QTest::addColumn<bool>("emptyMessage");
        QTest::addColumn<bool>("noViewAll");
        QTest::addColumn<bool>("noHeader");
        QTest::addColumn<bool>("spacer");
        QTest::addColumn<bool>("padded");
        // A typed empty optional for the bodies without a strip; it matches the column's type,
        // which a bare std::nullopt would not.
        const std::optional<ContentSectionRow> none;
        // This is 186.666…, which no short decimal could state exactly, so the table computes it.
        const qreal featured = 280.0 * 2 / 3;

        // layout, body, items, row, empty message, no view all, no header, spacer, padded
        QTest::addRow("carousel") << L::carousel << B::cardRow << I::carouselLimit
                                  << std::optional(row(302, 230, 230, 20)) << true << false << false
                                  << false << false;
        QTest::addRow("trackList") << L::trackList << B::trackList << I::preview << none << true
                                   << false << false << false << false;
        // The picture is 16 : 9: 360 * 9 / 16 = 202.5. Another 56 below it makes the strip 258.5
        // high.
        QTest::addRow("videoCarousel") << L::videoCarousel << B::videoRow << I::preview
                                       << std::optional(row(258.5, 202.5, 360, 20)) << true << false
                                       << false << false << false;
        // The same 56 is added to the picture's height here: about 186.67 + 56 = 242.67.
        QTest::addRow("featuredVideo") << L::featuredVideo << B::featuredVideoRow << I::all
                                       << std::optional(row(featured + 56, featured, 280, 20))
                                       << false << false << false << false << false;
        QTest::addRow("chips") << L::chips << B::chips << I::all << none << false << false << false
                               << false << true;
        // Body, items and strip equal those of the carousel. The two layouts part in the header,
        // where only the carousel shows its count as a suffix.
        QTest::addRow("compactGrid")
            << L::compactGrid << B::cardRow << I::carouselLimit
            << std::optional(row(302, 230, 230, 20)) << true << false << false << false << false;
        // No header, but a spacer in its place and no ban on view all: the three flags are
        // independent of each other.
        QTest::addRow("shortcutGrid") << L::shortcutGrid << B::shortcutGrid << I::all << none
                                      << false << false << true << true << true;
        QTest::addRow("genreGrid") << L::genreGrid << B::genreGrid << I::all << none << false
                                   << false << false << true << true;
        // In the playlist strips the picture height equals the strip height, so nothing is added
        // below it as in the card and video rows.
        QTest::addRow("orviaPlaylist")
            << L::orviaPlaylist << B::playlistRow << I::carouselLimit
            << std::optional(row(252, 252, 200, 20)) << true << false << false << false << false;
        QTest::addRow("recentNewPlaylist")
            << L::recentNewPlaylist << B::playlistRow << I::carouselLimit
            << std::optional(row(264, 264, 200, 20)) << true << false << false << false << false;
        QTest::addRow("historyBanner")
            << L::historyBanner << B::historyBannerRow << I::all
            << std::optional(row(131, 131, 330, 16)) << false << false << false << false << false;
        // The module still holds three albums here, but this body draws none of them.
        QTest::addRow("about") << L::about << B::about << I::none << none << false << true << false
                               << false << true;
        QTest::addRow("credits") << L::credits << B::credits << I::none << none << false << true
                                 << false << false << true;
        // Only the first item is drawn, whatever the module holds.
        QTest::addRow("qobuzBanner") << L::qobuzBanner << B::qobuzBanner << I::first << none
                                     << false << true << false << false << true;
        QTest::addRow("qobuzWidePlaylist")
            << L::qobuzWidePlaylist << B::qobuzWideRow << I::all
            << std::optional(row(207, 150, 315, 16)) << false << false << false << false << false;
        // A row-like body without a strip: the choice carries no measures for it, so code that
        // reads the row must check that there is one.
        QTest::addRow("fullWidthPlaylist")
            << L::fullWidthPlaylist << B::fullWidthPlaylistRow << I::all << none << false << false
            << false << false << false;
        QTest::addRow("recommendPlaylist")
            << L::recommendPlaylist << B::recommendPlaylistRow << I::all << none << false << false
            << false << false << false;
        QTest::addRow("qobuzTagGrid") << L::qobuzTagGrid << B::qobuzTagGrid << I::all << none
                                      << false << false << false << true << true;
        QTest::addRow("albumList") << L::albumList << B::albumList << I::all << none << true
                                   << false << false << false << true;
        QTest::addRow("orviaHomeBanner") << L::orviaHomeBanner << B::homeBanner << I::all << none
                                         << false << true << false << false << true;
        // Unlike the shortcut grid, it goes without both header and spacer.
        QTest::addRow("kugouCategoryGrid") << L::kugouCategoryGrid << B::kugouCategoryGrid << I::all
                                           << none << false << true << true << false << true;
        QTest::addRow("kugouPlaylistCard")
            << L::kugouPlaylistCard << B::kugouPlaylistCards << I::all << none << false << false
            << false << false << true;
        QTest::addRow("kugouBanner") << L::kugouBanner << B::kugouBanner << I::all << none << false
                                     << true << true << false << true;
        // The only strip whose card width is 0; its height and picture height are both 230.
        QTest::addRow("kugouPerfectionCarousel")
            << L::kugouPerfectionCarousel << B::kugouPerfectionRow << I::all
            << std::optional(row(230, 230, 0, 20)) << false << false << false << false << false;
        QTest::addRow("kugouFreeListen") << L::kugouFreeListen << B::kugouFreeListen << I::first
                                         << none << false << true << false << false << true;
    }

    // Every value of the layout enumeration draws its own body with its own strip, items and
    // header rules; a table row per layout, so a layout left out of the switch (or one that
    // lands on another's body) fails by name.
    void eachLayoutHasItsBody()
    {
        QFETCH(ContentModuleLayout, layout);
        QFETCH(ContentSectionBody, body);
        QFETCH(ContentSectionItems, shown);
        QFETCH(std::optional<ContentSectionRow>, strip);
        QFETCH(bool, emptyMessage);
        QFETCH(bool, noViewAll);
        QFETCH(bool, noHeader);
        QFETCH(bool, spacer);
        QFETCH(bool, padded);

        // The items are the same three albums for every row, so only the layout can make the
        // results differ.
        const ContentSectionBodyChoice choice = contentSectionBody(moduleOf(layout));
        QCOMPARE(choice.body, body);
        QCOMPARE(choice.items, shown);
        // Compares the optionals themselves, so a strip where none is expected fails as surely as
        // a wrong measure.
        QCOMPARE(choice.row, strip);
        QCOMPARE(choice.emptyMessage, emptyMessage);
        QCOMPARE(choice.noViewAll, noViewAll);
        QCOMPARE(choice.noHeader, noHeader);
        QCOMPARE(choice.spacerWithoutHeader, spacer);
        QCOMPARE(choice.paddedByGutter, padded);
        // A padded body takes the whole gutter as its padding; the others are expected to stay at
        // 0 even with a gutter of 90.
        QCOMPARE(contentSectionBodyPadding(choice, 90), padded ? 90.0 : 0.0);
        // Without a gutter a band of chips starts under the title, the other bodies at the edge.
        QCOMPARE(contentSectionBodyPadding(choice, 0),
            layout == ContentModuleLayout::chips ? 16.0 : 0.0);
    }

    void theCarouselsChooseTheirCards_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ContentSectionBody>("body");
        QTest::addColumn<bool>("stats");
        QTest::addRow("no link") << QString() << B::cardRow << false;
        // What follows the bar does not matter to the rule: the first part of the path names the
        // list.
        QTest::addRow("the member's playlists") << u"library_my_playlist|1"_s << B::cardRow << true;
        QTest::addRow("the home's playlists") << u"home_my_playlist"_s << B::cardRow << true;
        // Here the playlist name is the second part, after another source, so the stats stay
        // hidden. A search for the name anywhere in the path would wrongly show them.
        QTest::addRow("a playlist list elsewhere")
            << u"tidal|library_my_playlist"_s << B::cardRow << false;
        QTest::addRow("the video albums") << u"video_albums"_s << B::videoAlbumRow << false;
    }

    // The video album list gets its portrait cards in a row as high as a card of width 230;
    // the member's own playlist lists show their stats.
    void theCarouselsChooseTheirCards()
    {
        QFETCH(QString, path);
        QFETCH(ContentSectionBody, body);
        QFETCH(bool, stats);
        // Both layouts must apply the same rule to the link, so each row is checked against the
        // two.
        for (const L layout : {L::carousel, L::compactGrid}) {
            ContentModule module = moduleOf(layout);
            // An empty path leaves viewAll unset, so the first row tests a missing link and not a
            // link with an empty path.
            if (!path.isEmpty())
                module.viewAll = ContentViewAll{path, u"ALBUM"_s};
            const ContentSectionBodyChoice choice = contentSectionBody(module);
            QCOMPARE(choice.body, body);
            QCOMPARE(choice.showPlaylistStats, stats);
            QCOMPARE(choice.cardWidth, 230.0);
            // The strip is read only for this body, where the measures differ from the ordinary
            // card row.
            if (body == B::videoAlbumRow) {
                // The picture takes (230 - 24) * 1.4 = 288.4 of this, which leaves 76.8 for the
                // rest of the card.
                QCOMPARE(choice.row->height, 365.2);
                QCOMPARE(choice.row->mediaHeight, (230 - 24) * 1.4);
            }
        }
    }

    void aModuleWithoutLayoutIsDrawnByItsItems_data()
    {
        QTest::addColumn<QList<ContentItem>>("list");
        QTest::addColumn<QString>("path");
        QTest::addColumn<ContentSectionBody>("body");
        // Every item has to be a track for this body; the row with a track and an album below
        // shows that one other item is enough to get cards.
        QTest::addRow("all tracks")
            << items(ContentItemKind::track, 3) << QString() << B::trackList;
        // For videos the first item decides alone, even when a track follows it.
        QTest::addRow("a video first")
            << QList<ContentItem>{item(ContentItemKind::video), item(ContentItemKind::track)}
            << QString() << B::videoRow;
        QTest::addRow("a category first")
            << items(ContentItemKind::category, 2) << QString() << B::chips;
        QTest::addRow("tracks and an album")
            << QList<ContentItem>{item(ContentItemKind::track), item(ContentItemKind::album)}
            << QString() << B::cardRow;
        // An empty list contains no item that is not a track, so a plain "all are tracks" test
        // would be true for it. It must still become a card row.
        QTest::addRow("empty") << QList<ContentItem>{} << QString() << B::cardRow;
        // The link is looked at before the items: by its first item alone this module would be a
        // video row.
        QTest::addRow("video albums of videos")
            << items(ContentItemKind::video, 2) << u"video_albums"_s << B::videoAlbumRow;
    }

    void aModuleWithoutLayoutIsDrawnByItsItems()
    {
        QFETCH(QList<ContentItem>, list);
        QFETCH(QString, path);
        QFETCH(ContentSectionBody, body);
        // The layout is left unset, which is what makes the rules look at the link and the items.
        ContentModule module;
        module.title = u"sec"_s;
        module.items = list;
        if (!path.isEmpty())
            module.viewAll = ContentViewAll{path, u"VIDEO"_s};
        const ContentSectionBodyChoice choice = contentSectionBody(module);
        QCOMPARE(choice.body, body);
        // An empty carousel shows the empty message.
        if (list.isEmpty())
            QVERIFY(choice.emptyMessage);
    }

    // Toggles take the module away from the layouts, even an empty list of toggles.
    void toggledModulesAreTheRecentToggleSection()
    {
        // Starts from a layout with a body of its own, so the result shows that toggles are
        // considered before the layout.
        ContentModule module = moduleOf(L::trackList);
        // A list that is set but empty is not the same as no list; a check for emptiness instead
        // of presence would draw the track list.
        module.toggles = QList<ContentModuleToggle>{};
        QCOMPARE(contentSectionBody(module).body, B::recentToggle);
        module.toggles = QList<ContentModuleToggle>{{u"apple_music_sec_albums"_s, {}}};
        QCOMPARE(contentSectionBody(module).body, B::recentToggle);
    }

    void theRowsShowTheirLimits_data()
    {
        QTest::addColumn<ContentModuleLayout>("layout");
        QTest::addColumn<std::optional<int>>("carouselLimit");
        QTest::addColumn<std::optional<int>>("trackLimit");
        QTest::addColumn<int>("shown");
        QTest::addRow("carousel of 25 with limit 10")
            << L::carousel << std::optional(10) << std::optional<int>() << 10;
        // A limit above the number of items changes nothing; all 25 are shown.
        QTest::addRow("carousel of 25 with limit 30")
            << L::carousel << std::optional(30) << std::optional<int>() << 25;
        // A track limit has no effect on a carousel, so without a carousel limit the whole list is
        // shown.
        QTest::addRow("carousel with a track limit only")
            << L::carousel << std::optional<int>() << std::optional(5) << 25;
        // Video rows share the preview rule with track lists, yet the track limit alone does not
        // cut them. Code that changes the preview rule has to keep telling the two layouts apart.
        QTest::addRow("video row with a track limit only")
            << L::videoCarousel << std::optional<int>() << std::optional(5) << 25;
        // With both limits set a video row follows the carousel's, 8, although the track limit is
        // smaller.
        QTest::addRow("video row with both")
            << L::videoCarousel << std::optional(8) << std::optional(5) << 8;
        // A track list takes its own limit, 5, and not the carousel's 10.
        QTest::addRow("track list with a track limit")
            << L::trackList << std::optional(10) << std::optional(5) << 5;
        QTest::addRow("playlist row with limit 4")
            << L::orviaPlaylist << std::optional(4) << std::optional<int>() << 4;
        QTest::addRow("history banners ignore limits")
            << L::historyBanner << std::optional(4) << std::optional(2) << 25;
        // The first-item rule gives one, even though the limit would allow four.
        QTest::addRow("a Qobuz banner shows one")
            << L::qobuzBanner << std::optional(4) << std::optional<int>() << 1;
        // A negative limit is treated as zero and shows an empty list, not the whole one.
        QTest::addRow("a negative carousel limit shows none")
            << L::carousel << std::optional(-3) << std::optional<int>() << 0;
    }

    void theRowsShowTheirLimits()
    {
        QFETCH(ContentModuleLayout, layout);
        QFETCH(std::optional<int>, carouselLimit);
        QFETCH(std::optional<int>, trackLimit);
        QFETCH(int, shown);
        // The items are albums for the track list too, since the limits depend on the layout and
        // not on the kind of item.
        ContentModule module = moduleOf(layout, items(ContentItemKind::album, 25));
        module.carouselLimit = carouselLimit;
        module.trackLimit = trackLimit;
        // The items rule is taken from the module's own body choice, so this checks the two
        // functions together as one path.
        const QList<ContentItem> list
            = contentSectionItems(module, contentSectionBody(module).items);
        QCOMPARE(list.size(), shown);
        // The first id must be "0", so the limit cuts the end of the list and keeps the order. An
        // empty result has no first item to read.
        if (shown > 0)
            QCOMPARE(list.first().id, u"0"_s);
        // Three albums are present, and the rule for none still returns an empty list.
        QVERIFY(contentSectionItems(moduleOf(L::about), I::none).isEmpty());
        // The first item of an empty list is no item; the function must not reach into the list
        // before checking it.
        QVERIFY(contentSectionItems(moduleOf(L::qobuzBanner, {}), I::first).isEmpty());
    }

    void theViewAllActionIsOfferedByTheRules_data()
    {
        QTest::addColumn<ContentModuleLayout>("layout");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<bool>("withoutLink");
        QTest::addColumn<bool>("offered");
        QTest::addRow("a carousel with a link") << L::carousel << true << true << false << true;
        QTest::addRow("a carousel without a link")
            << L::carousel << false << true << false << false;
        // The owner can list a module that has no link of its own, and that is enough for the
        // action.
        QTest::addRow("a carousel without a link, listed by the owner")
            << L::carousel << false << true << true << true;
        // Without a handler there is nothing to run, so neither a link nor the owner's listing
        // brings the action up.
        QTest::addRow("an owner without a handler")
            << L::carousel << true << false << true << false;
        // Chips need a link of their own: the owner's listing, which is enough for a carousel,
        // does not count here.
        QTest::addRow("chips without a link, even listed by the owner")
            << L::chips << false << true << true << false;
        QTest::addRow("chips with a link") << L::chips << true << true << false << true;
        QTest::addRow("Kugou categories with a link")
            << L::kugouCategoryGrid << true << true << true << false;
        QTest::addRow("Kugou categories without a link")
            << L::kugouCategoryGrid << false << true << true << false;
        // Link, handler and listing are all true for these layouts, so only the layout itself can
        // be the reason for the refusal.
        for (const L layout : {L::about, L::credits, L::qobuzBanner, L::orviaHomeBanner,
                 L::kugouBanner, L::kugouFreeListen}) {
            QTest::addRow("%s never", qPrintable(contentModuleLayoutName(layout)))
                << layout << true << true << true << false;
        }
        QTest::addRow("a track list listed by the owner")
            << L::trackList << false << true << true << true;
        // This layout draws no header, but the action is still offered. The two rules are
        // separate, and callers must not infer one from the other.
        QTest::addRow("a shortcut grid with a link")
            << L::shortcutGrid << true << true << false << true;
    }

    void theViewAllActionIsOfferedByTheRules()
    {
        QFETCH(ContentModuleLayout, layout);
        QFETCH(bool, link);
        QFETCH(bool, handler);
        QFETCH(bool, withoutLink);
        QFETCH(bool, offered);
        ContentModule module = moduleOf(layout);
        if (link)
            module.viewAll = ContentViewAll{u"tidal|new"_s, u"ALBUM"_s};
        QCOMPARE(contentSectionOffersViewAll(module, handler, withoutLink), offered);
        // The category test follows the effective layout: items of categories without a
        // layout are chips.
        if (layout == L::chips) {
            // The albums have to be replaced as well. With the layout unset and albums left in
            // place, the module would be a card row, and a listing by the owner would then be
            // enough.
            module.layout.reset();
            module.items = items(ContentItemKind::category, 2);
            QCOMPARE(contentSectionOffersViewAll(module, handler, withoutLink), offered);
        }
    }

    void theHeaderFollowsTheModule_data()
    {
        QTest::addColumn<ContentModuleLayout>("layout");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<bool>("showHeader");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("spacer");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("suffix");
        // The count is the total as text, and this layout shows it as a suffix.
        QTest::addRow("carousel with 12") << L::carousel << u"sec_new"_s << std::optional(12)
                                          << true << true << false << u"12"_s << true;
        QTest::addRow("track list with 12") << L::trackList << u"sec_new"_s << std::optional(12)
                                            << true << true << false << u"12"_s << true;
        QTest::addRow("chips with 12") << L::chips << u"sec_new"_s << std::optional(12) << true
                                       << true << false << u"12"_s << false;
        // The count is the same as the carousel's, but it is not shown as a suffix, although the
        // two layouts share a body.
        QTest::addRow("compact grid with 12") << L::compactGrid << u"sec_new"_s << std::optional(12)
                                              << true << true << false << u"12"_s << false;
        // A total of 12 is set, and the title key alone suppresses it, so the count is empty.
        QTest::addRow("the top tracks never count")
            << L::trackList << u"sec_top_tracks"_s << std::optional(12) << true << true << false
            << QString() << true;
        QTest::addRow("Bugs' top tracks never count")
            << L::carousel << u"bugs_artist_top_tracks"_s << std::optional(3) << true << true
            << false << QString() << true;
        QTest::addRow("no total") << L::carousel << u"sec_new"_s << std::optional<int>() << true
                                  << true << false << QString() << true;
        // Without a title there is no header, and a carousel gets no spacer in exchange. The total
        // of 3 is dropped with the header.
        QTest::addRow("an empty title, a carousel") << L::carousel << QString() << std::optional(3)
                                                    << true << false << false << QString() << false;
        // These grids leave a spacer where the header would be, unlike the carousel in the row
        // above.
        for (const L layout : {L::shortcutGrid, L::genreGrid, L::qobuzTagGrid}) {
            QTest::addRow("an empty title, %s", qPrintable(contentModuleLayoutName(layout)))
                << layout << QString() << std::optional(3) << true << false << true << QString()
                << false;
        }
        // The owner's switch has the same effect as a missing title: the header goes and the grid
        // keeps its spacer.
        QTest::addRow("the owner hides the header of a genre grid")
            << L::genreGrid << u"sec_new"_s << std::optional(3) << false << false << true
            << QString() << false;
        QTest::addRow("a titled shortcut grid has none, and a spacer")
            << L::shortcutGrid << u"sec_new"_s << std::optional(3) << true << false << true
            << QString() << false;
        // The header is refused by the layout even with a title and the owner's consent, and no
        // spacer takes its place.
        QTest::addRow("a titled Kugou banner has none")
            << L::kugouBanner << u"sec_new"_s << std::optional(3) << true << false << false
            << QString() << false;
        QTest::addRow("a titled Kugou category grid has none")
            << L::kugouCategoryGrid << u"sec_new"_s << std::optional(3) << true << false << false
            << QString() << false;
    }

    void theHeaderFollowsTheModule()
    {
        QFETCH(ContentModuleLayout, layout);
        QFETCH(QString, title);
        QFETCH(std::optional<int>, total);
        QFETCH(bool, showHeader);
        QFETCH(bool, shown);
        QFETCH(bool, spacer);
        QFETCH(QString, count);
        QFETCH(bool, suffix);
        ContentModule module = moduleOf(layout);
        module.title = title;
        module.totalCount = total;
        // Only the option under test is named; the others keep their defaults.
        const ContentSectionHeader header
            = contentSectionHeader(module, {.showHeader = showHeader});
        QCOMPARE(header.shown, shown);
        QCOMPARE(header.spacer, spacer);
        QCOMPARE(header.count, count);
        // The suffix flag has a meaning only for a header that is shown, so the value in the other
        // rows is not compared.
        if (shown)
            QCOMPARE(header.countAsSuffix, suffix);
    }

    void theHeaderCarriesItsExtras()
    {
        ContentModule module = moduleOf(L::carousel);
        module.headerImageUrl = u"https://img.example.invalid/a.jpg"_s;
        module.headerCircle = true;
        module.orviaRecentTrack = true;
        module.headerItem = item(ContentItemKind::artist, u"ar"_s);
        // Whether view all is offered is passed in and not worked out here. A caller has to ask
        // contentSectionOffersViewAll first and hand the answer over.
        ContentSectionHeader header = contentSectionHeader(module, {.offersViewAll = true});
        QCOMPARE(header.imageUrl, *module.headerImageUrl);
        QVERIFY(header.imageCircle);
        QCOMPARE(header.subtextKey, u"tidal_orvia_track_subtext"_s);
        // The title can be tapped because headerItem is set; the last check of this test removes
        // the item and expects the opposite.
        QVERIFY(header.titleTappable);
        QVERIFY(header.viewAll);
        QCOMPARE(header.padding, QMarginsF(16, 20, 16, 12));

        // The free-listening card has no leading picture; an empty address is none.
        module.layout = L::kugouFreeListen;
        QCOMPARE(contentSectionHeader(module, {}).imageUrl, QString());
        // Goes back to the carousel, because the free-listening layout would hide the picture by
        // itself and the empty address would prove nothing.
        module.layout = L::carousel;
        module.headerImageUrl = QString();
        QCOMPARE(contentSectionHeader(module, {}).imageUrl, QString());
        module.headerItem.reset();
        QVERIFY(!contentSectionHeader(module, {}).titleTappable);
    }

    void theGutterPadsTheHeader_data()
    {
        QTest::addColumn<qreal>("gutter");
        QTest::addColumn<QMarginsF>("given");
        QTest::addColumn<QMarginsF>("padding");
        QTest::addRow("no gutter")
            << 0.0 << contentSectionHeaderDefaultPadding() << QMarginsF(16, 20, 16, 12);
        // The gutter replaces the left side, and the right side gets the gutter plus 16: 90 + 16 =
        // 106. Top and bottom stay as given.
        QTest::addRow("a wide window")
            << 90.0 << contentSectionHeaderDefaultPadding() << QMarginsF(90, 20, 106, 12);
        // The given sides of 4 are dropped, not added: left 30, right 30 + 16 = 46. The given 8
        // and 2 remain.
        QTest::addRow("a narrow window")
            << 30.0 << QMarginsF(4, 8, 4, 2) << QMarginsF(30, 8, 46, 2);
        // With a gutter of zero the given padding passes through unchanged, without the extra 16
        // on the right.
        QTest::addRow("the owner's padding without gutter")
            << 0.0 << QMarginsF(4, 8, 4, 2) << QMarginsF(4, 8, 4, 2);
    }

    void theGutterPadsTheHeader()
    {
        QFETCH(qreal, gutter);
        QFETCH(QMarginsF, given);
        QFETCH(QMarginsF, padding);
        const ContentSectionHeader header
            = contentSectionHeader(moduleOf(L::genreGrid), {.gutter = gutter, .padding = given});
        QCOMPARE(header.padding, padding);
    }

    // A raw title stands as it is; a key is translated and its named arguments fill its "%1"
    // in the order of their names.
    void theTitleIsTranslatedWithItsArguments()
    {
        ContentModule module = moduleOf(L::carousel);
        module.title = u"qobuz_label_album"_s;
        module.titleArgs = QHash<QString, QString>{{u"label"_s, u"ECM"_s}};
        QCOMPARE(contentModuleTitleWith(module, u"More from %1"_s), u"More from ECM"_s);
        // A QHash has no fixed order, so the names must be sorted before filling: "a" gives "one"
        // to %1 and "b" gives "two" to %2, although "b" is written first.
        module.titleArgs = QHash<QString, QString>{{u"b"_s, u"two"_s}, {u"a"_s, u"one"_s}};
        QCOMPARE(contentModuleTitleWith(module, u"%1 and %2"_s), u"one and two"_s);
        module.titleArgs.reset();
        QCOMPARE(contentModuleTitleWith(module, u"Plain"_s), u"Plain"_s);
        // From here the title itself is the text. The percent sign in "100% Jazz" must survive,
        // and the translation passed in is not used.
        module.rawTitle = true;
        module.title = u"100% Jazz"_s;
        QCOMPARE(contentModuleTitleWith(module, u"ignored"_s), u"100% Jazz"_s);
        QCOMPARE(contentAllSectionTitle(module), u"100% Jazz"_s);
    }

    void onlyHttpsBannerLinksOpen_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("opened"); // empty: nothing opens
        QTest::addRow("an https link")
            << QByteArray("{'linkUrl':'https://events.example.com/a?b=1'}")
            << u"https://events.example.com/a?b=1"_s;
        // The blanks are trimmed before parsing, and the scheme comes out in lower case, so the
        // comparison with https does not depend on how it was written.
        QTest::addRow("upper-case scheme, spaces around")
            << QByteArray("{'linkUrl':'  HTTPS://events.example.com/x  '}")
            << u"https://events.example.com/x"_s;
        QTest::addRow("no link") << QByteArray("{}") << QString();
        QTest::addRow("an empty link") << QByteArray("{'linkUrl':''}") << QString();
        QTest::addRow("plain http")
            << QByteArray("{'linkUrl':'http://events.example.com/'}") << QString();
        QTest::addRow("javascript") << QByteArray("{'linkUrl':'javascript:alert(1)'}") << QString();
        QTest::addRow("a file") << QByteArray("{'linkUrl':'file:///etc/passwd'}") << QString();
        QTest::addRow("a relative path") << QByteArray("{'linkUrl':'/events/1'}") << QString();
        // The scheme alone is not enough: a link without a host is refused too.
        QTest::addRow("no host") << QByteArray("{'linkUrl':'https:///path'}") << QString();
        QTest::addRow("the app's own scheme")
            << QByteArray("{'linkUrl':'orviaone://play?x=1'}") << QString();
        // The value is a map that happens to contain an https address. Only a text directly under
        // linkUrl is read.
        QTest::addRow("not a text")
            << QByteArray("{'linkUrl':{'href':'https://a.example'}}") << QString();
    }

    void onlyHttpsBannerLinksOpen()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, opened);
        const std::optional<QUrl> url = homeBannerLinkUrl(cardItem(ContentItemKind::unknown, raw));
        // Checks first whether a link came back at all, so a refused link and an accepted one
        // cannot be confused; the address is compared only when there is one.
        QCOMPARE(url.has_value(), !opened.isEmpty());
        if (url)
            QCOMPARE(url->toString(), opened);
    }

    void theMeasuredBodiesFollowTheWidth()
    {
        // The Qobuz banner: the width less 32, at most 315 on a tablet.
        QCOMPARE(qobuzBannerWidth(400, false), 368.0);
        // 400 - 32 = 368 is above the tablet's limit, so 315 is used.
        QCOMPARE(qobuzBannerWidth(400, true), 315.0);
        // 20 - 32 is negative and becomes 0.
        QCOMPARE(qobuzBannerWidth(20, true), 0.0);
        // The playlist cards: the width, at most 328.
        QCOMPARE(sectionPlaylistCardSize(300), 300.0);
        QCOMPARE(sectionPlaylistCardSize(1000), 328.0);
        // The home banners: 16 free on either side only without a gutter.
        QCOMPARE(homeBannerSideInset(0), 16.0);
        QCOMPARE(homeBannerSideInset(90), 0.0);
        // Without a gutter both sides give up 16: 432 - 2 * 16 = 400. The height is 400 / 2.88 =
        // 138.9, rounded to 139.
        QCOMPARE(homeBannerSize(432, 0), QSizeF(400, 139)); // 400 / 2.88, rounded
        // A gutter removes the side inset, so the full 1100 is used, and this width takes a much
        // flatter shape: about 168.1, rounded to 168.
        QCOMPARE(homeBannerSize(1100, 90), QSizeF(1100, 168)); // 1100 / 6.5433…
        // The insets use up more than the 20 available, so no height can be derived from the
        // width.
        QCOMPARE(homeBannerSize(20, 0).height(), 200.0); // no width: the fallback height
    }

    // Two items with the same id but another source or cover are kept apart.
    void theTogglableGridKeysByRecord()
    {
        // The key joins source, id, clientKey and picture address with "::". The number 7 is
        // written as text.
        ContentItem a
            = cardItem(ContentItemKind::album, "{'source':'TIDAL','clientKey':7}", u"9"_s);
        a.imageUrl = u"https://img.example.invalid/1.jpg"_s;
        QCOMPARE(togglableGridRowKey(a), u"TIDAL::9::7::https://img.example.invalid/1.jpg"_s);
        ContentItem b = a;
        // Only the source differs from the first item; the id, clientKey and picture are the same.
        b.raw["source"] = "QOBUZ";
        ContentItem c = a;
        c.imageUrl = u"https://img.example.invalid/2.jpg"_s;
        QVERIFY(togglableGridRowKey(a) != togglableGridRowKey(b));
        QVERIFY(togglableGridRowKey(a) != togglableGridRowKey(c));
        // Missing parts stay as empty places between the separators: nothing, "9", nothing,
        // nothing. Dropping them instead could let different records share a key.
        QCOMPARE(togglableGridRowKey(cardItem(ContentItemKind::album, "{}", u"9"_s)), u"::9::::"_s);
    }
};

ORVIA_TEST(ModuleSectionRulesTest)

} // namespace orvia::test
#include "module_section_rules_test.moc"
