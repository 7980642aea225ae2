#include "runner/platform/url_scheme_registration.h"

#include "app/core/desktop_identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

namespace url_scheme_detail {

const QByteArray DefaultApplicationsSection = "[Default Applications]"_ba;
const QByteArray RemovedAssociationsSection = "[Removed Associations]"_ba;
const QByteArray DesktopEntrySection = "[Desktop Entry]"_ba;
// The characters an unquoted Exec argument cannot hold (see needsQuoting).
constexpr char16_t ExecReserved[] = u" \t\n\"'\\><~|&;$*?#()`%[]";

QString installedAppDesktopFileId()
{
    return QLatin1StringView(DesktopAppId) + u".desktop"_s;
}

bool isOurs(const QString &desktopFileId)
{
    return desktopFileId == QLatin1StringView(UrlSchemeDesktopFileId)
        || desktopFileId == installedAppDesktopFileId();
}

// The file's bytes; empty when it does not exist, nothing when it exists but cannot be read.
std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool writeWhole(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

// Written only when it changes: the program does this at every start.
bool writeChanged(const QString &path, const QByteArray &content)
{
    const std::optional<QByteArray> current = readWhole(path);
    return (current && QFile::exists(path) && *current == content) || writeWhole(path, content);
}

bool isSectionHeader(const QByteArray &line)
{
    return line.trimmed().startsWith('[');
}

QByteArray keyOf(const QByteArray &line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

QByteArray valueOf(const QByteArray &line)
{
    return line.mid(line.indexOf('=') + 1).trimmed();
}

// The values of `key` in the section `section`, in order.
QList<QByteArray> valuesIn(
    const QByteArray &content, const QByteArray &section, const QByteArray &key)
{
    QList<QByteArray> values;
    bool inSection = false;
    for (const QByteArray &line : content.split('\n')) {
        if (isSectionHeader(line))
            inSection = line.trimmed() == section;
        else if (inSection && keyOf(line) == key)
            values.append(valueOf(line));
    }
    return values;
}

// A desktop entry's string value with its escapes (\s, \n, \t, \r, \\) undone.
QString unescapedValue(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value.at(++i);
        if (next == u's')
            text += u' ';
        else if (next == u'n')
            text += u'\n';
        else if (next == u't')
            text += u'\t';
        else if (next == u'r')
            text += u'\r';
        else
            text += next;
    }
    return text;
}

// The desktop file of `desktopFileId` in `folders`: "<folder>/<id>", or with the id's leading
// dashes standing for sub-folders ("vendor-app.desktop" in "<folder>/vendor/app.desktop").
QString installedDesktopFile(const QString &desktopFileId, const QStringList &folders)
{
    for (const QString &folder : folders) {
        QString relative = desktopFileId;
        for (;;) {
            const QString path = folder + u'/' + relative;
            if (QFileInfo(path).isFile())
                return path;
            const qsizetype dash = relative.indexOf(u'-');
            if (dash < 0)
                break;
            relative[dash] = u'/';
        }
    }
    return {};
}

bool isSameProgram(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// Whether the program's file name, looked up in PATH, is the program at `path`.
bool isReachableByName(const QString &path)
{
    return isSameProgram(QStandardPaths::findExecutable(QFileInfo(path).fileName()), path);
}

// Whether `path` holds a character that the desktop entry format reserves for quoting, a "%"
// (a field code's), a control character, or one that a shell's word splitting or globbing
// changes (a launcher that runs Exec unquoted through a shell).
bool needsQuoting(const QString &path)
{
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(ExecReserved).contains(c))
            return true;
    }
    return path.isEmpty();
}

// The installed application's desktop file when it claims the scheme and starts
// `executablePath`; empty otherwise.
QString installedAppEntry(const UrlSchemeFiles &files, const QString &executablePath)
{
    const QString path
        = installedDesktopFile(installedAppDesktopFileId(), files.applicationFolders);
    if (path.isEmpty())
        return {};
    const std::optional<QByteArray> content = readWhole(path);
    if (!content)
        return {};
    const QList<QByteArray> mimeTypes = valuesIn(*content, DesktopEntrySection, "MimeType"_ba);
    if (mimeTypes.isEmpty() || !mimeTypes.constFirst().split(';').contains(UrlSchemeMimeType))
        return {};
    const QList<QByteArray> exec = valuesIn(*content, DesktopEntrySection, "Exec"_ba);
    if (exec.isEmpty())
        return {};
    const QString program = desktopExecProgramOf(QString::fromUtf8(exec.constFirst()));
    const QString found
        = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    return isSameProgram(found, executablePath) ? path : QString();
}

// The desktop file ids that `section` of a mimeapps.list names for the scheme, in order.
QStringList schemeHandlersIn(const QByteArray &mimeAppsList, const QByteArray &section)
{
    QStringList ids;
    for (const QByteArray &value : valuesIn(mimeAppsList, section, UrlSchemeMimeType)) {
        for (const QByteArray &id : value.split(';')) {
            if (!id.trimmed().isEmpty())
                ids.append(QString::fromUtf8(id.trimmed()));
        }
    }
    return ids;
}

// Whether a list has taken the scheme from the program's entries ([Removed Associations]).
bool isRemovedFromUs(const QStringList &mimeAppsLists)
{
    for (const QString &list : mimeAppsLists) {
        const std::optional<QByteArray> content = readWhole(list);
        if (!content)
            continue;
        const QStringList removed = schemeHandlersIn(*content, RemovedAssociationsSection);
        if (std::any_of(removed.cbegin(), removed.cend(), isOurs))
            return true;
    }
    return false;
}

UrlSchemeFiles withDefaultLookup(UrlSchemeFiles files)
{
    if (files.mimeAppsLists.isEmpty() && !files.mimeAppsListPath.isEmpty())
        files.mimeAppsLists = {files.mimeAppsListPath};
    if (files.applicationFolders.isEmpty())
        files.applicationFolders = {QFileInfo(files.desktopEntryPath).absolutePath()};
    return files;
}

} // namespace url_scheme_detail

