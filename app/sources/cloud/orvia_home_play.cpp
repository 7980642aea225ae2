// Playing and queueing the items of a mixed cloud list: each item goes to the source it comes
// from, or to the streamer's generic queue.

#include "sources/cloud/orvia_home_interceptor.h"

#include "core/app_error.h"
#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/streamer/orvia_queue_dio_service.h"
#include "usecases/playable_queue_helpers.h"

#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The number of tracks a playlist is read in per request.
constexpr int playlistPageSize = 500;

[[noreturn]] void refuse(const char *key)
{
    throw AppError(QString::fromLatin1(key));
}

QString upperTrimmedSourceOf(const Json &record)
{
    return firstNonBlankMemberText(record, {"source", "type", "mediaType", "EntityType"}).toUpper();
}

bool isWholeItemKind(ContentItemKind kind)
{
    return kind == ContentItemKind::album || kind == ContentItemKind::artist
        || kind == ContentItemKind::composer;
}

// Seconds read from an Apple Music duration (a number or numeric text) in milliseconds; 0
// when it does not read.
qint64 appleDurationMillis(const Json *value)
{
    if (!value)
        return 0;
    double seconds = 0;
    if (value->is_number()) {
        seconds = value->get<double>();
    } else if (value->is_string()) {
        bool ok = false;
        seconds = QString::fromStdString(value->get<std::string>()).trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    }
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    return clampedInteger(std::round(seconds * 1000));
}

// Whether a queue track is of the video service.
bool isTubeSource(const QString &source)
{
    return source == u"YOUTUBE" || source == u"ZIRUZIRUZ";
}

QCoro::Task<> checkSession(OrviaHomeInterceptor::SessionCheck check, QString source, QString base)
{
    try {
        co_await check(source, base);
    } catch (const std::exception &error) {
        Logging::caught(u"orvia home ensure session skipped source="_s + source, error);
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString OrviaHomeInterceptor::itemSource(const ContentItem &item)
{
    const QString own = upperTrimmedSourceOf(item.raw);
    if (!own.isEmpty())
        return own;
    const Json *data = presentMember(item.raw, "data");
    if (data && data->is_object())
        return upperTrimmedSourceOf(*data);
    return {};
}

bool OrviaHomeInterceptor::isNativeHomeSource(const QString &source)
{
    return source.isEmpty() || source == u"ORVIA" || source == u"UNITED" || source == u"ORVIA_HOME"
        || source == u"VIDEO";
}

QString OrviaHomeInterceptor::serviceOfSource(const QString &source)
{
    const QString upper = source.toUpper();
    if (upper == u"TIDAL_VIDEO")
        return u"TIDAL"_s;
    if (upper == u"BUGS_VIDEO" || upper == u"BUGS_MV")
        return u"BUGS"_s;
    if (upper == u"YOUTUBE")
        return u"ZIRUZIRUZ"_s;
    return upper;
}

bool OrviaHomeInterceptor::isTubeTrack(const ContentItem &item)
{
    return isTubeSource(itemSource(item));
}

bool OrviaHomeInterceptor::isChannelRelatedTubeItem(const ContentItem &item)
{
    if (!isTubeTrack(item))
        return false;
    if (item.kind != ContentItemKind::video && item.kind != ContentItemKind::track)
        return false;
    if (memberText(item.raw, "type").trimmed().toUpper() == u"YOUTUBE")
        return false;
    const Json *flag = presentMember(item.raw, "orviaHomeChannelRelated");
    const bool flagged = flag && flag->is_boolean() && flag->get<bool>();
    return flagged || hasMember(item.raw, "streamType") || hasMember(item.raw, "infoType");
}

Json OrviaHomeInterceptor::queueTrack(const ContentItem &item)
{
    Json track = item.raw.is_object() ? item.raw : Json::object();
    track.erase("source");
    track.erase("_isPlayable");
    const QString source = itemSource(item);
    if (memberText(track, "type").trimmed().isEmpty() && !source.isEmpty() && source != u"ORVIA"
        && source != u"UNITED" && source != u"ORVIA_HOME")
        track["type"] = source.toStdString();
    if (source == u"APPLE_MUSIC") {
        const std::optional<Json> duration
            = track.contains("duration") ? std::optional(track["duration"]) : std::nullopt;
        track.erase("duration");
        const Json *attributes = presentMember(track, "attributes");
        if (attributes && attributes->is_object() && !attributes->contains("durationInMillis")) {
            const qint64 millis = appleDurationMillis(duration ? &*duration : nullptr);
            if (millis > 0) {
                Json completed = *attributes;
                completed["durationInMillis"] = millis;
                track["attributes"] = std::move(completed);
            }
        }
    }
    return track;
}

ContentRepository *OrviaHomeInterceptor::foreignRepository(const QString &source) const
{
    if (isNativeHomeSource(source) || !m_in.repositories)
        return nullptr;
    return m_in.repositories(serviceOfSource(source));
}

ContentRepository *OrviaHomeInterceptor::tubeRepositoryFor(const QList<ContentItem> &items) const
{
    if (items.isEmpty())
        return nullptr;
    for (const ContentItem &item : items) {
        if (!isChannelRelatedTubeItem(item))
            return nullptr;
    }
    return foreignRepository(itemSource(items.first()));
}

QCoro::Task<std::optional<QString>> OrviaHomeInterceptor::artistImage(ContentItem artist)
{
    std::optional<QString> own = artist.imageUrl;
    if (own && !own->trimmed().isEmpty())
        own = own->trimmed();
    ContentRepository *foreign = foreignRepository(itemSource(artist));
    if (!foreign)
        co_return own;
    try {
        const std::optional<QString> found = co_await foreign->artistImage(std::move(artist));
        if (found && !found->trimmed().isEmpty())
            co_return found->trimmed();
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] artist image failed"_s, error);
    }
    co_return own;
}

QCoro::Task<> OrviaHomeInterceptor::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    const PlayProgress none;
    co_await playItem(std::move(item), mode, none, shuffle);
}

