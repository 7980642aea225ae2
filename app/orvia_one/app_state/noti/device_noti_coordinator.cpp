/*
 * Runs two linked flows: sync() announces this PC, works out the ports and has ensureServerAlive()
 * probe or rebind the server, while onMessage() filters what that server receives, lets act()
 * choose the reaction by type code and then republishes it. A return from the background goes
 * through a small state machine, driven by onHealthChanged(), that ends in a new sync(). Longer
 * reactions are coroutines started with detach(); those that use members after a co_await hold a
 * QPointer and test it first, since the object may be gone by then. Repeated requests share one
 * timer handle per purpose, so a new request replaces the waiting one.
 */
#include "orvia_one/app_state/noti/device_noti_coordinator.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/queue_artwork.h"
#include "data/noti/device_noti_server.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"
#include "usecases/player_use_cases.h"

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The codes whose only action here is an immediate player tick.
bool ticksOnly(const QString &type)
{
    return type == u"music_start"_s || type == u"music_play_type_change"_s
        || type == u"video_queue_update_noti"_s || type == u"video_queue_position_noti"_s;
}

// The codes after which the playing state and the recent modules are read again.
bool ticksAndRefreshesRecent(const QString &type)
{
    return type == u"play_state_change"_s || type == u"queue_recent_track_add"_s
        || type == u"current_play_state_refresh"_s;
}

// Codes that act() answers by dropping the force-update mark and reading the menu twice.
bool isAppInstallState(const QString &type)
{
    return type == u"app_update_noti"_s || type == u"app_install_finish"_s
        || type == u"app_install_failed"_s || type == u"app_update_finish"_s;
}

// Codes that refresh the media library but leave the image memory as it is.
bool changesMediaLibrary(const QString &type)
{
    return type == u"new_storage_open_noti"_s || type == u"new_db_fav_folder_update"_s;
}

// evictRescannedAlbumArts() puts the music API base in front of this for the cache, and leaves the
// base off in the event it publishes.
const QString AlbumArtPath = u"/v1/albumarts/"_s;

// How the menu-change diagnostic names a value's kind.
QString kindOf(const Json *value)
{
    // Null comes from member() when the key is missing; a key that is present with a JSON null is
    // reported as "null" instead.
    if (!value)
        return u"absent"_s;
    switch (value->type()) {
    case Json::value_t::null:
        return u"null"_s;
    case Json::value_t::object:
        return u"map"_s;
    case Json::value_t::array:
        return u"list"_s;
    case Json::value_t::string:
        return u"text"_s;
    case Json::value_t::boolean:
        return u"bool"_s;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return u"int"_s;
    case Json::value_t::number_float:
        return u"double"_s;
    default:
        return u"other"_s;
    }
}

// The result points into `body`, so it is good only while `body` lives unchanged. The contains()
// test must come first, because the const operator[] may not be used with a missing key.
const Json *member(const Json &body, const char *key)
{
    return body.is_object() && body.contains(key) ? &body[key] : nullptr;
}

