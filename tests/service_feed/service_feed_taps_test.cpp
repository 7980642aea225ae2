/*
 * Checks where a tap on a feed card or on a row's view-all leads, and how an update is folded into
 * the rows already shown. The helpers build cards and rows with fixed texts and flatten a tap's
 * list source into one string, so a table row can state the expected list as text. The tap
 * functions take plain values, and the tests compare the fields of the FeedTap they return. The
 * last tests feed the two merge functions rows with and without cards, since that difference
 * decides whether a row is replaced, kept, dropped or appended. The tests share no state and can
 * run in isolation.
 */
#include "test_registry.h"

#include "core/json.h"
#include "orvia_one/features/service_feed/bloc/service_feed_taps.h"
#include "orvia_one/shared/feed/feed_module_merge.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Action = FeedTap::Action;

// The title and subtitle are fixed because tests compare them with the tap: a view-all tap must
// carry "Card", and the album opened from a recent track must keep "Sub". The raw map defaults to
// an empty object, so a card without service fields still has a map to look keys up in.
ContentItem itemOf(ContentItemKind kind, const QString &id, Json raw = Json::object())
{
    ContentItem item;
    item.kind = kind;
    item.id = id;
    item.title = u"Card"_s;
    item.subtitle = u"Sub"_s;
    item.imageUrl = u"https://img.example/c.jpg"_s;
    item.raw = std::move(raw);
    return item;
}

// Card ids are the title followed by the index: module("Row", 3) holds Row0, Row1 and Row2. With
// withContent false the loop never runs and the row stays empty whatever the count says, which the
// merge tests use for rows that arrive without cards.
ContentModule module(const QString &title, int items, bool withContent = true)
{
    ContentModule m;
    m.title = title;
    for (int i = 0; withContent && i < items; ++i)
        m.items.append(itemOf(ContentItemKind::album, title + QString::number(i)));
    return m;
}

QStringList titlesOf(const QList<ContentModule> &modules)
{
    QStringList out;
    for (const auto &m : modules)
        out.append(m.title);
    return out;
}

// The view-all key of a tap's list, or its kind's name for the other lists.
QString listOf(const FeedTap &tap)
{
    // Path and type are joined with '#', so a link without a type ends in a bare '#', as in
    // "applemusiccurator/jazz#".
    if (const auto *viewAll = tap.source.as<ContentAllViewAll>())
        return viewAll->viewAll.path + u"#"_s + viewAll->viewAll.type;
    if (const auto *history = tap.source.as<ContentAllHistory>())
        return u"history:"_s + history->month;
    if (const auto *genre = tap.source.as<ContentAllClassicGenre>())
        return u"classic:"_s + genre->genreId;
    // A fixed list is told by its size alone, so the tests see how many cards were passed on, not
    // which ones.
    if (const auto *fixed = tap.source.as<ContentAllStatic>())
        return u"static:"_s + QString::number(fixed->items.size());
    // A tap without one of these lists gives a null string, which compares equal to an empty one.
    return {};
}

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::test

// These macros specialise a template of Qt's and must stand at global scope. That is why the
// namespace is closed above and opened again below.
Q_DECLARE_METATYPE(orvia::FeedService)
Q_DECLARE_METATYPE(orvia::FeedTap::Action)

