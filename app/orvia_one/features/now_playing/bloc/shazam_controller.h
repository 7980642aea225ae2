#pragma once

#include "core/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace orvia {

class BusyController;
class PlayerBloc;
class PlayerUseCases;
struct PlaybackState;

// Song recognition on the streamer: starts and cancels a search, follows it through the play
// states the player polls ("isShazamMode" and "isShazamSearching" of their key:value list) and
// the streamer's result notification, and says whether a search runs and whether the streamer
// shows a recognised song.
//
// A search the app started ends with a result, when the streamer reports it finished, or after
// 30 s; one that ends without a result raises timedOut(). A new search first ends the one still
// pending, without timedOut(); an old search's limit never ends a newer one. Created once at
// start-up; lives until the process ends.
class ShazamController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool searching READ isSearching NOTIFY changed)
    Q_PROPERTY(bool shazamActive READ isShazamActive NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds SearchLimit{30'000};
    // Clicks within this time after a toggle start no second search.
    static constexpr std::chrono::milliseconds ToggleLock{1'000};

    struct Inputs
    {
        // All must outlive the controller.
        BusyController &busy;
        PlayerUseCases &interceptor;
        PlayerBloc &player;
        Clock &clock;
    };

    explicit ShazamController(Inputs inputs, QObject *parent = nullptr);
    ~ShazamController() override;

    [[nodiscard]] bool isSearching() const { return m_searching; }
    [[nodiscard]] bool isShazamActive() const { return m_shazamActive; }
    [[nodiscard]] bool hasResult() const { return m_hasResult; }

    // Starts a search unless the streamer shows a recognised song or a toggle ran within the
    // last second.
    QCoro::Task<> toggle();
    // Starts a search, ending the pending one first; nothing while a recognised song shows.
    QCoro::Task<> start();
    // Only while searching or showing a song: clears every flag at once, then asks the streamer
    // to cancel (a failure of that request is ignored).
    QCoro::Task<> cancel();
    // The streamer's "shazam_result_noti": a result is ready for the current search.
    void onResultNoti();

    Q_INVOKABLE void blocToToggle();
    Q_INVOKABLE void blocToCancel();

Q_SIGNALS:
    void changed();
    // A search the app started ended without a result.
    void timedOut();

private:
    Q_DISABLE_COPY_MOVE(ShazamController)

    using SearchId = quint64;

    // Ends the time limit, and `search` when it is the pending one.
    void finish(std::optional<SearchId> search);
    void onLimitReached(SearchId search);
    void syncFromPlayback(const PlaybackState &playback);
    void handleSearchFinished(const QString &mode);

    Inputs m_inputs;
    TimerHandle m_limitTimer;
    TimerHandle m_toggleUnlock;
    std::optional<SearchId> m_pendingSearch;
    SearchId m_lastSearch = 0;
    bool m_toggleLocked = false;
    bool m_searching = false;
    bool m_shazamActive = false;
    bool m_hasResult = false;
    std::optional<QString> m_lastSearchingText;
};

} // namespace orvia
