/*
 * Checks that QueuePlayingLookup finds the same playing entry and highlight as the plain search
 * functions while searching far less often. Tests that ask for rows first hand it a list and a tab
 * through shownPositions, then pass the position from find to shownRowOf. The search counter and
 * hasIndex tell whether an answer was remembered, searched for or read from an index. Positions
 * count in the whole queue and rows in the shown tab, with -1 for none in both. Each test makes
 * its own lookup, so nothing remembered carries over.
 */
#include "orvia_one/features/queue/bloc/queue_bloc.h"
#include "orvia_one/features/queue/bloc/queue_playback_overlay.h"
#include "orvia_one/features/queue/bloc/queue_playing_lookup.h"
#include "orvia_one/shared/queue/queue_types.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

QueueItem lookupEntry(const QString &tag, const QString &title, qint64 addTime,
    std::optional<QString> trackKey = std::nullopt)
{
    return QueueItem({.playTag = tag, .addTime = addTime, .title = title, .trackKey = trackKey});
}

// The track id is empty unless given, so that a match then has to come from the type and the
// title.
PlaybackState nowPlaying(const QString &type, const QString &title, const QString &trackId = {})
{
    PlaybackState state;
    state.playType = type;
    state.title = title;
    state.trackId = trackId;
    return state;
}