QCoro::Task<> OrviaHomeInterceptor::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    co_await playItem(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> OrviaHomeInterceptor::handOver(ContentRepository *source, ContentItem item,
    QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    ProgressPlayable *withProgress = progress ? source->as<ProgressPlayable>() : nullptr;
    if (withProgress)
        co_await withProgress->playWithProgress(
            std::move(item), mode, std::move(progress), shuffle);
    else
        co_await source->play(std::move(item), mode, shuffle);
}

QCoro::Task<> OrviaHomeInterceptor::playItem(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    ContentRepository *foreign = foreignRepository(itemSource(item));
    if (foreign && isWholeItemKind(item.kind)) {
        co_await handOver(foreign, std::move(item), mode, std::move(progress), shuffle);
        co_return;
    }
    const int playType = queuePlayModePlayType(mode);
    if (item.kind == ContentItemKind::playlist) {
        QList<ContentItem> tracks = co_await loadPlaylistTracks(item, std::move(progress));
        QueueOptions options{.playlist = item, .shuffle = shuffle};
        co_await addToQueue(std::move(tracks), playType, std::move(options));
        co_return;
    }
    if (!foreign || !isChannelRelatedTubeItem(item)) {
        const QList<ContentItem> single{item};
        const QueueOptions options{.shuffle = shuffle};
        co_await addToQueue(single, playType, options);
        co_return;
    }
    co_await handOver(foreign, std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<QList<ContentItem>> OrviaHomeInterceptor::loadPlaylistTracks(
    ContentItem playlist, PlayProgress progress)
{
    QList<ContentItem> tracks;
    int offset = 0;
    while (true) {
        // A page that fails to load fails the play: queueing the part read so far would pass
        // it off as the whole playlist.
        std::optional<OrviaDetailPage> read;
        try {
            read = co_await fetchDetailPage(playlist, playlistPageSize, offset, false);
        } catch (const std::exception &error) {
            Logging::caught(
                u"[orvia home] playlist page failed at offset "_s + QString::number(offset), error);
        }
        if (!read)
            refuse("load_failed");
        const OrviaDetailPage &page = *read;
        if (page.items.isEmpty())
            break;
        tracks.append(page.items);
        if (progress)
            progress(int(tracks.size()), page.total);
        offset += int(page.items.size());
        if (page.total && offset >= *page.total)
            break;
        if (page.items.size() < playlistPageSize)
            break;
    }
    co_return tracks;
}

QCoro::Task<> OrviaHomeInterceptor::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    if (ContentRepository *tube = tubeRepositoryFor(items)) {
        co_await tube->playAll(std::move(items), shuffle, std::move(playlist));
        co_return;
    }
    QueueOptions options{
        .playlist = std::move(playlist), .secondsDuration = true, .shuffle = shuffle};
    co_await addToQueue(std::move(items), 15, std::move(options));
}

QCoro::Task<> OrviaHomeInterceptor::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    if (start < 0 || start >= items.size())
        refuse("no_playable_tracks");
    const QList<ContentItem> taken = items.mid(start);
    if (ContentRepository *tube = tubeRepositoryFor(taken)) {
        co_await tube->playFrom(std::move(items), start, mode, std::move(playlist));
        co_return;
    }
    QueueOptions options{.playlist = std::move(playlist)};
    co_await addToQueue(taken, queueFromModePlayType(mode), std::move(options));
}

QCoro::Task<> OrviaHomeInterceptor::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    ContentRepository *tube = tubeRepositoryFor(items);
    ItemsQueueable *queueable = tube ? tube->as<ItemsQueueable>() : nullptr;
    if (queueable) {
        co_await queueable->enqueueItems(std::move(items), mode, std::move(playlist));
        co_return;
    }
    QueueOptions options{.playlist = std::move(playlist)};
    co_await addToQueue(std::move(items), queuePlayModePlayType(mode), std::move(options));
}

