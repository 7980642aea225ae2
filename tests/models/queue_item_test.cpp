/*
 * Checks how stored settings map to queue modes, and that a QueueItem gives back what was put into
 * it. The mode tests convert numbers to modes and back. The item tests build entries from a Fields
 * value, alone or packed into shared blocks through QueueItemBlocks, and compare them by getter,
 * as whole Fields and by equality. Copies of an entry may share its block, so a good part of the
 * checks is that changing one leaves its neighbours alone.
 */
#include "models/queue_item.h"
#include "models/queue_play_mode.h"
#include "test_registry.h"

#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class QueueItemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modesFromTheStoredSetting_data()
    {
        // Modes are held as ints so that the third column can use -1 for no from mode.
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("playMode");
        QTest::addColumn<int>("fromMode"); // -1: none

        QTest::addRow("12") << 12 << int(QueuePlayMode::replace) << -1;
        QTest::addRow("13") << 13 << int(QueuePlayMode::lastAdd) << -1;
        // A number that is no play type falls back to directAdd, as 0 does in the last row, so
        // reading a setting gives a usable mode for these too.
        QTest::addRow("14 is no play type") << 14 << int(QueuePlayMode::directAdd) << -1;
        QTest::addRow("15") << 15 << int(QueuePlayMode::directAdd) << -1;
        QTest::addRow("16") << 16 << int(QueuePlayMode::nextAdd) << -1;
        // From 17 to 19 both functions have an answer: the play mode is the directAdd fallback,
        // and the from mode tells the three apart.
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
        // The way back from mode to number. It is not a full inverse of the setting: 14 reads as
        // directAdd, which is sent as 15.
        QCOMPARE(queuePlayModePlayType(QueuePlayMode::replace), 12);
        QCOMPARE(queuePlayModePlayType(QueuePlayMode::lastAdd), 13);
        QCOMPARE(queuePlayModePlayType(QueuePlayMode::directAdd), 15);
        QCOMPARE(queuePlayModePlayType(QueuePlayMode::nextAdd), 16);
        // This loop proves only that both directions agree; the numbers 17, 18 and 19 themselves
        // are fixed by the table above.
        for (const auto mode : {QueueFromMode::play, QueueFromMode::clean, QueueFromMode::end}) {
            QCOMPARE(queueFromModeFromSetting(queueFromModePlayType(mode)), mode);
        }
        QCOMPARE(
            queuePlayModeLabelKey(QueuePlayMode::directAdd), u"a_song_music_play_queue_direct"_s);
        QCOMPARE(queueFromModeLabelKey(QueueFromMode::clean), u"clean_and_queue_from_end"_s);
    }

    void copyTakesEmptyValuesButKeepsAbsentOnes()
    {
        const QueueItem item({.playTag = u"TIDAL"_s,
            .addTime = 1736940000000,
            .title = u"Says"_s,
            .artist = u"Nils Frahm"_s,
            .trackJson = R"({"id":77})",
            .durationSec = 498,
            .trackKey = u"77"_s});
        // QString() and 0 are values like others here, so they overwrite. The artist is not named,
        // hence absent, and stays as it was.
        const QueueItem blanked = item.copyWith({.title = QString(), .durationSec = 0});
        QCOMPARE(blanked.title(), QString());
        QCOMPARE(blanked.durationSec(), 0);
        QCOMPARE(blanked.artist(), item.artist());
        QVERIFY(blanked != item);
        QCOMPARE(item.copyWith({}), item);
        QueueItem otherKey = item;
        // An absent key must differ from "77", so the optional key takes part in equality.
        otherKey.setTrackKey(std::nullopt);
        QVERIFY(otherKey != item);
    }

    void everyFieldComesBackAsGiven_data()
    {
        QTest::addColumn<QueueItem::Fields>("fields");

        // Besides texts outside ASCII, this row has the largest 64-bit time and a negative
        // duration, so neither may be narrowed or taken as unsigned. The JSON is given as UTF-8
        // bytes, unlike the other texts.
        QTest::addRow("every field set, texts not ASCII")
            << QueueItem::Fields{.playTag = u"TIDAL"_s,
                   .addTime = std::numeric_limits<qint64>::max(),
                   .title = u"밤편지 – Ünïcödé 🎵"_s,
                   .artist = u"아이유"_s,
                   .imageUrl = u"http://192.168.0.20/v1/albumarts/é/0"_s,
                   .trackJson = u"{\"title\":\"밤편지\",\"id\":7}"_s.toUtf8(),
                   .durationSec = -1,
                   .quality = u"Hi-Res"_s,
                   .isExplicit = true,
                   .clientKey = u"ключ"_s,
                   .trackKey = u"7"_s,
                   .path = u"/storage/USB1/音楽/a.flac"_s};
        QTest::addRow("nothing set") << QueueItem::Fields{};
        // Must stay distinct from the row above: there the three optional keys are absent, here
        // they are present and empty.
        QTest::addRow("keys present but empty") << QueueItem::Fields{
            .title = u"A"_s, .clientKey = QString(), .trackKey = QString(), .path = QString()};
        // With this row and the next, a mix-up of which optional keys are present would show, as
        // one key alone could come back under another's name.
        QTest::addRow("only the last key") << QueueItem::Fields{.trackJson = "x", .path = u"/p"_s};
        QTest::addRow("only the first key") << QueueItem::Fields{.clientKey = u"k"_s};
        // The _s literal knows its length and keeps what follows the NUL. The byte array needs the
        // explicit 3, as it would otherwise stop after the brace.
        QTest::addRow("texts that hold a NUL") << QueueItem::Fields{.title = QString(u"a\0b"_s),
            .trackJson = QByteArray("{\0}", 3),
            .trackKey = QString(u"\0"_s)};

        // Lengths at the edges of one, two and three bytes of their stored form, and past them.
        for (const qsizetype length : {127, 128, 16'383, 16'384, 70'000}) {
            // The title is one character shorter and the path one longer, so the round for 127
            // also tries 126 and 128. The é takes two bytes in UTF-8, which sets byte count and
            // character count apart.
            QTest::addRow("texts of %lld bytes", qlonglong(length))
                << QueueItem::Fields{.playTag = QString(length, u'p'),
                       .title = QString(length - 1, u'é'),
                       .imageUrl = QString(length, u'i'),
                       .trackJson = QByteArray(length, '{'),
                       .quality = QString(1, u'q'),
                       .path = QString(length + 1, u'/')};
        }
    }

    // A queue near the file cap is a quarter of a million entries: each one's own part, beside
    // its texts, stays at 32 bytes.
    void anEntryHoldsItsTextsElsewhere() { QCOMPARE_LE(sizeof(QueueItem), std::size_t(32)); }

    // Each way an entry is made and changed gives back exactly what it was given: on its own,
    // packed with others in one shared block, and copied then changed, which leaves the entries
    // it shared a block with as they were.
    void everyFieldComesBackAsGiven()
    {
        QFETCH(QueueItem::Fields, fields);
        const QueueItem alone(fields);
        // Checks the entry as a whole first, then getter by getter, as fields() and the single
        // getters could each go wrong alone.
        QCOMPARE(alone.fields(), fields);
        QCOMPARE(alone.playTag(), fields.playTag);
        QCOMPARE(alone.addTime(), fields.addTime);
        QCOMPARE(alone.title(), fields.title);
        QCOMPARE(alone.artist(), fields.artist);
        QCOMPARE(alone.imageUrl(), fields.imageUrl);
        QCOMPARE(alone.trackJsonUtf8(), fields.trackJson);
        QCOMPARE(alone.trackJson(), QString::fromUtf8(fields.trackJson));
        QCOMPARE(alone.durationSec(), fields.durationSec);
        QCOMPARE(alone.quality(), fields.quality);
        QCOMPARE(alone.isExplicit(), fields.isExplicit);
        QCOMPARE(alone.clientKey(), fields.clientKey);
        QCOMPARE(alone.trackKey(), fields.trackKey);
        QCOMPARE(alone.path(), fields.path);

        const QueueItem::Fields neighbour{.title = u"neighbour"_s, .trackKey = u"n"_s};
        // More than a block's worth, so that the entries span blocks.
        const int count = int(QueueItemBlocks::BlockBytes / 16);
        QList<QueueItem> packed(count);
        {
            // The inner scope ends the packer before anything is read: the entries have to keep
            // their blocks alive by themselves.
            QueueItemBlocks blocks;
            // Odd positions get the row's fields and even ones the neighbour, so each tested entry
            // lies between two different ones.
            for (int i = 0; i < count; ++i)
                blocks.add(packed[i], i % 2 ? fields : neighbour);
        }
        for (int i = 0; i < count; ++i) {
            QCOMPARE(packed.at(i).fields(), i % 2 ? fields : neighbour);
            // Equality goes by content, not by the block an entry lives in. The second half of the
            // condition covers a row whose fields happen to equal the neighbour's.
            QCOMPARE(packed.at(i) == alone, bool(i % 2) || QueueItem(neighbour) == alone);
        }

        // Emptied texts, then a text set after them (which copies the others as they read).
        QueueItem changed = packed.at(1);
        // Sets path to absent while the image address becomes present but empty; expected below
        // repeats that difference.
        changed.setPath(std::nullopt);
        changed.setClientKey(u""_s);
        changed.setImageUrl(QString());
        QueueItem::Fields expected = fields;
        expected.path = std::nullopt;
        expected.clientKey = QString();
        expected.imageUrl = QString();
        QCOMPARE(changed.fields(), expected);
        // Setting a text after others were emptied must not bring their old contents back.
        changed.setTitle(u"changed"_s);
        expected.title = u"changed"_s;
        QCOMPARE(changed.fields(), expected);
        QCOMPARE(changed, QueueItem(expected));
        // The copy came from position 1, so that entry and those on both sides must still read as
        // packed.
        QCOMPARE(packed.at(1).fields(), fields);
        QCOMPARE(packed.at(0).fields(), neighbour);
        QCOMPARE(packed.at(2).fields(), neighbour);
    }
};

} // namespace orvia::test

using orvia::test::QueueItemTest;
ORVIA_TEST(QueueItemTest)
#include "queue_item_test.moc"
