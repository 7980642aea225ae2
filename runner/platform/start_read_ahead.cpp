#include "runner/platform/start_read_ahead.h"

#include "runner/launcher/elf_segments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <span>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

namespace {
namespace ORVIA_UNIT {

// The QML modules the app's first pages import, beside QtQuick itself (which the program links),
// and the Qt libraries that their plugins bring.
constexpr const char *StartModules[]
    = {"QtQml/WorkerScript", "QtQuick/Controls", "QtQuick/Controls/impl", "QtQuick/Controls/Basic",
        "QtQuick/Controls/Basic/impl", "QtQuick/Templates", "QtQuick/Layouts", "QtQuick/Shapes"};
constexpr const char *StartLibraries[]
    = {"libQt6QmlWorkerScript.so.6", "libQt6QuickControls2.so.6", "libQt6QuickControls2Impl.so.6",
        "libQt6QuickControls2Basic.so.6", "libQt6QuickControls2BasicStyleImpl.so.6",
        "libQt6QuickTemplates2.so.6", "libQt6QuickLayouts.so.6", "libQt6QuickShapes.so.6"};

void askFor(const QString &file)
{
    const qint64 length = StartReadAhead::loadedLength(file);
    if (length <= 0)
        return;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, off_t(length), POSIX_FADV_WILLNEED);
    ::close(fd);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

StartReadAhead::StartReadAhead(QString appLibrary, QString assetsFolder)
    : m_asking([appLibrary = std::move(appLibrary), assetsFolder = std::move(assetsFolder)] {
        for (const QString &file : startFiles(appLibrary, assetsFolder))
            askFor(file);
    })
{ }

StartReadAhead::~StartReadAhead()
{
    m_asking.join();
}

QStringList StartReadAhead::startFiles(const QString &appLibrary, const QString &assetsFolder)
{
    QStringList files{appLibrary};
    const QDir fonts(assetsFolder + u"/fonts"_s);
    for (const QString &font : fonts.entryList(QDir::Files, QDir::Name))
        files.append(fonts.filePath(font));
    const QDir modules(QLibraryInfo::path(QLibraryInfo::QmlImportsPath));
    for (const char *module : StartModules) {
        const QDir folder(modules.filePath(QLatin1StringView(module)));
        for (const QString &file : folder.entryList({u"qmldir"_s, u"*.so"_s}, QDir::Files))
            files.append(folder.filePath(file));
    }
    const QDir libraries(QLibraryInfo::path(QLibraryInfo::LibrariesPath));
    for (const char *library : StartLibraries)
        files.append(libraries.filePath(QLatin1StringView(library)));
    return files;
}

qint64 StartReadAhead::loadedLength(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const qint64 size = qint64(::lseek(fd, 0, SEEK_END));
    LoadedSegments loaded;
    const bool object = readLoadedSegments(fd, loaded);
    ::close(fd);
    qint64 end = 0;
    for (const LoadedSegment &segment : std::span(loaded.segments.data(), size_t(loaded.count)))
        end = std::max(end, qint64(segment.offset + segment.size));
    return object && end > 0 ? std::min(end, size) : std::max(size, qint64(0));
}

} // namespace orvia::runner
