/*
 * Checks that loads with the same key share one run while it is in flight, and how the keys and
 * page sizes are made. The sharing cases pass loaders whose answers stay open until the test
 * completes them, so it decides when each load ends and in what order. Several callers can thus
 * join before the first answer, and the number of open answers tells how many loads really
 * started. The key cases hand the cache a function that returns the current connection, which
 * becomes the first part of each key.
 */
#include "core/completer.h"
#include "sources/library_folder/library_folder_memory_cache.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The completer is taken by value so that the coroutine frame has its own copy. A reference into
// `loads` could dangle once a later append moves the list's storage. The copies share one answer,
// so completing the entry in the list resumes this coroutine.
QCoro::Task<int> answerOf(Completer<int> given)
{
    co_return co_await given.future();
}

// The outcome of a task, or the text of what it threw.
QCoro::Task<QString> outcomeOf(QCoro::Task<int> task)
{
    // The await has to be inside the try, because a failed load throws when its result is taken.
    // As text, a failure can be compared like any other value.
    try {
        co_return QString::number(co_await std::move(task));
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
}

// A loader whose answer the test gives, counting how often it started.
struct HeldLoads
{
    // One entry for each load that started, in starting order, so the size is the number of starts
    // and an index picks the load to answer.
    QList<Completer<int>> loads;

    // The returned function keeps a pointer to this object, so the object must outlive the cache's
    // use of it. Calling it is what counts as a start; a loader that is passed in but not called
    // leaves no trace.
    [[nodiscard]] auto loader()
    {
        return [this] {
            loads.append(Completer<int>());
            return answerOf(loads.last());
        };
    }
};

// Takes the id before the address, the reverse of the field order. Leaving out both stands for no
// connected streamer.
DeviceConnection device(std::optional<QString> id, std::optional<QString> address)
{
    return DeviceConnection{.ip = std::move(address), .deviceId = std::move(id)};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Loads in flight shared by key, the page sizes of folders and the keys of list pages scoped to
// the connected streamer.
class LibraryFolderMemoryCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void identicalLoadsInFlightShareOne()
    {
        LibraryFolderMemoryCache cache;
        HeldLoads held;
        QCoro::Task<int> first = cache.shareInflight(u"k"_s, held.loader());
        QCoro::Task<int> second = cache.shareInflight(u"k"_s, held.loader());
        QCoro::Task<int> other = cache.shareInflight(u"other"_s, held.loader());
        // Three callers but two loads: the second caller joined the first, and its own loader was
        // not called.
        QCOMPARE(held.loads.size(), 2);
        QVERIFY(cache.isLoading(u"k"_s));
        held.loads.at(0).complete(7);
        held.loads.at(1).complete(9);
        QCOMPARE(QCoro::waitFor(std::move(first)), 7);
        QCOMPARE(QCoro::waitFor(std::move(second)), 7);
        QCOMPARE(QCoro::waitFor(std::move(other)), 9);
        // Nothing is kept: the same key loads again.
        QVERIFY(!cache.isLoading(u"k"_s));
        QCoro::Task<int> again = cache.shareInflight(u"k"_s, held.loader());
        QCOMPARE(held.loads.size(), 3);
        held.loads.at(2).complete(8);
        QCOMPARE(QCoro::waitFor(std::move(again)), 8);
    }

    void aFailureReachesEveryJoinedCallerAndIsForgotten()
    {
        LibraryFolderMemoryCache cache;
        HeldLoads held;
        QCoro::Task<QString> first = outcomeOf(cache.shareInflight(u"k"_s, held.loader()));
        QCoro::Task<QString> second = outcomeOf(cache.shareInflight(u"k"_s, held.loader()));
        // One failure has to reach both callers, although just the first one's loader ran.
        held.loads.at(0).completeError(std::make_exception_ptr(std::runtime_error("cloud down")));
        QCOMPARE(QCoro::waitFor(std::move(first)), u"cloud down"_s);
        QCOMPARE(QCoro::waitFor(std::move(second)), u"cloud down"_s);
        // The failed load is dropped like a finished one. If it stayed, the retry would join it
        // and fail again without asking.
        QVERIFY(!cache.isLoading(u"k"_s));
        QCoro::Task<int> retry = cache.shareInflight(u"k"_s, held.loader());
        QCOMPARE(held.loads.size(), 2);
        held.loads.at(1).complete(1);
        QCOMPARE(QCoro::waitFor(std::move(retry)), 1);
    }

    // After a clear a new load starts; the old one ending leaves the new one's entry alone.
    void aClearLetsANewLoadStartAndKeepsIt()
    {
        LibraryFolderMemoryCache cache;
        HeldLoads held;
        QCoro::Task<int> old = cache.shareInflight(u"k"_s, held.loader());
        // Clearing forgets the load but does not cancel it, so the caller that waits for it still
        // gets its answer, 1, below.
        cache.clear();
        QVERIFY(!cache.isLoading(u"k"_s));
        QCoro::Task<int> fresh = cache.shareInflight(u"k"_s, held.loader());
        QCOMPARE(held.loads.size(), 2);
        held.loads.at(0).complete(1);
        QCOMPARE(QCoro::waitFor(std::move(old)), 1);
        // The entry seen here is the fresh load's. If the old load removed whatever is stored
        // under "k" when it ended, this would be false and the next caller would start a third
        // load.
        QVERIFY(cache.isLoading(u"k"_s));
        QCoro::Task<int> joined = cache.shareInflight(u"k"_s, held.loader());
        QCOMPARE(held.loads.size(), 2);
        held.loads.at(1).complete(2);
        QCOMPARE(QCoro::waitFor(std::move(fresh)), 2);
        QCOMPARE(QCoro::waitFor(std::move(joined)), 2);
    }

    // A folder path gives "scope|id|TYPE|suffix" from both functions, so a folder opened either
    // way shares one key, and the page arguments play no part in it. Other lists have no folder
    // key and put the path, the suffix and the remaining arguments into the list key. A missing
    // suffix is written as "null".
    void buildsTheKeys_data()
    {
        QTest::addColumn<std::optional<QString>>("deviceId");
        QTest::addColumn<std::optional<QString>>("address");
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<QString>>("suffix");
        QTest::addColumn<std::optional<QString>>("folderKey");
        QTest::addColumn<std::optional<QString>>("listKey");
        const std::optional<QString> abc = u"abc"_s;
        const std::optional<QString> lan = u"192.168.0.9"_s;
        QTest::addRow("a folder, type in lower case")
            << abc << lan << u"library_folder:12:album"_s << std::optional(u"_RECENT"_s)
            << std::optional(u"abc|12|ALBUM|_RECENT"_s) << std::optional(u"abc|12|ALBUM|_RECENT"_s);
        QTest::addRow("a folder without a type lists tracks")
            << abc << lan << u"library_folder:12"_s << std::optional<QString>()
            << std::optional(u"abc|12|TRACK|null"_s) << std::optional(u"abc|12|TRACK|null"_s);
        // Folder ids start above 0, so this path is treated like the path of another list and goes
        // into the key whole.
        QTest::addRow("a folder id of 0 is no folder")
            << abc << lan << u"library_folder:0:album"_s << std::optional(u"_RECENT"_s)
            << std::optional<QString>()
            << std::optional(u"abc|library_folder:0:album|_RECENT|1|0|"_s);
        QTest::addRow("a folder id that is no number is no folder")
            << abc << lan << u"library_folder:x:album"_s << std::optional<QString>()
            << std::optional<QString>() << std::optional(u"abc|library_folder:x:album|null|1|0|"_s);
        QTest::addRow("another list")
            << abc << lan << u"favorite_track"_s << std::optional(u"_RECENT"_s)
            << std::optional<QString>() << std::optional(u"abc|favorite_track|_RECENT|1|0|"_s);
        // A device id of blanks counts as missing, and the address takes its place without its
        // spaces.
        QTest::addRow("no device id: the trimmed address")
            << std::optional(u"  "_s) << std::optional(u" 10.0.0.5 "_s) << u"library_folder:3"_s
            << std::optional(u"_TITLE_ASC"_s) << std::optional(u"10.0.0.5|3|TRACK|_TITLE_ASC"_s)
            << std::optional(u"10.0.0.5|3|TRACK|_TITLE_ASC"_s);
        QTest::addRow("no streamer: the scope is empty")
            << std::optional<QString>() << std::optional<QString>() << u"favorite_album"_s
            << std::optional(u"_RECENT"_s) << std::optional<QString>()
            << std::optional(u"|favorite_album|_RECENT|1|0|"_s);
        QTest::addRow("an empty path shares nothing")
            << abc << lan << QString() << std::optional(u"_RECENT"_s) << std::optional<QString>()
            << std::optional<QString>();
    }
    void buildsTheKeys()
    {
        QFETCH(std::optional<QString>, deviceId);
        QFETCH(std::optional<QString>, address);
        QFETCH(QString, path);
        const DeviceConnection connection = device(deviceId, address);
        QFETCH(std::optional<QString>, suffix);
        const LibraryFolderMemoryCache cache([connection] { return connection; });
        QTEST(cache.keyForPath(path, suffix), "folderKey");
        QTEST(cache.viewAllKey(path, 1, 0, suffix, QString()), "listKey");
    }

    void theKeysFollowTheStreamer()
    {
        DeviceConnection current = device(u"one"_s, {});
        // The connection is captured by reference and asked for again with each key, so a change
        // of streamer takes effect without telling the cache. The same list then gets another key,
        // and the two streamers' loads are not mixed.
        const LibraryFolderMemoryCache cache([&current] { return current; });
        QCOMPARE(cache.viewAllKey(u"tracks|title|asc"_s, 2, 1, u"_RECENT"_s, u"ALL"_s),
            std::optional(u"one|tracks|title|asc|_RECENT|2|1|ALL"_s));
        current = device(u"two"_s, {});
        QCOMPARE(cache.key(12, std::nullopt, u"artist"_s), u"two|12|ARTIST|null"_s);
        QCOMPARE(cache.viewAllKey(u"tracks|title|asc"_s, 2, 1, u"_RECENT"_s, u"ALL"_s),
            std::optional(u"two|tracks|title|asc|_RECENT|2|1|ALL"_s));
    }

    // Tracks are read 500 at a time, whatever the case of the type. The other types listed, and an
    // empty one, get 50.
    void sizesAFoldersPages_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("size");
        QTest::addRow("track") << u"track"_s << 500;
        QTest::addRow("TRACK") << u"TRACK"_s << 500;
        QTest::addRow("ALBUM") << u"ALBUM"_s << 50;
        QTest::addRow("PLAYLIST") << u"PLAYLIST"_s << 50;
        QTest::addRow("empty") << QString() << 50;
    }
    void sizesAFoldersPages()
    {
        QFETCH(QString, type);
        QTEST(LibraryFolderMemoryCache::pageSizeForType(type), "size");
    }
};

} // namespace orvia::test

using orvia::test::LibraryFolderMemoryCacheTest;
ORVIA_TEST(LibraryFolderMemoryCacheTest)
#include "library_folder_memory_cache_test.moc"
