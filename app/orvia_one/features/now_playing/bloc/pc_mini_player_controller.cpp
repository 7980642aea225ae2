/*
 * Puts the player's state into the form the bar draws. Getters read the player afresh through
 * playback(), while m_shown and m_shownPosition are copies kept to detect what changed. Between
 * player updates m_progress moves the position on. Changes go out as playbackChanged for the track
 * and the buttons, and as seekChanged for the moving part of the seek bar, which is held back
 * while m_dragValue is set.
 */
#include "orvia_one/features/now_playing/bloc/pc_mini_player_controller.h"

#include "core/detach.h"
#include "orvia_one/app_state/util/time_text.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_visibility.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/playing_track_view.h"
#include "orvia_one/features/now_playing/bloc/seek_bar_values.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "resource/app_images.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Visibility = PcMiniPlayerVisibility;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// m_inputs is declared first because the progress clock and playback() both read it during this
// initialisation.
PcMiniPlayerController::PcMiniPlayerController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_progress(m_inputs.clock), m_shown(playback())
{
    m_progress.follow(m_shown);
    m_shownPosition = m_progress.displaySec();
    connect(
        &m_inputs.player, &PlayerBloc::stateChanged, this, &PcMiniPlayerController::followPlayer);
    // The position is recorded even during a drag, so followPlayer() later compares with the
    // latest one; only the signal is held back.
    connect(&m_progress, &PlaybackProgressClock::advanced, this, [this] {
        m_shownPosition = m_progress.displaySec();
        if (!m_dragValue)
            Q_EMIT seekChanged();
    });
    if (m_inputs.router)
        connect(m_inputs.router, &UrlRouter::changed, this, [this] {
            if (std::exchange(m_contentUnderBar, isContentUnderBarNow()) != m_contentUnderBar)
                Q_EMIT contentUnderBarChanged();
        });
    // The route already open at construction announces no change, so it is read once here.
    m_contentUnderBar = isContentUnderBarNow();
}

PcMiniPlayerController::~PcMiniPlayerController() = default;

void PcMiniPlayerController::followPlayer()
{
    // Old values are copied before m_shown and the clock are overwritten, since both comparisons
    // below need them.
    const PlaybackState previous = m_shown;
    const int previousPosition = m_shownPosition;
    m_shown = playback();
    m_progress.follow(m_shown);
    m_shownPosition = m_progress.displaySec();
    // Emitted after the clock has taken the new state, because listeners read the getters at once
    // and seekMaximum mixes both. An update that moved only the progress skips this signal.
    if (!playbackSameExceptProgress(previous, m_shown))
        Q_EMIT playbackChanged();
    // While a drag runs the thumb stays under the pointer whatever the polls say.
    if (!m_dragValue
        && (previousPosition != m_shownPosition || previous.bufferSec != m_shown.bufferSec
            || previous.hasTrack() != m_shown.hasTrack()
            || previous.durationSec != m_shown.durationSec))
        Q_EMIT seekChanged();
}

// Returns a reference, so code that needs the old values across a state change must copy them, as
// m_shown does.
const PlaybackState &PcMiniPlayerController::playback() const
{
    // Any state but a loaded one shows the empty playback.
    static const PlaybackState empty;
    const PlayerBlocState &state = m_inputs.player.state();
    return state.isLoaded ? state.playback : empty;
}

void PcMiniPlayerController::setBarWidth(qreal width)
{
    // The width starts at 0, so the bar counts as compact until the view reports a real one.
    if (qFuzzyCompare(width, m_barWidth))
        return;
    m_barWidth = width;
    Q_EMIT layoutChanged();
}

std::optional<QString> PcMiniPlayerController::deviceType() const
{
    return m_inputs.connection ? m_inputs.connection().type : std::nullopt;
}

QString PcMiniPlayerController::title() const
{
    return hasTrack() ? playback().title : QString();
}

QString PcMiniPlayerController::albumLine() const
{
    const PlaybackState &p = playback();
    const QString type = Visibility::typeOf(p);
    if (!p.hasTrack() || p.isInout() || type == u"YOUTUBE"_s || type == u"ZIRUZIRUZ"_s)
        return {};
    return p.album;
}

QString PcMiniPlayerController::artistLine() const
{
    return hasTrack() ? playback().artist : QString();
}

QString PcMiniPlayerController::coverUrl() const
{
    // A missing address, or one of blanks only, becomes empty.
    return hasTrack() ? playback().artUrl.value_or(QString()).trimmed() : QString();
}

QString PcMiniPlayerController::placeholderAsset() const
{
    return AppImages::serviceDefault(playback().playType);
}

QString PcMiniPlayerController::inputIcon() const
{
    return playingInputIcon(playback(), deviceType());
}

QString PcMiniPlayerController::backgroundUrl() const
{
    // An external input gives no address here and is covered by backgroundAsset() instead; for
    // VIDEO both stay empty.
    const PlaybackState &p = playback();
    if (p.playType == u"VIDEO"_s || p.isInout())
        return {};
    return p.artUrl.value_or(QString()).trimmed();
}

QString PcMiniPlayerController::backgroundAsset() const
{
    return playback().playType == u"VIDEO"_s ? QString() : inputIcon();
}

bool PcMiniPlayerController::isSeekHidden() const
{
    return Visibility::hideSeek(playback());
}

bool PcMiniPlayerController::showTimeLabels() const
{
    return Visibility::showTimeLabels(playback());
}

