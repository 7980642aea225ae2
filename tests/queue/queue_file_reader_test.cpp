#include "core/json.h"
#include "data/dtos/queue_file_map.h"
#include "data/dtos/queue_file_reader.h"
#include "data/dtos/queue_item_parser.h"
#include "data/dtos/queue_json.h"
#include "queue_file_sample.h"
#include "test_registry.h"

#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <atomic>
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

// The same tree down to the kind of every value: signed and unsigned integers and reals apart,
// members in the same order.
bool sameTree(const Json &a, const Json &b)
{
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_object()) {
        for (auto x = a.items().begin(), y = b.items().begin(); x != a.items().end(); ++x, ++y) {
            if (x.key() != y.key() || !sameTree(x.value(), y.value()))
                return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!sameTree(a.at(i), b.at(i)))
                return false;
        }
        return true;
    }
    return a == b;
}

// A list of `count` sample entries with `element` put in the middle.
QByteArray withElementAmid(int count, const QByteArray &element)
{
    QByteArray text = queueFileSample(count);
    const qsizetype middle = text.indexOf(",{\"PLAY_TAG\"", text.size() / 2);
    text.insert(middle, ',' + element);
    return text;
}

// A list of `count` sample entries with `element` before the first entry and after every
// `every`-th: elements that are no entries, in each of the runs a large list is read in.
QByteArray withElementEvery(int count, int every, const QByteArray &element)
{
    const Json sample = *parseJson(queueFileSample(count));
    const Json extra = *parseJson(element);
    Json entries = Json::array({extra});
    for (int i = 0; i < count; ++i) {
        entries.push_back(sample.at(size_t(i)));
        if ((i + 1) % every == 0)
            entries.push_back(extra);
    }
    return toJsonBytes(entries);
}
// `text` read from a file of its own, the entries leaving their track records in it; the file
// goes, and the entries keep it open.
QList<QueueItem> readFromFile(const QByteArray &text)
{
    QTemporaryFile file;
    if (!file.open() || file.write(text) != text.size() || !file.flush())
        return {};
    const QueueFileMap map(file);
    const QueueFileReader::TrackFile trackFile{
        .file = QueueTrackFile::duplicate(file.handle()), .start = map.bytes().data()};
    return QueueItemParser::parseFile(map.bytes(), StreamerAddress, {}, &trackFile);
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
        QTest::addRow("no entries in every run of a large list") << withElementEvery(
            6 * QueueFileReader::BatchEntries + 3, 97, "[{\"PLAY_TAG\":\"A\"}]"_ba);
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

    // Each entry and each track record written as text is read by the queue's own reader: it
    // must read and refuse exactly what the library's parser does.
    void readsATextAsTheParserDoes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addRow("members") << R"({"a":1,"b":"x","c":[true,false,null],"d":{}})"_ba;
        QTest::addRow("repeated names") << R"({"a":1,"b":2,"a":{"c":3}})"_ba;
        QTest::addRow("white space") << " \t\r\n{ \"a\" :\n[ 1 , 2 ] }\r\n"_ba;
        QTest::addRow("byte-order mark") << "\xEF\xBB\xBF{\"a\":1}"_ba;
        QTest::addRow("half a byte-order mark") << "\xEF\xBB{}"_ba;
        QTest::addRow("empty") << ""_ba;
        QTest::addRow("only white space") << "  \n"_ba;
        QTest::addRow("form feed is no white space") << "\x0C{}"_ba;
        QTest::addRow("short escapes") << "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]"_ba;
        QTest::addRow("unicode escapes") << R"(["\u0041\u00e9\u00C9\u4e2d\ud83d\ude00\u0000"])"_ba;
        QTest::addRow("lone high surrogate") << R"(["\ud83d"])"_ba;
        QTest::addRow("high surrogate, then no low one") << R"(["\ud83d\u0041"])"_ba;
        QTest::addRow("lone low surrogate") << R"(["\ude00"])"_ba;
        QTest::addRow("bad hex digit") << R"(["\u12G4"])"_ba;
        QTest::addRow("short unicode escape") << R"(["\u12"])"_ba;
        QTest::addRow("unknown escape") << R"(["\x"])"_ba;
        QTest::addRow("control character") << "[\"a\x01"
                                              "b\"]"_ba;
        QTest::addRow("delete character") << "[\"a\x7F b\"]"_ba;
        QTest::addRow("NUL outside a text") << QByteArray("[1,\0]", 5);
        QTest::addRow("UTF-8 of every length") << u"[\"é中😀\"]"_s.toUtf8();
        QTest::addRow("overlong UTF-8") << "[\"\xC0\xAF\"]"_ba;
        QTest::addRow("surrogate in UTF-8") << "[\"\xED\xA0\x80\"]"_ba;
        QTest::addRow("beyond the last code point") << "[\"\xF4\x90\x80\x80\"]"_ba;
        QTest::addRow("cut UTF-8") << "[\"\xE4\xB8\"]"_ba;
        QTest::addRow("stray continuation byte") << "[\"\x80\"]"_ba;
        QTest::addRow("UTF-8 broken by an escape") << "[\"\xC3\\u00A9\"]"_ba;
        QTest::addRow("integers")
            << "[0,-0,12,-12,9223372036854775807,-9223372036854775808,18446744073709551615]"_ba;
        QTest::addRow("integers too large") << "[18446744073709551616,-9223372036854775809]"_ba;
        QTest::addRow("reals") << "[1.5,-1.5e3,1E+2,2e-2,0.0,1e-400]"_ba;
        QTest::addRow("real too large") << "[1e400]"_ba;
        for (const char *number : {"01", "1.", ".5", "-", "+1", "1e", "1e+", "0x1", "-01", "1.e2"})
            QTest::addRow("number %s", number) << "[" + QByteArray(number) + "]";
        for (const char *word : {"tru", "nul", "truex", "True", "fals"})
            QTest::addRow("word %s", word) << "[" + QByteArray(word) + "]";
        QTest::addRow("trailing comma in a list") << "[1,2,]"_ba;
        QTest::addRow("trailing comma in an object") << R"({"a":1,})"_ba;
        QTest::addRow("missing colon") << R"({"a" 1})"_ba;
        QTest::addRow("name without quotes") << "{a:1}"_ba;
        QTest::addRow("name not a text") << "{1:1}"_ba;
        QTest::addRow("missing comma") << "[1 2]"_ba;
        QTest::addRow("unclosed object") << R"({"a":1)"_ba;
        QTest::addRow("unclosed text") << "{\"a\":\"1}"_ba;
        QTest::addRow("text after the value") << R"({"a":1}x)"_ba;
        QTest::addRow("two values") << "{} {}"_ba;
        QTest::addRow("a bare text") << R"("t")"_ba;
        QTest::addRow("nested to the limit") << nested(MaximumJsonDepth);
        QTest::addRow("nested past the limit") << nested(MaximumJsonDepth + 1);
        QTest::addRow("objects nested past the limit")
            << QByteArray(MaximumJsonDepth, '{').replace("{", "{\"a\":") + "{}"
                + QByteArray(MaximumJsonDepth, '}');
    }
    void readsATextAsTheParserDoes()
    {
        QFETCH(QByteArray, text);
        const std::optional<Json> expected = parseJson(text);
        const std::optional<Json> read
            = queue_json::readText(std::string_view(text.constData(), size_t(text.size())));
        QCOMPARE(read.has_value(), expected.has_value());
        if (expected)
            QVERIFY2(sameTree(*read, *expected), read->dump().c_str());
    }

    // A large file read again gives the same items, whichever thread read which entries.
    void readsALargeFileTheSameEveryTime()
    {
        const QByteArray text = queueFileSample(20 * QueueFileReader::BatchEntries);
        const QList<QueueItem> first = QueueItemParser::parseFile(text, StreamerAddress);
        QCOMPARE(first.size(), 20 * QueueFileReader::BatchEntries);
        QCOMPARE(QueueItemParser::parseFile(text, StreamerAddress), first);
        QCOMPARE(first.last().addTime(), 1'700'000'000 + 20 * QueueFileReader::BatchEntries - 1);
    }

    // A mapped file whose pages are given back while it is read gives the items a read from
    // memory gives, and only its own bytes are given back.
    void readsAMappedFileWhileGivingItsPagesBack()
    {
        const QByteArray text = queueFileSample(24'000);
        QVERIFY(text.size() > 2 * QueueFileReader::ReleaseBytes);
        QTemporaryFile file;
        QVERIFY(file.open() && file.write(text) == text.size() && file.flush());
        const QueueFileMap map(file);
        QVERIFY(map.isMapped());
        const QByteArrayView bytes = map.bytes();
        std::atomic<qsizetype> released = 0;
        std::atomic<bool> inside = true;
        const QList<QueueItem> items
            = QueueItemParser::parseFile(bytes, StreamerAddress, [&](QByteArrayView part) {
                  inside = inside && part.cbegin() >= bytes.cbegin() && part.cend() <= bytes.cend();
                  released += part.size();
                  map.release(part);
              });
        QVERIFY(inside);
        // Both passes, the one that finds the entries and the one that reads them, give back.
        QVERIFY(released > text.size());
        QCOMPARE(items, QueueItemParser::parseFile(text, StreamerAddress));
    }

    // Entries read from a file leave their track records there: each reads back as the parse
    // of the same text in memory gave it, in whatever form the file wrote it, and still does
    // once the file's path holds another file.
    void readsTrackRecordsBackFromTheirFile_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("compact object") << QByteArray(
            "{\"PLAY_TAG\":\"TIDAL\",\"addTime\":1,\"track\":{\"id\":7,\"title\":\"A\"}}");
        QTest::newRow("object with spaces") << QByteArray(
            "{\"PLAY_TAG\":\"TIDAL\",\"track\" : { \"id\" : 1 , \"t\" : [ 1, 2 ] } }");
        QTest::newRow("object with escapes") << QByteArray(
            "{\"PLAY_TAG\":\"X\",\"track\":{\"title\":\"caf\\u00e9 \\\"q\\\" \\/ \\\\ \\t\"}}");
        QTest::newRow("object in UTF-8") << QByteArray(
            "{\"PLAY_TAG\":\"X\",\"track\":{\"title\":\"caf\xC3\xA9 \xF0\x9F\x8E\xB5\"}}");
        QTest::newRow("object with numbers")
            << QByteArray("{\"PLAY_TAG\":\"X\",\"track\":{\"a\":1.50,\"b\":-0,\"c\":1e2,\"d\":"
                          "18446744073709551615}}");
        QTest::newRow("string") << QByteArray(
            "{\"PLAY_TAG\":\"QOBUZ\",\"track\":\"{\\\"id\\\":3,\\\"title\\\":\\\"B\\\"}\"}");
        QTest::newRow("string with escapes")
            << QByteArray("{\"PLAY_TAG\":\"QOBUZ\",\"track\":\"{\\\"t\\\":\\\"\\ud83c\\udfb5 "
                          "\\u00E9\\n\\t\\/\\\\\\\\ \\\\\\\"x\\\\\\\"\\\"}\"}");
        QTest::newRow("string with a NUL escape")
            << QByteArray("{\"PLAY_TAG\":\"QOBUZ\",\"track\":\"{\\\"t\\\":\\\"a\\u0000b\\\"}\"}");
        QTest::newRow("string of no JSON")
            << QByteArray("{\"PLAY_TAG\":\"USB\",\"track\":\"not json\"}");
        QTest::newRow("key written with an escape")
            << QByteArray("{\"PLAY_TAG\":\"X\",\"tr\\u0061ck\":{\"id\":5}}");
        QTest::newRow("key twice")
            << QByteArray("{\"PLAY_TAG\":\"X\",\"track\":{\"id\":1},\"track\":{\"id\":2}}");
        QTest::newRow("nested key first") << QByteArray(
            "{\"PLAY_TAG\":\"X\",\"meta\":{\"track\":{\"id\":0}},\"track\":{\"id\":9}}");
        QTest::newRow("key inside a text first") << QByteArray(
            "{\"title\":\"\\\"track\\\":{\\\"id\\\":0}\",\"track\":{\"id\":1},\"PLAY_TAG\":\"X\"}");
        QTest::newRow("null") << QByteArray("{\"PLAY_TAG\":\"X\",\"track\":null}");
        QTest::newRow("empty string") << QByteArray("{\"PLAY_TAG\":\"X\",\"track\":\"\"}");
        QTest::newRow("no track") << QByteArray("{\"PLAY_TAG\":\"X\",\"title\":\"T\"}");
    }

    void readsTrackRecordsBackFromTheirFile()
    {
        QFETCH(QByteArray, entry);
        // Over a batch, so that several runs read it.
        const QByteArray text = withElementAmid(3 * QueueFileReader::BatchEntries, entry);
        const QList<QueueItem> expected = QueueItemParser::parseFile(text, StreamerAddress);
        QTemporaryFile file;
        QVERIFY(file.open() && file.write(text) == text.size() && file.flush());
        QList<QueueItem> items;
        {
            const QueueFileMap map(file);
            QVERIFY(map.isMapped());
            const QueueFileReader::TrackFile trackFile{
                .file = QueueTrackFile::duplicate(file.handle()), .start = map.bytes().data()};
            QVERIFY(trackFile.file);
            items = QueueItemParser::parseFile(map.bytes(), StreamerAddress, {}, &trackFile);
        }
        // Another file at the path: the entries read the one they came from.
        const QString path = file.fileName();
        file.close();
        QVERIFY(QFile::remove(path));
        QFile other(path);
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write(QByteArray(text.size(), 'x')));
        other.close();

        QCOMPARE(items.size(), expected.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            QCOMPARE(items.at(i).trackJsonUtf8(), expected.at(i).trackJsonUtf8());
            QCOMPARE(items.at(i).hasTrackJson(), expected.at(i).hasTrackJson());
            QCOMPARE(items.at(i).trackJsonHash(), expected.at(i).trackJsonHash());
            QVERIFY(QueueItem::sameTrackJson(items.at(i), expected.at(i)));
            QVERIFY(items.at(i).trackJsonIs(expected.at(i).trackJsonUtf8()));
            QCOMPARE(items.at(i).fields(), expected.at(i).fields());
        }
        QCOMPARE(items, expected);
        QFile::remove(path);
    }

    // The records are read from the file, not kept: a file cut short reads none of them, and
    // an entry given a record of its own holds that one.
    void holdsTrackRecordsInTheirFile()
    {
        const QByteArray text = queueFileSample(2 * QueueFileReader::BatchEntries);
        QTemporaryFile file;
        QVERIFY(file.open() && file.write(text) == text.size() && file.flush());
        QList<QueueItem> items;
        {
            const QueueFileMap map(file);
            const QueueFileReader::TrackFile trackFile{
                .file = QueueTrackFile::duplicate(file.handle()), .start = map.bytes().data()};
            items = QueueItemParser::parseFile(map.bytes(), StreamerAddress, {}, &trackFile);
        }
        const QList<QueueItem> expected = QueueItemParser::parseFile(text, StreamerAddress);
        QCOMPARE(items, expected);
        // Another text changed leaves the record where it is.
        QueueItem retitled = items.first();
        retitled.setTitle(u"Another title"_s);
        QCOMPARE(retitled.trackJsonUtf8(), expected.first().trackJsonUtf8());
        QVERIFY(file.resize(0));
        const auto readsNone = [](const QueueItem &item) {
            return !item.hasTrackJson() || item.trackJsonUtf8().isEmpty();
        };
        QVERIFY(std::all_of(items.cbegin(), items.cend(), readsNone));
        QVERIFY(readsNone(retitled));
        QueueItem changed = items.first();
        changed.setTrackJson(QString::fromUtf8(expected.first().trackJsonUtf8()));
        QCOMPARE(changed, expected.first());
    }

    // Entries packed one after another whose records sit in different files each read their
    // own, whichever file the entry before was in.
    void packedEntriesReadTheirOwnFiles()
    {
        QList<QTemporaryFile *> files;
        QList<QExplicitlySharedDataPointer<const QueueTrackFile>> opened;
        for (const char *record : {"{\"a\":1}", "{\"b\":2}"}) {
            auto *file = new QTemporaryFile(this);
            QVERIFY(file->open() && file->write(record) == 7 && file->flush());
            files.append(file);
            opened.append(QueueTrackFile::duplicate(file->handle()));
            QVERIFY(opened.last());
        }
        const QList<QByteArray> records = {"{\"a\":1}", "{\"b\":2}"};
        // Files in turn, then a run in one, then an entry that keeps its text between.
        const QList<int> order = {0, 1, 0, 0, 1, 1, -1, 1, 0};
        QList<QueueItem> packed(order.size());
        {
            QueueItemBlocks blocks;
            for (qsizetype i = 0; i < order.size(); ++i) {
                const QueueItem::Fields fields{.title = u"T%1"_s.arg(i), .trackJson = "{}"};
                if (order.at(i) < 0) {
                    blocks.add(packed[i], fields);
                    continue;
                }
                const QByteArray &record = records.at(order.at(i));
                const QueueItem::TrackPlace place{.offset = 0,
                    .size = quint32(record.size()),
                    .hash = QueueItem::trackHash(record)};
                blocks.add(packed[i], {.title = fields.title}, place, opened.at(order.at(i)));
            }
        }
        for (qsizetype i = 0; i < order.size(); ++i) {
            QCOMPARE(packed.at(i).title(), u"T%1"_s.arg(i));
            QCOMPARE(packed.at(i).trackJsonUtf8(),
                order.at(i) < 0 ? QByteArray("{}") : records.at(order.at(i)));
        }
        qDeleteAll(files);
    }

    // Two readings of a queue, each from its own file, hold the same entries but where a
    // record differs, though nothing else of the entry does.
    void comparesTwoReadingsByTheirRecords()
    {
        const QByteArray text = queueFileSample(2 * QueueFileReader::BatchEntries);
        QByteArray other = text;
        const qsizetype at = other.indexOf("AavN");
        QVERIFY(at > 0 && at < other.indexOf("addTime", other.indexOf("addTime") + 1));
        other[at + 3] = 'M';
        const QList<QueueItem> first = readFromFile(text);
        const QList<QueueItem> second = readFromFile(other);
        QCOMPARE(first.size(), 2 * QueueFileReader::BatchEntries);
        QCOMPARE(readFromFile(text), first);
        QCOMPARE(second.size(), first.size());
        QVERIFY(first.first() != second.first());
        QVERIFY(!QueueItem::sameTrackJson(first.first(), second.first()));
        QCOMPARE(first.first().title(), second.first().title());
        QCOMPARE(second.mid(1), first.mid(1));
    }
};

ORVIA_TEST(QueueFileReaderTest)

} // namespace orvia::test

#include "queue_file_reader_test.moc"
