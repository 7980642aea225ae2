/*
 * Tests a feed cache that keeps one JSON file per namespace, with named sections inside, and whose
 * operations are coroutine tasks. Many tests start several tasks before waiting for the first,
 * because the order of asking decides what a later read sees and which writes a clear drops.
 * Others cover atomic replacement, broken files, the move from the older preference cache, and the
 * codec that turns feed modules into stored sections and back. NamespaceFeedCache is the layer
 * over the store that binds one namespace and speaks in modules instead of raw JSON.
 */
#include "core/legacy_feed_cache_store.h"
#include "data/stores/feed_module_codec.h"
#include "data/stores/home_feed_cache_store.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::feed_cache_detail {

// Gives {"n": n}, so sections written with different numbers can be told apart when compared.
Json section(int n)
{
    Json object = Json::object();
    object["n"] = n;
    return object;
}

QByteArray fileBytes(const QString &path)
{
    // A file that cannot be opened gives the same empty array as an empty file; tests that care
    // about the difference ask QFile::exists.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the event loop until every task given has finished.
template<class T>
T finished(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}
// A task without a result fits the template too, but a plain function wins over a template when
// both match equally well.
inline void finished(QCoro::Task<> task)
{
    QCoro::waitFor(std::move(task));
}

// What a task threw, or empty when it ended well (QCoro::waitFor never returns for a throwing
// task, so the failure becomes a value).
QCoro::Task<QString> goneFailure(QCoro::Task<> task)
{
    // The await has to sit inside the try, since that is where the task's exception comes out. A
    // task that threw an exception with an empty text would look like success here.
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

// The store over a folder of the test's own.
struct CacheRig
{
    CacheRig() : store(dir.path() + u"/feed_cache"_s, &legacy) { }

    [[nodiscard]] std::optional<Json> fileJson(const QString &nameSpace) const
    {
        const QByteArray bytes = fileBytes(store.filePath(nameSpace));
        return bytes.isEmpty() ? std::nullopt : parseJson(bytes);
    }

    // The order of these members matters: the legacy store needs the preferences, and the cache
    // store needs both the legacy store and the folder. Destruction runs the other way, so the
    // cache store goes first, while all it was given still exists.
    TempPreferences preferences;
    LegacyFeedCacheStore legacy{*preferences};
    QTemporaryDir dir;
    HomeFeedCacheStore store;
};

} // namespace orvia::test::feed_cache_detail

namespace orvia::test {

using namespace feed_cache_detail;

class HomeFeedCacheStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot with the _data suffix first and then runs the slot of the same name
    // once per row.
    void fileNamesKeepOnlySafeCharacters_data()
    {
        QTest::addColumn<QString>("nameSpace");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << u"orvia_home"_s << u"orvia_home.json"_s;
        QTest::newRow("dash and digits") << u"A-9_z"_s << u"A-9_z.json"_s;
        // ASCII letters, digits, dash and underscore stay; each other character becomes one
        // underscore. In the next row the two dots and the slash of "../up" give "___up", so a
        // namespace cannot climb out of the cache folder.
        QTest::newRow("slash and space") << u"a/b c"_s << u"a_b_c.json"_s;
        QTest::newRow("dots") << u"../up"_s << u"___up.json"_s;
        QTest::newRow("letters outside ASCII") << u"caf\u00e9"_s << u"caf_.json"_s;
    }
    void fileNamesKeepOnlySafeCharacters()
    {
        QFETCH(QString, nameSpace);
        QFETCH(QString, file);
        QCOMPARE(HomeFeedCacheStore::fileNameFor(nameSpace), file);
    }

    void sectionsWrittenTogetherAreAllKept()
    {
        CacheRig rig;
        // All three writes are started before any is waited for. The first two share a file, so
        // the second must add to what the first wrote and not replace it with its own view.
        auto first = rig.store.writeSection(u"orvia_home"_s, u"a"_s, section(1));
        auto second = rig.store.writeSection(u"orvia_home"_s, u"b"_s, section(2));
        auto other = rig.store.writeSection(u"tidal_feed"_s, u"a"_s, section(3));
        // Asked for after the writes: sees them; the file has both sections.
        auto read = rig.store.readSection(u"orvia_home"_s, u"a"_s);
        finished(std::move(first));
        finished(std::move(second));
        finished(std::move(other));
        QCOMPARE(finished(std::move(read)), std::optional(section(1)));
        Json both = Json::object();
        both["a"] = section(1);
        both["b"] = section(2);
        QVERIFY(rig.fileJson(u"orvia_home"_s) == std::optional(both));
        // The third write used the same section name in another namespace, which has its own file
        // and so does not disturb the first.
        QVERIFY(QFile::exists(rig.dir.path() + u"/feed_cache/tidal_feed.json"_s));
    }

    void aClearDropsTheWritesAskedForBeforeItRan_data()
    {
        // The order the operations are asked for in one go; "|" waits for all before.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("fileLeft");
        // A write asked for while the clear is still pending is dropped even though it came after
        // the clear. Only the row that waits at "|" keeps its write, because there the clear has
        // already run.
        QTest::newRow("clear, then write before it ran")
            << QStringList{u"clear"_s, u"write"_s} << false;
        QTest::newRow("write, then clear") << QStringList{u"write"_s, u"clear"_s} << false;
        QTest::newRow("clear ran, then write")
            << QStringList{u"clear"_s, u"|"_s, u"write"_s} << true;
        QTest::newRow("write, clear, write")
            << QStringList{u"write"_s, u"clear"_s, u"write"_s} << false;
    }
    void aClearDropsTheWritesAskedForBeforeItRan()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, fileLeft);
        CacheRig rig;
        // Puts a section in place first, so that the clear has a file to delete and a clear that
        // did nothing would show.
        finished(rig.store.writeSection(u"orvia_home"_s, u"old"_s, section(0)));
        std::vector<QCoro::Task<>> running;
        for (const QString &step : steps) {
            if (step == u"|"_s) {
                for (auto &task : running)
                    finished(std::move(task));
                // The tasks were moved from while being waited for, so they must not stay in the
                // list for the final loop.
                running.clear();
            } else if (step == u"clear"_s) {
                running.push_back(rig.store.clearEntry(u"orvia_home"_s));
            } else {
                running.push_back(rig.store.writeSection(u"orvia_home"_s, u"new"_s, section(1)));
            }
        }
        for (auto &task : running)
            finished(std::move(task));
        QCOMPARE(QFile::exists(rig.store.filePath(u"orvia_home"_s)), fileLeft);
        if (fileLeft) {
            // Comparing the whole file shows that the seeded "old" section did not come back with
            // the write.
            Json only = Json::object();
            only["new"] = section(1);
            QVERIFY(rig.fileJson(u"orvia_home"_s) == std::optional(only));
        }
    }

    void operationsOutlivingTheStoreEndWithoutIt_data()
    {
        // How many event-loop turns run between asking and the store going: none leaves every
        // operation queued, a few catch the first one inside its file work.
        QTest::addColumn<int>("turns");
        QTest::newRow("all queued") << 0;
        QTest::newRow("first running") << 1;
        QTest::newRow("first further on") << 3;
    }
    void operationsOutlivingTheStoreEndWithoutIt()
    {
        QFETCH(int, turns);
        TempPreferences preferences;
        LegacyFeedCacheStore legacy{*preferences};
        QTemporaryDir dir;
        // Held by pointer so that the test can destroy the store while operations are still under
        // way.
        auto store = std::make_unique<HomeFeedCacheStore>(dir.path() + u"/feed_cache"_s, &legacy);
        auto cache = std::make_unique<NamespaceFeedCache>(*store, u"orvia_home"_s);
        // As a screen's feed does it: the write is left to finish on its own.
        QCoro::Task<> first = cache->write(u"a"_s, {}, QDateTime::fromMSecsSinceEpoch(1), u"d"_s);
        QCoro::Task<QString> second
            = goneFailure(store->writeSection(u"orvia_home"_s, u"b"_s, section(2)));
        QCoro::Task<QString> clear = goneFailure(store->clearEntry(u"orvia_home"_s));
        QCoro::Task<std::optional<StoredFeed>> read = cache->read(u"a"_s);
        for (int i = 0; i < turns; ++i)
            QCoreApplication::processEvents();
        // The store goes before the cache that was built on it, so for a moment the cache exists
        // without its store.
        store.reset();
        cache.reset();
        // Each ends, none touches the store that went (the sanitizer would say so).
        finished(std::move(first));
        const QString secondFailure = finished(std::move(second));
        const QString clearFailure = finished(std::move(clear));
        // A read reports a lost store as no value, while the clear and the write report it as an
        // exception; hence goneFailure wraps only those two.
        QVERIFY(!finished(std::move(read)).has_value());
        QCOMPARE(clearFailure, u"the feed cache store is gone"_s);
        // With enough turns the second write may finish before the store goes, so success is
        // accepted as well. The clear queued behind it must fail in all three rows.
        QVERIFY2(
            secondFailure.isEmpty() || secondFailure == clearFailure, qPrintable(secondFailure));
    }

    void aWriteReplacesTheFileWhole()
    {
        CacheRig rig;
        finished(rig.store.writeSection(u"orvia_home"_s, u"a"_s, section(1)));
        const QString path = rig.store.filePath(u"orvia_home"_s);
        const QByteArray before = fileBytes(path);
        // A reader that opened the old file keeps reading the old file: the new one was
        // written beside it and renamed over it, never written into it.
        QFile reader(path);
        QVERIFY(reader.open(QIODevice::ReadOnly));
        finished(rig.store.writeSection(u"orvia_home"_s, u"b"_s, section(2)));
        QCOMPARE(reader.readAll(), before);
        QVERIFY(fileBytes(path) != before);
        // Listing the whole folder catches a temporary file left behind by the replacement, which
        // a look at the target alone would miss.
        const QStringList left = QDir(rig.dir.path() + u"/feed_cache"_s).entryList(QDir::Files);
        QCOMPARE(left, QStringList{u"orvia_home.json"_s});
    }

    void clearingSectionsAndUnreadableFiles()
    {
        CacheRig rig;
        const QString path = rig.store.filePath(u"music_my"_s);
        finished(rig.store.writeSection(u"music_my"_s, u"a"_s, section(1)));
        const QByteArray bytes = fileBytes(path);
        // Clearing a section that is not there must leave the file byte for byte as it was.
        finished(rig.store.clearSection(u"music_my"_s, u"absent"_s));
        QCOMPARE(fileBytes(path), bytes);
        // Taking out the last section deletes the file instead of leaving an empty object behind.
        finished(rig.store.clearSection(u"music_my"_s, u"a"_s));
        QVERIFY(!QFile::exists(path));

        // An empty or broken file reads as no sections, and the next write replaces it.
        for (const QByteArray &content : {QByteArray(), QByteArray("{broken"), QByteArray("[1]")}) {
            // The contents cover no bytes at all, text that does not parse, and valid JSON that is
            // an array where an object is needed.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            // Closing pushes the buffered bytes to disk; the read below opens the path on its own
            // and would otherwise find the file still empty.
            file.close();
            QCOMPARE(finished(rig.store.readSection(u"music_my"_s, u"a"_s)), std::nullopt);
        }
        finished(rig.store.writeSection(u"music_my"_s, u"a"_s, section(5)));
        QCOMPARE(finished(rig.store.readSection(u"music_my"_s, u"a"_s)), std::optional(section(5)));
        QCOMPARE(finished(rig.store.readEntry()), std::nullopt);
    }

    void olderPreferenceCachesMoveIntoFiles()
    {
        CacheRig rig;
        // The older cache is a single JSON text: namespace, then section, then the section's
        // value.
        Json home = Json::object();
        home["kugou_feed"] = Json::object({{"s", section(7)}});
        home["orvia_home"] = Json::object({{"s", section(8)}});
        QVERIFY(finished(rig.legacy.setHomeFeedCache(QString::fromStdString(home.dump()))));
        // There is no separate migration call: reading a namespace is what moves it. Here
        // kugou_feed goes to its file, while orvia_home stays in the preference until it is read
        // in turn.
        QCOMPARE(
            finished(rig.store.readSection(u"kugou_feed"_s, u"s"_s)), std::optional(section(7)));
        QVERIFY(QFile::exists(rig.store.filePath(u"kugou_feed"_s)));
        // A missing preference is parsed as empty text, and the check on left below keeps a failed
        // parse from being dereferenced.
        const auto left = parseJson(rig.legacy.homeFeedCache().value_or(QString()).toUtf8());
        QVERIFY(left && !left->contains("kugou_feed") && left->contains("orvia_home"));
        QCOMPARE(
            finished(rig.store.readSection(u"orvia_home"_s, u"s"_s)), std::optional(section(8)));
        // The last entry gone, the key goes too.
        QVERIFY(!rig.legacy.homeFeedCache());
    }

    void feedsRoundTripThroughTheCodec()
    {
        CacheRig rig;
        NamespaceFeedCache cache(rig.store, u"orvia_home"_s);
        ContentModule plain;
        plain.title = u"sec_recent_album"_s;
        ContentItem item{.kind = ContentItemKind::album,
            .id = u"7"_s,
            .title = u"A"_s,
            .imageUrl = u"https://img.example/7.jpg"_s};
        item.raw["source"] = "TIDAL";
        plain.items = {item};
        // The two modules split the optional fields between them: toggles and viewAll here,
        // layout, text, chipRows and credits in the second, so both the set and the unset state go
        // through the codec.
        plain.toggles = QList<ContentModuleToggle>{{.label = u"t"_s, .items = {item}}};
        plain.viewAll = ContentViewAll{.path = u"orvia|recent|album||"_s, .type = u"ALBUM"_s};
        ContentModule about;
        about.layout = ContentModuleLayout::about;
        about.text = u"Text"_s;
        about.chipRows = 2;
        about.credits = QList<ContentCredit>{
            {.role = u"Producer"_s, .contributors = {{.name = u"N"_s, .id = u"3"_s}}}};
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC);
        finished(cache.write(u"main"_s, {plain, about}, at, u"dev-1"_s));
        const auto stored = finished(cache.read(u"main"_s));
        QVERIFY(stored);
        QCOMPARE(stored->deviceId, std::optional(u"dev-1"_s));
        QCOMPARE(stored->modules, (QList<ContentModule>{plain, about}));
        // A layout that was not set must come back unset, not as some default.
        QVERIFY(!stored->modules[0].layout);
        const auto file = rig.fileJson(u"orvia_home"_s);
        QVERIFY(file);
        // The file holds the time as whole milliseconds since the epoch under the section name;
        // the trailing 123 shows that nothing is rounded to seconds.
        QCOMPARE((*file)["main"]["fetchedAt"].get<qint64>(), 1'700'000'000'123);

        // A write of a cleared namespace asked for before the clear ran never lands.
        auto clearing = cache.clearAll();
        // Started before the clear is waited for, so it falls under the same rule as the "clear,
        // then write before it ran" row above.
        auto late = cache.write(u"main"_s, {plain}, at, std::nullopt);
        finished(std::move(clearing));
        finished(std::move(late));
        QCOMPARE(finished(cache.read(u"main"_s)).has_value(), false);
        QVERIFY(!QFile::exists(rig.store.filePath(u"orvia_home"_s)));
    }

    void storedSectionsAreReadLenientlyOrNotAtAll_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("layout"); // "-" none
        QTest::addColumn<int>("chipRows");
        QTest::addColumn<QString>("kind");
        QTest::newRow("plain")
            << u"{'fetchedAt': 5, 'modules': [{'title': 't', 'items': [{'kind': 'track'}]}]}"_s
            << true << u"-"_s << 1 << u"track"_s;
        // Names that are not known fall back instead of failing: the layout becomes carousel and
        // the kind becomes unknown. The fractional 2.7 rows are cut to 2. A layout that is absent,
        // as in the row above, stays none.
        QTest::newRow("unknown names")
            << u"{'fetchedAt': 5, 'modules': [{'layout': 'spiral', 'chipRows': 2.7, 'items': [{'kind': 'hologram'}]}]}"_s
            << true << u"carousel"_s << 2 << u"unknown"_s;
        // Optional fields of the wrong type are left out one by one and the module survives; the
        // fractional time is accepted too.
        QTest::newRow("wrong optional fields are dropped")
            << u"{'fetchedAt': 5.9, 'modules': [{'viewAll': 3, 'toggles': {}, 'credits': 'x', 'items': [{'raw': 4}]}]}"_s
            << true << u"-"_s << 1 << u"unknown"_s;
        // From here on the whole feed is refused. The last three columns are only fillers, since
        // the test returns before it compares them.
        QTest::newRow("no time") << u"{'modules': []}"_s << false << u"-"_s << 1 << QString();
        QTest::newRow("time as text")
            << u"{'fetchedAt': '5', 'modules': []}"_s << false << u"-"_s << 1 << QString();
        // A valid JSON number, but far beyond what a 64-bit integer holds, so it has to be refused
        // before any conversion.
        QTest::newRow("time past any integer")
            << u"{'fetchedAt': 1e103, 'modules': []}"_s << false << u"-"_s << 1 << QString();
        // Unlike the optional fields above, a list of items with the wrong type makes the whole
        // feed unreadable, as does a module that is not an object.
        QTest::newRow("items not a list") << u"{'fetchedAt': 5, 'modules': [{'items': {}}]}"_s
                                          << false << u"-"_s << 1 << QString();
        QTest::newRow("module not an object")
            << u"{'fetchedAt': 5, 'modules': [3]}"_s << false << u"-"_s << 1 << QString();
        QTest::newRow("device not a text") << u"{'fetchedAt': 5, 'deviceId': 3, 'modules': []}"_s
                                           << false << u"-"_s << 1 << QString();
    }
    void storedSectionsAreReadLenientlyOrNotAtAll()
    {
        QFETCH(QString, stored);
        QFETCH(bool, readable);
        QFETCH(QString, layout);
        QFETCH(int, chipRows);
        QFETCH(QString, kind);
        CacheRig rig;
        QByteArray text = stored.toUtf8();
        // The rows use single quotes to avoid escaping. This works as long as no row has an
        // apostrophe inside a text.
        text.replace('\'', '"');
        // Written through the store and not through the feed cache, so that shapes the codec would
        // not produce get into the file. A row that is not valid JSON would throw at value().
        finished(rig.store.writeSection(u"orvia_home"_s, u"s"_s, parseJson(text).value()));
        const auto feed = finished(NamespaceFeedCache(rig.store, u"orvia_home"_s).read(u"s"_s));
        QCOMPARE(feed.has_value(), readable);
        if (!feed || feed->modules.isEmpty())
            return;
        // Calling first() needs a list that is not empty, so a readable row with a module must
        // also give that module at least one item.
        const ContentModule &module = feed->modules.first();
        QCOMPARE(module.layout ? contentModuleLayoutName(*module.layout) : u"-"_s, layout);
        QCOMPARE(module.chipRows, chipRows);
        QCOMPARE(contentItemKindName(module.items.first().kind), kind);
        QVERIFY(!module.viewAll && !module.toggles && !module.credits);
        // Holds both for rows without raw and for the one where raw is the number 4: the item ends
        // up with an object either way.
        QVERIFY(module.items.first().raw.is_object());
    }
};

} // namespace orvia::test

using orvia::test::HomeFeedCacheStoreTest;
ORVIA_TEST(HomeFeedCacheStoreTest)
#include "home_feed_cache_store_test.moc"
