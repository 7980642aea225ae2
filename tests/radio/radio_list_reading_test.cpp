/*
 * Feeds raw answers, both well-formed and broken, to the channel-by-channel reader and checks the
 * result twice: against keys and a code written out by hand, then against what the tree reader
 * makes of the same bytes. Each data row supplies one answer, and the test function runs once per
 * row.
 */
#include "core/json_repair.h"
#include "services/cloud/radio_list_reading.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The streamer's list read channel by channel gives what reading its whole tree gives.
class RadioListReadingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAsTheWholeTreeReads_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("containCode");

        // The second channel has no radio_key, so its expected key "2" comes from _id; its nested
        // order value must not upset the reading.
        QTest::addRow("a list")
            << R"({"arr":[{"radio_key":"1","radio_nm":"A","radio_url":"u1"},{"_id":"2","radio_nm":"B","order":[1,{"x":2}]}],"containCode":"KR"})"_ba
            << QStringList{u"1"_s, u"2"_s} << u"KR"_s;
        QTest::addRow("values that are no channel")
            << R"({"containCode":82,"arr":[7,null,"x",[{"radio_key":"n"}],{"radio_key":"3"}]})"_ba
            << QStringList{u"3"_s} << u"82"_s;
        QTest::addRow("a repeated list keeps its last")
            << R"({"arr":[{"radio_key":"old"}],"arr":[{"radio_key":"new"}]})"_ba
            << QStringList{u"new"_s} << QString();
        // The last arr wins even when it is an object, so channel "a", already read by then, must
        // be dropped.
        QTest::addRow("a list that is not one")
            << R"({"arr":[{"radio_key":"a"}],"arr":{"radio_key":"b"}})"_ba << QStringList()
            << QString();
        QTest::addRow("lists deeper down are not the list")
            << R"({"data":{"arr":[{"radio_key":"d"}]},"arr":[]})"_ba << QStringList() << QString();
        QTest::addRow("a top that is a list")
            << R"([{"arr":[{"radio_key":"t"}]}])"_ba << QStringList() << QString();
        QTest::addRow("a bad string, repaired")
            << "{\"arr\":[{\"radio_key\":\"k\xFF\",\"radio_nm\":\"N\"}]}"_ba
            << QStringList{u"k\uFFFD"_s} << QString();
        // The first channel is complete, yet none is expected: channels gathered before the break
        // do not survive it.
        QTest::addRow("malformed: cut short")
            << R"({"arr":[{"radio_key":"1"},{"radio_key":"2")"_ba << QStringList() << QString();
        QTest::addRow("empty") << QByteArray() << QStringList() << QString();
    }

    void readsAsTheWholeTreeReads()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, keys);
        QFETCH(QString, containCode);
        const RadioUserChannels read = readUserChannelsAnswer(answer);
        // Holds for the malformed and empty rows too, which count as read with no channels.
        QVERIFY(read.ok);
        QStringList got;
        for (const RadioChItem &channel : read.channels)
            got.append(channel.radioKey());
        QCOMPARE(got, keys);
        // An absent code passes as empty here; the later comparison of the optionals tells the two
        // apart.
        QCOMPARE(read.containCode.value_or(QString()), containCode);
        // The same as the tree gives, record for record.
        const std::optional<Json> tree = parseJsonKeepingBadStrings(answer);
        // An answer that gives no tree is read as an empty object.
        const RadioUserChannels whole
            = RadioDioService::readUserChannels(tree ? *tree : Json::object());
        QCOMPARE(read.channels, whole.channels);
        QCOMPARE(read.containCode, whole.containCode);
        // Indexing whole.channels is in range because a differing list has already ended the test.
        for (qsizetype i = 0; i < read.channels.size(); ++i) {
            QCOMPARE(toJsonText(read.channels.at(i).toDeviceJson()),
                toJsonText(whole.channels.at(i).toDeviceJson()));
        }
    }
};

} // namespace orvia::test

using orvia::test::RadioListReadingTest;
ORVIA_TEST(RadioListReadingTest)

#include "radio_list_reading_test.moc"
