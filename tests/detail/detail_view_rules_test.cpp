/*
 * Feeds hand-built content items and plain values to the free functions behind the detail page and
 * compares each answer with a fixed expectation. No page object, QML or network takes part. The
 * records are short single-quoted texts that cardItem turns into an item's raw fields, so a test
 * changes one key and sees which decision moves. Larger rule sets are table driven: a slot ending
 * in _data fills the rows, and Qt Test runs the slot of the same name once for each row. The tests
 * share no state, so they can run in any order.
 */
#include "orvia_one/features/detail/bloc/detail_view_rules.h"
#include "test_registry.h"

#include "card_items.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Ids and titles count from 0, so row 5 is t5, "Track 5". With discEvery above 0 the raw argument
// is ignored and each record gets its disc and track from the row number; with 0 every row carries
// the same raw record.
QList<ContentItem> rows(int count, const QByteArray &raw = "{}"_ba, int discEvery = 0)
{
    QList<ContentItem> list;
    for (int i = 0; i < count; ++i) {
        // Division picks the disc and the remainder the track, both counted from 1. With discEvery
        // 120, row 119 is disc 1 track 120 and row 120 is disc 2 track 1.
        const QByteArray record = discEvery > 0
            ? "{'discNumber':" + QByteArray::number(1 + i / discEvery)
                + ",'trackNumber':" + QByteArray::number(1 + i % discEvery) + "}"
            : raw;
        list.append(
            cardItem(ContentItemKind::track, record, u"t%1"_s.arg(i), u"Track %1"_s.arg(i)));
    }
    return list;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// What a detail page draws, when its sticky bar shows, where its taps lead and when it reloads.
class DetailViewRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The two limits differ in kind: the width must be greater than 1200, while the offset only
    // has to reach 280. The first row uses offset 900 so that nothing but the width can make it
    // false.
    void theStickyBarShowsOnWideWindowsPastTheHeader_data()
    {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("shows");
        QTest::addRow("width exactly 1200") << 900.0 << 1200.0 << false;
        QTest::addRow("1201 at 280") << 280.0 << 1201.0 << true;
        QTest::addRow("1201 at 279.5") << 279.5 << 1201.0 << false;
        QTest::addRow("wide, at the top") << 0.0 << 1600.0 << false;
        QTest::addRow("wide, far down") << 5000.0 << 1600.0 << true;
    }
    void theStickyBarShowsOnWideWindowsPastTheHeader()
    {
        QFETCH(qreal, offset);
        QFETCH(qreal, width);
        QFETCH(bool, shows);
        QCOMPARE(detailStickyShouldShow(offset, width), shows);
    }

    // The value 280 itself belongs to the far side, the same limit the sticky bar uses. So 279 to
    // 280 crosses in both directions, while 300 to 900 and 0 to 279 each stay on one side and need
    // no redraw.
    void onlyCrossing280Redraws_data()
    {
        QTest::addColumn<qreal>("last");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<bool>("crossed");
        QTest::addRow("279 to 280") << 279.0 << 280.0 << true;
        QTest::addRow("300 to 900") << 300.0 << 900.0 << false;
        QTest::addRow("0 to 279") << 0.0 << 279.0 << false;
        QTest::addRow("280 back to 279") << 280.0 << 279.0 << true;
    }
    void onlyCrossing280Redraws()
    {
        QFETCH(qreal, last);
        QFETCH(qreal, offset);
        QFETCH(bool, crossed);
        QCOMPARE(detailStickyOffsetCrossed(last, offset), crossed);
    }

    // Takes 250 rows through windows of 100, 200 and 300, so the last step is cut short by the
    // number of rows and not by the step.
    void theWindowGrowsByAHundredNearTheEnd()
    {
        const ContentItem playlist = cardItem(ContentItemKind::playlist, "{}"_ba, u"p"_s);
        const QList<ContentItem> items = rows(250);
        QCOMPARE(detailWindowCount(playlist, u"tidal"_s, items, DetailWindowStep), 100);
        // With 2000 as the full extent, 1399 is the last position that leaves the window alone and
        // 1400 the first that grows it. Changing the comparison from "at least" to "more than"
        // would fail the next line.
        QVERIFY(!detailWindowShouldGrow(playlist, u"tidal"_s, items, 100, 1399, 2000));
        QVERIFY(detailWindowShouldGrow(playlist, u"tidal"_s, items, 100, 1400, 2000));
        QCOMPARE(detailWindowCount(playlist, u"tidal"_s, items, 200), 200);
        // Never past the rows there are, and no growth once the window holds them all.
        QCOMPARE(detailWindowCount(playlist, u"tidal"_s, items, 300), 250);
        // Position 2000 of 2000 is as far as a list can scroll, so only the lack of further rows
        // can hold the growth back here.
        QVERIFY(!detailWindowShouldGrow(playlist, u"tidal"_s, items, 300, 2000, 2000));
    }

    // An album grouped by disc ignores the window and shows all 240 rows, whereas a provider
    // without grouping starts with the usual 100. The same items serve all three rows, so the
    // provider alone decides.
    void aMultiDiscAlbumShowsEveryTrackAtOnce_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("window");
        QTest::addRow("Qobuz groups discs") << u"qobuz"_s << 240;
        QTest::addRow("the library groups discs") << u"MUSIC"_s << 240;
        QTest::addRow("Bugs does not") << u"bugs"_s << 100;
    }
    void aMultiDiscAlbumShowsEveryTrackAtOnce()
    {
        QFETCH(QString, provider);
        QFETCH(int, window);
        const ContentItem album = cardItem(ContentItemKind::album, "{}"_ba, u"a"_s);
        // Gives two discs of 120 tracks. A single disc would not do, because the test is about an
        // album that really spans more than one.
        const QList<ContentItem> items = rows(240, {}, 120);
        QCOMPARE(detailWindowCount(album, provider, items, DetailWindowStep), window);
        // At 9000 of 9000 a windowed list has to grow, which is the case for Bugs with 100 of 240
        // shown. The grouped albums already show everything, so for them the answer must be false.
        QCOMPARE(detailWindowShouldGrow(album, provider, items, 100, 9000, 9000), window == 100);
    }

    // Whether the heart is hidden depends on the kind, the provider and the record together. A
    // library artist has none, yet the same artist with a _radio key has one, and an artist on
    // Tidal keeps it without such a key.
    void theHeartHidesWhereThePageHasNone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("hidden");
        // Qt Test checks that a streamed value has exactly the type of its column, so the enum is
        // cast to int here and cast back where the item is built.
        const int artist = int(ContentItemKind::artist);
        const int album = int(ContentItemKind::album);
        const int playlist = int(ContentItemKind::playlist);
        const int category = int(ContentItemKind::category);
        QTest::addRow("a library artist") << artist << "{}"_ba << u"MUSIC"_s << true;
        QTest::addRow("a library artist's radio")
            << artist << "{'_radio':1}"_ba << u"MUSIC"_s << false;
        QTest::addRow("a Tidal artist") << artist << "{}"_ba << u"tidal"_s << false;
        QTest::addRow("a video album") << album << "{}"_ba << u"VIDEO"_s << true;
        QTest::addRow("a Kugou category") << category << "{}"_ba << u"kugou"_s << true;
        QTest::addRow("a tailored playlist")
            << playlist << "{'tailored':true}"_ba << u"tidal"_s << true;
        QTest::addRow("a weekly playlist")
            << playlist << "{'type':'weekly'}"_ba << u"bugs"_s << true;
        // Differs from the row before only in the capitals of WEEKLY, which pins the comparison of
        // the type as case sensitive.
        QTest::addRow("a plain playlist")
            << playlist << "{'type':'WEEKLY'}"_ba << u"bugs"_s << false;
    }
    void theHeartHidesWhereThePageHasNone()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(QString, provider);
        QFETCH(bool, hidden);
        QCOMPARE(hideHeartFor(cardItem(ContentItemKind(kind), raw), provider), hidden);
    }

    // When the first argument is true the plain heart cannot appear: the second argument then
    // chooses between the like button and nothing, even if the third is true. When the first two
    // are false, the third decides on the heart.
    void theLikeButtonShowsEvenWhereTheHeartHides()
    {
        QCOMPARE(detailHeaderHeart(true, true, false), DetailHeartKind::PlaylistLike);
        QCOMPARE(detailHeaderHeart(true, false, true), DetailHeartKind::None);
        QCOMPARE(detailHeaderHeart(false, false, false), DetailHeartKind::None);
        QCOMPARE(detailHeaderHeart(false, false, true), DetailHeartKind::Heart);
        // The argument is the level the favourite has moved to, not the one it had, so 0 announces
        // a removal and 1 an addition.
        QCOMPARE(detailFavoriteToastKey(0), u"success_remove_favorite"_s);
        QCOMPARE(detailFavoriteToastKey(1), u"success_add_to_favorite"_s);
    }

    // Goes through the three outcomes of a tap: a category opens a list of playlists, an album or
    // artist opens a detail page, and a track plays. The last argument is the route of the page
    // the tap came from.
    void aTapOpensAPageOrPlays()
    {
        const ContentItem category
            = cardItem(ContentItemKind::category, "{}"_ba, u"c9"_s, u"Jazz"_s);
        const DetailTapRoute toCategory = detailTapRoute(category, u"kugou"_s, u"/kugou/detail"_s);
        QCOMPARE(toCategory.action, DetailTapRoute::Action::OpenCategory);
        // The path is put together from the item's id, here c9 followed by /playlists, while the
        // title of the new page comes from the item's own title.
        QCOMPARE(
            toCategory.viewAll, (ContentViewAll{.path = u"c9/playlists"_s, .type = u"PLAYLIST"_s}));
        QCOMPARE(toCategory.title, u"Jazz"_s);

        const ContentItem album = cardItem(ContentItemKind::album, "{'id':5}"_ba, u"a5"_s);
        const DetailTapRoute toAlbum = detailTapRoute(album, u"qobuz"_s, u"/own"_s);
        QCOMPARE(toAlbum.action, DetailTapRoute::Action::OpenDetail);
        // The expectation asks the same route lookup as a page would and falls back to the current
        // route, so it holds whether or not that source has a route of its own.
        QCOMPARE(toAlbum.route, detailRouteForSource(u"QOBUZ"_s).value_or(u"/own"_s));
        // The album's record names no source, so the provider of the page is written into it in
        // capitals. The default given to value() makes a missing key fail the comparison, and the
        // id check after it shows that the other fields survive.
        QCOMPARE(toAlbum.item.raw.value("source", std::string()), std::string("QOBUZ"));
        QCOMPARE(toAlbum.item.raw.value("id", 0), 5);

        // An item of its own source keeps its record as it is.
        const ContentItem tidalArtist = cardItem(ContentItemKind::artist, "{'source':'TIDAL'}"_ba);
        QCOMPARE(detailTapRoute(tidalArtist, u"orvia_home"_s, u"/own"_s).item, tidalArtist);

        const ContentItem track = cardItem(ContentItemKind::track, "{}"_ba);
        QCOMPARE(detailTapRoute(track, u"tidal"_s, u"/own"_s).action, DetailTapRoute::Action::Play);
    }

    // A page of one service watches that service alone. The home page belongs to none, so there
    // the source in the header's record decides, and it matches in any case: 'qobuz' answers to
    // the code QOBUZ.
    void aPageReloadsForItsOwnServicesSignIn_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("watches");
        QTest::addRow("a Tidal page") << u"TIDAL"_s << u"tidal"_s << "{}"_ba << true;
        QTest::addRow("a Qobuz page, Tidal changes")
            << u"TIDAL"_s << u"qobuz"_s << "{}"_ba << false;
        QTest::addRow("home, a Qobuz header")
            << u"QOBUZ"_s << u"orvia_home"_s << "{'source':'qobuz'}"_ba << true;
        QTest::addRow("home, a cloud header")
            << u"QOBUZ"_s << u"orvia_home"_s << "{'source':'ORVIA'}"_ba << false;
    }
    void aPageReloadsForItsOwnServicesSignIn()
    {
        QFETCH(QString, code);
        QFETCH(QString, provider);
        QFETCH(QByteArray, header);
        QFETCH(bool, watches);
        const ContentItem item = cardItem(ContentItemKind::playlist, header);
        QCOMPARE(detailWatchesService(code, provider, &item), watches);
        // Without a header item the answer must be no in every row, including the Tidal page that
        // watches its service when a header is given.
        QVERIFY(!detailWatchesService(code, provider, nullptr));
    }

    // Signing in or out counts as a change for the services tried here, but a new country counts
    // for Tidal only: KR to US is a change for TIDAL and none for QOBUZ. Equal states before and
    // after are never a change.
    void aSignInChangeIsInOrOutOrAnotherCountry_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("beforeCountry");
        QTest::addColumn<bool>("after");
        QTest::addColumn<QString>("afterCountry");
        QTest::addColumn<bool>("changed");
        QTest::addRow("Tidal signs out")
            << u"TIDAL"_s << true << u"KR"_s << false << QString() << true;
        QTest::addRow("Tidal signs in")
            << u"TIDAL"_s << false << QString() << true << u"KR"_s << true;
        QTest::addRow("Tidal, another country")
            << u"TIDAL"_s << true << u"KR"_s << true << u"US"_s << true;
        QTest::addRow("Tidal, same country")
            << u"TIDAL"_s << true << u"KR"_s << true << u"KR"_s << false;
        QTest::addRow("Qobuz ignores countries")
            << u"QOBUZ"_s << true << u"KR"_s << true << u"US"_s << false;
        QTest::addRow("still signed out")
            << u"BUGS"_s << false << QString() << false << QString() << false;
    }
    void aSignInChangeIsInOrOutOrAnotherCountry()
    {
        QFETCH(QString, code);
        QFETCH(bool, before);
        QFETCH(QString, beforeCountry);
        QFETCH(bool, after);
        QFETCH(QString, afterCountry);
        QFETCH(bool, changed);
        QCOMPARE(detailSignInChanged(code, {.signedIn = before, .countryCode = beforeCountry},
                     {.signedIn = after, .countryCode = afterCountry}),
            changed);
    }

    // An artist gets one of the two artist bodies unless its record has a _radio key, which turns
    // it into a container whatever value the key holds. A category gets the artist body on Kugou
    // only; the other kinds tried stay containers everywhere.
    void theBodyFollowsTheHeaderAndTheCatalogue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("classic");
        QTest::addColumn<int>("body");
        const int artist = int(ContentItemKind::artist);
        const int category = int(ContentItemKind::category);
        const int container = int(DetailBody::Container);
        QTest::addRow("a classic catalogue artist")
            << artist << "{}"_ba << u"ZIRUZIRUZ"_s << true << int(DetailBody::ClassicArtist);
        QTest::addRow("a classic catalogue artist's radio")
            << artist << "{'_radio':true}"_ba << u"ZIRUZIRUZ"_s << true << container;
        QTest::addRow("a radio key holding false is still a radio")
            << artist << "{'_radio':false}"_ba << u"ZIRUZIRUZ"_s << true << container;
        QTest::addRow("an artist elsewhere")
            << artist << "{}"_ba << u"tidal"_s << false << int(DetailBody::Artist);
        QTest::addRow("an artist's radio elsewhere")
            << artist << "{'_radio':1}"_ba << u"tidal"_s << false << container;
        QTest::addRow("a Kugou category")
            << category << "{}"_ba << u"kugou"_s << false << int(DetailBody::Artist);
        QTest::addRow("a category elsewhere")
            << category << "{}"_ba << u"bugs"_s << false << container;
        QTest::addRow("a category of the classic catalogue")
            << category << "{}"_ba << u"ZIRUZIRUZ"_s << true << container;
        // Four kinds with two providers add eight rows. The kind's number is formatted into the
        // name so that a failure tells which of them broke.
        for (const ContentItemKind kind : {ContentItemKind::album, ContentItemKind::playlist,
                 ContentItemKind::mix, ContentItemKind::track}) {
            QTest::addRow("kind %d, classic", int(kind))
                << int(kind) << "{}"_ba << u"ZIRUZIRUZ"_s << true << container;
            QTest::addRow("kind %d, Kugou", int(kind))
                << int(kind) << "{}"_ba << u"kugou"_s << false << container;
        }
    }
    void theBodyFollowsTheHeaderAndTheCatalogue()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(QString, provider);
        QFETCH(bool, classic);
        QFETCH(int, body);
        QCOMPARE(int(detailBodyFor(cardItem(ContentItemKind(kind), raw), provider, classic)), body);
    }

    // The key is compared exactly, capitals included, unlike the source names that are matched in
    // any case. A null key, as a page without one would pass, simply is not the classic catalogue.
    void onlyTheClassicKeyNamesTheCatalogue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("classic");
        QTest::addRow("the classic key") << u"ziruzIruzClassic"_s << true;
        QTest::addRow("another case") << u"ZIRUZIRUZCLASSIC"_s << false;
        QTest::addRow("the video service's own") << u"ziruzIruzMy"_s << false;
        QTest::addRow("a streaming service") << u"tidal"_s << false;
        QTest::addRow("none") << QString() << false;
    }
    void onlyTheClassicKeyNamesTheCatalogue()
    {
        QFETCH(QString, key);
        QFETCH(bool, classic);
        QCOMPARE(isClassicCatalogueKey(key), classic);
    }

    // Checks the smaller header decisions side by side: the body, track numbers, the sort buttons,
    // and the source a page reports. Most pairs of lines change a single input, so a failure
    // points at the rule that moved.
    void theBodyAndTheHeaderControlsFollowThePage()
    {
        const ContentItem artist = cardItem(ContentItemKind::artist, "{}"_ba);
        const ContentItem radio = cardItem(ContentItemKind::artist, "{'_radio':true}"_ba);
        const ContentItem category = cardItem(ContentItemKind::category, "{}"_ba);
        const ContentItem album = cardItem(ContentItemKind::album, "{}"_ba);
        QCOMPARE(detailBodyFor(artist, u"tidal"_s, false), DetailBody::Artist);
        // The provider "x" means nothing to the rules, which shows that the classic flag and not
        // the provider's name selects the classic artist body.
        QCOMPARE(detailBodyFor(artist, u"x"_s, true), DetailBody::ClassicArtist);
        QCOMPARE(detailBodyFor(radio, u"tidal"_s, false), DetailBody::Container);
        QCOMPARE(detailBodyFor(category, u"kugou"_s, false), DetailBody::Artist);
        QCOMPARE(detailBodyFor(category, u"bugs"_s, false), DetailBody::Container);

        // Numbers are shown for albums and for a video header on the video provider, but not for
        // an album on the home page nor for a playlist.
        QVERIFY(albumTrackNumbers(album, u"tidal"_s));
        QVERIFY(!albumTrackNumbers(album, u"orvia_home"_s));
        QVERIFY(albumTrackNumbers(cardItem(ContentItemKind::video, "{}"_ba), u"VIDEO"_s));
        QVERIFY(!albumTrackNumbers(cardItem(ContentItemKind::playlist, "{}"_ba), u"qobuz"_s));

        const ContentItem memberList
            = cardItem(ContentItemKind::playlist, "{'isOrvia':true,'type':'QOBUZ'}"_ba);
        const ContentItem imported = cardItem(ContentItemKind::playlist, "{'isOrvia':false}"_ba);
        const ContentItem tidalList = cardItem(ContentItemKind::playlist, "{}"_ba);
        // An isOrvia key settles the matter first: true shows the sort on a Tidal page, and false
        // hides it even on the home page with the last argument true. Only a record without the
        // key leaves it to the other arguments.
        QVERIFY(showPlaylistSort(memberList, u"tidal"_s, false));
        QVERIFY(!showPlaylistSort(imported, u"orvia_home"_s, true));
        QVERIFY(showPlaylistSort(tidalList, u"orvia_home"_s, false));
        // Same call as the line before but with the provider in capitals, so the home page's id
        // has to be spelled in lower case to count.
        QVERIFY(!showPlaylistSort(tidalList, u"ORVIA_HOME"_s, false));
        QVERIFY(showPlaylistSort(tidalList, u"MUSIC"_s, true));

        // All the conditions have to hold at once; turning off either flag alone is enough to lose
        // the button.
        QVERIFY(showAlbumTrackSort(album, true, true));
        QVERIFY(!showAlbumTrackSort(album, true, false));
        QVERIFY(!showAlbumTrackSort(album, false, true));

        QVERIFY(showKugouAlgorithmSort(tidalList, u"kugou"_s));
        QVERIFY(!showKugouAlgorithmSort(
            cardItem(ContentItemKind::playlist, "{'fav_type':1}"_ba), u"kugou"_s));
        // A key holding null still counts as present. Testing the value instead of the key would
        // wrongly bring the button back for this playlist.
        QVERIFY(!showKugouAlgorithmSort(
            cardItem(ContentItemKind::playlist, "{'playlist_extra_id':null}"_ba), u"kugou"_s));
        QVERIFY(!showKugouAlgorithmSort(
            cardItem(ContentItemKind::playlist, "{'isOrvia':true}"_ba), u"kugou"_s));
        QVERIFY(!showKugouAlgorithmSort(tidalList, u"tidal"_s));

        QVERIFY(isZiruzIruzPlaylist(cardItem(ContentItemKind::playlist, "{'type':'youtube'}"_ba)));
        // The record's own source wins over the provider and is returned in capitals. The album in
        // the next check has no source, so the provider stands in, again in capitals.
        QCOMPARE(
            detailPageSource(cardItem(ContentItemKind::album, "{'source':'qobuz'}"_ba), u"tidal"_s),
            u"QOBUZ"_s);
        QCOMPARE(detailPageSource(album, u"tidal"_s), u"TIDAL"_s);
    }

    // Compares an artist page with an album and a playlist, because the sticky bar takes its
    // subtitle, its picture and its play action from different places for each.
    void theStickyBarShowsWhatThePageIs()
    {
        const ContentItem artist
            = cardItem(ContentItemKind::artist, "{}"_ba, u"ar"_s, u"Nina"_s, u"Artist"_s);
        ContentItem withPicture = artist;
        withPicture.imageUrl = u"https://img.example.invalid/nina.jpg"_s;
        const DetailPageView artistPage{.header = withPicture};
        // The header does have the subtitle "Artist", but an artist page leaves the line blank
        // instead of repeating what it is.
        QCOMPARE(detailStickySubtitle(artistPage), QString());
        // The picture argument has three states. An empty string means there is no picture, a
        // filled one is used as it is, and nullopt means nothing is known yet, so the header's own
        // image is shown.
        QCOMPARE(detailStickyImage(artistPage, QString()), std::nullopt);
        QCOMPARE(detailStickyImage(artistPage, u"https://img.example.invalid/a.jpg"_s),
            std::optional(u"https://img.example.invalid/a.jpg"_s));
        QCOMPARE(detailStickyImage(artistPage, std::nullopt), withPicture.imageUrl);
        QCOMPARE(detailStickyPlayRoad(artist, false), DetailStickyPlayRoad::PlayHeaderItem);
        QCOMPARE(detailStickyPlayRoad(artist, true), DetailStickyPlayRoad::HeaderPlay);

        const DetailPageView album{
            .header = cardItem(ContentItemKind::album,
                "{'artists':[{'id':1,'name':'Air'},{'id':2,'name':'Beck'}]}"_ba, u"a"_s, u"Moon"_s,
                u" Someone "_s)};
        // The names in the record are joined and beat the header's subtitle. Only without an
        // artists list, as in the playlist below, is the subtitle used, with its outer spaces
        // trimmed.
        QCOMPARE(detailStickySubtitle(album), u"Air, Beck"_s);
        const DetailPageView plain{.header
            = cardItem(ContentItemKind::playlist, "{}"_ba, u"p"_s, u"List"_s, u" By me "_s)};
        QCOMPARE(detailStickySubtitle(plain), u"By me"_s);
        // A picture passed for a page that is not an artist's is ignored, and this header has no
        // image of its own to show.
        QCOMPARE(detailStickyImage(plain, u"https://img.example.invalid/x.jpg"_s), std::nullopt);
        QCOMPARE(detailStickyPlayRoad(plain.header, false), DetailStickyPlayRoad::HeaderPlay);

        // Play buttons show with a track or with artist sections.
        QVERIFY(!detailStickyPlayButtons(plain, false));
        QVERIFY(detailStickyPlayButtons(plain, true));
        QVERIFY(detailStickyPlayButtons({.header = plain.header, .items = rows(1)}, false));
    }

    // The overlay covers a page that is loading, or one that is empty and not yet done. Being done
    // and empty is a final state, so the overlay goes; a running load shows it even over two rows.
    void theOverlayAndTheSyncHostFollowTheLoad()
    {
        const DetailPageView empty{.header = cardItem(ContentItemKind::playlist, "{}"_ba)};
        QVERIFY(detailShowsLoadingOverlay(false, empty));
        QVERIFY(!detailShowsLoadingOverlay(false, {.header = empty.header, .done = true}));
        QVERIFY(detailShowsLoadingOverlay(
            true, {.header = empty.header, .items = rows(2), .done = true}));

        const ContentItem qobuzLinked
            = cardItem(ContentItemKind::playlist, "{'isOrvia':true,'type':'QOBUZ'}"_ba);
        const ContentItem appleLinked
            = cardItem(ContentItemKind::playlist, "{'isOrvia':true,'type':'APPLE_MUSIC'}"_ba);
        const ContentItem nestedFlag = cardItem(
            ContentItemKind::playlist, "{'playlist':{'isOrvia':true},'type':'TIDAL'}"_ba);
        // Syncing needs the first argument, the isOrvia flag and a fitting type together. QOBUZ
        // and TIDAL pass and APPLE_MUSIC does not. The flag may also sit one level down, inside
        // the record's playlist object.
        QVERIFY(detailShowsPlaylistSync(true, qobuzLinked));
        QVERIFY(!detailShowsPlaylistSync(false, qobuzLinked));
        QVERIFY(!detailShowsPlaylistSync(true, appleLinked));
        QVERIFY(detailShowsPlaylistSync(true, nestedFlag));
    }

    // The older album comes first in the input, so a result that was never sorted would fail.
    // Sorting happens for the provider MUSIC alone; with tidal the module must come back equal to
    // what went in.
    void theLibrarysArtistAlbumsShowNewestFirst()
    {
        const ContentModule module{.title = u"tidal_artist_albums"_s,
            .items = {cardItem(ContentItemKind::album, "{'#rel':'2001-01-01'}"_ba, u"old"_s),
                cardItem(ContentItemKind::album, "{'#rel':'2020-05-01'}"_ba, u"new"_s)}};
        QCOMPARE(releaseDescMusicArtistAlbums(module, u"MUSIC"_s).items.first().id, u"new"_s);
        QCOMPARE(releaseDescMusicArtistAlbums(module, u"tidal"_s), module);
        QVERIFY(detailViewAllSortsAsAlbums(module, u"MUSIC"_s));
        QVERIFY(!detailViewAllSortsAsAlbums(module, u"music"_s));

        const ContentModule about{.title = u"about"_s, .layout = ContentModuleLayout::about};
        const QList<ContentModule> modules{module, about};
        // The layout splits the modules into two lists: one with the about layout goes to the
        // first, the other to the related sections. The title plays no part that the page could
        // rely on.
        QCOMPARE(detailAboutModules(modules), QList<ContentModule>{about});
        QCOMPARE(detailRelatedModules(modules), QList<ContentModule>{module});
        // A tapped item is looked up in the section and gives its position, here 1 for the second
        // album. An item that is not in the section gives nullopt, not a fallback position that
        // would open a wrong one.
        QCOMPARE(detailSectionTapIndex(module.items, module.items.at(1)), std::optional(1));
        QCOMPARE(
            detailSectionTapIndex(module.items, cardItem(ContentItemKind::album, "{}"_ba, u"x"_s)),
            std::nullopt);
    }
};

// The class has Q_OBJECT in a .cpp, so the .moc include at the end must stay and keep this file's
// name; without it the meta-object code is not compiled in and linking fails.
ORVIA_TEST(DetailViewRulesTest)

} // namespace orvia::test

#include "detail_view_rules_test.moc"
