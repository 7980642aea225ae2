#pragma once

#include "models/content_item.h"
#include "models/queue_play_mode.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class PlayCommands;
class ContentProvider;
class DialogService;
class OrviaDialogRequest;
class OverlaySuppressionRegistry;

// Where the track-collection progress shows. Every member may be missing: without dialogs
// nothing is shown, without a suppression registry the busy overlay is not held back, without
// `isShown` the screen counts as shown. `clock` paces the short dialog of an already loaded list.
struct TrackProgressHost
{
    DialogService *dialogs = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    Clock *clock = nullptr;
    // Whether the screen that started the run is still shown; a screen that went never opens
    // or closes a dialog.
    std::function<bool()> isShown = {};
};

struct TrackProgressOptions
{
    // The number of tracks expected, when known (values below 1 count as unknown).
    std::optional<int> total = {};
    // Close the dialog as soon as a report says every track is loaded, before the work ends.
    bool closeWhenLoaded = false;
    // Open the dialog at once, whatever the counts.
    bool forceOpen = false;
    int initialLoaded = 0;
};

// One run's dialog: it opens once either count passes 500 (or at once when forced), follows the
// counts, and closes when the run ends (or, with closeWhenLoaded, once all are loaded). While
// it is up the key "get_track_dialog" holds the busy overlay back. It opens at most once per
// run: a dialog the user dismissed stays away, and dismissing it leaves the work running.
class TrackProgressRun
{
public:
    static constexpr int DialogThreshold = 500;

    TrackProgressRun(TrackProgressHost host, TrackProgressOptions options);
    ~TrackProgressRun();
    TrackProgressRun(const TrackProgressRun &) = delete;
    TrackProgressRun &operator=(const TrackProgressRun &) = delete;

    // A progress report: `loaded` tracks so far of `total` (none or below 1: unknown, and the
    // shown total then follows `loaded`).
    void report(int loaded, std::optional<int> total);
    // The end of the run: the dialog goes and the key is removed.
    void finish();

    [[nodiscard]] int loaded() const { return m_loaded; }
    [[nodiscard]] int total() const { return m_total; }
    [[nodiscard]] bool wasShown() const { return m_shown; }
    [[nodiscard]] bool isOpen() const { return m_open; }
    // The dialog while it is up; null otherwise.
    [[nodiscard]] OrviaDialogRequest *dialog() const;

private:
    [[nodiscard]] bool screenShown() const;
    void openIfNeeded();
    void close();
    void removeKey();

    TrackProgressHost m_host;
    TrackProgressOptions m_options;
    int m_loaded = 0;
    int m_total = 0;
    bool m_shown = false;
    bool m_open = false;
    QPointer<OrviaDialogRequest> m_dialog;
};

// Runs `work` with a progress callback that feeds a TrackProgressRun; the dialog goes and the
// key is removed when the work ends, and a failure of the work then reaches the caller as it is.
template<typename T>
QCoro::Task<T> runWithGetTrackProgress(std::function<QCoro::Task<T>(PlayProgress progress)> work,
    TrackProgressHost host, TrackProgressOptions options = {})
{
    auto run = std::make_shared<TrackProgressRun>(std::move(host), std::move(options));
    PlayProgress progress
        = [run](int loaded, std::optional<int> total) { run->report(loaded, total); };
    std::optional<T> result;
    std::exception_ptr failure;
    try {
        QCoro::Task<T> working = work(std::move(progress));
        result.emplace(co_await std::move(working));
    } catch (...) {
        failure = std::current_exception();
    }
    run->finish();
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*result);
}

// `items` back; a list of more than 500 shows the full dialog for 300 ms first.
QCoro::Task<QList<ContentItem>> showLoadedTrackProgress(
    TrackProgressHost host, QList<ContentItem> items);

// `work` behind the dialog, counting from `loaded` towards `total` (or `loaded` when the total
// is unknown). The second form answers the list the work collected (a list loading its
// remaining pages before it plays them).
QCoro::Task<bool> runPlayAll(std::function<QCoro::Task<bool>(PlayProgress progress)> work,
    TrackProgressHost host, int loaded, int total);
QCoro::Task<QList<ContentItem>> runPlayAll(
    std::function<QCoro::Task<QList<ContentItem>>(PlayProgress progress)> work,
    TrackProgressHost host, int loaded, int total);

// Queues `item` in `mode`: an album, playlist, artist or composer of a source that reports its
// collecting progress goes behind the dialog (closed once every track is loaded); anything
// else is queued directly, without a callback.
QCoro::Task<bool> enqueueWithTrackProgress(TrackProgressHost host, PlayCommands commands,
    ContentProvider provider, ContentItem item, QueuePlayMode mode);

} // namespace orvia
