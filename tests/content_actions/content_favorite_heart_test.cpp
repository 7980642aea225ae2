#include "captured_log.h"
#include "heart_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The heart beside an item in lists, cards and sheets: its star from the cloud, the optimistic
// tap, and what a failed write puts back.
class ContentFavoriteHeartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsItsStarThroughTheRatings()
    {
        HeartRig rig;
        rig.ratings.holdReads = true;
        const auto heart = rig.listHeart(HeartRig::item(u"77"_s));
        QVERIFY(!heart->isLoaded());
        // Until the star is there a tap does nothing.
        heart->tap();
        QVERIFY(rig.ratings.writes.isEmpty());
        QCOMPARE(rig.ratings.pendingReads.size(), 1);
        rig.ratings.pendingReads.first().complete(7);
        rig.clock.settle();
        QCOMPARE(heart->shownStar(), std::optional(3));
        QCOMPARE(heart->icon(), u"assets/images/png/heart_ico3.png"_s);
        QCOMPARE(rig.ratings.reads, 1);
    }

    // From 0 the source adds it to its favourites, from 3 it removes it; between they stay on
    // the cloud. The new star shows and is cached before the cloud answers.
    void aTapMovesTheStarAtOnce_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("serviceCalls");
        QTest::addColumn<QString>("toast");

        QTest::addRow("0 to 1") << 0 << 1 << QStringList{u"add 77"_s}
                                << u"success_add_to_favorite"_s;
        QTest::addRow("1 to 2") << 1 << 2 << QStringList{} << u"success_add_to_favorite"_s;
        QTest::addRow("3 to 0") << 3 << 0 << QStringList{u"remove 77"_s}
                                << u"success_remove_favorite"_s;
    }
    void aTapMovesTheStarAtOnce()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, serviceCalls);
        QFETCH(QString, toast);
        HeartRig rig;
        rig.ratings.cloud.insert(u"TIDAL|77"_s, from);
        const auto heart = rig.listHeart(HeartRig::item(u"77"_s));
        rig.clock.settle();
        QCOMPARE(heart->shownStar(), std::optional(from));

        rig.ratings.holdWrites = true;
        heart->tap();
        QCOMPARE(heart->star(), to);
        QCOMPARE(rig.cached(u"77"_s), to);
        rig.clock.settle();
        QVERIFY(rig.announced.isEmpty());

        rig.ratings.pendingWrites.first().complete();
        rig.clock.settle();
        QCOMPARE(rig.ratings.writes, QStringList{u"TIDAL|77=%1"_s.arg(to)});
        QCOMPARE(rig.tidal.calls, serviceCalls);
        QCOMPARE(rig.announcements(), QStringList{u"77=%1"_s.arg(to)});
        QCOMPARE(rig.videoFavoriteChanges, 1);
        QCOMPARE(heart->star(), to);
        QCOMPARE(rig.toast(), toast);
        rig.clock.advance(2999);
        QCOMPARE(rig.toast(), toast);
        rig.clock.advance(1);
        QCOMPARE(rig.toast(), QString());
    }

    void aFailedCloudWriteRevertsWithoutAToast()
    {
        HeartRig rig;
        CapturedLog log;
        rig.ratings.cloud.insert(u"TIDAL|77"_s, 2);
        const auto heart = rig.listHeart(HeartRig::item(u"77"_s));
        rig.clock.settle();
        rig.ratings.failWrites = true;
        heart->tap();
        rig.clock.settle();
        QCOMPARE(heart->star(), 2);
        QCOMPARE(rig.cached(u"77"_s), 2);
        // The other screens hear the old star again, as synced.
        QCOMPARE(rig.announcements(), QStringList{u"77=2"_s});
        QCOMPARE(rig.videoFavoriteChanges, 0);
        QVERIFY(rig.tidal.calls.isEmpty());
        QCOMPARE(rig.toast(), QString());
        QCOMPARE(log.count(u"[caught] heart.toggle(cloud)"_s), 1);
    }

    // The cloud took the star: it stays, announced as not synced, and the toast says the
    // service did not follow, as the service still shows the item as it was.
    void aRefusingServiceKeepsTheStar()
    {
        HeartRig rig;
        rig.tidal.fail = true;
        const auto heart = rig.listHeart(HeartRig::item(u"77"_s));
        rig.clock.settle();
        heart->tap();
        rig.clock.settle();
        QCOMPARE(heart->star(), 1);
        QCOMPARE(rig.cached(u"77"_s), 1);
        QCOMPARE(rig.tidal.calls, QStringList{u"add 77"_s});
        QCOMPARE(rig.announcements(), QStringList{u"77=1 unsynced"_s});
        QCOMPARE(rig.videoFavoriteChanges, 1);
        QCOMPARE(rig.toast(), u"favorite_added_not_synced"_s);
    }

    // Each tap writes from the star shown at that moment, the first write still running.
    void tapsAreNotDebounced()
    {
        HeartRig rig;
        const auto heart = rig.listHeart(HeartRig::item(u"77"_s));
        rig.clock.settle();
        rig.ratings.holdWrites = true;
        heart->tap();
        heart->tap();
        QCOMPARE(heart->star(), 2);
        QCOMPARE(rig.ratings.writes, (QStringList{u"TIDAL|77=1"_s, u"TIDAL|77=2"_s}));
        for (const Completer<> &write : std::as_const(rig.ratings.pendingWrites))
            write.complete();
        rig.clock.settle();
        QCOMPARE(rig.announcements(), (QStringList{u"77=1"_s, u"77=2"_s}));
    }

    // Another heart of the item announced its star: by id, or by the item's client key.
    void followsOtherHeartsOfTheItem()
    {
        HeartRig rig;
        ContentItem album = HeartRig::item(u"77"_s);
        album.raw["clientKey"] = "ck-77";
        const auto heart = rig.listHeart(album);
        rig.clock.settle();
        QSignalSpy changes(heart.get(), &FavoriteHeartControl::changed);
        rig.events.publish(ContentFavoriteChangedEvent{.itemId = u"88"_s, .star = 2});
        rig.clock.settle();
        QCOMPARE(heart->star(), 0);
        rig.events.publish(ContentFavoriteChangedEvent{.itemId = u"ck-77"_s, .star = 8});
        rig.clock.settle();
        QCOMPARE(heart->star(), 3);
        // The same star again changes nothing.
        rig.events.publish(ContentFavoriteChangedEvent{.itemId = u"77"_s, .star = 3});
        rig.clock.settle();
        QCOMPARE(changes.count(), 1);
    }

    // Another item id or media type loads its star again; a load that ends after the heart
    // moved on to another item is not shown.
    void anotherItemLoadsAgain()
    {
        HeartRig rig;
        rig.ratings.cloud.insert(u"TIDAL|77"_s, 2);
        const auto heart = rig.listHeart(HeartRig::item(u"77"_s));
        rig.clock.settle();
        ContentItem renamed = HeartRig::item(u"77"_s);
        renamed.title = u"Kind of Blue"_s;
        heart->configure(renamed, u"TIDAL"_s, &rig.tidal);
        QCOMPARE(heart->shownStar(), std::optional(2));
        QCOMPARE(rig.ratings.reads, 1);

        rig.ratings.holdReads = true;
        heart->configure(HeartRig::item(u"88"_s), u"TIDAL"_s, &rig.tidal);
        QVERIFY(!heart->isLoaded());
        heart->configure(HeartRig::item(u"88"_s), u"QOBUZ"_s, nullptr);
        QCOMPARE(rig.ratings.pendingReads.size(), 2);
        rig.ratings.pendingReads.at(0).complete(1);
        rig.clock.settle();
        QVERIFY(!heart->isLoaded());
        rig.ratings.pendingReads.at(1).complete(3);
        rig.clock.settle();
        QCOMPARE(heart->shownStar(), std::optional(3));
        QCOMPARE(heart->mediaType(), u"QOBUZ"_s);
    }

    // A write that ends after the heart went still sets the cache and tells the other
    // screens; nothing is shown.
    void aWriteEndingAfterTheHeartWent_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("cached");
        QTest::addColumn<QStringList>("announced");

        QTest::addRow("written") << false << 1 << QStringList{u"77=1"_s};
        QTest::addRow("failed") << true << 0 << QStringList{u"77=0"_s};
    }
    void aWriteEndingAfterTheHeartWent()
    {
        QFETCH(bool, fails);
        QFETCH(int, cached);
        QFETCH(QStringList, announced);
        HeartRig rig;
        CapturedLog log;
        auto heart = rig.listHeart(HeartRig::item(u"77"_s));
        rig.clock.settle();
        rig.ratings.holdWrites = true;
        rig.ratings.failWrites = fails;
        heart->tap();
        heart.reset();
        rig.ratings.pendingWrites.first().complete();
        rig.clock.settle();
        QCOMPARE(rig.cached(u"77"_s), cached);
        QCOMPARE(rig.announcements(), announced);
        QCOMPARE(rig.toast(), QString());
    }

    // A failed write for the item shown before leaves the star of the item shown now.
    void aLateRevertLeavesTheNextItemsStar()
    {
        HeartRig rig;
        CapturedLog log;
        rig.ratings.cloud.insert(u"TIDAL|88"_s, 2);
        const auto heart = rig.listHeart(HeartRig::item(u"77"_s));
        rig.clock.settle();
        rig.ratings.holdWrites = true;
        rig.ratings.failWrites = true;
        heart->tap();
        heart->configure(HeartRig::item(u"88"_s), u"TIDAL"_s, &rig.tidal);
        rig.clock.settle();
        QCOMPARE(heart->shownStar(), std::optional(2));
        rig.ratings.pendingWrites.first().complete();
        rig.clock.settle();
        QCOMPARE(heart->shownStar(), std::optional(2));
        QCOMPARE(rig.cached(u"77"_s), 0);
        QCOMPARE(rig.announcements(), QStringList{u"77=0"_s});
    }
};

ORVIA_TEST(ContentFavoriteHeartTest)

} // namespace orvia::test
#include "content_favorite_heart_test.moc"
