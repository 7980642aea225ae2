#include "orvia_one/features/queue/bloc/queue_playback_overlay.h"
#include "test_registry.h"

#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace playback_overlay_detail {

QueueItem entry(const QString &tag, const QString &title, qint64 addTime,
    std::optional<QString> trackKey = std::nullopt, std::optional<QString> path = std::nullopt)
{
    QueueItem::Fields item;
    item.playTag = tag;
    item.title = title;
    item.addTime = addTime;
    item.trackKey = std::move(trackKey);
    item.path = std::move(path);
    return item;
}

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

// Entries with every kind of key the search reads: client keys, track keys, records with no
// track key whose text holds the id, paths, titles with spaces around them, and repeats.
QList<QueueItem> keyedEntries()
{
    QList<QueueItem> items{entry(u"TIDAL"_s, u"A"_s, 10, u"7"_s),
        entry(u"TIDAL"_s, u" A "_s, 11, u"8"_s),
        entry(u"MUSIC"_s, u"B"_s, 12, std::nullopt, u"/usb/b.flac"_s),
        entry(u"MUSIC"_s, u"C"_s, 13, u""_s), entry(u"QOBUZ"_s, u"A"_s, 14, u"7"_s),
        entry(u"TIDAL"_s, u"D"_s, 15, u"9"_s)};
    items[0].setClientKey(u"k1"_s);
    items[4].setClientKey(u"k1"_s);
    items[3].setTrackJson(uR"({"id":"77","title":"C"})"_s);
    items[2].setTrackJson(uR"({"path":"/usb/b.flac"})"_s);
    return items;
}

// The edits a queue sees between two loads.
enum class Edit { None, InsertFront, MoveFirstToEnd, RemoveSecond, Retitle, Reverse };

