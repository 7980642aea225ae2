/*
 * Rewrites folder texts by prefix and slash handling alone, without touching the file system or
 * keeping any state. albumFavQueryPath goes from an SMB address to the mounted path,
 * displayUserPath goes the other way for showing it, and coverSearchDir reduces a file or folder
 * path to a folder.
 */
#include "sources/music/storage_folder_paths.h"

#include <QByteArray>
#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace orvia::storage_folder_paths {

namespace {
namespace ORVIA_UNIT {

const QString SmbScheme = u"smb://"_s;
const QString CifsMount = u"/mnt/media_rw/cifs/"_s;

QString withoutTrailingSlashes(QString path)
{
    // A text of slashes only ends up empty, which coverSearchDir turns into no folder.
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The percent-decoded UTF-8 text, or nothing when the bytes are no UTF-8.
std::optional<QString> percentDecoded(const QString &text)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString decoded = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString albumFavQueryPath(const QString &folder)
{
    const QString text = folder.trimmed();
    if (!text.contains(SmbScheme))
        return text;
    if (const qsizetype at = text.indexOf(u'@'); at >= 0)
        return CifsMount + text.mid(at + 1);
    if (!text.startsWith(SmbScheme))
        return text;
    const QString rest = text.mid(SmbScheme.size());
    const qsizetype slash = rest.indexOf(u'/');
    // Without a slash there is no path (-1), and with one in first place there is no host (0).
    if (slash <= 0)
        return text;
    const QString host = rest.left(slash);
    const QString path = rest.mid(slash + 1);
    return CifsMount + host + u'/' + withoutTrailingSlashes(percentDecoded(path).value_or(path));
}

std::optional<QString> coverSearchDir(const QString &path)
{
    QString normalised = path;
    normalised.replace(u'\\', u'/');
    normalised = withoutTrailingSlashes(normalised);
    if (normalised.isEmpty())
        return std::nullopt;
    const qsizetype slash = normalised.lastIndexOf(u'/');
    const QString last = normalised.mid(slash + 1);
    // The search starts at the second character, so ".cache" still counts as a folder, while
    // "/music/a.flac" goes on to give "/music".
    if (last.indexOf(u'.', 1) < 0)
        return normalised;
    const QString parent = slash > 0 ? normalised.left(slash) : QString();
    if (parent.isEmpty())
        return std::nullopt;
    return parent;
}

QString displayUserPath(const QString &path)
{
    const QString trimmed = path.trimmed();
    const QString cifs = QStringLiteral("/mnt/media_rw/cifs/");
    const QString mount = QStringLiteral("/mnt/media_rw/");
    // The cifs mount lies under the general one, so it has to be tested first; otherwise such a
    // path would come out under "/storage/cifs/".
    if (trimmed.startsWith(cifs))
        return QStringLiteral("smb://") + trimmed.mid(cifs.size());
    if (trimmed.startsWith(mount))
        return QStringLiteral("/storage/") + trimmed.mid(mount.size());
    return trimmed;
}

} // namespace orvia::storage_folder_paths
