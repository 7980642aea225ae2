#include "runner/platform/url_scheme_registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

namespace url_scheme_detail {

const QByteArray DefaultApplicationsSection = "[Default Applications]"_ba;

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

bool isSectionHeader(const QByteArray &line)
{
    return line.trimmed().startsWith('[');
}

QByteArray keyOf(const QByteArray &line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

} // namespace url_scheme_detail

using namespace url_scheme_detail;

UrlSchemeFiles UrlSchemeFiles::forCurrentUser()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {.desktopEntryPath = data.isEmpty()
            ? QString()
            : data + u"/applications/"_s + QLatin1StringView(UrlSchemeDesktopFileId),
        .mimeAppsListPath = config.isEmpty() ? QString() : config + u"/mimeapps.list"_s};
}

void registerUrlScheme()
{
    registerUrlScheme(QCoreApplication::applicationFilePath(), UrlSchemeFiles::forCurrentUser());
}

void registerUrlScheme(const QString &executablePath, const UrlSchemeFiles &files)
{
    if (executablePath.isEmpty() || files.desktopEntryPath.isEmpty())
        return;
    if (!writeWhole(files.desktopEntryPath, urlSchemeDesktopEntry(executablePath)))
        return;
    if (files.mimeAppsListPath.isEmpty())
        return;
    QFile current(files.mimeAppsListPath);
    QByteArray existing;
    if (current.exists()) {
        // A list we cannot read is left alone rather than replaced by one holding only ours.
        if (!current.open(QIODevice::ReadOnly))
            return;
        existing = current.readAll();
        current.close();
    }
    writeWhole(files.mimeAppsListPath,
        mimeAppsListWithSchemeHandler(existing, QLatin1StringView(UrlSchemeDesktopFileId)));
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

QByteArray urlSchemeDesktopEntry(const QString &executablePath)
{
    QByteArray entry = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Orvia One\n"
                       "Exec="_ba;
    entry += desktopExecArgument(executablePath).toUtf8();
    entry += " %u\n"
             "MimeType="_ba;
    entry += UrlSchemeMimeType;
    entry += ";\n"
             "NoDisplay=true\n"
             "Terminal=false\n"_ba;
    return entry;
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
