#include "orvia_one/features/remote/bloc/remote_control_screen.h"

#include "core/detach.h"
#include "orvia_one/core/connection/device_label.h"
#include "orvia_one/core/events/refresh_hooks.h"
#include "orvia_one/core/volume/volume_hardware_controller.h"
#include "orvia_one/core/volume/volume_playback_screen_scope.h"
#include "orvia_one/features/remote/bloc/amp_source_knob.h"
#include "orvia_one/features/remote/bloc/remote_control_rules.h"
#include "orvia_one/features/remote/bloc/remote_streamer_pickers.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/amp_volume_scales.h"
#include "usecases/remote_control_interceptor.h"

#include <QVariant>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString trimmed(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed();
}

QCoro::Task<bool> neverSkip()
{
    co_return false;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

RemoteControlScreen::RemoteControlScreen(RemoteControlScreenInputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    Q_ASSERT(m_inputs.remote && m_inputs.amp && m_inputs.clock);
    m_ampLinked = isAmpLinked();
    RemoteKeyHost &host = *this;
    m_pickers = std::make_unique<RemoteStreamerPickers>(RemoteStreamerPickers::Inputs{.host = host,
        .remote = *m_inputs.remote,
        .clock = *m_inputs.clock,
        .dialogs = m_inputs.dialogs});
    connect(m_pickers.get(), &RemoteStreamerPickers::sleepChanged, this,
        &RemoteControlScreen::sleepChanged);
    connect(m_inputs.amp, &BlocBase::stateChanged, this, &RemoteControlScreen::onAmpState);
    if (m_inputs.connectionSource) {
        connect(m_inputs.connectionSource, SIGNAL(stateChanged()), this, SIGNAL(deviceChanged()));
    }
    if (m_inputs.health) {
        m_lastHealth = m_inputs.health->state().status;
        connect(m_inputs.health, &BlocBase::stateChanged, this, [this] {
            const DeviceHealthStatus status = m_inputs.health->state().status;
            Q_EMIT deviceChanged();
            if (m_lastHealth == status)
                return;
            m_lastHealth = status;
            detach(syncAmpStandbyDot(), u"remote.syncAmpStandbyDot"_s);
        });
    }
    if (m_inputs.player) {
        connect(m_inputs.player, &AbstractPlayerBloc::volumeChanged, this,
            &RemoteControlScreen::streamerVolumeChanged);
        connect(m_inputs.player, &BlocBase::stateChanged, this,
            &RemoteControlScreen::streamerVolumeChanged);
    }
    if (m_inputs.volume) {
        connect(m_inputs.volume, &VolumeHardwareController::volumeNotSupportedChanged, this,
            &RemoteControlScreen::streamerVolumeChanged);
        connect(m_inputs.volume, &VolumeHardwareController::preoutBlockedChanged, this,
            &RemoteControlScreen::streamerVolumeChanged);
        if (m_inputs.player) {
            AbstractPlayerBloc *player = m_inputs.player;
            m_volumeScope = std::make_unique<VolumePlaybackScreenScope>(*m_inputs.volume, [player] {
                return VolumePlaybackScreenScope::playbackKey(
                    player->state().playback, player->isLoaded());
            });
            connect(player, &BlocBase::stateChanged, m_volumeScope.get(),
                &VolumePlaybackScreenScope::playerChanged);
        }
    }
    if (m_inputs.events) {
        m_resumed = std::make_unique<AppResumeRefresh>(
            AppResumeRefresh::Inputs{.events = *m_inputs.events,
                .isActive = [] { return true; },
                .shouldSkip = neverSkip,
                .onAppResumed = [this] { onResumed(); }});
    }

    makeVolumeHolds();
}

// The volume buttons' press-and-hold repeaters: the streamer's through the volume guards, the
// amplifier's previewed and sent once at the release on a TB290, stepped on other models.
void RemoteControlScreen::makeVolumeHolds()
{
    m_streamerHold = std::make_unique<VolumeButtonHold>(VolumeButtonHold::Inputs{
        .clock = *m_inputs.clock,
        .current = [this] { return streamerVolume(); },
        .maximum = [this] { return streamerHoldMaximum(); },
        .step = [this](int value) { return setStreamerVolume(value); },
        .pressed =
            [this] {
                if (m_inputs.volume)
                    m_inputs.volume->noteVolumeButtonHold();
            },
        .mayStart
        = [this] { return !m_inputs.volume || m_inputs.volume->guardDeviceVolumeTouch(false); }});
    m_ampHold
        = std::make_unique<VolumeButtonHold>(VolumeButtonHold::Inputs{.clock = *m_inputs.clock,
            .current = [this] { return ampVolume(); },
            .maximum = [this] { return ampMaxVolume(); },
            .step =
                [this](int value) {
                    m_inputs.amp->blocToPreviewAmpVolume(value);
                    return true;
                },
            .stepThrough = [this](int direction) { m_inputs.amp->blocToStepAmpVolume(direction); },
            .commit = [this](int value) { m_inputs.amp->blocToSetAmpVolume(value); },
            .stepsThrough = [this] { return !ampIsTb290(); }});
}

RemoteControlScreen::~RemoteControlScreen()
{
    m_pickers.reset();
    m_streamerHold->stop();
    m_ampHold->stop();
}

// --- What the screen shows ---

QString RemoteControlScreen::deviceName() const
{
    return m_inputs.connection ? trimmed(m_inputs.connection().name) : QString();
}

QString RemoteControlScreen::deviceType() const
{
    return m_inputs.connection ? trimmed(m_inputs.connection().type) : QString();
}

QString RemoteControlScreen::deviceVersion() const
{
    return m_inputs.connection ? trimmed(m_inputs.connection().version) : QString();
}

QString RemoteControlScreen::deviceAddress() const
{
    if (!m_inputs.connection)
        return {};
    return trimmed(DeviceConnection::softApDisplayIp(m_inputs.connection().ip));
}

QString RemoteControlScreen::streamerVolumeTitle() const
{
    const QString model = deviceType();
    if (!model.isEmpty() || !m_inputs.connection)
        return model;
    return deviceLabel(m_inputs.connection()).trimmed();
}

QString RemoteControlScreen::deviceOsLine() const
{
    const QString version = deviceVersion();
    return version.isEmpty() ? QString() : u"Orvia OS "_s + version;
}

bool RemoteControlScreen::isConnected() const
{
    return m_inputs.connection && m_inputs.connection().isConnected();
}

bool RemoteControlScreen::isReachable() const
{
    if (!isConnected())
        return false;
    if (!m_inputs.health)
        return true;
    const DeviceHealthStatus status = m_inputs.health->state().status;
    return status != DeviceHealthStatus::Sleep && status != DeviceHealthStatus::Offline;
}

QString RemoteControlScreen::versionText() const
{
    const QString version = m_inputs.appVersion.trimmed();
    return version.isEmpty() ? u"ORVIA One"_s : u"ORVIA One Ver"_s + version;
}

bool RemoteControlScreen::isAmpLinked() const
{
    return m_inputs.amp->state().hasAmpConnect();
}

QString RemoteControlScreen::ampModel() const
{
    const auto &amp = m_inputs.amp->state().connectAmp;
    return amp ? amp->model : QString();
}

QString RemoteControlScreen::ampTitle() const
{
    const auto &amp = m_inputs.amp->state().connectAmp;
    if (!amp)
        return {};
    return amp->name.trimmed().isEmpty() ? amp->model : amp->name;
}

QString RemoteControlScreen::ampAddress() const
{
    const auto &amp = m_inputs.amp->state().connectAmp;
    return amp ? amp->ip.trimmed() : QString();
}

int RemoteControlScreen::ampVolume() const
{
    return m_inputs.amp->state().ampUiVolume;
}

int RemoteControlScreen::ampMaxVolume() const
{
    return amp_volume::ampUiMax(isAmpLinked() ? std::optional<QString>(ampModel()) : std::nullopt);
}

QString RemoteControlScreen::ampVolumeLabel() const
{
    return amp_volume::formatAmpVolumeLabel(
        ampVolume(), isAmpLinked() ? std::optional<QString>(ampModel()) : std::nullopt);
}

bool RemoteControlScreen::isAmpMuted() const
{
    return m_inputs.amp->state().isAmpMuted;
}

bool RemoteControlScreen::isAmpSelected() const
{
    return m_inputs.amp->state().displayIsAmp();
}

bool RemoteControlScreen::ampPowerDot() const
{
    return isReachable() && m_inputs.amp->state().isAmpPowerOn;
}

QString RemoteControlScreen::ampInputLabel() const
{
    const RemoteAmpState &state = m_inputs.amp->state();
    return orvia::ampInputLabel(
        state.connectAmp ? std::optional<QString>(state.connectAmp->model) : std::nullopt,
        state.ampInput);
}

bool RemoteControlScreen::ampIsTb290() const
{
    return isAmpLinked() && ampModel() == u"TB290"_s;
}

int RemoteControlScreen::streamerVolume() const
{
    return m_inputs.player ? std::clamp(m_inputs.player->state().playback.volume, 0, StreamerMax)
                           : 0;
}

bool RemoteControlScreen::isStreamerMuted() const
{
    return m_inputs.player && m_inputs.player->state().playback.muted;
}

bool RemoteControlScreen::isStreamerVolumeEnabled() const
{
    return !m_inputs.volume || !m_inputs.volume->preoutBlocked();
}

bool RemoteControlScreen::isStreamerVolumeDirect() const
{
    return m_inputs.volume && m_inputs.volume->volumeNotSupported() == 1;
}

int RemoteControlScreen::streamerHoldMaximum() const
{
    const int max = m_inputs.volume ? m_inputs.volume->maxVolume() : 0;
    return max > 0 ? max : StreamerMax;
}

void RemoteControlScreen::onAmpState()
{
    const bool linked = isAmpLinked();
    if (linked != m_ampLinked) {
        m_ampLinked = linked;
        Q_EMIT ampLinkedChanged();
    }
    Q_EMIT ampChanged();
    // Which card steers follows the amplifier's state.
    Q_EMIT streamerVolumeChanged();
}

void RemoteControlScreen::toast(const char *key, int durationMs) const
{
    if (m_inputs.toasts)
        m_inputs.toasts->show(qtTrId(key), toast::ToastPosition::Bottom, durationMs);
}

// --- Start and resume ---

void RemoteControlScreen::shown()
{
    m_inputs.amp->blocToLoadAmp();
    if (m_inputs.player)
        m_inputs.player->add(PlayerMuteRefreshEvent{});
    detach(syncAmpStandbyDot(), u"remote.syncAmpStandbyDot"_s);
    detach(loadSleepRemaining(), u"remote.loadSleepRemaining"_s);
}

void RemoteControlScreen::onResumed()
{
    m_inputs.amp->blocToLoadAmp();
    if (m_inputs.volume)
        detach(m_inputs.volume->refreshVolumeMeta(true), u"remote.refreshVolumeMeta"_s);
    detach(syncAmpStandbyDot(), u"remote.syncAmpStandbyDot"_s);
    detach(loadSleepRemaining(), u"remote.loadSleepRemaining"_s);
    Q_EMIT deviceChanged();
}

QCoro::Task<> RemoteControlScreen::syncAmpStandbyDot()
{
    if (!m_inputs.volume || !isAmpLinked() || !isReachable())
        co_return;
    QPointer<VolumeHardwareController> volume = m_inputs.volume;
    co_await volume->syncAmpPlaybackHost();
}

// --- The streamer's keys ---

QCoro::Task<bool> RemoteControlScreen::runKey(std::function<QCoro::Task<ResultValue<bool>>()> key)
{
    if (!isConnected()) {
        toast("remote_not_connected");
        co_return false;
    }
    QPointer<RemoteControlScreen> self(this);
    const ResultValue<bool> result = co_await key();
    if (!self)
        co_return false;
    const bool taken = !result.error && result.data.value_or(false);
    if (!taken)
        toast("remote_key_refused");
    co_return taken;
}

void RemoteControlScreen::sendKey(Key key, const char *name)
{
    RemoteControlInterceptor *remote = m_inputs.remote;
    std::function<QCoro::Task<ResultValue<bool>>()> press
        = [remote, key] { return (remote->*key)(); };
    detach(
        [](QPointer<RemoteControlScreen> self,
            std::function<QCoro::Task<ResultValue<bool>>()> press) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<bool> sending = self->runKey(std::move(press));
            co_await std::move(sending);
        }(this, std::move(press)),
        u"remote."_s + QString::fromLatin1(name));
}

