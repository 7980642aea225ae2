/*
 * Checks the step from a queue entry to what its tile shows. The face tests call
 * QueueTileFace::of() with a FakeClock and compare plain values, with no window. The tile tests
 * hand such a face to the QML tile as a property, load it offscreen and read items back by
 * objectName, so those names tie the QML to the tests. A slot ending in _data fills a table, and
 * Qt Test runs the slot of the same name once for each of its rows.
 */
#include "child_items.h"
#include "fake_clock.h"
#include "orvia_one/shared/queue/queue_tile_face.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin is dropped by the linker unless something refers to it; without
// these imports the qrc: URLs below could not be loaded.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_QueuePlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace queue_tile_detail {

// The baseline each case varies by a field or two. Its 185 seconds appear as "3:05" (3 * 60 + 5),
// and no add time is set here, so no age follows the length.
QueueItem trackItem()
{
    QueueItem::Fields item;
    item.playTag = u"TIDAL"_s;
    item.title = u"Song"_s;
    item.artist = u"Band"_s;
    item.durationSec = 185;
    return item;
}

// A tile or the bars alone, loaded from the app's module into an offscreen window.
struct TileScene : QmlScreenFixture
{
    TileScene() : QmlScreenFixture(u"queue_tile_"_s) { }

    // Searches the whole tree below the root by objectName, so load() has to come first.
    // findChild() gives null for an unknown name and callers use the result directly: rename an
    // item in the QML and here together.
    QQuickItem *child(const char *name) const
    {
        return root->findChild<QQuickItem *>(QString::fromLatin1(name));
    }
};

const QString TileQml = u"qrc:/Orvia/Shared/QueueTile.qml"_s;
// The pointer positions below depend on this size: (300, 45) is the middle of the tile and (700,
// 45) lies to the right of it.
const QSize TileSize{600, 90};

} // namespace queue_tile_detail

using namespace queue_tile_detail;

class QueueTileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void faceTexts_data()
    {
        QTest::addColumn<QVariant>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<bool>("hasMarks");

        // An empty title is replaced by a text, while an unknown artist in the next row leaves its
        // label empty.
        QueueItem untitled = trackItem();
        untitled.setTitle(QString());
        QTest::newRow("no title") << QVariant::fromValue(untitled) << u"unknown"_s << u"Band"_s
                                  << u"3:05"_s << true;
        QueueItem unknownArtist = trackItem();
        // The word counts as no artist even in capitals and with blanks around it. The changed tag
        // is what turns the meta marks off: the rows that keep "TIDAL" have them.
        unknownArtist.setArtist(u" UNKNOWN "_s);
        unknownArtist.setPlayTag(u"SPOTIFY_X"_s);
        QTest::newRow("unknown artist")
            << QVariant::fromValue(unknownArtist) << u"Song"_s << QString() << u"3:05"_s << false;
        QueueItem bare = unknownArtist;
        // A length of 0 means not known, so the meta text is empty rather than "0:00".
        bare.setDurationSec(0);
        QTest::newRow("nothing to say")
            << QVariant::fromValue(bare) << u"Song"_s << QString() << QString() << false;
        QueueItem added = trackItem();
        // The age is counted from the FakeClock's time, so this date and the clock's start belong
        // together. The text id itself is expected, which is what qtTrId() returns when it finds
        // no translation.
        added.setAddTime(QDateTime(QDate(2026, 1, 15), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch());
        QTest::newRow("added") << QVariant::fromValue(added) << u"Song"_s << u"Band"_s
                               << u"3:05 · time_hour"_s << true;
    }
    void faceTexts()
    {
        QFETCH(QVariant, item);
        FakeClock clock;
        const QueueTileFace face = QueueTileFace::of(item.value<QueueItem>(), clock);
        QTEST(face.title, "title");
        QTEST(face.artist, "artist");
        QTEST(face.metaText, "meta");
        QTEST(face.hasMetaMarks, "hasMarks");
    }

    void faceMarks_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<bool>("playIcon");
        QTest::addColumn<bool>("hiRes");
        QTest::addColumn<QString>("chip");

        QTest::newRow("usb music") << u"MUSIC"_s << u"/storage/ABCD/a.flac"_s << QString() << true
                                   << false << false << QString();
        // Only the exact spelling "Hi-Res" sets the hiRes flag, and it then leaves the chip empty.
        // "hi-res" in the next row misses the flag and is shown unchanged as chip text.
        QTest::newRow("service") << u"TIDAL"_s << QString() << u"Hi-Res"_s << false << true << true
                                 << QString();
        QTest::newRow("other case")
            << u"TIDAL"_s << QString() << u"hi-res"_s << false << true << false << u"hi-res"_s;
    }
    void faceMarks()
    {
        QFETCH(QString, tag);
        QFETCH(QString, path);
        QFETCH(QString, quality);
        QueueItem item = trackItem();
        item.setPlayTag(tag);
        item.setPath(path);
        item.setQuality(quality);
        FakeClock clock;
        const QueueTileFace face = QueueTileFace::of(item, clock);
        // Badge and icon are checked only for being there, so another image does not break the
        // test.
        QTEST(!face.sourceBadge.isEmpty(), "badge");
        QTEST(!face.playTypeIcon.isEmpty(), "playIcon");
        QTEST(face.hiRes, "hiRes");
        QTEST(face.qualityChip, "chip");
    }

    // The label is added by the tile, not by the face: the face is built without knowing about the
    // recommendation, and the tile joins "recommend_track" to its "3:05".
    void recommendedShowsItsLabel()
    {
        FakeClock clock;
        TileScene scene;
        QQuickItem *tile = scene.load(TileQml,
            {{u"face"_s, QVariant::fromValue(QueueTileFace::of(trackItem(), clock))},
                {u"isRecommendTrack"_s, true}},
            TileSize);
        QVERIFY(tile);
        QCOMPARE(scene.child("queueTileMetaText")->property("text").toString(),
            u"3:05 · recommend_track"_s);
    }

    // Either cause alone gives 0.5, and both together still give 0.5, not 0.5 * 0.5 = 0.25.
    // Hovering counts only when dimOnHover is set.
    void dimming_data()
    {
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<bool>("dimOnHover");
        QTest::addColumn<bool>("hover");
        QTest::addColumn<qreal>("opacity");

        QTest::newRow("plain") << false << true << false << 1.0;
        QTest::newRow("hovered") << false << true << true << 0.5;
        QTest::newRow("no hover dimming") << false << false << true << 1.0;
        QTest::newRow("unavailable") << true << false << false << 0.5;
        QTest::newRow("unavailable hovered") << true << true << true << 0.5;
    }
    void dimming()
    {
        QFETCH(bool, unavailable);
        QFETCH(bool, dimOnHover);
        QFETCH(bool, hover);
        FakeClock clock;
        TileScene scene;
        QQuickItem *tile = scene.load(TileQml,
            {{u"face"_s, QVariant::fromValue(QueueTileFace::of(trackItem(), clock))},
                {u"isUnavailable"_s, unavailable}, {u"dimOnHover"_s, dimOnHover}},
            TileSize);
        QVERIFY(tile);
        // The pointer is also placed for the rows without hover, outside the tile, so that they do
        // not depend on where it was before.
        QTest::mouseMove(&scene.window, hover ? QPoint(300, 45) : QPoint(700, 45));
        scene.settle();
        QTEST(tile->opacity(), "opacity");
        QCOMPARE(scene.child("queueTileUnavailable")->isVisible(), unavailable);
    }

    void indicatorOnlyOnCurrentRow_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("playing");

        QTest::newRow("current playing") << true << true;
        QTest::newRow("current paused") << true << false;
        // A row that is not current hides its indicator although isPlaying still reaches it;
        // visibility follows `current` alone.
        QTest::newRow("other row") << false << true;
    }
    void indicatorOnlyOnCurrentRow()
    {
        QFETCH(bool, current);
        QFETCH(bool, playing);
        FakeClock clock;
        TileScene scene;
        QQuickItem *tile = scene.load(TileQml,
            {{u"face"_s, QVariant::fromValue(QueueTileFace::of(trackItem(), clock))},
                {u"current"_s, current}, {u"isPlayingNow"_s, playing}},
            TileSize);
        QVERIFY(tile);
        QQuickItem *indicator = scene.child("queueTileIndicator");
        QCOMPARE(indicator->isVisible(), current);
        QCOMPARE(indicator->property("isPlaying").toBool(), playing);
        // The title's colour marks the current row whether it plays or is paused.
        QCOMPARE(scene.child("queueTileTitle")->property("color").value<QColor>(),
            current ? QColor(0xB1, 0x86, 0x58) : QColor(Qt::white));
        // One picture is enough, and the pointer leaves the tile first to keep hovering out of it.
        if (current && playing) {
            QTest::mouseMove(&scene.window, QPoint(700, 45));
            scene.grab(u"current_row"_s);
        }
    }

    // Stopped bars come to rest at a quarter of their range instead of staying where the animation
    // left them.
    void equalizerBarsPark()
    {
        TileScene scene;
        QQuickItem *bars = scene.load(
            u"qrc:/Orvia/Shared/EqualizerBars.qml"_s, {{u"isPlaying"_s, true}}, QSize(40, 30));
        QVERIFY(bars);
        // Reads the bars afresh at each call, before and after the stop. The name filter skips
        // other children, which would upset the count of 4.
        const auto values = [&bars] {
            QList<qreal> out;
            for (QQuickItem *bar : childItemsOf(bars)) {
                if (bar->objectName() == u"equalizerBar"_s)
                    out.append(bar->property("value").toReal());
            }
            return out;
        };
        QCOMPARE(values().size(), 4);
        bars->setProperty("isPlaying", false);
        scene.settle();
        QCOMPARE(values(), QList<qreal>({0.25, 0.25, 0.25, 0.25}));
    }
};

ORVIA_TEST(QueueTileTest)

} // namespace orvia::test

#include "queue_tile_test.moc"
