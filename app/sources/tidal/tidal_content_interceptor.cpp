#include "sources/tidal/tidal_content_interceptor.h"

#include "core/app_error.h"
#include "core/busy_controller.h"
#include "core/lenient_json.h"
#include "data/dtos/tidal_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/cloud/orvia_share_dio_service.h"
#include "services/cloud/ziruz_iruz_play_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "services/tidal/tidal_play_dio_service.h"
#include "sources/cloud/orvia_classic_sections.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/tidal/tidal_content_support.h"
#include "sources/tidal/tidal_identity.h"
#include "sources/tidal/tidal_interceptor.h"
#include "usecases/playable_queue_helpers.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using tidal_content::countryOf;

namespace {
namespace ORVIA_UNIT {

constexpr int PlayAllType = 15;

[[noreturn]] void refuse(const char *key)
{
    throw AppError(QString::fromLatin1(key));
}

bool isNullish(const Json *value)
{
    return !value || value->is_null();
}

const Json *objectMember(const Json &object, std::string_view key)
{
    const Json *value = presentMember(object, key);
    return value && value->is_object() ? value : nullptr;
}

// The record the streamer gets for an item: the Tidal record it wraps (in "data" or "item",
// possibly as JSON text), else its own, without the app's "source", titled as shown.
Json deviceTrackOf(const ContentItem &item)
{
    const Json *inner = firstPresentMember(item.raw, {"data", "item"});
    Json decoded;
    if (inner && inner->is_string() && !inner->get_ref<const std::string &>().empty()) {
        try {
            decoded = Json::parse(inner->get<std::string>());
        } catch (const std::exception &) {
            decoded = Json();
        }
        if (decoded.is_object())
            inner = &decoded;
    }
    Json record = inner && inner->is_object() ? *inner : item.raw;
    record.erase("source");
    if (!item.title.isEmpty())
        record["title"] = toStd(item.title);
    if (isNullish(presentMember(record, "id")) && !item.id.isEmpty()) {
        const std::optional<qint64> number = parseIntegerText(item.id);
        if (number && !item.id.trimmed().startsWith(u"0x"_s, Qt::CaseInsensitive))
            record["id"] = *number;
        else
            record["id"] = toStd(item.id);
    }
    return record;
}

// A record the streamer cannot play without more: no playable modes listed, or no album,
// artists or id.
bool isThinTrack(const Json &record)
{
    if (hasMember(record, "audioModes")) {
        const Json &modes = record["audioModes"];
        if (!modes.is_array() || modes.empty())
            return true;
    }
    return isNullish(presentMember(record, "album")) || isNullish(presentMember(record, "artists"))
        || isNullish(presentMember(record, "id"));
}

bool isStreamable(const Json &record)
{
    if (!hasMember(record, "audioModes"))
        return true;
    const Json &modes = record["audioModes"];
    return modes.is_array() && !modes.empty();
}

Json asVideoTrack(Json record)
{
    for (const auto key : {"id", "duration"}) {
        const Json *value = presentMember(record, key);
        if (value && !value->is_string())
            record[key] = toStd(lenientTextForm(*value));
    }
    if (const Json *image = firstPresentMember(record, {"imageId", "picture"}))
        record["imageId"] = toStd(lenientTextForm(*image));
    if (memberText(record, "type").isEmpty())
        record["type"] = "video";
    const Json *audioQuality = presentMember(record, "audioQuality");
    if (isNullish(presentMember(record, "quality")) && audioQuality)
        record["quality"] = toStd(lenientTextForm(*audioQuality));
    return record;
}

Json unwrappedEntry(const Json &entry)
{
    const Json *inner = objectMember(entry, "item");
    return inner ? *inner : entry;
}

QList<Json> unwrappedEntries(const QList<Json> &entries)
{
    QList<Json> records;
    records.reserve(entries.size());
    for (const Json &entry : entries)
        records.append(unwrappedEntry(entry));
    return records;
}

// The entries of a list answer as items. An entry's own "type" names the kind of the record
// it wraps, so the entry is mapped whole rather than its record alone.
QList<ContentItem> mappedEntries(const QList<Json> &entries)
{
    QList<ContentItem> items;
    for (const Json &entry : entries) {
        if (std::optional<ContentItem> item = TidalDto::itemFromAny(entry))
            items.append(std::move(*item));
    }
    return items;
}

bool allVideoEntries(const QList<Json> &entries)
{
    return !entries.isEmpty()
        && std::all_of(entries.cbegin(), entries.cend(), [](const Json &entry) {
               const std::optional<ContentItem> item = TidalDto::itemFromAny(entry);
               return item && item->kind == ContentItemKind::video;
           });
}

bool isVideoQueue(const QList<ContentItem> &items)
{
    return !items.isEmpty() && std::all_of(items.cbegin(), items.cend(), [](const ContentItem &i) {
        return i.kind == ContentItemKind::video;
    });
}

std::optional<int> narrowedTotal(const std::optional<qint64> &total)
{
    return total ? narrowToInt(*total) : std::nullopt;
}

Json overlaid(Json base, const Json &over)
{
    if (!base.is_object())
        base = Json::object();
    if (over.is_object()) {
        for (const auto &[key, value] : over.items())
            base[key] = value;
    }
    return base;
}

bool rawFlag(const ContentItem &item, std::string_view key)
{
    const Json *value = presentMember(item.raw, key);
    return value && value->is_boolean() && value->get<bool>();
}

std::optional<QString> shareText(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string()) {
        const QString text = fromStd(value->get<std::string>());
        return text.trimmed().isEmpty() ? std::nullopt : std::optional(text);
    }
    if (value->is_object())
        return shareText(presentMember(*value, "text"));
    return std::nullopt;
}

// A mix page's record of the mix: its last module of mix type (or with a "mix" record), the
// texts and images of that module, the page's title.
std::optional<ContentItem> mixItemFromPage(const Json &page, const QString &mixId)
{
    const Json *module = nullptr;
    const Json *mix = nullptr;
    const Json *rows = presentMember(page, "rows");
    if (rows && rows->is_array()) {
        for (const Json &row : *rows) {
            const Json *modules = row.is_object() ? presentMember(row, "modules") : nullptr;
            if (!modules || !modules->is_array())
                continue;
            for (const Json &candidate : *modules) {
                if (!candidate.is_object())
                    continue;
                const Json *ownMix = objectMember(candidate, "mix");
                if (memberText(candidate, "type").toUpper().contains(u"MIX"_s) || ownMix) {
                    module = &candidate;
                    if (ownMix)
                        mix = ownMix;
                }
            }
        }
    }
    Json entity = overlaid(Json{{"id", toStd(mixId)}, {"type", "MIX"}}, mix ? *mix : Json());
    if (module) {
        for (const auto key : {"description", "preTitle", "titleTextInfo", "subtitleTextInfo",
                 "mixImages", "images", "detailMixImages"}) {
            const Json *value = presentMember(*module, key);
            if (value && isNullish(presentMember(entity, key)))
                entity[key] = *value;
        }
    }
    if (!shareText(presentMember(entity, "title"))) {
        const Json *title = presentMember(page, "title");
        if (!shareText(title) && module)
            title = shareText(presentMember(*module, "preTitle"))
                ? presentMember(*module, "preTitle")
                : presentMember(*module, "title");
        entity["title"] = title ? *title : Json("");
    }
    if (!shareText(presentMember(entity, "subTitle"))) {
        const Json *description = module ? presentMember(*module, "description") : nullptr;
        if (!description)
            description = presentMember(entity, "description");
        entity["subTitle"] = description ? *description : Json();
    }
    entity["id"] = toStd(mixId);
    entity["type"] = "MIX";
    return TidalDto::itemFromEntity(entity, u"MIX"_s);
}

Json playlistEntityFromV1(const Json &answer)
{
    if (const Json *data = objectMember(answer, "data"))
        return *data;
    const Json *items = presentMember(answer, "items");
    if (items && items->is_array()) {
        for (const Json &item : *items) {
            if (item.is_object())
                return item;
        }
    }
    return answer;
}

const Json *firstDataObject(const Json &answer)
{
    const Json *data = presentMember(answer, "data");
    if (!data || !data->is_array())
        return nullptr;
    for (const Json &entry : *data) {
        if (entry.is_object())
            return &entry;
    }
    return nullptr;
}

QString shareThumbnail(const ContentItem &item)
{
    const QString image = item.imageUrl.value_or(QString()).trimmed();
    if (image.startsWith(u"http://"_s) || image.startsWith(u"https://"_s))
        return image;
    QString own = firstNonBlankMemberText(item.raw, {"thumbnail", "thumbnailUrl"});
    if (own.isEmpty()) {
        if (const Json *playlist = objectMember(item.raw, "playlist"))
            own = firstNonBlankMemberText(*playlist, {"thumbnail", "thumbnailUrl"});
    }
    return own;
}

std::optional<QString> linkOf(const Json &answer)
{
    for (const Json *place : {&answer, objectMember(answer, "data")}) {
        if (!place || !place->is_object())
            continue;
        const QString link = firstNonBlankMemberText(*place, {"link", "url", "shortUrl"});
        if (!link.isEmpty())
            return link;
    }
    return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

TidalContentInterceptor::TidalContentInterceptor(Inputs inputs) : m_in(std::move(inputs))
{ }

TidalContentInterceptor::~TidalContentInterceptor() = default;

OrviaLinkedSections &TidalContentInterceptor::orviaSections()
{
    if (!m_orvia) {
        const SectionServices &services = m_in.sections;
        m_orvia = std::make_unique<OrviaLinkedSections>(m_in.device, u"TIDAL"_s,
            u"tidal_sec_orvia_playlist"_s, m_in.memberToken, u"TIDAL"_s,
            OrviaLinkedSections::Services{.recent = services.recent,
                .playlist = services.playlist,
                .member = services.member,
                .music = services.music,
                .clock = services.clock});
    }
    return *m_orvia;
}

OrviaClassicSections &TidalContentInterceptor::classicSections()
{
    if (!m_classicSections) {
        m_classicSections = std::make_unique<OrviaClassicSections>(
            [](const Json &entries) { return TidalDto::classicArtistItems(entries); },
            [](const Json &reply) { return TidalDto::classicModules(reply); }, m_in.memberToken,
            m_in.sections.classic, m_in.sections.clock);
    }
    return *m_classicSections;
}

QString TidalContentInterceptor::providerId() const
{
    return u"tidal"_s;
}

// User access.

std::optional<TidalUser> TidalContentInterceptor::optionalUser() const
{
    std::optional<TidalUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
    if (user && user->isAuthenticated())
        return user;
    return std::nullopt;
}

TidalUser TidalContentInterceptor::requireUser() const
{
    if (std::optional<TidalUser> user = optionalUser())
        return *user;
    ORVIA_UNIT::refuse("tidal_login_required");
}

QCoro::Task<std::optional<TidalUser>> TidalContentInterceptor::catalogUserOrNull()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (m_in.catalogIdentity) {
        const std::optional<TidalUser> resolved = co_await m_in.catalogIdentity();
        alive.check();
        if (resolved && resolved->isAuthenticated())
            co_return resolved;
    }
    co_return optionalUser();
}

QCoro::Task<TidalUser> TidalContentInterceptor::catalogUser()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = co_await catalogUserOrNull();
    alive.check();
    co_return user ? *user : requireUser();
}