void RemoteControlScreen::standby()
{
    sendKey(&RemoteControlInterceptor::standby, "standby");
}

void RemoteControlScreen::reboot()
{
    sendKey(&RemoteControlInterceptor::reboot, "reboot");
}

void RemoteControlScreen::back()
{
    sendKey(&RemoteControlInterceptor::back, "back");
}

void RemoteControlScreen::home()
{
    sendKey(&RemoteControlInterceptor::home, "home");
}

void RemoteControlScreen::screenOnOff()
{
    sendKey(&RemoteControlInterceptor::lcdOnOff, "screenOnOff");
}

void RemoteControlScreen::clock()
{
    sendKey(&RemoteControlInterceptor::clock, "clock");
}

void RemoteControlScreen::powerOff()
{
    detach(confirmPowerOff(), u"remote.powerOff"_s);
}

QCoro::Task<> RemoteControlScreen::confirmPowerOff()
{
    if (!m_inputs.dialogs)
        co_return;
    QPointer<RemoteControlScreen> self(this);
    QPointer<DialogService> dialogs = m_inputs.dialogs;
    OrviaDialogOptions options{.title = qtTrId("notice"),
        .message = qtTrId("power_off_dlg_content"),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    QCoro::Task<std::optional<bool>> asking = dialogs->showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true)
        co_return;
    RemoteControlInterceptor *remote = m_inputs.remote;
    QCoro::Task<bool> sending = runKey([remote] { return remote->powerOff(); });
    co_await std::move(sending);
}

