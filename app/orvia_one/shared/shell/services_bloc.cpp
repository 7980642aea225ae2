/*
 * Holds which services the hub shows and keeps that in step with the saved choices and the
 * streamer's menu. The constructor registers the handlers and adds ServicesStarted, which loads
 * the saved choices. The two bloc methods add an event with a completer and return its future, so
 * a caller waits until the handler has answered. A toggle shows its result first and takes it back
 * when the save fails; a sync emits a state built from the menu, then writes the choices and the
 * pinned tabs.
 */
#include "orvia_one/shared/shell/services_bloc.h"

#include "core/detach.h"
#include "core/local_service_visibility_store.h"
#include "core/shell_layout_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/shell/bottom_tab_order.h"

#include <QPointer>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

bool ServicesState::isVisible(MusicService service) const
{
    return visibility.value(service, true);
}

QList<MusicService> ServicesState::visibleServices() const
{
    QList<MusicService> shown;
    // Both must be missing. After a sync with an empty menu installedServices holds an empty set,
    // so the result is no services rather than all of them.
    if (!installedServices && enabledDeviceMenus.isEmpty()) {
        for (MusicService service : allMusicServices()) {
            if (isVisible(service))
                shown.append(service);
        }
        return shown;
    }
    for (const QString &code : enabledDeviceMenus) {
        const std::optional<MusicService> service = tryParseMusicService(code);
        // Menu codes that are no hub service are dropped here, and a repeated service keeps its
        // first place.
        if (!service || shown.contains(*service))
            continue;
        if (installedServices && !installedServices->contains(*service))
            continue;
        if (isVisible(*service))
            shown.append(*service);
    }
    return shown;
}

QStringList ServicesState::enabledMediaMenus() const
{
    QStringList media;
    // The order comes from this list and not from the streamer: enabled menus "CD_PLAY", "MUSIC"
    // give "MUSIC", "CD_PLAY".
    for (const QString &code : {u"MUSIC"_s, u"VIDEO"_s, u"CD_PLAY"_s}) {
        if (enabledDeviceMenus.contains(code))
            media.append(code);
    }
    return media;
}

bool isZiruzIruzAppInstalled(const ServicesState &state)
{
    return !state.installedServices || state.installedServices->contains(MusicService::ziruzIruz);
}

ServicesBloc::ServicesBloc(Inputs inputs, QObject *parent)
    : Bloc(ServicesState{}, parent), m_inputs(inputs)
{
    // The handlers are registered before ServicesStarted is added at the end, so that it finds its
    // handler.
    on(&ServicesBloc::onStarted);
    on(&ServicesBloc::onVisibilityToggled);
    on(&ServicesBloc::onSynced);
    if (m_inputs.events) {
        m_accountSyncs = m_inputs.events->subscribe<HomeAccountSyncRequestedEvent>(
            this, [this](const HomeAccountSyncRequestedEvent &event) {
                // A request without a menu changes nothing here.
                if (event.prefetchedMenu) {
                    detach(
                        blocToSyncFromDevice(DeviceMenuItem::listFromJson(*event.prefetchedMenu)),
                        u"services.sync"_s);
                }
            });
    }
    add(ServicesStarted{});
}

ServicesBloc::~ServicesBloc() = default;

QStringList ServicesBloc::visibleServiceNames() const
{
    QStringList names;
    for (MusicService service : state().visibleServices())
        names.append(musicServiceName(service));
    return names;
}

