/*
 * Reads and changes the streamer's HDMI resolution and VU mode. The view posts events to its
 * holder, whose handlers call the use cases and emit a new state; stateChanged then becomes
 * changed, and QML reads displayInfo again. The HDMI change also carries a completer, so the
 * dialog flow can wait for its outcome. The VU mode has no state here: vuModeFlow reads it from
 * the streamer each time and writes the choice straight back.
 */
#include "orvia_one/features/settings/bloc/display_setting_bloc.h"

#include "core/detach.h"
#include "orvia_one/router/url_router.h"
#include "services/records/vu_mode_data.h"
#include "services/streamer/orvia_display_setting_dio_service.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/remote_control_use_cases.h"
#include "usecases/setting_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Each string serves as picker value, label, argument of the remote command and the state shown
// afterwards, so its spelling must stay the one the streamer uses.
const QStringList &hdmiResolutions()
{
    static const QStringList resolutions
        = {u"1280x720p50"_s, u"1280x720p60"_s, u"1920x1080i50"_s, u"1920x1080i60"_s,
            u"1920x1080p50"_s, u"1920x1080p60"_s, u"3840x2160p50"_s, u"3840x2160p60"_s};
    return resolutions;
}

DisplaySettingBloc::DisplaySettingBloc(
    DisplaySettingUseCases &display, RemoteControlUseCases &remoteControl, QObject *parent)
    : Bloc({}, parent), m_display(display), m_remoteControl(remoteControl)
{
    on(&DisplaySettingBloc::onLoad);
    on(&DisplaySettingBloc::onSetHdmi);
}

DisplaySettingBloc::~DisplaySettingBloc() = default;

QCoro::Task<> DisplaySettingBloc::onLoad(DisplaySettingLoadEvent, Emitter emitter)
{
    const std::optional<DisplayControlInfo> info = co_await m_display.fetchControlInfo();
    // The emitter may be done by the time the reply arrives, so it is asked first. A failed read
    // still ends the loading but keeps the resolution known so far.
    if (!emitter.isDone())
        emitter(
            {.isLoading = false, .displayInfo = info ? info->displayInfo : state().displayInfo});
}

QCoro::Task<> DisplaySettingBloc::onSetHdmi(DisplaySettingSetHdmiEvent event, Emitter emitter)
{
    const ResultValue<bool> result = co_await m_remoteControl.setHdmiResolution(event.resolution);
    // Success means that no error came back; the bool inside the result is not read.
    const bool done = !result.error;
    if (done && !emitter.isDone())
        emitter({.isLoading = state().isLoading, .displayInfo = event.resolution});
    // Runs on success, on error and when the emitter is done; otherwise a caller waiting on
    // blocToSetHdmi would never resume.
    event.completer.safeComplete(done);
}

