/*
 * Shows which network receivers of the streamer are on, switches them after a question, and opens
 * a web page about Spotify Connect. A tap runs through the dialog to a toggle event; the bloc
 * sends the request, waits, fetches the control info and emits it, and the view's changed signal
 * makes QML read the switches again. The bloc holds the state, while the view holds no copy of it
 * and ends its flow if it is destroyed during the question.
 */
#include "orvia_one/features/settings/bloc/streaming_setting_bloc.h"

#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/router/url_router.h"
#include "services/streamer/orvia_streaming_setting_dio_service.h"
#include "ui_kit/dialog_service.h"
#include "usecases/remote_control_use_cases.h"
#include "usecases/setting_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Replaces the four switches and keeps isLoading, so ending the loading is left to the caller.
StreamingSettingState withFlags(StreamingSettingState state, const StreamingControlInfo &info)
{
    state.dlna = info.dlnaInfo;
    state.airplay = info.airplayInfo;
    state.qobuzConnect = info.qobuzConnectInfo;
    state.spotify = info.spotifyInfo;
    return state;
}

// The question before switching a receiver that is on (first) or off.
std::pair<const char *, const char *> questionsOf(StreamingSettingItem item)
{
    switch (item) {
    case StreamingSettingItem::dlna:
        return {"dlna_shutdown_content", "dlna_start_content"};
    case StreamingSettingItem::airplay:
        return {"airplay_shutdown_content", "airplay_start_content"};
    case StreamingSettingItem::qobuzConnect:
        return {"qobuzconnect_shutdown_content", "qobuzconnect_start_content"};
    // Leaves the switch for the return below, which gives every path a value. Without a default
    // case, compilers can warn when a new item is not handled here.
    case StreamingSettingItem::spotify:
        break;
    }
    return {"spotify_shutdown_content", "spotify_start_content"};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool StreamingSettingState::isOn(StreamingSettingItem item) const
{
    switch (item) {
    case StreamingSettingItem::dlna:
        return dlna;
    case StreamingSettingItem::airplay:
        return airplay;
    case StreamingSettingItem::qobuzConnect:
        return qobuzConnect;
    case StreamingSettingItem::spotify:
        break;
    }
    return spotify;
}

StreamingSettingBloc::StreamingSettingBloc(StreamingSettingUseCases &interceptor,
    RemoteControlUseCases &remoteControl, Clock &clock, QObject *parent)
    : Bloc({}, parent), m_interceptor(interceptor), m_remoteControl(remoteControl), m_clock(clock)
{
    on(&StreamingSettingBloc::onLoad);
    on(&StreamingSettingBloc::onToggle);
}

StreamingSettingBloc::~StreamingSettingBloc() = default;

QCoro::Task<> StreamingSettingBloc::onLoad(StreamingSettingLoadEvent, Emitter emitter)
{
    StreamingSettingState loading = state();
    loading.isLoading = true;
    emitter(loading);
    const std::optional<StreamingControlInfo> info = co_await m_interceptor.fetchControlInfo();
    if (emitter.isDone())
        co_return;
    // Loading ends even when nothing was read; the switches then keep their earlier values.
    StreamingSettingState next = info ? withFlags(state(), *info) : state();
    next.isLoading = false;
    emitter(next);
}

// Dlna and airplay go through the remote control use cases, the other two through the streaming
// setting ones.
QCoro::Task<> StreamingSettingBloc::request(StreamingSettingItem item, bool enable)
{
    // The results are not looked at: the read-back shows what the streamer did.
    switch (item) {
    case StreamingSettingItem::dlna:
        co_await m_remoteControl.dlnaRestart(enable);
        break;
    case StreamingSettingItem::airplay:
        co_await m_remoteControl.airplayRestart(enable);
        break;
    case StreamingSettingItem::qobuzConnect:
        co_await m_interceptor.restartQobuzConnect(enable);
        break;
    case StreamingSettingItem::spotify:
        co_await m_interceptor.restartSpotify(enable);
        break;
    }
}

QCoro::Task<> StreamingSettingBloc::onToggle(StreamingSettingToggleEvent event, Emitter emitter)
{
    // The target is the opposite of the state held now: with airplay on, this leads to
    // airplayRestart(false). Nothing is emitted yet, so the switch keeps its place until the
    // read-back.
    QCoro::Task<> sending = request(event.item, !state().isOn(event.item));
    co_await std::move(sending);
    if (emitter.isDone()) {
        event.completer.safeComplete(true);
        co_return;
    }
    co_await m_clock.delay(1s);
    if (!emitter.isDone()) {
        const std::optional<StreamingControlInfo> info = co_await m_interceptor.fetchControlInfo();
        if (!emitter.isDone() && info)
            emitter(withFlags(state(), *info));
    }
    // True means that the toggle has run its course, not that the receiver changed. A failed
    // read-back ends here too, with the switches as they were.
    event.completer.safeComplete(true);
}

StreamingSettingView::StreamingSettingView(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(inputs), m_bloc(inputs.bloc)
{
    // As a child the bloc is destroyed with the view. The pointer is used without a null check, so
    // the caller must pass a bloc.
    m_bloc->setParent(this);
    connect(m_bloc, &BlocBase::stateChanged, this, &StreamingSettingView::changed);
    m_bloc->add(StreamingSettingLoadEvent{});
}

StreamingSettingView::~StreamingSettingView() = default;

bool StreamingSettingView::loading() const
{
    return m_bloc->state().isLoading;
}

bool StreamingSettingView::dlnaOn() const
{
    return m_bloc->state().dlna;
}

bool StreamingSettingView::airplayOn() const
{
    return m_bloc->state().airplay;
}

bool StreamingSettingView::qobuzConnectOn() const
{
    return m_bloc->state().qobuzConnect;
}

bool StreamingSettingView::spotifyOn() const
{
    return m_bloc->state().spotify;
}

// The event carries a copy of the completer, and the bloc's answer through that copy finishes the
// future returned here. Unless the bloc closes first, this comes after the wait and the read-back.
QCoro::Task<bool> StreamingSettingView::blocToToggle(StreamingSettingItem item)
{
    const Completer<bool> reply;
    m_bloc->add(StreamingSettingToggleEvent{.item = item, .completer = reply});
    return reply.future();
}

void StreamingSettingView::tapReceiver(int receiver)
{
    // The cast below relies on Receiver and StreamingSettingItem having the same order: 1 is
    // airplay in both. Numbers outside 0 to 3, such as 4 or -1, are dropped here.
    if (receiver < Dlna || receiver > Spotify)
        return;
    detach(toggleFlow(static_cast<StreamingSettingItem>(receiver)), u"settings.receiver"_s);
}

QCoro::Task<> StreamingSettingView::toggleFlow(StreamingSettingItem item)
{
    if (!m_inputs.dialogs)
        co_return;
    // The pane may go away while the question is open, so self is checked before m_bloc is touched
    // again. Only an explicit true goes on to the toggle.
    QPointer self(this);
    const auto [whenOn, whenOff] = questionsOf(item);
    QCoro::Task<std::optional<bool>> shown
        = m_inputs.dialogs->showOrviaDialog({.title = qtTrId("notice"),
            .message = qtTrId(m_bloc->state().isOn(item) ? whenOn : whenOff),
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(shown);
    if (!self || answer != true)
        co_return;
    QCoro::Task<bool> toggling = blocToToggle(item);
    co_await std::move(toggling);
}

void StreamingSettingView::openSpotifyLink()
{
    if (m_inputs.router)
        detach(
            m_inputs.router->push(u"/setting/streaming/spotify_link"_s), u"settings.spotifyLink"_s);
}

SpotifyLinkView::SpotifyLinkView(
    QUrl page, std::function<bool(const QUrl &)> openExternally, QObject *parent)
    : QObject(parent), m_page(std::move(page)), m_openExternally(std::move(openExternally))
{ }

void SpotifyLinkView::openMore() const
{
    // Calling an empty std::function would throw, hence the first check. An empty or malformed
    // address, or one with a scheme other than https, opens nothing.
    if (m_openExternally && m_page.isValid() && m_page.scheme() == u"https"_s)
        m_openExternally(m_page);
}

} // namespace orvia

#include "moc_streaming_setting_bloc.cpp"
