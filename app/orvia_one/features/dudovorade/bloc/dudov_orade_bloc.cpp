/*
 * Loads a streamer's catalogue and installed list together, merges them into one app list for the
 * store pane, and sends the requests that change what is installed. A handler takes the connection
 * once at its start, awaits the network, and touches the state afterwards only if the bloc still
 * exists and its emitter is open. An accepted list also goes into the shared cache, from which the
 * constructor takes the first state. Handlers overlap, so each one builds its state changes from
 * the current state and not from a copy taken before a wait.
 */
#include "orvia_one/features/dudovorade/bloc/dudov_orade_bloc.h"

#include "core/logging.h"
#include "usecases/dudov_orade_use_cases.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Empty when the connection has no ip. The cache stores and compares this trimmed form, so stray
// spaces do not make the same streamer look like another one.
QString addressOf(const DeviceConnection &connection)
{
    return connection.ip.value_or(QString()).trimmed();
}

// The cached list counts only for the streamer it came from.
DudovOradeState initialState(const DudovOradeCache &cache, const DeviceConnection &connection)
{
    // Without a match the default state is returned: loading, with no apps. An empty address never
    // matches, so a pane opened without a streamer does not show the last one's list.
    const QString address = addressOf(connection);
    DudovOradeState state;
    if (!cache.apps.isEmpty() && cache.address && !address.isEmpty() && *cache.address == address) {
        state.status = DudovOradeStatus::loaded;
        state.apps = cache.apps;
    }
    return state;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QList<DudovOradeApp> DudovOradeState::updatableApps() const
{
    QList<DudovOradeApp> updatable;
    for (const DudovOradeApp &app : apps) {
        if (app.isUpdate() && app.isInstalled())
            updatable.append(app);
    }
    return updatable;
}

// The base is initialised before m_inputs, so the cache and the connection are read from `inputs`
// before it is moved away.
DudovOradeBloc::DudovOradeBloc(Inputs inputs, QObject *parent)
    : Bloc(initialState(inputs.cache, inputs.connection ? inputs.connection() : DeviceConnection{}),
        parent)
    , m_inputs(std::move(inputs))
{
    on(&DudovOradeBloc::onFetch);
    on(&DudovOradeBloc::onInstall);
    on(&DudovOradeBloc::onUninstall);
    on(&DudovOradeBloc::onDeleteData);
    on(&DudovOradeBloc::onUpdateAll);
    if (m_inputs.events) {
        m_deviceChanged = subscribeDeviceChanged(
            *m_inputs.events, [self = QPointer(this)](const DeviceChangedEvent &) -> QCoro::Task<> {
                // The bloc may be gone or closed when the event arrives, hence both checks. The
                // fetch is only queued here, without the loading state, and the publisher does not
                // wait for it.
                if (self && !self->isClosed())
                    self->add(DudovOradeFetchEvent{});
                return bloc_detail::doneTask();
            });
    }
}

DudovOradeBloc::~DudovOradeBloc() = default;

void DudovOradeBloc::close()
{
    // The subscription ends before the bloc closes, so a change of streamer cannot ask a closing
    // bloc for another fetch.
    m_deviceChanged.cancel();
    Bloc::close();
}

DeviceConnection DudovOradeBloc::connection() const
{
    return m_inputs.connection ? m_inputs.connection() : DeviceConnection{};
}

// List and address are replaced together, because initialState() trusts the list only through the
// address beside it. Callers pass the address the load was made with, not the one connected when
// it ends.
void DudovOradeBloc::keep(const QList<DudovOradeApp> &apps, const QString &address)
{
    m_inputs.cache.apps = apps;
    m_inputs.cache.address = address;
}

// The connection is taken by value, so the whole load speaks to one streamer even if another is
// connected meanwhile. The result follows the catalogue's order and length: with 10 catalogue
// entries and 3 installed ones, 10 apps come back. An installed app that the catalogue lacks adds
// no row.
QCoro::Task<DudovOradeBloc::Loaded> DudovOradeBloc::loadApps(DeviceConnection connection)
{
    const QString base = connection.controlApiBase().value_or(QString());
    // Both start at once, and both are awaited before a failure of either goes on: a failed
    // installed list fails the load rather than showing every app as not installed.
    QCoro::Task<QList<Json>> catalogue = m_inputs.interceptor.fetchCatalog(
        base, addressOf(connection), connection.orviaToken, connection.version);
    QCoro::Task<QList<Json>> installing
        = m_inputs.interceptor.fetchInstalledApps(base, connection.orviaToken);
    QList<Json> installed;
    std::exception_ptr installedFailure;
    try {
        installed = co_await std::move(installing);
    } catch (...) {
        installedFailure = std::current_exception();
    }
    // If this throws too, its exception is the one the caller gets, and the stored one is dropped.
    const QList<Json> entries = co_await std::move(catalogue);
    if (installedFailure)
        std::rethrow_exception(installedFailure);
    Loaded loaded{.installedCount = installed.size()};
    int updatable = 0;
    for (const Json &entry : entries) {
        // matchInstalled() may point into `installed`, which outlives the call that reads it.
        DudovOradeApp app
            = DudovOradeApp::fromServer(entry, DudovOradeApp::matchInstalled(entry, installed));
        if (app.isUpdate() && app.isInstalled())
            ++updatable;
        loaded.apps.append(std::move(app));
    }
    Logging::d(u"dudovorade: apps=%1 updatable=%2 installed=%3"_s.arg(loaded.apps.size())
                   .arg(updatable)
                   .arg(installed.size()));
    co_return loaded;
}

QCoro::Task<> DudovOradeBloc::onFetch(DudovOradeFetchEvent event, Emitter emitter)
{
    // Copied out before the event is moved into fetch(). It is completed on failure as well, so a
    // caller waiting for a refresh is released in every case and learns of an error through the
    // state alone.
    const std::optional<DudovOradeReply> completer = event.completer;
    std::exception_ptr thrown;
    try {
        co_await fetch(std::move(event), emitter);
    } catch (...) {
        thrown = std::current_exception();
    }
    safeComplete(completer);
    if (thrown)
        std::rethrow_exception(thrown);
}

QCoro::Task<> DudovOradeBloc::fetch(DudovOradeFetchEvent event, Emitter emitter)
{
    const DeviceConnection current = connection();
    const QString address = addressOf(current);
    const std::optional<QString> base = current.controlApiBase();
    // Without a base or an address no request can be made. The apps already in the state stay,
    // only the status becomes error.
    if (!base || base->isEmpty() || address.isEmpty()) {
        if (!emitter.isDone())
            emitter(state().copyWith({.status = DudovOradeStatus::error}));
        co_return;
    }
    // The loading status appears only when there is nothing to show; with apps on screen a refresh
    // leaves them in place.
    if (event.showLoading && state().apps.isEmpty())
        emitter(state().copyWith({.status = DudovOradeStatus::loading}));
    QPointer self(this);
    bool failed = false;
    Loaded loaded;
    try {
        loaded = co_await loadApps(current);
    } catch (const std::exception &error) {
        failed = true;
        Logging::w(u"dudovorade: load failed"_s, Logging::describe(error));
    }
    // The bloc can be destroyed during the wait, so `self` is tested before state() or m_inputs is
    // used.
    if (!self || emitter.isDone())
        co_return;
    if (failed) {
        // A quiet refresh that fails over a loaded list emits nothing and the list stays. The same
        // failure is shown when loading was asked for, or when the status was still loading or
        // error.
        if (event.showLoading || state().status != DudovOradeStatus::loaded)
            emitter(state().copyWith({.status = DudovOradeStatus::error}));
        co_return;
    }
    // An empty answer never wipes the list of the same streamer.
    if (loaded.apps.isEmpty() && !state().apps.isEmpty() && m_inputs.cache.address == address) {
        emitter(state().copyWith({.status = DudovOradeStatus::loaded}));
        co_return;
    }
    // An empty answer from a different streamer does get here and replaces the list, since the old
    // apps belong to another device.
    keep(loaded.apps, address);
    emitter(state().copyWith({.status = DudovOradeStatus::loaded, .apps = loaded.apps}));
}

// The three single-app handlers differ only in the code: 0 installs, 1 uninstalls, 2 deletes data.
// runAction() takes its arguments by value, so its coroutine does not depend on this event after
// the return.
QCoro::Task<> DudovOradeBloc::onInstall(DudovOradeInstallEvent event, Emitter emitter)
{
    return runAction(std::move(event.app), 0, event.completer, emitter);
}

QCoro::Task<> DudovOradeBloc::onUninstall(DudovOradeUninstallEvent event, Emitter emitter)
{
    return runAction(std::move(event.app), 1, event.completer, emitter);
}

QCoro::Task<> DudovOradeBloc::onDeleteData(DudovOradeDeleteDataEvent event, Emitter emitter)
{
    return runAction(std::move(event.app), 2, event.completer, emitter);
}

QCoro::Task<> DudovOradeBloc::runAction(
    DudovOradeApp app, int code, DudovOradeReply completer, Emitter emitter)
{
    const DeviceConnection current = connection();
    const std::optional<QString> base = current.controlApiBase();
    if (!base || base->isEmpty()) {
        // Nothing is sent without a base, and the caller is released without an error.
        completer.safeComplete();
        co_return;
    }
    const QString address = addressOf(current);
    QSet<QString> processing = state().processing;
    // Marked before the request goes out, so the pane sees the app as busy for the whole wait.
    processing.insert(app.packageName);
    emitter(state().copyWith({.processing = processing}));
    QPointer self(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<Json>> sending = code == 0
            ? m_inputs.interceptor.install(*base, app.serverEntry, current.orviaToken)
            : code == 1
            ? m_inputs.interceptor.uninstall(*base, app.serverEntry, current.orviaToken)
            : m_inputs.interceptor.deleteData(*base, app.serverEntry, current.orviaToken);
        co_await std::move(sending);
        // Install does not read the list again: the pane polls while it waits.
        if (code != 0 && !address.isEmpty() && self) {
            // The list is read again inside the same try, so a failure here is reported to the
            // caller like a failed request. An empty answer is ignored and the present list stays.
            const Loaded loaded = co_await loadApps(current);
            if (self && !emitter.isDone() && !loaded.apps.isEmpty()) {
                keep(loaded.apps, address);
                emitter(state().copyWith({.apps = loaded.apps}));
            }
        }
        completer.safeComplete();
    } catch (const std::exception &error) {
        Logging::w(u"dudovOrade.action"_s, Logging::describe(error));
        failure = std::current_exception();
    }
    if (failure && !completer.isCompleted())
        completer.completeError(failure);
    if (self && !emitter.isDone()) {
        // Read afresh, as other actions may have started or ended during the wait. With {a, b} in
        // progress, the end of a leaves {b}. This runs after success and failure alike.
        QSet<QString> left = state().processing;
        left.remove(app.packageName);
        emitter(state().copyWith({.processing = left}));
    }
}

QCoro::Task<> DudovOradeBloc::onUpdateAll(DudovOradeUpdateAllEvent event, Emitter emitter)
{
    const DeviceConnection current = connection();
    const std::optional<QString> base = current.controlApiBase();
    // The apps are fixed before the wait, so the names marked busy and the entries sent come from
    // the same list. All go out in a single request.
    const QList<DudovOradeApp> updatable = state().updatableApps();
    if (!base || base->isEmpty() || addressOf(current).isEmpty() || updatable.isEmpty()) {
        event.completer.safeComplete();
        co_return;
    }
    QSet<QString> processing = state().processing;
    QList<Json> entries;
    for (const DudovOradeApp &app : updatable) {
        processing.insert(app.packageName);
        entries.append(app.serverEntry);
    }
    emitter(state().copyWith({.processing = processing}));
    QPointer self(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<Json>> sending
            = m_inputs.interceptor.updateAll(*base, entries, current.orviaToken);
        co_await std::move(sending);
        // Completion means that the request was answered. The list is not loaded again here, so
        // the versions in the state are still the earlier ones.
        event.completer.safeComplete();
    } catch (const std::exception &error) {
        Logging::w(u"dudovOrade.updateAll"_s, Logging::describe(error));
        failure = std::current_exception();
    }
    if (failure && !event.completer.isCompleted())
        event.completer.completeError(failure);
    if (self && !emitter.isDone())
        emitter(state().copyWith({.processing = QSet<QString>{}}));
}

} // namespace orvia

#include "moc_dudov_orade_bloc.cpp"
