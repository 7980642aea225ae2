#include "usecases/queue_cache_files.h"

#include "core/completer.h"
#include "core/heap_trim.h"
#include "core/logging.h"
#include "data/dtos/queue_file_map.h"
#include "data/dtos/queue_item_parser.h"
#include "usecases/playable_queue_helpers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThreadPool>

#include <future>

using namespace Qt::Literals::StringLiterals;

namespace orvia::queue_cache {

namespace {
namespace ORVIA_UNIT {

void useSafeVideoArt(QList<QueueItem> &items)
{
    for (QueueItem &item : items) {
        // Only a video's artwork ever changes here; the others are not written back.
        if (QueueItem safe = withSafeVideoQueueArt(item); safe.imageUrl() != item.imageUrl())
            item.setImageUrl(safe.imageUrl());
    }
}

ParsedFile parsePayload(const QByteArray &utf8, const QString &device)
{
    // The checksum is hashed on a thread of its own beside the parse: on a file at the size
    // cap the hash alone is a tenth of a second. The thread holds its own reference to the
    // text, and a parse that throws waits for it as it leaves (the future's destructor).
    std::future<QString> checksum = std::async(std::launch::async, [utf8] { return md5Of(utf8); });
    ParsedFile parsed{.items = QueueItemParser::parseFile(utf8, device)};
    useSafeVideoArt(parsed.items);
    parsed.checksum = checksum.get();
    return parsed;
}

// The checksum of a mapped file, hashed a step at a time, each step's pages given back.
QString md5OfMapped(const QueueFileMap &map)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    const QByteArrayView bytes = map.bytes();
    for (qsizetype at = 0; at < bytes.size(); at += QueueFileReader::ReleaseBytes) {
        const QByteArrayView step
            = bytes.sliced(at, std::min(QueueFileReader::ReleaseBytes, bytes.size() - at));
        hash.addData(step);
        map.release(step);
    }
    return QString::fromLatin1(hash.result().toHex());
}

// parsePayload over a mapped file, whose pages the parse and the hash give back as they go.
// The entries leave their track records in the file, which `descriptor` has open.
ParsedFile parseMapped(const QueueFileMap &map, int descriptor, const QString &device)
{
    std::future<QString> checksum
        = std::async(std::launch::async, [&map] { return md5OfMapped(map); });
    const QueueFileReader::TrackFile trackFile{
        .file = QueueTrackFile::duplicate(descriptor), .start = map.bytes().data()};
    ParsedFile parsed{.items = QueueItemParser::parseFile(map.bytes(), device, map.releaser(),
                          trackFile.file ? &trackFile : nullptr)};
    useSafeVideoArt(parsed.items);
    parsed.checksum = checksum.get();
    return parsed;
}

// A body as it came: the parser refuses malformed UTF-8, which the file's text always had
// replaced. Such a body is read, hashed and kept with its sequences replaced; a well-formed
// one, the usual case, is never converted.
ParsedFile parseBody(QByteArray &body, const QString &device)
{
    try {
        return parsePayload(body, device);
    } catch (const QueueFileFormatError &) {
        QByteArray replaced = QString::fromUtf8(body).toUtf8();
        if (replaced == body)
            throw;
        body = std::move(replaced);
        return parsePayload(body, device);
    }
}

// Runs `work` on the thread pool; it gets and gives values only. The answer comes back through
// the event loop, so the awaiting coroutine resumes on the main thread.
template<typename Result, typename Work>
QCoro::Task<Result> inWorker(Work work)
{
    const Completer<Result> done;
    QObject *receiver = QCoreApplication::instance();
    QThreadPool::globalInstance()->start([done, receiver, work = std::move(work)]() mutable {
        QMetaObject::invokeMethod(
            receiver, [done, result = work()]() mutable { done.complete(std::move(result)); },
            Qt::QueuedConnection);
    });
    return done.future();
}

// Writes `bytes` a step at a time. The system keeps what one write brings in pieces of
// memory as large as the write (up to 2 MiB), and a mapped file's piece is mapped whole at the
// first read of any of its bytes: written at once, a file read mapped by a few threads would
// stay resident by megabytes at each of them, whatever the read gives back behind it.
bool writeInSteps(QFileDevice &file, QByteArrayView bytes)
{
    constexpr qsizetype StepBytes = 64 * 1024;
    for (qsizetype at = 0; at < bytes.size(); at += StepBytes) {
        const QByteArrayView step = bytes.sliced(at, std::min(StepBytes, bytes.size() - at));
        if (file.write(step.data(), step.size()) != step.size())
            return false;
    }
    return true;
}

// A downloaded body read from the file it was written to, beside the cache file: the body is
// let go once written, and the file is read mapped, its pages given back as they are read, so
// a file at the size cap is never held whole beside the entries made from it. Once it reads,
// the file becomes the cache file. Nothing when it cannot be written or mapped, or does not
// read (the caller reads the body from memory, which tells the faults apart); the body is
// then as it came.
std::optional<ParsedFile> parseSpooled(
    QByteArray &body, const QString &device, const QString &cacheFolder, const QString &cachePath)
{
    QDir().mkpath(cacheFolder);
    QTemporaryFile spool(cachePath + u".XXXXXX"_s);
    if (!spool.open() || !writeInSteps(spool, body) || !spool.flush())
        return std::nullopt;
    std::optional<ParsedFile> parsed;
    {
        const QueueFileMap map(spool);
        if (!map.isMapped())
            return std::nullopt;
        // The worker holds the only reference: the body's memory goes back now. It grew on the
        // GUI thread's heap, which the reader's threads never allocate from, and the allocator
        // keeps a freed heap top that large: it is handed back to the system at once.
        body = QByteArray();
        giveFreedHeapBack();
        try {
            parsed = parseMapped(map, spool.handle(), device);
        } catch (const QueueFileFormatError &) {
            body = map.bytes().toByteArray();
            return std::nullopt;
        }
    }
    // The file replaces the cache file; its checksum follows, as a cache write does.
    spool.setAutoRemove(false);
    QFile::remove(cachePath);
    if (!spool.rename(cachePath)) {
        // No cache file: no checksum of one either.
        spool.remove();
        QFile::remove(cachePath + u".md5"_s);
        Logging::w(u"queue cache write failed"_s, cachePath);
    } else if (!writeWhole(cachePath + u".md5"_s, parsed->checksum.toLatin1())) {
        Logging::w(u"queue cache write failed"_s, cachePath);
    }
    return parsed;
}

CacheRead readCache(const QString &path)
{
    CacheRead read;
    QFile file(path);
    if (!file.exists())
        return read;
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    QByteArray text = file.readAll();
    if (text.isEmpty())
        return read;
    read.checksum = readStoredChecksum(path);
    if (read.checksum.isEmpty()) {
        // The companion spares hashing the file on every load; a failed write only costs
        // the hash again next time.
        read.checksum = md5Of(text);
        writeWhole(path + u".md5"_s, read.checksum.toLatin1());
    }
    read.text = std::move(text);
    return read;
}

// The streamer answers a missing file with a short error page, never with a list; a queue file
// of any size is told from one by its first bytes alone.
constexpr qsizetype MissingFileHeadBytes = 512;

} // namespace ORVIA_UNIT
} // namespace

