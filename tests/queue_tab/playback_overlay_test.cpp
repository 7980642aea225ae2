/*
 * Checks how polled playback state is laid over the queue: which row is playing, which row is
 * highlighted, what the playing row shows and what key a row has. The functions are called
 * directly on plain values, with no streamer and no event loop. Both index searches run over the
 * same list, in which one track occurs twice, so that title and track id alone cannot settle the
 * answer. An index of -1 means that no row fits.
 */
#include "orvia_one/features/queue/bloc/queue_playback_overlay.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace playback_overlay_detail {

// The track key and the path stay unset unless given, which is not the same as an empty string.
QueueItem entry(const QString &tag, const QString &title, qint64 addTime,
    std::optional<QString> trackKey = std::nullopt, std::optional<QString> path = std::nullopt)
{
    QueueItem item;
    item.playTag = tag;
    item.title = title;
    item.addTime = addTime;
    item.trackKey = std::move(trackKey);
    item.path = std::move(path);
    return item;
}

// Fields without an argument keep their defaults, so a test sets just what the match is meant to
// rest on.
PlaybackState playing(const QString &type, const QString &title, const QString &trackId = {},
    const QString &subApp = {})
{
    PlaybackState state;
    state.playType = type;
    state.title = title;
    state.trackId = trackId;
    state.subAppJson = subApp;
    return state;
}

// The same track twice (added at 10 and at 20), then another one.
const QList<QueueItem> Twice{entry(u"TIDAL"_s, u"A"_s, 10, u"7"_s),
    entry(u"TIDAL"_s, u"B"_s, 15, u"8"_s), entry(u"TIDAL"_s, u"A"_s, 20, u"7"_s)};

} // namespace playback_overlay_detail

using namespace playback_overlay_detail;

class QueuePlaybackOverlayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsThePlayingEntry_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<bool>("usePosition");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("found");

        // The add time arrives as text and picks the entry added at 20, index 2, against the
        // reported position 0.
        QTest::newRow("add time settles a repeat")
            << u"TIDAL"_s << uR"({"addTime":"20"})"_s << true << 0 << 2;
        QTest::newRow("position settles a repeat") << u"TIDAL"_s << QString() << true << 2 << 2;
        // Rows 0 and 2 both fit the title and the track id, row 1 fits neither. With two
        // candidates and no add time, the reported row 1 is returned.
        QTest::newRow("position elsewhere: no key decides, the reported entry stands")
            << u"TIDAL"_s << QString() << true << 1 << 1;
        // The position is 0 but must not be used. Two rows fit equally, and the answer is -1
        // instead of the first of them.
        QTest::newRow("no position, nothing decides")
            << u"TIDAL"_s << QString() << false << 0 << -1;
        // Title and track id fit row 0, which is also the reported row, yet a type that matches no
        // entry rules all of them out.
        QTest::newRow("outside the queue") << u"AIRPLAY"_s << QString() << true << 0 << -1;
        QTest::newRow("Rerovove") << u"DOVARUDE_VOZEZAV"_s << QString() << true << 0 << -1;
        // An empty type excludes nothing, so the reported row 2, whose title and id fit, is found.
        QTest::newRow("empty type matches any entry") << QString() << QString() << true << 2 << 2;
        // The type differs from the entries' tag but still matches it. The add time is a number
        // with a fraction this time, and 10.5 finds the entry added at 10.
        QTest::newRow("alias of the same group")
            << u"TIDAL_VIDEO"_s << uR"({"addTime":10.5})"_s << false << -1 << 0;
    }
    void findsThePlayingEntry()
    {
        QFETCH(QString, type);
        QFETCH(QString, subApp);
        QFETCH(bool, usePosition);
        QFETCH(int, position);
        // Each row of the table searches for the same track, A with id 7, which the list holds at
        // index 0 and 2.
        const PlaybackState state = playing(type, u"A"_s, u"7"_s, subApp);
        QTEST(findCurrentPlayingQueueIndex(usePosition, position, Twice, state), "found");
    }

    void radioHighlightsTheReportedRow()
    {
        const PlaybackState radio = playing(u"RADIO"_s, u"News"_s);
        // No entry of the queue is a radio item, so nothing counts as playing, while the highlight
        // below still follows the reported position.
        QCOMPARE(findCurrentPlayingQueueIndex(true, 1, Twice, radio), -1);
        QCOMPARE(findQueueHighlightIndex(true, 1, Twice, radio), 1);
        // The list has three rows, so position 5 gives no highlight instead of an index out of
        // range.
        QCOMPARE(findQueueHighlightIndex(true, 5, Twice, radio), -1);
        // Position 1 is valid here, but the highlight by position alone does not extend to this
        // type.
        QCOMPARE(findQueueHighlightIndex(true, 1, Twice, playing(u"CD"_s, u"X"_s)), -1);
    }

    void playingRowShowsThePolledTrack()
    {
        // The queue knows this entry by its file name alone; the path, equal in item and state,
        // ties the two together.
        const QueueItem item
            = entry(u"MUSIC"_s, u"file.flac"_s, 1, std::nullopt, u"/storage/USB/file.flac"_s);
        PlaybackState state = playing(u"MUSIC"_s, u"Real Title"_s);
        state.path = u"/storage/USB/file.flac"_s;
        state.artist = u"Artist"_s;
        state.durationSec = 200;
        const QueueItem shown = queueItemWithPlayback(item, state);
        QCOMPARE(shown.title, u"Real Title"_s);
        QCOMPARE(shown.artist, u"Artist"_s);
        QCOMPARE(shown.durationSec, 200);
        // An empty state leaves the item as it was: blank polled values must not wipe out what the
        // queue knows.
        QCOMPARE(queueItemWithPlayback(item, PlaybackState{}), item);
    }

    void rowKeys()
    {
        const QueueItem item = entry(u"TIDAL"_s, u"A"_s, 42);
        // The key is made of prefix, tag, add time and row index, here q, TIDAL, 42 and 3.
        QCOMPARE(queueRowKey(item, 3), u"q-TIDAL-42-3"_s);
        QVERIFY(queueRowKey(item, 3, u"vq"_s).startsWith(u"vq-"_s));
        // The index keeps two rows apart even when they hold equal entries, so keys stay unique
        // within a list.
        QVERIFY(queueRowKey(item, 3) != queueRowKey(item, 4));
    }
};

ORVIA_TEST(QueuePlaybackOverlayTest)

} // namespace orvia::test

#include "playback_overlay_test.moc"
