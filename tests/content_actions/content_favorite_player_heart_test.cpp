/*
 * Drives the heart of the playing track through a HeartRig and reads back what it shows, caches,
 * announces and logs. A test builds a fresh rig, takes a heart from playerHeart with a reported
 * play state or with std::nullopt, acts on it, and moves the rig's clock so that queued work can
 * finish. The play state decides the path: with one, stars and taps go by the streamer and are
 * counted in toggles; without one, they go by the cloud and are counted in reads and writes. The
 * last test needs no rig and asks contentFavoriteHeartFor directly.
 */
#include "captured_log.h"
#include "heart_rig.h"
#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "test_registry.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The heart of the playing track: its star from the streamer's play state, taps that go to
// the streamer, the half-second gate, and the choice of heart a screen shows.
class ContentFavoritePlayerHeartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A reported star is clamped to 0..3, so 9 shows as 3 and -1 as 0.
    void starComesFromThePlayState_data()
    {
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("shown");

        QTest::addRow("two") << 2 << 2;
        QTest::addRow("above three") << 9 << 3;
        QTest::addRow("below zero") << -1 << 0;
    }
    void starComesFromThePlayState()
    {
        QFETCH(int, reported);
        QFETCH(int, shown);
        HeartRig rig;
        // Nothing settles between building the heart and the check, so the star has to be there at
        // once. Zero reads show that a play state keeps the heart from asking the cloud.
        const auto heart
            = rig.playerHeart(HeartRig::item(u"t1"_s), HeartRig::playing(u"TIDAL"_s, reported));
        QCOMPARE(heart->shownStar(), std::optional(shown));
        QCOMPARE(rig.ratings.reads, 0);
    }

    void aTapGoesToTheStreamer()
    {
        HeartRig rig;
        const auto heart
            = rig.playerHeart(HeartRig::item(u"t1"_s), HeartRig::playing(u"TIDAL"_s, 2));
        // Star and cache are read before the clock settles: 2 becomes 3 without waiting for the
        // streamer's answer. The announcement and the toast are checked after it.
        heart->tap();
        QCOMPARE(heart->star(), 3);
        QCOMPARE(rig.cached(u"t1"_s), 3);
        rig.clock.settle();
        QCOMPARE(rig.toggles, 1);
        // The streamer keeps the track's favourite: the cloud is not written from here.
        QVERIFY(rig.ratings.writes.isEmpty());
        QCOMPARE(rig.announcements(), QStringList{u"t1=3"_s});
        QCOMPARE(rig.videoFavoriteChanges, 1);
        QCOMPARE(rig.toast(), u"success_add_to_favorite"_s);
        rig.clock.advance(3000);
        QCOMPARE(rig.toast(), QString());
    }

    // A refusal puts the old star back without a word; a failure also logs it.
    void aToggleThatDoesNotStandReverts_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("logged");

        QTest::addRow("refused") << false << 0;
        QTest::addRow("failed") << true << 1;
    }
    void aToggleThatDoesNotStandReverts()
    {
        QFETCH(bool, fails);
        QFETCH(int, logged);
        HeartRig rig;
        // The log capture has to exist before the tap, or the failure's line would not be counted.
        CapturedLog log;
        // Holding the toggle keeps the answer back, so the optimistic 0 (a tap on 3 wraps round)
        // can be seen before the revert replaces it.
        rig.holdToggles = true;
        const auto heart
            = rig.playerHeart(HeartRig::item(u"t1"_s), HeartRig::playing(u"TIDAL"_s, 3));
        heart->tap();
        QCOMPARE(heart->star(), 0);
        QCOMPARE(rig.cached(u"t1"_s), 0);
        QCOMPARE(rig.pendingToggles.size(), 1);
        // A refusal is an ordinary result of false, while a failure arrives as an exception. Both
        // end in the same revert, and only the exception leaves a log entry.
        if (fails) {
            rig.pendingToggles.first().completeError(
                std::make_exception_ptr(std::runtime_error("streamer unreachable")));
        } else {
            rig.pendingToggles.first().complete(false);
        }
        rig.clock.settle();
        QCOMPARE(heart->star(), 3);
        QCOMPARE(rig.cached(u"t1"_s), 3);
        // The old star is announced, so hearts elsewhere return to 3 too. The video favourite
        // count stays at 0 because nothing changed in the end.
        QCOMPARE(rig.announcements(), QStringList{u"t1=3"_s});
        QCOMPARE(rig.videoFavoriteChanges, 0);
        QCOMPARE(rig.toast(), QString());
        QCOMPARE(log.count(u"[caught] playerHeart.toggle"_s), logged);
    }

    // One tap per 500 ms; meanwhile the play state, which still reports the old star, does
    // not replace the tapped one.
    void oneTapPerHalfSecond()
    {
        // The times add up from the first tap at 0 ms: a tap at 300 is dropped, 499 is still
        // inside the gate, and 500 is outside it.
        HeartRig rig;
        const ContentItem track = HeartRig::item(u"t1"_s);
        const auto heart = rig.playerHeart(track, HeartRig::playing(u"TIDAL"_s, 2));
        heart->tap();
        rig.clock.advance(300);
        heart->tap();
        QCOMPARE(rig.toggles, 1);
        QCOMPARE(heart->star(), 3);
        // The stale 2 comes in at 300 ms. Taking it would make the heart jump from 3 back to 2
        // while the toggle is still fresh.
        heart->configure(track, u"TIDAL"_s, &rig.tidal, HeartRig::playing(u"TIDAL"_s, 2));
        QCOMPARE(heart->star(), 3);
        rig.clock.advance(199);
        heart->configure(track, u"TIDAL"_s, &rig.tidal, HeartRig::playing(u"TIDAL"_s, 2));
        QCOMPARE(heart->star(), 3);
        // This reaches 500 ms from the first tap. The dropped tap at 300 did not restart the gate,
        // which would otherwise last until 800.
        rig.clock.advance(1);
        // The reported 1 differs from the old 2 and the tapped 3, so a shown 1 can only come from
        // this play state.
        heart->configure(track, u"TIDAL"_s, &rig.tidal, HeartRig::playing(u"TIDAL"_s, 1));
        QCOMPARE(heart->star(), 1);
        heart->tap();
        QCOMPARE(rig.toggles, 2);
        QCOMPARE(heart->star(), 2);
    }

    // A track steps 0, 1, 2, 3 and back to 0; a video has just 0 and 1. A reported 2 counts as a
    // favourite already, so the tap takes it to 0 and not to 3.
    void aPlayingVideoTogglesBetweenZeroAndOne()
    {
        HeartRig rig;
        const ContentItem video = HeartRig::item(u"v1"_s, ContentItemKind::video);
        const auto heart = rig.playerHeart(video, HeartRig::playing(u"video"_s, 0));
        heart->tap();
        QCOMPARE(heart->star(), 1);
        // Half a second has to pass between taps, or the gate would swallow the next one.
        rig.clock.advance(500);
        heart->tap();
        QCOMPARE(heart->star(), 0);
        rig.clock.advance(500);
        heart->configure(video, u"VIDEO"_s, &rig.tidal, HeartRig::playing(u"VIDEO"_s, 2));
        rig.clock.settle();
        heart->tap();
        QCOMPARE(heart->star(), 0);
        QCOMPARE(rig.toggles, 3);
    }

    // Another track shows its own star at once, also within the gate; without a play state
    // it waits for the cloud's.
    void anotherTrackStartsAfresh()
    {
        HeartRig rig;
        const auto heart
            = rig.playerHeart(HeartRig::item(u"t1"_s), HeartRig::playing(u"TIDAL"_s, 2));
        heart->tap();
        // No time has passed since the tap on t1, so its gate is still closed. It holds back play
        // states of t1 only: t2 shows its reported 1.
        heart->configure(
            HeartRig::item(u"t2"_s), u"TIDAL"_s, &rig.tidal, HeartRig::playing(u"TIDAL"_s, 1));
        QCOMPARE(heart->shownStar(), std::optional(1));

        // With reads held, the state between the change of track and the cloud's answer can be
        // observed: not loaded, rather than still showing the star of t2.
        rig.ratings.holdReads = true;
        heart->configure(HeartRig::item(u"t3"_s), u"TIDAL"_s, &rig.tidal, std::nullopt);
        QVERIFY(!heart->isLoaded());
        rig.ratings.pendingReads.first().complete(2);
        rig.clock.settle();
        QCOMPARE(heart->shownStar(), std::optional(2));
    }

    // An announced star replaces the reported 0 without a new play state. No tap came before, so
    // no gate is running.
    void followsOtherHeartsOfTheTrack()
    {
        HeartRig rig;
        const auto heart
            = rig.playerHeart(HeartRig::item(u"t1"_s), HeartRig::playing(u"TIDAL"_s, 0));
        rig.events.publish(ContentFavoriteChangedEvent{.itemId = u"t1"_s, .star = 2});
        rig.clock.settle();
        QCOMPARE(heart->star(), 2);
    }

    // Back in the foreground the heart reads its star again: from the play state, or from
    // the cloud without one.
    void aResumeLoadsAgain()
    {
        HeartRig rig;
        const auto reported
            = rig.playerHeart(HeartRig::item(u"t1"_s), HeartRig::playing(u"TIDAL"_s, 2));
        // Moves the star away from the reported 2, so that the resume has something visible to
        // restore.
        rig.events.publish(ContentFavoriteChangedEvent{.itemId = u"t1"_s, .star = 1});
        rig.clock.settle();
        QCOMPARE(reported->star(), 1);

        rig.ratings.cloud.insert(u"TIDAL|t2"_s, 1);
        const auto cloudOnly = rig.playerHeart(HeartRig::item(u"t2"_s), std::nullopt);
        rig.clock.settle();
        QCOMPARE(cloudOnly->star(), 1);
        // The cloud changes without an announcement, so the heart can learn of the 3 only by
        // reading again.
        rig.ratings.cloud.insert(u"TIDAL|t2"_s, 3);

        rig.events.publish(AppResumedEvent{});
        rig.clock.settle();
        QCOMPARE(reported->star(), 2);
        QCOMPARE(cloudOnly->star(), 3);
        // Both reads belong to cloudOnly, one on its first load and one on the resume. The heart
        // with a play state adds none.
        QCOMPARE(rig.ratings.reads, 2);
    }

    // Without a play state the tap writes the member's rating and the source's favourite.
    void withoutAPlayStateTheCloudIsWritten()
    {
        HeartRig rig;
        const auto heart = rig.playerHeart(HeartRig::item(u"t1"_s), std::nullopt);
        // Lets the cloud read end first, so the tap starts from a loaded 0 and moves to 1.
        rig.clock.settle();
        heart->tap();
        rig.clock.settle();
        QCOMPARE(rig.toggles, 0);
        QCOMPARE(rig.ratings.writes, QStringList{u"TIDAL|t1=1"_s});
        QCOMPARE(rig.tidal.calls, QStringList{u"add t1"_s});
        QCOMPARE(rig.announcements(), QStringList{u"t1=1"_s});
        QCOMPARE(rig.toast(), u"success_add_to_favorite"_s);
    }

    // The list heart needs ratings, a signed-in member and a rated kind; the player heart needs
    // ratings alone. The enums travel through the table as ints and are cast back in the test.
    void whichHeart_data()
    {
        QTest::addColumn<bool>("ratings");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("isPlayer");
        QTest::addColumn<int>("choice");

        const int list = int(FavoriteHeartChoice::List);
        const int player = int(FavoriteHeartChoice::Player);
        const int none = int(FavoriteHeartChoice::None);
        for (const ContentItemKind kind :
            {ContentItemKind::album, ContentItemKind::artist, ContentItemKind::playlist,
                ContentItemKind::mix, ContentItemKind::track, ContentItemKind::video}) {
            QTest::addRow("%s in a list", qPrintable(contentItemKindName(kind)))
                << true << true << int(kind) << false << list;
        }
        for (const ContentItemKind kind :
            {ContentItemKind::composer, ContentItemKind::category, ContentItemKind::unknown}) {
            QTest::addRow("%s in a list: not rated", qPrintable(contentItemKindName(kind)))
                << true << true << int(kind) << false << none;
        }
        QTest::addRow("nobody signed in")
            << true << false << int(ContentItemKind::album) << false << none;
        QTest::addRow("the player, nobody signed in")
            << true << false << int(ContentItemKind::track) << true << player;
        QTest::addRow("the player, an unrated kind")
            << true << true << int(ContentItemKind::unknown) << true << player;
        // Without ratings even the player gets no heart, although its kind is rated and a member
        // is signed in.
        QTest::addRow("no ratings at all")
            << false << true << int(ContentItemKind::track) << true << none;
    }
    void whichHeart()
    {
        QFETCH(bool, ratings);
        QFETCH(bool, signedIn);
        QFETCH(int, kind);
        QFETCH(bool, isPlayer);
        QFETCH(int, choice);
        FakeFavoriteRatings stars;
        stars.signedIn = signedIn;
        ContentItem item;
        item.kind = ContentItemKind(kind);
        // The ratings column picks between the fake and a null pointer, which stands for having no
        // ratings at all.
        QCOMPARE(int(contentFavoriteHeartFor(ratings ? &stars : nullptr, item, isPlayer)), choice);
    }
};

ORVIA_TEST(ContentFavoritePlayerHeartTest)

} // namespace orvia::test
#include "content_favorite_player_heart_test.moc"
