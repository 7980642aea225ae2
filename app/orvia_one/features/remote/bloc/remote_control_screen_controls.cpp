/*
 * Turns button presses into calls on the streamer's use cases, the amplifier bloc, the player and
 * the router. The invokable slots that need to wait detach a coroutine and return at once, so QML
 * is never held up. Streamer keys, including mute and a confirmed power-off, meet in runKey, which
 * checks the connection, waits for the answer and shows the failure toasts. The screen can be
 * destroyed with its page during any wait, so coroutines that use it afterwards hold a QPointer to
 * it and test that first. Sleep timer and VU mode are handed to m_pickers, press-and-hold volume
 * to the two hold objects.
 */
#include "orvia_one/features/remote/bloc/remote_control_screen.h"

#include "core/detach.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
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
#include "usecases/remote_control_use_cases.h"

#include <QVariant>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// What the remote control's buttons do: the streamer's keys, the sleep timer, the VU-meter
// mode, the streamer's volume and the amplifier's controls.
namespace orvia {

// --- The streamer's keys ---

QCoro::Task<bool> RemoteControlScreen::runKey(std::function<QCoro::Task<ResultValue<bool>>()> key)
{
    // Checked before key is called, so a disconnected press sends no request. Callers such as
    // confirmPowerOff and toggleStreamerMuteTask rely on this and make no check of their own.
    if (!isConnected()) {
        toast("remote_not_connected");
        co_return false;
    }
    // Taken before the wait, because the page may close and delete the screen while the request is
    // under way. After that even toast() would touch a dead object, so the result is dropped and
    // false returned.
    QPointer<RemoteControlScreen> self(this);
    const ResultValue<bool> result = co_await key();
    if (!self)
        co_return false;
    // Three outcomes count as refused: an error, no data, and data that is false. Only data
    // holding true without an error makes the key taken.
    const bool taken = !result.error && result.data.value_or(false);
    if (!taken)
        toast("remote_key_refused");
    co_return taken;
}

void RemoteControlScreen::sendKey(Key key, const char *name)
{
    RemoteControlUseCases *remote = m_inputs.remote;
    // The member pointer is bound to the use cases rather than to the screen, so the stored call
    // itself doesn't depend on the screen's lifetime.
    std::function<QCoro::Task<ResultValue<bool>>()> press
        = [remote, key] { return (remote->*key)(); };
    // The lambda captures nothing and receives its values as parameters. Parameters are copied
    // into the coroutine frame and live as long as it does, whereas captures would die with the
    // temporary lambda at the end of this statement.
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
    sendKey(&RemoteControlUseCases::standby, "standby");
}

void RemoteControlScreen::reboot()
{
    sendKey(&RemoteControlUseCases::reboot, "reboot");
}

void RemoteControlScreen::back()
{
    sendKey(&RemoteControlUseCases::back, "back");
}

void RemoteControlScreen::home()
{
    sendKey(&RemoteControlUseCases::home, "home");
}

void RemoteControlScreen::screenOnOff()
{
    sendKey(&RemoteControlUseCases::lcdOnOff, "screenOnOff");
}

void RemoteControlScreen::clock()
{
    sendKey(&RemoteControlUseCases::clock, "clock");
}

void RemoteControlScreen::powerOff()
{
    detach(confirmPowerOff(), u"remote.powerOff"_s);
}

QCoro::Task<> RemoteControlScreen::confirmPowerOff()
{
    if (!m_inputs.dialogs)
        co_return;
    // The question can stay open for as long as the user likes, so the screen is tested again once
    // the answer arrives.
    QPointer<RemoteControlScreen> self(this);
    QPointer<DialogService> dialogs = m_inputs.dialogs;
    OrviaDialogOptions options{.title = qtTrId("notice"),
        .message = qtTrId("power_off_dlg_content"),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    QCoro::Task<std::optional<bool>> asking = dialogs->showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(asking);
    // The answer is an optional: both false and no value differ from true, so cancelling and
    // closing without an answer each send nothing. The connection is looked at only after this,
    // inside runKey, so the question appears even without a connected streamer.
    if (!self || answer != true)
        co_return;
    RemoteControlUseCases *remote = m_inputs.remote;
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
    // Closing the remote routes can destroy this screen, so the follow-up action captures nothing
    // from it and works only with the router it is handed. The push is detached so that the action
    // ends without waiting for the opened page's result.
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
    // Not a coroutine itself: it passes on the task made by m_pickers, as loadSleepRemaining and
    // runVuMode do.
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
    RemoteControlUseCases *remote = m_inputs.remote;
    QCoro::Task<bool> sending = runKey([remote] { return remote->mute(); });
    const bool taken = co_await std::move(sending);
    // The player's mute is toggled only after the streamer took the key. Toggling it earlier would
    // leave the shown state wrong whenever the key was refused or the streamer was not connected.
    if (self && taken && m_inputs.player)
        m_inputs.player->add(PlayerMuteToggleEvent{});
}

bool RemoteControlScreen::setStreamerVolume(int value)
{
    if (!m_inputs.player)
        return false;
    VolumeHardwareController *volume = m_inputs.volume;
    // Both guards come before any change and either can turn the touch down, in which case false
    // tells QML that the value was not taken. The second compares the current volume with the
    // value as requested, before it is clamped.
    if (volume && !volume->guardDeviceVolumeTouch(false))
        return false;
    if (volume && !volume->clampDeviceVolumeOrToast(streamerVolume(), value))
        return false;
    // Keeps the value within 0 to 99: a request for 120 becomes 99, and -5 becomes 0.
    const int clamped = std::clamp(value, 0, StreamerMax);
    // With volume held as not supported, support has to be asked for first, which takes a wait.
    // True is returned straight away, so here it means that the request was accepted, not that the
    // volume was sent.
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
    // Player and screen are looked at only after the wait. Without support the value is dropped
    // silently as far as this function goes.
    if (!self || !supported || !m_inputs.player)
        co_return;
    // Sent without applying it locally, unlike the normal path in setStreamerVolume, so the player
    // is not told to show this value ahead of the device.
    m_inputs.player->add(
        PlayerVolumeEvent{.value = value, .applyLocally = false, .sendToDevice = true});
}

void RemoteControlScreen::pressStreamerVolume(int direction)
{
    // Any direction above zero raises and everything else lowers, zero included. The press must be
    // paired with releaseStreamerVolume, which ends the hold.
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
    // Needs only the amplifier bloc, so that is what the coroutine holds; the choice still goes
    // through if the screen closes meanwhile.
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
    // Passed on as it is; the streamer's guards and its limit of 99 play no part here.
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
    // Copied into the variant before the wait, since the reference points into the bloc's state,
    // which may change while the search page is open. An amplifier that is not a TB model is
    // passed as an empty variant, the same as none linked.
    const QVariant extra = linked && linked->isTbAmp() ? QVariant::fromValue(*linked) : QVariant();
    QPointer<RemoteControlScreen> self(this);
    QPointer<PlayerAwareGoRouter> router = m_inputs.router;
    QCoro::Task<QVariant> searching = router->push(u"/search/amp"_s, extra);
    const QVariant result = co_await std::move(searching);
    // The route's result decides: true loads the amplifier again, while an empty variant converts
    // to false, so leaving the search without a result changes nothing.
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
    // Only the low-power block is explained to the user here; other results pass without a toast.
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
    // Power is asked for before the page opens, and the screen may be gone by the time the answer
    // comes. An amplifier that is off gets a toast instead of the page.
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
    // The input knob is offered for a linked TB190 only. The test follows the power check, so
    // another model that is switched off gets the power toast first.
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
            // Inputs are sent as the knob reports them, while the dialog is still open. The dialog
            // can outlast the screen or the bloc, so both are tested on each change.
            if (self && amp)
                detach(amp->setAmpInput(input), u"remote.setAmpInput"_s);
        }};
    QCoro::Task<std::optional<int>> showing = showAmpSourceKnobDialog(*dialogs, std::move(options));
    // Waits only for the dialog to close. Its returned index is not used, because onChanged has
    // already sent the choices.
    co_await std::move(showing);
}

} // namespace orvia
