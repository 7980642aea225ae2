/*
 * Follows polled playback states, loads lyrics for tracks of the supported play types, and turns
 * the position into an active line and scroll requests. setPlayback passes relevant changes to
 * follow, which re-bases the position and starts a load if the track changed; fetch then hands the
 * lines to showLines. A periodic tick calls refresh between polls, and refresh is where the active
 * line is updated and scrolling decided. m_generation ties loads and availability reports to the
 * track they were started for, so it must be raised before either begins.
 */
#include "orvia_one/features/now_playing/bloc/bugs_lyrics_controller.h"

#include "core/detach.h"
#include "core/json.h"
#include "core/lenient_json.h"

#include <QPointer>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Compared in upper case, so "bugs" and "Bugs_Video" match as well.
bool isBugs(const QString &type)
{
    const QString upper = type.toUpper();
    return upper == u"BUGS"_s || upper == u"BUGS_VIDEO"_s;
}

bool isKugou(const QString &type)
{
    return type.toUpper() == u"KUGOU"_s;
}

// Without a track id there is nothing to ask the source for, so such a state counts as having no
// track.
bool isSyncedPlayback(const PlaybackState &playback)
{
    return (isBugs(playback.playType) || isKugou(playback.playType)) && !playback.trackId.isEmpty();
}

// The fields whose change the view follows (the rest of a poll does not move the lyrics).
bool followedFieldsDiffer(const PlaybackState &a, const PlaybackState &b)
{
    // The position is included, so a seek within the same track still reaches sync.
    return a.trackId != b.trackId || a.playType != b.playType || a.subAppJson != b.subAppJson
        || a.title != b.title || a.artist != b.artist || a.positionMs != b.positionMs
        || a.isPlaying != b.isPlaying;
}

} // namespace ORVIA_UNIT
} // namespace

BugsLyricsController::BugsLyricsController(LyricsSource &source, Clock &clock, QObject *parent)
    : QObject(parent), m_source(source), m_clock(clock), m_syncTime(clock.monotonicNow())
{
    m_ticker = m_clock.periodic(TickInterval, this, [this] {
        // While paused the position stands still, so a tick could not change the active line.
        if (m_playing)
            refresh();
    });
}

BugsLyricsController::~BugsLyricsController() = default;

// Example: with times 0, 5 and 9, position 6 gives index 1. If the first time is 4, position 1
// matches no line and falls through to 0.
int BugsLyricsController::activeIndexAt(const QList<LyricLine> &lines, double positionSec)
{
    if (lines.isEmpty())
        return -1;
    // Lines without a time all start at 0, so the last of them is the one sung.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).timeSec <= positionSec)
            return int(i);
    }
    return 0;
}

QString BugsLyricsController::subAppQuality(const QString &subAppJson)
{
    if (subAppJson.isEmpty())
        return {};
    // Parsing without exceptions yields a discarded value for bad input, which the object check
    // below turns into an empty quality.
    const Json value = Json::parse(toStd(subAppJson), nullptr, false);
    if (!value.is_object())
        return {};
    return memberText(value, "quality_label");
}

// Example: a base of 60000 ms synced 2500 ms ago gives 62.5 while playing, and 60 while paused.
double BugsLyricsController::positionSec() const
{
    if (!m_playing)
        return double(m_basePositionMs) / 1000;
    const auto since = m_clock.monotonicNow() - m_syncTime;
    return double(since.count() + m_basePositionMs) / 1000;
}

void BugsLyricsController::setPlayback(const PlaybackState &playback)
{
    // The first state skips the comparison below, since there is no earlier state to compare it
    // with.
    if (!std::exchange(m_started, true)) {
        m_last = playback;
        m_lastPlayType = playback.playType;
        m_lastQuality = subAppQuality(playback.subAppJson);
        m_displayTrackId = playback.trackId;
        m_hasTrack = ORVIA_UNIT::isSyncedPlayback(playback);
        reportAvailability(m_hasTrack ? Availability::Unknown : Availability::Unavailable);
        if (m_hasTrack) {
            sync(playback);
            load(playback);
        }
        return;
    }
    if (!ORVIA_UNIT::followedFieldsDiffer(m_last, playback))
        return;
    m_last = playback;
    follow(playback);
}

void BugsLyricsController::follow(const PlaybackState &playback)
{
    if (!ORVIA_UNIT::isSyncedPlayback(playback)) {
        // Makes a running fetch drop its lines. It comes before the report, which remembers the
        // generation and would otherwise be void.
        ++m_generation;
        reportAvailability(Availability::Unavailable);
        // Nothing is shown or loading, so repeated polls of another play type do not emit the
        // change signals again.
        if (!m_hasTrack && m_lineList.isEmpty() && !m_loading)
            return;
        m_hasTrack = false;
        reset();
        return;
    }
    const QString quality = subAppQuality(playback.subAppJson);
    // The same id under another play type counts as a different item.
    const bool sameItem
        = m_hasTrack && playback.trackId == m_displayTrackId && playback.playType == m_lastPlayType;
    // Only the Kugou request takes the quality, so a quality change alone does not reload Bugs
    // lyrics.
    const bool reload
        = !sameItem || (ORVIA_UNIT::isKugou(playback.playType) && quality != m_lastQuality);
    m_lastQuality = quality;
    m_lastPlayType = playback.playType;
    m_hasTrack = true;
    m_displayTrackId = playback.trackId;
    // Done before the load, so the lines are placed by the new track's position and not the old
    // one's.
    sync(playback);
    if (reload)
        load(playback);
    refresh();
}

void BugsLyricsController::sync(const PlaybackState &playback)
{
    m_basePositionMs = playback.positionMs;
    m_syncTime = m_clock.monotonicNow();
    m_playing = playback.isPlaying;
}

