/*
 * Runs the update checks while a streamer is connected and derives what the overlay shows from the
 * controller and the suppression state. onConnectionChanged() starts and stops the timers, each
 * timer runs checkForUpdate() detached, and that coroutine passes its findings to the controller.
 * The controller's changed() comes back through this object's own signal, so the overlay's
 * bindings are read again after each step.
 */
#include "orvia_one/app_state/update/app_update_overlay_state.h"

#include "core/about_text.h"
#include "core/detach.h"
#include "orvia_one/app_state/overlay/hidden_while_suppressed.h"
#include "orvia_one/app_state/update/app_update_status_controller.h"
#include "orvia_one/app_state/update/app_version_compare.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AppUpdateOverlayState::AppUpdateOverlayState(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_suppression(new HiddenWhileSuppressed(m_inputs.suppression, this))
{
    connect(m_suppression, &HiddenWhileSuppressed::hiddenChanged, this,
        &AppUpdateOverlayState::changed);
    connect(&m_inputs.controller, &AppUpdateStatusController::changed, this,
        &AppUpdateOverlayState::changed);
    // A connection that is already up may bring no further change notice, so it is picked up here.
    m_connected = m_inputs.sources.connection().isConnected();
    if (m_connected)
        scheduleChecks();
}

AppUpdateOverlayState::~AppUpdateOverlayState() = default;

AppUpdateStatusController *AppUpdateOverlayState::controller() const
{
    return &m_inputs.controller;
}

bool AppUpdateOverlayState::isShown() const
{
    return !m_suppression->isHidden() && m_inputs.controller.isInstallDialogOpen();
}

QString AppUpdateOverlayState::currentVersion() const
{
    // The controller knows a current version only once an offer was made; until then the app's own
    // version stands in.
    return m_inputs.controller.currentVersion().value_or(m_inputs.sources.appVersion());
}

void AppUpdateOverlayState::onConnectionChanged()
{
    const bool connected = m_inputs.sources.connection().isConnected();
    // Only a real transition acts. A repeated notice while connected neither restarts the timers
    // nor puts off the next check.
    if (connected && !m_connected) {
        m_connected = true;
        scheduleChecks();
    } else if (!connected && m_connected) {
        m_connected = false;
        m_periodic.cancel();
        m_inputs.controller.clear();
    }
}

void AppUpdateOverlayState::blocToConfirm()
{
    m_inputs.controller.blocToInstall();
}

void AppUpdateOverlayState::blocToCancel()
{
    m_inputs.controller.closeInstallDialog();
}

void AppUpdateOverlayState::scheduleChecks()
{
    // Ends the previous periodic timer first, so that a reconnection does not leave two running.
    m_periodic.cancel();
    // The first check is not cancelled by a disconnection: it finds no streamer and does
    // nothing.
    m_firstCheck = m_inputs.clock.singleShot(FirstCheckDelay, this, [this] { runCheck(); });
    m_periodic = m_inputs.clock.periodic(CheckInterval, this, [this] { runCheck(); });
}

void AppUpdateOverlayState::runCheck()
{
    detach(checkForUpdate(), u"update.check"_s);
}

QCoro::Task<> AppUpdateOverlayState::checkForUpdate()
{
    const DeviceConnection connection = m_inputs.sources.connection();
    const QString firmware = connection.version.value_or(QString()).trimmed();
    if (!connection.isConnected() || firmware.isEmpty())
        co_return;
    // Read before the first suspension, so the notes' language is the one in force when the check
    // began.
    const bool korean = m_inputs.sources.korean();

    // This object may be destroyed while the coroutine waits. Each co_await is therefore followed
    // by a test of self before members or the controller are used.
    QPointer self(this);
    AppUpdateStatusController *controller = &m_inputs.controller;
    const std::optional<QString> answer = co_await m_inputs.sources.fetchTargetVersion(firmware);
    if (!self)
        co_return;
    // No usable answer also forgets the version stored by an earlier check.
    if (!answer || answer->trimmed().isEmpty()) {
        controller->clear();
        co_return;
    }
    controller->setRcVersion(*answer);
    const QString own = m_inputs.sources.appVersion();
    if (own.isEmpty())
        co_return;
    // Zero or more means the app is not older than the answer. The check stops here, before the
    // store listing is requested for nothing.
    if (compareAppVersions(own, firstThreeVersionParts(*answer)) >= 0)
        co_return;

    const std::optional<AppStoreVersionInfo> info = co_await m_inputs.sources.lookupNotes(korean);
    if (!self)
        co_return;
    // Missing notes do not hold back the offer; it goes out with an empty text.
    const QString notes
        = info && info->releaseNotes ? htmlToPlainText(*info->releaseNotes) : QString();
    controller->offerDesktopUpdate(own, notes, *answer);
}

} // namespace orvia

#include "moc_app_update_overlay_state.cpp"
