/*
 * Reads and changes the streamer's VLC setting for the video pane. The view turns taps and retries
 * into events, the bloc answers them through the use cases, and each emitted state comes back to
 * the pane as `changed`. A change shows before the streamer confirms it and is taken back on a
 * refusal.
 */
#include "orvia_one/features/settings/bloc/video_setting_bloc.h"

#include "core/detach.h"
#include "services/records/video_setting_data.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/video_setting_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

VideoSettingBloc::VideoSettingBloc(VideoSettingUseCases &interceptor, QObject *parent)
    : Bloc({}, parent), m_interceptor(interceptor)
{
    on(&VideoSettingBloc::onLoad);
    on(&VideoSettingBloc::onSetVlc);
}

VideoSettingBloc::~VideoSettingBloc() = default;

QCoro::Task<> VideoSettingBloc::onLoad(VideoSettingLoadEvent, Emitter emitter)
{
    VideoSettingState loading = state();
    loading.isLoading = true;
    emitter(loading);
    const std::optional<VideoSettingData> data = co_await m_interceptor.fetchVideoSetting();
    if (emitter.isDone())
        co_return;
    // Copied again after the wait instead of reusing `loading`, so a switch change emitted
    // meanwhile is not lost when the read fails.
    VideoSettingState next = state();
    next.isLoading = false;
    next.isFailed = !data;
    if (data) {
        next.isVLC = data->isVLC;
        next.isInstallVlc = data->isInstallVlc;
    }
    emitter(next);
}

QCoro::Task<> VideoSettingBloc::onSetVlc(VideoSettingSetVlcEvent event, Emitter emitter)
{
    // Must be read before the new value is emitted. Switching on from off keeps old = false, shows
    // true at once, and a refusal puts false back.
    const bool old = state().isVLC;
    VideoSettingState next = state();
    next.isVLC = event.isVlc;
    emitter(next);
    const bool done = co_await m_interceptor.setVlcUse(event.isVlc);
    if (!done && !emitter.isDone()) {
        VideoSettingState back = state();
        back.isVLC = old;
        emitter(back);
    }
    // Outside the check above, so whoever awaits the answer gets it even when the emitter is done.
    event.completer.safeComplete(done);
}

VideoSettingView::VideoSettingView(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(inputs), m_bloc(new VideoSettingBloc(inputs.interceptor, this))
{
    connect(m_bloc, &BlocBase::stateChanged, this, &VideoSettingView::changed);
    // Added after the connection, so the pane hears of the states this first read emits.
    m_bloc->add(VideoSettingLoadEvent{});
}

VideoSettingView::~VideoSettingView() = default;

bool VideoSettingView::loading() const
{
    return m_bloc->state().isLoading;
}

bool VideoSettingView::failed() const
{
    return m_bloc->state().isFailed;
}

void VideoSettingView::retry()
{
    m_bloc->add(VideoSettingLoadEvent{});
}

bool VideoSettingView::vlcOn() const
{
    return m_bloc->state().isVLC && m_bloc->state().isInstallVlc;
}

QCoro::Task<bool> VideoSettingView::blocToSetVlc(bool isVlc)
{
    const Completer<bool> reply;
    m_bloc->add(VideoSettingSetVlcEvent{.isVlc = isVlc, .completer = reply});
    return reply.future();
}

void VideoSettingView::tapRow()
{
    detach(tapFlow(), u"settings.videoVlc"_s);
}

QCoro::Task<> VideoSettingView::tapFlow()
{
    if (!m_bloc->state().isInstallVlc) {
        if (m_inputs.toasts)
            m_inputs.toasts->showKey(u"vlc_not_install_error"_s);
        co_return;
    }
    if (!m_inputs.dialogs)
        co_return;
    // The view may be destroyed while the dialog is open, so `self` is checked before any member
    // is touched again.
    QPointer self(this);
    QCoro::Task<std::optional<bool>> shown
        = m_inputs.dialogs->showOrviaDialog({.title = qtTrId("video_player_change_title"),
            .message = qtTrId("video_player_change_content"),
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(shown);
    // Stops on a cancel (false) as well as on a dialog closed without an answer (nullopt).
    if (!self || answer != true)
        co_return;
    // The state is read after the answer, so the flip starts from the setting as it is now, not as
    // it was at the tap.
    QCoro::Task<bool> setting = blocToSetVlc(!m_bloc->state().isVLC);
    co_await std::move(setting);
}

} // namespace orvia

#include "moc_video_setting_bloc.cpp"
