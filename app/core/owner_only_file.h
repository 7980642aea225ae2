#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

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

// The whole file; std::nullopt when it does not exist, or no longer does when it is opened (set
// aside or removed by another process meanwhile). A file that is there but cannot be read sets
// `error` and gives std::nullopt too.
[[nodiscard]] std::optional<QByteArray> read(const QString &path, QString *error = nullptr);

// A read as `read` does it. The stores take one, so that a test can let another process's
// write or removal land between two of their reads.
using Reader = std::function<std::optional<QByteArray>(const QString &path, QString *error)>;

// Reads with `read` until `sound` accepts the reading or two readings in a row agree (at most
// `readings` of them), and gives the last. For files another process may replace or write
// while they are read: what it left half-way reads otherwise a moment later, so only a
// reading that stays the same and is not sound counts as damaged. Readings are moved, never
// copied, and compared with ==.
template<typename Read, typename Sound>
[[nodiscard]] auto readSteady(const Read &read, const Sound &sound, int readings = 4)
{
    auto reading = read();
    for (int more = 1; more < readings && !sound(reading); ++more) {
        auto next = read();
        const bool same = next == reading;
        reading = std::move(next);
        if (same)
            break;
    }
    return reading;
}

// Keeps a file the app cannot read out of the way of its next write: renames `path` to
// "<path>.damaged-<stamp>" in the same folder ("-2", "-3", … added when that name is taken) and
// makes it owner-only; its bytes stay as they were. `stamp` is a file-name-safe text the caller
// picks (e.g. "20260115-120000"). Returns the new path; empty when the file cannot be moved,
// with `error` filled when given.
[[nodiscard]] QString setAside(const QString &path, const QString &stamp, QString *error = nullptr);

// Keeps a copy of a file the app can read only in part, before it is rewritten with what could
// be read: copies `path` to the name setAside would give it, owner-only, and leaves `path` as it
// is. Returns the copy's path; empty when it cannot be made, with `error` filled when given.
[[nodiscard]] QString keepCopy(const QString &path, const QString &stamp, QString *error = nullptr);

// The time `path` was last written, in UTC, as "yyyyMMdd-HHmmss": the stamp of a damaged file
// tells when it was damaged. Empty when the file does not exist.
[[nodiscard]] QString modificationStamp(const QString &path);

} // namespace OwnerOnlyFile

} // namespace orvia
