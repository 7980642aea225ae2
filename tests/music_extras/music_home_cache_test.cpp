/*
 * Checks how the music home's snapshots are written, read back and cleared through a store that
 * keeps one JSON file per namespace, with a section per streamer inside it. A test builds its own
 * StoreRig over a temporary folder, fills it through the cache or with a hand-made file, and
 * compares what the cache reads with what was put in. Tasks are settled on the spot, so the steps
 * of a test run strictly one after the other. The last test works on the store directly and clears
 * the feeds of several homes together.
 */
#include "captured_log.h"
#include "data/stores/home_feed_cache_store.h"
#include "data/stores/home_feed_caches.h"
#include "data/stores/music_home_cache.h"
#include "json_keys.h"
#include "log_rules.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::music_home_cache_detail {

// Runs an event loop until the task has finished and hands out its value. The task is moved in
// because it cannot be copied.
template<class T>
T settled(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}
inline void settled(QCoro::Task<> task)
{
    QCoro::waitFor(std::move(task));
}

// The 123 milliseconds at the end make a time cut to whole seconds fail the comparison with the
// stored number.
const QDateTime FetchedAt = QDateTime::fromMSecsSinceEpoch(1'760'000'000'123, Qt::UTC);

// Fills the eight members the file is expected to hold, with `favorite` set to true, so that a
// member lost between writing and reading makes the albums unequal.
MusicAlbum album(const QString &id)
{
    return MusicAlbum{.id = id,
        .title = u"Album "_s + id,
        .artist = u"Artist"_s,
        .imageUrl = u"http://10.0.0.2:8000/v1/albumarts/"_s + id,
        .releaseDate = u"2019"_s,
        .favorite = true,
        .trackIds = {u"1"_s, u"2"_s},
        .artistIds = {u"a1"_s}};
}

MusicArtist artist(const QString &id)
{
    return MusicArtist{.id = id, .name = u"Artist "_s + id, .albumIds = {u"x"_s}};
}

// The store over a folder of the test's own, without older caches.
struct StoreRig
{
    StoreRig() : store(dir.path() + u"/feed_cache"_s, nullptr) { }

    // Stores albums with the ids 1 to `albums` and the artist 7. The counts stay 3, 40 and 2
    // whatever the lists hold, so counts taken from list lengths would show: two albums must still
    // come back with a count of 3.
    void write(std::optional<QString> deviceId, int albums = 1)
    {
        QList<MusicAlbum> list;
        for (int i = 0; i < albums; ++i)
            list.append(album(QString::number(i + 1)));
        settled(cache.write(list, {artist(u"7"_s)},
            LibraryCounts{.albums = 3, .tracks = 40, .artists = 2}, deviceId, FetchedAt));
    }
    // The namespace's file as JSON; null when there is none.
    [[nodiscard]] Json file(const QString &nameSpace = MusicHomeCache::NameSpace) const
    {
        QFile in(store.filePath(nameSpace));
        if (!in.open(QIODevice::ReadOnly))
            return Json();
        // Content that does not parse ends as null too, just like a missing file.
        return parseJson(in.readAll()).value_or(Json());
    }
    // Goes past the cache, so a test can offer the reader content that its write does not produce.
    void putFile(const QString &nameSpace, const Json &content)
    {
        // Opening a file does not create its folder, and the store may not have written anything
        // yet.
        QDir().mkpath(dir.path() + u"/feed_cache"_s);
        QFile out(store.filePath(nameSpace));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(content.dump()));
    }

    // The order matters: the store takes its path from the folder and the cache takes the store.
    // Destruction runs the other way, so the folder goes last.
    QTemporaryDir dir;
    HomeFeedCacheStore store;
    MusicHomeCache cache{store};
};

// A snapshot with loosely typed members: a number as album id, 12.0 as a count, no artist count,
// and `favorite` as text. Without `device` it names no owner.
Json snapshot(const char *device = nullptr)
{
    Json object{{"fetchedAt", 1000}, {"counts", {{"albums", 12.0}, {"tracks", 5}}},
        {"albums", Json::array({Json{{"id", 4}, {"title", "T"}, {"favorite", "true"}}})},
        {"artists", Json::array()}};
    if (device)
        object["deviceId"] = device;
    return object;
}

} // namespace orvia::test::music_home_cache_detail