// Playing.

QString TidalContentInterceptor::controlBaseOrFail() const
{
    const std::optional<QString> base = m_in.device().controlApiBase();
    if (!base)
        ORVIA_UNIT::refuse("no_connected_device");
    return *base;
}

QCoro::Task<> TidalContentInterceptor::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    return playImpl(std::move(item), mode, {}, shuffle);
}

QCoro::Task<> TidalContentInterceptor::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    return playImpl(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> TidalContentInterceptor::playImpl(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const int playType = queuePlayModePlayType(mode);
    if (ZiruzIruzDto::isZiruzIruz(item.raw)) {
        // The video service's own items play through it, without a Tidal login.
        const QString base = controlBaseOrFail();
        const QString token = m_in.device().orviaToken.value_or(QString());
        ZiruzIruzPlayDioService &tube = m_in.services.ziruzIruzPlay;
        const PlayableQueueSend send = [&tube, base, playType, token, shuffle](QList<Json> items) {
            Json list = Json::array();
            for (const Json &entry : items)
                list.push_back(entry);
            return tube.setQueue(base, playType, token, shuffle ? 1 : 0, std::move(list));
        };
        const QList<Json> entries{ZiruzIruzDto::queueItem(item.raw)};
        co_await resolvePlayableQueue(&m_in.busy, send, entries);
        co_return;
    }

    const TidalUser user = requireUser();
    const QString base = controlBaseOrFail();
    co_await m_in.sessionCheck(base);
    alive.check();
    const std::optional<Gathered> gathered = co_await gather(item, user, progress);
    alive.check();
    if (!gathered)
        co_return;
    QList<Json> records;
    for (const Json &record : gathered->records) {
        if (ORVIA_UNIT::isStreamable(record))
            records.append(gathered->videos ? ORVIA_UNIT::asVideoTrack(record) : record);
    }
    if (records.isEmpty())
        ORVIA_UNIT::refuse("no_playable_tracks");
    co_await sendQueue(base, playType, item, std::move(records), gathered->videos, shuffle);
}

QCoro::Task<std::optional<TidalContentInterceptor::Gathered>> TidalContentInterceptor::gather(
    ContentItem item, TidalUser user, PlayProgress progress)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    TidalContentDioService &content = m_in.services.content;
    const QString cc = countryOf(user);
    const QString token = user.authToken;
    Gathered gathered;
    switch (item.kind) {
    case ContentItemKind::track:
        if (std::optional<Json> record = co_await hydratedDeviceTrack(item, user))
            gathered.records.append(std::move(*record));
        break;
    case ContentItemKind::video:
        gathered.videos = true;
        if (std::optional<Json> record = co_await fetchVideoTrack(item, user))
            gathered.records.append(std::move(*record));
        break;
    case ContentItemKind::album:
        if (tidal_identity::isVideoAlbum(item)) {
            gathered.videos = true;
            const TidalItemList list
                = co_await content.playlistItems(item.id, u"albums"_s, cc, token);
            alive.check();
            gathered.records = unwrappedEntries(list.items);
        } else {
            gathered.records = co_await content.albumTracks(item.id, cc, token);
            alive.check();
        }
        break;
    case ContentItemKind::playlist:
        gathered.records = co_await playlistRecords(item, user, progress);
        alive.check();
        break;
    case ContentItemKind::mix: {
        const TidalItemList list = co_await content.playlistItems(
            tidal_identity::nativePlaylistId(item), u"mixes"_s, cc, token);
        alive.check();
        gathered.videos = allVideoEntries(list.items);
        gathered.records = unwrappedEntries(list.items);
        break;
    }
    case ContentItemKind::artist:
    case ContentItemKind::composer:
        gathered.records = co_await allArtistTopTracks(item.id, user, progress);
        alive.check();
        break;
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        co_return std::nullopt;
    }
    co_return gathered;
}

