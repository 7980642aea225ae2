/*
 * Runs the queue use cases against a fake streamer and checks what they return, what they send and
 * what they leave in the cache folder. init() gives each test its own QueueRig; a test fills the
 * fake's queue or reroutes one of its answers, runs a call to its end and compares the fake's
 * queue with the copy in memory and the cache files. The cache is a pair, the queue file and a
 * checksum file beside it, and a load that finds the checksum unchanged downloads nothing. Order
 * matters inside a test: loads that must succeed come before the route that makes later ones fail.
 */
#include "captured_log.h"
#include "core/busy_controller.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "repositories/process_streamer_rig.h"
#include "test_registry.h"
#include "usecases/queue_use_cases.h"
#include "usecases/video_queue.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace streamer_test_support;

namespace {
namespace ORVIA_UNIT {

// The track goes in as JSON text inside the entry, not as a nested object, so a reader has to
// parse twice to reach the title.
Json entry(const QString &title, qint64 addTime)
{
    Json track = Json::object();
    track["title"] = title;
    track["artist"] = "Someone";
    Json e = Json::object();
    e["PLAY_TAG"] = "TIDAL";
    e["addTime"] = addTime;
    e["track"] = toJsonText(track);
    return e;
}

QStringList titles(const QList<QueueItem> &items)
{
    QStringList all;
    for (const QueueItem &item : items)
        all.append(item.title());
    return all;
}

// A file that cannot be opened reads as empty, so a comparison with real content fails there.
// Empty bytes do not prove that a file is absent, which is why the tests for dropped caches ask
// QFile::exists instead.
QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The use case over a fake streamer holding a two-entry queue, caching in a folder of its own.
struct QueueRig
{
    // The body runs after all members are built, so reset() can already hand out busy, clock and
    // folder.
    QueueRig() : connection(streamer.connection()) { reset(); }

    // Replaces the use case and with it the copy in memory, while the folder, the clock and the
    // fake streamer stay. A test calls it to act out an app restart over the same cache files.
    void reset()
    {
        // The connection is passed as a function that reads the rig's member at each call, so a
        // test can change the address or the API version after the use case was built. It captures
        // this, so the rig must stay where it is; the test class holds it by pointer.
        queue = std::make_unique<QueueUseCases>(QueueUseCases::Inputs{.services = appDioServices(),
            .busy = busy,
            .clock = clock,
            .connection = [this] { return connection; },
            .cacheFolder = folder.path()});
    }

    // Runs the load to its end. A failed outcome becomes a default QueueLoad, so a test that needs
    // the outcome itself calls getQueue() directly, as the retry test does.
    QueueLoad load(QueueUseCases::LoadOptions options = {})
    {
        return run(queue->getQueue(std::move(options))).value.value_or(QueueLoad{});
    }

    // Counts the requests for the queue file since the last clearRequests(), including those
    // answered with an error or an unusable body.
    [[nodiscard]] int downloads() const
    {
        return int(streamer.fake.requestsTo(u"/total_queue_get_file"_s).size());
    }
    // Builds the path with the same function and folder as the use case, so the tests follow its
    // naming. The checksum lies at this path with .md5 added.
    [[nodiscard]] QString cachePath() const
    {
        return QueueUseCases::cacheFilePath(folder.path(), connection.ip.value_or(QString()));
    }

    // Declaration order is part of the setup: busy takes a reference to clock, and connection is
    // read from streamer. Destruction runs backwards, so queue goes first, while everything it was
    // given still exists.
    FakeClock clock;
    ProcessStreamerRig streamer;
    BusyController busy{clock};
    QTemporaryDir folder;
    DeviceConnection connection;
    std::unique_ptr<QueueUseCases> queue;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class QueueUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each test function and also before each data row, so rows share no
    // cache files and no recorded requests.
    void init() { m_rig = std::make_unique<QueueRig>(); }
    void cleanup() { m_rig.reset(); }

