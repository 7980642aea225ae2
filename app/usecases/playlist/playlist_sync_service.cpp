#include "usecases/playlist/playlist_sync_service.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/bugs_dto.h"
#include "data/dtos/qobuz_dto.h"
#include "data/dtos/tidal_dto.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "usecases/playable_queue_helpers.h"
#include "usecases/playlist/playlist_service_failures.h"
#include "usecases/playlist/playlist_sync_service_p.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString playlistSyncProviderName(PlaylistSyncProvider provider)
{
    switch (provider) {
    case PlaylistSyncProvider::qobuz:
        return u"qobuz"_s;
    case PlaylistSyncProvider::tidal:
        return u"tidal"_s;
    case PlaylistSyncProvider::bugs:
        return u"bugs"_s;
    }
    return {};
}

QString playlistSyncDisplayName(PlaylistSyncProvider provider)
{
    switch (provider) {
    case PlaylistSyncProvider::qobuz:
        return u"Qobuz"_s;
    case PlaylistSyncProvider::tidal:
        return u"TIDAL"_s;
    case PlaylistSyncProvider::bugs:
        return u"Bugs"_s;
    }
    return {};
}

QString playlistSyncClientKey(const PlaylistSyncSnapshot &snapshot)
{
    switch (snapshot.provider) {
    case PlaylistSyncProvider::bugs:
        return memberText(snapshot.raw, "playlist_id");
    case PlaylistSyncProvider::tidal:
        return firstPresentMemberText(snapshot.raw, {"uuid", "id"});
    case PlaylistSyncProvider::qobuz:
        return memberText(snapshot.raw, "id");
    }
    return {};
}

QString playlistSyncServiceTitle(const PlaylistSyncSnapshot &snapshot)
{
    const char *key = snapshot.provider == PlaylistSyncProvider::qobuz ? "name" : "title";
    return memberText(snapshot.raw, key).trimmed();
}

