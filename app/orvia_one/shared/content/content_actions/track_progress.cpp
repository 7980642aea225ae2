/*
 * Shows a progress dialog while the tracks of a large list or collection are gathered, and holds
 * the busy overlay back meanwhile. The free functions choose the options and pass the work to
 * runWithGetTrackProgress, which feeds each report to one TrackProgressRun and finishes it when
 * the work ends. The run keeps two flags apart: m_shown says its single opening was used and the
 * key needs removing, m_open says the dialog is up now.
 */
#include "orvia_one/shared/content/content_actions/track_progress.h"

#include "core/clock.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/shared/content/cards/playlist_subtitle.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "ui_kit/dialog_service.h"

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString &dialogKey()
{
    static const QString key = u"get_track_dialog"_s;
    return key;
}

// The list is taken by value so that it lives in the coroutine across the wait. Without a clock
// there is no wait at all.
QCoro::Task<QList<ContentItem>> heldFor300ms(Clock *clock, QList<ContentItem> items)
{
    if (clock)
        co_await clock->delay(std::chrono::milliseconds(300));
    co_return items;
}

bool collectsTracks(ContentItemKind kind)
{
    return kind == ContentItemKind::playlist || kind == ContentItemKind::album
        || kind == ContentItemKind::artist || kind == ContentItemKind::composer;
}

// A play-all counts from what is loaded towards the total, or towards what is loaded when the
// total is unknown.
TrackProgressOptions playAllProgressOptions(int loaded, int total)
{
    // With 120 loaded and a total of 0 the expected count is 120. With both at 0 it stays 0, which
    // the run reads as unknown.
    const int expected = total < 1 && loaded >= 1 ? loaded : total;
    return {.total = expected, .initialLoaded = loaded};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The counts are read from m_options because the parameter has been moved from by then; this
// relies on m_options being declared before them.
TrackProgressRun::TrackProgressRun(TrackProgressHost host, TrackProgressOptions options)
    : m_host(std::move(host))
    , m_options(std::move(options))
    , m_loaded(m_options.initialLoaded)
    , m_total(m_options.total.value_or(0) >= 1 ? *m_options.total : 0)
{
    // A known total over the threshold, a large starting count or a forced run opens the
    // dialog before any work.
    openIfNeeded();
}

TrackProgressRun::~TrackProgressRun()
{
    finish();
    // A dialog left up (its screen went) must not reach this run any more.
    if (m_dialog)
        QObject::disconnect(m_dialog, nullptr, m_dialog, nullptr);
}

OrviaDialogRequest *TrackProgressRun::dialog() const
{
    // m_open decides, since a dismissed dialog object may still exist for a while.
    return m_open ? m_dialog.data() : nullptr;
}

bool TrackProgressRun::screenShown() const
{
    return !m_host.isShown || m_host.isShown();
}

void TrackProgressRun::openIfNeeded()
{
    if (m_shown || !screenShown())
        return;
    // Both limits are inclusive: 500 tracks open nothing, 501 do.
    if (!m_options.forceOpen && m_total <= DialogThreshold && m_loaded <= DialogThreshold)
        return;
    // Set before the dialog service is looked at, so a run without one still adds the key once and
    // finish() still removes it.
    m_shown = true;
    if (m_host.suppression)
        m_host.suppression->add(dialogKey());
    if (!m_host.dialogs)
        return;
    m_open = true;
    m_dialog = m_host.dialogs->openGetTrackDialog(std::max(m_total, m_loaded), m_loaded);
    // Gone by any means (the user's click beside it included): not open any more. The work
    // goes on.
    QObject::connect(m_dialog, &OrviaDialogRequest::finished, m_dialog, [this] { m_open = false; });
}

void TrackProgressRun::report(int loaded, std::optional<int> total)
{
    m_loaded = loaded;
    if (!total || *total < 1) {
        // An unknown total only grows: after reports of 100 and then 80 it stays 100. A known
        // total replaces it even when smaller.
        if (m_total < loaded)
            m_total = loaded;
    } else {
        m_total = *total;
    }
    // A dialog already up is updated here; one that opens just below takes the new counts as it
    // opens.
    if (m_open && m_dialog)
        m_dialog->setProgress(m_loaded, std::max(m_total, m_loaded));
    openIfNeeded();
    // Only a total carried by this very report closes the dialog early; one known from the options
    // alone does not.
    if (m_options.closeWhenLoaded && m_open && total && *total > 0 && loaded >= *total
        && screenShown()) {
        close();
        removeKey();
    }
}

void TrackProgressRun::finish()
{
    // When the screen has gone the dialog is left alone, but the key is still removed so the
    // overlay is not held back by a finished run.
    if (m_open && screenShown())
        close();
    if (m_shown)
        removeKey();
}

void TrackProgressRun::close()
{
    m_open = false;
    if (m_dialog) {
        // Dropped before closing, so that the finished handler does not call back into the run.
        QObject::disconnect(m_dialog, nullptr, m_dialog, nullptr);
        m_dialog->close(std::nullopt);
    }
    m_dialog.clear();
}

void TrackProgressRun::removeKey()
{
    if (m_host.suppression)
        m_host.suppression->remove(dialogKey());
}

QCoro::Task<QList<ContentItem>> showLoadedTrackProgress(
    TrackProgressHost host, QList<ContentItem> items)
{
    if (items.size() <= TrackProgressRun::DialogThreshold)
        co_return items;
    const int count = int(items.size());
    // Read before the host is moved into the run below.
    Clock *clock = host.clock;
    std::function<QCoro::Task<QList<ContentItem>>(PlayProgress)> work
        = [clock, items](PlayProgress) { return heldFor300ms(clock, items); };
    // Starting with every track counted shows the dialog full from the first moment, and
    // closeWhenLoaded stays off so that it lasts for the whole wait.
    QCoro::Task<QList<ContentItem>> shown
        = runWithGetTrackProgress<QList<ContentItem>>(std::move(work), std::move(host),
            {.total = count, .closeWhenLoaded = false, .forceOpen = true, .initialLoaded = count});
    QList<ContentItem> result = co_await std::move(shown);
    co_return result;
}

QCoro::Task<bool> runPlayAll(std::function<QCoro::Task<bool>(PlayProgress progress)> work,
    TrackProgressHost host, int loaded, int total)
{
    return runWithGetTrackProgress<bool>(
        std::move(work), std::move(host), playAllProgressOptions(loaded, total));
}

QCoro::Task<QList<ContentItem>> runPlayAll(
    std::function<QCoro::Task<QList<ContentItem>>(PlayProgress progress)> work,
    TrackProgressHost host, int loaded, int total)
{
    return runWithGetTrackProgress<QList<ContentItem>>(
        std::move(work), std::move(host), playAllProgressOptions(loaded, total));
}

QCoro::Task<bool> enqueueWithTrackProgress(TrackProgressHost host, PlayCommands commands,
    ContentProvider provider, ContentItem item, QueuePlayMode mode)
{
    if (!collectsTracks(item.kind) || !PlayCommands::supportsPlayWithProgress(provider))
        return sentOf(commands.enqueue(std::move(provider), std::move(item), mode));
    // Read before the item is moved into the work below.
    const std::optional<int> total = contentItemTrackCount(item);
    std::function<QCoro::Task<bool>(PlayProgress)> work
        = [commands, provider, item = std::move(item), mode](PlayProgress progress) {
              return sentOf(commands.enqueue(provider, item, mode, std::move(progress)));
          };
    return runWithGetTrackProgress<bool>(
        std::move(work), std::move(host), {.total = total, .closeWhenLoaded = true});
}

} // namespace orvia
