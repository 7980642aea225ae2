#include "core/owner_only_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orvia::OwnerOnlyFile {

namespace {
namespace ORVIA_UNIT {
constexpr QFile::Permissions FolderPermissions
    = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions FilePermissions = QFile::ReadOwner | QFile::WriteOwner;

// "<path>.damaged-<stamp>", with "-2", "-3", … while that name is taken: an earlier damaged
// copy is kept too.
QString freeAsideName(const QString &path, const QString &stamp)
{
    const QString base = path + QStringLiteral(".damaged-") + stamp;
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + u'-' + QString::number(n);
    return aside;
}
} // namespace ORVIA_UNIT
} // namespace

bool ensureFolder(const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, ORVIA_UNIT::FolderPermissions);
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!ensureFolder(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("cannot create the folder"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // Narrow the temporary file before any byte lands in it.
    if (!file.setPermissions(ORVIA_UNIT::FilePermissions))
        return fail(QStringLiteral("cannot make the file owner-only"));
    if (file.write(bytes) != bytes.size())
        return fail(file.errorString());
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

std::optional<QByteArray> read(const QString &path, QString *error)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
    // Opened first and asked after: a file another process removes or sets aside between a
    // look and the opening is a missing one, not one that cannot be read.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    if (error)
        *error = file.errorString();
    return std::nullopt;
}

QString setAside(const QString &path, const QString &stamp, QString *error)
{
    const QString aside = ORVIA_UNIT::freeAsideName(path, stamp);
    QFile file(path);
    if (!file.rename(aside)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    // Another program may have left the original readable by others; the copy is not.
    QFile::setPermissions(aside, ORVIA_UNIT::FilePermissions);
    return aside;
}

QString keepCopy(const QString &path, const QString &stamp, QString *error)
{
    const QString aside = ORVIA_UNIT::freeAsideName(path, stamp);
    QFile file(path);
    if (!file.copy(aside)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    QFile::setPermissions(aside, ORVIA_UNIT::FilePermissions);
    return aside;
}

QString modificationStamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return info.lastModified().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

} // namespace orvia::OwnerOnlyFile