using namespace url_scheme_detail;

UrlSchemeFiles UrlSchemeFiles::forCurrentUser()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (data.isEmpty() || config.isEmpty())
        return {};
    const QStringList dataFolders
        = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    QStringList applicationFolders;
    for (const QString &folder : dataFolders)
        applicationFolders.append(folder + u"/applications"_s);
    return {
        .desktopEntryPath = data + u"/applications/"_s + QLatin1StringView(UrlSchemeDesktopFileId),
        .mimeAppsListPath = config + u"/mimeapps.list"_s,
        .mimeAppsLists = mimeAppsListLookup(
            QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation), dataFolders,
            qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts)),
        .applicationFolders = applicationFolders};
}

void registerUrlScheme()
{
    registerUrlScheme(QCoreApplication::applicationFilePath(), UrlSchemeFiles::forCurrentUser());
}

void registerUrlScheme(const QString &executablePath, const UrlSchemeFiles &given)
{
    if (executablePath.isEmpty() || given.desktopEntryPath.isEmpty())
        return;
    const UrlSchemeFiles files = withDefaultLookup(given);
    const QString current = schemeDefault(files);
    // Another application is the default: the user's choice, or a system's, stays. So does a
    // list's removal of the program's entries from the scheme's handlers.
    if ((!current.isEmpty() && !isOurs(current)) || isRemovedFromUs(files.mimeAppsLists))
        return;

    QString handler;
    if (!installedAppEntry(files, executablePath).isEmpty()) {
        handler = installedAppDesktopFileId();
        if (QFileInfo(files.desktopEntryPath).isFile() && !QFile::remove(files.desktopEntryPath))
            return;
    } else {
        if (!writeChanged(files.desktopEntryPath, urlSchemeDesktopEntry(executablePath)))
            return;
        handler = QLatin1StringView(UrlSchemeDesktopFileId);
    }

    if (files.mimeAppsListPath.isEmpty())
        return;
    // A list we cannot read is left alone rather than replaced by one holding only ours.
    const std::optional<QByteArray> existing = readWhole(files.mimeAppsListPath);
    if (!existing)
        return;
    writeChanged(files.mimeAppsListPath, mimeAppsListWithSchemeHandler(*existing, handler));
}