namespace orvia::test {

// Qt Test runs each private slot as a test, and runs a slot that has a partner ending in _data
// once for each row the partner adds. The pairs must therefore keep matching names.
class ServiceFeedTapsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The values of a row are streamed in the order of the columns. An empty list means that the
    // list is not compared, and translated is looked at only for openViewAll, so a false beside
    // another action says nothing about the tap.
    void aTapLeadsByPrefixAndKind_data()
    {
        using ORVIA_UNIT::itemOf;
        using K = ContentItemKind;
        QTest::addColumn<FeedService>("service");
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<FeedTap::Action>("action");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("translated");
        const auto T = FeedService::tidal;
        const auto Q = FeedService::qobuz;
        const auto A = FeedService::appleMusic;
        const auto B = FeedService::bugs;
        const auto G = FeedService::kugou;
        QTest::addRow("tidal most listened")
            << T << itemOf(K::category, u"history:most"_s) << FeedTap::Action::openViewAll
            << u"history:"_s << false;
        // The kind is unknown here and category in the row above, yet both open a history list:
        // the id prefix decides before the kind. The month follows the prefix, while "most" gives
        // an empty month.
        QTest::addRow("tidal month")
            << T << itemOf(K::unknown, u"history:2026-01"_s) << FeedTap::Action::openViewAll
            << u"history:2026-01"_s << false;
        // A classic genre asks for its title to be translated, where the history cards use the
        // card's title as it is.
        QTest::addRow("tidal classic genre")
            << T << itemOf(K::category, u"classic-genre:7"_s) << FeedTap::Action::openViewAll
            << u"classic:7"_s << true;
        QTest::addRow("tidal category") << T << itemOf(K::category, u"genres/pop"_s)
                                        << FeedTap::Action::openCategory << QString() << false;
        QTest::addRow("tidal mix")
            << T << itemOf(K::mix, u"m1"_s) << FeedTap::Action::openDetail << QString() << false;
        QTest::addRow("tidal track")
            << T << itemOf(K::track, u"t1"_s) << FeedTap::Action::play << QString() << false;
        // The text after "qobuztag:" becomes the last segment of the path. The card carries no
        // list type, so PLAYLIST comes from the tap function.
        QTest::addRow("qobuz tag")
            << Q << itemOf(K::category, u"qobuztag:new-releases"_s) << FeedTap::Action::openViewAll
            << u"qobuztag/new-releases#PLAYLIST"_s << false;
        // A part taken from the card is one path segment.
        QTest::addRow("qobuz tag with a slash")
            << Q << itemOf(K::category, u"qobuztag:a/../b"_s) << FeedTap::Action::openViewAll
            << u"qobuztag/a%2F..%2Fb#PLAYLIST"_s << false;
        // A bare ".." has no slash to encode and would mean one level up as a path segment, so no
        // list is opened. In the row above the dots are only part of a longer segment, and
        // encoding the slashes keeps it in one piece.
        QTest::addRow("qobuz tag that is a step") << Q << itemOf(K::category, u"qobuztag:.."_s)
                                                  << FeedTap::Action::nothing << QString() << false;
        // The same kind without a known prefix differs by service: Qobuz and Apple Music play it,
        // Tidal opens a category, KuGou opens the detail, and Bugs does nothing unless the card
        // has a list.
        QTest::addRow("qobuz category plays")
            << Q << itemOf(K::category, u"genre"_s) << FeedTap::Action::play << QString() << false;
        QTest::addRow("qobuz album")
            << Q << itemOf(K::album, u"a"_s) << FeedTap::Action::openDetail << QString() << false;
        QTest::addRow("bugs theme card") << B << itemOf(K::category, u"bugstheme:9"_s)
                                         << FeedTap::Action::openTheme << u"static:2"_s << false;
        // The list comes from the card's raw fields. Without them, as in the next row, the id is
        // not enough to build a path.
        QTest::addRow("bugs category with its list")
            << B
            << itemOf(K::category, u"c"_s,
                   Json{{"_viewAllPath", "bugs|genre|1"}, {"_viewAllType", "ALBUM"}})
            << FeedTap::Action::openViewAll << u"bugs|genre|1#ALBUM"_s << false;
        QTest::addRow("bugs category without a list")
            << B << itemOf(K::category, u"c"_s) << FeedTap::Action::nothing << QString() << false;
        // The isOrvia flag separates a cloud playlist, which goes to navigateToDetail, from a
        // playlist of the service, which goes to openDetail although both have the same kind.
        QTest::addRow("bugs cloud playlist")
            << B << itemOf(K::playlist, u"77"_s, Json{{"isOrvia", true}})
            << FeedTap::Action::navigateToDetail << QString() << false;
        QTest::addRow("bugs service playlist")
            << B << itemOf(K::playlist, u"p"_s, Json{{"source", "BUGS"}, {"clientKey", "k"}})
            << FeedTap::Action::openDetail << QString() << false;
        QTest::addRow("kugou banner page")
            << G
            << itemOf(
                   K::unknown, u"b"_s, Json{{"jump_type", 1}, {"jump_url", "https://k.example/p"}})
            << FeedTap::Action::openBanner << QString() << false;
        QTest::addRow("kugou banner without page")
            << G << itemOf(K::unknown, u"b"_s, Json{{"jump_type", 1}}) << FeedTap::Action::nothing
            << QString() << false;
        // This differs from "kugou banner page" only in the scheme of the address. An http page
        // gives no tap, just like a missing one.
        QTest::addRow("kugou banner over http")
            << G
            << itemOf(
                   K::unknown, u"b"_s, Json{{"jump_type", 1}, {"jump_url", "http://k.example/p"}})
            << FeedTap::Action::nothing << QString() << false;
        // This banner needs no jump_url, unlike the one with jump_type 1.
        QTest::addRow("kugou membership banner")
            << G << itemOf(K::unknown, u"b"_s, Json{{"jump_type", 2}})
            << FeedTap::Action::openBanner << QString() << false;
        QTest::addRow("kugou free songs")
            << G << itemOf(K::playlist, u"f"_s, Json{{"kugou_freesongs", true}})
            << FeedTap::Action::openFreeListen << QString() << false;
        // The free songs flag alone opens the free listening screen. Together with the play flag,
        // on a track card, it plays instead.
        QTest::addRow("kugou free song play")
            << G
            << itemOf(K::track, u"f"_s,
                   Json{{"kugou_freesongs", true}, {"kugou_freesongs_play", true}})
            << FeedTap::Action::play << QString() << false;
        QTest::addRow("kugou category") << G << itemOf(K::category, u"c"_s)
                                        << FeedTap::Action::openDetail << QString() << false;
        QTest::addRow("apple curator")
            << A << itemOf(K::category, u"apple-music-genre:jazz"_s) << FeedTap::Action::openViewAll
            << u"applemusiccurator/jazz#"_s << false;
        // The card's own path wins over the genre in its id: the result is "am|charts" and not a
        // curator path ending in "x".
        QTest::addRow("apple category with its list")
            << A
            << itemOf(K::category, u"apple-music-genre:x"_s, Json{{"_viewAllPath", "am|charts"}})
            << FeedTap::Action::openViewAll << u"am|charts#"_s << false;
        QTest::addRow("apple category plays")
            << A << itemOf(K::category, u"c"_s) << FeedTap::Action::play << QString() << false;
        QTest::addRow("apple history") << A << itemOf(K::unknown, u"history:most"_s)
                                       << FeedTap::Action::openViewAll << u"history:"_s << false;
        QTest::addRow("apple classic genre")
            << A << itemOf(K::category, u"classic-genre:3"_s) << FeedTap::Action::openViewAll
            << u"classic:3"_s << true;
        // The card names its album, but the row is not marked as recent tracks, so the track
        // plays. aRecommendedTrackOpensItsAppleMusicAlbum covers the marked row.
        QTest::addRow("apple track elsewhere plays")
            << A << itemOf(K::track, u"t"_s, Json{{"album", {{"id", "al"}}}})
            << FeedTap::Action::play << QString() << false;
    }
    void aTapLeadsByPrefixAndKind()
    {
        // QFETCH looks a column up by its name and type at run time, so a renamed column or a
        // changed type shows up only when the test runs, not when it is compiled.
        QFETCH(FeedService, service);
        QFETCH(ContentItem, item);
        QFETCH(FeedTap::Action, action);
        QFETCH(QString, list);
        QFETCH(bool, translated);
        // The two cards of this row are what "static:2" counts for the Bugs theme card, whose tap
        // hands on the whole row.
        ContentModule row = ORVIA_UNIT::module(u"row"_s, 2);
        const FeedTap tap = feedItemTap(service, item, row);
        QCOMPARE(tap.action, action);
        if (!list.isEmpty())
            QCOMPARE(ORVIA_UNIT::listOf(tap), list);
        if (action == FeedTap::Action::openViewAll) {
            // The row's own title is "row", so this also shows that the title is taken from the
            // tapped card.
            QCOMPARE(tap.title, item.title);
            QCOMPARE(tap.translateTitle, translated);
        }
    }

