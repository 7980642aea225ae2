/*
 * Builds queue items from the streamer's video entries, works out whether their files can be
 * reached, and sends the queue's read, delete and play requests. videoQueueItem stores the whole
 * entry as the item's track JSON, and videoQueueItemPath later reads the path back out of it for
 * the availability check. The requests work on a copy of the device taken before the first wait,
 * so one operation keeps to one streamer even if the selection changes meanwhile.
 */
#include "usecases/video_queue.h"

#include "core/busy_controller.h"
#include "core/capped_text.h"
#include "core/lenient_json.h"
#include "data/discovery/discovery_address_rules.h"
#include "usecases/playable_queue_helpers.h"
#include "usecases/queue_use_cases.h"

#include <QPointer>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Brings the two spellings of a USB location to one form: "/storage/1A2B/a.mkv" and
// "/mnt/media_rw/1A2B/a.mkv" both become "1A2B/a.mkv". Leading slashes go first because the
// pattern is anchored at the start.
QString stripUsbMountPrefix(const QString &path)
{
    static const QRegularExpression prefix(
        u"^(storage|mnt/media_rw)/"_s, QRegularExpression::CaseInsensitiveOption);
    qsizetype at = 0;
    while (at < path.size() && path.at(at) == u'/')
        ++at;
    QString stripped = path.mid(at);
    return stripped.remove(prefix);
}

bool pathMatchesMount(const QString &path, const QString &mount)
{
    const QString trimmed = mount.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (path.contains(trimmed))
        return true;
    const QString strippedMount = stripUsbMountPrefix(trimmed);
    // A mount such as "/storage/" strips down to nothing, and every string contains the empty
    // string, so without the first test it would match every path.
    return !strippedMount.isEmpty() && stripUsbMountPrefix(path).contains(strippedMount);
}

std::optional<QString> thumbnail(const Json &entry, const QString &device)
{
    const QString text = memberText(entry, "thumbnail");
    if (text.isEmpty())
        return std::nullopt;
    std::optional<QString> address;
    if (text.startsWith(u"http"_s))
        address = text;
    else if (!device.isEmpty())
        address = u"http://"_s + discovery::hostForUrl(device) + u":8080"_s
            + (text.startsWith(u'/') ? text : u'/' + text);
    return resolveLocalVideoThumbnailUrl(address);
}

} // namespace ORVIA_UNIT
} // namespace

QueueItem videoQueueItem(const Json &entry, const QString &device)
{
    bool ok = false;
    const double length
        = firstPresentMemberText(entry, {"#len", "duration"}).trimmed().toDouble(&ok);
    const bool usable = ok && std::isfinite(length) && length > 0;
    return QueueItem({
        .playTag = u"VIDEO"_s,
        .title = cappedText(firstPresentMemberText(entry, {"#tit", "title", "name"})),
        .imageUrl = ORVIA_UNIT::thumbnail(entry, device).value_or(QString()),
        .trackJson = toJsonText(entry).toUtf8(),
        .durationSec = usable ? int(std::min(std::trunc(length / 1000), 2.0e9)) : 0,
    });
}

QString videoQueueItemPath(const QueueItem &item)
{
    const QString text = item.trackJson().trimmed();
    if (text.isEmpty())
        return {};
    const std::optional<Json> record = parseJson(text);
    if (record && record->is_object())
        return firstNonBlankMemberText(*record, {"#pat", "path", "#path", "playUrl", "uiPath"});
    // Text that opens like an object but does not parse is broken JSON, not a path, so it gives
    // nothing.
    return text.startsWith(u'{') ? QString() : text;
}

bool isVideoQueueFileUnavailable(
    const QString &device, const QStringList &mounts, const QString &path)
{
    if (path.isEmpty())
        return false;
    if (path.startsWith(u"/mnt/media_rw/cifs"_s)) {
        // A share the streamer mounted: its path carries the streamer's own /24 prefix.
        const QString address = device.trimmed();
        if (address.isEmpty() || address.split(u'.').size() < 4)
            return true;
        return !path.contains(address.left(address.lastIndexOf(u'.')));
    }
    if (path.startsWith(u"http://"_s) || path.startsWith(u"https://"_s) || mounts.isEmpty())
        return false;
    return std::none_of(mounts.cbegin(), mounts.cend(),
        [&path](const QString &mount) { return ORVIA_UNIT::pathMatchesMount(path, mount); });
}

QCoro::Task<VideoQueue> QueueUseCases::getVideoQueue()
{
    const std::optional<Device> target = device();
    if (!target)
        co_return VideoQueue{};
    QCoro::Task<QueueRepository::VideoQueuePage> reading
        = m_repository.fetchVideoQueue(target->base, target->token);
    const QueueRepository::VideoQueuePage page = co_await std::move(reading);
    VideoQueue queue{.position = page.position};
    queue.items.reserve(page.videos.size());
    for (const Json &entry : page.videos)
        queue.items.append(videoQueueItem(entry, target->ip));
    co_return queue;
}

QCoro::Task<ResultValue<bool>> QueueUseCases::sendVideoDelete(Device target, QList<int> positions)
{
    // Streamers below API version 10 have no video-queue delete.
    if (positions.isEmpty() || target.apiVersion < 10)
        co_return ResultValue<bool>{};
    QCoro::Task<ResultValue<bool>> sending
        = m_repository.deleteVideoQueueItems(target.base, positions, target.token);
    co_return co_await std::move(sending);
}

QCoro::Task<> QueueUseCases::deleteVideoItems(QList<int> positions)
{
    const std::optional<Device> target = device();
    if (!target)
        co_return;
    // The lambda is not a coroutine itself: it passes copies into sendVideoDelete, whose own frame
    // then holds them while the request is out.
    QCoro::Task<ResultValue<bool>> sending = m_inputs.busy.runSend(
        [this, target, positions] { return sendVideoDelete(*target, positions); });
    const ResultValue<bool> result = co_await std::move(sending);
    // A failure comes back as a value through the busy controller and becomes an exception again
    // here, for the caller to handle.
    if (result.error)
        std::rethrow_exception(result.error->toException());
}

QCoro::Task<ResultValue<bool>> QueueUseCases::sendVideoPlay(
    std::optional<Device> target, int position)
{
    if (!target)
        co_return ResultValue<bool>{};
    QCoro::Task<ResultValue<bool>> sending
        = m_repository.playVideoQueueAt(target->base, position, target->token);
    co_return co_await std::move(sending);
}

QCoro::Task<> QueueUseCases::playVideoAt(int position)
{
    const std::optional<Device> target = device();
    // The missing-device case is settled inside sendVideoPlay, so runSend is entered either way.
    // The result is dropped, so an error held in it does not reach the caller.
    QCoro::Task<ResultValue<bool>> sending = m_inputs.busy.runSend(
        [this, target, position] { return sendVideoPlay(target, position); });
    co_await std::move(sending);
}

QCoro::Task<QStringList> QueueUseCases::fetchUsbMounts()
{
    const std::optional<Device> target = device();
    // isVideoQueueFileUnavailable reads an empty list as "no drives reported" and then treats
    // local paths as reachable.
    if (!target)
        co_return QStringList{};
    QCoro::Task<QStringList> reading = m_repository.fetchUsbMounts(target->base, target->token);
    co_return co_await std::move(reading);
}

bool QueueUseCases::isVideoFileUnavailable(const QueueItem &item, const QStringList &mounts) const
{
    return isVideoQueueFileUnavailable(currentIp(), mounts, videoQueueItemPath(item));
}

} // namespace orvia
