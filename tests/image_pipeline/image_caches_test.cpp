/*
 * Checks the image caches one layer at a time and then together: the memory cache's limits, the
 * disk cache's size and age limits, the key tables that remember paths, loads and misses, and the
 * recovery from errors. Time comes from a FakeClock that the tests move by hand, and files live in
 * a temporary folder of the test's own, so expiry needs no waiting. The last tests go through
 * OrviaImagePipeline, where a failure reported to health() empties the memory, the tables or the
 * disk cache depending on the kind of error.
 */
#include "fake_clock.h"
#include "test_registry.h"
#include "ui_kit/orvia_image_cache_health.h"
#include "ui_kit/orvia_image_disk_cache.h"
#include "ui_kit/orvia_image_key_tables.h"
#include "ui_kit/orvia_image_memory_cache.h"
#include "ui_kit/orvia_image_pipeline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The format takes 4 bytes a pixel, so the size in bytes is side x side x 4. QImage leaves new
// pixels uninitialised, hence the fill.
QImage picture(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// Dates the file `seconds` back.
void age(const QString &path, int seconds)
{
    QFile file(path);
    // setFileTime() needs an open file. ReadWrite keeps the content, whereas WriteOnly alone would
    // truncate it.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(
        QDateTime::currentDateTimeUtc().addSecs(-seconds), QFileDevice::FileModificationTime));
}

// Opening for writing creates an empty file. That is enough for flag files, which count by being
// there. A failed QVERIFY in here marks the test as failed but returns from this helper alone.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace ORVIA_UNIT
} // namespace

class ImageCachesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memoryCacheKeepsItsLimits_data()
    {
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QStringList>("kept");
        // Each picture is 10 x 10 x 4 = 400 bytes; "a" is read again before "d" comes in.
        QTest::addRow("by count") << 3 << qint64(1'000'000) << QStringList{u"a"_s, u"c"_s, u"d"_s};
        // 1200 bytes hold three pictures. The fourth would bring the total to 1600, so one has to
        // go, the same one as in the row by count.
        QTest::addRow("by bytes") << 100 << qint64(1'200) << QStringList{u"a"_s, u"c"_s, u"d"_s};
        QTest::addRow("room for all")
            << 100 << qint64(1'000'000) << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    }
    void memoryCacheKeepsItsLimits()
    {
        QFETCH(int, maxCount);
        QFETCH(qint64, maxBytes);
        QFETCH(QStringList, kept);
        OrviaImageMemoryCache cache(maxCount, maxBytes);
        cache.insert(u"a"_s, ORVIA_UNIT::picture(10));
        cache.insert(u"b"_s, ORVIA_UNIT::picture(10));
        // This read makes "a" more recent than "b". Without it "a" would be the picture dropped.
        QVERIFY(!cache.find(u"a"_s).isNull());
        cache.insert(u"c"_s, ORVIA_UNIT::picture(10));
        cache.insert(u"d"_s, ORVIA_UNIT::picture(10));
        QStringList present;
        // Reading changes the order of use but inserts nothing, so the probing itself drops no
        // picture. The entries are asked for in the order the kept lists are written in.
        for (const QString &entry : {u"a"_s, u"b"_s, u"c"_s, u"d"_s}) {
            if (!cache.find(entry).isNull())
                present << entry;
        }
        QCOMPARE(present, kept);
        // Dropped pictures must be taken off the total: 1200 bytes for three kept, 1600 for four.
        QCOMPARE(cache.bytes(), qint64(kept.size()) * 400);
    }

    void diskCacheKeepsAtMostItsObjects()
    {
        QTemporaryDir folder;
        // Starts at the real time, in step with the dates the file system gives new files.
        FakeClock clock(QDateTime::currentDateTimeUtc());
        OrviaImageDiskCache disk(folder.filePath(u"cache/x"_s), 2, clock);
        // Modification times order the files; make them differ.
        QVERIFY(disk.store(u"a"_s, "1"));
        ORVIA_UNIT::age(disk.pathFor(u"a"_s), 60);
        QVERIFY(disk.store(u"b"_s, "2"));
        ORVIA_UNIT::age(disk.pathFor(u"b"_s), 30);
        // The third file exceeds the limit of 2. "a" is dated 60 seconds back and "b" 30, so "a"
        // is the one removed.
        QVERIFY(disk.store(u"c"_s, "3"));
        QVERIFY(!disk.storedFile(u"a"_s));
        QVERIFY(disk.storedFile(u"b"_s));
        QVERIFY(disk.storedFile(u"c"_s));
    }

    void diskCacheDropsStaleFiles()
    {
        QTemporaryDir folder;
        FakeClock clock(QDateTime::currentDateTimeUtc());
        OrviaImageDiskCache disk(folder.path(), 10, clock);
        QVERIFY(disk.store(u"a"_s, "1"));
        // One minute short of the limit the file is still served. The two minutes added below take
        // it one minute past, and the read in between must not have renewed it.
        clock.advance(std::chrono::milliseconds(OrviaImageDiskCache::StalePeriod) - 60'000ms);
        QVERIFY(disk.storedFile(u"a"_s));
        clock.advance(120'000);
        QVERIFY(!disk.storedFile(u"a"_s));
        // A stale file has to be gone from the folder as well, not merely go unreported.
        QVERIFY(!QFileInfo::exists(disk.pathFor(u"a"_s)));
    }

    void diskCacheRecreatesARemovedFolder()
    {
        QTemporaryDir folder;
        FakeClock clock;
        OrviaImageDiskCache disk(folder.filePath(u"cache/orviaImageCache"_s), 10, clock);
        // Takes the folder away after the cache was built, so the store below can succeed only by
        // creating it again.
        QVERIFY(QDir(disk.folder()).removeRecursively());
        QVERIFY(disk.store(u"a"_s, "1"));
        QVERIFY(QFileInfo(disk.pathFor(u"a"_s)).isFile());
    }

    void keyTablesDropTheOldestBeyondTheirCapacity()
    {
        OrviaImageKeyTables tables;
        // Fills the table exactly to its capacity, with "0" as the oldest entry and "1" the next.
        for (int i = 0; i < OrviaImageKeyTables::Capacity; ++i)
            tables.rememberDiskPath(QString::number(i), u"/p"_s);
        // Re-remembering moves "0" to the newest place and drops nothing.
        tables.rememberDiskPath(u"0"_s, u"/q"_s);
        QCOMPARE(tables.diskPathCount(), OrviaImageKeyTables::Capacity);
        tables.rememberDiskPath(u"new"_s, u"/p"_s);
        QCOMPARE(tables.diskPathCount(), OrviaImageKeyTables::Capacity);
        // "0" was moved to the newest place, so "1" had become the oldest and made room for "new".
        QVERIFY(!tables.diskPath(u"1"_s));
        QCOMPARE(tables.diskPath(u"0"_s), u"/q"_s);
    }

    void aMissThatLoadsIsNoLongerAMiss()
    {
        OrviaImageKeyTables tables;
        tables.rememberLoaded(u"k"_s);
        // A key is either loaded or a miss. Whichever was remembered last wins and clears the
        // other, in both directions.
        tables.rememberMiss(u"k"_s);
        QVERIFY(tables.isKnownMiss(u"k"_s));
        QVERIFY(!tables.isLoaded(u"k"_s));
        tables.rememberLoaded(u"k"_s);
        QVERIFY(!tables.isKnownMiss(u"k"_s));
        QVERIFY(tables.isLoaded(u"k"_s));
    }

    void lookupsSkipDeletedFilesAndWorkWithoutDisk()
    {
        QTemporaryDir folder;
        FakeClock clock;
        OrviaImageDiskCache disk(folder.path(), 10, clock);
        OrviaImageKeyTables tables;
        QVERIFY(!tables.lookupDiskPath(u"k"_s, nullptr));
        const std::optional<QString> stored = disk.store(u"k"_s, "1");
        // The key was never remembered in the tables, so this answer has to come from the disk
        // cache.
        QCOMPARE(tables.lookupDiskPath(u"k"_s, &disk), stored);
        QVERIFY(QFile::remove(*stored));
        QVERIFY(!tables.lookupDiskPath(u"k"_s, &disk));
        // diskPath() is asked without a disk, so this shows that the failed lookup also removed
        // the entry from the table.
        QVERIFY(!tables.diskPath(u"k"_s));
    }

    void classifiesErrors_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("fd");
        QTest::addColumn<bool>("corrupt");
        QTest::addRow("malformed desk store")
            << u"SqliteException: orviaimagecachedesk.db: Disk Image Is Malformed"_s << false
            << true;
        // The same complaint as in the row above, but without the name of an image cache store. A
        // malformed database of some other kind must not reset the images.
        QTest::addRow("malformed, no store")
            << u"database disk image is malformed"_s << false << false;
        QTest::addRow("open files")
            << u"OS Error: Too Many Open Files, errno = 24"_s << true << false;
        // The two checks are independent, and one message can satisfy both. Letter case does not
        // matter to either.
        QTest::addRow("both") << u"EMFILE orviaimagecache.db unable to open database file"_s << true
                              << true;
        QTest::addRow("other") << u"HTTP 404"_s << false << false;
    }
    void classifiesErrors()
    {
        QFETCH(QString, error);
        QFETCH(bool, fd);
        QFETCH(bool, corrupt);
        QCOMPARE(OrviaImageCacheHealth::isFdError(error), fd);
        QCOMPARE(OrviaImageCacheHealth::isCorruptError(error), corrupt);
    }

    // With the desktop profile a corruption resets memory and tables, deletes the flag and
    // makes no disk cache; a file-handle error alone touches nothing on disk.
    void corruptionRecoversAndFdErrorsEmptyMemory()
    {
        QTemporaryDir folder;
        FakeClock clock;
        OrviaImagePipeline pipeline(clock, folder.path());
        // Needed for the desktop profile. Without this call the pipeline keeps its default one, as
        // in healthCheckRepairsAnUnfinishedReset(), which does have a disk cache.
        pipeline.health().configure();
        QSignalSpy live(&pipeline, &OrviaImagePipeline::liveImagesDropped);
        pipeline.memory().insert(u"a@128"_s, ORVIA_UNIT::picture(4));
        pipeline.tables().rememberLoaded(u"a"_s);

        pipeline.health().reportFailure(u"Too many open files"_s);
        QCOMPARE(pipeline.memory().count(), 0);
        QCOMPARE(live.count(), 1);
        // Running out of file handles says nothing against what was loaded, so the tables stay.
        // The corruption reported next clears them.
        QVERIFY(pipeline.tables().isLoaded(u"a"_s));
        QVERIFY(!QFileInfo::exists(pipeline.health().flagPath(u".orviaImageCacheCorrupt"_s)));

        pipeline.health().reportFailure(u"orviaimagecachedesk.db: file is not a database"_s);
        QVERIFY(!pipeline.tables().isLoaded(u"a"_s));
        // A flag still present would mark the reset as unfinished, so a completed one must leave
        // none behind.
        QVERIFY(!QFileInfo::exists(pipeline.health().flagPath(u".orviaImageCacheCorrupt"_s)));
        QVERIFY(!QFileInfo::exists(folder.filePath(u"cache"_s)));
    }

    // A grid of controls all failing for want of file handles empties the memory once, not
    // once per control.
    void fdErrorsEmptyMemoryOncePerGap()
    {
        QTemporaryDir folder;
        FakeClock clock;
        OrviaImagePipeline pipeline(clock, folder.path());
        QSignalSpy live(&pipeline, &OrviaImagePipeline::liveImagesDropped);
        for (int i = 0; i < 20; ++i)
            pipeline.health().reportFailure(u"Too many open files"_s);
        QCOMPARE(live.count(), 1);
        // The clock stands still during the loop, so all twenty reports fall into one gap. Moving
        // it by exactly the gap is already enough for the next emptying.
        clock.advance(OrviaImageCacheHealth::FdEvictionGap);
        pipeline.health().reportFailure(u"Too many open files"_s);
        QCOMPARE(live.count(), 2);
    }

    void healthCheckRepairsAnUnfinishedReset()
    {
        QTemporaryDir folder;
        FakeClock clock;
        OrviaImagePipeline pipeline(clock, folder.path());
        OrviaImageCacheHealth &health = pipeline.health();
        // Both flags have to exist before ensureHealth() runs, as it decides by them whether a
        // reset is still to be done.
        ORVIA_UNIT::touch(health.flagPath(u".orviaImageCacheSession"_s));
        ORVIA_UNIT::touch(health.flagPath(u".orviaImageCacheCorrupt"_s));
        // The default profile keeps a disk cache: the reset empties it.
        const auto disk = pipeline.diskCacheManager();
        QVERIFY(disk->store(u"k"_s, "1"));
        pipeline.tables().rememberMiss(u"m"_s);

        health.ensureHealth();
        QVERIFY(!QFileInfo::exists(health.flagPath(u".orviaImageCacheSession"_s)));
        QVERIFY(!QFileInfo::exists(health.flagPath(u".orviaImageCacheCorrupt"_s)));
        QVERIFY(!QFileInfo::exists(disk->pathFor(u"k"_s)));
        QVERIFY(!pipeline.tables().isKnownMiss(u"m"_s));
        // The reset replaces the disk cache object. Code that holds on to the earlier one would
        // keep working with the discarded cache, so it should be asked for again.
        QVERIFY(pipeline.diskCacheManager() != disk);
    }
};

ORVIA_TEST(ImageCachesTest)

} // namespace orvia::test

#include "image_caches_test.moc"
