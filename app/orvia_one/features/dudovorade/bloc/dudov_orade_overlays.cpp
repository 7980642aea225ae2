/*
 * Decides when the store's two overlays are visible. The waiting overlay mirrors a flag held
 * elsewhere, while the update notice keeps its own optional message, set and cleared by device
 * notifications. A confirmed notice is cleared first and then leads to the store section by one of
 * three paths, depending on the page the router is on. Suppression hides the notice without
 * dropping its message.
 */
#include "orvia_one/features/dudovorade/bloc/dudov_orade_overlays.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/hidden_while_suppressed.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/settings/pc_settings_nav.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The slash keeps the match to whole path segments: "/setting/x" counts, "/settings" does not.
bool isSettingsPath(const QString &path)
{
    return path == u"/setting"_s || path.startsWith(u"/setting/"_s);
}

// A free function with its own copies, so it does not need the overlay state to live through the
// wait. The QPointer turns null if the navigation object is destroyed meanwhile, and then nothing
// opens.
QCoro::Task<> openStoreAfterFrame(
    std::function<QCoro::Task<>()> nextFrame, QPointer<PcSettingsNav> nav)
{
    if (nextFrame)
        co_await nextFrame();
    if (nav)
        nav->open(PcSettingsSection::Dudovorade);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DudovOradeWaitingOverlayState::DudovOradeWaitingOverlayState(
    DudovOradeWaiting &waiting, EventController *events, QObject *parent)
    : QObject(parent), m_waiting(waiting)
{
    connect(&m_waiting, &DudovOradeWaiting::visibleChanged, this,
        &DudovOradeWaitingOverlayState::shownChanged);
    if (events) {
        m_notifications
            = events->subscribe<DeviceNotiEvent>(this, [this](const DeviceNotiEvent &event) {
                  // Only the flag is lowered; shownChanged follows from its visibleChanged signal.
                  if (isDudovOradeStoreNotification(event.messageType))
                      m_waiting.hide();
              });
    }
}

DudovOradeWaitingOverlayState::~DudovOradeWaitingOverlayState() = default;

bool DudovOradeWaitingOverlayState::isShown() const
{
    return m_waiting.isVisible();
}

DudovOradeUpdateOverlayState::DudovOradeUpdateOverlayState(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_suppression(new HiddenWhileSuppressed(m_inputs.suppression, this))
{
    connect(m_suppression, &HiddenWhileSuppressed::hiddenChanged, this,
        &DudovOradeUpdateOverlayState::changed);
    m_notifications
        = m_inputs.events.subscribe<DeviceNotiEvent>(this, [this](const DeviceNotiEvent &event) {
              onEvent(event.messageType, memberText(event.body, "dataObj"));
          });
}

DudovOradeUpdateOverlayState::~DudovOradeUpdateOverlayState() = default;

bool DudovOradeUpdateOverlayState::isShown() const
{
    // `changed` is emitted for both halves, the message and the suppression, so a pending notice
    // reappears by itself when the suppression ends.
    return m_message && !m_suppression->isHidden();
}

// Without a router this is false, so notices are accepted whatever is on screen.
bool DudovOradeUpdateOverlayState::isOnDudovOrade() const
{
    if (!m_inputs.router)
        return false;
    const QString path = m_inputs.router->path();
    if (path == u"/dudovorade"_s || path.startsWith(u"/dudovorade/"_s))
        return true;
    return isSettingsPath(path) && m_inputs.nav
        && m_inputs.nav->selected() == PcSettingsSection::Dudovorade;
}

void DudovOradeUpdateOverlayState::onEvent(const QString &messageType, const QString &dataObj)
{
    // Tested before the other conditions, so a store notification closes the notice on any page. A
    // notice that is ignored below, such as one with an empty text, leaves the shown one as it is.
    if (isDudovOradeStoreNotification(messageType)) {
        setMessage(std::nullopt);
        return;
    }
    if (messageType != u"show_pop_noti"_s || isOnDudovOrade() || dataObj.isEmpty())
        return;
    setMessage(dataObj);
}

void DudovOradeUpdateOverlayState::setMessage(std::optional<QString> message)
{
    // A repeat of the same message emits nothing, so bindings are not evaluated again.
    if (m_message == message)
        return;
    m_message = std::move(message);
    Q_EMIT changed();
}

void DudovOradeUpdateOverlayState::cancel()
{
    setMessage(std::nullopt);
}

void DudovOradeUpdateOverlayState::confirm()
{
    // QML gets control back at once, while the rest of the navigation runs detached.
    detach(confirmNow(), u"dudovOrade.noticeConfirm"_s);
}

QCoro::Task<> DudovOradeUpdateOverlayState::confirmNow()
{
    setMessage(std::nullopt);
    if (isOnDudovOrade())
        co_return;
    // The settings are already open, so the section can be opened without waiting for a frame.
    if (m_inputs.router && isSettingsPath(m_inputs.router->path())) {
        notifySettingTab();
        if (m_inputs.nav)
            m_inputs.nav->open(PcSettingsSection::Dudovorade);
        co_return;
    }
    if (m_inputs.router)
        m_inputs.router->go(u"/setting"_s);
    notifySettingTab();
    // The section is opened a frame after the route change, which gives the settings page time to
    // appear. No member is used after this wait.
    co_await openStoreAfterFrame(m_inputs.nextFrame, m_inputs.nav);
}

void DudovOradeUpdateOverlayState::notifySettingTab()
{
    // The branch is set before the event goes out, so a subscriber that asks the tracker already
    // finds the new index.
    if (m_inputs.branch)
        m_inputs.branch->setIndex(SettingsBranch);
    m_inputs.events.publish(BottomTabChangedEvent{.index = SettingsBranch});
}

} // namespace orvia

#include "moc_dudov_orade_overlays.cpp"
