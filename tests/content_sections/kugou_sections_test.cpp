/*
 * Tests the Kugou sections' sizes, tints, raw-data rules, picture ratio and banner carousel. The
 * pure rules get literal JSON or numbers and their results are compared directly. The carousel
 * runs on a FakeClock that the test advances by hand, so a turn can be pinned to the millisecond.
 * PageView closes the loop around it: the controller asks for a turn, the view records the page
 * and reports a position, and the controller derives its current page from that. A PageView must
 * exist before time is advanced, because the controller asks for no turn until it has a page
 * width.
 */
#include "card_items.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "orvia_one/shared/content/sections/kugou_banner_carousel.h"
#include "orvia_one/shared/content/sections/kugou_image_ratio.h"
#include "orvia_one/shared/content/sections/kugou_preview_songs.h"
#include "orvia_one/shared/content/sections/kugou_section_rules.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The carousel's page view: it moves to a page the carousel asks for (as its animation
// ends) and reports its position, as the view does.
struct PageView
{
    // The view holds only a reference, and the connection's lambda captures this. The view must
    // therefore stay at its address, uncopied, for as long as the carousel may emit turnRequested.
    explicit PageView(KugouBannerCarouselController &carousel) : carousel(carousel)
    {
        // Turns are asked for only once a page width is known. 368 is also the factor used for
        // every position in these tests, so the two must change together.
        carousel.setPageWidth(368);
        QObject::connect(
            &carousel, &KugouBannerCarouselController::turnRequested, &carousel, [this] {
                // turnPage() is read while the signal is being handled, so the list keeps the
                // requested pages in order.
                turns.append(this->carousel.turnPage());
                // Reporting the position is what moves current(). Page 2 lies at 2 * 368 = 736.
                // Without this report the controller would not learn that the turn took place.
                this->carousel.setPosition(this->carousel.turnPage() * 368.0);
            });
    }

    KugouBannerCarouselController &carousel;
    QList<int> turns;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class KugouSectionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theBannerFollowsTheWidth_data()
    {
        QTest::addColumn<qreal>("available");
        QTest::addColumn<QSizeF>("size");
        // The margins take 32: 400 - 32 = 368, and 368 * 9 / 16 = 207.
        QTest::addRow("400 wide") << 400.0 << QSizeF(368, 207);
        // The width stops at 560, which gives a height of 560 * 9 / 16 = 315.
        QTest::addRow("1200 wide") << 1200.0 << QSizeF(560, 315);
        // 20 - 32 would be negative, so the size is clamped to zero.
        QTest::addRow("narrower than its margins") << 20.0 << QSizeF(0, 0);
    }

    void theBannerFollowsTheWidth()
    {
        QFETCH(qreal, available);
        QFETCH(QSizeF, size);
        QCOMPARE(kugouBannerSize(available), size);
    }

    void theCategoriesAreTinted()
    {
        QCOMPARE(kugouCategoryTint(0), QColor::fromRgba(0x805C4033));
        QCOMPARE(kugouCategoryTint(7), QColor::fromRgba(0x802F3D5A));
        // The ninth tile like the first.
        QCOMPARE(kugouCategoryTint(8), kugouCategoryTint(0));
        // One column has no gap to subtract: 400 - 32 = 368.
        QCOMPARE(kugouCategoryTileWidth(400, 1), 368.0);
        // Four columns have three gaps of 20: (1032 - 32 - 60) / 4 = 235.
        QCOMPARE(kugouCategoryTileWidth(1032, 4), (1032 - 32 - 3 * 20) / 4.0);
    }