    // The table above sees both banners only as openBanner. This test tells them apart: the
    // membership banner sets vip and asks for a profile reload, while the page banner carries an
    // address and leaves the profile alone.
    void theKugouBannersNameTheirPageAndProfileReload()
    {
        using ORVIA_UNIT::itemOf;
        const FeedTap vip = feedItemTap(FeedService::kugou,
            itemOf(ContentItemKind::unknown, u"b"_s, Json{{"jump_type", 2}}), {});
        QVERIFY(vip.vip);
        QVERIFY(vip.refreshProfile);
        const FeedTap page = feedItemTap(FeedService::kugou,
            itemOf(ContentItemKind::unknown, u"b"_s,
                Json{{"jump_type", 1}, {"jump_url", "https://k.example/p"}}),
            {});
        QCOMPARE(page.url, u"https://k.example/p"_s);
        QVERIFY(!page.refreshProfile);
        const FeedTap freeSong = feedItemTap(FeedService::kugou,
            itemOf(ContentItemKind::track, u"f"_s,
                Json{{"kugou_freesongs", true}, {"kugou_freesongs_play", true}}),
            {});
        // The mode is optional, so the expected value is wrapped too; a tap that leaves the mode
        // unset fails here.
        QCOMPARE(freeSong.mode, std::optional<QueuePlayMode>(QueuePlayMode::replace));
    }

