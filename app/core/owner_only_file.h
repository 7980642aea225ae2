#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvia {

// Files that only the user may read: settings and secrets. Folders are made 0700 and files
// 0600, and a file is replaced atomically (QSaveFile), so a crash mid-write leaves the old one.
namespace OwnerOnlyFile {

// Creates `folder` (and its parents) when missing and makes the folder itself owner-only.
// False when it cannot be created or its permissions cannot be set.
[[nodiscard]] bool ensureFolder(const QString &folder);

// Replaces `path` with `bytes` atomically, owner-only. The folder is ensured first. On failure
// returns false and fills `error` when given; the old file stays as it was.
[[nodiscard]] bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The whole file; std::nullopt when it does not exist. A file that exists but cannot be read
// sets `error` and gives std::nullopt too.
[[nodiscard]] std::optional<QByteArray> read(const QString &path, QString *error = nullptr);

} // namespace OwnerOnlyFile

} // namespace orvia