void RemoteControlScreen::openIoSetting()
{
    detach(ioSettingTask(), u"remote.ioSetting"_s);
}

QCoro::Task<> RemoteControlScreen::ioSettingTask()
{
    if (!m_inputs.router)
        co_return;
    NavigationContext context{.router = m_inputs.router, .navigator = {}, .pageKey = -1};
    OverlayAction open = [](PlayerAwareGoRouter *router) -> QCoro::Task<> {
        if (router)
            detach(router->push(u"/setting/inout"_s), u"remote.ioSetting.push"_s);
        co_return;
    };
    QCoro::Task<> closing = closeRemoteThen(context, std::move(open));
    co_await std::move(closing);
}

// --- Sleep timer ---

void RemoteControlScreen::openTimer()
{
    detach(runTimer(), u"remote.timer"_s);
}

int RemoteControlScreen::sleepRemainingMinutes() const
{
    return m_pickers->sleepRemainingMinutes();
}

QString RemoteControlScreen::sleepSubLabel() const
{
    return m_pickers->sleepSubLabel();
}

int RemoteControlScreen::timerOption() const
{
    return m_pickers->timerOption();
}

QCoro::Task<> RemoteControlScreen::runTimer()
{
    return m_pickers->runTimer();
}

QCoro::Task<> RemoteControlScreen::loadSleepRemaining()
{
    return m_pickers->loadSleepRemaining();
}