DisplaySettingView::DisplaySettingView(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(inputs), m_bloc(inputs.bloc)
{
    // The holder becomes a child and is deleted with the view. It must not be null, and the signal
    // is connected before the load event is added so that no state change is missed.
    m_bloc->setParent(this);
    connect(m_bloc, &BlocBase::stateChanged, this, &DisplaySettingView::changed);
    m_bloc->add(DisplaySettingLoadEvent{});
}

DisplaySettingView::~DisplaySettingView() = default;

QString DisplaySettingView::displayInfo() const
{
    return m_bloc->state().displayInfo;
}

QCoro::Task<bool> DisplaySettingView::blocToSetHdmi(QString resolution)
{
    // The event's copy and this one stand for the same reply: onSetHdmi completes the copy and the
    // future taken here resolves.
    const Completer<bool> reply;
    m_bloc->add(
        DisplaySettingSetHdmiEvent{.resolution = std::move(resolution), .completer = reply});
    return reply.future();
}

void DisplaySettingView::openBrightness()
{
    push(u"/setting/display/brightness"_s);
}

void DisplaySettingView::openMenuEdit()
{
    push(u"/setting/display/menu_edit"_s);
}

void DisplaySettingView::push(const QString &location)
{
    if (m_inputs.router)
        detach(m_inputs.router->push(location), u"settings.displayPush"_s);
}

void DisplaySettingView::openHdmi()
{
    detach(hdmiFlow(), u"settings.hdmi"_s);
}

QCoro::Task<> DisplaySettingView::hdmiFlow()
{
    if (!m_inputs.dialogs)
        co_return;
    // The pane can be closed while a dialog is open, so `self` is tested after each wait that is
    // followed by more use of the view.
    QPointer self(this);
    const QString current = m_bloc->state().displayInfo;
    QList<VuruzIridoPickerOption<QString>> options;
    for (const QString &resolution : hdmiResolutions())
        options.append({.value = resolution, .label = resolution});
    QCoro::Task<std::optional<QString>> picking
        = m_inputs.dialogs->showVuruzIridoPickerDialog<QString>(
            qtTrId("cancel"), qtTrId("confirm"), current, options, qtTrId("remote_hdmi"));
    const std::optional<QString> picked = co_await std::move(picking);
    // Cancelling, or confirming the resolution already shown, ends here without a second dialog or
    // a command.
    if (!self || !picked || *picked == current)
        co_return;
    QCoro::Task<std::optional<bool>> asking
        = m_inputs.dialogs->showOrviaDialog({.title = qtTrId("remote_hdmi"),
            .message = qtTrId("hdmi_resolution_popup_message").arg(*picked),
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    // An empty optional also differs from true, so a dialog closed without an answer counts as a
    // refusal.
    if (!self || answer != true)
        co_return;
    // The outcome needs no handling here: on success the new state updates the pane, on failure
    // the old value stays.
    QCoro::Task<bool> setting = blocToSetHdmi(*picked);
    co_await std::move(setting);
}

void DisplaySettingView::openVuMode()
{
    detach(vuModeFlow(), u"settings.vuMode"_s);
}

QCoro::Task<> DisplaySettingView::vuModeFlow()
{
    QPointer self(this);
    QCoro::Task<ResultValue<VuModeData>> reading = m_inputs.remoteControl.fetchVuMode();
    const ResultValue<VuModeData> modes = co_await std::move(reading);
    if (!self)
        co_return;
    // A failed read, a missing reply and an empty mode list all lead to the same toast. Past this
    // point the list has at least one entry, which the clamp below relies on.
    if (modes.error || !modes.data || modes.data->arr.isEmpty()) {
        if (m_inputs.toasts)
            m_inputs.toasts->showKey(u"not_support_mode"_s);
        co_return;
    }
    if (!m_inputs.dialogs)
        co_return;
    QList<VuruzIridoPickerOption<int>> options;
    // The value is the position in the streamer's list, which setVuMode gets back. Position 0
    // shows the translated "off" text in place of the streamer's own name.
    for (int index = 0; index < modes.data->arr.size(); ++index)
        options.append({.value = index,
            .label = index == 0 ? qtTrId("remote_vu_mode_off") : modes.data->arr.at(index)});
    // Keeps the preselected entry inside the list: with five modes, 9 becomes 4 and -1 becomes 0.
    const int current = std::clamp(modes.data->vuMode, 0, int(modes.data->arr.size()) - 1);
    QCoro::Task<std::optional<int>> picking = m_inputs.dialogs->showVuruzIridoPickerDialog<int>(
        qtTrId("cancel"), qtTrId("confirm"), current, options, qtTrId("remote_vu_mode"));
    const std::optional<int> picked = co_await std::move(picking);
    // Tests whether a choice was made, not its value, so picking position 0 is still sent. Unlike
    // the HDMI flow, picking the current mode is sent as well.
    if (!self || !picked)
        co_return;
    QCoro::Task<ResultValue<bool>> setting = m_inputs.remoteControl.setVuMode(*picked);
    co_await std::move(setting);
}

} // namespace orvia

#include "moc_display_setting_bloc.cpp"