namespace orvia::test {

using namespace music_home_cache_detail;

// The music home's snapshot per streamer, and the reset of every home's stored feed.
class MusicHomeCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSnapshotReadsBackAsWritten()
    {
        StoreRig rig;
        rig.write(u"dev-A"_s, 2);
        const Json section = rig.file()["dev-A"];
        // Comparing lists checks the order of the members as well as their names.
        QCOMPARE(jsonKeys(section),
            (QStringList{u"fetchedAt"_s, u"deviceId"_s, u"counts"_s, u"albums"_s, u"artists"_s}));
        QCOMPARE(section["fetchedAt"].get<qint64>(), FetchedAt.toMSecsSinceEpoch());
        QCOMPARE(jsonKeys(section["albums"][0]),
            (QStringList{u"id"_s, u"title"_s, u"artist"_s, u"imageUrl"_s, u"releaseDate"_s,
                u"favorite"_s, u"trackIds"_s, u"artistIds"_s}));
        QCOMPARE(jsonKeys(section["artists"][0]), (QStringList{u"id"_s, u"name"_s, u"albumIds"_s}));

        const auto entry = settled(rig.cache.read(u"dev-A"_s));
        QVERIFY(entry);
        QCOMPARE(entry->counts, (LibraryCounts{.albums = 3, .tracks = 40, .artists = 2}));
        QCOMPARE(entry->albums, (QList<MusicAlbum>{album(u"1"_s), album(u"2"_s)}));
        QCOMPARE(entry->artists, QList<MusicArtist>{artist(u"7"_s)});
        QCOMPARE(entry->deviceId, std::optional<QString>(u"dev-A"_s));
    }

    // Qt Test runs the function of the same name once for each row added here, and each run gets a
    // new rig.
    void snapshotsBelongToTheirStreamer_data()
    {
        QTest::addColumn<QStringList>("written"); // "" for none
        QTest::addColumn<QString>("asked"); // "" for none
        QTest::addColumn<QString>("found"); // the device id read; "-" for none
        QTest::addRow("no device: the section _")
            << QStringList{QString()} << QString() << QString();
        QTest::addRow("another streamer only") << QStringList{u"B"_s} << u"A"_s << u"-"_s;
        // B is first both by writing and by name, so this row holds for either order.
        QTest::addRow("no device asked: the first stored")
            << QStringList{u"B"_s, u"C"_s} << QString() << u"B"_s;
        // B is written first, so taking the first section instead of the one asked for would fail
        // here.
        QTest::addRow("its own among others") << QStringList{u"B"_s, u"A"_s} << u"A"_s << u"A"_s;
    }
    void snapshotsBelongToTheirStreamer()
    {
        QFETCH(QStringList, written);
        QFETCH(QString, asked);
        QFETCH(QString, found);
        StoreRig rig;
        for (const QString &device : written)
            rig.write(device.isEmpty() ? std::nullopt : std::optional(device));
        // Without a device the section is named _ and carries no deviceId, which is why reading it
        // back gives an entry without an owner.
        if (written.contains(QString()))
            QVERIFY(!rig.file()["_"].contains("deviceId"));
        const auto entry
            = settled(rig.cache.read(asked.isEmpty() ? std::nullopt : std::optional(asked)));
        if (found == u"-") {
            QVERIFY(!entry);
            return;
        }
        QVERIFY(entry);
        QCOMPARE(entry->deviceId.value_or(QString()), found);
    }