QStringList mimeAppsListLookup(
    const QStringList &configFolders, const QStringList &dataFolders, const QStringList &desktops)
{
    QStringList names;
    for (const QString &desktop : desktops)
        names.append(desktop.toLower() + u"-mimeapps.list"_s);
    names.append(u"mimeapps.list"_s);

    QStringList folders = configFolders;
    for (const QString &folder : dataFolders)
        folders.append(folder + u"/applications"_s);
    QStringList lists;
    for (const QString &folder : std::as_const(folders)) {
        for (const QString &name : std::as_const(names))
            lists.append(folder + u'/' + name);
    }
    return lists;
}

QStringList schemeDefaultsIn(const QByteArray &mimeAppsList)
{
    return schemeHandlersIn(mimeAppsList, DefaultApplicationsSection);
}

QString schemeDefault(const UrlSchemeFiles &given)
{
    const UrlSchemeFiles files = withDefaultLookup(given);
    for (const QString &list : files.mimeAppsLists) {
        const std::optional<QByteArray> content = readWhole(list);
        if (!content)
            continue;
        for (const QString &id : schemeDefaultsIn(*content)) {
            if (!installedDesktopFile(id, files.applicationFolders).isEmpty())
                return id;
        }
    }
    return {};
}

QString desktopExecArgument(const QString &path)
{
    QString quoted = u"\""_s;
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    quoted.replace(u"%"_s, u"%%"_s);

    QString value;
    for (const QChar c : std::as_const(quoted)) {
        if (c == u'\\')
            value += u"\\\\"_s;
        else if (c == u'\n')
            value += u"\\n"_s;
        else if (c == u'\t')
            value += u"\\t"_s;
        else if (c == u'\r')
            value += u"\\r"_s;
        else
            value += c;
    }
    return value;
}

QString desktopExecProgram(const QString &path, bool reachableByName)
{
    if (!needsQuoting(path))
        return path;
    const QString name = QFileInfo(path).fileName();
    if (reachableByName && !needsQuoting(name))
        return name;
    return desktopExecArgument(path);
}

QByteArray urlSchemeDesktopEntry(const QString &executablePath)
{
    QByteArray entry = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Orvia One\n"
                       "Exec="_ba;
    entry += desktopExecProgram(executablePath, isReachableByName(executablePath)).toUtf8();
    entry += " %u\n"
             "MimeType="_ba;
    entry += UrlSchemeMimeType;
    entry += ";\n"
             "NoDisplay=true\n"
             "Terminal=false\n"_ba;
    return entry;
}

QString desktopExecProgramOf(const QString &execValue)
{
    const QString exec = unescapedValue(execValue).trimmed();
    if (!exec.startsWith(u'"')) {
        qsizetype end = 0;
        while (end < exec.size() && !exec.at(end).isSpace())
            ++end;
        return exec.left(end).replace(u"%%"_s, u"%"_s);
    }
    QString program;
    for (qsizetype i = 1; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (c == u'"')
            return program.replace(u"%%"_s, u"%"_s);
        if (c == u'\\' && i + 1 < exec.size())
            program += exec.at(++i);
        else
            program += c;
    }
    return {}; // an unterminated quote starts nothing
}

QByteArray mimeAppsListWithSchemeHandler(const QByteArray &existing, const QString &desktopFileId)
{
    const QByteArray key = UrlSchemeMimeType;
    const QByteArray entryLine = key + '=' + desktopFileId.toUtf8();

    QList<QByteArray> lines = existing.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();

    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed() == DefaultApplicationsSection) {
            section = i;
            break;
        }
    }

    if (section < 0) {
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append(DefaultApplicationsSection);
        lines.append(entryLine);
    } else {
        qsizetype end = section + 1;
        while (end < lines.size() && !isSectionHeader(lines.at(end)))
            ++end;
        bool replaced = false;
        for (qsizetype i = section + 1; i < end;) {
            if (keyOf(lines.at(i)) != key) {
                ++i;
                continue;
            }
            if (!replaced) {
                lines[i] = entryLine;
                replaced = true;
                ++i;
            } else {
                lines.removeAt(i);
                --end;
            }
        }
        if (!replaced) {
            qsizetype insertAt = end;
            while (insertAt > section + 1 && lines.at(insertAt - 1).trimmed().isEmpty())
                --insertAt;
            lines.insert(insertAt, entryLine);
        }
    }
    return lines.join('\n') + '\n';
}

} // namespace orvia::runner