    void downloadsOnceWhileTheChecksumHolds()
    {
        QueueRig &rig = *m_rig;
        rig.streamer.fake.state().queue = {entry(u"A"_s, 1), entry(u"B"_s, 2)};

        const QueueLoad first = rig.load();
        QVERIFY(first.changed);
        QCOMPARE(titles(first.items), (QStringList{u"A"_s, u"B"_s}));
        QVERIFY(rig.queue->listConfirmed());
        // The cache keeps the body as the streamer sent it, byte for byte, not a list written out
        // again; otherwise its checksum could differ from the streamer's.
        QCOMPARE(fileText(rig.cachePath()), rig.streamer.fake.queueFile());
        QCOMPARE(
            fileText(rig.cachePath() + u".md5"_s), rig.streamer.fake.queueChecksum().toLatin1());

        // The fake's queue has not changed, so the checksum still fits. The load returns the same
        // items with changed false, and the download count stays at 1.
        const QueueLoad second = rig.load();
        QVERIFY(!second.changed);
        QCOMPARE(second.items, first.items);
        QCOMPARE(rig.downloads(), 1);
        QCOMPARE(rig.queue->peekCachedItems(), first.items);
    }

    void theCacheSurvivesARestart()
    {
        QueueRig &rig = *m_rig;
        rig.streamer.fake.state().queue = {entry(u"A"_s, 1)};
        const QueueLoad first = rig.load();
        rig.reset();
        // A new use case starts with no list in memory, and peeking does not read the cache file.
        // The answer is an empty optional, which differs from an empty queue.
        QVERIFY(!rig.queue->peekCachedItems());

        // This load has the cache files alone to work from: the stored checksum matches the
        // streamer's, so the items come from disk and the one download is still that of the first
        // use case.
        const QueueLoad again = rig.load();
        QVERIFY(!again.changed);
        QCOMPARE(again.items, first.items);
        QCOMPARE(rig.downloads(), 1);
        QVERIFY(rig.queue->listConfirmed());
    }

    void aNewChecksumDownloads()
    {
        QueueRig &rig = *m_rig;
        rig.streamer.fake.state().queue = {entry(u"A"_s, 1)};
        rig.load();
        // Changing the fake's queue also changes the checksum it reports, which is what makes the
        // next load download.
        rig.streamer.fake.state().queue.append(entry(u"C"_s, 3));

        const QueueLoad changed = rig.load();
        QVERIFY(changed.changed);
        QCOMPARE(titles(changed.items), (QStringList{u"A"_s, u"C"_s}));
        QCOMPARE(rig.downloads(), 2);
    }

    void forceDownloadSkipsTheChecksum()
    {
        QueueRig &rig = *m_rig;
        rig.streamer.fake.state().queue = {entry(u"A"_s, 1)};
        rig.load();
        // Forgets the requests of the first load, so the counts below belong to the forced one.
        // Without this the download count would be 2.
        rig.streamer.fake.clearRequests();
        // A forced download reports a change even though the queue is the same as before, because
        // nothing was compared.
        QVERIFY(rig.load({.forceDownload = true}).changed);
        QCOMPARE(rig.streamer.fake.requestsTo(u"/total_queue_get_checksum"_s).size(), 0);
        QCOMPARE(rig.downloads(), 1);
    }

    void aMissingFileIsAnEmptyQueue_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("error") << "error: no file"_ba;
        QTest::addRow("file not found") << "<html>File Not Found</html>"_ba;
    }
    void aMissingFileIsAnEmptyQueue()
    {
        QFETCH(QByteArray, body);
        QueueRig &rig = *m_rig;
        // The status is 200 in both rows, so the text of the body is the one sign that the file is
        // missing.
        rig.streamer.fake.route(streamer_port::QueueFile, "POST", u"/total_queue_get_file"_s,
            TestHttpServer::reply(200, body));
        // The fallback holds an item on purpose: a missing file is a definite empty queue, so the
        // fallback must not be shown in its place.
        const QueueLoad load
            = rig.load({.fallback = QList<QueueItem>{QueueItem({.title = u"old"_s})}});
        QVERIFY(load.changed);
        QVERIFY(load.items.isEmpty());
        // The cache gets an empty JSON array instead of the error text, so that a later read finds
        // a valid empty queue. The checksum beside it is that of these two bytes, not of the body
        // received.
        QCOMPARE(fileText(rig.cachePath()), "[]"_ba);
        QCOMPARE(fileText(rig.cachePath() + u".md5"_s),
            QCryptographicHash::hash("[]", QCryptographicHash::Md5).toHex());
        QVERIFY(rig.queue->listConfirmed());
    }

