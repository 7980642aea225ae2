#include "runner/platform/start_read_ahead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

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
    QFile object(file);
    if (!object.open(QIODevice::ReadOnly))
        return 0;
    const qint64 size = object.size();
    Elf64_Ehdr header{};
    if (object.read(reinterpret_cast<char *>(&header), sizeof header) != sizeof header
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr)
        || !object.seek(qint64(header.e_phoff)))
        return size;
    qint64 loaded = 0;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (object.read(reinterpret_cast<char *>(&segment), sizeof segment) != sizeof segment)
            return size;
        if (segment.p_type == PT_LOAD)
            loaded = std::max(loaded, qint64(segment.p_offset + segment.p_filesz));
    }
    return loaded > 0 ? std::min(loaded, size) : size;
}

} // namespace orvia::runner