    // Here the snapshot is the whole file, not a section under a device id, so its owner is known
    // from its deviceId member alone.
    void aWholeNamespaceSnapshotKeepsItsOwner_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        QTest::addRow("its streamer") << u"A"_s << true;
        QTest::addRow("no streamer asked") << QString() << true;
        QTest::addRow("another streamer") << u"B"_s << false;
    }
    void aWholeNamespaceSnapshotKeepsItsOwner()
    {
        QFETCH(QString, asked);
        StoreRig rig;
        rig.putFile(MusicHomeCache::NameSpace, snapshot("A"));
        const auto entry
            = settled(rig.cache.read(asked.isEmpty() ? std::nullopt : std::optional(asked)));
        QTEST(entry.has_value(), "found");
        if (!entry)
            return;
        // The loose members as read: 12.0 becomes 12, the missing artist count 0, the number 4 the
        // text "4", and the text "true" does not count as a favourite.
        QCOMPARE(entry->counts.albums, 12);
        QCOMPARE(entry->counts.artists, 0);
        QCOMPARE(entry->albums.first().id, u"4"_s);
        QVERIFY(!entry->albums.first().favorite);
    }

    void snapshotsThatDoNotRead_data()
    {
        QTest::addColumn<QByteArray>("change"); // member to replace, as "key=json"
        QTest::addRow("no fetch time") << QByteArray("fetchedAt=null");
        QTest::addRow("a fetch time as text") << QByteArray("fetchedAt=\"yesterday\"");
        QTest::addRow("a fetch time past any integer") << QByteArray("fetchedAt=1e103");
        QTest::addRow("a fetch time past any integer, below zero")
            << QByteArray("fetchedAt=-1e103");
        QTest::addRow("counts that are no object") << QByteArray("counts=[1]");
        QTest::addRow("albums that are no list") << QByteArray("albums={}");
        QTest::addRow("an image that is no text")
            << QByteArray("albums=[{\"id\":\"1\",\"imageUrl\":5}]");
    }
    void snapshotsThatDoNotRead()
    {
        QFETCH(QByteArray, change);
        StoreRig rig;
        Json stored = snapshot("A");
        // Splits at the first equals sign: "counts=[1]" gives the key counts and the value [1]. A
        // null value removes the member instead of storing null.
        const qsizetype equals = change.indexOf('=');
        const std::string key = change.left(equals).toStdString();
        const Json value = Json::parse(change.mid(equals + 1).toStdString());
        if (value.is_null())
            stored.erase(key);
        else
            stored[key] = value;
        rig.putFile(MusicHomeCache::NameSpace, Json{{"A", stored}});
        // The rules have to be in force before the read, as the failure is expected in the log as
        // one message.
        const LogRules debug(u"orvia.debug=true"_s);
        CapturedLog log;
        QVERIFY(!settled(rig.cache.read(u"A"_s)));
        QCOMPARE(log.count(u"music home cache read failed: "_s), 1);
    }

    void clearsRemoveTheirPart()
    {
        StoreRig rig;
        rig.write(u"A"_s);
        rig.write(u"B"_s);
        settled(rig.cache.clear(u"A"_s));
        QVERIFY(!settled(rig.cache.read(u"A"_s)));
        QVERIFY(settled(rig.cache.read(u"B"_s)));
        settled(rig.cache.clearAll());
        QVERIFY(!settled(rig.cache.read(u"B"_s)));
        // Asking without a device accepts any stored section, so finding nothing shows that no
        // streamer's snapshot is left.
        QVERIFY(!settled(rig.cache.read(std::nullopt)));
        // Clearing must not leave the cache unusable: a later write is read back as usual.
        rig.write(u"B"_s);
        QVERIFY(settled(rig.cache.read(u"B"_s)));
    }

    void aSwitchEmptiesEveryHome()
    {
        StoreRig rig;
        QStringList all = HomeFeedCaches::feedNamespaces();
        QCOMPARE(all.size(), 9);
        for (const QString &name : all)
            settled(rig.store.writeSection(name, u"dev"_s, Json{{"n", 1}}));
        rig.write(u"dev"_s);
        const QString unrelated = u"somewhere_else"_s;
        settled(rig.store.writeSection(unrelated, u"dev"_s, Json{{"n", 1}}));
        // One namespace that cannot be removed: its file is a folder with something in it.
        QFile::remove(rig.store.filePath(u"bugs_feed"_s));
        // A folder that is not empty cannot be removed like a file, so clearing this namespace
        // fails while the others must still be cleared.
        QDir().mkpath(rig.store.filePath(u"bugs_feed"_s) + u"/inside"_s);

        CapturedLog log;
        settled(HomeFeedCaches::clearAll(rig.store));
        // The music home is not filled from the list of feeds but must be emptied by the same
        // call, so it joins the names to check.
        all.append(MusicHomeCache::NameSpace);
        for (const QString &name : all) {
            if (name == u"bugs_feed")
                continue;
            // Looks at the disk and asks the store as well, so a section still served after its
            // file has gone would be noticed.
            QVERIFY2(!QFile::exists(rig.store.filePath(name)), qPrintable(name));
            QVERIFY(!settled(rig.store.readSection(name, u"dev"_s)));
        }
        QVERIFY(settled(rig.store.readSection(unrelated, u"dev"_s)));
    }
};

ORVIA_TEST(MusicHomeCacheTest)

} // namespace orvia::test

#include "music_home_cache_test.moc"