namespace {
namespace ORVIA_UNIT {

using namespace playlist_sync_detail;

QString trimmedValue(const std::function<std::optional<QString>()> &getter)
{
    return (getter ? getter() : std::nullopt).value_or(QString()).trimmed();
}

// A count as the services and the cloud send it: a number cut to an integer, 0 when absent;
// none for a value of another kind, which fails the read it belongs to.
std::optional<qint64> numberCount(const Json *value)
{
    if (!value)
        return qint64(0);
    if (!value->is_number())
        return std::nullopt;
    return integerPartOrDecimalText(value).value_or(0);
}

struct ThirdPartyCall
{
    const char *service;
    const char *lastUpdateKey;
    const char *trackCountKey;
};

ThirdPartyCall callOf(PlaylistSyncProvider provider)
{
    switch (provider) {
    case PlaylistSyncProvider::bugs:
        return {"BUGS", "upd_dt", "track_count"};
    case PlaylistSyncProvider::tidal:
        return {"TIDAL", "lastUpdated", "numberOfTracks"};
    case PlaylistSyncProvider::qobuz:
        break;
    }
    return {"QOBUZ", "updated_at", "tracks_count"};
}

ThirdPartyRead outcome(ThirdPartyRead::Outcome what)
{
    return ThirdPartyRead{.outcome = what, .snapshot = std::nullopt};
}

// The answer a service gave for the playlist: none when it says the playlist is gone.
QCoro::Task<std::optional<Json>> askService(
    StatePtr state, PlaylistSyncProvider provider, QString key)
{
    switch (provider) {
    case PlaylistSyncProvider::bugs: {
        const BugsCaller caller = *bugsCaller(*state);
        std::optional<Json> answer = co_await state->in.services.bugs.myAlbumDetail(caller, key);
        if (answer && memberText(*answer, "ret_code") == u"2"_s)
            throw playlist_failures::ServiceRefusal(u"BUGS"_s, *answer);
        co_return answer;
    }
    case PlaylistSyncProvider::tidal: {
        const TidalUser user = *tidalLogin(*state);
        co_return co_await state->in.services.tidal.playlistDetail(
            key, user.countryCode, user.authToken);
    }
    case PlaylistSyncProvider::qobuz:
        break;
    }
    const QString token = qobuzToken(*state);
    co_return co_await state->in.services.qobuz.playlistDetail(token, key);
}

bool signedIn(const PlaylistSyncService::State &state, PlaylistSyncProvider provider)
{
    switch (provider) {
    case PlaylistSyncProvider::bugs:
        return bugsCaller(state).has_value();
    case PlaylistSyncProvider::tidal:
        return tidalLogin(state).has_value();
    case PlaylistSyncProvider::qobuz:
        break;
    }
    return !qobuzToken(state).isEmpty();
}

// "totalCount" raised to the "playlist" map's "trackCount"; none when either is of another kind.
std::optional<qint64> replyTrackCount(const Json &reply)
{
    const std::optional<qint64> total = numberCount(presentMember(reply, "totalCount"));
    const Json *playlist = presentMember(reply, "playlist");
    const std::optional<qint64> stored = playlist && playlist->is_object()
        ? numberCount(presentMember(*playlist, "trackCount"))
        : std::optional<qint64>(0);
    if (!total || !stored)
        return std::nullopt;
    return std::max(*total, *stored);
}

// The page's tracks: the "playlist" map's "tracks" when it carries them, else the reply's own,
// as the cloud sends either.
const Json *pageTracks(const Json &reply)
{
    const Json *playlist = presentMember(reply, "playlist");
    if (playlist && playlist->is_object()) {
        if (const Json *own = presentMember(*playlist, "tracks"))
            return own;
    }
    return presentMember(reply, "tracks");
}

qint64 storedTrackCount(const ContentItem &item)
{
    return integerPartOrDecimalText(presentMember(item.raw, "trackCount")).value_or(0);
}

QCoro::Task<qint64> liveOrviaTrackCount(StatePtr state, ContentItem item)
{
    const QString token = cloudToken(*state);
    const QString id = orviaMemberEntityId(item);
    if (token.isEmpty() || id.isEmpty())
        co_return storedTrackCount(item);
    try {
        const std::optional<bool> isOrvia = false;
        const std::optional<QString> mediaTypes = u"UNITED"_s;
        const QString sortType = u"DESC"_s;
        const Json reply = co_await state->in.services.cloud.playlistTracks(
            id, 0, 1, token, isOrvia, mediaTypes, sortType);
        if (const std::optional<qint64> count = replyTrackCount(reply)) {
            if (*count > 0)
                co_return *count;
            const Json *tracks = pageTracks(reply);
            if (tracks && tracks->is_array())
                co_return qint64(tracks->size());
        }
    } catch (const std::exception &error) {
        Logging::w(u"[playlist-sync] cloud track count not read"_s, Logging::describe(error));
    }
    co_return storedTrackCount(item);
}

QCoro::Task<PlaylistSyncCheck> checkOf(StatePtr state, ContentItem item)
{
    const std::optional<PlaylistSyncProvider> provider = PlaylistSyncService::providerOf(item);
    const QString key = memberText(item.raw, "clientKey");
    if (!provider || key.isEmpty())
        co_return PlaylistSyncCheck{};
    const ThirdPartyRead read = co_await fetchThirdParty(state, *provider, key);
    const qint64 count = co_await liveOrviaTrackCount(state, item);
    switch (read.outcome) {
    case ThirdPartyRead::Outcome::NotFound:
        co_return PlaylistSyncCheck{
            .result = PlaylistSyncCheckResult::notFound, .orviaTrackCount = count};
    case ThirdPartyRead::Outcome::SignedOut:
    case ThirdPartyRead::Outcome::ReadFailed:
        co_return PlaylistSyncCheck{.result = PlaylistSyncCheckResult::unavailable,
            .orviaTrackCount = count,
            .unavailable = read.outcome == ThirdPartyRead::Outcome::SignedOut
                ? PlaylistSyncUnavailable::signedOut
                : PlaylistSyncUnavailable::readFailed};
    case ThirdPartyRead::Outcome::Found:
        break;
    }
    const QString local
        = PlaylistSyncService::normalizeUpdateTime(presentMember(item.raw, "lastUpdateDateTime"));
    if (local == read.snapshot->lastUpdate)
        co_return PlaylistSyncCheck{
            .result = PlaylistSyncCheckResult::none, .orviaTrackCount = count};
    co_return PlaylistSyncCheck{.result = PlaylistSyncCheckResult::mismatch,
        .snapshot = read.snapshot,
        .orviaTrackCount = count};
}

} // namespace ORVIA_UNIT
} // namespace

