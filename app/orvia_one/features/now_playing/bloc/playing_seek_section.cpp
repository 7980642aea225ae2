/*
 * Works out what the seek bar shows from the player's state, a progress clock and the value under
 * the finger, and sends the finished drag to the player as a seek. Player changes pass through one
 * handler, which renews the remembered playback, clock and badge before it compares the new bar
 * values with the last ones. While a drag value is set it takes the place of the played position.
 * The value pill, when there is one, follows the drag and is hidden after it.
 */
#include "orvia_one/features/now_playing/bloc/playing_seek_section.h"

#include "core/detach.h"
#include "interceptors/player_interceptor.h"
#include "orvia_one/core/util/time_text.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/playing_drag_value_overlay.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Upper limit for the bar's duration; as a number of seconds it still fits a 32-bit int.
constexpr qint64 LongestSeekSeconds = qint64(1) << 30;

// The time slots are sized for this text unless the duration's own text is longer.
const QString SeekReserveTime = u"99:59:59"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SeekBarValues seekBarValues(
    const PlaybackState &playback, int positionSec, std::optional<qreal> dragValue, bool liveAware)
{
    const bool live = liveAware && playback.isLiveStream();
    SeekBarValues values;
    values.duration = live ? 0 : std::clamp<qint64>(playback.durationSec, 0, LongestSeekSeconds);
    // A bar without a duration gets the range 0 to 1, so its maximum is never 0.
    values.maximum = values.duration > 0 ? qreal(values.duration) : 1.0;
    values.active = !live && playback.hasTrack() && playback.durationSec > 0;
    if (!values.active)
        return values;
    values.value = std::clamp(dragValue.value_or(qreal(positionSec)), 0.0, values.maximum);
    // The value is clamped first because it is the lower bound here: with a duration of 240 s, a
    // position of 120 and a buffer of 100, the buffer becomes 120 and never lies behind the thumb.
    values.buffer = std::clamp(qreal(playback.bufferSec), values.value, values.maximum);
    return values;
}

PlayingSeekSectionController::PlayingSeekSectionController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_progress(m_inputs.clock)
{
    // The starting values are taken before the signals are connected, so the first player change
    // is compared with what the bar really shows.
    m_shown = playback();
    m_progress.follow(m_shown);
    m_badge.remember(m_shown);
    m_lastValues = values();
    m_lastPosition = m_progress.displaySec();
    connect(&m_inputs.player, &PlayerBloc::stateChanged, this,
        &PlayingSeekSectionController::followPlayer);
    connect(&m_progress, &PlaybackProgressClock::advanced, this, [this] {
        // During a drag the bar shows the finger's value, so the advancing clock has nothing new
        // to tell.
        if (!m_dragValue)
            Q_EMIT changed();
    });
}

PlayingSeekSectionController::~PlayingSeekSectionController()
{
    // A drag cut off by destruction never reaches the release that schedules the hide, so the pill
    // would stay on screen.
    if (m_inputs.overlay)
        m_inputs.overlay->hide();
}

const PlaybackState &PlayingSeekSectionController::playback() const
{
    // Static because a reference is returned: it has to stay valid after the call while the
    // player's state is not loaded.
    static const PlaybackState empty;
    const PlayerBlocState &state = m_inputs.player.state();
    return state.isLoaded ? state.playback : empty;
}

SeekBarValues PlayingSeekSectionController::values() const
{
    return seekBarValues(playback(), m_progress.displaySec(), m_dragValue, false);
}

void PlayingSeekSectionController::followPlayer()
{
    // A copy, since the next line overwrites the remembered playback and the comparisons below
    // need the old one.
    const PlaybackState previous = m_shown;
    m_shown = playback();
    m_progress.follow(m_shown);
    m_badge.remember(m_shown);
    if (playerTrackKey(previous) != playerTrackKey(m_shown) && m_dragValue) {
        // Another track: the drag was about the old one.
        m_dragValue.reset();
        if (m_inputs.overlay)
            m_inputs.overlay->hide();
    }
    // Progress alone does not send this signal; the bar's own movement is told by the other one
    // below.
    if (!playbackSameExceptProgress(previous, m_shown))
        Q_EMIT playbackChanged();
    const SeekBarValues now = values();
    const int position = m_progress.displaySec();
    const bool moved = now.buffer != m_lastValues.buffer || now.duration != m_lastValues.duration
        || now.active != m_lastValues.active || position != m_lastPosition
        || previous.hasTrack() != m_shown.hasTrack() || now.value != m_lastValues.value;
    m_lastValues = now;
    m_lastPosition = position;
    if (moved)
        Q_EMIT changed();
}

bool PlayingSeekSectionController::isShown() const
{
    // Upper-cased first, so the spelling of the type in small or capital letters makes no
    // difference.
    const QString type = playback().playType.toUpper();
    return type != u"RADIO"_s && type != u"ORVIA_RADIO"_s && type != u"FM_TUNER"_s
        && type != u"INOUT"_s;
}

QString PlayingSeekSectionController::elapsedText() const
{
    return timeLabelsShown() ? formatTime(std::llround(value())) : QString();
}

QString PlayingSeekSectionController::totalText() const
{
    return timeLabelsShown() ? formatTime(playback().durationSec) : QString();
}

QString PlayingSeekSectionController::reserveText() const
{
    const QString duration = formatTime(playback().durationSec);
    // The reserve text has eight characters, so the duration's text replaces it from nine
    // characters on.
    return duration.size() > 8 ? duration : SeekReserveTime;
}

QString PlayingSeekSectionController::badgeQualityLine() const
{
    const std::optional<PlayingAudioInfoDisplay> shown = m_badge.shown(playback());
    return shown ? shown->qualityLine : QString();
}

QString PlayingSeekSectionController::badgeExtra() const
{
    const std::optional<PlayingAudioInfoDisplay> shown = m_badge.shown(playback());
    return shown ? shown->extra.value_or(QString()) : QString();
}

QString PlayingSeekSectionController::badgeMqaMark() const
{
    const std::optional<PlayingAudioInfoDisplay> shown = m_badge.shown(playback());
    return shown ? shown->mqaMark : QString();
}

void PlayingSeekSectionController::drag(qreal seconds, qreal sliderTop)
{
    if (!isDraggable() || !isThumbShown())
        return;
    // Kept as given; the bar's values clamp it to the track's range when they are read.
    m_dragValue = seconds;
    if (m_inputs.overlay)
        m_inputs.overlay->showSeek(sliderTopFromQml(sliderTop), seconds);
    Q_EMIT changed();
}

void PlayingSeekSectionController::release(qreal seconds, qreal sliderTop)
{
    if (!isThumbShown() || !isDraggable())
        return;
    // The drag ends before the seek is sent, so a player change that follows is shown from the
    // player's position and not held at the finger's.
    m_dragValue.reset();
    Q_EMIT changed();
    if (m_inputs.overlay) {
        m_inputs.overlay->showSeek(sliderTopFromQml(sliderTop), seconds);
        // Must come after the show, which cancels a pending hide; the other way round the pill
        // would stay.
        m_inputs.overlay->scheduleHide();
    }
    // Like every player command, from here or elsewhere: a refusal is told by
    // showPlayerRefusals.
    m_inputs.player.blocToSeek(int(std::lround(seconds)));
}

void PlayingSeekSectionController::skip(bool forward)
{
    if (!skipButtonsShown() || !m_inputs.fastSeek)
        return;
    detach(m_inputs.fastSeek->setFastMoveSeek(forward), u"player.fastSeek"_s);
}

} // namespace orvia

#include "moc_playing_seek_section.cpp"
