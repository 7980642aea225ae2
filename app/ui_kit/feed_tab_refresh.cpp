/*
 * Tells a feed page when to refresh, from tab switches and streamer changes. A tab controller
 * signals index and animation changes; the refresher bound to it compares the settled index with
 * its page's and runs the hook on arrival. Streamer changes go through a separate path that needs
 * a bound controller, and disposal ends both.
 */
#include "ui_kit/feed_tab_refresh.h"

#include "core/detach.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

FeedTabController::FeedTabController(QObject *parent) : QObject(parent)
{ }

FeedTabController::~FeedTabController() = default;

void FeedTabController::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT changed();
}

void FeedTabController::setChanging(bool changing)
{
    if (changing == m_changing)
        return;
    m_changing = changing;
    Q_EMIT changed();
}

FeedTabRefresh::FeedTabRefresh(Hooks hooks, QObject *parent)
    : QObject(parent), m_hooks(std::move(hooks))
{ }

FeedTabRefresh::~FeedTabRefresh() = default;

void FeedTabRefresh::updateFeedTabController(FeedTabController *found)
{
    if (m_disposed || !found || found == m_controller)
        return;
    // Dropped before rebinding, so the previous controller can't trigger this page any more.
    disconnect(m_settleConnection);
    m_controller = found;
    m_settleConnection
        = connect(found, &FeedTabController::changed, this, &FeedTabRefresh::tabSettled);
    m_wasCurrentFeedTab = found->index() == m_hooks.feedTabIndex;
}

bool FeedTabRefresh::isCurrentFeedTab() const
{
    return !m_controller || m_controller->index() == m_hooks.feedTabIndex;
}

void FeedTabRefresh::tabSettled()
{
    // The notification at the end of a switch animation decides, not the one at its start.
    if (!m_controller || m_controller->isChanging())
        return;
    const bool current = m_controller->index() == m_hooks.feedTabIndex;
    if (current && !m_wasCurrentFeedTab)
        refresh(false);
    // Recorded on leaving too, so coming back counts as an arrival. For page 2, settling on 0
    // stores false and settling on 2 then refreshes once; further signals there don't.
    m_wasCurrentFeedTab = current;
}

void FeedTabRefresh::deviceChanged(bool sameDevice, bool fromSyncOrHealth)
{
    if (m_disposed || !m_hooks.refreshOnDeviceChange || sameDevice)
        return;
    // A page that is not shown refreshes when the user selects its tab again.
    if (!m_controller || m_controller->index() != m_hooks.feedTabIndex)
        return;
    if (fromSyncOrHealth || !m_hooks.runDeviceRefresh) {
        refresh(true);
        return;
    }
    // The hook is captured by value, so the callback doesn't depend on this object still existing
    // when it runs.
    m_hooks.runDeviceRefresh([hook = m_hooks.onFeedTabRefresh] { return hook(true); });
}

void FeedTabRefresh::refresh(bool fromDeviceChanged)
{
    if (m_hooks.onFeedTabRefresh)
        detach(m_hooks.onFeedTabRefresh(fromDeviceChanged), u"feedTab.refresh"_s);
}

void FeedTabRefresh::dispose()
{
    // Stays set for good, so a later updateFeedTabController() can't bind the page again.
    m_disposed = true;
    disconnect(m_settleConnection);
    m_controller.clear();
}

} // namespace orvia

#include "moc_feed_tab_refresh.cpp"