// --- VU-meter mode ---

void RemoteControlScreen::openVuMode()
{
    detach(runVuMode(), u"remote.vuMode"_s);
}

QCoro::Task<> RemoteControlScreen::runVuMode()
{
    return m_pickers->runVuMode();
}

// --- The streamer's volume ---

void RemoteControlScreen::toggleStreamerMute()
{
    detach(toggleStreamerMuteTask(), u"remote.mute"_s);
}

QCoro::Task<> RemoteControlScreen::toggleStreamerMuteTask()
{
    QPointer<RemoteControlScreen> self(this);
    RemoteControlInterceptor *remote = m_inputs.remote;
    QCoro::Task<bool> sending = runKey([remote] { return remote->mute(); });
    const bool taken = co_await std::move(sending);
    if (self && taken && m_inputs.player)
        m_inputs.player->add(PlayerMuteToggleEvent{});
}

bool RemoteControlScreen::setStreamerVolume(int value)
{
    if (!m_inputs.player)
        return false;
    VolumeHardwareController *volume = m_inputs.volume;
    if (volume && !volume->guardDeviceVolumeTouch(false))
        return false;
    if (volume && !volume->clampDeviceVolumeOrToast(streamerVolume(), value))
        return false;
    const int clamped = std::clamp(value, 0, StreamerMax);
    if (volume && volume->volumeNotSupported() == 1) {
        detach(sendStreamerVolumeWhenSupported(clamped), u"remote.volumeSupported"_s);
        return true;
    }
    m_inputs.player->add(
        PlayerVolumeEvent{.value = clamped, .applyLocally = true, .sendToDevice = true});
    return true;
}

QCoro::Task<> RemoteControlScreen::sendStreamerVolumeWhenSupported(int value)
{
    QPointer<RemoteControlScreen> self(this);
    QPointer<VolumeHardwareController> volume = m_inputs.volume;
    const bool supported = co_await volume->ensureDeviceVolumeSupported(false);
    if (!self || !supported || !m_inputs.player)
        co_return;
    m_inputs.player->add(
        PlayerVolumeEvent{.value = value, .applyLocally = false, .sendToDevice = true});
}

void RemoteControlScreen::pressStreamerVolume(int direction)
{
    if (direction > 0)
        m_streamerHold->pressAdd();
    else
        m_streamerHold->pressSub();
}

void RemoteControlScreen::releaseStreamerVolume()
{
    m_streamerHold->pressOut();
}

void RemoteControlScreen::selectStreamerVolume()
{
    detach(
        [](QPointer<RemoteAmpBloc> amp) -> QCoro::Task<> {
            if (amp)
                co_await amp->selectOrviaVolume();
        }(m_inputs.amp),
        u"remote.selectStreamerVolume"_s);
}

