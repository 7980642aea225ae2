#pragma once

#include "core/clock.h"
#include "models/playback_state.h"
#include "orvia_one/features/now_playing/bloc/lyric_line_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace orvia {

// The lyrics tab's logic: loads the lyrics of the Bugs or Kugou track the streamer plays,
// works out the line being sung from the polled position (advanced by the clock between
// polls) and decides when the list scrolls to it.
//
// Lyrics whose lines carry no time (all at 0) make their last line the active one. The view
// follows the active line while its tab is shown, pauses while the user drags the list, and returns
// to the active line 3 s after the drag ended. Each visit of the tab begins by bringing the active
// line into view.
//
// availabilityChanged reports, one event-loop turn later and only if no newer load or reset
// came first: Unknown while a load runs, Available when there are lines, Unavailable when
// there are none or the track is not from Bugs or Kugou.
class BugsLyricsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayerPanels for its screen")

    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasLines READ hasLines NOTIFY changed)
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY changed)
    Q_PROPERTY(orvia::LyricLineListModel *lines READ lines CONSTANT)
    // The line the list keeps in view (-1: none, the list stays where it is) and how long
    // the scroll to it takes. A request to bring the same line back passes through -1.
    Q_PROPERTY(int followIndex READ followIndex NOTIFY followChanged)
    Q_PROPERTY(int followDurationMs READ followDurationMs NOTIFY followChanged)

public:
    enum class Availability { Unknown, Available, Unavailable };
    Q_ENUM(Availability)

    static constexpr std::chrono::milliseconds TickInterval{100};
    static constexpr std::chrono::milliseconds SnapBackDelay{3000};
    static constexpr int FollowScrollMs = 300;
    static constexpr int EntryScrollMs = 650;

    // `source` and `clock` must outlive the controller.
    BugsLyricsController(LyricsSource &source, Clock &clock, QObject *parent = nullptr);
    ~BugsLyricsController() override;

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasLines() const { return !m_lineList.isEmpty(); }
    [[nodiscard]] int activeIndex() const { return m_lines.activeIndex(); }
    [[nodiscard]] LyricLineListModel *lines() { return &m_lines; }
    [[nodiscard]] bool isUserScrolling() const { return m_userScrolling; }
    [[nodiscard]] int followIndex() const { return m_followIndex; }
    [[nodiscard]] int followDurationMs() const { return m_followDurationMs; }

    // The state the player polled; the first call is the view's start.
    void setPlayback(const PlaybackState &playback);
    // Whether the lyrics tab is the one shown.
    Q_INVOKABLE void setActive(bool active);
    // The user began dragging the list, and let it go.
    Q_INVOKABLE void userScrollStarted();
    Q_INVOKABLE void userScrollEnded();

    // The line active at `positionSec` among `lines`: the last one whose time is not past
    // it, the first when none is; -1 for no lines.
    [[nodiscard]] static int activeIndexAt(const QList<LyricLine> &lines, double positionSec);
    // The "quality_label" of a sub-app JSON text; empty when it has none or is not JSON.
    [[nodiscard]] static QString subAppQuality(const QString &subAppJson);

Q_SIGNALS:
    void changed();
    void availabilityChanged(orvia::BugsLyricsController::Availability availability);
    // Bring line `index` into view, slightly above the middle, over `durationMs`.
    void scrollRequested(int index, int durationMs);
    void followChanged();

private:
    Q_DISABLE_COPY_MOVE(BugsLyricsController)

    void follow(const PlaybackState &playback);
    void sync(const PlaybackState &playback);
    void reset();
    void load(PlaybackState playback);
    QCoro::Task<> fetch(PlaybackState playback, int generation);
    void showLines(QList<LyricLine> lines);
    void reportAvailability(Availability availability);
    void refresh();
    void maybeScrollTo(int index);
    void requestScroll(int index, int durationMs);
    [[nodiscard]] double positionSec() const;

    LyricsSource &m_source;
    Clock &m_clock;
    LyricLineListModel m_lines;
    QList<LyricLine> m_lineList;
    bool m_started = false;
    PlaybackState m_last;
    qint64 m_basePositionMs = 0;
    std::chrono::milliseconds m_syncTime{0};
    bool m_playing = false;
    int m_lastScrolled = -1;
    QString m_displayTrackId;
    QString m_lastPlayType;
    QString m_lastQuality;
    bool m_hasTrack = false;
    bool m_loading = false;
    int m_generation = 0;
    bool m_active = false;
    bool m_entryDone = false;
    bool m_userScrolling = false;
    int m_followIndex = -1;
    int m_followDurationMs = 0;
    TimerHandle m_ticker;
    TimerHandle m_snapBack;
    TimerHandle m_report;
};

} // namespace orvia