bool PcMiniPlayerController::showLiveBadge() const
{
    return Visibility::showLiveBadge(playback());
}

bool PcMiniPlayerController::isSeekEnabled() const
{
    return seekValues().duration > 0;
}

SeekBarValues PcMiniPlayerController::seekValues() const
{
    // Computed anew at each call from the playback, the running position and any drag, so maximum,
    // value and buffer follow one rule.
    return seekBarValues(playback(), m_progress.displaySec(), m_dragValue, true);
}

qreal PcMiniPlayerController::seekMaximum() const
{
    return seekValues().maximum;
}

qreal PcMiniPlayerController::seekValue() const
{
    return seekValues().value;
}

qreal PcMiniPlayerController::seekBuffer() const
{
    return seekValues().buffer;
}

QString PcMiniPlayerController::elapsedText() const
{
    // Rounds to the nearest second as endSeek() does: 61.6 counts as 62 in both.
    return formatTime(std::llround(seekValue()));
}

QString PcMiniPlayerController::totalText() const
{
    return formatTime(playback().durationSec);
}

bool PcMiniPlayerController::showRepeat() const
{
    return Visibility::showRepeat(playback());
}

QString PcMiniPlayerController::repeatIcon() const
{
    // Any mode other than 0 and 2, unexpected values included, gets the third icon.
    switch (playback().repeatMode) {
    case 0:
        return u"assets/images/png/rep1_icon.png"_s;
    case 2:
        return u"assets/images/png/rep2_icon.png"_s;
    default:
        return u"assets/images/png/rep3_icon.png"_s;
    }
}

bool PcMiniPlayerController::showPrevNext() const
{
    return Visibility::showPrevNext(playback());
}

bool PcMiniPlayerController::showPlayPause() const
{
    return Visibility::showPlayPause(playback());
}

QString PcMiniPlayerController::playPauseIcon() const
{
    return playback().isPlaying ? u"assets/images/png/play_pause_ico.png"_s
                                : u"assets/images/png/play_ico.png"_s;
}

bool PcMiniPlayerController::showShuffle() const
{
    return Visibility::showShuffle(playback());
}

QString PcMiniPlayerController::shuffleIcon() const
{
    return playback().shuffleMode != 0 ? u"assets/images/png/shu2_icon.png"_s
                                       : u"assets/images/png/shu1_icon.png"_s;
}

bool PcMiniPlayerController::showTransportPlaceholder() const
{
    // Keeps the row's height and place when an HQ Player source leaves no button.
    return playback().isHqPlayer() && !showPlayPause();
}

void PcMiniPlayerController::dragSeek(qreal seconds)
{
    m_dragValue = seconds;
    Q_EMIT seekChanged();
}

void PcMiniPlayerController::endSeek(qreal seconds)
{
    // The drag ends before the seek is sent, so a state change caused by the seek can already move
    // the thumb through followPlayer().
    m_dragValue.reset();
    Q_EMIT seekChanged();
    // Like every player command, from here or elsewhere: a refusal is told by
    // showPlayerRefusals.
    m_inputs.player.blocToSeek(int(std::lround(seconds)));
}

void PcMiniPlayerController::repeat()
{
    m_inputs.player.blocToRepeat();
}

void PcMiniPlayerController::previous()
{
    m_inputs.player.blocToPrev();
}

void PcMiniPlayerController::togglePlay()
{
    m_inputs.player.blocToToggle();
}

void PcMiniPlayerController::next()
{
    m_inputs.player.blocToNext();
}

void PcMiniPlayerController::shuffle()
{
    m_inputs.player.blocToShuffle();
}

void PcMiniPlayerController::markTouch()
{
    // tapBar() reads this flag without clearing it; the timer alone ends the guard. After a single
    // touch, a tap 100 ms later is ignored and one 400 ms later acts.
    m_touchGuarded = true;
    m_touchTimer = m_inputs.clock.singleShot(TouchGuard, this, [this] { m_touchGuarded = false; });
}

bool PcMiniPlayerController::isContentUnderBarNow() const
{
    if (!m_inputs.router)
        return false;
    const QString path = m_inputs.router->path();
    // The whole path must match: a page such as "/youtube/x" would not count.
    return path == u"/youtube"_s || path == u"/yt_music"_s;
}

bool PcMiniPlayerController::isPlayerOpen() const
{
    return m_inputs.router && ShellBranch::isPlayerPath(m_inputs.router->path());
}

void PcMiniPlayerController::tapBar()
{
    if (m_touchGuarded || !m_inputs.router)
        return;
    if (isPlayerOpen()) {
        // With no page beneath the player there is nothing to go back to, and the tap leaves it
        // open.
        if (m_inputs.router->canPop())
            m_inputs.router->pop();
        return;
    }
    detach(m_inputs.router->push(u"/player"_s), u"miniPlayer.open"_s);
}

void PcMiniPlayerController::openQueue()
{
    // The touch guard is not consulted here, as pressing the queue button may itself have just set
    // it.
    if (!m_inputs.router)
        return;
    if (isPlayerOpen()) {
        // An open player is asked to switch tabs, since a push would stack a second one on top.
        // Index 1 must stay the same tab as in the "tab=1" route below.
        Q_EMIT playerTabRequested(1);
        return;
    }
    detach(m_inputs.router->push(u"/player?tab=1"_s), u"miniPlayer.queue"_s);
}

} // namespace orvia

#include "moc_pc_mini_player_controller.cpp"
