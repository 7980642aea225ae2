/*
 * Turns connection events into states: handlers load, save or clear the store as needed, then emit
 * a DeviceConnectionLoadedState that the getters read back. The blocTo methods put a completer
 * into the event and hand out its future, so callers wait for the handler's answer. Fetch, connect
 * and disconnect each take a new number from m_generation; refreshDeviceInfo, which follows a
 * fetch or connect, carries that number across its waits and drops its result once a newer one
 * exists. Handlers can overlap, so state and lifetime are checked again after waits.
 */
#include "orvia_one/app_state/connection/connection_bloc.h"

#include "core/logging.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString trimmedAddressOf(const DeviceConnection &connection)
{
    return connection.ip.value_or(QString()).trimmed();
}

QString trimmedDeviceIdOf(const DeviceConnection &connection)
{
    return connection.deviceId.value_or(QString()).trimmed();
}

// The refresh's answer belongs to the streamer the holder still has: same address, same id.
bool isSameStreamer(const DeviceConnection &a, const DeviceConnection &b)
{
    // Absent and blank count alike: an id missing on one side and "  " on the other both become ""
    // and match. Name and token are left out, so a renamed streamer is still the same one.
    return trimmedAddressOf(a) == trimmedAddressOf(b)
        && trimmedDeviceIdOf(a) == trimmedDeviceIdOf(b);
}

// Turns "" into an absent value, so that in copyWith an answer without a name leaves the known
// name in place.
std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<QString> textDetail(const QVariantMap &details, const QString &key)
{
    const auto found = details.constFind(key);
    // A key holding null counts as missing, but a present empty text stays a value: {"name": ""}
    // gives an empty string, not std::nullopt.
    if (found == details.cend() || !found->isValid() || found->isNull())
        return std::nullopt;
    return found->toString();
}

void logFailure(const QString &tag, std::exception_ptr failure)
{
    Logging::w(tag, ErrorValue::fromException(std::move(failure)).message);
}

} // namespace ORVIA_UNIT
} // namespace

ConnectionBloc::ConnectionBloc(
    DeviceInfoLookup deviceInfoLookup, DeviceConnectionStore store, QObject *parent)
    : Bloc(DeviceConnectionInitialState{}, parent)
    , m_deviceInfoLookup(std::move(deviceInfoLookup))
    , m_store(store)
{
    on(&ConnectionBloc::onFetch);
    on(&ConnectionBloc::onConnect);
    on(&ConnectionBloc::onDisconnect);
    on(&ConnectionBloc::onUseLocalPhone);
}

ConnectionBloc::~ConnectionBloc() = default;

DeviceConnection ConnectionBloc::connection() const
{
    return loadedConnection(state()).value_or(DeviceConnection{});
}

PlaybackTarget ConnectionBloc::playbackTarget() const
{
    if (const auto *loaded = std::get_if<DeviceConnectionLoadedState>(&state()))
        return loaded->target;
    return PlaybackTarget::RemoteDevice;
}

bool ConnectionBloc::isConnected() const
{
    return connection().isConnected();
}

QString ConnectionBloc::ip() const
{
    return ORVIA_UNIT::trimmedAddressOf(connection());
}

QString ConnectionBloc::name() const
{
    return connection().name.value_or(QString());
}

QString ConnectionBloc::deviceId() const
{
    return connection().deviceId.value_or(QString());
}

bool ConnectionBloc::isLocalPlayback() const
{
    return playbackTarget() == PlaybackTarget::LocalPhone;
}

QCoro::Task<ResultValue<DeviceConnection>> ConnectionBloc::blocToConnect(
    ConnectionConnectFields fields)
{
    // The event carries a copy of the completer, which onConnect completes on success and failure
    // alike. With refreshDeviceInfo true that comes after the device lookup, so the caller waits
    // for it too.
    ConnectionReply reply;
    add(ConnectionConnectEvent{
        .completer = reply,
        .ip = std::move(fields.ip).value_or(QString()),
        .orviaToken = std::move(fields.orviaToken),
        .name = std::move(fields.name),
        .type = std::move(fields.type),
        .version = std::move(fields.version),
        .deviceId = std::move(fields.deviceId),
        .useHttps = fields.useHttps,
        .apiVersion = fields.apiVersion,
        .refreshDeviceInfo = true,
    });
    return reply.future();
}