    // A missing file is told from the head of the body; a large queue is never read whole for
    // it, and an entry that mentions the words is no missing file.
    void onlyTheHeadOfABodyTellsAMissingFile_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        // 4 << 20 is 4,194,304 bytes, far more than the head that needs looking at.
        const QByteArray tail(4 << 20, 'x');
        // A count of -1 marks a body that stands for a missing file: the test then expects 0 items
        // and "[]" in the cache.
        QTest::addRow("page with a long tail") << "<html>File Not Found</html>"_ba + tail << -1;
        // The capital letter matters: together with the lower-case row of the test before, it
        // shows that case is ignored.
        QTest::addRow("error with a long tail") << "Error: "_ba + tail << -1;
        QList<Json> entries;
        for (int i = 0; i < 2000; ++i)
            entries.append(entry(u"Song"_s, i));
        // One last entry carries the words as its title, behind 2000 others. A search through the
        // whole body would take this queue for a missing file and lose 2001 entries.
        entries.append(entry(u"File Not Found"_s, 2000));
        QTest::addRow("words deep inside a queue") << toJsonBytes(Json(entries)) << 2001;
    }
    void onlyTheHeadOfABodyTellsAMissingFile()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QueueRig &rig = *m_rig;
        rig.streamer.fake.route(streamer_port::QueueFile, "POST", u"/total_queue_get_file"_s,
            TestHttpServer::reply(200, body));
        const QueueLoad load = rig.load();
        QVERIFY(load.changed);
        QCOMPARE(load.items.size(), std::max(count, 0));
        // A real queue is cached unchanged, and a missing one as an empty array.
        QCOMPARE(fileText(rig.cachePath()), count < 0 ? "[]"_ba : body);
        QVERIFY(rig.queue->listConfirmed());
    }

    // The body's text always had malformed UTF-8 replaced; it still is, for the items and the
    // cache alike.
    void readsABodyWithMalformedUtf8()
    {
        QueueRig &rig = *m_rig;
        // The literal is split because a hex escape takes all hex digits that follow it: written
        // in one piece, the b would become part of the escape. The byte FF never occurs in valid
        // UTF-8. The track is a nested object here, not text as in entry(), and its title is read
        // all the same.
        const QByteArray body = "[{\"PLAY_TAG\":\"TIDAL\",\"track\":{\"title\":\"a\xFF"
                                "b\"}}]"_ba;
        rig.streamer.fake.route(streamer_port::QueueFile, "POST", u"/total_queue_get_file"_s,
            TestHttpServer::reply(200, body));
        const QueueLoad load = rig.load();
        QCOMPARE(titles(load.items), QStringList{u"a\uFFFDb"_s});
        // The cache holds the repaired text. The single bad byte becomes U+FFFD, which takes three
        // bytes, so the file is two bytes longer than the body.
        QCOMPARE(fileText(rig.cachePath()), QString::fromUtf8(body).toUtf8());
    }

    void aBlankBodyFallsBackToTheCache()
    {
        QueueRig &rig = *m_rig;
        rig.streamer.fake.state().queue = {entry(u"A"_s, 1)};
        rig.load();
        // Drops the copy in memory, so what the load shows below must come from the cache file.
        rig.reset();
        // Makes the stored checksum stale. With a matching one the load would not ask for the file
        // and never meet the blank body.
        rig.streamer.fake.state().queue.append(entry(u"B"_s, 2));
        // White space with status 200 is treated as no answer, unlike "[]", which is an empty
        // queue.
        rig.streamer.fake.route(streamer_port::QueueFile, "POST", u"/total_queue_get_file"_s,
            TestHttpServer::reply(200, "  \n"));
        // The stale cache file is still what there is to show.
        const QueueLoad load = rig.load();
        QVERIFY(!load.changed);
        QCOMPARE(titles(load.items), QStringList{u"A"_s});
        // The items shown are known to be out of date, so the list does not count as confirmed by
        // the streamer.
        QVERIFY(!rig.queue->listConfirmed());
    }

    // The copy in memory stands in while the streamer's file cannot be read, and is still
    // whole after it did.
    void theCopyInMemoryOutlivesAFallBackToIt()
    {
        QueueRig &rig = *m_rig;
        // A reference into the fake's state: what is appended through it later changes the queue
        // the fake serves.
        QList<Json> &queue = rig.streamer.fake.state().queue;
        queue = {entry(u"A"_s, 1), entry(u"B"_s, 2)};
        rig.load();
        // The second load finds the checksum unchanged. The peek after it shows that answering
        // from the copy did not empty it.
        rig.load();
        const QStringList shown{u"A"_s, u"B"_s};
        QCOMPARE(titles(rig.queue->peekCachedItems().value_or(QList<QueueItem>())), shown);

        queue.append(entry(u"C"_s, 3));
        rig.streamer.fake.route(streamer_port::QueueFile, "POST", u"/total_queue_get_file"_s,
            TestHttpServer::reply(200, "  \n"));
        QCOMPARE(titles(rig.load().items), shown);
        // Handing the list out of a fallback must copy it. If the load had moved it into its
        // result, this peek would find nothing.
        QCOMPARE(titles(rig.queue->peekCachedItems().value_or(QList<QueueItem>())), shown);
    }

    void aFailedRefreshRetriesOnceAfterAPause()
    {
        QueueRig &rig = *m_rig;
        rig.streamer.fake.state().queue = {entry(u"A"_s, 1)};
        rig.streamer.fake.route(streamer_port::QueueFile, "POST", u"/total_queue_get_file"_s,
            TestHttpServer::reply(500));
        // The task is kept instead of awaited at once: it cannot finish until the fake clock moves
        // past the pause.
        QCoro::Task<Outcome<QueueLoad>> loading
            = catching(rig.queue->getQueue({.forceRefresh = true}));
        // The pause is the one timer left once the first try has failed.
        QVERIFY(waitUntil([&] { return rig.downloads() == 1 && rig.clock.pendingTimers() == 1; }));
        // The pause is 300 ms: after 299 there is still one request, and the last millisecond lets
        // the second try start.
        rig.clock.advance(299);
        QCOMPARE(rig.downloads(), 1);
        rig.clock.advance(1);
        const Outcome<QueueLoad> outcome = QCoro::waitFor(std::move(loading));
        QCOMPARE(rig.downloads(), 2);
        // Both tries got a 500, yet the outcome holds a value with changed false: a failed refresh
        // falls back and is not an error to the caller.
        QVERIFY(outcome.value && !outcome.value->changed);

        // Without the flag and with a working checksum there is no second try.
        rig.load();
        QCOMPARE(rig.downloads(), 3);
    }

    void editsCarryTheChecksumOfTheCopy()
    {
        QueueRig &rig = *m_rig;
        rig.streamer.fake.state().queue = {entry(u"A"_s, 1), entry(u"B"_s, 2)};
        rig.load();
        // The list names, for each new place, the old index that goes there: {1, 0} turns A, B
        // into B, A.
        QVERIFY(run(rig.queue->reorder({1, 0}, u"TOTAL"_s)).value.value_or(false));
        QVERIFY(rig.streamer.fake.state().queue.at(0) == entry(u"B"_s, 2));

        // The streamer's queue moved on: the app's copy is stale.
        rig.streamer.fake.state().queue.append(entry(u"C"_s, 3));
        // The edit carries the checksum of the app's copy, and the streamer no longer has that
        // file. The refusal comes back as the value false, not as a failed outcome.
        QCOMPARE(run(rig.queue->deleteItems({0}, u"TOTAL"_s)).value, false);
        // A refusal proves the copy stale, so both files and the list in memory go together.
        // Keeping one of them would let the next edit carry the refused checksum again.
        QVERIFY(!QFile::exists(rig.cachePath()));
        QVERIFY(!QFile::exists(rig.cachePath() + u".md5"_s));
        QVERIFY(!rig.queue->peekCachedItems());

        rig.streamer.fake.clearRequests();
        // An empty order has nothing to move and answers true without a request, even now that no
        // copy is left.
        QCOMPARE(run(rig.queue->reorder({}, u"TOTAL"_s)).value, true);
        QVERIFY(rig.streamer.fake.requests().isEmpty());
    }

    // A delete or a move the streamer took rewrites its file, and so its checksum: the next
    // edit carries the checksum of the file the last one left, and is taken too.
    void editsInARowAreAllTaken()
    {
        QueueRig &rig = *m_rig;
        const Json a = entry(u"A"_s, 1), b = entry(u"B"_s, 2), c = entry(u"C"_s, 3);
        rig.streamer.fake.state().queue = {a, b, c};
        rig.load();

        // Step by step: {2, 0, 1} turns A, B, C into C, A, B; deleting index 0 leaves A, B; {1, 0}
        // gives B, A. Each edit's indexes refer to the list the one before it left.
        QCOMPARE(run(rig.queue->reorder({2, 0, 1}, u"TOTAL"_s)).value, true);
        QCOMPARE(run(rig.queue->deleteItems({0}, u"TOTAL"_s)).value, true);
        QCOMPARE(run(rig.queue->reorder({1, 0}, u"TOTAL"_s)).value, true);
        QCOMPARE(rig.streamer.fake.state().queue, (QList<Json>{b, a}));
        // The copies are those of the file the last edit left, so a load downloads nothing.
        QCOMPARE(fileText(rig.cachePath()), rig.streamer.fake.queueFile());
        QCOMPARE(titles(rig.queue->peekCachedItems().value_or(QList<QueueItem>())),
            (QStringList{u"B"_s, u"A"_s}));
        // The edits read the file again themselves, so the count is taken here and compared after
        // the load instead of being a fixed number.
        const int downloads = rig.downloads();
        QVERIFY(!rig.load().changed);
        QCOMPARE(rig.downloads(), downloads);
    }

    // A second edit asked while the first is still on its way waits for it (and for the
    // re-read after it), so it is sent with the checksum of the file the first one left.
    void anEditAskedDuringAnotherWaitsForIt()
    {
        QueueRig &rig = *m_rig;
        const Json a = entry(u"A"_s, 1), b = entry(u"B"_s, 2), c = entry(u"C"_s, 3);
        rig.streamer.fake.state().queue = {a, b, c};
        rig.load();

        // Both edits are asked for before either is awaited, which is what makes them overlap.
        QCoro::Task<Outcome<bool>> deleting = catching(rig.queue->deleteItems({0}, u"TOTAL"_s));
        // The two indexes fit the queue as the delete leaves it: A, B, C becomes B, C, and the
        // move then gives C, B. Sent at the same time it would carry the old checksum and be
        // refused.
        QCoro::Task<Outcome<bool>> moving = catching(rig.queue->reorder({1, 0}, u"TOTAL"_s));
        QCOMPARE(QCoro::waitFor(std::move(deleting)).value, true);
        QCOMPARE(QCoro::waitFor(std::move(moving)).value, true);
        QCOMPARE(rig.streamer.fake.state().queue, (QList<Json>{c, b}));
    }

    // A re-read that fails leaves no checksum behind that the streamer would refuse: the
    // copies are dropped and the next load downloads.
    void aFailedReadAfterAnEditDropsTheCopies()
    {
        QueueRig &rig = *m_rig;
        rig.streamer.fake.state().queue = {entry(u"A"_s, 1), entry(u"B"_s, 2)};
        rig.load();
        // Set after the first load, so the delete itself still succeeds and the failure hits the
        // read that follows it.
        rig.streamer.fake.route(streamer_port::QueueFile, "POST", u"/total_queue_get_file"_s,
            TestHttpServer::reply(500));
        CapturedLog log;
        // The answer is true although the read failed: the streamer did take the delete, and the
        // result tells of that alone.
        QCOMPARE(run(rig.queue->deleteItems({0}, u"TOTAL"_s)).value, true);
        QVERIFY(!QFile::exists(rig.cachePath()));
        QVERIFY(!rig.queue->peekCachedItems());
        QCOMPARE(log.count(u"queue.fetchFile.afterEdit"_s), 1);
    }

    // A file that is not JSON is parsed once, in the worker, and the load tells why it failed;
    // it is never parsed again on the main thread.
    void aMalformedFileIsParsedOnce()
    {
        QueueRig &rig = *m_rig;
        // The text breaks off inside the array, so it is neither blank nor a missing file and
        // reaches the parser.
        rig.streamer.fake.route(streamer_port::QueueFile, "POST", u"/total_queue_get_file"_s,
            TestHttpServer::reply(200, R"([{"PLAY_TAG":"TIDAL","track":)"));
        CapturedLog log;
        const QueueLoad load
            = rig.load({.fallback = QList<QueueItem>{QueueItem({.title = u"old"_s})}});
        QVERIFY(!load.changed);
        // This rig has no earlier load, neither in memory nor on disk, so the caller's fallback is
        // what remains to show.
        QCOMPARE(titles(load.items), QStringList{u"old"_s});
        // The log message stands in for the number of parses: a second attempt would write it
        // again.
        QCOMPARE(log.count(u"queue file is not valid JSON"_s), 1);
        QCOMPARE(log.count(u"queue parse isolate failed"_s), 0);
        // A body that cannot be parsed is never stored; a later start would otherwise read it back
        // as the queue.
        QVERIFY(!QFile::exists(rig.cachePath()));
    }

    void aFailedPlayIsReported()
    {
        QueueRig &rig = *m_rig;
        rig.streamer.fake.state().queue = {entry(u"A"_s, 1)};
        const QueueLoad load = rig.load();
        // Only the play request is made to fail. The load before it has filled the cache and
        // supplies the track that is played.
        rig.streamer.fake.route(
            streamer_port::Control, "POST", u"/total_queue_set"_s, TestHttpServer::reply(500));
        const Outcome<bool> played
            = run(rig.queue->playItem(u"TIDAL"_s, 0, u"TOTAL"_s, load.items.at(0).trackJson()));
        // A server error is a failed outcome here, while a refused edit is the value false. The
        // two also differ in what they do to the cache.
        QVERIFY(played.failed());
        // A failed request says nothing about the copy: it is kept.
        QVERIFY(QFile::exists(rig.cachePath()));
    }

    void readsTheCurrentPosition_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("position");
        // The position arrives as text with blanks around it, and ' 3 ' is read as 3.
        QTest::addRow("number text") << sq("{'position':' 3 ','playType':'TOTAL'}") << 3;
        // A missing position gives -1, while one that is present but no number gives 0, so a
        // caller can tell the first case apart.
        QTest::addRow("missing") << sq("{'playType':'TOTAL'}") << -1;
        QTest::addRow("not a number") << sq("{'position':'x','playType':'TOTAL'}") << 0;
    }
    void readsTheCurrentPosition()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, position);
        m_rig->streamer.fake.route(streamer_port::Control, "POST", u"/total_queue_get"_s,
            TestHttpServer::json(200, Json::parse(answer.toStdString())));
        // The outcome's value is itself an optional. Flattening the two lets the one check below
        // catch both a failed request and an answer without a position.
        const auto read = run(m_rig->queue->getCurrentPosition()).value.value_or(std::nullopt);
        QVERIFY(read);
        QCOMPARE(read->position, position);
        QCOMPARE(read->playType, u"TOTAL"_s);
    }

    void nothingIsSentWithoutAStreamer()
    {
        // The use case was built with a connection; it sees the empty one because it asks for the
        // connection at each call.
        m_rig->connection = DeviceConnection{};
        const QList<QueueItem> fallback{QueueItem({.title = u"kept"_s})};
        QCOMPARE(m_rig->load({.fallback = fallback}).items, fallback);
        // Without a streamer an edit answers true, a load answers with the fallback, and
        // getRecommend() is the one of the three that reports an error.
        QCOMPARE(run(m_rig->queue->deleteItems({0}, u"TOTAL"_s)).value, true);
        QCOMPARE(errorText(run(m_rig->queue->getRecommend())), u"queue connection unavailable"_s);
        QVERIFY(m_rig->streamer.fake.requests().isEmpty());
    }

    void cacheFilesNeverLeaveTheirFolder_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("name");
        QTest::addRow("IPv4") << u"192.168.0.20"_s << u"queue_192.168.0.20.json"_s;
        // The colons and the percent sign each become an underscore, while the single dots of the
        // IPv4 row stay.
        QTest::addRow("IPv6 with zone") << u"fe80::1%eth0"_s << u"queue_fe80__1_eth0.json"_s;
        // Each of the six characters before "etc" becomes an underscore, dots included. With the
        // one after "queue" that makes seven in a row.
        QTest::addRow("climbing out") << u"../../etc/passwd"_s << u"queue_______etc_passwd.json"_s;
        QTest::addRow("dots only") << u".."_s << u"queue___.json"_s;
        // With no address the name falls back to "unknown", so there is still a valid file to use.
        QTest::addRow("none") << QString() << u"queue_unknown.json"_s;
    }
    void cacheFilesNeverLeaveTheirFolder()
    {
        QFETCH(QString, ip);
        QFETCH(QString, name);
        const QString folder = m_rig->folder.path();
        const QFileInfo file(QueueUseCases::cacheFilePath(folder, ip));
        // Name and folder are checked apart: a slash left in the name would shorten the first and
        // move the second.
        QCOMPARE(file.fileName(), name);
        QCOMPARE(file.absoluteDir(), QDir(folder));
    }

    void readsTheVideoQueue()
    {
        QueueRig &rig = *m_rig;
        // The two entries use different member names for title and length, and both kinds are to
        // be read.
        rig.streamer.fake.state().videoQueue
            = {Json::parse(sq("{'#tit':'Clip','#len':125000,'thumbnail':'thumbs/1.jpg','path':'/"
                              "storage/V/a.mp4'}")
                               .toStdString()),
                Json::parse(
                    sq("{'title':'Web','duration':'long','thumbnail':'https://cdn.example/t.jpg'}")
                        .toStdString())};
        rig.streamer.fake.state().videoQueuePosition = 1;
        const VideoQueue queue = run(rig.queue->getVideoQueue()).value.value_or(VideoQueue{});
        QCOMPARE(queue.position, 1);
        QCOMPARE(queue.items.size(), 2);
        QCOMPARE(queue.items[0].title(), u"Clip"_s);
        // The length 125000 is in milliseconds and comes out as 125 seconds.
        QCOMPARE(queue.items[0].durationSec(), 125);
        // Neither entry carries a tag; a video item gets this one when it is read.
        QCOMPARE(queue.items[0].playTag(), u"VIDEO"_s);
        // A relative thumbnail is completed with the streamer's host and port 8080.
        QCOMPARE(queue.items[0].imageUrl(),
            u"http://"_s + rig.streamer.fake.host() + u":8080/thumbs/1.jpg"_s);
        // A duration that is not a number gives 0 instead of making the entry fail.
        QCOMPARE(queue.items[1].durationSec(), 0);
        // A thumbnail that is a full web address is not taken over: the image stays empty.
        QCOMPARE(queue.items[1].imageUrl(), QString());
        QCOMPARE(videoQueueItemPath(queue.items[0]), u"/storage/V/a.mp4"_s);
    }

    void deletesVideosFromVersionTenOn()
    {
        QueueRig &rig = *m_rig;
        rig.connection.apiVersion = 9;
        // Below version 10 the delete succeeds without sending anything, so a caller cannot tell
        // from the outcome that nothing was deleted.
        QVERIFY(!run(rig.queue->deleteVideoItems({0})).failed());
        QCOMPARE(rig.streamer.fake.requestsTo(u"/video_queue_delete"_s).size(), 0);
        rig.connection.apiVersion = 10;
        QVERIFY(!run(rig.queue->deleteVideoItems({0})).failed());
        QCOMPARE(rig.streamer.fake.requestsTo(u"/video_queue_delete"_s).size(), 1);
    }

    void judgesVideoFiles_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("mounts");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("unavailable");
        const QStringList usb{u"/storage/USB_A"_s};
        QTest::addRow("empty path") << u"10.0.0.2"_s << usb << QString() << false;
        // The path and the mount start with different folders, so it is the part from USB_A on
        // that must match.
        QTest::addRow("mounted after stripping")
            << u"10.0.0.2"_s << usb << u"/mnt/media_rw/USB_A/m.mp4"_s << false;
        QTest::addRow("not mounted")
            << u"10.0.0.2"_s << usb << u"/mnt/media_rw/USB_B/m.mp4"_s << true;
        // An empty mount list gives no ground for a judgement, so the file counts as available.
        QTest::addRow("no mounts reported")
            << u"10.0.0.2"_s << QStringList() << u"/x/m.mp4"_s << false;
        QTest::addRow("web address") << u"10.0.0.2"_s << usb << u"https://x/m.mp4"_s << false;
        // The device's address and the share's differ in the last part alone, and the share counts
        // as reachable without being in the mount list.
        QTest::addRow("share on the subnet")
            << u"10.0.0.2"_s << usb << u"/mnt/media_rw/cifs/10.0.0.9/m.mp4"_s << false;
        // Both addresses have three parts instead of four. Though they are equal, the share is not
        // taken as being on the subnet, and the file is unavailable.
        QTest::addRow("share, short address")
            << u"10.0.2"_s << usb << u"/mnt/media_rw/cifs/10.0.2/m.mp4"_s << true;
    }
    void judgesVideoFiles()
    {
        QFETCH(QString, device);
        QFETCH(QStringList, mounts);
        QFETCH(QString, path);
        QFETCH(bool, unavailable);
        QCOMPARE(isVideoQueueFileUnavailable(device, mounts, path), unavailable);
    }

private:
    std::unique_ptr<QueueRig> m_rig;
};

ORVIA_TEST(QueueUseCasesTest)

} // namespace orvia::test

#include "queue_use_cases_test.moc"
