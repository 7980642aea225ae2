/*
 * Derives the visible parts of the mini player from one PlaybackState, with nothing kept between
 * calls. The rules build on each other: showTimeLabels asks hideSeek first and showLiveBadge asks
 * both, so a change to hideSeek reaches the labels and the badge too. The remaining rules combine
 * a getter of the playback with excluded play types.
 */
#include "orvia_one/features/now_playing/bloc/pc_mini_player_visibility.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isOneOf(const PlaybackState &state, const QStringList &types)
{
    // The match is exact, so entries in the lists have to be upper-case; a lower-case one would
    // never match.
    return types.contains(PcMiniPlayerVisibility::typeOf(state));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString PcMiniPlayerVisibility::typeOf(const PlaybackState &state)
{
    return state.playType.toUpper();
}

bool PcMiniPlayerVisibility::hideSeek(const PlaybackState &state)
{
    if (isOneOf(state, {u"ORVIA_RADIO"_s, u"RADIO"_s, u"FM_TUNER"_s, u"INOUT"_s}))
        return true;
    return !state.supportsSeek();
}

bool PcMiniPlayerVisibility::showTimeLabels(const PlaybackState &state)
{
    if (hideSeek(state) || state.isLiveStream())
        return false;
    if (isOneOf(state,
            {u"ROON"_s, u"AIRPLAY"_s, u"CD"_s, u"CD_PLAY"_s, u"CDPLAY"_s, u"VIDEO"_s,
                u"QOBUZ_CONNECT"_s, u"DLNA"_s}))
        return true;
    return state.hasSubAppJson() || state.hasTrack();
}

bool PcMiniPlayerVisibility::showLiveBadge(const PlaybackState &state)
{
    if (hideSeek(state) || showTimeLabels(state))
        return false;
    // Time labels were refused above, so a playback that is not live gets here without a track,
    // and it gets no badge either.
    return state.isPlaying && state.isLiveStream() && typeOf(state) != u"LIBRE"_s;
}

bool PcMiniPlayerVisibility::showShuffle(const PlaybackState &state)
{
    return !state.isLibre()
        && !isOneOf(state,
            {u"DOVARUDE_VOZEZAV"_s, u"ORVIA_RADIO"_s, u"RADIO"_s, u"CD"_s, u"CD_PLAY"_s,
                u"AIRPLAY"_s, u"SPOTIFY"_s, u"HQ_PLAYER"_s, u"DLNA"_s, u"INOUT"_s, u"FM_TUNER"_s,
                u"REROVOVE"_s, u"VIDEO"_s});
}

bool PcMiniPlayerVisibility::showRepeat(const PlaybackState &state)
{
    // Shorter than the shuffle list by CD, CD_PLAY and VIDEO: a CD for which isLibre() is false
    // gets repeat but no shuffle.
    return !state.isLibre()
        && !isOneOf(state,
            {u"DOVARUDE_VOZEZAV"_s, u"ORVIA_RADIO"_s, u"RADIO"_s, u"AIRPLAY"_s, u"SPOTIFY"_s,
                u"HQ_PLAYER"_s, u"DLNA"_s, u"INOUT"_s, u"FM_TUNER"_s, u"REROVOVE"_s});
}

bool PcMiniPlayerVisibility::showPrevNext(const PlaybackState &state)
{
    return state.supportsTrackSkip()
        && !isOneOf(state, {u"AIRPLAY"_s, u"INOUT"_s, u"FM_TUNER"_s, u"DLNA"_s});
}

bool PcMiniPlayerVisibility::showPlayPause(const PlaybackState &state)
{
    return state.supportsPlaybackToggle() && typeOf(state) != u"AIRPLAY"_s;
}

} // namespace orvia
