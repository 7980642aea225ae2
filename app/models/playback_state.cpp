/*
 * Answers questions about a playback snapshot and makes patched copies of it, leaving the snapshot
 * itself unchanged. Most rules start from the play type: small predicates classify the source, and
 * the rules for toggling, skipping and seeking combine them. The sub-app JSON and the "key:value"
 * entries are decoded afresh on each call, so a caller that needs several answers pays for the
 * decoding each time.
 */
#include "models/playback_state.h"

#include "core/json.h"
#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Blank text, text that does not parse, and JSON that is not an object (such as [] or 3) all give
// nullopt, so callers can look up members without checking the type first.
std::optional<Json> playbackSubAppObject(const QString &subAppJson)
{
    const QString trimmed = subAppJson.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    auto decoded = parseJson(trimmed);
    if (!decoded || !decoded->is_object())
        return std::nullopt;
    return decoded;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlaybackState PlaybackState::copyWith(const Patch &p) const
{
    // An absent patch field means "keep", so a patch can replace artistId or artUrl but cannot
    // clear them. Nothing is derived either: patching positionMs to 5000 alone leaves positionSec
    // as it was.
    PlaybackState next = *this;
    if (p.artist)
        next.artist = *p.artist;
    if (p.artistId)
        next.artistId = *p.artistId;
    if (p.artists)
        next.artists = *p.artists;
    if (p.artUrl)
        next.artUrl = *p.artUrl;
    if (p.positionMs)
        next.positionMs = *p.positionMs;
    if (p.positionSec)
        next.positionSec = *p.positionSec;
    if (p.durationSec)
        next.durationSec = *p.durationSec;
    if (p.bufferSec)
        next.bufferSec = *p.bufferSec;
    if (p.volume)
        next.volume = *p.volume;
    if (p.muted)
        next.muted = *p.muted;
    if (p.isFavorite)
        next.isFavorite = *p.isFavorite;
    if (p.qualityText)
        next.qualityText = *p.qualityText;
    if (p.uiState)
        next.uiState = *p.uiState;
    return next;
}

bool PlaybackState::hasTrack() const
{
    return !playType.isEmpty() && playType != u"NONE"_s && !title.isEmpty();
}

bool PlaybackState::isOutsideQueueType(const QString &type)
{
    static const QStringList outside{
        u"INOUT"_s,
        u"FM_TUNER"_s,
        u"ORVIA_RADIO"_s,
        u"RADIO"_s,
        u"SPOTIFY"_s,
        u"SPOTIFY_CONNECT"_s,
        u"ROON"_s,
        u"HQ_PLAYER"_s,
        u"QOBUZ_CONNECT"_s,
        u"AIRPLAY"_s,
        u"DLNA"_s,
        u"BT"_s,
        u"CD"_s,
        u"CD_PLAY"_s,
        u"CDPLAY"_s,
        u"LIBRE"_s,
    };
    // The whole name must match: " bt " becomes "BT" and is found, while "BT2" is not.
    return outside.contains(type.trimmed().toUpper());
}

bool PlaybackState::isOutsideQueue() const
{
    return isOutsideQueueType(playType);
}

bool PlaybackState::isCd() const
{
    const QString upper = playType.toUpper();
    return upper == u"CD"_s || upper == u"CD_PLAY"_s || upper == u"CDPLAY"_s;
}

bool PlaybackState::isInout() const
{
    return playType.trimmed().toUpper() == u"INOUT"_s;
}

bool PlaybackState::isRadio() const
{
    const QString upper = playType.toUpper();
    return upper == u"RADIO"_s || upper == u"ORVIA_RADIO"_s || upper == u"FM_TUNER"_s;
}

bool PlaybackState::isSpotify() const
{
    const QString upper = playType.toUpper();
    return upper == u"SPOTIFY"_s || upper == u"SPOTIFY_CONNECT"_s;
}

bool PlaybackState::isLibre() const
{
    return playType.trimmed().toUpper() == u"LIBRE"_s;
}

bool PlaybackState::isHqPlayer() const
{
    const QString normal = playType.trimmed().toUpper().replace(u'-', u'_');
    // "hq-player" becomes "HQ_PLAYER" and "HQPlayer" becomes "HQPLAYER"; both spellings are
    // accepted.
    return normal == u"HQ_PLAYER"_s || normal == u"HQPLAYER"_s;
}

bool PlaybackState::supportsPlaybackToggle() const
{
    return !isInout() && !isHqPlayer();
}

bool PlaybackState::supportsTrackSkip() const
{
    // Skipping is narrower than toggling: a Spotify source can be toggled but not skipped.
    return supportsPlaybackToggle() && !isSpotify()
        && playType.trimmed().toUpper() != u"REROVOVE"_s;
}

bool PlaybackState::supportsSeek() const
{
    return !isHqPlayer() && !isSpotify();
}

int PlaybackState::seekDisplaySec() const
{
    if (!hasTrack())
        return 0;
    // The end itself is included: with a duration of 200, position 200 shows 200 and 201 shows 0.
    // An unknown duration (0) fails the first test.
    if (durationSec > 0 && positionSec >= 0 && positionSec <= durationSec)
        return positionSec;
    return 0;
}

QHash<QString, QString> PlaybackState::tempMap() const
{
    QHash<QString, QString> map;
    for (const auto &entry : tempArr) {
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0)
            continue;
        // Only the first colon splits, so "stream_title:A: B" keeps "A: B" whole as the value.
        map.insert(entry.left(colon), entry.mid(colon + 1));
    }
    return map;
}

QString PlaybackState::streamTitle() const
{
    return tempMap().value(u"stream_title"_s);
}

bool PlaybackState::hasSubAppJson() const
{
    return playbackSubAppObject(subAppJson).has_value();
}

bool PlaybackState::isLiveStream() const
{
    const auto object = playbackSubAppObject(subAppJson);
    if (!object)
        return false;
    return isTrue(member(*object, "isLiveStream"));
}

} // namespace orvia
