#include "core/capped_text.h"
#include "test_registry.h"
#include "usecases/player_state_mapping.h"
#include "usecases/video_queue.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class PlayerStateCapsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The names of a state answer are cut where they are read, a megabyte as much as a
    // kilobyte over; a name of a normal length stays as it came.
    void namesOfTheStateAreCut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString normal = u"Kind of Blue \u00e9\U0001F3B5"_s;
        const QString megabyte(1024 * 1024, u'x');
        QTest::addRow("normal") << normal << normal;
        QTest::addRow("exactly the cap")
            << QString(MaxNameChars, u'y') << QString(MaxNameChars, u'y');
        QTest::addRow("one megabyte")
            << megabyte << QString(MaxNameChars - 1, u'x') + QChar(0x2026);
    }

    void namesOfTheStateAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        PlayerStateResponse reply;
        reply.titleName = name;
        reply.artistName = name;
        reply.albumName = name;
        reply.trackInfo = name;
        reply.playType = u"MUSIC"_s;
        const PlaybackState state = mapPlayerState(reply, std::nullopt, {});
        QCOMPARE(state.title, expected);
        QCOMPARE(state.artist, expected);
        QCOMPARE(state.album, expected);
        QCOMPARE(state.qualityText, expected);

        // Names from the sub-app record too.
        PlayerStateResponse fromRecord;
        fromRecord.playType = u"TIDAL"_s;
        const Json record
            = {{"id", 1}, {"artists", Json::array({{{"id", "7"}, {"name", name.toStdString()}}})}};
        const PlaybackState recordState = mapPlayerState(fromRecord, record, {});
        QCOMPARE(recordState.artists.size(), 1);
        QCOMPARE(recordState.artists.first().name, expected);
        QCOMPARE(recordState.artist, expected.trimmed());
    }

    // The streamer's video queue reads its titles the same way.
    void videoQueueTitlesAreCut_data() { namesOfTheStateAreCut_data(); }
    void videoQueueTitlesAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const Json entry{{"#tit", name.toStdString()}, {"#len", "60000"}};
        QCOMPARE(videoQueueItem(entry, u"127.0.0.1"_s).title(), expected);
    }
};

} // namespace orvia::test

using orvia::test::PlayerStateCapsTest;
ORVIA_TEST(PlayerStateCapsTest)
#include "player_state_caps_test.moc"
