/*
 * Covers small list and card helpers: scroll restoring, the keyboard inset, the home banner,
 * device pictures and the full-screen viewer's input. The scroll tests save an offset under a key,
 * change the fake list, ask for a restore and then step frames by hand. Those and the carousel
 * tests run on a fake clock that each test advances itself, so timing is exact and no real time
 * has to pass. The other tests compare plain function results, and no state is shared between
 * slots.
 */
#include "fake_clock.h"
#include "test_registry.h"
#include "ui_kit/card_rules.h"
#include "ui_kit/device_image_path.h"
#include "ui_kit/home_banner_carousel.h"
#include "ui_kit/scroll_position_restorer.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A list's scroll metrics as the restorer reads them from a Flickable.
struct FakeList
{
    // A plain item has no scroll properties, so setProperty adds them by name as dynamic ones.
    // Nothing here clamps contentY, so an offset beyond the range stays until someone writes a new
    // one.
    QQuickItem item;

    FakeList(qreal contentHeight, qreal offset = 0)
    {
        item.setHeight(800);
        item.setProperty("originY", 0.0);
        setContentHeight(contentHeight);
        item.setProperty("contentY", offset);
    }
    // The argument is the furthest offset, not the full height: 1200 becomes a contentHeight of
    // 2000, which leaves 1200 to scroll in the 800-high view.
    void setContentHeight(qreal height) { item.setProperty("contentHeight", height + 800); }
    qreal offset() const { return item.property("contentY").toReal(); }
};

