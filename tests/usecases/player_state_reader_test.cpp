/*
 * Checks that a reader which reuses its earlier mapping still gives the same PlaybackState as a
 * fresh call of mapPlayerState. A table row holds a change to make between two reads by the same
 * reader; the second result is compared with the full mapping, and the mapped count tells whether
 * the reader took the short way. The decoder inside the reader is watched too, as the same record
 * text should not be parsed twice. The last test moves the position step by step and checks the
 * times as numbers.
 */
#include "test_registry.h"
#include "usecases/player_state_mapping.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace state_reader_test_detail {

// A playing track with a sub-app record, its position `position` and buffer `buffer`.
PlayerStateResponse playing(const QString &position, const QString &buffer = u"5"_s)
{
    // The times are milliseconds as text, 240000 for the 240 seconds in the record, while the
    // buffer is in seconds.
    return PlayerStateResponse{.titleName = u"Song"_s,
        .artistName = u"Singer"_s,
        .albumName = u"Record"_s,
        .thumbnail = QList<std::optional<QString>>{u"http://art.test/a.jpg"_s, u"isHires:true"_s},
        .isPlaying = true,
        .curPosition = position,
        .duration = u"240000"_s,
        .buf = buffer,
        .playType = u"TIDAL"_s,
        .subAppCurrentData = uR"({"id":"77","album":{"id":"9"},"duration":240})"_s};
}

using Change = std::function<void(PlayerStateResponse &, PlayerStateMappingContext &)>;

} // namespace state_reader_test_detail

namespace reader_detail = state_reader_test_detail;

class PlayerStateReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A second answer after a first one: the reader gives what mapPlayerState gives, and maps
    // it whole only when more than its position and buffer changed, or the context did.
    void readsAsTheMappingDoesMappingOnlyWhatChanged_data()
    {
        QTest::addColumn<reader_detail::Change>("change");
        // Full mappings after both reads: 1 means that the second read reused the first one's
        // mapping, 2 that it mapped afresh.
        QTest::addColumn<int>("mapped");
        const auto none = [](PlayerStateResponse &, PlayerStateMappingContext &) {};
        QTest::newRow("the same answer") << reader_detail::Change(none) << 1;
        QTest::newRow("the position moves") << reader_detail::Change(
            [](PlayerStateResponse &reply, PlayerStateMappingContext &) {
                // From 61000 to 61500 ms, with nothing else touched, so the count stays at 1.
                reply.curPosition = u"61500"_s;
            }) << 1;
        QTest::newRow("the position and buffer move") << reader_detail::Change(
            [](PlayerStateResponse &reply, PlayerStateMappingContext &) {
                reply.curPosition = u"62000"_s;
                reply.buf = u"9"_s;
            }) << 1;
        QTest::newRow("another title") << reader_detail::Change(
            [](PlayerStateResponse &reply, PlayerStateMappingContext &) {
                reply.titleName = u"Other"_s;
                // The position moves along with the title, to show that a cheap change does not
                // hide one that needs the full mapping.
                reply.curPosition = u"0"_s;
            }) << 2;
        QTest::newRow("another sub-app record") << reader_detail::Change(
            [](PlayerStateResponse &reply, PlayerStateMappingContext &) {
                reply.subAppCurrentData = uR"({"id":"78"})"_s;
            }) << 2;
        QTest::newRow("paused") << reader_detail::Change(
            [](PlayerStateResponse &reply, PlayerStateMappingContext &) {
                reply.isPlaying = false;
            }) << 2;
        QTest::newRow("seconds under ROON") << reader_detail::Change(
            [](PlayerStateResponse &reply, PlayerStateMappingContext &) {
                reply.playType = u"ROON"_s;
                // Here 61 means seconds, where the first read had 61000 milliseconds, so an
                // earlier mapping made under TIDAL cannot simply be moved along.
                reply.curPosition = u"61"_s;
            }) << 2;
        QTest::newRow("another previous source") << reader_detail::Change(
            [](PlayerStateResponse &reply, PlayerStateMappingContext &context) {
                // The same move as in the position row, which counts 1; the changed context alone
                // brings it to 2.
                reply.curPosition = u"61500"_s;
                context.previousSourceType = u"RADIO"_s;
            }) << 2;
        QTest::newRow("another device address") << reader_detail::Change(
            [](PlayerStateResponse &, PlayerStateMappingContext &context) {
                // The answer stays the same, so this row shows that the context is compared even
                // then.
                context.deviceIp = u"127.0.0.9"_s;
            }) << 2;
    }
    void readsAsTheMappingDoesMappingOnlyWhatChanged()
    {
        QFETCH(reader_detail::Change, change);
        QFETCH(int, mapped);
        PlayerStateMappingContext context{.deviceIp = u"127.0.0.8"_s};
        PlayerStateResponse reply = reader_detail::playing(u"61000"_s);
        // One reader serves both reads; a new one for the second read would have nothing to reuse.
        PlayerStateReader reader;
        // Settles the starting point, so that a failure after the change can be put down to the
        // second read.
        QCOMPARE(reader.read(reply, context),
            mapPlayerState(
                reply, player_extraction::decodeSubAppText(*reply.subAppCurrentData), context));
        // Edits the reply and context in place, so the expected state below is mapped from the
        // same altered input that the reader gets.
        change(reply, context);
        const PlaybackState second = reader.read(reply, context);
        QCOMPARE(second,
            mapPlayerState(
                reply, player_extraction::decodeSubAppText(*reply.subAppCurrentData), context));
        QCOMPARE(reader.mappedCount(), mapped);
        // The record is decoded once for each text it was given.
        QCOMPARE(reader.decoder().decodedCount(),
            reply.subAppCurrentData == reader_detail::playing({}).subAppCurrentData ? 1 : 2);
    }

    // Many moving positions in a row keep giving the mapping's times.
    void followsAMovingPosition()
    {
        const PlayerStateMappingContext context;
        PlayerStateReader reader;
        // Eleven reads, half of a second apart, so that positions such as 1500 also show the whole
        // seconds being cut to 1.
        for (int ms = 0; ms <= 5000; ms += 500) {
            const PlayerStateResponse reply
                = reader_detail::playing(QString::number(ms), QString::number(ms / 1000));
            const PlaybackState read = reader.read(reply, context);
            QCOMPARE(read.positionMs, ms);
            QCOMPARE(read.positionSec, ms / 1000);
            // The buffer is counted on top of the position: at 3000 ms with a buffer of 3 the
            // result is 6.
            QCOMPARE(read.bufferSec, ms / 1000 + ms / 1000);
            QCOMPARE(read.durationSec, 240);
        }
        // The first read maps in full, and the ten after it only move the position and buffer.
        QCOMPARE(reader.mappedCount(), 1);
    }
};

} // namespace orvia::test

using orvia::test::PlayerStateReaderTest;
ORVIA_TEST(PlayerStateReaderTest)
#include "player_state_reader_test.moc"