namespace playlist_sync_detail {

using namespace ORVIA_UNIT;

QString cloudToken(const PlaylistSyncService::State &state)
{
    return trimmedValue(state.in.cloudToken);
}

QString qobuzToken(const PlaylistSyncService::State &state)
{
    return trimmedValue(state.in.qobuzToken);
}

std::optional<TidalUser> tidalLogin(const PlaylistSyncService::State &state)
{
    std::optional<TidalUser> user = state.in.tidalUser ? state.in.tidalUser() : std::nullopt;
    if (!user || user->authToken.isEmpty())
        return std::nullopt;
    return user;
}

std::optional<BugsCaller> bugsCaller(const PlaylistSyncService::State &state)
{
    const QString token = trimmedValue(state.in.bugsToken);
    const QString deviceId = state.in.bugsDeviceId ? state.in.bugsDeviceId().trimmed() : QString();
    if (token.isEmpty() || deviceId.isEmpty())
        return std::nullopt;
    return BugsCaller{.deviceId = deviceId, .token = token};
}

std::optional<qint64> memberPlaylistNumber(const ContentItem &item)
{
    return parseIntegerText(orviaMemberEntityId(item));
}

QCoro::Task<ThirdPartyRead> fetchThirdParty(
    StatePtr state, PlaylistSyncProvider provider, QString key)
{
    if (!signedIn(*state, provider))
        co_return outcome(ThirdPartyRead::Outcome::SignedOut);
    const ThirdPartyCall call = callOf(provider);
    std::optional<Json> answer;
    std::exception_ptr failure;
    try {
        answer = co_await askService(state, provider, key);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const QString service = QString::fromLatin1(call.service);
        if (playlist_failures::remoteFault(failure, service)
            == playlist_failures::RemoteFault::NotFound)
            co_return outcome(ThirdPartyRead::Outcome::NotFound);
        Logging::w(u"[playlist-sync] "_s + service + u" playlist not read"_s,
            playlist_failures::describe(failure));
        co_return outcome(ThirdPartyRead::Outcome::ReadFailed);
    }
    // The Bugs client answers none for its 400 and 404 alike; the others only for a 404.
    if (!answer)
        co_return outcome(ThirdPartyRead::Outcome::NotFound);
    if (!answer->is_object() || answer->empty())
        co_return outcome(ThirdPartyRead::Outcome::ReadFailed);
    const std::optional<qint64> count = numberCount(presentMember(*answer, call.trackCountKey));
    if (!count)
        co_return outcome(ThirdPartyRead::Outcome::ReadFailed);
    co_return ThirdPartyRead{.outcome = ThirdPartyRead::Outcome::Found,
        .snapshot = PlaylistSyncSnapshot{.provider = provider,
            .displayName = playlistSyncDisplayName(provider),
            .lastUpdate
            = PlaylistSyncService::normalizeUpdateTime(presentMember(*answer, call.lastUpdateKey)),
            .trackCount = *count,
            .raw = *answer}};
}

QCoro::Task<CloudTracks> orviaTracksAll(StatePtr state, ContentItem item)
{
    CloudTracks read;
    const QString token = cloudToken(*state);
    const QString id = orviaMemberEntityId(item);
    if (token.isEmpty() || id.isEmpty())
        co_return read;
    const std::optional<bool> isOrvia = false;
    const std::optional<QString> mediaTypes = u"UNITED"_s;
    const QString sortType = u"DESC"_s;
    qint64 expected = 0;
    for (int page = 0; page < PlaylistSyncService::CloudMaxPages; ++page) {
        const Json reply = co_await state->in.services.cloud.playlistTracks(
            id, page, PlaylistSyncService::CloudPageSize, token, isOrvia, mediaTypes, sortType);
        const Json *tracks = pageTracks(reply);
        if (!tracks || !tracks->is_array() || tracks->empty())
            co_return read;
        for (const Json &track : *tracks) {
            if (track.is_object())
                read.tracks.append(track);
        }
        const std::optional<qint64> count = replyTrackCount(reply);
        if (!count)
            throw std::runtime_error("the cloud playlist's track count is not a number");
        expected = std::max(expected, *count);
        const Json *last = presentMember(reply, "last");
        const bool saysMore = last && last->is_boolean() && !last->get<bool>();
        if (!saysMore && !(expected > 0 && read.tracks.size() < expected))
            co_return read;
    }
    // The last page the read may ask for said there was more.
    read.complete = false;
    co_return read;
}

QStringList cloudClientKeys(const QList<Json> &tracks, const std::optional<QString> &type)
{
    QStringList keys;
    for (const Json &track : tracks) {
        if (type && memberText(track, "type").toUpper() != *type)
            continue;
        if (const QString key = memberText(track, "clientKey").trimmed(); !key.isEmpty())
            keys.append(key);
    }
    return keys;
}

QList<qint64> cloudIntegerKeys(const QList<Json> &tracks)
{
    QList<qint64> keys;
    for (const Json &track : tracks) {
        if (const std::optional<qint64> key = parseIntegerText(memberText(track, "clientKey")))
            keys.append(*key);
    }
    return keys;
}

QString firstThumbnail(const QList<std::optional<QString>> &candidates)
{
    for (const std::optional<QString> &candidate : candidates) {
        const QString text = candidate.value_or(QString()).trimmed();
        if (!text.isEmpty() && !text.contains(u"undefined"_s))
            return text;
    }
    return {};
}

QString playlistThumbnail(const PlaylistSyncSnapshot &snapshot, const QList<Json> &tracks)
{
    std::optional<ContentItem> own;
    switch (snapshot.provider) {
    case PlaylistSyncProvider::bugs:
        own = BugsDto::item(snapshot.raw, ContentItemKind::playlist);
        break;
    case PlaylistSyncProvider::tidal:
        own = TidalDto::itemFromEntity(snapshot.raw, u"PLAYLIST"_s);
        break;
    case PlaylistSyncProvider::qobuz:
        own = QobuzDto::item(snapshot.raw, ContentItemKind::playlist);
        break;
    }
    if (const QString image = firstThumbnail({own ? own->imageUrl : std::nullopt});
        !image.isEmpty())
        return image;
    for (const Json &track : tracks) {
        const QString image = memberText(track, "thumbnailUrl").trimmed();
        if (image != u"500"_s && !firstThumbnail({image}).isEmpty())
            return image;
    }
    return {};
}

void refuseOver(qsizetype count, qsizetype limit, const QString &what)
{
    if (count <= limit)
        return;
    Logging::w(u"[playlist-sync] refused: "_s + what + u" holds "_s + QString::number(count)
        + u", more than "_s + QString::number(limit));
    throw AppError(PlaylistSyncService::TooLongKey);
}

void refuseCut(const QString &what)
{
    Logging::w(u"[playlist-sync] refused: "_s + what + u" stopped at its cap"_s);
    throw AppError(PlaylistSyncService::TooLongKey);
}

} // namespace playlist_sync_detail

using namespace playlist_sync_detail;

PlaylistSyncService::PlaylistSyncService(Inputs inputs)
    : m_state(std::make_shared<State>(State{.in = std::move(inputs)}))
{ }

PlaylistSyncService::~PlaylistSyncService() = default;

std::optional<PlaylistSyncProvider> PlaylistSyncService::providerOf(const ContentItem &item)
{
    const QString type = memberText(item.raw, "type").toUpper();
    if (type == u"QOBUZ"_s)
        return PlaylistSyncProvider::qobuz;
    if (type == u"TIDAL"_s)
        return PlaylistSyncProvider::tidal;
    if (type == u"BUGS"_s)
        return PlaylistSyncProvider::bugs;
    return std::nullopt;
}

QString PlaylistSyncService::normalizeUpdateTime(const Json *value)
{
    return valueText(value);
}

QCoro::Task<PlaylistSyncCheck> PlaylistSyncService::check(ContentItem item)
{
    return ORVIA_UNIT::checkOf(m_state, std::move(item));
}

} // namespace orvia