QCoro::Task<QList<Json>> TidalContentInterceptor::playlistRecords(
    ContentItem item, TidalUser user, PlayProgress progress)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<Json> records;
    int offset = 0;
    for (int page = 0; page < TidalContentDioService::MaxPages; ++page) {
        const ContentPage read = co_await playlistTracksPage(item, user, PlaylistPlayPage, offset);
        alive.check();
        if (read.items.isEmpty())
            break;
        for (const ContentItem &entry : read.items)
            records.append(ORVIA_UNIT::deviceTrackOf(entry));
        if (progress)
            progress(int(records.size()), read.total);
        offset += PlaylistPlayPage;
        if ((read.total && offset >= *read.total) || read.items.size() < PlaylistPlayPage)
            break;
    }
    co_return records;
}

QCoro::Task<QList<Json>> TidalContentInterceptor::allArtistTopTracks(
    QString artistId, TidalUser user, PlayProgress progress)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString cc = countryOf(user);
    QList<Json> records;
    int offset = 0;
    for (int page = 0; page < TidalContentDioService::MaxPages; ++page) {
        const QList<Json> read
            = co_await m_in.services.content.artistTopTracks(artistId, cc, user.authToken, offset);
        alive.check();
        records.append(read);
        if (progress)
            progress(int(records.size()), std::nullopt);
        if (read.size() < TidalContentDioService::PageLimit)
            break;
        offset += int(read.size());
    }
    co_return records;
}