// The menu a change message carries: under "data", "dataObj" or "menuArr" (the first that
// gives entries), else the body itself read as a menu.
QList<DeviceMenuItem> menuOfMessage(const Json &body)
{
    for (const char *key : {"data", "dataObj", "menuArr"}) {
        const Json *value = member(body, key);
        if (!value || value->is_null())
            continue;
        QList<DeviceMenuItem> items = DeviceMenuItem::listFromJson(*value);
        if (!items.isEmpty())
            return items;
    }
    return DeviceMenuItem::listFromJson(body);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DeviceNotiCoordinator::DeviceNotiCoordinator(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    EventController &events = m_inputs.events;
    // Leaving the screen only sets a flag; the work waits for the resume. Hidden followed by
    // paused therefore counts once, and a resume with neither before it does nothing.
    m_subscriptions.push_back(events.subscribe<AppHiddenEvent>(
        this, [this](const AppHiddenEvent &) { m_reviveWanted = true; }));
    m_subscriptions.push_back(events.subscribe<AppPausedEvent>(
        this, [this](const AppPausedEvent &) { m_reviveWanted = true; }));
    m_subscriptions.push_back(
        events.subscribe<AppResumedEvent>(this, [this](const AppResumedEvent &) { onResumed(); }));
}

DeviceNotiCoordinator::~DeviceNotiCoordinator() = default;

QCoro::Task<> DeviceNotiCoordinator::sync()
{
    QPointer<DeviceNotiCoordinator> self(this);
    const DeviceConnection connection = m_inputs.link.connection();
    const std::optional<QString> base = connection.controlApiBase();
    const QString address = connection.ip.value_or(QString()).trimmed();
    if (!base || base->isEmpty() || address.isEmpty())
        co_return;
    const std::optional<QString> local = co_await m_inputs.link.localAddress();
    if (!self || !local || local->isEmpty())
        co_return;
    // sync() runs many times, and each further connect() would deliver every message once more.
    // Connecting before the announcement means that messages it sets off already find their
    // handler.
    if (!m_subscribed) {
        m_subscribed = true;
        connect(&m_inputs.server, &DeviceNotiServer::messageReceived, this,
            &DeviceNotiCoordinator::onMessage);
    }

    // These two ports are the fallback: if the announcement fails, the error is logged and the
    // server is still brought up on what the list holds.
    QList<int> ports{DeviceNotiServer::PrimaryPort, DeviceNotiServer::SecondaryPort};
    try {
        QCoro::Task<Json> announcing
            = m_inputs.link.announce(*base, *local, DeviceNotiServer::PrimaryPort);
        const Json reply = co_await std::move(announcing);
        if (!self)
            co_return;
        const Json *named = reply.is_object() && reply.contains("port") ? &reply["port"] : nullptr;
        // The streamer may ask for one more port; never a privileged one or one the app uses.
        if (const std::optional<int> port
            = DeviceNotiServer::acceptedNamedPort(named, m_inputs.ownPorts);
            port && !ports.contains(*port))
            ports.append(*port);
        // The answer carries the streamer's home menu: the shell takes it as it is, without
        // a read of its own that might not come (or come too late for the first screens).
        if (QList<DeviceMenuItem> menu = DeviceMenuItem::listFromJson(reply); !menu.isEmpty())
            detach(m_inputs.resync.syncDeviceMenu(std::move(menu)), u"noti.connectedMenu"_s);
    } catch (const std::exception &error) {
        Logging::w(u"[noti] device_connected failed"_s, QString::fromUtf8(error.what()));
        if (!self)
            co_return;
    }
    // Sorting makes the key independent of the order in which ports were added: 9, 5 and 7 give
    // "address|5,7,9". ensureServerAlive() compares keys as plain text.
    std::sort(ports.begin(), ports.end());
    QStringList portTexts;
    for (const int port : ports)
        portTexts.append(QString::number(port));
    const QString key = address + u'|' + portTexts.join(u',');

    QCoro::Task<> ensuring = ensureServerAlive(key, ports);
    co_await std::move(ensuring);
    if (!self)
        co_return;
    // Reached whether or not a port was bound, since ensureServerAlive() returns no result; sync()
    // does not wait for the check.
    detach(m_inputs.link.updateCheck(*base), u"noti.deviceUpdateCheck"_s);
}

void DeviceNotiCoordinator::onResumed()
{
    if (!m_reviveWanted)
        return;
    // The flag is used up before the spacing test, so a resume within 5 s of the last accepted one
    // is dropped, not postponed.
    m_reviveWanted = false;
    if (m_lastRevive && now() - *m_lastRevive < ReviveSpacing)
        return;
    m_lastRevive = now();
    // A verdict that exists already dates from before the resume, so a new check must first be
    // seen to start, within 5 s. With no verdict yet, the next one will do, within 20 s.
    if (m_inputs.health.healthState().checked)
        awaitRevive(Revive::AwaitingNewCheck, ReviveRecheckStart);
    else
        awaitRevive(Revive::AwaitingVerdict, ReviveVerdict);
}

void DeviceNotiCoordinator::awaitRevive(Revive phase, Ms limit)
{
    // Phase and limit change together: going on to AwaitingVerdict replaces what is left of the 5
    // s with a full 20 s.
    m_revive = phase;
    // A monitor that does not get on with it ends the re-check silently.
    m_reviveTimeout = m_inputs.clock.singleShot(limit, this, [this] { m_revive = Revive::Idle; });
}

void DeviceNotiCoordinator::onHealthChanged()
{
    if (m_revive == Revive::Idle)
        return;
    const DeviceHealthState health = m_inputs.health.healthState();
    // While `checked` is still true this is the old verdict and is ignored. A run of checked true,
    // false, true with Online thus moves on at the second report and syncs at the third.
    if (m_revive == Revive::AwaitingNewCheck) {
        if (!health.checked)
            awaitRevive(Revive::AwaitingVerdict, ReviveVerdict);
        return;
    }
    if (!health.checked)
        return;
    // Back to Idle before the sync starts, so later health reports do not start another. A verdict
    // other than Online ends the wait too, without a sync.
    m_revive = Revive::Idle;
    m_reviveTimeout.cancel();
    if (health.status == DeviceHealthStatus::Online)
        detach(syncAndMenu(), u"noti.revive"_s);
}

QCoro::Task<> DeviceNotiCoordinator::syncAndMenu()
{
    QPointer<DeviceNotiCoordinator> self(this);
    // The menu is read only after sync() has finished; an exception from sync() skips it.
    co_await sync();
    if (!self)
        co_return;
    QCoro::Task<> menu = m_inputs.resync.syncDeviceMenu({});
    co_await std::move(menu);
}

// `key` and `ports` are taken by value because the coroutine still needs them after its
// suspensions, when the caller's own may be gone.
QCoro::Task<> DeviceNotiCoordinator::ensureServerAlive(QString key, QList<int> ports)
{
    // The probe and the retry pause both suspend, so a second call could otherwise stop or rebind
    // the server halfway through the first. An overlapping call returns without doing anything.
    if (m_ensuring)
        co_return;
    m_ensuring = true;
    QPointer<DeviceNotiCoordinator> self(this);
    // Cleared on every way out, a throw included.
    const auto done = qScopeGuard([self] {
        // The guard also runs when the coroutine ends after the coordinator was destroyed; the
        // QPointer is then null and nothing is written.
        if (self)
            self->m_ensuring = false;
    });
    // For 30 s after a bind failed on an address in use, the server is neither probed, stopped nor
    // bound.
    if (m_backOffUntil && now() < *m_backOffUntil)
        co_return;

    DeviceNotiServer &server = m_inputs.server;
    // Healthy means running, holding every wanted port and answering the probe; the probe is made
    // only when the first two hold.
    bool healthy = server.isRunning();
    for (const int port : std::as_const(ports))
        healthy = healthy && server.ports().contains(port);
    if (healthy) {
        healthy = co_await server.probe();
        if (!self)
            co_return;
    }
    // A healthy server with another key, such as a new streamer address with the same ports, is
    // not stopped, but still goes through bind() to record the new key.
    if (healthy && key == m_boundKey)
        co_return;
    if (!healthy)
        server.stop();
    if (bind(ports, key))
        co_return;
    // An address in use gets no quick retry: the 800 ms pause would end well inside the 30 s
    // back-off just set.
    if (m_backOffUntil)
        co_return;
    QCoro::Task<> pause = m_inputs.clock.delay(BindRetry);
    co_await std::move(pause);
    // The result of this second try is not needed, as bind() records success or failure itself; a
    // further attempt comes with the next sync().
    if (self)
        bind(ports, key);
}

bool DeviceNotiCoordinator::bind(const QList<int> &ports, const QString &key)
{
    const DeviceNotiBindResult result = m_inputs.server.listenOn(ports);
    // One bound port is enough for success. The key then names the ports asked for, not those
    // bound; the next ensureServerAlive() finds a missing one through server.ports().
    if (result.boundPorts.isEmpty()) {
        if (result.addressInUse)
            m_backOffUntil = now() + AddressInUseBackOff;
        // An empty key equals no real one, since sync() always puts a '|' in its keys, so the next
        // call cannot take the early return.
        m_boundKey.clear();
        Logging::w(u"[noti] no notification port could be bound"_s);
        return false;
    }
    m_boundKey = key;
    m_backOffUntil.reset();
    return true;
}

QCoro::Task<> DeviceNotiCoordinator::refreshDeviceMenu()
{
    // Goes past the guard in forceSyncDeviceMenu() and leaves m_lastMenuSync alone, so a forced
    // read straight afterwards still runs.
    return m_inputs.resync.syncDeviceMenu({});
}

void DeviceNotiCoordinator::refreshAfterMediaLibraryDbChange(std::optional<Ms> delay)
{
    refreshMediaLibrary(true, delay);
}

void DeviceNotiCoordinator::onMessage(const DeviceNotiMessage &message)
{
    // The server believes only the connected streamer too; checked again here because a
    // message is acted on against the connection of this moment.
    const QString connected = DeviceNotiMessage::normalizeIp(m_inputs.link.connection().ip);
    const QString sender = DeviceNotiMessage::normalizeIp(message.remoteIp);
    if (connected.isEmpty() || sender.isEmpty())
        return;
    if (connected != sender) {
        m_inputs.health.lanNotiFrom(sender);
        return;
    }
    if (message.path != StatePath)
        return;

    const QString type = message.messageType.trimmed();
    // Order matters: act() comes before the event, so its direct calls are done when listeners
    // hear of the message. Work it detached may still be running.
    act(type, message);
    // A message from the streamer while an error is showing is a reason to check again.
    // "state_check" is left out because act() has already ticked the health monitor for it.
    if (type != u"state_check"_s
        && m_inputs.health.healthState().errorKind() != DeviceErrorKind::None)
        m_inputs.health.healthTick();
    // Published for codes that act() does not know as well, with the type trimmed.
    m_inputs.events.publish(DeviceNotiEvent{.messageType = type, .body = message.payload});
}

void DeviceNotiCoordinator::act(const QString &type, const DeviceNotiMessage &message)
{
    DeviceNotiPlayer &player = m_inputs.player;
    if (type == u"volume_change"_s) {
        // A volume hold takes precedence over what the streamer reports. The return leaves act()
        // only; onMessage() still publishes the event.
        if (volumeHeld())
            return;
        // A message without a usable volume makes the coordinator fetch it instead.
        if (const std::optional<int> volume = message.volume())
            player.externalVolume(*volume);
        else
            detach(applyVolumeMeta(), u"noti.volumeMeta"_s);
    } else if (ticksOnly(type)) {
        requestPlayerTick(true);
    } else if (ticksAndRefreshesRecent(type)) {
        requestPlayerTick(true);
        refreshRecent();
        if (type == u"current_play_state_refresh"_s)
            refreshAccounts();
    } else if (type == u"out_put_change"_s) {
        detach(onOutputChange(), u"noti.outputChange"_s);
    } else if (type == u"mute_state_change_noti"_s) {
        // No "position" gives nullopt, 0 gives false and another number gives true. A position
        // that is present but that position() cannot read counts as 0.
        if (!message.payload.contains("position"))
            player.externalMute(std::nullopt);
        else
            player.externalMute(message.position().value_or(0) != 0);
    } else if (type == u"state_check"_s) {
        m_inputs.health.healthTick();
        refreshAccounts();
    } else if (type == u"user_login_noti"_s || type == u"login_state_change"_s) {
        // Syncs at once, not through the debounced refreshAccounts(), which would lose the player
        // type: its timer always passes an empty one.
        syncAccounts(
            message.payload.is_object() ? memberText(message.payload, "playerType") : QString());
    } else if (isAppInstallState(type)) {
        m_inputs.uiNoti.setForceUpdate(false);
        syncMenuTwice();
    } else if (type == u"home_menu_change"_s) {
        detach(onHomeMenuChange(message.payload), u"noti.homeMenu"_s);
    } else if (type == u"shazam_result_noti"_s) {
        player.shazamResult();
        requestPlayerTick(false);
    } else if (type == u"new_storage_noti"_s) {
        refreshMediaLibrary();
        m_inputs.uiNoti.openNewStorage(message.dataObj().value_or(Json::array()));
    } else if (type == u"new_storage_close_noti"_s) {
        refreshMediaLibrary();
        m_inputs.uiNoti.closeNewStorage();
    } else if (changesMediaLibrary(type)) {
        refreshMediaLibrary();
    } else if (type == u"new_db_track_rescan"_s) {
        // A track rescan drops the whole image memory. The album rescan below names its pictures,
        // so only those are evicted.
        refreshMediaLibrary(true);
    } else if (type == u"new_db_album_rescan"_s) {
        evictRescannedAlbumArts(message.dataObj().value_or(Json()));
        refreshMediaLibrary();
    } else if (type == u"abnormal_popup_close_noti"_s) {
        // Another close message within the 2 s starts the wait again, so the follow-up runs once.
        m_abnormalTimer = m_inputs.clock.singleShot(AbnormalPopupSettle, this, [this] {
            m_inputs.uiNoti.markAbnormalPopupClosed();
            detach(afterAbnormalPopup(), u"noti.abnormalPopup"_s);
        });
    } else if (type == u"show_update_force_type_noti"_s) {
        m_inputs.uiNoti.setForceUpdate(true);
    } else if (type == u"dovarude_vozezav_subtitle_change"_s) {
        Q_EMIT subtitleRevisionChanged(++m_subtitleRevision);
    } else if (message.messageType == u"dovarude_vozezav_play_event"_s
        || message.messageType == u"dovarude_vozezav_set_queue"_s) {
        // The classical-video app started something on the streamer: show it at once.
        requestPlayerTick(true);
    }
    // "music_play_type_change" has a listener of DeviceNotiEvent in the composition root;
    // every other code is left to such listeners.
}

void DeviceNotiCoordinator::refreshAccounts()
{
    m_accountTimer = m_inputs.clock.singleShot(
        AccountRefreshDebounce, this, [this] { syncAccounts(QString()); });
}

void DeviceNotiCoordinator::syncAccounts(const QString &playerType)
{
    // Read when the sync runs, not when it was asked for: after the debounce, the accounts are
    // those of the streamer connected by then.
    const QString base = m_inputs.link.connection().controlApiBase().value_or(QString());
    if (base.isEmpty())
        return;
    m_inputs.resync.syncAccounts(base, playerType.toUpper());
}

void DeviceNotiCoordinator::requestPlayerTick(bool immediate)
{
    // Before the first tick the full spacing counts as elapsed, so a throttled request then ticks
    // at once. Later, with a tick at 1000 ms, a throttled request at 1100 waits the remaining 200
    // ms and ticks at 1300.
    const Ms elapsed = m_lastTick ? now() - *m_lastTick : TickSpacing;
    if (immediate || elapsed >= TickSpacing) {
        // The tick made now also serves the waiting request; left active, the timer would tick
        // again within the spacing.
        m_delayedTick.cancel();
        tickNow();
        return;
    }
    // The waiting tick is kept, not restarted, so a steady stream of requests cannot keep pushing
    // it back.
    if (m_delayedTick.isActive())
        return;
    m_delayedTick = m_inputs.clock.singleShot(TickSpacing - elapsed, this, [this] { tickNow(); });
}

void DeviceNotiCoordinator::tickNow()
{
    m_lastTick = now();
    m_inputs.player.playerTick();
}

void DeviceNotiCoordinator::refreshRecent()
{
    m_recentTimer = m_inputs.clock.singleShot(
        RecentDebounce, this, [this] { m_inputs.events.publish(RecentModulesFetchedEvent{}); });
}

void DeviceNotiCoordinator::syncMenuTwice()
{
    detach(forceSyncDeviceMenu(), u"noti.menuSync"_s);
    // The second read comes 1500 ms later, beyond the 800 ms guard, so the first read does not
    // suppress it; another forced read shortly before it would.
    scheduleMenuResync();
}

// The streamer may report its menu before it has saved it: read it once more a little later.
void DeviceNotiCoordinator::scheduleMenuResync()
{
    Logging::d(LogArea::DeviceNoti, u"[noti] schedule menu_edit_get refresh"_s);
    m_menuTimer = m_inputs.clock.singleShot(
        MenuResync, this, [this] { detach(forceSyncDeviceMenu(), u"noti.menuSync"_s); });
}

QCoro::Task<> DeviceNotiCoordinator::forceSyncDeviceMenu()
{
    if (m_lastMenuSync && now() - *m_lastMenuSync < MenuSyncGuard) {
        Logging::d(LogArea::DeviceNoti, u"[noti] menu force sync debounce"_s);
        co_return;
    }
    // Stamped before the read, so calls made while it is still running fall under the guard, and a
    // failed read counts as well.
    m_lastMenuSync = now();
    QCoro::Task<> menu = m_inputs.resync.syncDeviceMenu({});
    co_await std::move(menu);
}

// `body` is a copy because this runs detached and may outlast the message it came from.
QCoro::Task<> DeviceNotiCoordinator::onHomeMenuChange(Json body)
{
    using namespace ORVIA_UNIT;
    QPointer<DeviceNotiCoordinator> self(this);
    m_inputs.uiNoti.setForceUpdate(false);
    QStringList keys;
    if (body.is_object()) {
        for (auto entry = body.begin(); entry != body.end(); ++entry)
            keys.append(QString::fromStdString(entry.key()));
    }
    Logging::d(LogArea::DeviceNoti,
        u"[noti] home_menu_change bodyKeys="_s + keys.join(u',') + u" dataType="_s
            + kindOf(member(body, "data")) + u" dataObjType="_s + kindOf(member(body, "dataObj")));
    QList<DeviceMenuItem> items = menuOfMessage(body);
    if (items.isEmpty()) {
        // The message brought no usable menu, so it is read from the streamer now and once more
        // after the resync delay.
        co_await forceSyncDeviceMenu();
        if (self)
            scheduleMenuResync();
        co_return;
    }
    // The message's own menu is the new one: taken as it is, not read back again.
    QStringList menus;
    for (const DeviceMenuItem &item : std::as_const(items))
        menus.append(item.menu() + u':' + QString::number(item.status()));
    Logging::d(
        LogArea::DeviceNoti, u"[noti] home_menu_change apply payload menus="_s + menus.join(u','));
    QCoro::Task<> applying = m_inputs.resync.syncDeviceMenu(std::move(items));
    co_await std::move(applying);
}

void DeviceNotiCoordinator::evictRescannedAlbumArts(const Json &dataObj)
{
    using namespace ORVIA_UNIT;
    const QString base = m_inputs.link.connection().musicApiBase().value_or(QString());
    const Json *list = member(dataObj, "#aml");
    if (base.isEmpty() || !list || !list->is_array())
        return;
    // Entries often share a picture within one message; the set makes each address go to the cache
    // once.
    QSet<QString> evicted;
    for (const Json &entry : *list) {
        if (!entry.is_object())
            continue;
        const QString oldArt = presentStringOrJsonText(member(entry, "old"));
        const QString newArt = presentStringOrJsonText(member(entry, "new"));
        const std::optional<QString> oldFragment = queue_artwork::albumArtFragmentFromAbi(oldArt);
        const std::optional<QString> newFragment = queue_artwork::albumArtFragmentFromAbi(newArt);
        // The event needs two different texts, while eviction does not. With usable fragments, old
        // A and new A publish nothing but evict A once; old A and new B publish the event and
        // evict both.
        if (!oldArt.isEmpty() && !newArt.isEmpty() && oldArt != newArt) {
            m_inputs.events.publish(AlbumArtReplacedEvent{.oldArt = oldArt,
                .newArt = newArt,
                .oldArtPath = oldFragment ? AlbumArtPath + *oldFragment : QString(),
                .newArtPath = newFragment ? AlbumArtPath + *newFragment : QString()});
        }
        for (const std::optional<QString> &fragment : {oldFragment, newFragment}) {
            if (!fragment)
                continue;
            const QString url = base + AlbumArtPath + *fragment;
            if (evicted.contains(url))
                continue;
            evicted.insert(url);
            m_inputs.caches.evictAlbumArt(url);
        }
    }
}

bool DeviceNotiCoordinator::volumeHeld() const
{
    return m_inputs.output.volumeHoldInProgress();
}

QCoro::Task<> DeviceNotiCoordinator::applyVolumeMeta()
{
    QPointer<DeviceNotiCoordinator> self(this);
    const std::optional<PlayerVolumeMeta> meta = co_await m_inputs.player.fetchVolumeMeta();
    if (!self || !meta)
        co_return;
    // What the output supports is applied even during a hold. The volume itself is not, and the
    // hold is tested after the await because it may have begun during the fetch.
    m_inputs.output.applyVolumeSupport(*meta);
    if (meta->volume && !volumeHeld())
        m_inputs.player.externalVolume(*meta->volume);
}

// The volume information and the pre-out level, read side by side.
QCoro::Task<> DeviceNotiCoordinator::refreshOutput()
{
    // QCoro tasks start when created, so both reads are under way before the first co_await; the
    // order of the awaits does not make one wait for the other to start.
    QCoro::Task<> meta = applyVolumeMeta();
    QCoro::Task<> preout = m_inputs.output.refreshPreoutBlocked();
    co_await std::move(preout);
    co_await std::move(meta);
}

QCoro::Task<> DeviceNotiCoordinator::onOutputChange()
{
    QPointer<DeviceNotiCoordinator> self(this);
    co_await refreshOutput();
    if (!self)
        co_return;
    // Comes after the output read, so the recheck delay set below counts from the end of that
    // read, not from the message.
    requestPlayerTick(false);
    // The new output may report its volume range a moment later.
    m_outputRecheck = m_inputs.clock.singleShot(
        OutputRecheck, this, [this] { detach(refreshOutput(), u"noti.outputChange"_s); });
}

QCoro::Task<> DeviceNotiCoordinator::afterAbnormalPopup()
{
    QPointer<DeviceNotiCoordinator> self(this);
    co_await applyVolumeMeta();
    if (!self)
        co_return;
    m_inputs.output.reloadAmp();
    requestPlayerTick(false);
}

// Refreshes close together clear the caches each time and tell the screens once, after the
// last.
void DeviceNotiCoordinator::refreshMediaLibrary(bool clearImageCache, std::optional<Ms> delay)
{
    // Without a delay the clearing is done on each call and only the events wait. Calls at 0, 100
    // and 200 ms that ask for clearing clear three times and publish once, at 500 ms.
    if (!delay)
        clearMediaCaches(clearImageCache);
    m_mediaTimer = m_inputs.clock.singleShot(
        delay.value_or(MediaDebounce), this, [this, clearImageCache, delayed = delay.has_value()] {
            // A delayed refresh clears here, just before the events, so that screens reloading
            // because of them do not pick up the old pictures.
            if (delayed)
                clearMediaCaches(clearImageCache);
            m_inputs.events.publish(MediaTabRefreshRequestedEvent{.force = true});
            m_inputs.events.publish(FavoriteFolderChangedEvent{});
        });
}

void DeviceNotiCoordinator::clearMediaCaches(bool clearImageCache)
{
    if (clearImageCache)
        m_inputs.caches.clearImageMemory();
}

} // namespace orvia

#include "moc_device_noti_coordinator.cpp"
