/*
 * Drives two cache guards against caches held in memory, to check when content may be shown, when
 * storage is read again and when an entry is thrown away. A feed test fills a Feed, builds a guard
 * whose callbacks look back into that Feed, then asks questions through wait(), which turns the
 * event loop until the answer is in. The read counter tells an answer from storage apart from one
 * the guard remembered. The music home test uses a cache with a single slot whose entry carries
 * its streamer's id itself.
 */
#include "fake_clock.h"
#include "test_registry.h"
#include "ui_kit/feed_cache_guard.h"

#include <QCoro/QCoroTask>
#include <QCoroTimer>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A feed cache in memory that counts its reads. Reads answer after the event loop turns, as
// the file cache does, so questions asked together overlap.
class MemoryFeedCache : public FeedCache
{
public:
    QHash<QString, FeedCacheEntry> entries;
    int reads = 0;
    // Keys given to clear(), in order. clearAll() leaves no trace here, so an empty list only says
    // that no single entry was dropped.
    QStringList cleared;
    int writes = 0;

    QCoro::Task<std::optional<FeedCacheEntry>> read(QString key) override
    {
        // Counted before the suspension, so two overlapping reads would show up as 2.
        ++reads;
        QTimer timer;
        timer.setSingleShot(true);
        // A zero timeout fires on a later turn of the event loop, so the caller gets the task back
        // with its answer still open. Without this pause the first question would be finished
        // before a second one could join it.
        timer.start(0);
        co_await timer;
        // Looked up after the wait, so an entry stored or removed while the read was pending
        // decides the answer. The key is a by-value parameter and therefore survives the
        // suspension.
        if (!entries.contains(key))
            co_return std::nullopt;
        co_return entries.value(key);
    }
    QCoro::Task<> write(QString key, QList<ContentModule> modules, QDateTime savedAt,
        std::optional<QString> deviceId) override
    {
        // Nothing suspends here and a QCoro task starts running when it is called, so the entry is
        // stored and counted by the time the call returns.
        ++writes;
        entries.insert(key, FeedCacheEntry{std::move(modules), savedAt, std::move(deviceId)});
        co_return;
    }
    QCoro::Task<> clear(QString key) override
    {
        cleared.append(key);
        entries.remove(key);
        co_return;
    }
    QCoro::Task<> clearAll() override
    {
        entries.clear();
        co_return;
    }
};

QList<ContentModule> modules(const QString &title)
{
    return {ContentModule{.title = title}};
}

// The guard's callbacks keep a pointer to this object, so it must outlive the guard and must not
// move; the tests declare it first. The callbacks read the fields when they are called, which lets
// a test change the device under an existing guard.
struct Feed
{
    FakeClock clock;
    MemoryFeedCache cache;
    bool canUse = true;
    bool signedIn = true;
    std::optional<QString> device = u"streamer-a"_s;
    QString key = u"home"_s;

    HomeFeedCacheGuard<QString> guard(bool withReady = false)
    {
        // Without withReady the guard gets an empty std::function, and signedIn plays no part.
        // fromModules returns a plain QString even for an empty list, because value(0) then yields
        // a default module; a nullopt answer therefore has to come from the guard.
        return HomeFeedCacheGuard<QString>({
            .cache = &cache,
            .canUseCache = [this] { return canUse; },
            .cacheReady = withReady ? std::function<bool()>([this] { return signedIn; })
                                    : std::function<bool()>(),
            .currentDeviceId = [this] { return device; },
            .currentKey = [this] { return key; },
            .fromModules = [](QList<ContentModule> m) { return m.value(0).title; },
            .clock = &clock,
        });
    }
    void store(const QString &storeKey, const QString &title, std::optional<QString> deviceId)
    {
        // savedAt stays an invalid QDateTime, and the tests still expect such entries to be
        // returned.
        cache.entries.insert(storeKey, FeedCacheEntry{modules(title), {}, std::move(deviceId)});
    }
};