QCoro::Task<std::optional<Json>> TidalContentInterceptor::hydratedDeviceTrack(
    ContentItem item, TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const Json thin = deviceTrackOf(item);
    if (!isThinTrack(thin))
        co_return thin;
    std::optional<Json> completed;
    try {
        Json answer
            = co_await m_in.services.content.track(item.id, countryOf(user), user.authToken);
        alive.check();
        if (answer.is_object() && !answer.empty() && !isThinTrack(answer)) {
            if (!item.title.isEmpty())
                answer["title"] = toStd(item.title);
            completed = std::move(answer);
        }
    } catch (const std::exception &) {
        alive.check();
        // The thin record is sent: the streamer may still find the track.
    }
    co_return completed ? completed : thin;
}

QCoro::Task<std::optional<Json>> TidalContentInterceptor::fetchVideoTrack(
    ContentItem item, TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QString id = memberText(item.raw, "artifactId");
    if (id.isEmpty())
        id = memberText(item.raw, "id");
    if (id.isEmpty())
        id = item.id;
    try {
        Json answer = co_await m_in.services.content.video(id, countryOf(user), user.authToken);
        alive.check();
        if (answer.is_object() && !answer.empty())
            co_return answer;
    } catch (const std::exception &) {
        alive.check();
        // Left out of the queue.
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> TidalContentInterceptor::recordFor(
    ContentItem item, TidalUser user, bool video)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!video)
        co_return co_await hydratedDeviceTrack(std::move(item), std::move(user));
    const std::optional<Json> record = co_await fetchVideoTrack(std::move(item), std::move(user));
    alive.check();
    co_return record ? std::optional(ORVIA_UNIT::asVideoTrack(*record)) : std::nullopt;
}

QCoro::Task<QList<Json>> TidalContentInterceptor::deviceTracksForPlay(
    QList<ContentItem> items, bool video)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (items.isEmpty())
        co_return QList<Json>();
    const TidalUser user = requireUser();
    QList<Json> records;
    for (qsizetype start = 0; start < items.size(); start += PlayBatch) {
        // The lookups of one batch run side by side; the next batch waits for them all.
        std::vector<QCoro::Task<std::optional<Json>>> batch;
        for (qsizetype index = start; index < qMin(start + PlayBatch, items.size()); ++index)
            batch.push_back(recordFor(items.at(index), user, video));
        for (QCoro::Task<std::optional<Json>> &lookup : batch) {
            const std::optional<Json> record = co_await std::move(lookup);
            alive.check();
            if (record && ORVIA_UNIT::isStreamable(*record))
                records.append(*record);
        }
    }
    co_return records;
}

QCoro::Task<> TidalContentInterceptor::sendQueue(QString base, int playType,
    std::optional<ContentItem> playlist, QList<Json> records, bool video, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<Json> envelope = devicePlaylistEnvelope(playlist);
    std::optional<QString> token = m_in.device().orviaToken;
    if (token && token->isEmpty())
        token.reset();
    TidalPlayDioService &play = m_in.services.play;
    const PlayableQueueSend send
        = [&play, base, playType, envelope, token, video, shuffle](QList<Json> tracks) {
              return play.setQueue(
                  base, playType, envelope, token, std::move(tracks), video, shuffle ? 1 : 0);
          };
    const QList<Json> sent = co_await resolvePlayableQueue(&m_in.busy, send, std::move(records));
    alive.check();
    if (sent.isEmpty())
        ORVIA_UNIT::refuse("no_playable_tracks");
}

QCoro::Task<> TidalContentInterceptor::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (items.isEmpty())
        co_return;
    const QString base = controlBaseOrFail();
    const bool cloudPlaylist = playlist && tidal_identity::isOrviaSyncPlaylist(*playlist);
    co_await m_in.sessionCheck(base);
    alive.check();
    const bool video = ORVIA_UNIT::isVideoQueue(items);
    QList<Json> records;
    if (cloudPlaylist) {
        // The cloud's copy names its tracks already: nothing to fetch, no login needed.
        for (const ContentItem &item : std::as_const(items)) {
            if (item.kind == ContentItemKind::track || item.kind == ContentItemKind::video)
                records.append(ORVIA_UNIT::deviceTrackOf(item));
        }
    } else {
        records = co_await deviceTracksForPlay(items, video);
        alive.check();
    }
    if (records.isEmpty())
        ORVIA_UNIT::refuse("no_playable_tracks");
    co_await sendQueue(base, ORVIA_UNIT::PlayAllType, playlist, std::move(records), video, shuffle);
}

QCoro::Task<> TidalContentInterceptor::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    if (start < 0 || start >= items.size())
        ORVIA_UNIT::refuse("no_playable_tracks");
    QList<ContentItem> rest = items.mid(start);
    co_await queueItems(std::move(rest), queueFromModePlayType(mode), std::move(playlist));
}

QCoro::Task<> TidalContentInterceptor::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    return queueItems(std::move(items), queuePlayModePlayType(mode), std::move(playlist));
}

