#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The bytes of the picture file at `path`, kept only when they decode as a picture; nothing
// for a file that cannot be opened, is empty or is no picture. For any thread.
[[nodiscard]] std::optional<QByteArray> readPictureFile(const QString &path);

// readPictureFile() on a worker thread, so that a large file never holds the window.
QCoro::Task<std::optional<QByteArray>> readPictureFileOffThread(QString path);

} // namespace orvia
