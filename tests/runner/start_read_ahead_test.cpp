#include "runner/launcher/elf_segments.h"
#include "runner/launcher/library_read_ahead.h"
#include "runner/platform/start_read_ahead.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The share of `file`'s pages in the page cache from `offset` for `length` bytes (to its end
// when 0), from 0 to 1; -1 when it cannot be told.
double residentShare(const QString &file, off_t offset = 0, off_t length = 0)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    void *map = size > 0 ? ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (map == MAP_FAILED)
        return -1;
    const long page = ::sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> pages(size_t((size + page - 1) / page));
    const bool told = ::mincore(map, size_t(size), pages.data()) == 0;
    ::munmap(map, size_t(size));
    const size_t first = size_t(offset / page);
    const size_t end = length > 0
        ? std::min(pages.size(), size_t((offset + length + page - 1) / page))
        : pages.size();
    if (!told || first >= end)
        return -1;
    size_t resident = 0;
    for (size_t i = first; i < end; ++i)
        resident += pages[i] & 1;
    return double(resident) / double(end - first);
}

// Drops `file`'s clean pages from the page cache, as a cold start finds it.
void evict(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The start's read-ahead: how much of a file it asks for, and that what it asks for comes into
// the page cache; the program's own, of the parts of libraries that the loader reads, likewise.
class StartReadAheadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void asksForWhatAStartReads()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const auto write = [&folder](const QString &name, const QByteArray &bytes) {
            QFile file(folder.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        // An ELF object: its loaded segments, not the symbol tables behind them.
        const QString library = QString::fromUtf8(ORVIA_TEST_APP_LIBRARY);
        const qint64 loaded = runner::StartReadAhead::loadedLength(library);
        QVERIFY2(loaded > 0 && loaded < QFileInfo(library).size(),
            qPrintable(u"%1 of %2"_s.arg(loaded).arg(QFileInfo(library).size())));
        // Another file, or one that only starts like an ELF object: all of it.
        QVERIFY(write(u"notes.txt"_s, "not an object"));
        QCOMPARE(runner::StartReadAhead::loadedLength(folder.filePath(u"notes.txt"_s)), 13);
        QVERIFY(write(u"cut.so"_s,
            "\x7f"
            "ELF\x02\x01"));
        QCOMPARE(runner::StartReadAhead::loadedLength(folder.filePath(u"cut.so"_s)), 6);
        QCOMPARE(runner::StartReadAhead::loadedLength(folder.filePath(u"missing.so"_s)), 0);

        // The app library first, then its fonts; the QML modules follow.
        QVERIFY(QDir(folder.path()).mkpath(u"assets/fonts"_s));
        QVERIFY(write(u"assets/fonts/Face-Bold.otf"_s, "b"));
        QVERIFY(write(u"assets/fonts/Face-Regular.otf"_s, "r"));
        const QStringList files
            = runner::StartReadAhead::startFiles(library, folder.filePath(u"assets"_s));
        QCOMPARE(files.mid(0, 3),
            (QStringList{library, folder.filePath(u"assets/fonts/Face-Bold.otf"_s),
                folder.filePath(u"assets/fonts/Face-Regular.otf"_s)}));
    }

    void bringsTheFilesIntoThePageCache()
    {
        // In the build tree, on a disk: a temporary folder may be in memory, where nothing
        // leaves the page cache.
        QTemporaryDir folder(QDir::currentPath() + u"/read-ahead-XXXXXX"_s);
        QVERIFY(folder.isValid());
        const QString library = folder.filePath(u"libapp.so"_s);
        {
            QFile file(library);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray block(1 << 20, 'x');
            for (int i = 0; i < 8; ++i)
                QVERIFY(file.write(block) == block.size());
        }
        evict(library);
        if (residentShare(library) != 0)
            QSKIP("this file system keeps the file in the page cache");
        {
            const runner::StartReadAhead readAhead(library, folder.filePath(u"assets"_s));
        }
        QTRY_VERIFY_WITH_TIMEOUT(residentShare(library) == 1, scaledMs(20'000));
    }

    void bringsTheLoaderPartsOfLibrariesIntoThePageCache()
    {
        QTemporaryDir folder(QDir::currentPath() + u"/library-read-ahead-XXXXXX"_s);
        QVERIFY(folder.isValid());
        const QString library = folder.filePath(u"libtest.so"_s);
        QVERIFY(QFile::copy(QString::fromUtf8(ORVIA_TEST_APP_LIBRARY), library));
        const int fd = ::open(QFile::encodeName(library).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        runner::LoadedSegments loaded;
        const bool object = runner::readLoadedSegments(fd, loaded);
        ::close(fd);
        // The headers' segment first; the relocated data in a writable one behind it.
        QVERIFY(object);
        QVERIFY(loaded.count >= 2);
        QCOMPARE(loaded.segments[0].offset, off_t(0));
        const auto segments = std::span(loaded.segments.data(), size_t(loaded.count));
        QVERIFY(std::any_of(segments.begin(), segments.end(),
            [](const runner::LoadedSegment &segment) { return segment.writable; }));

        evict(library);
        if (residentShare(library) != 0)
            QSKIP("this file system keeps the file in the page cache");
        const QByteArray missing = QFile::encodeName(folder.filePath(u"missing.so"_s));
        const QByteArray present = QFile::encodeName(library);
        const std::array<const char *, 2> files{missing.constData(), present.constData()};
        {
            const runner::LibraryReadAhead readAhead(files);
        }
        for (const runner::LoadedSegment &segment : segments) {
            if (&segment == segments.data() || segment.writable)
                QTRY_VERIFY_WITH_TIMEOUT(
                    residentShare(library, segment.offset, segment.size) == 1, scaledMs(20'000));
        }
    }
};

} // namespace orvia::test

using orvia::test::StartReadAheadTest;
ORVIA_TEST(StartReadAheadTest)
#include "start_read_ahead_test.moc"