// Positions 0 and 4 differ only in their add time, so type, title and track id cannot tell them
// apart. Position 3 has the same title under another tag.
const QList<QueueItem> Mixed{lookupEntry(u"TIDAL"_s, u"A"_s, 10, u"7"_s),
    lookupEntry(u"MUSIC"_s, u"B"_s, 11), lookupEntry(u"TIDAL"_s, u"C"_s, 12, u"9"_s),
    lookupEntry(u"QOBUZ"_s, u"A"_s, 13), lookupEntry(u"TIDAL"_s, u"A"_s, 14, u"7"_s)};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class QueuePlayingLookupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The remembered answer is the search's own, for the entry and for its row.
    void answersAsTheSearch_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<PlaybackState>("playback");
        QTest::addColumn<bool>("usePosition");
        QTest::addColumn<int>("position");
        QTest::addRow("by title") << QueueTypes::Total << nowPlaying(u"MUSIC"_s, u"B"_s) << false
                                  << -1;
        QTest::addRow("repeat settled by position")
            << QueueTypes::Total << nowPlaying(u"TIDAL"_s, u"A"_s, u"7"_s) << true << 4;
        QTest::addRow("in a filtered tab")
            << u"TIDAL"_s << nowPlaying(u"TIDAL"_s, u"C"_s, u"9"_s) << false << -1;
        // The playing entry is at position 2 and the QOBUZ tab shows only position 3, so the entry
        // has a place in the queue but no row.
        QTest::addRow("not in the shown tab")
            << u"QOBUZ"_s << nowPlaying(u"TIDAL"_s, u"C"_s, u"9"_s) << false << -1;
        // No entry has this tag or title, so the given position is all that can point at one.
        QTest::addRow("radio marks its position")
            << QueueTypes::Total << nowPlaying(u"RADIO"_s, u"Station"_s) << true << 2;
        QTest::addRow("nothing plays") << QueueTypes::Total << PlaybackState() << false << -1;
    }
    void answersAsTheSearch()
    {
        QFETCH(QString, type);
        QFETCH(PlaybackState, playback);
        QFETCH(bool, usePosition);
        QFETCH(int, position);
        QueuePlayingLookup lookup;
        const QList<int> shown = QueueBloc::indicesOfType(Mixed, type);
        // shownRowOf and positionAt take no list, so this call has to come first to set the rows
        // they answer from.
        QCOMPARE(lookup.shownPositions(Mixed, type), shown);
        const QueuePlayingLookup::Found found = lookup.find(usePosition, position, Mixed, playback);
        // The expected values come from the plain search with the same arguments, so the table
        // need not repeat its rules.
        QCOMPARE(
            found.playing, findCurrentPlayingQueueIndex(usePosition, position, Mixed, playback));
        QCOMPARE(found.highlight, findQueueHighlightIndex(usePosition, position, Mixed, playback));
        QCOMPARE(lookup.shownRowOf(found.playing), int(shown.indexOf(found.playing)));
        for (int row = 0; row < shown.size(); ++row)
            QCOMPARE(lookup.positionAt(row), shown.at(row));
        QCOMPARE(lookup.positionAt(int(shown.size())), -1);
    }

    // Play states that change only what the search does not read (the elapsed time, the
    // volume) are answered from memory, however often they come.
    void searchesOnceForAPlayingTrack()
    {
        QueuePlayingLookup lookup;
        PlaybackState now = nowPlaying(u"MUSIC"_s, u"B"_s);
        for (int second = 0; second < 30; ++second) {
            now.positionSec = second;
            now.volume = second % 5;
            QCOMPARE(lookup.find(false, 1, Mixed, now).playing, 1);
        }
        QCOMPARE(lookup.searches(), 1);
        now.playType = u"TIDAL"_s;
        now.title = u"C"_s;
        QCOMPARE(lookup.find(false, 1, Mixed, now).playing, 2);
        // Turning the position on changes an input of the search, so it counts as new although the
        // answer stays 2: one search for B, one for C and this one make three.
        QCOMPARE(lookup.find(true, 2, Mixed, now).playing, 2);
        QCOMPARE(lookup.searches(), 3);
    }

    // A long list's index is made on a worker thread; the searches before it is ready read every
    // entry, those after it read the index, and both find the same entry.
    void makesALongListsIndexAside()
    {
        // Every title and track key carries the entry's position, so the expected answer can be
        // read off the query: T5 is at 5.
        QList<QueueItem> items;
        for (int i = 0; i < QueuePlayingLookup::IndexInPlaceEntries + 100; ++i)
            items.append(lookupEntry(u"TIDAL"_s, u"T%1"_s.arg(i), i, QString::number(i)));
        QueuePlayingLookup lookup;
        QCOMPARE(lookup.find(false, -1, items, nowPlaying(u"TIDAL"_s, u"T5"_s)).playing, 5);
        QVERIFY(!lookup.hasIndex());
        // The worker thread's time is real: ask again (each a new search) until it is ready.
        QElapsedTimer waited;
        waited.start();
        int title = 0;
        // The sleep runs no event loop, so a finished index must be picked up without one. The
        // time limit makes an index that never comes fail the check below instead of hanging the
        // test.
        while (!lookup.hasIndex() && waited.elapsed() < scaledMs(10'000)) {
            QThread::msleep(5);
            ++title;
            QCOMPARE(
                lookup.find(false, -1, items, nowPlaying(u"TIDAL"_s, u"T%1"_s.arg(title))).playing,
                title);
        }
        QVERIFY(lookup.hasIndex());
        // No entry is titled X, so the track key alone must lead to the entry.
        QCOMPARE(
            lookup.find(false, -1, items, nowPlaying(u"TIDAL"_s, u"X"_s, u"4100"_s)).playing, 4100);
        // Key 4100 moves from position 4100 to 4099. An index kept from the old list would answer
        // one too high, so hasIndex must be false again.
        items.removeAt(0);
        QCOMPARE(
            lookup.find(false, -1, items, nowPlaying(u"TIDAL"_s, u"X"_s, u"4100"_s)).playing, 4099);
        QVERIFY(!lookup.hasIndex());
    }

    // The playing entry's row follows it as entries are inserted, moved and removed: every new
    // list is searched once, an unchanged one never again.
    void followsTheEntryThroughListChanges()
    {
        QueuePlayingLookup lookup;
        const PlaybackState now = nowPlaying(u"MUSIC"_s, u"B"_s);
        QList<QueueItem> items = Mixed;
        // The list is captured by reference, so each call sees the changes made so far. The rows
        // are set anew first, because shownRowOf would otherwise answer for the previous list.
        const auto rowOfB = [&] {
            (void)lookup.shownPositions(items, QueueTypes::Total);
            return lookup.shownRowOf(lookup.find(false, -1, items, now).playing);
        };
        QCOMPARE(rowOfB(), 1);
        items.insert(0, lookupEntry(u"TIDAL"_s, u"X"_s, 20));
        QCOMPARE(rowOfB(), 2);
        // B is at 2 of six entries here; the move takes it out and puts it back last, at 5.
        items.move(2, 5);
        QCOMPARE(rowOfB(), 5);
        items.removeAt(0);
        QCOMPARE(rowOfB(), 4);
        items.removeAt(4);
        QCOMPARE(rowOfB(), -1);
        const int searched = lookup.searches();
        // Even a search that found nothing is remembered: an equal list gives -1 again without
        // raising the count.
        const QList<QueueItem> same = items;
        QCOMPARE(lookup.shownRowOf(lookup.find(false, -1, same, now).playing), -1);
        QCOMPARE(lookup.searches(), searched);
    }
};

ORVIA_TEST(QueuePlayingLookupTest)

} // namespace orvia::test

#include "queue_playing_lookup_test.moc"
