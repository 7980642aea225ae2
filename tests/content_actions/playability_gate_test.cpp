/*
 * Checks how a track row decides whether it can be played, from its record's own marks, from a
 * kept verdict or by asking the streamer after a delay, and how it marks the item that is playing.
 * The tests make rows against a shared rig and move its fake clock by hand, so the delay is exact.
 * Questions are recorded in the order asked, and a test completes the waiting answers from the
 * front of that queue, then settles the clock before it looks at the row. The rig also holds the
 * verdict cache, the current streamer's id, the toasts, the events and the player state that the
 * rows react to.
 */
#include "captured_log.h"
#include "card_items.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "row_marks_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The default record names no file and carries no playability mark.
ContentItem libraryTrack(const QString &id, const QByteArray &raw = "{'source':'MUSIC'}"_ba)
{
    return cardItem(ContentItemKind::track, raw, id);
}

// Id and file are given apart so that two different items can share one file: ids a and b with
// file f1 both carry '#fii':'f1'. The file name is put into the record text as it is, so it must
// not contain a quote.
ContentItem fileTrack(const QString &id, const QString &file)
{
    return libraryTrack(id, "{'source':'MUSIC','#fii':'" + file.toUtf8() + "'}");
}

// A row as the track tile makes it.
std::unique_ptr<ContentTrackRowState> rowOf(RowMarksRig &rig, const ContentItem &item)
{
    // The row is given a pointer to the rig's marks, so each test declares its rig before its rows
    // and the rows go first.
    auto row = std::make_unique<ContentTrackRowState>();
    row->setMarks(&rig.marks);
    row->setFace(ContentItemFace::of(item));
    return row;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Each test builds its own rig, so no question, verdict or clock time carries over from one to the
// next.
class PlayabilityGateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A library row asks the streamer 250 ms after it shows, playable until the answer; the
    // answer is kept for the file, so a later row of it asks nothing.
    void asksOnceAfterTheDelay()
    {
        RowMarksRig rig;
        const auto row = rowOf(rig, fileTrack(u"a"_s, u"f1"_s));
        QSignalSpy playable(row.get(), &ContentTrackRowState::playableChanged);
        // 249 ms and then 1 ms pin the delay to exactly 250 ms.
        rig.clock.advance(249);
        QVERIFY(rig.asked.isEmpty());
        QVERIFY(row->isPlayable());
        rig.clock.advance(1);
        QCOMPARE(rig.asked, QStringList{u"music a"_s});
        rig.answers.takeFirst().complete(false);
        rig.clock.settle();
        QVERIFY(!row->isPlayable());
        // Only the change from playable to unplayable is signalled; starting the question changes
        // nothing the row shows.
        QCOMPARE(playable.count(), 1);
        QCOMPARE(rig.cache.size(), 1);

        // Another row of the same file, in another list, knows it at once.
        const auto again = rowOf(rig, fileTrack(u"b"_s, u"f1"_s));
        // Far beyond the 250 ms delay, so a question still pending would have been recorded by
        // now.
        rig.clock.advance(1000);
        QVERIFY(!again->isPlayable());
        QCOMPARE(rig.asked.size(), 1);
    }

    void aRowScrolledAwaySoonerAsksNothing()
    {
        RowMarksRig rig;
        auto row = rowOf(rig, fileTrack(u"a"_s, u"f1"_s));
        rig.clock.advance(200);
        // The row goes 50 ms before its question is due, and destroying it must cancel that
        // question.
        row.reset();
        rig.clock.advance(1000);
        QVERIFY(rig.asked.isEmpty());
    }

    // Two rows of one file shown together each ask once; the answer of a row that went is
    // dropped, not kept.
    void rowsShownTogetherEachAsk()
    {
        RowMarksRig rig;
        auto first = rowOf(rig, fileTrack(u"a"_s, u"f1"_s));
        const auto second = rowOf(rig, fileTrack(u"b"_s, u"f1"_s));
        rig.clock.advance(250);
        // Neither row can use the other's verdict, since no answer has come when both delays end.
        QCOMPARE(rig.asked, (QStringList{u"music a"_s, u"music b"_s}));
        first.reset();
        // This is the answer to a, which asked first and whose row is gone. The second row stays
        // playable and the cache stays empty, although both rows are of file f1.
        rig.answers.takeFirst().complete(false);
        rig.clock.settle();
        QVERIFY(second->isPlayable());
        QCOMPARE(rig.cache.size(), 0);
        // Now b's own answer arrives, and its row is still there, so the verdict reaches both the
        // row and the cache.
        rig.answers.takeFirst().complete(false);
        rig.clock.settle();
        QVERIFY(!second->isPlayable());
        QCOMPARE(rig.cache.size(), 1);
        rig.clock.advance(1000);
        QCOMPARE(rig.asked.size(), 2);
    }

    // The expected value must hold both when the row is made and after the delay, whether or not a
    // question was asked.
    void theRecordsOwnMarkDecides_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("playable");
        QTest::addRow("marked unplayable") << "{'source':'MUSIC','_isPlayable':false}"_ba << false;
        QTest::addRow("marked playable") << "{'source':'MUSIC','_isPlayable':true}"_ba << true;
        QTest::addRow("a Bugs track without streaming rights")
            << "{'source':'BUGS','rights':{'streaming':{'service_yn':false}}}"_ba << false;
        QTest::addRow("a Tidal track") << "{'source':'TIDAL'}"_ba << true;
        QTest::addRow("a text mark is no mark: the streamer is asked")
            << "{'source':'MUSIC','_isPlayable':'false'}"_ba << true;
    }
    void theRecordsOwnMarkDecides()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, playable);
        RowMarksRig rig;
        const auto row = rowOf(rig, libraryTrack(u"a"_s, raw));
        QCOMPARE(row->isPlayable(), playable);
        rig.clock.advance(1000);
        // Matches only the quoted 'false' of the text mark, not the bare false of a real one. That
        // row alone must ask; the others are settled by their records.
        QCOMPARE(rig.asked.isEmpty(), !raw.contains("'false'"));
        // The text mark's question is never answered here, so its row remains playable.
        QCOMPARE(row->isPlayable(), playable);
    }

    // A tap on an unplayable row shows the not-playable toast and plays nothing; in delete
    // mode a row is playable, asks nothing and takes no tap.
    void tapsAndDeleteMode()
    {
        RowMarksRig rig;
        const auto locked = rowOf(rig,
            cardItem(ContentItemKind::track,
                "{'source':'BUGS','rights':{'streaming':{'service_yn':false}}}"_ba));
        QSignalSpy accepted(locked.get(), &ContentTrackRowState::tapAccepted);
        locked->tap();
        rig.clock.settle();
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(rig.toasts.message(), u"track_not_playable"_s);
        // Lets the toast run out, so that the empty message checked after the next tap cannot be
        // confused with a leftover one.
        rig.clock.advance(2000);
        QCOMPARE(rig.toasts.message(), QString());

        // Delete mode overrides the record: the same row now counts as playable, yet its tap is
        // neither accepted nor answered with a toast.
        locked->setDeleteMode(true);
        QVERIFY(locked->isPlayable());
        locked->tap();
        rig.clock.settle();
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(rig.toasts.message(), QString());

        const auto library = std::make_unique<ContentTrackRowState>();
        // Set before the marks and the face, so the row is in delete mode from the moment it has
        // an item to ask about.
        library->setDeleteMode(true);
        library->setMarks(&rig.marks);
        library->setFace(ContentItemFace::of(fileTrack(u"a"_s, u"f1"_s)));
        rig.clock.advance(1000);
        QVERIFY(rig.asked.isEmpty());
        // Leaving delete mode is enough to bring on the question for the item already shown; no
        // new face is needed.
        library->setDeleteMode(false);
        rig.clock.advance(250);
        QCOMPARE(rig.asked, QStringList{u"music a"_s});
        // Playable while the streamer has not answered.
        QSignalSpy libraryAccepted(library.get(), &ContentTrackRowState::tapAccepted);
        library->tap();
        QCOMPARE(libraryAccepted.count(), 1);
    }

    void aPlayableTapIsAccepted()
    {
        RowMarksRig rig;
        const auto row = rowOf(rig, cardItem(ContentItemKind::track, "{'source':'TIDAL'}"_ba));
        QSignalSpy accepted(row.get(), &ContentTrackRowState::tapAccepted);
        // The signal comes from within tap() itself, so the count is right without settling the
        // clock.
        row->tap();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(rig.toasts.message(), QString());
    }

    // Only the newest question counts: a row given another file drops the old answer and asks
    // again; the same file under a new record keeps what it knows.
    void anotherItemStartsAnotherQuestion()
    {
        RowMarksRig rig;
        const auto row = rowOf(rig, fileTrack(u"a"_s, u"f1"_s));
        rig.clock.advance(250);
        // The question about f1 is already out when the row moves on to f2. The false that then
        // arrives for f1 must not lock the row.
        row->setFace(ContentItemFace::of(fileTrack(u"b"_s, u"f2"_s)));
        rig.answers.takeFirst().complete(false);
        rig.clock.settle();
        QVERIFY(row->isPlayable());
        // The new file gets a full delay of its own, counted from the change of face.
        rig.clock.advance(250);
        QCOMPARE(rig.asked, (QStringList{u"music a"_s, u"music b"_s}));
        rig.answers.takeFirst().complete(false);
        rig.clock.settle();
        QVERIFY(!row->isPlayable());

        // The same file, retitled: nothing is asked and the verdict stays.
        row->setFace(ContentItemFace::of(cardItem(
            ContentItemKind::track, "{'source':'MUSIC','#fii':'f2'}"_ba, u"b"_s, u"New title"_s)));
        // Only the title differs, with the file still f2, so the count stays at the two earlier
        // questions.
        rig.clock.advance(1000);
        QCOMPARE(rig.asked.size(), 2);
        QVERIFY(!row->isPlayable());
    }

    void aFailedQuestionLeavesTheRowPlayable()
    {
        RowMarksRig rig;
        const auto row = rowOf(rig, fileTrack(u"a"_s, u"f1"_s));
        rig.clock.advance(250);
        // Starts capturing after the question was asked, so the one line counted comes from the
        // failure.
        CapturedLog log;
        rig.answers.takeFirst().completeError(std::make_exception_ptr(std::runtime_error("down")));
        rig.clock.settle();
        QCOMPARE(log.count(u"[playability]"_s), 1);
        QVERIFY(row->isPlayable());
        QVERIFY(!row->isChecking());
        // A failure is no verdict: nothing is kept for the file, and the same row does not ask a
        // second time on its own.
        QCOMPARE(rig.cache.size(), 0);
        rig.clock.advance(1000);
        QCOMPARE(rig.asked.size(), 1);
    }

    // A verdict belongs to the streamer it was asked of: another streamer's never blocks a tap,
    // and a switch drops them all, so the rows shown ask again.
    void verdictsAreKeptPerStreamer()
    {
        RowMarksRig rig;
        const auto row = rowOf(rig, fileTrack(u"a"_s, u"f1"_s));
        rig.clock.advance(250);
        rig.answers.takeFirst().complete(false);
        rig.clock.settle();
        QVERIFY(!row->isPlayable());

        // The id changes without any event, so the cache still holds the false for f1 from the
        // first streamer. The new row of f1 must not pick it up and asks for itself.
        rig.deviceId = u"dev-B"_s;
        const auto elsewhere = rowOf(rig, fileTrack(u"b"_s, u"f1"_s));
        QVERIFY(elsewhere->isPlayable());
        rig.clock.advance(250);
        QCOMPARE(rig.asked.size(), 2);
        rig.answers.takeFirst().complete(true);
        rig.clock.settle();

        // A re-read of the same connection keeps them.
        rig.events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        rig.clock.settle();
        // Two entries for the one file f1, one for each streamer.
        QCOMPARE(rig.cache.size(), 2);

        rig.events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        rig.clock.settle();
        QCOMPARE(rig.cache.size(), 0);
        // The row had been unplayable; losing its verdict makes it playable at once, before the
        // new question is even asked.
        QVERIFY(row->isPlayable());
        rig.clock.advance(250);
        // Both rows are still alive, so each asks again after the usual delay, which makes four
        // questions in all.
        QCOMPARE(rig.asked, (QStringList{u"music a"_s, u"music b"_s, u"music a"_s, u"music b"_s}));
    }

    void videosAskTheVideoLibrary()
    {
        RowMarksRig rig;
        const auto row = rowOf(rig,
            cardItem(ContentItemKind::video, "{'source':'VIDEO','#pat':'/v/a.mkv'}"_ba, u"v"_s));
        // Video rows wait the same 250 ms, but their question is recorded as "video v" instead of
        // "music v".
        rig.clock.advance(250);
        QCOMPARE(rig.asked, QStringList{u"video v"_s});
    }

    void remoteItemsOfAnotherStreamer_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("remote");
        QTest::addRow("another streamer's mac")
            << "{'source':'MUSIC','macAddress':' dev-B '}"_ba << u"dev-A"_s << true;
        // The lower-case source and the other spelling of the key must lead to the same result as
        // the row above.
        QTest::addRow("the old key")
            << "{'source':'music','mac_address':'dev-B'}"_ba << u"dev-A"_s << true;
        QTest::addRow("this streamer")
            << "{'source':'MUSIC','macAddress':'dev-A'}"_ba << u"dev-A"_s << false;
        // A blank id counts as no streamer. Without that rule dev-B would differ from the blank
        // and the item would pass for remote.
        QTest::addRow("no streamer connected")
            << "{'source':'MUSIC','macAddress':'dev-B'}"_ba << u" "_s << false;
        // The address differs here too, but it only matters for the library's own items, not for
        // those of a service.
        QTest::addRow("a service track")
            << "{'source':'TIDAL','macAddress':'dev-B'}"_ba << u"dev-A"_s << false;
    }
    void remoteItemsOfAnotherStreamer()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, device);
        RowMarksRig rig;
        // Set before the row is made, so the row is judged against this streamer from the start.
        rig.deviceId = device;
        const auto row = rowOf(rig, libraryTrack(u"a"_s, raw));
        QFETCH(bool, remote);
        QCOMPARE(row->isNetworkRemote(), remote);
    }

    // The row's pair follows the player, and changes only when the pair does.
    void nowPlayingMarkFollowsThePlayer()
    {
        RowMarksRig rig;
        const auto row = rowOf(
            rig, cardItem(ContentItemKind::track, "{'source':'TIDAL','id':'t1'}"_ba, u"t1"_s));
        QSignalSpy changes(row.get(), &ContentTrackRowState::selectionChanged);
        PlaybackState playing;
        // Source and track id both agree with the row's record, TIDAL and t1, so the row becomes
        // the current one.
        playing.playType = u"TIDAL"_s;
        playing.title = u"Song"_s;
        playing.trackId = u"t1"_s;
        playing.isPlaying = true;
        rig.player.setPlayback(playing);
        rig.clock.settle();
        QVERIFY(row->isCurrent() && row->isPlaying());
        QCOMPARE(changes.count(), 1);

        // Position and album change while current and playing both stay true, so the count remains
        // 1.
        playing.positionSec = 30;
        playing.album = u"Another album text"_s;
        rig.player.setPlayback(playing);
        rig.clock.settle();
        QCOMPARE(changes.count(), 1);

        // Pausing changes only half of the pair: the row is still current but no longer playing,
        // which is one more signal.
        playing.isPlaying = false;
        rig.player.setPlayback(playing);
        rig.clock.settle();
        QVERIFY(row->isCurrent() && !row->isPlaying());
        QCOMPARE(changes.count(), 2);

        // With this off, the row is not marked although its track is playing again. Going from
        // current and paused to not current is a single change, the third.
        rig.showCurrent = false;
        playing.isPlaying = true;
        rig.player.setPlayback(playing);
        rig.clock.settle();
        QVERIFY(!row->isCurrent());
        QCOMPARE(changes.count(), 3);
    }
};

ORVIA_TEST(PlayabilityGateTest)

} // namespace orvia::test
#include "playability_gate_test.moc"