QCoro::Task<ResultValue<>> ServicesBloc::blocToToggleVisibility(MusicService service, bool visible)
{
    Completer<ResultValue<>> reply;
    // The event's completer and reply share one result, so the handler's answer resolves the
    // future returned below.
    add(ServiceVisibilityToggled{.service = service, .visible = visible, .completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<>> ServicesBloc::blocToSyncFromDevice(QList<DeviceMenuItem> items)
{
    Completer<ResultValue<>> reply;
    add(ServicesSyncedFromDevice{.items = std::move(items), .completer = reply});
    return reply.future();
}

void ServicesBloc::onStarted(ServicesStarted, Emitter emitter)
{
    if (!m_inputs.preferences)
        return;
    QStringList names;
    for (MusicService service : allMusicServices())
        names.append(musicServiceName(service));
    const QHash<QString, bool> stored
        = LocalServiceVisibilityStore(*m_inputs.preferences).fetch(names);
    // Starting from the current state replaces visibility alone and keeps the installed set, the
    // menu codes and the revision. Each service gets an entry, shown when nothing was stored.
    ServicesState next = state();
    next.visibility.clear();
    for (MusicService service : allMusicServices())
        next.visibility.insert(service, stored.value(musicServiceName(service), true));
    emitter(std::move(next));
}

QCoro::Task<> ServicesBloc::onVisibilityToggled(ServiceVisibilityToggled event, Emitter emitter)
{
    // No value means the service had no entry, so that undoing the toggle removes the entry
    // instead of inventing one.
    const std::optional<bool> old = state().visibility.contains(event.service)
        ? std::optional(state().visibility.value(event.service))
        : std::nullopt;
    ServicesState toggled = state();
    toggled.visibility.insert(event.service, event.visible);
    emitter(std::move(toggled));
    bool saved = true;
    if (m_inputs.preferences) {
        QCoro::Task<bool> saving = LocalServiceVisibilityStore(*m_inputs.preferences)
                                       .save(musicServiceName(event.service), event.visible);
        saved = co_await std::move(saving);
    }
    if (saved) {
        event.completer.safeComplete(ResultValue<>::fromSuccess(true));
        co_return;
    }
    if (!emitter.isDone()) {
        // Taken from the state as it is now, not from a copy made before the save: whatever else
        // changed during the wait survives, and only this service's entry goes back.
        ServicesState reverted = state();
        if (old)
            reverted.visibility.insert(event.service, *old);
        else
            reverted.visibility.remove(event.service);
        emitter(std::move(reverted));
    }
    // Answered even when the emitter is done, so the caller is not left waiting.
    event.completer.safeComplete(ResultValue<>{});
}

QCoro::Task<> ServicesBloc::onSynced(ServicesSyncedFromDevice event, Emitter emitter)
{
    // Built from nothing, so earlier choices do not carry over: a service missing from the menu
    // ends as hidden and not installed. Only the revision continues from the old state.
    ServicesState next;
    std::set<MusicService> installed;
    for (MusicService service : allMusicServices()) {
        next.visibility.insert(service, false);
        const QString code = musicServiceMenuCode(service);
        for (const DeviceMenuItem &item : event.items) {
            // The first entry with the service's code decides. Being listed makes it installed,
            // and status 1 makes it visible too; with status 0 it is installed but hidden.
            if (item.menu() == code) {
                installed.insert(service);
                next.visibility.insert(service, item.status() == 1);
                break;
            }
        }
    }
    for (const DeviceMenuItem &item : event.items) {
        if (item.status() == 1)
            next.enabledDeviceMenus.append(item.menu());
    }
    next.installedServices = installed;
    next.revision = state().revision + 1;
    // Copied before next is moved away. The writes below then use this menu's values, even if the
    // state changes while they are awaited.
    const QMap<MusicService, bool> written = next.visibility;
    const QStringList enabled = next.enabledDeviceMenus;
    emitter(std::move(next));

    if (m_inputs.preferences) {
        // Started together, then awaited; choices of services the streamer lacks are kept.
        const LocalServiceVisibilityStore store(*m_inputs.preferences);
        std::vector<QCoro::Task<bool>> writes;
        for (MusicService service : installed)
            writes.push_back(store.save(musicServiceName(service), written.value(service)));
        // The results are dropped: a failed write does not fail the sync, which still reports
        // success.
        for (QCoro::Task<bool> &write : writes)
            (void)co_await std::move(write);
        // Once the emitter is done the pinned tabs are left alone, but the caller still gets its
        // answer.
        if (emitter.isDone()) {
            safeComplete(event.completer, ResultValue<>::fromSuccess(true));
            co_return;
        }
        QCoro::Task<> pinning = reconcilePinnedTabs(installed, enabled);
        co_await std::move(pinning);
    }
    safeComplete(event.completer, ResultValue<>::fromSuccess(true));
}

// Needs preferences that are not null; onSynced calls it only after checking that.
QCoro::Task<> ServicesBloc::reconcilePinnedTabs(
    std::set<MusicService> installed, QStringList enabled)
{
    const ShellLayoutStore layout(*m_inputs.preferences);
    QStringList keys;
    for (const QString &key : BottomTabOrder::fromEnabledMenus(enabled)) {
        const std::optional<MusicService> service = tryParseMusicService(key);
        // Local keys pass as they are, while a service's key must also be in the installed set. A
        // key that is neither is dropped.
        if (BottomTabOrder::isLocal(key) || (service && installed.contains(*service)))
            keys.append(key);
    }
    // An empty result leaves the saved tabs as they were, and an equal one causes neither a write
    // nor an event.
    if (keys.isEmpty() || keys == layout.bottomTabServices())
        co_return;
    // The bloc may be destroyed while the save is awaited, so m_inputs is read afterwards only if
    // self still stands.
    QPointer<ServicesBloc> self(this);
    QCoro::Task<bool> saving = layout.setBottomTabServices(keys);
    (void)co_await std::move(saving);
    if (self && m_inputs.events)
        m_inputs.events->publish(BottomTabServicesChangedEvent{});
}

} // namespace orvia

#include "moc_services_bloc.cpp"