QString md5Of(const QByteArray &utf8)
{
    return QString::fromLatin1(QCryptographicHash::hash(utf8, QCryptographicHash::Md5).toHex());
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString readStoredChecksum(const QString &cachePath)
{
    QFile file(cachePath + u".md5"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

QCoro::Task<ParsedFile> parseDownloadInWorker(
    QByteArray body, QString device, QString cacheFolder, QString cachePath)
{
    return ORVIA_UNIT::inWorker<ParsedFile>(
        [body = std::move(body), device = std::move(device), cacheFolder = std::move(cacheFolder),
            cachePath = std::move(cachePath)]() mutable {
            try {
                if (std::optional<ParsedFile> parsed
                    = ORVIA_UNIT::parseSpooled(body, device, cacheFolder, cachePath))
                    return std::move(*parsed);
                ParsedFile parsed = ORVIA_UNIT::parseBody(body, device);
                QDir().mkpath(cacheFolder);
                if (!writeWhole(cachePath, body)
                    || !writeWhole(cachePath + u".md5"_s, parsed.checksum.toLatin1()))
                    Logging::w(u"queue cache write failed"_s, cachePath);
                return parsed;
            } catch (...) {
                return ParsedFile{.failure = std::current_exception()};
            }
        });
}

QCoro::Task<ParsedFile> parseInWorker(QByteArray utf8, QString device)
{
    return ORVIA_UNIT::inWorker<ParsedFile>([utf8 = std::move(utf8), device = std::move(device)] {
        try {
            return ORVIA_UNIT::parsePayload(utf8, device);
        } catch (...) {
            return ParsedFile{.failure = std::current_exception()};
        }
    });
}

QList<QueueItem> itemsOf(const ParsedFile &parsed)
{
    if (parsed.failure)
        std::rethrow_exception(parsed.failure);
    return parsed.items;
}

QCoro::Task<CacheRead> readCacheInWorker(QString path)
{
    return ORVIA_UNIT::inWorker<CacheRead>(
        [path = std::move(path)] { return ORVIA_UNIT::readCache(path); });
}

bool isBlank(QByteArrayView body)
{
    return body.trimmed().isEmpty();
}

bool isMissingFileBody(QByteArrayView body)
{
    const QByteArrayView trimmed = body.trimmed();
    const QByteArray head
        = trimmed.first(std::min(trimmed.size(), ORVIA_UNIT::MissingFileHeadBytes))
              .toByteArray()
              .toUpper();
    return head.startsWith("ERROR") || head.contains("FILE NOT FOUND");
}

} // namespace orvia::queue_cache