QCoro::Task<> TidalContentInterceptor::queueItems(
    QList<ContentItem> items, int playType, std::optional<ContentItem> playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString base = controlBaseOrFail();
    co_await m_in.sessionCheck(base);
    alive.check();
    const bool video = ORVIA_UNIT::isVideoQueue(items);
    QList<Json> records = co_await deviceTracksForPlay(std::move(items), video);
    alive.check();
    if (records.isEmpty())
        ORVIA_UNIT::refuse("no_playable_tracks");
    co_await sendQueue(base, playType, std::move(playlist), std::move(records), video, false);
}

// Detail pages.

QCoro::Task<ContentPage> TidalContentInterceptor::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const int size = qMax(1, limit.value_or(DetailPage));
    const bool first = offset <= 0;
    const QString dataType = memberText(item.raw, "dataType").trimmed().toUpper();
    if (dataType == u"TRACK"_s || dataType == u"EXTERNAL_TRACK"_s) {
        if (!first)
            co_return ContentPage{.items = {}, .total = 1};
        if (dataType == u"EXTERNAL_TRACK"_s)
            co_return co_await feedExternalTrack(item);
        if (!m_in.cloud.feedTracks)
            co_return ContentPage{.items = {}, .total = 0};
        co_return co_await m_in.cloud.feedTracks(item);
    }
    if (!memberText(item.raw, "_radio").isEmpty()) {
        if (!first)
            co_return ContentPage{};
        QList<ContentItem> radio = co_await detailItems(item);
        alive.check();
        const int count = int(radio.size());
        co_return ContentPage{.items = std::move(radio), .total = count};
    }

    const TidalUser user = requireUser();
    const QString cc = countryOf(user);
    const QString noDirection;
    TidalContentDioService &content = m_in.services.content;
    switch (item.kind) {
    case ContentItemKind::artist:
    case ContentItemKind::composer: {
        if (!first)
            co_return ContentPage{};
        const QList<Json> top = co_await content.artistTopTracks(item.id, cc, user.authToken, 0);
        alive.check();
        QList<ContentItem> tracks = mappedEntries(top);
        const int count = int(tracks.size());
        co_return ContentPage{.items = std::move(tracks), .total = count};
    }
    case ContentItemKind::mix: {
        const QString mixId = tidal_identity::nativePlaylistId(item);
        co_return co_await nativePlaylistPage(mixId, u"mixes"_s, noDirection, user, size, offset);
    }
    case ContentItemKind::playlist:
        co_return co_await playlistTracksPage(item, user, size, offset);
    case ContentItemKind::album: {
        if (tidal_identity::isVideoAlbum(item))
            co_return co_await nativePlaylistPage(
                item.id, u"albums"_s, noDirection, user, size, offset);
        if (!first)
            co_return ContentPage{};
        QList<Json> tracks;
        try {
            tracks = co_await content.albumTracks(item.id, cc, user.authToken);
            alive.check();
        } catch (const std::exception &) {
            alive.check();
            tracks.clear();
        }
        if (!tracks.isEmpty()) {
            QList<ContentItem> mapped = mappedEntries(tracks);
            const int count = int(mapped.size());
            co_return ContentPage{.items = std::move(mapped), .total = count};
        }
        // Some albums list their items only.
        std::optional<ContentPage> listed;
        try {
            listed = co_await nativePlaylistPage(
                item.id, u"albums"_s, noDirection, user, size, offset);
            alive.check();
        } catch (const std::exception &) {
            alive.check();
            listed.reset();
        }
        if (!listed)
            co_return ContentPage{.items = {}, .total = 0};
        if (!listed->total)
            listed->total = int(listed->items.size());
        co_return *listed;
    }
    case ContentItemKind::track:
    case ContentItemKind::video:
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        break;
    }
    co_return ContentPage{};
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::detailItems(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const QString radio = memberText(item.raw, "_radio");
    if (radio == u"artist"_s)
        co_return co_await artistRadio(item);
    if (!radio.isEmpty())
        co_return co_await trackRadio(item);
    const TidalUser user = requireUser();
    const QString cc = countryOf(user);
    TidalContentDioService &content = m_in.services.content;
    switch (item.kind) {
    case ContentItemKind::artist:
    case ContentItemKind::composer: {
        const QList<Json> top = co_await content.artistTopTracks(item.id, cc, user.authToken, 0);
        alive.check();
        co_return mappedEntries(top);
    }
    case ContentItemKind::mix: {
        const TidalItemList list
            = co_await content.playlistItems(item.id, u"mixes"_s, cc, user.authToken);
        alive.check();
        co_return mappedEntries(list.items);
    }
    case ContentItemKind::playlist: {
        const ContentPage page = co_await playlistTracksPage(item, user, DetailAllLimit, 0);
        alive.check();
        co_return page.items;
    }
    case ContentItemKind::album: {
        const QList<Json> tracks = co_await content.albumTracks(item.id, cc, user.authToken);
        alive.check();
        co_return mappedEntries(tracks);
    }
    default:
        break;
    }
    co_return QList<ContentItem>();
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::trackRadio(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const TidalUser user = requireUser();
    const QList<Json> entries
        = co_await m_in.services.content.trackRadio(item.id, countryOf(user), user.authToken);
    alive.check();
    co_return TidalDto::items(entries, u"TRACK"_s);
}

QCoro::Task<QList<ContentItem>> TidalContentInterceptor::artistRadio(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const TidalUser user = requireUser();
    const QList<Json> entries
        = co_await m_in.services.content.artistRadio(item.id, countryOf(user), user.authToken);
    alive.check();
    co_return TidalDto::items(entries, u"TRACK"_s);
}

QCoro::Task<ContentPage> TidalContentInterceptor::feedExternalTrack(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> clientKey = presentMemberText(item.raw, "clientKey");
    const QString id = clientKey.value_or(item.id);
    const std::optional<TidalUser> user = optionalUser();
    if (!user || id.isEmpty())
        co_return ContentPage{.items = {}, .total = 0};
    const QString cc = countryOf(*user);
    std::optional<Json> answer;
    try {
        answer = co_await m_in.services.content.track(id, cc, user->authToken);
        alive.check();
    } catch (const std::exception &) {
        alive.check();
        answer.reset();
    }
    if (!answer) {
        // The entry may name a video.
        try {
            answer = co_await m_in.services.content.video(id, cc, user->authToken);
            alive.check();
        } catch (const std::exception &) {
            alive.check();
            co_return ContentPage{.items = {}, .total = 0};
        }
    }
    if (std::optional<ContentItem> found = TidalDto::itemFromAny(*answer))
        co_return ContentPage{.items = {*found}, .total = 1};
    co_return ContentPage{.items = {}, .total = 0};
}

std::optional<QString> TidalContentInterceptor::playlistItemsOrderDirection(
    const ContentItem &item) const
{
    const QString type = memberText(item.raw, "type").toUpper();
    if (type == u"USER"_s || type == u"EDITORIAL"_s)
        return u"ASC"_s;
    try {
        if (item.kind == ContentItemKind::playlist && isOwnedPlaylist(item))
            return u"ASC"_s;
    } catch (const std::exception &) {
        // Without a login no playlist is the user's own.
    }
    return std::nullopt;
}

QCoro::Task<ContentPage> TidalContentInterceptor::nativePlaylistPage(
    QString id, QString collection, QString orderDirection, TidalUser user, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Tidal answers at most 50 entries a request: ask again until the limit is met.
    const QString cc = countryOf(user);
    QList<Json> entries;
    std::optional<qint64> total;
    int at = qMax(0, offset);
    int remaining = qMax(0, limit);
    while (remaining > 0) {
        const int ask = qMin(TidalContentDioService::PageLimit, remaining);
        const TidalPage page = co_await m_in.services.content.playlistItemsPage(
            id, collection, cc, ask, at, user.authToken, orderDirection);
        alive.check();
        if (page.total)
            total = page.total;
        entries.append(page.items);
        if (page.items.size() < ask)
            break;
        at += int(page.items.size());
        remaining -= int(page.items.size());
        if (total && at >= *total)
            break;
    }
    co_return ContentPage{
        .items = ORVIA_UNIT::mappedEntries(entries), .total = ORVIA_UNIT::narrowedTotal(total)};
}

QCoro::Task<ContentPage> TidalContentInterceptor::playlistTracksPage(
    ContentItem item, TidalUser user, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString nativeId = tidal_identity::nativePlaylistId(item);
    const QString collection = tidal_identity::itemsCollection(item);
    const bool cloudFirst = tidal_identity::useOrviaMemberPlaylistTracks(item);
    const QString direction = collection == u"playlists"_s
        ? playlistItemsOrderDirection(item).value_or(QString())
        : QString();

    std::optional<ContentPage> cloud;
    if (cloudFirst) {
        const QString mediaTypes = tidal_identity::orviaPlaylistTracksMediaTypes(item);
        CloudPlaylists::PageRequest request{.playlist = item,
            .limit = limit,
            .offset = offset,
            .mediaTypes = mediaTypes,
            .source = mediaTypes == u"UNITED"_s ? u"TIDAL"_s : mediaTypes,
            .sortType = tidal_identity::orviaPlaylistTrackSortType(item)};
        cloud = ContentPage{};
        if (m_in.cloud.tracksPage)
            cloud = co_await m_in.cloud.tracksPage(std::move(request));
        alive.check();
        if (ORVIA_UNIT::rawFlag(item, "isOrvia") || !cloud->items.isEmpty()
            || cloud->total.value_or(0) > 0)
            co_return *cloud;
    }
    std::optional<ContentPage> native;
    if (!nativeId.isEmpty()) {
        try {
            native
                = co_await nativePlaylistPage(nativeId, collection, direction, user, limit, offset);
            alive.check();
        } catch (const std::exception &) {
            alive.check();
            native.reset();
        }
    }
    if (cloud && (!native || (native->items.isEmpty() && native->total.value_or(0) < 1)))
        co_return *cloud;
    co_return native.value_or(ContentPage{});
}

QCoro::Task<ContentItem> TidalContentInterceptor::albumDetail(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (item.kind == ContentItemKind::mix) {
        std::optional<ContentItem> shared;
        try {
            shared = co_await shareItem(ContentItemKind::mix, item.id);
            alive.check();
        } catch (const std::exception &) {
            alive.check();
            shared.reset();
        }
        co_return shared.value_or(item);
    }
    if (item.kind == ContentItemKind::playlist) {
        if (tidal_identity::isOrviaMemberPlaylist(item))
            co_return item;
        co_return co_await hydratedPlaylist(item);
    }
    if (item.kind != ContentItemKind::album)
        co_return item;
    try {
        const TidalUser user = requireUser();
        const Json answer
            = co_await m_in.services.content.album(item.id, countryOf(user), user.authToken);
        alive.check();
        if (!answer.is_object() || answer.empty())
            co_return item;
        const std::optional<ContentItem> mapped = TidalDto::itemFromEntity(answer, u"ALBUM"_s);
        ContentItem detailed = mapped.value_or(item);
        detailed.raw = ORVIA_UNIT::overlaid(item.raw, mapped ? mapped->raw : answer);
        if (ORVIA_UNIT::rawFlag(item, "_tidalFavorite"))
            detailed.raw["_tidalFavorite"] = true;
        co_return detailed;
    } catch (const std::exception &) {
        alive.check();
        // The page shows what the list gave.
    }
    co_return item;
}

// Sharing.

QCoro::Task<std::optional<ContentItem>> TidalContentInterceptor::shareItem(
    ContentItemKind kind, QString id)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const TidalUser user = requireUser();
    const QString cc = countryOf(user);
    const QString token = user.authToken;
    TidalContentDioService &content = m_in.services.content;
    std::optional<ContentItem> found;
    try {
        switch (kind) {
        case ContentItemKind::album: {
            const Json album = co_await content.album(id, cc, token);
            alive.check();
            found = TidalDto::itemFromEntity(album, u"ALBUM"_s);
            break;
        }
        case ContentItemKind::playlist:
            if (!tidal_identity::looksLikeTidalPlaylistUuid(id) && m_in.cloud.shareItem)
                found = co_await m_in.cloud.shareItem(id);
            alive.check();
            if (!found)
                found = co_await sharePlaylist(id, user);
            alive.check();
            break;
        case ContentItemKind::mix: {
            std::optional<Json> page;
            try {
                const Json query{{"mixId", toStd(id)}};
                page = co_await content.page(u"mix"_s, cc, token, query);
                alive.check();
            } catch (const std::exception &) {
                alive.check();
                page.reset();
            }
            if (page) {
                found = mixItemFromPage(*page, id);
                if (found && found->title.isEmpty() && !found->imageUrl)
                    found.reset();
            }
            if (!found) {
                Json mix = co_await content.mix(id, cc, token);
                alive.check();
                if (mix.is_object() && !mix.empty()) {
                    mix["id"] = toStd(id);
                    mix["type"] = "MIX";
                    found = TidalDto::itemFromEntity(mix, u"MIX"_s);
                }
            }
            break;
        }
        case ContentItemKind::artist: {
            const Json artist = co_await content.artistInfo(id, cc, token);
            alive.check();
            found = TidalDto::itemFromEntity(artist, u"ARTIST"_s);
            break;
        }
        case ContentItemKind::track:
        case ContentItemKind::video: {
            // A shared id may name the other of the two.
            const bool videoFirst = kind == ContentItemKind::video;
            for (int attempt = 0; attempt < 2; ++attempt) {
                const bool video = (attempt == 0) == videoFirst;
                try {
                    Json answer;
                    if (video)
                        answer = co_await content.video(id, cc, token);
                    else
                        answer = co_await content.track(id, cc, token);
                    alive.check();
                    found = TidalDto::itemFromEntity(answer, video ? u"VIDEO"_s : u"TRACK"_s);
                } catch (const std::exception &) {
                    alive.check();
                    found.reset();
                }
                if (found)
                    break;
            }
            break;
        }
        default:
            break;
        }
    } catch (const std::exception &) {
        alive.check();
        found.reset();
    }
    co_return found;
}

