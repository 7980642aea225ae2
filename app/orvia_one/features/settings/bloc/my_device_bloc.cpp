/*
 * Loads and edits the member's devices and the two names of the connected streamer. Each event has
 * its own coroutine, which calls a use case, checks that the emitter is still open and emits a
 * patched copy of the state. Renames and unregistrations change the state only after the use case
 * has answered true, and then complete the event's completer with that answer. A rename of the
 * streamer also updates the saved connection.
 */
#include "orvia_one/features/settings/bloc/my_device_bloc.h"

#include "core/clock.h"
#include "core/device_connection_store.h"
#include "core/logging.h"
#include "core/orvia_preferences.h"
#include "usecases/device_name_use_cases.h"
#include "usecases/member_device_use_cases.h"

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace orvia {

// A field left out of the patch keeps its value, while one that is set replaces it even when it is
// false or empty. This is how a load can clear a list.
MyDeviceState MyDeviceState::copyWith(const Patch &p) const
{
    MyDeviceState next = *this;
    if (p.isLoading)
        next.isLoading = *p.isLoading;
    if (p.memberDevices)
        next.memberDevices = *p.memberDevices;
    if (p.rcDevices)
        next.rcDevices = *p.rcDevices;
    if (p.orviaName)
        next.orviaName = *p.orviaName;
    if (p.spotifyName)
        next.spotifyName = *p.spotifyName;
    return next;
}

// The base class is initialised before the members, so the name is copied into the first state
// before inputs is moved from.
MyDeviceBloc::MyDeviceBloc(Inputs inputs, QObject *parent)
    : Bloc({.orviaName = inputs.orviaName}, parent), m_inputs(std::move(inputs))
{
    on(&MyDeviceBloc::onLoad);
    on(&MyDeviceBloc::onChangeDeviceName);
    on(&MyDeviceBloc::onChangeSpotifyName);
    on(&MyDeviceBloc::onUnregisterDevice);
    on(&MyDeviceBloc::onUnregisterRc);
}

MyDeviceBloc::~MyDeviceBloc() = default;

QCoro::Task<> MyDeviceBloc::onLoad(MyDeviceLoadEvent, Emitter emitter)
{
    emitter(state().copyWith({.isLoading = true}));
    // Both start at once; the interceptor answers nothing (never throws) for a signed-out or
    // expired member, so the load always ends with the lists, empty at worst.
    QCoro::Task<std::optional<MemberDeviceListData>> devicesRead
        = m_inputs.memberDevices.fetchMemberDevices();
    QCoro::Task<std::optional<MemberRcListData>> rcRead
        = m_inputs.memberDevices.fetchMemberRcDevices();
    const std::optional<MemberDeviceListData> devices = co_await std::move(devicesRead);
    const std::optional<MemberRcListData> rc = co_await std::move(rcRead);
    if (emitter.isDone())
        co_return;
    // The lists are shown before the names are read, so they do not wait for the Spotify retries,
    // which can take 20 seconds or more.
    emitter(state().copyWith({.isLoading = false,
        .memberDevices = devices ? devices->memberDevices : QList<MemberDeviceItem>{},
        .rcDevices = rc ? rc->rcDevices : QList<MemberRcItem>{}}));
    // Both name reads are created before either is awaited, so the streamer's name need not wait
    // for the Spotify retries to end. The load event is finished only when both are.
    QCoro::Task<> spotify = loadSpotifyNameWithRetry(emitter);
    QCoro::Task<> name = refreshOrviaName(emitter);
    co_await std::move(spotify);
    co_await std::move(name);
}

// Stops at the first name that is not empty. Eleven reads have ten pauses of 2 s between them, so
// giving up takes at least 20 s, and the name in the state then stays as it was.
QCoro::Task<> MyDeviceBloc::loadSpotifyNameWithRetry(Emitter emitter)
{
    for (int attempt = 0; attempt < SpotifyNameReads; ++attempt) {
        if (attempt > 0) {
            co_await m_inputs.clock.delay(2s);
            if (emitter.isDone())
                co_return;
        }
        const std::optional<QString> name = co_await m_inputs.deviceName.fetchSpotifyName();
        // The emitter is checked after each wait, which also ends the retries once the holder no
        // longer takes states.
        if (emitter.isDone())
            co_return;
        if (name && !name->isEmpty()) {
            emitter(state().copyWith({.spotifyName = *name}));
            co_return;
        }
    }
}

QCoro::Task<> MyDeviceBloc::refreshOrviaName(Emitter emitter)
{
    const std::optional<QString> name = co_await m_inputs.deviceName.fetchOrviaName();
    // A missing or empty answer keeps the name the state already has, at first the one passed in
    // through Inputs.
    if (!emitter.isDone() && name && !name->isEmpty())
        emitter(state().copyWith({.orviaName = *name}));
}

QCoro::Task<> MyDeviceBloc::onChangeDeviceName(MyDeviceChangeDeviceNameEvent event, Emitter emitter)
{
    // The flag tells the two names apart: true here for the streamer's own name, false in
    // onChangeSpotifyName().
    const bool done = co_await m_inputs.deviceName.setDeviceName(event.name, true);
    if (done && !emitter.isDone()) {
        emitter(state().copyWith({.orviaName = event.name}));
        // Awaited before the completer, so the caller hears of the rename only after the saving
        // has ended, whether or not it worked.
        co_await saveConnectionName(event.name);
    }
    event.completer.safeComplete(done);
}

QCoro::Task<> MyDeviceBloc::saveConnectionName(QString name)
{
    if (!m_inputs.preferences)
        co_return;
    const DeviceConnectionStore store(*m_inputs.preferences);
    // The whole record is loaded and saved again with only the name changed, which keeps its other
    // fields.
    DeviceConnection saved = store.load();
    if (!saved.isConnected())
        co_return;
    saved.name = name;
    try {
        co_await store.save(saved);
    } catch (const std::exception &error) {
        Logging::w(u"my device: the saved streamer kept its old name"_s, Logging::describe(error));
    }
}

QCoro::Task<> MyDeviceBloc::onChangeSpotifyName(
    MyDeviceChangeSpotifyNameEvent event, Emitter emitter)
{
    const bool done = co_await m_inputs.deviceName.setDeviceName(event.name, false);
    if (done && !emitter.isDone())
        emitter(state().copyWith({.spotifyName = event.name}));
    event.completer.safeComplete(done);
}

QCoro::Task<> MyDeviceBloc::onUnregisterDevice(MyDeviceUnregisterDeviceEvent event, Emitter emitter)
{
    const bool done = co_await m_inputs.memberDevices.deleteDevice(event.orviaId);
    if (done && !emitter.isDone()) {
        const std::optional<MemberDeviceListData> devices
            = co_await m_inputs.memberDevices.fetchMemberDevices();
        // The list is read again instead of dropping the entry locally. If that read gives
        // nothing, the present list stays, unlike in onLoad(), and the completer still answers
        // true because the deletion succeeded.
        if (!emitter.isDone())
            emitter(state().copyWith(
                {.memberDevices = devices ? devices->memberDevices : state().memberDevices}));
    }
    event.completer.safeComplete(done);
}

// Removing a remote-control app refreshes the streamer list as well as the app list. The two are
// read one after the other and emitted together, and each falls back to its present value on its
// own.
QCoro::Task<> MyDeviceBloc::onUnregisterRc(MyDeviceUnregisterRcEvent event, Emitter emitter)
{
    const bool done = co_await m_inputs.memberDevices.deleteRc(event.id);
    if (done && !emitter.isDone()) {
        const std::optional<MemberDeviceListData> devices
            = co_await m_inputs.memberDevices.fetchMemberDevices();
        if (!emitter.isDone()) {
            const std::optional<MemberRcListData> rc
                = co_await m_inputs.memberDevices.fetchMemberRcDevices();
            if (!emitter.isDone())
                emitter(state().copyWith(
                    {.memberDevices = devices ? devices->memberDevices : state().memberDevices,
                        .rcDevices = rc ? rc->rcDevices : state().rcDevices}));
        }
    }
    event.completer.safeComplete(done);
}

} // namespace orvia

#include "moc_my_device_bloc.cpp"