    // The album id may stand in the album map as "id" or as "album_id", or in an album map nested
    // in "data". An empty expected id means that none can be found, which turns the expected
    // action into play.
    void aRecommendedTrackOpensItsAppleMusicAlbum_data()
    {
        QTest::addColumn<Json>("raw");
        QTest::addColumn<QString>("albumId");
        QTest::addRow("album map") << Json{{"album", {{"id", "a1"}, {"name", "Blue"}}}} << u"a1"_s;
        QTest::addRow("album id key") << Json{{"album", {{"album_id", "a2"}}}} << u"a2"_s;
        QTest::addRow("inside data") << Json{{"data", {{"album", {{"id", "a3"}}}}}} << u"a3"_s;
        QTest::addRow("no id") << Json{{"album", {{"title", "x"}}}} << QString();
        QTest::addRow("no album") << Json{{"title", "x"}} << QString();
    }
    void aRecommendedTrackOpensItsAppleMusicAlbum()
    {
        QFETCH(Json, raw);
        QFETCH(QString, albumId);
        ContentModule recent = ORVIA_UNIT::module(u"sec_recent_track"_s, 1);
        recent.orviaRecentTrack = true;
        const FeedTap tap = feedItemTap(FeedService::appleMusic,
            ORVIA_UNIT::itemOf(ContentItemKind::track, u"t"_s, raw), recent);
        if (albumId.isEmpty()) {
            // Without an album id the tap falls back to playing the track, so the checks on the
            // album card below do not apply.
            QCOMPARE(tap.action, FeedTap::Action::play);
            return;
        }
        QCOMPARE(tap.action, FeedTap::Action::openDetail);
        // The tap carries a different card from the one tapped: the kind becomes album and the id
        // is the album's, while the subtitle is kept from the track.
        QCOMPARE(tap.item.kind, ContentItemKind::album);
        QCOMPARE(tap.item.id, albumId);
        QCOMPARE(tap.item.subtitle, u"Sub"_s);
        // A missing field gives the empty default and fails the comparison, so the new card must
        // have both of these set in its raw map.
        QCOMPARE(tap.item.raw.value("source", ""), "APPLE_MUSIC");
        QCOMPARE(tap.item.raw.value("type", ""), "albums");
    }

    // A row with a link opens that link, written "p#ALBUM". A row without one opens its own three
    // cards as a fixed list, "static:3".
    void aRowOpensItsLinkOrItsOwnCards_data()
    {
        QTest::addColumn<FeedService>("service");
        QTest::addColumn<bool>("rawTitle");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QString>("list");
        QTest::addRow("tidal raw title")
            << FeedService::tidal << true << true << false << u"p#ALBUM"_s;
        // Qobuz asks for translation even for a row marked with a raw title, where Tidal and Apple
        // Music leave such a title alone.
        QTest::addRow("qobuz raw title")
            << FeedService::qobuz << true << true << true << u"p#ALBUM"_s;
        QTest::addRow("bugs without link")
            << FeedService::bugs << false << false << true << u"static:3"_s;
        QTest::addRow("apple raw title")
            << FeedService::appleMusic << true << false << false << u"static:3"_s;
    }
    void aRowOpensItsLinkOrItsOwnCards()
    {
        QFETCH(FeedService, service);
        QFETCH(bool, rawTitle);
        QFETCH(bool, linked);
        QFETCH(bool, translated);
        QFETCH(QString, list);
        ContentModule row = ORVIA_UNIT::module(u"Row"_s, 3);
        row.rawTitle = rawTitle;
        if (linked)
            row.viewAll = ContentViewAll{u"p"_s, u"ALBUM"_s};
        const FeedTap tap = feedViewAll(service, row);
        QCOMPARE(tap.action, FeedTap::Action::openViewAll);
        QCOMPARE(tap.translateTitle, translated);
        QCOMPARE(ORVIA_UNIT::listOf(tap), list);
    }