void restorerFrames(FakeClock &clock, int count)
{
    clock.advance(ScrollPositionRestorer::FrameInterval * count);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ListHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savesUnlessResetToTheTop_data()
    {
        QTest::addColumn<qreal>("saved");
        QTest::addColumn<qreal>("now");
        QTest::addColumn<qreal>("kept");
        // An offset of 0 replaces a small saved value but not a large one. These rows fix 20 as
        // replaceable and 500 as kept, so the change lies somewhere between.
        QTest::newRow("top does not overwrite 500") << 500.0 << 0.0 << 500.0;
        QTest::newRow("top overwrites 20") << 20.0 << 0.0 << 0.0;
        QTest::newRow("a real offset overwrites") << 500.0 << 120.0 << 120.0;
    }
    void savesUnlessResetToTheTop()
    {
        QFETCH(qreal, saved);
        QFETCH(qreal, now);
        QFETCH(qreal, kept);
        FakeClock clock;
        FakeList list(5000, saved);
        ScrollPositionRestorer restorer(clock);
        restorer.setList(&list.item);
        restorer.save(u"query"_s);
        list.item.setProperty("contentY", now);
        // The first save stored the starting offset; this one decides whether the current offset
        // replaces it.
        restorer.save(u"query"_s);
        // An empty key must store nothing. Only the row with offset 120 can show a failure here,
        // because the others would store 0 anyway.
        restorer.save(QString());
        QCOMPARE(restorer.savedOffset(u"query"_s), kept);
        QCOMPARE(restorer.savedOffset(QString()), 0.0);
    }

    // Saved at 3,000 while the list is 1,200 long: it goes to 1,200 and keeps trying while the
    // list grows, then reaches 3,000.
    void restoreFollowsAGrowingList()
    {
        FakeClock clock;
        FakeList list(3000, 3000);
        ScrollPositionRestorer restorer(clock);
        restorer.setList(&list.item);
        restorer.save(u"a"_s);
        list.item.setProperty("contentY", 0.0);
        list.setContentHeight(1200);
        restorer.restore(u"a"_s, [] { return true; });
        restorerFrames(clock, 1);
        QCOMPARE(list.offset(), 1200.0);
        QVERIFY(restorer.isRestoring());
        list.setContentHeight(5000);
        restorerFrames(clock, 1);
        QCOMPARE(list.offset(), 3000.0);
        QVERIFY(!restorer.isRestoring());
    }

    void restoreSettlesAtTheEndAfter48Frames()
    {
        FakeClock clock;
        FakeList list(3000, 3000);
        ScrollPositionRestorer restorer(clock);
        restorer.setList(&list.item);
        restorer.save(u"a"_s);
        // The fake list keeps its offset of 3000 although only 1200 is reachable now, so the final
        // 1200 has to come from the restorer.
        list.setContentHeight(1200);
        restorer.restore(u"a"_s, [] { return true; });
        restorerFrames(clock, ScrollPositionRestorer::MaxAttempts);
        QVERIFY(restorer.isRestoring());
        // All MaxAttempts frames leave the restore pending, and it gives up on the one after. It
        // then also rewrites the saved 3000 to 1200, so the key no longer names an offset this
        // list cannot reach.
        restorerFrames(clock, 1);
        QVERIFY(!restorer.isRestoring());
        QCOMPARE(list.offset(), 1200.0);
        QCOMPARE(restorer.savedOffset(u"a"_s), 1200.0);
    }

    void laterRestoreReplacesTheEarlier()
    {
        FakeClock clock;
        FakeList list(5000, 3000);
        ScrollPositionRestorer restorer(clock);
        restorer.setList(&list.item);
        restorer.save(u"a"_s);
        list.item.setProperty("contentY", 700.0);
        restorer.save(u"b"_s);
        restorer.restore(u"a"_s, [] { return true; });
        restorer.restore(u"b"_s, [] { return true; });
        // The offset is already b's 700, so it is moved away first; otherwise the check would pass
        // without any restore. Five frames also give a surviving restore of a the time to show
        // itself by moving to 3000.
        list.item.setProperty("contentY", 0.0);
        restorerFrames(clock, 5);
        QCOMPARE(list.offset(), 700.0);
    }

    // A key never saved shows the list from its top, though the rows (and the offset) are
    // the last key's; a restore the hidden list cannot make lets the offsets be saved again.
    void aKeyWithNothingSavedShowsTheTop()
    {
        FakeClock clock;
        FakeList list(5000, 2400);
        ScrollPositionRestorer restorer(clock);
        restorer.setList(&list.item);
        restorer.save(u"Harbour"_s);
        restorer.restore(u"Ferry"_s, [] { return true; });
        restorerFrames(clock, 1);
        QCOMPARE(list.offset(), 0.0);
        QVERIFY(!restorer.isRestoring());

        restorer.restore(u"Harbour"_s, [] { return false; });
        restorerFrames(clock, 1);
        QVERIFY(!restorer.isRestoring());
        list.item.setProperty("contentY", 900.0);
        restorer.save(u"Harbour"_s);
        // The key held 2400 until now, so reading 900 proves that the save after the abandoned
        // restore took effect.
        QCOMPARE(restorer.savedOffset(u"Harbour"_s), 900.0);
    }

    void keyboardInset_data()
    {
        QTest::addColumn<qreal>("keyboard");
        QTest::addColumn<qreal>("subtract");
        QTest::addColumn<qreal>("inset");
        // 300 - 115 - 20 = 165, where 20 is the safe area the test passes in.
        QTest::newRow("300 less 115 and the safe area") << 300.0 << 115.0 << 165.0;
        // 100 - 115 - 20 would be -35, which is cut to 0.
        QTest::newRow("never negative") << 100.0 << 115.0 << 0.0;
        QTest::newRow("no keyboard") << 0.0 << 115.0 << 0.0;
        // With nothing to subtract the safe area is not taken off either: the result is 300, not
        // 280.
        QTest::newRow("nothing subtracted keeps the safe area") << 300.0 << 0.0 << 300.0;
    }
    void keyboardInset()
    {
        QFETCH(qreal, keyboard);
        QFETCH(qreal, subtract);
        QFETCH(qreal, inset);
        QCOMPARE(keyboardBottomInset(keyboard, subtract, 20), inset);
    }

    void bannerMetrics()
    {
        // 900 is the last width that counts as MOBILE. The height does not grow with the width
        // across that border: 313 at 900, but 183 at 1200. A width of 0 gives 200 rather than an
        // empty banner.
        QCOMPARE(orviaHomeBannerResolution(900), u"MOBILE"_s);
        QCOMPARE(orviaHomeBannerResolution(901), u"PC"_s);
        QCOMPARE(orviaHomeBannerCarouselHeight(900), 313);
        QCOMPARE(orviaHomeBannerCarouselHeight(1200), 183);
        QCOMPARE(orviaHomeBannerCarouselHeight(0), 200);
        QCOMPARE(orviaRerovoveBannerHeight(true, 1), 1);
    }

    void singleBannerNeverRotates()
    {
        FakeClock clock;
        HomeBannerCarouselController carousel(clock);
        carousel.setImageUrls({u"https://cdn.example/1.jpg"_s});
        QVERIFY(!carousel.isRotating());
        // No timer may even be waiting, so a single banner causes no wake-ups.
        QCOMPARE(clock.pendingTimers(), 0);
    }

    void bannerRotationWrapsAndDotsPostponeIt()
    {
        FakeClock clock;
        HomeBannerCarouselController carousel(clock);
        carousel.setImageUrls({u"a"_s, u"b"_s, u"c"_s});
        // Ten seconds are two steps of five, from 0 to 2; the next step wraps to 0.
        clock.advance(10'000);
        QCOMPARE(carousel.current(), 2);
        clock.advance(5'000);
        QCOMPARE(carousel.current(), 0);

        // Three seconds into the interval, goTo starts it afresh. If the old interval ran on, the
        // carousel would leave 2 after two more seconds; instead it holds for 4,999 ms and wraps
        // on the 5,000th.
        clock.advance(3'000);
        carousel.goTo(2);
        clock.advance(4'999);
        QCOMPARE(carousel.current(), 2);
        clock.advance(1);
        QCOMPARE(carousel.current(), 0);
    }

    void newBannerListsKeepOrResetTheIndex()
    {
        FakeClock clock;
        HomeBannerCarouselController carousel(clock);
        carousel.setImageUrls({u"a"_s, u"b"_s, u"c"_s});
        carousel.goTo(2);
        // A list of the same length keeps index 2 although every entry differs. In the list of two
        // that follows, index 2 no longer exists and becomes 0, not the last index 1.
        carousel.setImageUrls({u"d"_s, u"e"_s, u"f"_s});
        QCOMPARE(carousel.current(), 2);
        carousel.setImageUrls({u"d"_s, u"e"_s});
        QCOMPARE(carousel.current(), 0);
    }

    void devicePictures_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("path");
        const QString png = u"assets/images/png/"_s;
        // Case and surrounding spaces of the type do not matter, and the trailing letter is
        // dropped: " tk721a " gives tk721.
        QTest::newRow("first five of a TK type")
            << u" tk721a "_s << u""_s << false << png + u"tk721_off.png"_s;
        QTest::newRow("TK720") << u"TK720"_s << u""_s << true << png + u"tk720_on.png"_s;
        QTest::newRow("TK330T") << u"TK330T"_s << u""_s << true << png + u"tk330_on.png"_s;
        // The file is not always named after the type's own number: TK311A uses the tk310 picture
        // and TK550 the tk510 one.
        QTest::newRow("TK311A") << u"TK311A"_s << u""_s << true << png + u"tk310_on.png"_s;
        QTest::newRow("TK550") << u"TK550"_s << u""_s << false << png + u"tk510_off.png"_s;
        // For the type AMP the model picks the picture; without a model the general amp picture is
        // used.
        QTest::newRow("amplifier by model")
            << u"AMP"_s << u"TB290"_s << true << png + u"tb290_on.png"_s;
        QTest::newRow("amplifier without model")
            << u"AMP"_s << u""_s << false << png + u"amp_off.png"_s;
        QTest::newRow("amplifier code as type")
            << u"TB190"_s << u""_s << true << png + u"tb190_on.png"_s;
        QTest::newRow("TG7400") << u"TG7400"_s << u""_s << true << png + u"tg7400_on.png"_s;
        QTest::newRow("TH3404 shares it")
            << u"TH3404"_s << u""_s << true << png + u"tg7400_on.png"_s;
        QTest::newRow("TE3404 shares it")
            << u"te3404"_s << u""_s << false << png + u"tg7400_off.png"_s;
        // This file name is upper-case even for a lower-case type, which matters wherever file
        // names are case-sensitive.
        QTest::newRow("TC7400 keeps its case")
            << u"tc7400"_s << u""_s << true << png + u"TC7400_on.png"_s;
    }
    void devicePictures()
    {
        QFETCH(QString, type);
        QFETCH(QString, model);
        QFETCH(bool, on);
        QFETCH(QString, path);
        QCOMPARE(deviceImageAssetPath(on, type, model), path);
    }

    void viewerKeepsOnlyNonEmptyTexts()
    {
        // The empty text, the number and the invalid value are dropped, while " x " stays with its
        // spaces: texts are tested for emptiness, not trimmed.
        QCOMPARE(fullScreenImageUrls({u""_s, 7, QVariant(), u" x "_s}), QStringList{u" x "_s});
        QVERIFY(fullScreenImageUrls({u""_s, u""_s}).isEmpty());
        CardRules rules;
        // With three entries the valid indexes are 0 to 2, so 7 becomes 2 and -2 becomes 0.
        QCOMPARE(rules.clampIndex(7, 3), 2);
        QCOMPARE(rules.clampIndex(-2, 3), 0);
    }
};

ORVIA_TEST(ListHelpersTest)

} // namespace orvia::test

#include "list_helpers_test.moc"