QCoro::Task<ResultValue<DeviceConnection>> ConnectionBloc::blocToDisconnect()
{
    ConnectionReply reply;
    add(ConnectionDisconnectEvent{.completer = reply});
    return reply.future();
}

QCoro::QmlTask ConnectionBloc::blocToConnect(const QString &ip, const QVariantMap &details)
{
    ConnectionConnectFields fields{
        .ip = ip,
        .orviaToken = ORVIA_UNIT::textDetail(details, u"orviaToken"_s),
        .name = ORVIA_UNIT::textDetail(details, u"name"_s),
        .type = ORVIA_UNIT::textDetail(details, u"type"_s),
        .version = ORVIA_UNIT::textDetail(details, u"version"_s),
        .deviceId = ORVIA_UNIT::textDetail(details, u"deviceId"_s),
    };
    // Assigned only when a value is there, so a missing key leaves the field absent instead of
    // turning it into false; apiVersion below would likewise become 0.
    if (const QVariant https = details.value(u"useHttps"_s); https.isValid() && !https.isNull())
        fields.useHttps = https.toBool();
    if (const QVariant api = details.value(u"apiVersion"_s); api.isValid() && !api.isNull())
        fields.apiVersion = api.toInt();
    return replyMessage(blocToConnect(std::move(fields)));
}

QCoro::Task<QString> ConnectionBloc::replyMessage(QCoro::Task<ResultValue<DeviceConnection>> reply)
{
    // QML's then() has no error branch: whatever happens, answer a text.
    QString message;
    try {
        // An empty text means success to the screen, so an error that has no message is answered
        // as "error".
        const ResultValue<DeviceConnection> result = co_await reply;
        if (result.error)
            message = result.error->message.isEmpty() ? u"error"_s : result.error->message;
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    }
    co_return message;
}

QCoro::Task<> ConnectionBloc::onFetch(ConnectionFetchEvent, Emitter emitter)
{
    const quint64 generation = ++m_generation;
    const DeviceConnection saved = m_store.load();
    // The saved connection is emitted at once, even when it is empty. The lookup follows only for
    // a connected one and may bring a second state with fresher values.
    emitter(DeviceConnectionLoadedState{saved, PlaybackTarget::RemoteDevice});
    if (saved.isConnected())
        co_await refreshDeviceInfo(saved, generation, emitter);
}