QCoro::Task<std::optional<ContentItem>> TidalContentInterceptor::sharePlaylist(
    QString uuid, TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const QString cc = countryOf(user);
    TidalContentDioService &content = m_in.services.content;
    try {
        const std::optional<Json> detail
            = co_await content.playlistDetail(uuid, cc, user.authToken);
        alive.check();
        if (detail && detail->is_object() && !detail->empty()) {
            if (std::optional<ContentItem> item
                = TidalDto::itemFromEntity(playlistEntityFromV1(*detail), u"PLAYLIST"_s))
                co_return item;
        }
    } catch (const std::exception &) {
        alive.check();
        // The open API may still know it.
    }
    try {
        const Json answer = co_await content.playlistsByIds(cc, uuid, user.authToken);
        alive.check();
        if (const Json *entity = firstDataObject(answer)) {
            const Json completed = co_await hydratePlaylistCoverArt(*entity, user);
            alive.check();
            co_return TidalDto::itemFromEntity(completed, u"PLAYLIST"_s);
        }
    } catch (const std::exception &) {
        alive.check();
        // Nothing to share.
    }
    co_return std::nullopt;
}

QCoro::Task<Json> TidalContentInterceptor::hydratePlaylistCoverArt(Json entity, TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const QString id = firstPresentMemberText(entity, {"id", "uuid"});
    if (id.isEmpty())
        co_return entity;
    const QString cc = countryOf(user);
    try {
        const Json relation
            = co_await m_in.services.content.playlistCoverArtRelationship(cc, id, user.authToken);
        alive.check();
        const Json *link = firstDataObject(relation);
        const QString artworkId = link ? memberText(*link, "id") : QString();
        if (artworkId.isEmpty())
            co_return entity;
        const Json artworks
            = co_await m_in.services.content.artworksByIds(cc, artworkId, user.authToken);
        alive.check();
        const Json *artwork = nullptr;
        const Json *data = presentMember(artworks, "data");
        if (data && data->is_array()) {
            for (const Json &candidate : *data) {
                if (candidate.is_object() && memberText(candidate, "id") == artworkId) {
                    artwork = &candidate;
                    break;
                }
            }
        }
        if (!artwork)
            artwork = firstDataObject(artworks);
        if (!artwork)
            co_return entity;
        Json completed = entity;
        const Json *attributes = objectMember(entity, "attributes");
        Json ownAttributes = attributes ? *attributes : Json::object();
        ownAttributes["coverArt"] = *artwork;
        completed["attributes"] = std::move(ownAttributes);
        co_return completed;
    } catch (const std::exception &) {
        alive.check();
        // Shown without its cover art.
    }
    co_return entity;
}

