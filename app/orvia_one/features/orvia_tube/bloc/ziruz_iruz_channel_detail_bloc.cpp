/*
 * Runs the channel page as a state machine: events start coroutines that ask the member content
 * source and emit a new state. A fetch goes from loading to loaded or error, and the other
 * handlers change only a loaded state. While a handler waits, the state can change or the bloc can
 * close, so each checks the emitter before emitting, and those that began from a loaded channel
 * also compare its id. Load-more and toggle requests carry a completer that must be completed on
 * each way out.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_bloc.h"

#include "core/event_controller.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_rules.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "sources/tube_member_content.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using ChannelState = ZiruzIruzChannelDetailState;

// Marks work that was really done. Handlers answer with a default-built result when they did
// nothing or the request failed.
ResultValue<> success()
{
    return ResultValue<>::fromSuccess(true);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ZiruzIruzChannelDetailBloc::ZiruzIruzChannelDetailBloc(Inputs inputs, QObject *parent)
    : Bloc(ChannelState{}, parent), m_in(std::move(inputs))
{
    on<ZiruzIruzChannelDetailFetchEvent>(&ZiruzIruzChannelDetailBloc::onFetch);
    on<ZiruzIruzChannelDetailLoadMoreEvent>(&ZiruzIruzChannelDetailBloc::onLoadMore);
    on<ZiruzIruzChannelDetailRefreshSubscribeEvent>(
        &ZiruzIruzChannelDetailBloc::onRefreshSubscribe);
    on<ZiruzIruzChannelDetailSubscribeToggleEvent>(&ZiruzIruzChannelDetailBloc::onToggle);
}

ZiruzIruzChannelDetailBloc::~ZiruzIruzChannelDetailBloc() = default;

QCoro::Task<ResultValue<>> ZiruzIruzChannelDetailBloc::blocToLoadMore()
{
    // The handler completes the copy carried by the event. A path in onLoadMore that skipped
    // safeComplete would leave the caller waiting.
    Completer<ResultValue<>> reply;
    add(ZiruzIruzChannelDetailLoadMoreEvent{.reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<>> ZiruzIruzChannelDetailBloc::blocToToggleSubscribe(bool subscribe)
{
    Completer<ResultValue<>> reply;
    add(ZiruzIruzChannelDetailSubscribeToggleEvent{.subscribe = subscribe, .reply = reply});
    return reply.future();
}

void ZiruzIruzChannelDetailBloc::blocToRefreshSubscribe()
{
    add(ZiruzIruzChannelDetailRefreshSubscribeEvent{});
}

QCoro::Task<> ZiruzIruzChannelDetailBloc::onFetch(
    ZiruzIruzChannelDetailFetchEvent event, Emitter emit)
{
    const QString id = event.channelId;
    // A fresh state rather than a changed copy, so the videos and subscription of an earlier
    // channel disappear at once.
    emit(ChannelState{.phase = ChannelState::Phase::loading, .channelId = id});
    TubeMemberContent *tube = &m_in.tube;
    Json channel = Json::object();
    try {
        QCoro::Task<Json> reading = tube->channelDetail(id);
        channel = co_await std::move(reading);
    } catch (const NewpipeChannelException &error) {
        if (emit.isDone())
            co_return;
        // Only this exception type ends in the error phase. Other standard exceptions are logged
        // below and continue with an empty object, so the page still reaches loaded.
        emit(ChannelState{.phase = ChannelState::Phase::error,
            .channelId = id,
            .message = error.isTopicChannel() ? u"orvia_tube_channel_unsupported"_s
                                              : u"orvia_tube_channel_not_found"_s});
        co_return;
    } catch (const std::exception &error) {
        Logging::caught(u"ziruzIruz.channelDetail"_s, error);
        channel = Json::object();
    }
    if (emit.isDone())
        co_return;
    if (!channel.is_object())
        channel = Json::object();
    // If the status cannot be read, the channel is still shown, as not subscribed.
    bool subscribed = false;
    try {
        QCoro::Task<bool> asking = tube->channelSubscribeStatus(id);
        subscribed = co_await std::move(asking);
    } catch (const std::exception &error) {
        Logging::caught(u"ziruzIruz.channelSubscribeStatus"_s, error);
    }
    if (emit.isDone())
        co_return;
    // The next page and the videos are read before the channel is moved into the state, and
    // hasMore before the next page is moved.
    std::optional<Json> next = ziruz_iruz_channel::nextPage(channel);
    QList<Json> items = ziruz_iruz_channel::videos(channel);
    const bool hasMore = next.has_value();
    emit(ChannelState{.phase = ChannelState::Phase::loaded,
        .channelId = id,
        .channel = std::move(channel),
        .items = std::move(items),
        .nextPage = std::move(next),
        .hasMore = hasMore,
        .isSubscribed = subscribed,
        .isLoadingMore = false});
}

QCoro::Task<> ZiruzIruzChannelDetailBloc::onLoadMore(
    ZiruzIruzChannelDetailLoadMoreEvent event, Emitter emit)
{
    const ChannelState &now = state();
    // The isLoadingMore test keeps a second request during the wait from asking for the same page
    // and adding its videos twice.
    if (!now.isLoaded() || !now.hasMore || now.isLoadingMore || !now.nextPage) {
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    // Copied now, because the emit below replaces the state that `now` refers to.
    const QString id = now.channelId;
    const Json next = *now.nextPage;
    ChannelState loading = now;
    loading.isLoadingMore = true;
    emit(std::move(loading));
    TubeMemberContent *tube = &m_in.tube;
    std::optional<Json> answer;
    try {
        QCoro::Task<Json> reading = tube->channelDetailMore(id, next);
        answer = co_await std::move(reading);
    } catch (const std::exception &error) {
        Logging::caught(u"ziruzIruz.channelDetailMore"_s, error);
    }
    // The answer belongs to the channel asked for. If the page has since gone to another one, its
    // videos must not be added there.
    if (emit.isDone() || !state().isLoaded() || state().channelId != id) {
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    // Starts from the current state, not the copy made before the wait, so a subscription change
    // in between is kept.
    ChannelState after = state();
    after.isLoadingMore = false;
    // The proxy answers an empty record for a page it could not give: kept as a failure, so
    // reaching the end again asks for the same page.
    if (!answer || !answer->is_object() || answer->empty()) {
        // A missing answer means the exception was already logged above; only an empty or
        // malformed one is logged here.
        if (answer)
            Logging::w(u"ziruzIruz.channelDetailMore: no page for "_s + id);
        emit(std::move(after));
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    const QList<Json> added = ziruz_iruz_channel::videos(*answer);
    after.items.append(added);
    after.nextPage = ziruz_iruz_channel::nextPage(*answer);
    // A page without videos ends the list even if it names a next page. Otherwise the end of the
    // list would stay in view and could ask again and again with no new rows.
    after.hasMore = after.nextPage.has_value() && !added.isEmpty();
    emit(std::move(after));
    safeComplete(event.reply, success());
}

QCoro::Task<> ZiruzIruzChannelDetailBloc::onRefreshSubscribe(
    ZiruzIruzChannelDetailRefreshSubscribeEvent, Emitter emit)
{
    if (!state().isLoaded())
        co_return;
    const QString id = state().channelId;
    TubeMemberContent *tube = &m_in.tube;
    try {
        QCoro::Task<bool> asking = tube->channelSubscribeStatus(id);
        const bool subscribed = co_await std::move(asking);
        // The status is dropped if the channel changed during the wait, since it would describe
        // the wrong one.
        if (emit.isDone() || !state().isLoaded() || state().channelId != id)
            co_return;
        ChannelState after = state();
        after.isSubscribed = subscribed;
        emit(std::move(after));
    } catch (const std::exception &error) {
        // A failed check leaves the shown subscription as it was.
        Logging::caught(u"ziruzIruz.refreshSubscribe"_s, error);
    }
}

QCoro::Task<> ZiruzIruzChannelDetailBloc::onToggle(
    ZiruzIruzChannelDetailSubscribeToggleEvent event, Emitter emit)
{
    if (!state().isLoaded()) {
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    // Nothing is sent without a member, so nothing may look subscribed.
    if (!m_in.signedIn || !m_in.signedIn()) {
        // The one answer here that carries an error value, so the caller can tell a missing login
        // from a failed request. An unset signedIn function counts as signed out.
        safeComplete(
            event.reply, ResultValue<>::fromError(ErrorValue{.message = u"login_required"_s}));
        co_return;
    }
    const QString id = state().channelId;
    TubeMemberContent *tube = &m_in.tube;
    EventController *events = m_in.events;
    try {
        // The state changes only after the request succeeds, so a failure needs no step back.
        QCoro::Task<> changing = event.subscribe ? tube->subscribe(id) : tube->unsubscribe(id);
        co_await std::move(changing);
    } catch (const std::exception &error) {
        Logging::caught(u"ziruzIruz.toggleSubscribe"_s, error);
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    // Only the visible state depends on the page still showing this channel. The event and the
    // success answer below follow regardless, because the subscription itself has changed.
    if (!emit.isDone() && state().isLoaded() && state().channelId == id) {
        ChannelState after = state();
        after.isSubscribed = event.subscribe;
        emit(std::move(after));
    }
    if (events)
        events->publish(ZiruzIruzSubscribeChangedEvent{});
    safeComplete(event.reply, success());
}

} // namespace orvia

#include "moc_ziruz_iruz_channel_detail_bloc.cpp"
