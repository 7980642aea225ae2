#include "core/json.h"
#include "data/dtos/queue_file_reader.h"
#include "data/dtos/queue_item_parser.h"
#include "queue_file_sample.h"
#include "test_registry.h"

#include <QTest>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {
const QString StreamerAddress = u"192.168.0.20"_s;

// What a parse gives: the items, or the error's text.
struct Reading
{
    QList<QueueItem> items = {};
    QString error = {};
};

// The file read whole into one tree, then entry by entry: what the reader must agree with.
Reading readWhole(const QByteArray &text)
{
    const std::optional<Json> root = parseJson(text);
    if (!root)
        return {.error = u"queue file is not valid JSON"_s};
    if (!root->is_array())
        return {.error = u"queue file is not a list"_s};
    return {.items = QueueItemParser::parseEntries(*root, StreamerAddress)};
}

Reading readStreamed(const QByteArray &text)
{
    try {
        return {.items = QueueItemParser::parseFile(text, StreamerAddress)};
    } catch (const QueueFileFormatError &error) {
        return {.error = QString::fromUtf8(error.what())};
    }
}

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// A list of `count` sample entries with `element` put in the middle.
QByteArray withElementAmid(int count, const QByteArray &element)
{
    QByteArray text = queueFileSample(count);
    const qsizetype middle = text.indexOf(",{\"PLAY_TAG\"", text.size() / 2);
    text.insert(middle, ',' + element);
    return text;
}
} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The queue file read element by element, on one thread or several, against the whole file
// read into one tree: the same items in the same order, and the same error.
class QueueFileReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatAWholeParseReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Each of the seven forms, as text and as an object record; long enough for threads.
        QTest::addRow("one of each form") << queueFileSample(7);
        QTest::addRow("one batch") << queueFileSample(QueueFileReader::BatchEntries);
        QTest::addRow("split among threads")
            << queueFileSample(3 * QueueFileReader::BatchEntries + 5);
        QTest::addRow("brackets, quotes and escapes inside strings")
            << "[{\"PLAY_TAG\":\"MUSIC\",\"track\":\"{\\\"#tit\\\":\\\"a ] } [ { , \\\\\\\" "
               "\\\\\\\\\\\"}\"},"
               " {\"PLAY_TAG\":\"TIDAL\",\"track\":{\"title\":\"\\\"]\\\"\",\"artists\":[[\"x\"],{\"name\":\"y\\\\\"}]}}]"_ba;
        QTest::addRow("scalars and lists among the entries")
            << "[1, -2.5e3, true, null, \"t\", [], [{\"a\":1}], {\"PLAY_TAG\":\"VIDEO\"}, {}]"_ba;
        QTest::addRow("white space everywhere")
            << "\xEF\xBB\xBF \r\n[ \t{ \"PLAY_TAG\" : \"MUSIC\" } ,\n{\"track\":{}}\r\n]\n"_ba;
        QTest::addRow("repeated member names")
            << "[{\"PLAY_TAG\":\"A\",\"PLAY_TAG\":\"QOBUZ\"}]"_ba;
        QTest::addRow("non-ASCII text")
            << u"[{\"PLAY_TAG\":\"MUSIC\",\"track\":{\"#tit\":\"한국어 ✓\"}}]"_s.toUtf8();
        QTest::addRow("nested to the limit") << nested(MaximumJsonDepth);
        QTest::addRow("empty list") << "[ ]"_ba;
        QTest::addRow("no list") << "{\"PLAY_TAG\":\"MUSIC\"}"_ba;
        QTest::addRow("a scalar") << "17"_ba;
    }
    void readsWhatAWholeParseReads()
    {
        QFETCH(QByteArray, text);
        const Reading whole = readWhole(text);
        const Reading streamed = readStreamed(text);
        QCOMPARE(streamed.error, whole.error);
        QCOMPARE(streamed.items.size(), whole.items.size());
        QCOMPARE(streamed.items, whole.items);
    }

    void refusesWhatAWholeParseRefuses_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addRow("trailing comma") << "[1,]"_ba;
        QTest::addRow("leading comma") << "[,1]"_ba;
        QTest::addRow("missing comma") << "[1 2]"_ba;
        QTest::addRow("unclosed list") << "[{\"a\":1}"_ba;
        QTest::addRow("text after the list") << "[1] x"_ba;
        QTest::addRow("second list") << "[1][2]"_ba;
        QTest::addRow("unterminated string") << "[\"a]"_ba;
        QTest::addRow("escape at the end") << "[\"a\\"_ba;
        QTest::addRow("crossed brackets") << "[{]}]"_ba;
        QTest::addRow("closing brace in the list") << "[1}"_ba;
        QTest::addRow("broken word") << "[tru]"_ba;
        QTest::addRow("broken number") << "[01]"_ba;
        QTest::addRow("control character in a string") << "[\"a\tb\"]"_ba;
        QTest::addRow("malformed UTF-8") << "[{\"PLAY_TAG\":\"\xC3\x28\"}]"_ba;
        QTest::addRow("half a byte-order mark") << "\xEF\xBB[1]"_ba;
        QTest::addRow("nested past the limit") << nested(MaximumJsonDepth + 1);
        QTest::addRow("broken entry amid a large list")
            << withElementAmid(4 * QueueFileReader::BatchEntries, "{\"PLAY_TAG\":}"_ba);
        QTest::addRow("broken text after a large list")
            << queueFileSample(2 * QueueFileReader::BatchEntries) + ",1]"_ba;
    }
    void refusesWhatAWholeParseRefuses()
    {
        QFETCH(QByteArray, text);
        const Reading whole = readWhole(text);
        QCOMPARE(whole.error, u"queue file is not valid JSON"_s);
        QCOMPARE(readStreamed(text).error, whole.error);
    }

    // A large file read again gives the same items, whichever thread read which entries.
    void readsALargeFileTheSameEveryTime()
    {
        const QByteArray text = queueFileSample(20 * QueueFileReader::BatchEntries);
        const QList<QueueItem> first = QueueItemParser::parseFile(text, StreamerAddress);
        QCOMPARE(first.size(), 20 * QueueFileReader::BatchEntries);
        QCOMPARE(QueueItemParser::parseFile(text, StreamerAddress), first);
        QCOMPARE(first.last().addTime, 1'700'000'000 + 20 * QueueFileReader::BatchEntries - 1);
    }
};

ORVIA_TEST(QueueFileReaderTest)

} // namespace orvia::test

#include "queue_file_reader_test.moc"