QCoro::Task<ContentItem> TidalContentInterceptor::hydratedPlaylist(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    if (tidal_identity::isOrviaMemberPlaylist(item))
        co_return item;
    QString id = tidal_identity::shareId(item);
    if (id.isEmpty())
        id = item.id;
    std::optional<ContentItem> found;
    try {
        found = co_await shareItem(ContentItemKind::playlist, id);
        alive.check();
    } catch (const std::exception &) {
        alive.check();
        found.reset();
    }
    if (!found)
        co_return item;
    ContentItem completed = *found;
    if (!completed.imageUrl || completed.imageUrl->trimmed().isEmpty())
        completed.imageUrl = item.imageUrl;
    if (completed.title.isEmpty())
        completed.title = item.title;
    if (completed.subtitle.isEmpty())
        completed.subtitle = item.subtitle;
    completed.raw = overlaid(item.raw, found->raw);
    for (const auto mark : {"_tidalFavorite", "_tidalMyPlaylist"}) {
        if (rawFlag(item, mark))
            completed.raw[mark] = true;
    }
    co_return completed;
}

QCoro::Task<std::optional<QString>> TidalContentInterceptor::shareLink(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (tidal_identity::isOrviaMemberPlaylist(item)) {
        const QString param = u"TIDAL/PLAYLIST/"_s + orviaMemberEntityId(item);
        co_return co_await connectShareLink(item, param);
    }
    if (item.kind == ContentItemKind::playlist)
        item = co_await hydratedPlaylist(item);
    alive.check();
    const QString id = item.kind == ContentItemKind::playlist ? tidal_identity::shareId(item)
                                                              : item.id.trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    QString source = memberText(item.raw, "source").trimmed().toUpper();
    if (source.isEmpty())
        source = u"TIDAL"_s;
    const bool video = source == u"TIDAL_VIDEO"_s || item.kind == ContentItemKind::video;
    const QString kindText = video ? u"VIDEO"_s : contentItemKindName(item.kind).toUpper();
    const QString service = source == u"TIDAL_VIDEO"_s ? u"TIDAL"_s : source;
    const QString param = service + u"/"_s + kindText + u"/"_s + id;
    co_return co_await connectShareLink(item, param);
}

