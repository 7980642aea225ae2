/*
 * Loads the streamer's play queue, sends edits to it, and keeps the last list in memory and in a
 * cache file with its checksum. A load asks for the streamer's checksum, unless a download is
 * forced, and downloads the file when no copy matches. Edits go one at a time and carry the local
 * checksum; an accepted reorder or deletion reads the file again, while a refused edit drops the
 * cache. The object can be destroyed during an await, so coroutines that touch its state
 * afterwards check a QPointer first.
 */
#include "usecases/queue_use_cases.h"

#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/completer.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/queue_item_parser.h"
#include "services/dio_services.h"
#include "usecases/playable_queue_helpers.h"
#include "usecases/queue_cache_files.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto RetryDelay = 300ms;
const QByteArray EmptyQueue = "[]";

// A ResultValue can carry its error as a value; this turns it into an exception for the edit's
// caller.
void raiseError(const ResultValue<bool> &result)
{
    if (result.error)
        std::rethrow_exception(result.error->toException());
}

} // namespace ORVIA_UNIT
} // namespace

QueueUseCases::QueueUseCases(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_repository(m_inputs.services.orviaQueue)
{ }

QueueUseCases::~QueueUseCases() = default;

QString QueueUseCases::cacheFilePath(const QString &folder, const QString &ip)
{
    QString name = ip.trimmed();
    for (QChar &c : name) {
        // Anything else becomes an underscore, the colons of an IPv6 address for one: fe80::1
        // gives queue_fe80__1.json.
        const bool safe = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
            || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' || c == u'-';
        if (!safe)
            c = u'_';
    }
    // A name of dots alone would be no file name; no ".." ever reaches the path.
    name.replace(u".."_s, u"__"_s);
    // currentIp answers an empty string when no address is known, so that case has a file name
    // too.
    if (name.isEmpty())
        name = u"unknown"_s;
    return QDir(folder).filePath(u"queue_"_s + name + u".json"_s);
}

// A snapshot of the connection. Each operation takes it once at its start, so its requests keep to
// the same streamer even if the connection changes during an await.
std::optional<QueueUseCases::Device> QueueUseCases::device() const
{
    if (!m_inputs.connection)
        return std::nullopt;
    const DeviceConnection connection = m_inputs.connection();
    const std::optional<QString> base = connection.controlApiBase();
    if (!base)
        return std::nullopt;
    return Device{.base = *base,
        .fileBase = connection.queueFileBase(),
        .token = connection.orviaToken,
        .ip = connection.ip.value_or(QString()),
        .apiVersion = connection.apiVersion.value_or(0)};
}

QString QueueUseCases::currentIp() const
{
    return m_inputs.connection ? m_inputs.connection().ip.value_or(QString()) : QString();
}

// An empty list in memory does not count as usable, so an empty queue is looked up again rather
// than answered from here.
bool QueueUseCases::memoryUsable(const QString &ip) const
{
    return m_memoryItems && m_memoryIp == ip && !m_memoryItems->isEmpty();
}

// The address is compared as well, because a list confirmed for one streamer says nothing about
// the one connected now.
bool QueueUseCases::listConfirmed() const
{
    return m_confirmed && m_memoryIp == currentIp()
        && !m_memoryChecksum.value_or(QString()).isEmpty();
}

std::optional<QList<QueueItem>> QueueUseCases::peekCachedItems() const
{
    if (!memoryUsable(currentIp()))
        return std::nullopt;
    return m_memoryItems;
}

// Leaves m_confirmed alone: cachedItems also remembers lists that were not checked against the
// streamer, so the caller sets the flag.
void QueueUseCases::remember(
    const QString &ip, const QString &checksum, const QList<QueueItem> &items)
{
    m_memoryIp = ip;
    m_memoryChecksum = checksum;
    m_memoryItems = items;
}

void QueueUseCases::forgetMemory()
{
    m_memoryIp.reset();
    m_memoryChecksum.reset();
    m_memoryItems.reset();
    m_confirmed = false;
}

void QueueUseCases::invalidateCache()
{
    forgetMemory();
    const QString path = cacheFilePath(m_inputs.cacheFolder, currentIp());
    // The companion must go with the text: localChecksum trusts a stored checksum without looking
    // for the cache file, and would go on sending the old one.
    for (const QString &file : {path, path + u".md5"_s}) {
        if (QFile::exists(file) && !QFile::remove(file))
            Logging::d(u"queue cache invalidate failed: "_s + file);
    }
}

void QueueUseCases::writeCache(
    const QString &ip, const QByteArray &text, const QString &checksum) const
{
    const QString path = cacheFilePath(m_inputs.cacheFolder, ip);
    QDir().mkpath(m_inputs.cacheFolder);
    // The text goes first. If it cannot be written, the checksum is not written either, and the
    // earlier pair stays as it was.
    if (!queue_cache::writeWhole(path, text)
        || !queue_cache::writeWhole(path + u".md5"_s, checksum.toLatin1()))
        Logging::w(u"queue cache write failed"_s, path);
}

// The checksum an edit carries. The companion is tried first, then the cached text is hashed and
// the result stored for next time; without either the answer is empty.
QString QueueUseCases::localChecksum(const QString &ip) const
{
    const QString path = cacheFilePath(m_inputs.cacheFolder, ip);
    if (QString stored = queue_cache::readStoredChecksum(path); !stored.isEmpty())
        return stored;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    if (text.isEmpty())
        return {};
    const QString checksum = queue_cache::md5Of(text);
    queue_cache::writeWhole(path + u".md5"_s, checksum.toLatin1());
    return checksum;
}

QCoro::Task<QList<QueueItem>> QueueUseCases::download(QString fileBase, QString ip)
{
    QPointer self(this);
    QCoro::Task<QByteArray> fetching = m_repository.fetchQueueFileRaw(fileBase);
    QByteArray body = co_await std::move(fetching);
    if (!self)
        co_return {};
    // A blank body is a failed read, not an empty queue. Throwing lets getQueue try again or fall
    // back to an older copy.
    if (queue_cache::isBlank(body))
        throw std::runtime_error("empty queue file body");
    if (queue_cache::isMissingFileBody(body)) {
        // The streamer has no queue file yet: an empty queue, kept as "[]" like any other.
        const QString checksum = queue_cache::md5Of(ORVIA_UNIT::EmptyQueue);
        remember(ip, checksum, {});
        m_confirmed = true;
        writeCache(ip, ORVIA_UNIT::EmptyQueue, checksum);
        co_return {};
    }
    // The worker also writes the cache file and its checksum, so only the memory copy is left to
    // update here.
    QCoro::Task<queue_cache::ParsedFile> parsing = queue_cache::parseDownloadInWorker(
        std::move(body), ip, m_inputs.cacheFolder, cacheFilePath(m_inputs.cacheFolder, ip));
    const queue_cache::ParsedFile parsed = co_await std::move(parsing);
    if (!self)
        co_return {};
    // Raises what the parse threw before anything is remembered, so an unreadable file leaves the
    // list in memory untouched.
    QList<QueueItem> items = queue_cache::itemsOf(parsed);
    remember(ip, parsed.checksum, items);
    m_confirmed = true;
    co_return items;
}

// Turns a failed download into no value. An empty queue is still a value, which lets callers tell
// "read and empty" from "not read".
QCoro::Task<std::optional<QList<QueueItem>>> QueueUseCases::downloadLogged(
    QString fileBase, QString ip, QString tag)
{
    try {
        QCoro::Task<QList<QueueItem>> downloading = download(std::move(fileBase), std::move(ip));
        co_return co_await std::move(downloading);
    } catch (const std::exception &error) {
        Logging::caught(tag, error);
    }
    co_return std::nullopt;
}

QCoro::Task<QList<QueueItem>> QueueUseCases::cachedItems(QString ip,
    std::optional<QString> deviceChecksum, std::optional<CachedCopy> cached,
    std::optional<QList<QueueItem>> fallback)
{
    // Memory wins when nothing speaks against it: the streamer's checksum is unknown or equal.
    if (memoryUsable(ip) && (!deviceChecksum || deviceChecksum == m_memoryChecksum))
        co_return QList<QueueItem>(*m_memoryItems);
    // The file is known to differ from the streamer's. A list in memory is then preferred even if
    // it differs too: with the streamer at C, memory at B and the file at A, B is answered without
    // a parse.
    const bool stale = cached && deviceChecksum && *deviceChecksum != cached->checksum;
    if (memoryUsable(ip) && (!cached || stale))
        co_return QList<QueueItem>(*m_memoryItems);
    // The caller's fallback serves only when neither memory nor file has a list.
    if (!cached)
        co_return fallback.value_or(QList<QueueItem>());
    QPointer self(this);
    QCoro::Task<queue_cache::ParsedFile> parsing = queue_cache::parseInWorker(cached->text, ip);
    const queue_cache::ParsedFile parsed = co_await std::move(parsing);
    QList<QueueItem> items = queue_cache::itemsOf(parsed);
    // Remembered under the file's own checksum, not the streamer's, so a later comparison still
    // notices a difference.
    if (self)
        remember(ip, cached->checksum, items);
    co_return items;
}

QCoro::Task<QueueLoad> QueueUseCases::getQueue(LoadOptions options)
{
    const std::optional<Device> target = device();
    // Without an address for the queue file there is nothing to compare or download, so the
    // fallback is the whole answer.
    if (!target || !target->fileBase)
        co_return QueueLoad{.items = options.fallback.value_or(QList<QueueItem>())};
    const QString ip = target->ip;
    QPointer self(this);

    // The cache is read while the checksum is asked, so both waits overlap.
    const QString path = cacheFilePath(m_inputs.cacheFolder, ip);
    QCoro::Task<queue_cache::CacheRead> cacheRead = queue_cache::readCacheInWorker(path);

    std::optional<QString> deviceChecksum = {};
    bool validationFailed = false;
    if (!options.forceDownload) {
        try {
            QCoro::Task<ResultValue<QueueChecksumResponse>> asking
                = m_repository.fetchChecksum(target->base, target->token);
            const ResultValue<QueueChecksumResponse> answer = co_await std::move(asking);
            // An answer without data leaves the checksum unknown but does not count as a failed
            // validation. The file is then downloaded, without the retry that a thrown error
            // allows.
            if (answer.data)
                deviceChecksum = answer.data->checkSum;
        } catch (const std::exception &error) {
            Logging::w(u"queue cache validation failed"_s, Logging::describe(error));
            validationFailed = true;
        }
        if (!self)
            co_return QueueLoad{};
        // The shortest way out: the list in memory is current, so the cache read is not waited
        // for.
        if (memoryUsable(ip) && deviceChecksum && deviceChecksum == m_memoryChecksum) {
            m_confirmed = true;
            co_return QueueLoad{.items = *m_memoryItems};
        }
    }

    queue_cache::CacheRead read = co_await std::move(cacheRead);
    if (!self)
        co_return QueueLoad{};
    if (read.error)
        Logging::w(u"queue cache read failed"_s, *read.error);
    std::optional<CachedCopy> cached = {};
    if (read.text)
        cached = CachedCopy{.checksum = read.checksum, .text = *read.text};

    // The cached text is current. cachedItems parses it, unless a matching list is already in
    // memory.
    if (!validationFailed && deviceChecksum && cached && *deviceChecksum == cached->checksum) {
        m_confirmed = true;
        QCoro::Task<QList<QueueItem>> trusted
            = cachedItems(ip, deviceChecksum, cached, options.fallback);
        QList<QueueItem> items = co_await std::move(trusted);
        co_return QueueLoad{.items = std::move(items)};
    }

    // Reached when the checksums differ, when the streamer's is unknown, when there is no cached
    // copy, or when a download is forced, which skips the checksum question.
    QCoro::Task<std::optional<QList<QueueItem>>> first
        = downloadLogged(*target->fileBase, ip, u"queue.fetchFile"_s);
    std::optional<QList<QueueItem>> downloaded = co_await std::move(first);
    if (!self)
        co_return QueueLoad{};
    // One retry, and only for a forced refresh or when the checksum request had failed too.
    // Otherwise a failed download goes straight to the older copies.
    if (!downloaded && (options.forceRefresh || validationFailed)) {
        co_await m_inputs.clock.delay(ORVIA_UNIT::RetryDelay);
        if (!self)
            co_return QueueLoad{};
        QCoro::Task<std::optional<QList<QueueItem>>> retry
            = downloadLogged(*target->fileBase, ip, u"queue.fetchFile.retry"_s);
        downloaded = co_await std::move(retry);
        if (!self)
            co_return QueueLoad{};
    }
    if (downloaded)
        co_return QueueLoad{.changed = true, .items = std::move(*downloaded)};

    // What follows is the best older copy, not the streamer's present list, so the confirmation is
    // withdrawn and `fileUnread` tells the caller.
    m_confirmed = false;
    QCoro::Task<QList<QueueItem>> best = cachedItems(ip, deviceChecksum, cached, options.fallback);
    QList<QueueItem> items = co_await std::move(best);
    co_return QueueLoad{.items = std::move(items), .fileUnread = true};
}

// An error is raised before the answer is looked at. An answer without data counts as accepted;
// only an explicit false drops the cache and is passed on as a refusal.
bool QueueUseCases::settleEdit(const ResultValue<bool> &result)
{
    ORVIA_UNIT::raiseError(result);
    const bool current = result.data.value_or(true);
    if (!current)
        invalidateCache();
    return current;
}

QCoro::Task<> QueueUseCases::takeEditTurn()
{
    QPointer self(this);
    // A loop, because several edits may wait for the same turn. The first to resume takes it, and
    // the others find m_editRunning set again and wait for the new one.
    while (self && m_editRunning) {
        QCoro::Task<> waiting = m_editRunning->future();
        try {
            co_await std::move(waiting);
        } catch (const std::exception &) {
            // The use case went away with the turn: nothing is sent.
            co_return;
        }
    }
    if (self)
        m_editRunning.emplace();
}

void QueueUseCases::releaseEditTurn()
{
    if (!m_editRunning)
        return;
    // The copy outlives the reset. The member is cleared before completing, so a waiter finds the
    // turn free however soon it resumes.
    const Completer<> done = *m_editRunning;
    m_editRunning.reset();
    done.complete();
}

QCoro::Task<> QueueUseCases::rereadAfterEdit(Device target)
{
    // The rewritten file cannot be read without its address, so the copies from before the edit
    // are dropped.
    if (!target.fileBase) {
        invalidateCache();
        co_return;
    }
    QPointer self(this);
    QCoro::Task<std::optional<QList<QueueItem>>> reading
        = downloadLogged(*target.fileBase, target.ip, u"queue.fetchFile.afterEdit"_s);
    const std::optional<QList<QueueItem>> items = co_await std::move(reading);
    // Without the new file the old checksum must not be sent again: the next load downloads.
    if (self && !items)
        invalidateCache();
}

QCoro::Task<bool> QueueUseCases::runEdit(Device target, EditSend send, bool rewritesFile)
{
    QPointer self(this);
    QCoro::Task<> turn = takeEditTurn();
    co_await std::move(turn);
    if (!self)
        co_return true;
    // Created only once the turn is taken, and alive until the coroutine ends, across both the
    // send and the reread.
    const EditTurn held{self};
    // Read after the wait, not before: the previous edit may have changed the queue file, and its
    // reread then stored a new checksum.
    const QString checksum = localChecksum(target.ip);
    QCoro::Task<ResultValue<bool>> sending = send(checksum);
    const ResultValue<bool> result = co_await std::move(sending);
    // The outcome still reaches the caller, but the cache belongs to the vanished object and is
    // left alone.
    if (!self) {
        ORVIA_UNIT::raiseError(result);
        co_return result.data.value_or(true);
    }
    const bool accepted = settleEdit(result);
    if (accepted && rewritesFile) {
        QCoro::Task<> rereading = rereadAfterEdit(target);
        co_await std::move(rereading);
    }
    co_return accepted;
}

QCoro::Task<bool> QueueUseCases::reorder(QList<int> indexArr, QString playType)
{
    const std::optional<Device> target = device();
    if (!target || indexArr.isEmpty())
        co_return true;
    const QString base = target->base;
    // The checksum is a parameter because runEdit knows it only when the edit's turn comes; the
    // rest is fixed at the call.
    EditSend send = [this, base, indexArr, playType](QString checksum) {
        return m_repository.reorder(base, std::move(checksum), indexArr, playType);
    };
    QCoro::Task<bool> editing
        = m_inputs.busy.runSend([this, target, send] { return runEdit(*target, send, true); });
    co_return co_await std::move(editing);
}

QCoro::Task<bool> QueueUseCases::deleteItems(QList<int> indexArr, QString playType)
{
    const std::optional<Device> target = device();
    // Nothing to delete or no streamer counts as success, and the busy state is not raised.
    if (!target || indexArr.isEmpty())
        co_return true;
    const QString base = target->base;
    const std::optional<QString> token = target->token;
    EditSend send = [this, base, indexArr, playType, token](QString checksum) {
        return m_repository.deleteItems(base, std::move(checksum), indexArr, playType, token);
    };
    QCoro::Task<bool> editing
        = m_inputs.busy.runSend([this, target, send] { return runEdit(*target, send, true); });
    co_return co_await std::move(editing);
}

QCoro::Task<bool> QueueUseCases::playItem(
    QString playTag, int position, QString queueMode, QString data)
{
    const std::optional<Device> target = device();
    if (!target)
        co_return true;
    // A request that failed is reported like a refused reorder or delete, never as played.
    const QString base = target->base;
    EditSend send = [this, base, playTag, data, position, queueMode](QString checksum) {
        return m_repository.playAt(base, std::move(checksum), playTag, data, position, queueMode);
    };
    // Unlike a reorder or deletion, this runs outside the busy controller, and the false spares
    // the reread, as playing an item is not treated as rewriting the file. It still waits its turn
    // and can be refused.
    QCoro::Task<bool> editing = runEdit(*target, std::move(send), false);
    co_return co_await std::move(editing);
}

QCoro::Task<QueueRecommendation> QueueUseCases::getRecommend()
{
    const std::optional<Device> target = device();
    if (!target)
        throw std::runtime_error("queue connection unavailable");
    QCoro::Task<Json> reading = m_repository.fetchRecommendData(target->base, target->token);
    const Json data = co_await std::move(reading);
    QueueRecommendation recommendation;
    // A missing "arr", or one that is no array, leaves the list empty; only a missing connection
    // or a failed request throws.
    if (const Json *entries = member(data, "arr"); entries && entries->is_array()) {
        recommendation.items = QueueItemParser::parseEntries(*entries, target->ip);
        for (QueueItem &item : recommendation.items)
            item = withSafeVideoQueueArt(item);
    }
    recommendation.mode = isTrue(member(data, "mode"));
    co_return recommendation;
}

QCoro::Task<> QueueUseCases::playRecommendItem(QueueItem item, int position)
{
    const std::optional<Device> target = device();
    if (!target)
        co_return;
    QPointer self(this);
    QCoro::Task<ResultValue<bool>> sending = m_inputs.busy.runSend([this, target, item, position] {
        return m_repository.playRecommendTrack(
            target->base, item.playTag(), position, item.trackJson(), target->token);
    });
    co_await std::move(sending);
    // The streamer's answer is not examined: after any send that did not throw, the cached list is
    // dropped and the next load reads the file again.
    if (self)
        invalidateCache();
}

QCoro::Task<ResultValue<bool>> QueueUseCases::sendRecommendToggle(std::optional<Device> target)
{
    // An empty result lets the caller pass the same kind of task to the busy controller whether or
    // not there is a streamer.
    if (!target)
        co_return ResultValue<bool>{};
    QCoro::Task<ResultValue<bool>> sending
        = m_repository.toggleRecommendMode(target->base, target->token);
    co_return co_await std::move(sending);
}

QCoro::Task<> QueueUseCases::toggleRecommendMode()
{
    const std::optional<Device> target = device();
    QCoro::Task<ResultValue<bool>> sending
        = m_inputs.busy.runSend([this, target] { return sendRecommendToggle(target); });
    co_await std::move(sending);
}

QCoro::Task<std::optional<QueuePosition>> QueueUseCases::getCurrentPosition()
{
    const std::optional<Device> target = device();
    if (!target)
        co_return std::nullopt;
    QCoro::Task<ResultValue<QueuePositionResponse>> reading
        = m_repository.fetchCurrentPosition(target->base);
    const ResultValue<QueuePositionResponse> answer = co_await std::move(reading);
    if (!answer.data)
        co_return std::nullopt;
    QueuePosition position{.playType = answer.data->playType.value_or(QString())};
    if (answer.data->position) {
        bool ok = false;
        const int index = answer.data->position->trimmed().toInt(&ok);
        // The position arrives as text: " 4 " gives 4, while text that is no number gives 0. When
        // it is absent, the field keeps its default.
        position.position = ok ? index : 0;
    }
    co_return position;
}

} // namespace orvia

#include "moc_queue_use_cases.cpp"
