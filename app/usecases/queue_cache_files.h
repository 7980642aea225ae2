#pragma once

#include "models/queue_item.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

// The queue file's text as the app holds it off the GUI thread: hashed, parsed, written to the
// cache file of a streamer with its ".md5" companion, and read back from there. The work runs
// on the thread pool and gives values only; the awaiting coroutine resumes on the main thread.
// A parse that fails is carried back in the value and raised by itemsOf on the main thread, so
// a text is parsed once, in the worker, and never again on the GUI thread.
namespace orvia::queue_cache {

struct ParsedFile
{
    QString checksum = {};
    QList<QueueItem> items = {};
    // What the parse threw (a text that is no queue file).
    std::exception_ptr failure = {};
};

// What a cache file holds: the text and its checksum; no text for a missing or empty file.
struct CacheRead
{
    std::optional<QByteArray> text = {};
    QString checksum = {};
    std::optional<QString> error = {};
};

// The lower-case hex MD5 of the text: the streamer's checksum of its file.
[[nodiscard]] QString md5Of(const QByteArray &utf8);
// Writes the whole file atomically; false when any step failed.
bool writeWhole(const QString &path, const QByteArray &bytes);
// The checksum kept beside the cache file at `cachePath`, trimmed; empty when there is none.
[[nodiscard]] QString readStoredChecksum(const QString &cachePath);

// A downloaded body parsed in the worker; once it reads, the worker also writes it to the
// cache file at `cachePath` (inside `cacheFolder`) with its checksum, so the GUI thread never
// copies or writes the body. A body with malformed UTF-8 is read and kept with its sequences
// replaced.
[[nodiscard]] QCoro::Task<ParsedFile> parseDownloadInWorker(
    QByteArray body, QString device, QString cacheFolder, QString cachePath);
// A cached text parsed and hashed in the worker.
[[nodiscard]] QCoro::Task<ParsedFile> parseInWorker(QByteArray utf8, QString device);
// The worker's items; what the parse threw is raised here.
[[nodiscard]] QList<QueueItem> itemsOf(const ParsedFile &parsed);
// The cache file at `path` read in the worker. A missing companion is made from the text's hash.
[[nodiscard]] QCoro::Task<CacheRead> readCacheInWorker(QString path);

// A body of white space alone.
[[nodiscard]] bool isBlank(QByteArrayView body);
// The streamer's short error page for a missing file, told from the body's first bytes.
[[nodiscard]] bool isMissingFileBody(QByteArrayView body);

} // namespace orvia::queue_cache