// --- The amplifier ---

void RemoteControlScreen::selectAmpVolume()
{
    detach(selectAmpVolumeTask(), u"remote.selectAmpVolume"_s);
}

QCoro::Task<> RemoteControlScreen::selectAmpVolumeTask()
{
    QPointer<RemoteControlScreen> self(this);
    const bool taken = co_await m_inputs.amp->selectAmpVolume();
    if (self && !taken)
        toast("remote_check_amp_power");
}

void RemoteControlScreen::setAmpVolume(int value)
{
    m_inputs.amp->blocToSetAmpVolume(value);
}

void RemoteControlScreen::toggleAmpMute()
{
    m_inputs.amp->blocToToggleAmpMute();
}

void RemoteControlScreen::pressAmpVolume(int direction)
{
    if (direction > 0)
        m_ampHold->pressAdd();
    else
        m_ampHold->pressSub();
}

void RemoteControlScreen::releaseAmpVolume()
{
    m_ampHold->pressOut();
}

void RemoteControlScreen::connectDevice()
{
    if (m_inputs.router)
        detach(m_inputs.router->push(u"/search?edit=true"_s), u"remote.connectDevice"_s);
}

void RemoteControlScreen::connectAmp()
{
    detach(connectAmpTask(), u"remote.connectAmp"_s);
}

QCoro::Task<> RemoteControlScreen::connectAmpTask()
{
    if (!isConnected()) {
        toast("remote_not_connected");
        co_return;
    }
    if (!m_inputs.router)
        co_return;
    const std::optional<AmpConnectData> &linked = m_inputs.amp->state().connectAmp;
    const QVariant extra = linked && linked->isTbAmp() ? QVariant::fromValue(*linked) : QVariant();
    QPointer<RemoteControlScreen> self(this);
    QPointer<PlayerAwareGoRouter> router = m_inputs.router;
    QCoro::Task<QVariant> searching = router->push(u"/search/amp"_s, extra);
    const QVariant result = co_await std::move(searching);
    if (self && result.toBool())
        m_inputs.amp->blocToLoadAmp();
}

void RemoteControlScreen::toggleAmpPower()
{
    detach(toggleAmpPowerTask(), u"remote.ampPower"_s);
}

QCoro::Task<> RemoteControlScreen::toggleAmpPowerTask()
{
    QPointer<RemoteControlScreen> self(this);
    const AmpPowerToggleResult result = co_await m_inputs.amp->toggleAmpPower();
    if (self && result == AmpPowerToggleResult::blockedLowPowerMode)
        toast("remote_amp_power_off_low_mode");
}

void RemoteControlScreen::openAmpSetting()
{
    detach(openAmpSettingTask(), u"remote.ampSetting"_s);
}

QCoro::Task<> RemoteControlScreen::openAmpSettingTask()
{
    QPointer<RemoteControlScreen> self(this);
    const bool on = co_await m_inputs.amp->checkAmpPower();
    if (!self)
        co_return;
    if (!on) {
        toast("remote_check_amp_power");
        co_return;
    }
    if (m_inputs.router)
        detach(m_inputs.router->push(u"/remote/amp_setting"_s), u"remote.ampSetting.push"_s);
}

void RemoteControlScreen::openAmpInput()
{
    detach(runAmpInput(), u"remote.ampInput"_s);
}

QCoro::Task<> RemoteControlScreen::runAmpInput()
{
    QPointer<RemoteControlScreen> self(this);
    const bool on = co_await m_inputs.amp->checkAmpPower();
    if (!self)
        co_return;
    if (!on) {
        toast("remote_check_amp_power");
        co_return;
    }
    if (!isAmpLinked() || ampModel() != u"TB190"_s) {
        toast("not_amp_setting", 3000);
        co_return;
    }
    if (!m_inputs.dialogs)
        co_return;
    QPointer<RemoteAmpBloc> amp = m_inputs.amp;
    QPointer<DialogService> dialogs = m_inputs.dialogs;
    AmpSourceKnobDialogOptions options{.title = qtTrId("select_source"),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel"),
        .initialIndex = amp->state().ampInput.value_or(0),
        .onChanged = [self, amp](int input) {
            if (self && amp)
                detach(amp->setAmpInput(input), u"remote.setAmpInput"_s);
        }};
    QCoro::Task<std::optional<int>> showing = showAmpSourceKnobDialog(*dialogs, std::move(options));
    co_await std::move(showing);
}

} // namespace orvia

#include "moc_remote_control_screen.cpp"