QCoro::Task<std::optional<QString>> TidalContentInterceptor::connectShareLink(
    ContentItem item, QString param)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QStringList parts = param.split(u'/');
    if (parts.size() < 3 || parts.at(2).isEmpty())
        co_return std::nullopt;
    const QString description = item.subtitle;
    const QString thumbnail = ORVIA_UNIT::shareThumbnail(item);
    const QString title = item.title;
    const Json answer
        = co_await m_in.services.share.connectLink(description, param, thumbnail, title);
    alive.check();
    co_return ORVIA_UNIT::linkOf(answer);
}

// Favourites, ownership, subscription.

bool TidalContentInterceptor::favoriteSupported(const ContentItem &item)
{
    return tidal_identity::favoriteApiType(item).has_value();
}

bool TidalContentInterceptor::favoriteSupportedFor(const ContentItem &item) const
{
    return favoriteSupported(item);
}

bool TidalContentInterceptor::isVideoFavorite(const ContentItem &item)
{
    return tidal_identity::videoEntity(item.raw).has_value();
}

QCoro::Task<> TidalContentInterceptor::setFavorite(ContentItem item, bool favorite)
{
    const std::optional<QString> type = tidal_identity::favoriteApiType(item);
    if (!type)
        co_return;
    // The user's own playlists are never made favourites.
    if (item.kind == ContentItemKind::playlist && isOwnedPlaylist(item))
        co_return;
    const QString id = tidal_identity::favoriteItemId(item);
    if (id.isEmpty())
        co_return;
    const TidalUser user = requireUser();
    const QString cc = countryOf(user);
    if (favorite)
        co_await m_in.services.content.addFavorite(user.userId, *type, id, cc, user.authToken);
    else
        co_await m_in.services.content.removeFavorite(user.userId, *type, id, cc, user.authToken);
}

bool TidalContentInterceptor::isOwnedPlaylist(const ContentItem &item) const
{
    if (ORVIA_UNIT::rawFlag(item, "_tidalMyPlaylist"))
        return true;
    const Json *creator = presentMember(item.raw, "creator");
    const Json *owner = creator && creator->is_object() ? presentMember(*creator, "id") : creator;
    const TidalUser user = requireUser();
    if (!owner)
        return false;
    return lenientTextForm(*owner) == QString::number(user.userId);
}

QCoro::Task<> TidalContentInterceptor::deletePlaylist(ContentItem item)
{
    const TidalUser user = requireUser();
    QString id = firstPresentMemberText(item.raw, {"uuid", "clientKey"}).trimmed();
    if (id.isEmpty())
        id = item.id.trimmed();
    const QString cc = countryOf(user);
    co_await m_in.services.content.deletePlaylist(id, cc, user.authToken);
}

QCoro::Task<TidalSubscription> TidalContentInterceptor::tidalSubscription()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const TidalUser user = requireUser();
    const Json answer
        = co_await m_in.services.content.subscription(user.userId, countryOf(user), user.authToken);
    alive.check();
    co_return TidalSubscription::fromJson(answer);
}

} // namespace orvia