QCoro::Task<> OrviaHomeInterceptor::addToQueue(
    QList<ContentItem> items, int playType, QueueOptions options)
{
    if (items.isEmpty())
        refuse("no_playable_tracks");
    const DeviceConnection device = m_in.device();
    const std::optional<QString> base = device.controlApiBase();
    if (!base)
        refuse("no_connected_device");
    QList<Json> tracks;
    tracks.reserve(items.size());
    for (const ContentItem &item : items) {
        Json track = queueTrack(item);
        if (options.secondsDuration && isTubeTrack(item))
            track["duration"] = ZiruzIruzDto::playAllDuration(track).toStdString();
        tracks.append(std::move(track));
    }
    co_await ensureQueueSessions(items, *base);
    const std::optional<Json> envelope = devicePlaylistEnvelope(options.playlist);
    OrviaQueueDioService *queue = &m_services.queue;
    const QString controlBase = *base;
    const std::optional<QString> deviceToken = device.orviaToken;
    const bool shuffle = options.shuffle;
    const PlayableQueueSend send
        = [queue, controlBase, playType, envelope, deviceToken, shuffle](QList<Json> sent) {
              return queue->addToQueue(
                  controlBase, playType, envelope, deviceToken, shuffle, std::move(sent));
          };
    const QList<Json> queued = co_await resolvePlayableQueue(m_in.busy, send, std::move(tracks));
    if (queued.isEmpty())
        refuse("no_playable_tracks");
}

QCoro::Task<> OrviaHomeInterceptor::ensureQueueSessions(QList<ContentItem> items, QString base)
{
    if (!m_in.sessionCheck)
        co_return;
    QStringList sources;
    for (const ContentItem &item : items) {
        const QString source = itemSource(item);
        if (!isNativeHomeSource(source) && !sources.contains(source))
            sources.append(source);
    }
    // Every check starts before the first is awaited.
    std::vector<QCoro::Task<>> checks;
    checks.reserve(std::size_t(sources.size()));
    for (const QString &source : std::as_const(sources))
        checks.push_back(checkSession(m_in.sessionCheck, source, base));
    for (QCoro::Task<> &check : checks)
        co_await std::move(check);
}

} // namespace orvia
