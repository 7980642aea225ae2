/*
 * Finds out whether an installed application opens links of a scheme by reading the desktop's own
 * text files. forCurrentUser() lays out which lists and folders to read, idsIn() pulls the desktop
 * file ids out of each, and hasSchemeHandler() subtracts the removed ones and looks for a desktop
 * file of the rest. Nothing is cached, so each look-up reads the files anew.
 */
#include "platform/url_scheme_handlers.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The desktop file ids that `section` of the key file at `path` lists under `key`.
QStringList idsIn(const QString &path, QByteArrayView section, QByteArrayView key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList ids;
    bool inSection = false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        // Any header ends the section before it, and a section that appears twice in a file counts
        // both times.
        if (line.startsWith('[')) {
            inSection = line == QByteArray('[' + section.toByteArray() + ']');
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inSection || equals < 0 || line.left(equals).trimmed() != key)
            continue;
        // The value is a list that may end in a semicolon, so empty pieces are skipped:
        // "a.desktop;b.desktop;" gives two ids.
        for (const QByteArray &id : line.mid(equals + 1).split(';')) {
            if (!id.trimmed().isEmpty())
                ids.append(QString::fromUtf8(id.trimmed()));
        }
    }
    return ids;
}

bool isInstalled(const QString &id, const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (QFileInfo(folder + u'/' + id).isFile())
            return true;
    }
    return false;
}

} // namespace ORVIA_UNIT
} // namespace

SchemeHandlerLookup SchemeHandlerLookup::forCurrentUser()
{
    // For XDG_CURRENT_DESKTOP "ubuntu:GNOME" the names are ubuntu-mimeapps.list,
    // gnome-mimeapps.list and mimeapps.list, in that order.
    QStringList names;
    for (const QString &desktop :
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        names.append(desktop.toLower() + u"-mimeapps.list"_s);
    names.append(u"mimeapps.list"_s);
    SchemeHandlerLookup lookup;
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString &data :
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        lookup.applicationFolders.append(data + u"/applications"_s);
        folders.append(data + u"/applications"_s);
    }
    // The folder is the outer loop, so a plain list in an earlier folder still comes before a
    // desktop's list in a later one.
    for (const QString &folder : std::as_const(folders)) {
        for (const QString &name : std::as_const(names))
            lookup.mimeAppsLists.append(folder + u'/' + name);
    }
    return lookup;
}

bool hasSchemeHandler(const QString &scheme, const SchemeHandlerLookup &lookup)
{
    if (scheme.isEmpty())
        return false;
    const QByteArray mimeType = "x-scheme-handler/" + scheme.toLower().toUtf8();
    QStringList named;
    // Removals are gathered from all the lists before any id is tested, so one list's removal also
    // beats a default named in another, whatever their order.
    QSet<QString> removed;
    for (const QString &list : lookup.mimeAppsLists) {
        named += ORVIA_UNIT::idsIn(list, "Default Applications", mimeType);
        named += ORVIA_UNIT::idsIn(list, "Added Associations", mimeType);
        for (const QString &id : ORVIA_UNIT::idsIn(list, "Removed Associations", mimeType))
            removed.insert(id);
    }
    for (const QString &folder : lookup.applicationFolders)
        named += ORVIA_UNIT::idsIn(folder + u"/mimeinfo.cache"_s, "MIME Cache", mimeType);
    for (const QString &id : std::as_const(named)) {
        // A list can still name an application that is gone, so being named is not enough without
        // the desktop file.
        if (!removed.contains(id) && ORVIA_UNIT::isInstalled(id, lookup.applicationFolders))
            return true;
    }
    return false;
}

bool hasSchemeHandler(const QString &scheme)
{
#if defined(Q_OS_LINUX)
    return hasSchemeHandler(scheme, SchemeHandlerLookup::forCurrentUser());
#else
    return !scheme.isEmpty();
#endif
}

} // namespace orvia
