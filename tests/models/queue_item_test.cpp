#include "models/queue_item.h"
#include "models/queue_play_mode.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class QueueItemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modesFromTheStoredSetting_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("playMode");
        QTest::addColumn<int>("fromMode"); // -1: none

        QTest::addRow("12") << 12 << int(QueuePlayMode::replace) << -1;
        QTest::addRow("13") << 13 << int(QueuePlayMode::lastAdd) << -1;
        QTest::addRow("14 is no play type") << 14 << int(QueuePlayMode::directAdd) << -1;
        QTest::addRow("15") << 15 << int(QueuePlayMode::directAdd) << -1;
        QTest::addRow("16") << 16 << int(QueuePlayMode::nextAdd) << -1;
        QTest::addRow("17") << 17 << int(QueuePlayMode::directAdd) << int(QueueFromMode::play);
        QTest::addRow("18") << 18 << int(QueuePlayMode::directAdd) << int(QueueFromMode::clean);
        QTest::addRow("19") << 19 << int(QueuePlayMode::directAdd) << int(QueueFromMode::end);
        QTest::addRow("0") << 0 << int(QueuePlayMode::directAdd) << -1;
    }

    void modesFromTheStoredSetting()
    {
        QFETCH(int, setting);
        QFETCH(int, playMode);
        QFETCH(int, fromMode);
        QCOMPARE(int(queuePlayModeFromSetting(setting)), playMode);
        const auto from = queueFromModeFromSetting(setting);
        QCOMPARE(from ? int(*from) : -1, fromMode);
    }

    void modesAreSentAsTheirPlayTypes()
    {
        QCOMPARE(queuePlayModePlayType(QueuePlayMode::replace), 12);
        QCOMPARE(queuePlayModePlayType(QueuePlayMode::lastAdd), 13);
        QCOMPARE(queuePlayModePlayType(QueuePlayMode::directAdd), 15);
        QCOMPARE(queuePlayModePlayType(QueuePlayMode::nextAdd), 16);
        for (const auto mode : {QueueFromMode::play, QueueFromMode::clean, QueueFromMode::end}) {
            QCOMPARE(queueFromModeFromSetting(queueFromModePlayType(mode)), mode);
        }
        QCOMPARE(
            queuePlayModeLabelKey(QueuePlayMode::directAdd), u"a_song_music_play_queue_direct"_s);
        QCOMPARE(queueFromModeLabelKey(QueueFromMode::clean), u"clean_and_queue_from_end"_s);
    }

    void copyTakesEmptyValuesButKeepsAbsentOnes()
    {
        const QueueItem item{.playTag = u"TIDAL"_s,
            .addTime = 1736940000000,
            .title = u"Says"_s,
            .artist = u"Nils Frahm"_s,
            .trackJson = uR"({"id":77})"_s,
            .durationSec = 498,
            .trackKey = u"77"_s};
        const QueueItem blanked = item.copyWith({.title = QString(), .durationSec = 0});
        QCOMPARE(blanked.title, QString());
        QCOMPARE(blanked.durationSec, 0);
        QCOMPARE(blanked.artist, item.artist);
        QVERIFY(blanked != item);
        QCOMPARE(item.copyWith({}), item);
        QueueItem otherKey = item;
        otherKey.trackKey = std::nullopt;
        QVERIFY(otherKey != item);
    }
};

} // namespace orvia::test

using orvia::test::QueueItemTest;
ORVIA_TEST(QueueItemTest)
#include "queue_item_test.moc"
