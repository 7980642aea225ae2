#pragma once

#include <QString>

// Small text rules the folder use case's files share.
namespace orvia::folder_text {

inline const QString StoragePrefix = QStringLiteral("/storage/");
inline const QString MountPrefix = QStringLiteral("/mnt/media_rw/");
// Where the streamer mounts its network shares (19 characters).
inline const QString CifsPrefix = QStringLiteral("/mnt/media_rw/cifs/");

[[nodiscard]] inline QString withoutTrailingSlashes(QString path)
{
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace orvia::folder_text