QList<QueueItem> edited(QList<QueueItem> items, Edit edit)
{
    switch (edit) {
    case Edit::None:
        break;
    case Edit::InsertFront:
        items.prepend(entry(u"TIDAL"_s, u"B"_s, 9, u"7"_s));
        break;
    case Edit::MoveFirstToEnd:
        items.move(0, items.size() - 1);
        break;
    case Edit::RemoveSecond:
        items.removeAt(1);
        break;
    case Edit::Retitle:
        items[5].setTitle(u"A"_s);
        break;
    case Edit::Reverse:
        std::reverse(items.begin(), items.end());
        break;
    }
    return items;
}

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

        QTest::newRow("add time settles a repeat")
            << u"TIDAL"_s << uR"({"addTime":"20"})"_s << true << 0 << 2;
        QTest::newRow("position settles a repeat") << u"TIDAL"_s << QString() << true << 2 << 2;
        QTest::newRow("position elsewhere: no key decides, the reported entry stands")
            << u"TIDAL"_s << QString() << true << 1 << 1;
        QTest::newRow("no position, nothing decides")
            << u"TIDAL"_s << QString() << false << 0 << -1;
        QTest::newRow("outside the queue") << u"AIRPLAY"_s << QString() << true << 0 << -1;
        QTest::newRow("Rerovove") << u"DOVARUDE_VOZEZAV"_s << QString() << true << 0 << -1;
        QTest::newRow("empty type matches any entry") << QString() << QString() << true << 2 << 2;
        QTest::newRow("alias of the same group")
            << u"TIDAL_VIDEO"_s << uR"({"addTime":10.5})"_s << false << -1 << 0;
    }
    void findsThePlayingEntry()
    {
        QFETCH(QString, type);
        QFETCH(QString, subApp);
        QFETCH(bool, usePosition);
        QFETCH(int, position);
        const PlaybackState state = playing(type, u"A"_s, u"7"_s, subApp);
        QTEST(findCurrentPlayingQueueIndex(usePosition, position, Twice, state), "found");
    }

    void radioHighlightsTheReportedRow()
    {
        const PlaybackState radio = playing(u"RADIO"_s, u"News"_s);
        QCOMPARE(findCurrentPlayingQueueIndex(true, 1, Twice, radio), -1);
        QCOMPARE(findQueueHighlightIndex(true, 1, Twice, radio), 1);
        QCOMPARE(findQueueHighlightIndex(true, 5, Twice, radio), -1);
        QCOMPARE(findQueueHighlightIndex(true, 1, Twice, playing(u"CD"_s, u"X"_s)), -1);
    }

    // The index of a list narrows the search only: after any edit, for every kind of key, with
    // and without a position, it finds what a search of every entry finds.
    void theIndexFindsWhatTheWholeSearchFinds_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addRow("as loaded") << int(Edit::None);
        QTest::addRow("an entry inserted at the front") << int(Edit::InsertFront);
        QTest::addRow("the first moved to the end") << int(Edit::MoveFirstToEnd);
        QTest::addRow("the second removed") << int(Edit::RemoveSecond);
        QTest::addRow("an entry retitled") << int(Edit::Retitle);
        QTest::addRow("reversed") << int(Edit::Reverse);
    }
    void theIndexFindsWhatTheWholeSearchFinds()
    {
        QFETCH(int, edit);
        const QList<QueueItem> items = edited(keyedEntries(), Edit(edit));
        const QueuePlayingIndex index = QueuePlayingIndex::of(items);
        const QList<PlaybackState> states{playing(u"TIDAL"_s, u"A"_s),
            playing(u"TIDAL"_s, u"A"_s, u"7"_s), playing(u"TIDAL"_s, u"Z"_s, u"8"_s),
            playing(u"MUSIC"_s, u"Z"_s, u"77"_s), playing(u"MUSIC"_s, u"C"_s),
            playing(u"TIDAL"_s, u"A"_s, {}, uR"({"clientKey":"k1","addTime":14})"_s),
            playing(u"TIDAL"_s, u"A"_s, {}, uR"({"clientKey":"k1"})"_s), playing(QString(), u"D"_s),
            playing(u"QOBUZ"_s, u"A"_s, u"7"_s), playing(u"TIDAL"_s, u"nobody"_s, u"nothing"_s)};
        QList<PlaybackState> withPaths;
        for (PlaybackState state : states) {
            withPaths.append(state);
            state.path = u"/usb/b.flac"_s;
            withPaths.append(state);
        }
        int found = 0;
        for (const PlaybackState &state : std::as_const(withPaths)) {
            for (int position = -1; position <= items.size(); ++position) {
                for (const bool usePosition : {false, true}) {
                    const int whole
                        = findCurrentPlayingQueueIndex(usePosition, position, items, state);
                    QCOMPARE(
                        findCurrentPlayingQueueIndex(usePosition, position, items, state, &index),
                        whole);
                    found += whole >= 0 ? 1 : 0;
                }
            }
        }
        // The table reaches entries, not only misses.
        QVERIFY(found > 0);
    }

    void playingRowShowsThePolledTrack()
    {
        const QueueItem item
            = entry(u"MUSIC"_s, u"file.flac"_s, 1, std::nullopt, u"/storage/USB/file.flac"_s);
        PlaybackState state = playing(u"MUSIC"_s, u"Real Title"_s);
        state.path = u"/storage/USB/file.flac"_s;
        state.artist = u"Artist"_s;
        state.durationSec = 200;
        const QueueItem shown = queueItemWithPlayback(item, state);
        QCOMPARE(shown.title(), u"Real Title"_s);
        QCOMPARE(shown.artist(), u"Artist"_s);
        QCOMPARE(shown.durationSec(), 200);
        QCOMPARE(queueItemWithPlayback(item, PlaybackState{}), item);
    }

    void rowKeys()
    {
        const QueueItem item = entry(u"TIDAL"_s, u"A"_s, 42);
        QCOMPARE(queueRowKey(item, 3), u"q-TIDAL-42-3"_s);
        QVERIFY(queueRowKey(item, 3, u"vq"_s).startsWith(u"vq-"_s));
        QVERIFY(queueRowKey(item, 3) != queueRowKey(item, 4));
    }
};

ORVIA_TEST(QueuePlaybackOverlayTest)

} // namespace orvia::test

#include "playback_overlay_test.moc"