    // The link's path is not opened as a list here. The theme screen gets the row's four cards
    // instead, and selectedId stays unset because no single card was tapped.
    void theBugsThemesLinkOpensTheThemeScreen()
    {
        ContentModule row = ORVIA_UNIT::module(u"bugs_theme"_s, 4);
        row.viewAll = ContentViewAll{u"bugs|themes"_s, {}};
        const FeedTap tap = feedViewAll(FeedService::bugs, row);
        QCOMPARE(tap.action, FeedTap::Action::openTheme);
        QVERIFY(!tap.selectedId);
        QCOMPARE(ORVIA_UNIT::listOf(tap), u"static:4"_s);
    }

    // The answer depends on service and kind together: "explore" is true for Apple Music but false
    // for Tidal, and "my" is true for KuGou but false for Apple Music.
    void alwaysViewAllByServiceAndKind()
    {
        QVERIFY(feedAlwaysViewAll(FeedService::tidal, u"home"_s));
        QVERIFY(!feedAlwaysViewAll(FeedService::tidal, u"explore"_s));
        QVERIFY(feedAlwaysViewAll(FeedService::appleMusic, u"explore"_s));
        QVERIFY(!feedAlwaysViewAll(FeedService::appleMusic, u"my"_s));
        QVERIFY(feedAlwaysViewAll(FeedService::kugou, u"my"_s));
    }

    // The new "b" takes the place of the old one, "c" is dropped because its replacement is empty,
    // "d" is new and goes to the end, and "e" is new but empty and is left out. "a" is not named
    // in the patch and stays.
    void replaceByTitleReplacesDropsAndAppends()
    {
        using ORVIA_UNIT::module;
        const QList<ContentModule> current{module(u"a"_s, 1), module(u"b"_s, 1), module(u"c"_s, 1)};
        const QList<ContentModule> patched = replaceModulesByTitle(current,
            {module(u"b"_s, 2), module(u"c"_s, 0, false), module(u"d"_s, 1),
                module(u"e"_s, 0, false)});
        QCOMPARE(ORVIA_UNIT::titlesOf(patched), (QStringList{u"a"_s, u"b"_s, u"d"_s}));
        // Two cards mean the row comes from the patch, since the old "b" had one.
        QCOMPARE(patched.at(1).items.size(), 2);
        QCOMPARE(replaceModulesByTitle(current, {}), current);
    }

    // Unlike replaceModulesByTitle, an empty row in the update does not remove the row already
    // shown. Rows that the update does not name, such as "feed", stay too.
    void mergeKeepsContentAndPlacesRecentRowsInOrder()
    {
        using ORVIA_UNIT::module;
        const QList<ContentModule> current{
            module(u"feed"_s, 1), module(u"sec_recent_track"_s, 1), module(u"sec_my_history"_s, 1)};
        const QList<ContentModule> merged = mergeContentModules(current,
            {module(u"sec_my_history"_s, 0, false), module(u"sec_recent_album"_s, 1),
                module(u"sec_recent_track"_s, 0, false), module(u"new"_s, 1),
                module(u"empty"_s, 0, false)});
        // The history keeps its content; the recent tracks may empty; the recent albums go
        // before the tracks; a new row with content is appended, an empty one is not.
        QCOMPARE(ORVIA_UNIT::titlesOf(merged),
            (QStringList{u"feed"_s, u"sec_recent_album"_s, u"sec_recent_track"_s,
                u"sec_my_history"_s, u"new"_s}));
        // Index 2 is the recent tracks and index 3 the history. Both had one card and both were
        // updated with an empty row, yet only the tracks lose theirs.
        QCOMPARE(merged.at(2).items.size(), 0);
        QCOMPARE(merged.at(3).items.size(), 1);
    }
};

ORVIA_TEST(ServiceFeedTapsTest)

} // namespace orvia::test
#include "service_feed_taps_test.moc"