template<typename T>
T wait(QCoro::Task<T> task)
{
    // waitFor() runs a nested event loop until the task ends, which is what lets the zero timer in
    // read() fire.
    return QCoro::waitFor(std::move(task));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class FeedCacheGuardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The check's read is remembered and the first consume() uses it up, so two questions cost 1
    // read and the third brings the count to 2. The stored entry itself survives being consumed.
    void sharesOneReadBetweenCheckAndConsume()
    {
        Feed feed;
        feed.store(u"home"_s, u"cached"_s, u"streamer-a"_s);
        auto guard = feed.guard();
        QVERIFY(wait(guard.hasUsableCache()));
        QCOMPARE(wait(guard.consume()), std::optional<QString>(u"cached"_s));
        QCOMPARE(feed.cache.reads, 1);
        // Consumed: the next question reads the file again.
        QCOMPARE(wait(guard.consume()), std::optional<QString>(u"cached"_s));
        QCOMPARE(feed.cache.reads, 2);
    }

    // Both tasks start before either is waited for. The first suspends at the timer, so its read
    // is still open when consume() asks, and the check must get its answer even though consume()
    // uses the result up.
    void questionsAskedTogetherShareTheRead()
    {
        Feed feed;
        feed.store(u"home"_s, u"cached"_s, u"streamer-a"_s);
        auto guard = feed.guard();
        QCoro::Task<bool> check = guard.hasUsableCache();
        QCoro::Task<std::optional<QString>> content = guard.consume();
        QVERIFY(wait(std::move(check)));
        QCOMPARE(wait(std::move(content)), std::optional<QString>(u"cached"_s));
        QCOMPARE(feed.cache.reads, 1);
    }

    // Stored while streamer A was connected: nothing for B, and the entry goes; nothing for A
    // afterwards either.
    void dropsAnotherStreamersContent()
    {
        Feed feed;
        feed.store(u"home"_s, u"cached"_s, u"streamer-a"_s);
        auto guard = feed.guard();
        // Changed after the guard was built: the comparison must use the streamer connected when
        // the question is asked.
        feed.device = u"streamer-b"_s;
        QCOMPARE(wait(guard.consume()), std::nullopt);
        QCOMPARE(feed.cache.cleared, QStringList{u"home"_s});
        // The ids would match again now, so nullopt shows that the entry was removed and not
        // merely hidden.
        feed.device = u"streamer-a"_s;
        QCOMPARE(wait(guard.consume()), std::nullopt);
    }

    // Two absent ids count as equal: nullopt on both sides gives the content, not a mismatch.
    void noStreamerMatchesNoStreamer()
    {
        Feed feed;
        feed.device.reset();
        feed.store(u"home"_s, u"cached"_s, std::nullopt);
        auto guard = feed.guard();
        QCOMPARE(wait(guard.consume()), std::optional<QString>(u"cached"_s));
    }

    // A feed that may not use its cache neither reads nor writes it; a service feed that is not
    // signed in does not even read.
    void respectsTheFeedsConditions_data()
    {
        QTest::addColumn<bool>("canUse");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("feed without cache") << false << true;
        QTest::newRow("service signed out") << true << false;
    }
    void respectsTheFeedsConditions()
    {
        QFETCH(bool, canUse);
        QFETCH(bool, signedIn);
        Feed feed;
        feed.canUse = canUse;
        feed.signedIn = signedIn;
        // Key and streamer both match, so only the two conditions can hold this entry back.
        feed.store(u"home"_s, u"cached"_s, u"streamer-a"_s);
        auto guard = feed.guard(true);
        QCOMPARE(wait(guard.peek()), std::nullopt);
        QCOMPARE(wait(guard.consume()), std::nullopt);
        QCOMPARE(feed.cache.reads, 0);
        guard.persist(modules(u"fresh"_s));
        // Being signed out blocks reading but not writing: that row still expects 1 write, while
        // the feed without cache expects 0.
        QCOMPARE(feed.cache.writes, canUse ? 1 : 0);
    }

    // The streamer matches, so an empty list is no reason to clear: the answer is nullopt and the
    // entry remains.
    void emptyModuleListGivesNothingAndStays()
    {
        Feed feed;
        feed.cache.entries.insert(u"home"_s, FeedCacheEntry{{}, {}, u"streamer-a"_s});
        auto guard = feed.guard();
        QCOMPARE(wait(guard.consume()), std::nullopt);
        QVERIFY(feed.cache.entries.contains(u"home"_s));
        QVERIFY(feed.cache.cleared.isEmpty());
    }

    // A question for another key reads again and never answers with the first key's content.
    void anotherKeyReadsAgain()
    {
        Feed feed;
        feed.store(u"home"_s, u"home content"_s, u"streamer-a"_s);
        feed.store(u"explore"_s, u"explore content"_s, u"streamer-a"_s);
        auto guard = feed.guard();
        QCOMPARE(wait(guard.peek(u"home"_s)), std::optional<QString>(u"home content"_s));
        // The key passed in wins over currentKey, which still answers "home".
        QCOMPARE(wait(guard.consume(u"explore"_s)), std::optional<QString>(u"explore content"_s));
        QCOMPARE(feed.cache.reads, 2);
    }

    // A found state stays remembered after a peek; nothing found is not: the next question
    // sees a file written meanwhile.
    void peekForgetsOnlyWhatItDidNotFind()
    {
        Feed feed;
        auto guard = feed.guard();
        QCOMPARE(wait(guard.peek()), std::nullopt);
        feed.store(u"home"_s, u"late"_s, u"streamer-a"_s);
        QCOMPARE(wait(guard.peek()), std::optional<QString>(u"late"_s));
        QCOMPARE(wait(guard.consume()), std::optional<QString>(u"late"_s));
        // The first peek reads and finds nothing, the second reads again and finds "late", and
        // consume() takes what the second one remembered: three questions, 2 reads.
        QCOMPARE(feed.cache.reads, 2);
    }

    // After the peek the guard remembers "old", so emptying the storage alone would still let
    // consume() show it. The second read proves that the memory was dropped as well.
    void clearAllEmptiesAndForgets()
    {
        Feed feed;
        feed.store(u"home"_s, u"old"_s, u"streamer-a"_s);
        auto guard = feed.guard();
        QCOMPARE(wait(guard.peek()), std::optional<QString>(u"old"_s));
        QCoro::waitFor(guard.clearAll());
        QCOMPARE(wait(guard.consume()), std::nullopt);
        QCOMPARE(feed.cache.reads, 2);
    }

    // Writing stores the current time and streamer and drops the remembered read.
    void persistStampsAndForgets()
    {
        Feed feed;
        feed.store(u"home"_s, u"old"_s, u"streamer-a"_s);
        auto guard = feed.guard();
        QCOMPARE(wait(guard.peek()), std::optional<QString>(u"old"_s));
        guard.persist(modules(u"new"_s));
        // The test holds no task for persist(), so it turns the event loop here instead of waiting
        // for the write.
        QCoreApplication::processEvents();
        const FeedCacheEntry stored = feed.cache.entries.value(u"home"_s);
        // Exact equality works because the test does not advance its clock between the write and
        // this check.
        QCOMPARE(stored.savedAt, feed.clock.now());
        QCOMPARE(stored.deviceId, std::optional<QString>(u"streamer-a"_s));
        QCOMPARE(wait(guard.consume()), std::optional<QString>(u"new"_s));
    }
};

