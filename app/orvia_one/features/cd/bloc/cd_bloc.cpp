/*
 * Turns CD requests and device notifications into events, and those into state changes plus an
 * answer to whoever asked. fetch, play and eject put a reply in the event and return its future;
 * the handler completes that reply on its failure paths too. The three request handlers share one
 * shape: read the control base, send, wait, check that the holder still exists, then emit. They
 * can overlap while they wait, so whatever they need from the state after a wait is read afresh.
 */
#include "orvia_one/features/cd/bloc/cd_bloc.h"

#include "core/busy_completer_run.h"
#include "orvia_one/app_state/events/app_events.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// status() casts by number, so the enumerators must line up. A value inserted ahead of
// Disconnected in just one enum moves it off 3 there and stops the build.
static_assert(int(CdBloc::Status::Disconnected) == int(CdState::Status::Disconnected),
    "QML reads the holder's status through CdBloc::Status");

namespace {
namespace ORVIA_UNIT {

ResultValue<bool> sent()
{
    return ResultValue<bool>::fromSuccess(true);
}

// What QML gets of a reply: whether the request went through.
QCoro::Task<bool> wentThrough(QCoro::Task<ResultValue<bool>> reply)
{
    // An empty result and an exception both become false, so QML has a single failure value to
    // test.
    try {
        const ResultValue<bool> result = co_await std::move(reply);
        co_return result.data.value_or(false);
    } catch (const std::exception &) {
        co_return false;
    }
}

// The disc of a drive that was just ejected.
CdState emptyDrive(bool refreshing)
{
    return CdState{.status = CdState::Status::Loaded, .refreshing = refreshing};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

CdBloc::CdBloc(Inputs inputs, QObject *parent) : AbstractCdBloc(parent), m_inputs(std::move(inputs))
{
    // Handlers are registered before the subscriptions below, whose callbacks add events for them.
    on(&CdBloc::onFetch);
    on(&CdBloc::onTrackPlayed);
    on(&CdBloc::onEjected);
    on(&CdBloc::onPlayPositionUpdated);
    m_notiSubscription
        = m_inputs.events.subscribe<DeviceNotiEvent>(this, [this](const DeviceNotiEvent &event) {
              if (event.messageType == u"cd_play_position_noti"_s)
                  onDeviceNoti(event.body);
          });
    // Another streamer has another drive; a re-read of the same one changes nothing here.
    m_deviceChangedSubscription = m_inputs.events.subscribe<DeviceChangedEvent>(
        this, [this](const DeviceChangedEvent &event) {
            if (!event.sameDevice)
                add(CdFetchEvent{});
        });
}

CdBloc::~CdBloc() = default;

void CdBloc::close()
{
    // The subscriptions end first, so no notification can add an event to a holder that is
    // closing.
    m_notiSubscription.cancel();
    m_deviceChangedSubscription.cancel();
    Bloc::close();
}

QCoro::Task<ResultValue<bool>> CdBloc::fetch(bool refresh)
{
    // The event carries a copy of this reply, and completing that copy in the handler finishes the
    // future returned here.
    CdReply reply;
    add(CdFetchEvent{.completer = reply, .refresh = refresh});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> CdBloc::play(int index)
{
    CdReply reply;
    add(CdTrackPlayed{.index = index, .completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> CdBloc::eject()
{
    CdReply reply;
    add(CdEjected{.completer = reply});
    return reply.future();
}

QmlCall CdBloc::blocToFetch()
{
    return wentThrough(fetch(false));
}

QmlCall CdBloc::blocToRefresh()
{
    return wentThrough(fetch(true));
}

QCoro::QmlTask CdBloc::blocToPlay(int index)
{
    if (!m_inputs.busy)
        return wentThrough(play(index));
    // The overlay's run supplies the reply in place of play(); onTrackPlayed completes it for a
    // refused or failed play as well, which is what ends the wait.
    return wentThrough(busyCompleterRun(*m_inputs.busy,
        [this, index](CdReply reply) { add(CdTrackPlayed{.index = index, .completer = reply}); }));
}

std::optional<QString> CdBloc::connectedBase() const
{
    std::optional<QString> base = m_inputs.controlBase ? m_inputs.controlBase() : std::nullopt;
    // An empty base is folded into the absent one, so callers have one case to test.
    if (base && base->isEmpty())
        return std::nullopt;
    return base;
}

void CdBloc::onDeviceNoti(const Json &body)
{
    if (const std::optional<int> row = cdLooseInt(member(body, "position")))
        add(CdPlayPositionUpdated{.position = *row});
}

QCoro::Task<> CdBloc::onFetch(CdFetchEvent event, Emitter emitter)
{
    // Read once, before the wait: the request stays with this base even if another streamer
    // connects meanwhile.
    const std::optional<QString> base = connectedBase();
    if (!base) {
        emitter(CdState{.status = CdState::Status::Disconnected});
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    if (event.refresh)
        emitter(state().copyWith({.refreshing = true}));

    // The holder may be destroyed while the read is awaited, so `self` is tested before the state
    // or the emitter is touched again.
    QPointer self(this);
    std::optional<Json> answer;
    try {
        QCoro::Task<Json> reading = m_inputs.drive.trackList(*base);
        answer = co_await std::move(reading);
    } catch (const std::exception &) {
        // The failure is only noted here; it is emitted after the check that the holder is still
        // there.
        answer.reset();
    }
    if (!self) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    if (!answer) {
        // copyWith leaves the tracks as they were and takes down the refreshing flag set above.
        emitter(state().copyWith({.status = CdState::Status::Error, .refreshing = false}));
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    // Read against the state of now: a position a notification set meanwhile gives way to the
    // answer's.
    emitter(CdState::fromResponse(*answer, state()));
    safeComplete(event.completer, sent());
}

QCoro::Task<> CdBloc::onTrackPlayed(CdTrackPlayed event, Emitter emitter)
{
    const std::optional<QString> base = connectedBase();
    // The row comes from QML and is checked before at() uses it: with 3 tracks, 0 to 2 pass, while
    // -1 and 3 are answered without a request.
    if (!base || event.index < 0 || event.index >= state().tracks.size()) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    // Taken before the wait, since a fetch that ends meanwhile can replace the track list.
    const int number = state().tracks.at(event.index).playNumber(event.index);

    QPointer self(this);
    bool ok = true;
    try {
        QCoro::Task<> playing = m_inputs.drive.play(*base, number);
        co_await std::move(playing);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!self || !ok) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    // The row, not the number sent: the views compare rows.
    emitter(state().copyWith({.playPosition = event.index}));
    safeComplete(event.completer, sent());
}

QCoro::Task<> CdBloc::onEjected(CdEjected event, Emitter emitter)
{
    const std::optional<QString> base = connectedBase();
    if (!base) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    // The disc goes at once; the next fetch reads the drive again.
    emitter(emptyDrive(true));

    QPointer self(this);
    bool ok = true;
    try {
        QCoro::Task<> ejecting = m_inputs.drive.eject(*base);
        co_await std::move(ejecting);
    } catch (const std::exception &) {
        ok = false;
    }
    // The drive stays shown as empty even when the eject failed; only the reply below tells the
    // two outcomes apart.
    if (self)
        emitter(emptyDrive(false));
    safeComplete(event.completer, ok ? sent() : ResultValue<bool>{});
}

void CdBloc::onPlayPositionUpdated(CdPlayPositionUpdated event, Emitter emitter)
{
    // Stored as a zero-based row, on the same scale onTrackPlayed emits: position 4 marks the
    // fifth row.
    emitter(state().copyWith({.playPosition = event.position}));
}

} // namespace orvia

#include "moc_cd_bloc.cpp"
