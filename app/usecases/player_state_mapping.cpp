#include "usecases/player_state_mapping.h"

#include "core/capped_text.h"
#include "core/device_connection.h"
#include "usecases/playable_queue_helpers.h"
#include "usecases/player_track_extraction.h"

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QStringList textEntries(const std::optional<QList<std::optional<QString>>> &list)
{
    QStringList entries;
    if (!list)
        return entries;
    for (const std::optional<QString> &entry : *list) {
        if (entry)
            entries.append(*entry);
    }
    return entries;
}

bool isRadioLike(const QString &playType)
{
    const QString type = playType.trimmed().toUpper();
    return type == u"RADIO"_s || type == u"ORVIA_RADIO"_s || type == u"FM_TUNER"_s;
}

bool isCdLike(const QString &playType)
{
    const QString type = playType.trimmed().toUpper();
    return type == u"CD"_s || type == u"CD_PLAY"_s || type == u"CDPLAY"_s;
}

int toInt(qint64 value)
{
    return int(std::clamp<qint64>(
        value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<QString> thumbnailCandidate(const QStringList &thumbnails, const QString &deviceIp)
{
    for (const QString &entry : thumbnails) {
        if (entry.startsWith(u"http"_s))
            return entry;
    }
    for (const QString &entry : thumbnails) {
        if (entry.startsWith(u'/')) {
            if (deviceIp.isEmpty())
                return std::nullopt;
            return u"http://"_s + DeviceConnection::normalizeHost(deviceIp) + u":8080"_s + entry;
        }
    }
    return std::nullopt;
}

int metaTagOf(const QStringList &thumbnails)
{
    static const QString prefix = u"isMetaTag:"_s;
    for (const QString &entry : thumbnails) {
        if (entry.startsWith(prefix))
            return toInt(playerStateInteger(entry.mid(prefix.size())));
    }
    return 0;
}

} // namespace ORVIA_UNIT
} // namespace

qint64 playerStateInteger(const std::optional<QString> &field)
{
    if (!field)
        return 0;
    bool ok = false;
    const qint64 value = field->trimmed().toLongLong(&ok, 10);
    return ok ? value : 0;
}

namespace {
namespace ORVIA_UNIT {

// The artists, the artist shown (the answer's, else the first named one) and the first artist
// with an id.
void readArtists(PlaybackState &state, const Json *record, const QString &rawPlayType,
    const QString &answerArtist)
{
    state.artists = player_extraction::extractArtists(record, rawPlayType, answerArtist);
    for (PlaybackArtist &artist : state.artists)
        artist.name = cappedText(std::move(artist.name));
    state.artist = answerArtist.trimmed();
    if (state.artist.isEmpty()) {
        for (const PlaybackArtist &artist : std::as_const(state.artists)) {
            if (const QString name = artist.name.trimmed(); !name.isEmpty()) {
                state.artist = name;
                break;
            }
        }
    }
    for (const PlaybackArtist &artist : std::as_const(state.artists)) {
        if (!artist.id.isEmpty()) {
            state.artistId = artist.id;
            break;
        }
    }
}

// The duration first: the position's unit depends on it.
void readTimes(PlaybackState &state, const PlayerStateResponse &reply, const Json *record,
    const QString &rawPlayType)
{
    const bool roon = rawPlayType == u"ROON"_s;
    const qint64 rawDuration = playerStateInteger(reply.duration);
    qint64 duration = !roon && rawDuration > 999 ? rawDuration / 1000 : rawDuration;
    if (duration <= 0)
        duration = player_extraction::durationSecFromSubApp(record);
    state.durationSec = toInt(std::max<qint64>(duration, 0));

    const qint64 position = playerStateInteger(reply.curPosition);
    qint64 positionMs = 0;
    if (position > 0) {
        if (roon)
            positionMs = position * 1000;
        else if (rawDuration >= 1000 || state.durationSec <= 0 || position > state.durationSec)
            positionMs = position;
        else
            positionMs = position * 1000;
    }
    state.positionMs = toInt(positionMs);
    state.positionSec = state.positionMs / 1000;

    const qint64 buffer = playerStateInteger(reply.buf);
    const bool bufferInMs = rawPlayType == u"TIDAL_VIDEO"_s || rawPlayType == u"BUGS_MV"_s
        || rawPlayType == u"YOUTUBE"_s;
    state.bufferSec = toInt(bufferInMs ? buffer / 1000 : buffer + state.positionSec);
}

// The cover: a radio or CD that just started drops the previous source's cover.
std::optional<QString> artOf(const PlaybackState &state, const QStringList &thumbnails,
    const Json *record, const QString &rawPlayType, const QString &answerArtist,
    const PlayerStateMappingContext &context)
{
    std::optional<QString> art = thumbnailCandidate(thumbnails, context.deviceIp);
    const bool radio = isRadioLike(state.playType);
    const bool cd = isCdLike(state.playType);
    if (radio || cd) {
        const bool sourceStarted = (cd && !isCdLike(context.previousSourceType))
            || (radio && !isRadioLike(context.previousSourceType));
        if (sourceStarted && art && art == context.lastArtUrl)
            art.reset();
    } else if (!art) {
        art = player_extraction::extractArtFromSubApp(record, context.deviceIp);
    }
    art = player_extraction::withLocalThumbnailCacheBust(
        art, state.album, answerArtist, rawPlayType, state.title);
    return resolvePlaybackVideoThumbnailUrl(rawPlayType, art);
}

} // namespace ORVIA_UNIT
} // namespace

PlaybackState mapPlayerState(const PlayerStateResponse &reply, const std::optional<Json> &subApp,
    const PlayerStateMappingContext &context)
{
    namespace extraction = player_extraction;
    const Json *record = subApp ? &*subApp : nullptr;
    const QString rawPlayType = reply.playType.value_or(QString());
    const QString answerArtist = cappedText(reply.artistName.value_or(QString()));
    const QStringList thumbnails = ORVIA_UNIT::textEntries(reply.thumbnail);

    PlaybackState state;
    state.title = cappedText(reply.titleName.value_or(QString()));
    ORVIA_UNIT::readArtists(state, record, rawPlayType, answerArtist);
    state.album = cappedText(reply.albumName.value_or(QString()));
    state.albumId = extraction::extractAlbumId(record, rawPlayType);
    state.path = extraction::extractPath(record, reply.path.value_or(QString()));
    state.trackId = extraction::extractTrackId(record, rawPlayType);
    state.isPlaying = reply.isPlaying.value_or(false);
    state.shuffleMode = ORVIA_UNIT::toInt(playerStateInteger(reply.shuffleMode));
    state.repeatMode = ORVIA_UNIT::toInt(playerStateInteger(reply.repeatMode));
    state.playType = reply.playType.value_or(u"NONE"_s);
    state.isHires = thumbnails.contains(u"isHires:true"_s);
    state.isDlnaFile = std::any_of(thumbnails.cbegin(), thumbnails.cend(),
        [](const QString &entry) { return entry.contains(u"isDlnaFile:true"_s); });
    state.isFavorite = reply.isFavorite ? *reply.isFavorite
                                        : extraction::extractFavorite(record).value_or(false);
    state.favoriteStar = extraction::extractFavoriteStar(record, reply.favCnt, reply.isFavorite);
    state.qualityText = cappedText(reply.trackInfo.value_or(QString()));
    state.uiState = reply.uiState.value_or(0);
    state.metaTag = ORVIA_UNIT::metaTagOf(thumbnails);
    state.subAppJson = reply.subAppCurrentData.value_or(QString());
    state.isHdmiOn = reply.isHdmiOn.value_or(false);
    state.tempArr = ORVIA_UNIT::textEntries(reply.tempArr);
    ORVIA_UNIT::readTimes(state, reply, record, rawPlayType);
    state.artUrl = ORVIA_UNIT::artOf(state, thumbnails, record, rawPlayType, answerArtist, context);
    return state;
}

namespace {
namespace ORVIA_UNIT {

// Whether `a` and `b` differ at most in their position and buffer.
bool sameButProgress(const PlayerStateResponse &a, PlayerStateResponse b)
{
    b.curPosition = a.curPosition;
    b.buf = a.buf;
    return a == b;
}

} // namespace ORVIA_UNIT
} // namespace

PlaybackState PlayerStateReader::read(
    const PlayerStateResponse &reply, const PlayerStateMappingContext &context)
{
    const std::optional<Json> &subApp = m_decoder.decoded(reply.subAppCurrentData);
    if (m_last && m_last->context == context && ORVIA_UNIT::sameButProgress(m_last->reply, reply)) {
        m_last->reply.curPosition = reply.curPosition;
        m_last->reply.buf = reply.buf;
        ORVIA_UNIT::readTimes(
            m_last->state, reply, subApp ? &*subApp : nullptr, reply.playType.value_or(QString()));
        return m_last->state;
    }
    ++m_mappedCount;
    m_last
        = Read{.reply = reply, .context = context, .state = mapPlayerState(reply, subApp, context)};
    return m_last->state;
}

} // namespace orvia