ORVIA_TEST(FeedCacheGuardTest)

namespace {
namespace ORVIA_UNIT {

struct HomeEntry
{
    QStringList albums = {};
    std::optional<QString> deviceId = {};
};

// Holds one entry at most. read() ignores the id it is asked for and hands out whatever is stored,
// so telling streamers apart is left entirely to the guard.
class MemoryMusicHomeCache : public MusicHomeCacheStore<HomeEntry>
{
public:
    std::optional<HomeEntry> stored;
    QStringList cleared;
    int reads = 0;

    QCoro::Task<std::optional<HomeEntry>> read(std::optional<QString>) override
    {
        ++reads;
        co_return stored;
    }
    QCoro::Task<> write(HomeEntry entry, QDateTime) override
    {
        stored = std::move(entry);
        co_return;
    }
    QCoro::Task<> clear(QString deviceId) override
    {
        cleared.append(deviceId);
        // Empties the slot whatever id was given; the id is only recorded for the test to compare.
        stored.reset();
        co_return;
    }
    QCoro::Task<> clearAll() override
    {
        stored.reset();
        co_return;
    }
};

} // namespace ORVIA_UNIT
} // namespace

class MusicHomeCacheGuardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsOnlyTheConnectedStreamersEntry_data()
    {
        QTest::addColumn<QString>("connected");
        QTest::addColumn<QString>("storedFor");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("cleared");
        // Ids are compared without surrounding spaces, so " a " belongs to "a". Of the three rows
        // that show nothing, only the one with another streamer's entry expects a clear, and it
        // names the id the entry was stored for ("a"), not the connected one ("b").
        QTest::newRow("same streamer") << u"a"_s << u" a "_s << true << QStringList();
        QTest::newRow("no streamer connected") << u""_s << u"a"_s << false << QStringList();
        QTest::newRow("another streamer's entry goes")
            << u"b"_s << u"a"_s << false << QStringList{u"a"_s};
        QTest::newRow("entry without a streamer") << u"a"_s << u""_s << false << QStringList();
    }
    void showsOnlyTheConnectedStreamersEntry()
    {
        QFETCH(QString, connected);
        QFETCH(QString, storedFor);
        QFETCH(bool, shown);
        QFETCH(QStringList, cleared);
        FakeClock clock;
        MemoryMusicHomeCache cache;
        cache.stored = HomeEntry{{u"album"_s}, storedFor};
        MusicHomeCacheGuard<HomeEntry> guard({
            .cache = &cache,
            .currentDeviceId = [connected] { return std::optional<QString>(connected); },
            .clock = &clock,
        });
        QCOMPARE(wait(guard.consume()).has_value(), shown);
        QCOMPARE(cache.cleared, cleared);
    }
};

ORVIA_TEST(MusicHomeCacheGuardTest)

} // namespace orvia::test

#include "feed_cache_guard_test.moc"
