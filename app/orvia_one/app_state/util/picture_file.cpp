/*
 * Reads a file whole and test-decodes it, either on the calling thread or through QtConcurrent.
 */
#include "orvia_one/app_state/util/picture_file.h"

#include <QCoroFuture>

#include <QFile>
#include <QFuture>
#include <QImage>
#include <QtConcurrent/QtConcurrentRun>

namespace orvia {

std::optional<QByteArray> readPictureFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // The decoded image is only a test and is dropped; the caller gets the file's bytes in their
    // original format.
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull())
        return std::nullopt;
    return bytes;
}

QCoro::Task<std::optional<QByteArray>> readPictureFileOffThread(QString path)
{
    QFuture<std::optional<QByteArray>> reading = QtConcurrent::run(readPictureFile, path);
    co_return co_await reading;
}

} // namespace orvia