    void style3IsTheIntegerThree_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("style3");
        QTest::addRow("the integer 3") << QByteArray("{'style':3}") << true;
        QTest::addRow("the text 3") << QByteArray("{'style':'3'}") << true;
        // Blanks around the digit are ignored, so this text counts as 3.
        QTest::addRow("the text with blanks") << QByteArray("{'style':' 3 '}") << true;
        QTest::addRow("style 6") << QByteArray("{'style':6}") << false;
        QTest::addRow("no style") << QByteArray("{}") << false;
        QTest::addRow("not an integer") << QByteArray("{'style':'three'}") << false;
        // A fraction is not cut down to 3; the value has to be a whole number.
        QTest::addRow("a real 3.5") << QByteArray("{'style':3.5}") << false;
    }

    void style3IsTheIntegerThree()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, style3);
        QCOMPARE(kugouIsStyle3(cardItem(ContentItemKind::playlist, raw)), style3);
    }

    void theStyle3CardPreviewsFiveSongs()
    {
        // Nine entries, eight of them maps. The text is skipped before the limit of five applies:
        // taking the first five entries and then filtering would leave only four songs. Empty maps
        // still count as songs.
        const ContentItem eight = cardItem(ContentItemKind::playlist,
            "{'songs':[{'album_img':'a1','pic':'p1','song_name':'S1','singer_name':'A'},"
            "{'pic':'p2','name':'S2','singer_name_bak':'B'},'not a map',"
            "{'song_name':'S3'},{},{},{},{},{}]}");
        const QList<KugouPreviewSong> songs = kugouPreviewSongs(eight);
        QCOMPARE(songs.size(), 5);
        QCOMPARE(songs.at(0), (KugouPreviewSong{u"a1"_s, u"S1"_s, u"A"_s}));
        // This entry lacks the preferred keys, so pic, name and singer_name_bak stand in for
        // album_img, song_name and singer_name.
        QCOMPARE(songs.at(1), (KugouPreviewSong{u"p2"_s, u"S2"_s, u"B"_s}));
        QCOMPARE(songs.at(2), (KugouPreviewSong{QString(), u"S3"_s, QString()}));
        QVERIFY(kugouPreviewSongs(cardItem(ContentItemKind::playlist, "{'songs':'x'}")).isEmpty());
        QVERIFY(
            kugouPreviewSongs(cardItem(ContentItemKind::playlist, "{'songs':[1,'a']}")).isEmpty());

        KugouPreviewSongs model;
        // The tester is attached before the model is filled, so it also checks the signals the
        // model sends while setFace changes its rows.
        QAbstractItemModelTester tester(&model);
        model.setFace(ContentItemFace::of(eight));
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.data(model.index(1), KugouPreviewSongs::SingerRole).toString(), u"B"_s);
    }

    void theWideCardNamesItsOwner()
    {
        // The order of preference is the item's own "Sub" text, then ownerName, then owner_name,
        // and finally an empty string.
        QCOMPARE(kugouPlaylistOwner(cardItem(
                     ContentItemKind::playlist, "{'ownerName':'O'}", u"1"_s, u"T"_s, u"Sub"_s)),
            u"Sub"_s);
        QCOMPARE(kugouPlaylistOwner(
                     cardItem(ContentItemKind::playlist, "{'ownerName':'O','owner_name':'P'}")),
            u"O"_s);
        QCOMPARE(
            kugouPlaylistOwner(cardItem(ContentItemKind::playlist, "{'owner_name':'P'}")), u"P"_s);
        QCOMPARE(kugouPlaylistOwner(cardItem(ContentItemKind::playlist, "{}")), QString());
    }

    // The play corner reports the item with the free-songs mark; the item itself is unchanged.
    void thePlayCornerMarksTheItem()
    {
        const ContentItem item
            = cardItem(ContentItemKind::playlist, "{'source':'KUGOU','id':'f1'}", u"f1"_s);
        const ContentItem play = kugouFreeListenPlayItem(item);
        // The default is false, so a missing mark fails here just as a false one would.
        QCOMPARE(play.raw.value("kugou_freesongs_play", false), true);
        QCOMPARE(memberText(play.raw, "source"), u"KUGOU"_s);
        QCOMPARE(play.id, u"f1"_s);
        QVERIFY(!item.raw.contains("kugou_freesongs_play"));
    }

    // 16 : 9 until the picture reports; a 1000 × 500 picture makes it 2 : 1; a change under
    // 0.001 or an empty URL keeps the ratio.
    void theFreeListeningCardKeepsThePicturesShape()
    {
        KugouImageRatio ratio;
        QSignalSpy changes(&ratio, &KugouImageRatio::ratioChanged);
        QCOMPARE(ratio.ratio(), 16.0 / 9.0);
        ratio.pictureLoaded(1000, 500);
        QCOMPARE(ratio.ratio(), 16.0 / 9.0); // no URL: nothing is listened to
        ratio.setUrl(u"https://img.example.invalid/free.jpg"_s);
        // A picture without a size gives no usable ratio, so it is ignored even though a URL is
        // set.
        ratio.pictureLoaded(0, 0);
        QCOMPARE(changes.count(), 0);
        ratio.pictureLoaded(1000, 500);
        QCOMPARE(ratio.ratio(), 2.0);
        // 1000.5 / 500 is 2.001, a step of about 0.001, and neither the ratio nor the signal count
        // may move.
        ratio.pictureLoaded(1000.5, 500);
        QCOMPARE(ratio.ratio(), 2.0);
        QCOMPARE(changes.count(), 1);
        // A new URL alone does not fall back to 16 : 9. The last shape stays until the new picture
        // reports its size.
        ratio.setUrl(u"https://img.example.invalid/other.jpg"_s);
        QCOMPARE(ratio.ratio(), 2.0);
        ratio.pictureLoaded(400, 400);
        QCOMPARE(ratio.ratio(), 1.0);
        // 1001 / 500 differs from 2.0 by 0.002, which is enough to be taken over.
        QCOMPARE(kugouImageRatio(2.0, 1001, 500), 2.002);
    }

    // Three banners turn every 4.5 s: 1, 2, then back to 0.
    void threeBannersTurnEveryFourAndAHalfSeconds()
    {
        // The clock is declared before the carousel that uses it, so it is destroyed after it.
        FakeClock clock;
        KugouBannerCarouselController carousel(clock);
        PageView view(carousel);
        carousel.setCount(3);
        QVERIFY(carousel.isTurning());
        // One millisecond short of the period nothing may have turned; the next one completes it.
        clock.advance(4499);
        QVERIFY(view.turns.isEmpty());
        clock.advance(1);
        QCOMPARE(view.turns, QList<int>{1});
        QCOMPARE(carousel.current(), 1);
        clock.advance(4500);
        clock.advance(4500);
        QCOMPARE(view.turns, (QList<int>{1, 2, 0}));
        QCOMPARE(carousel.current(), 0);
    }

    void oneBannerNeverTurns()
    {
        FakeClock clock;
        KugouBannerCarouselController carousel(clock);
        PageView view(carousel);
        carousel.setCount(1);
        QVERIFY(!carousel.isTurning());
        // Long enough for four periods, so a timer left running would show.
        clock.advance(20'000);
        QVERIFY(view.turns.isEmpty());
        carousel.setCount(0);
        QVERIFY(!carousel.isTurning());
    }

    // A new count restarts the period; the same count does not. A swipe does not either, but
    // the next turn goes on from the page the user left.
    void aNewCountRestartsThePeriod()
    {
        FakeClock clock;
        KugouBannerCarouselController carousel(clock);
        PageView view(carousel);
        carousel.setCount(3);
        clock.advance(3000);
        // 3000 ms have passed. Repeating the count keeps them, so 1500 more complete the 4500 and
        // page 1 is requested.
        carousel.setCount(3);
        clock.advance(1500);
        QCOMPARE(view.turns, QList<int>{1});
        clock.advance(3000);
        // Here the 3000 ms are lost: after 1500 more the new period is only a third over. The turn
        // to page 2 comes after another 3000.
        carousel.setCount(4);
        clock.advance(1500);
        QCOMPARE(view.turns, QList<int>{1});
        clock.advance(3000);
        QCOMPARE(view.turns, (QList<int>{1, 2}));

        carousel.setPosition(3 * 368.0); // the user swipes to the last page
        QCOMPARE(carousel.current(), 3);
        clock.advance(4499);
        QCOMPARE(view.turns, (QList<int>{1, 2}));
        clock.advance(1);
        // The last of four pages wraps to 0. Had the swipe been ignored, the turn from page 2
        // would have asked for page 3.
        QCOMPARE(view.turns, (QList<int>{1, 2, 0}));
    }

    // Not laid out yet, the carousel asks no turn; fewer banners keep the index until the view
    // moves.
    void nothingTurnsWithoutAPageView()
    {
        FakeClock clock;
        KugouBannerCarouselController carousel(clock);
        QSignalSpy turns(&carousel, &KugouBannerCarouselController::turnRequested);
        carousel.setCount(2);
        // Two whole periods pass with two banners but no page width, and no request is made.
        clock.advance(9000);
        QCOMPARE(turns.count(), 0);
        carousel.setPageWidth(300);
        carousel.setPosition(300);
        QCOMPARE(carousel.current(), 1);
        // The index stays at 1 although only page 0 is left, so code that uses current() must
        // allow for an index beyond the count.
        carousel.setCount(1);
        QCOMPARE(carousel.current(), 1);
        clock.advance(9000);
        QCOMPARE(turns.count(), 0);
    }
};

ORVIA_TEST(KugouSectionsTest)

} // namespace orvia::test
#include "kugou_sections_test.moc"