QCoro::Task<> ConnectionBloc::onConnect(ConnectionConnectEvent event, Emitter emitter)
{
    QPointer self(this);
    const ConnectionReply reply = event.completer;
    // Counted before the save starts: a refresh still on its way must not write the store
    // while this connect's own values are being written.
    const quint64 generation = ++m_generation;
    std::exception_ptr failure;
    bool connected = false;
    try {
        const DeviceConnection next{
            .ip = event.ip.trimmed(),
            .orviaToken = event.orviaToken,
            .name = event.name,
            .type = event.type,
            .version = event.version,
            .deviceId = event.deviceId,
            .useHttps = event.useHttps,
            .apiVersion = event.apiVersion,
        };
        QCoro::Task<> saved = m_store.save(next);
        co_await std::move(saved);
        // The save went through, so the caller still gets a success; with the object gone there is
        // no state to emit or read, and the saved values are the answer.
        if (!self) {
            reply.safeComplete(ResultValue<DeviceConnection>::fromSuccess(next));
            co_return;
        }
        emitter(DeviceConnectionLoadedState{next, PlaybackTarget::RemoteDevice});
        connected = true;
        if (event.refreshDeviceInfo) {
            // refreshDeviceInfo handles its own failures, so a failed lookup does not turn a saved
            // connect into an error.
            co_await refreshDeviceInfo(next, generation, emitter);
            if (!self) {
                reply.safeComplete(ResultValue<DeviceConnection>::fromSuccess(next));
                co_return;
            }
        }
        // Read from the state rather than from next, because the refresh may have filled in a name
        // or token.
        reply.safeComplete(ResultValue<DeviceConnection>::fromSuccess(connection()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        reply.safeComplete(
            ResultValue<DeviceConnection>::fromError(ErrorValue::fromException(failure)));
        co_return;
    }
    // Answered already; the streamer's own record follows in the background. The handler
    // stays open for it, so its emitter is still this run's.
    if (connected && !event.refreshDeviceInfo && self) {
        // The refresh keeps this connect's number: if a second connect has taken 8 while this one
        // holds 7, the answer is dropped on arrival.
        const DeviceConnection current = connection();
        co_await refreshDeviceInfo(current, generation, emitter);
    }
}

QCoro::Task<> ConnectionBloc::onDisconnect(ConnectionDisconnectEvent event, Emitter emitter)
{
    QPointer self(this);
    const ConnectionReply reply = event.completer;
    // Counted before the clearing starts: while it runs the state still holds the old streamer, so
    // isSameStreamer would pass, and only the new number stops a refresh waiting on its lookup
    // from saving that streamer again.
    ++m_generation;
    std::exception_ptr failure;
    try {
        QCoro::Task<> cleared = m_store.clear();
        co_await std::move(cleared);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        emitter(DeviceConnectionLoadedState{DeviceConnection{}, PlaybackTarget::RemoteDevice});
    if (failure) {
        // The app is disconnected now (the store forgot the streamer in memory too); the
        // caller learns that the next start may still find it on disk.
        ORVIA_UNIT::logFailure(u"ConnectionBloc.disconnect"_s, failure);
        reply.safeComplete(ResultValue<DeviceConnection>::fromValue(
            ErrorValue::fromException(failure), DeviceConnection{}));
        co_return;
    }
    reply.safeComplete(ResultValue<DeviceConnection>::fromSuccess(DeviceConnection{}));
}

void ConnectionBloc::onUseLocalPhone(ConnectionUseLocalPhoneEvent event, Emitter emitter)
{
    // Changes the target alone: nothing is saved, and the next fetch or connect sets RemoteDevice
    // again.
    emitter(DeviceConnectionLoadedState{connection(), PlaybackTarget::LocalPhone});
    event.completer.safeComplete(ResultValue<bool>::fromSuccess(true));
}

// The arguments are taken by value because they must live in the coroutine across its waits.
// Number and streamer are compared twice, before the save and again before the emit, since either
// can change during each wait.
QCoro::Task<> ConnectionBloc::refreshDeviceInfo(
    DeviceConnection start, quint64 generation, Emitter emitter)
{
    QPointer self(this);
    const QString address = ORVIA_UNIT::trimmedAddressOf(start);
    if (address.isEmpty() || !m_deviceInfoLookup)
        co_return;
    std::optional<DeviceInfoRecord> info;
    try {
        info = co_await m_deviceInfoLookup(address);
    } catch (...) {
        ORVIA_UNIT::logFailure(u"ConnectionBloc.deviceInfoLookup"_s, std::current_exception());
        co_return;
    }
    if (!self || emitter.isDone() || !info)
        co_return;

    // The user may have picked another streamer while the answer was on its way; it must not
    // be written over that one.
    const DeviceConnection current = connection();
    if (generation != m_generation || !ORVIA_UNIT::isSameStreamer(current, start))
        co_return;

    // Built on current, not on the answer, so what the streamer did not tell stays as it was;
    // version is not part of the answer and is carried over.
    const DeviceConnection updated = current.copyWith({
        .orviaToken = info->orviaToken,
        .name = ORVIA_UNIT::nonEmpty(info->name),
        .type = ORVIA_UNIT::nonEmpty(info->type),
        .deviceId = ORVIA_UNIT::nonEmpty(info->deviceId),
        .useHttps = info->useHttps,
        .apiVersion = info->apiVersion,
    });
    if (updated == current)
        co_return;
    try {
        QCoro::Task<> saved = m_store.save(updated);
        co_await std::move(saved);
    } catch (...) {
        // The new state is emitted only after the save, so a failed save leaves the shown
        // connection as it was.
        ORVIA_UNIT::logFailure(u"ConnectionBloc.refreshDeviceInfo"_s, std::current_exception());
        co_return;
    }
    if (!self || emitter.isDone() || generation != m_generation
        || !ORVIA_UNIT::isSameStreamer(connection(), start))
        co_return;
    emitter(DeviceConnectionLoadedState{updated, PlaybackTarget::RemoteDevice});
}

} // namespace orvia

#include "moc_connection_bloc.cpp"