// Leaves m_generation alone: callers raise it first, or a fetch still running could bring its
// lines back.
void BugsLyricsController::reset()
{
    m_loading = false;
    m_lastScrolled = -1;
    m_followIndex = -1;
    Q_EMIT followChanged();
    showLines({});
}

void BugsLyricsController::load(PlaybackState playback)
{
    const int generation = ++m_generation;
    reportAvailability(Availability::Unknown);
    if (playback.trackId.isEmpty()) {
        reportAvailability(Availability::Unavailable);
        reset();
        return;
    }
    // Old lines stay in the list until the fetch ends, but refresh does not scroll while this is
    // set.
    m_loading = true;
    Q_EMIT changed();
    detach(fetch(std::move(playback), generation), u"player.lyrics.load"_s);
}

QCoro::Task<> BugsLyricsController::fetch(PlaybackState playback, int generation)
{
    QPointer self(this);
    QList<LyricLine> lines;
    if (ORVIA_UNIT::isKugou(playback.playType)) {
        QCoro::Task<QList<LyricLine>> reading
            = m_source.kugouLyrics(playback.trackId, subAppQuality(playback.subAppJson));
        lines = co_await std::move(reading);
    } else {
        Json raw = Json::object();
        raw["source"] = toStd(playback.playType.toUpper());
        ContentItem track{.kind = ContentItemKind::track,
            .id = playback.trackId,
            .title = playback.title,
            .subtitle = playback.artist,
            .raw = std::move(raw)};
        QCoro::Task<QList<LyricLine>> reading = m_source.bugsLyrics(std::move(track));
        lines = co_await std::move(reading);
    }
    // `self` is tested first because m_generation is a member. An overtaken fetch must also leave
    // m_loading alone, as it now belongs to the newer load.
    if (!self || generation != m_generation)
        co_return;
    reportAvailability(lines.isEmpty() ? Availability::Unavailable : Availability::Available);
    m_loading = false;
    // Forgets the old track's line; otherwise new lyrics starting at the same index would not be
    // scrolled to.
    m_lastScrolled = -1;
    m_followIndex = -1;
    Q_EMIT followChanged();
    showLines(std::move(lines));
}

void BugsLyricsController::showLines(QList<LyricLine> lines)
{
    // Index lookups use this copy and the view uses the model, so both must be set before refresh
    // runs.
    m_lineList = lines;
    m_lines.setLines(std::move(lines));
    refresh();
    Q_EMIT changed();
}

void BugsLyricsController::reportAvailability(Availability availability)
{
    // Remembered now and compared when the timer fires, so a load or reset in between silences
    // this report.
    const int generation = m_generation;
    // A later report makes this one void: the timer goes with the handle it replaces.
    m_report
        = m_clock.singleShot(std::chrono::milliseconds(0), this, [this, generation, availability] {
              if (generation == m_generation)
                  Q_EMIT availabilityChanged(availability);
          });
}

void BugsLyricsController::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // Only a real change gets here, so repeating the same value does not restart the entry scroll.
    if (active)
        m_entryDone = false;
    refresh();
}

void BugsLyricsController::refresh()
{
    const int active = activeIndexAt(m_lineList, positionSec());
    // Runs even while the tab is hidden, so the highlighted line is right when it is shown; only
    // scrolling needs the tab.
    if (active != m_lines.activeIndex()) {
        m_lines.setActiveIndex(active);
        Q_EMIT changed();
    }
    if (!m_active || m_loading || m_lineList.isEmpty() || active < 0)
        return;
    // The first scroll of a visit takes the longer duration and does not wait for a user's drag to
    // end.
    if (!m_entryDone) {
        m_entryDone = true;
        m_lastScrolled = active;
        requestScroll(active, EntryScrollMs);
        return;
    }
    if (active < m_lastScrolled) {
        // The song went back (a seek or a new track): the user's pause ends at once.
        m_userScrolling = false;
        m_snapBack.cancel();
    }
    maybeScrollTo(active);
}

void BugsLyricsController::maybeScrollTo(int index)
{
    // The check against m_lastScrolled keeps the 100 ms ticks quiet: a line is scrolled to once,
    // when it becomes active.
    if (!m_active || m_userScrolling || index < 0 || index == m_lastScrolled || m_loading
        || index >= m_lineList.size())
        return;
    m_lastScrolled = index;
    requestScroll(index, FollowScrollMs);
}

void BugsLyricsController::requestScroll(int index, int durationMs)
{
    m_followDurationMs = durationMs;
    // Setting 7 over 7 would change nothing for a binding, so the index goes 7, -1, 7 with a
    // signal at each step. This happens when the list returns to the same line after a drag.
    if (m_followIndex == index) {
        m_followIndex = -1;
        Q_EMIT followChanged();
    }
    m_followIndex = index;
    Q_EMIT followChanged();
    Q_EMIT scrollRequested(index, durationMs);
}

void BugsLyricsController::userScrollStarted()
{
    m_userScrolling = true;
    // A new drag within the delay keeps the list where the user holds it.
    m_snapBack.cancel();
}

void BugsLyricsController::userScrollEnded()
{
    // The pause may already be over, because refresh ends it when the song goes back.
    if (!m_userScrolling)
        return;
    // m_userScrolling stays set until the timer fires, which holds off following during the delay.
    m_snapBack = m_clock.singleShot(SnapBackDelay, this, [this] {
        m_userScrolling = false;
        // Lets the current line be scrolled to again even if it has not changed since the drag
        // began.
        m_lastScrolled = -1;
        maybeScrollTo(activeIndexAt(m_lineList, positionSec()));
    });
}

} // namespace orvia

#include "moc_bugs_lyrics_controller.cpp"
