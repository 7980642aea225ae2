/*
 * Feeds a DeviceNotiCoordinator streamer messages, health verdicts and app events, and compares
 * what it does with expected lines. Each test builds a CoordinatorRig, whose fakes and
 * subscriptions write to one shared log, so the order of actions across the fakes is checked too;
 * the types republished on the event bus are collected apart, in published. Messages go straight
 * into onMessage(), except in the last test, which posts them over sockets once sync() has opened
 * the server. Delays are stepped with a FakeClock, often to 1 ms before and then exactly at the
 * moment an action is due.
 */
#include "data/noti/device_noti_server.h"
#include "fake_clock.h"
#include "fake_device_noti_sinks.h"
#include "fakes/fake_streamer.h"
#include "loopback.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"
#include "usecases/player_use_cases.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using streamer_test_support::run;
using streamer_test_support::sq;

namespace {
namespace ORVIA_UNIT {

// The coordinator over a loopback server and the recording fakes: every action it takes is one
// line of `log`, in order.
struct CoordinatorRig
{
    // The handlers connected here capture this, so a rig has to stay where it was built: a copied
    // or moved one would leave them writing to the old object.
    CoordinatorRig()
        : server(clock, DeviceNotiServer::Options{.bindAddress = QHostAddress::LocalHost})
        , coordinator(DeviceNotiCoordinator::Inputs{
              .server = server,
              .events = events,
              .clock = clock,
              .uiNoti = uiNoti,
              .link = link,
              .player = player,
              .output = output,
              .health = monitor,
              .resync = resync,
              .caches = caches,
              .ownPorts = {9283, 8888},
          })
    {
        // This makes the rig's own loopback address the connected streamer. The one-argument
        // receive() sends from the same address, so its messages count as that streamer's; setting
        // link.device to {} later stands for being disconnected.
        link.device.ip = streamer.toString();
        // Republished types stay out of log, so a test can demand an empty log and still see that
        // the message was passed on.
        subscriptions.push_back(events.subscribe<DeviceNotiEvent>(
            [this](const DeviceNotiEvent &e) { published.append(e.messageType); }));
        subscriptions.push_back(events.subscribe<RecentModulesFetchedEvent>(
            [this](const RecentModulesFetchedEvent &) { log.append(u"recent"_s); }));
        subscriptions.push_back(
            events.subscribe<AlbumArtReplacedEvent>([this](const AlbumArtReplacedEvent &e) {
                log.append(
                    u"replaced:%1>%2 %3>%4"_s.arg(e.oldArt, e.newArt, e.oldArtPath, e.newArtPath));
            }));
        subscriptions.push_back(events.subscribe<MediaTabRefreshRequestedEvent>(
            [this](const MediaTabRefreshRequestedEvent &e) {
                log.append(u"media:%1"_s.arg(int(e.force)));
            }));
        // Both flags are written on each change signal, so a signal that leaves both at 0 still
        // shows: closing the abnormal pop-up is expected to log force=0,storage=0.
        QObject::connect(&uiNoti, &DeviceUiNotiController::changed, [this] {
            log.append(u"ui:force=%1,storage=%2"_s.arg(int(uiNoti.isForceUpdate()))
                           .arg(int(uiNoti.isNewStorageOpen())));
        });
        QObject::connect(&coordinator, &DeviceNotiCoordinator::subtitleRevisionChanged,
            [this](int revision) { log.append(u"subtitle:%1"_s.arg(revision)); });
    }

    // The body must be a JSON object, and its messageType, if there is one, must be text, because
    // Json's value() throws otherwise. The type is handed on with its blanks, so the "blanks
    // around the type" row tests the trimming done by the coordinator.
    void receive(
        const QByteArray &body, const QString &from, const QString &path = u"/device_state_noti"_s)
    {
        const Json json = Json::parse(body.toStdString());
        coordinator.onMessage(DeviceNotiMessage{.path = path,
            .remoteIp = from,
            .messageType = QString::fromStdString(json.value("messageType", std::string())),
            .payload = json});
    }
    void receive(const QByteArray &body) { receive(body, streamer.toString()); }

    FakeClock clock;
    EventController events;
    DeviceUiNotiController uiNoti;
    DeviceNotiServer server;
    QHostAddress streamer = nextLoopbackAddress();
    // Declared before the fakes because they are given it while being constructed; members are
    // built in the order they are declared.
    QStringList log;
    FakeNotiLink link{log};
    FakeNotiPlayer player{log};
    FakeNotiOutput output{log};
    FakeNotiHealth monitor{log};
    FakeNotiResync resync{log};
    FakeNotiCaches caches{log};
    // Comes after everything named in its Inputs, so those are constructed before the coordinator
    // and destroyed after it.
    DeviceNotiCoordinator coordinator;
    std::vector<EventSubscription> subscriptions;
    QStringList published;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// QtTest runs a slot once for each row of the slot with the same name plus _data, and the rig is a
// local of the slot, so rows share no log, clock or pending delays.
class DeviceNotiCoordinatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The actions of a row are its whole log in order: an extra, missing or swapped line fails the
    // row.
    void notificationsReachTheirHolders_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("actions");
        const auto row = [](const char *name, const char *body, QStringList actions) {
            QTest::addRow("%s", name) << sq(body) << actions;
        };
        row("volume as text", "{'messageType':'volume_change','volume':'35'}", {u"volume:35"_s});
        // The 12 is not in the message. It can only come from the re-read, which is why volumeMeta
        // and support are logged ahead of it.
        row("volume absent re-reads it", "{'messageType':'volume_change'}",
            {u"volumeMeta"_s, u"support"_s, u"volume:12"_s});
        row("music start", "{'messageType':'music_start'}", {u"tick"_s});
        // The tick comes at once, while "recent" is delayed; burstsAreMerged pins that delay at
        // 600 ms.
        row("blanks around the type", "{'messageType':'  play_state_change '}",
            {u"tick"_s, u"recent"_s});
        row("recent track added", "{'messageType':'queue_recent_track_add'}",
            {u"tick"_s, u"recent"_s});
        row("video queue", "{'messageType':'video_queue_position_noti'}", {u"tick"_s});
        row("muted", "{'messageType':'mute_state_change_noti','position':1}", {u"mute:1"_s});
        row("unmuted", "{'messageType':'mute_state_change_noti','position':0}", {u"mute:0"_s});
        row("mute without position", "{'messageType':'mute_state_change_noti'}",
            {u"mute:reread"_s});
        // The volume and preout reads are expected twice, once on each side of the single tick.
        // Dropping the second round would fail this row even though the values are the same.
        row("output change", "{'messageType':'out_put_change'}",
            {u"volumeMeta"_s, u"support"_s, u"volume:12"_s, u"preout"_s, u"tick"_s, u"volumeMeta"_s,
                u"support"_s, u"volume:12"_s, u"preout"_s});
        row("state check", "{'messageType':'state_check'}", {u"health"_s, u"accounts:"_s});
        row("play state refresh", "{'messageType':'current_play_state_refresh'}",
            {u"tick"_s, u"recent"_s, u"accounts:"_s});
        // The service arrives as "qobuz" and is logged as "QOBUZ", so the name is upper-cased on
        // the way. Messages that name no service log "accounts:" with nothing after the colon.
        row("a login on the streamer names its service",
            "{'messageType':'user_login_noti','playerType':'qobuz'}", {u"accounts:QOBUZ"_s});
        row("a login change without a service", "{'messageType':'login_state_change'}",
            {u"accounts:"_s});
        row("forced update shown", "{'messageType':'show_update_force_type_noti'}",
            {u"ui:force=1,storage=0"_s});
        // Without a menu in the message the menu is read twice within the 3 s. The rows with a
        // menu in the body expect a single "menu:" line and no read.
        row("app installed", "{'messageType':'app_install_finish'}", {u"menu"_s, u"menu"_s});
        row("home menu changed", "{'messageType':'home_menu_change'}", {u"menu"_s, u"menu"_s});
        // The menu the message carries is applied as it is, and not read again.
        row("home menu changed, its menu under data",
            "{'messageType':'home_menu_change','data':[{'menu':'MUSIC','status':1},"
            "{'menu':'TIDAL','status':0}]}",
            {u"menu:MUSIC:1,TIDAL:0"_s});
        // A null under data does not end the search for a menu: the list is then found in
        // dataObj.menuArr.
        row("home menu changed, its menu under dataObj",
            "{'messageType':'home_menu_change','data':null,'dataObj':{'menuArr':"
            "[{'menu':'QOBUZ','status':1}]}}",
            {u"menu:QOBUZ:1"_s});
        // An empty list under data counts as no menu, so the top-level menuArr is used instead.
        // Its status is the text '1' and is logged like the number 1.
        row("home menu changed, an empty list under data",
            "{'messageType':'home_menu_change','data':[],'menuArr':[{'menu':'CD','status':'1'}]}",
            {u"menu:CD:1"_s});
        // The storage flag is raised only when the message lists a storage. The forced media
        // refresh, media:1, follows in both rows, so an empty list still refreshes the tabs.
        row("new storage", "{'messageType':'new_storage_noti','dataObj':[{'name':'USB'}]}",
            {u"ui:force=0,storage=1"_s, u"media:1"_s});
        row("new storage, empty list", "{'messageType':'new_storage_noti','dataObj':[]}",
            {u"media:1"_s});
        row("track rescan", "{'messageType':'new_db_track_rescan'}", {u"images"_s, u"media:1"_s});
        // With no art entries in dataObj there is nothing to evict or replace, and just the
        // refresh is left; albumRescanEvictsEachArtOnce covers a message that has them.
        row("album rescan without art", "{'messageType':'new_db_album_rescan','dataObj':{}}",
            {u"media:1"_s});
        row("recognised song", "{'messageType':'shazam_result_noti'}", {u"shazam"_s, u"tick"_s});
        // Closing the pop-up resets both flags first, and only then are volume, amp and play state
        // read again.
        row("abnormal pop-up closed", "{'messageType':'abnormal_popup_close_noti'}",
            {u"ui:force=0,storage=0"_s, u"volumeMeta"_s, u"support"_s, u"volume:12"_s, u"amp"_s,
                u"tick"_s});
        row("subtitle changed", "{'messageType':'dovarude_vozezav_subtitle_change'}",
            {u"subtitle:1"_s});
        row("classical app plays", "{'messageType':'dovarude_vozezav_play_event'}", {u"tick"_s});
        row("classical app sets the queue", "{'messageType':'dovarude_vozezav_set_queue'}",
            {u"tick"_s});
        // This row and the next expect no action at all, yet the test still requires their types
        // to be published for other subscribers.
        row("classical app download", "{'messageType':'dovarude_vozezav_download_event'}", {});
        row("left to listeners", "{'messageType':'queue_play'}", {});
    }
    void notificationsReachTheirHolders()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, actions);
        CoordinatorRig rig;
        rig.receive(body);
        // Three seconds outlast the delays measured elsewhere in this class, 300 ms for ticks, 600
        // ms for "recent" and 1 s for accounts, so delayed lines are in the log before it is
        // compared.
        rig.clock.advance(3s);
        QCOMPARE(rig.log, actions);
        // The expected type is trimmed here because the bus must carry the cleaned name: '
        // play_state_change ' is published as "play_state_change".
        const QString type
            = QString::fromStdString(Json::parse(body.toStdString())["messageType"]).trimmed();
        QCOMPARE(rig.published, QStringList{type});
    }

    // While the user holds a volume key, the streamer's volume reports do not move the volume
    // being set; its capabilities are still taken.
    void aVolumeKeyHoldKeepsReportedVolumesOut_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("actions");
        QTest::addRow("reported volume")
            << sq("{'messageType':'volume_change','volume':35}") << QStringList{};
        // During a hold even the capability reads are left out for this message, since they would
        // only have served the volume re-read.
        QTest::addRow("volume to re-read")
            << sq("{'messageType':'volume_change'}") << QStringList{};
        // Compared with the same message outside a hold, exactly the two volume:12 lines are gone;
        // volumeMeta, support, preout and the tick keep their places.
        QTest::addRow("output change")
            << sq("{'messageType':'out_put_change'}")
            << QStringList{u"volumeMeta"_s, u"support"_s, u"preout"_s, u"tick"_s, u"volumeMeta"_s,
                   u"support"_s, u"preout"_s};
    }
    void aVolumeKeyHoldKeepsReportedVolumesOut()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, actions);
        CoordinatorRig rig;
        rig.output.held = true;
        rig.receive(body);
        rig.clock.advance(3s);
        QCOMPARE(rig.log, actions);
        QCOMPARE(rig.published.size(), 1);
    }

    // A burst of reports re-reads the accounts once, 1 s after the last, at the connected
    // streamer's control base; a login report re-reads them at once.
    void accountReReadsAreMergedAndGoToTheConnectedStreamer()
    {
        // The state check at 0 ms alone would be due at 1000 ms. The second report at 600 ms moves
        // that to 1600 ms, so nothing is logged at 1599 ms and one re-read at 1600 ms.
        CoordinatorRig rig;
        rig.receive(sq("{'messageType':'state_check'}"));
        rig.clock.advance(600ms);
        rig.receive(sq("{'messageType':'current_play_state_refresh'}"));
        rig.clock.advance(999ms);
        QCOMPARE(rig.log.count(u"accounts:"_s), 0);
        rig.clock.advance(1ms);
        QCOMPARE(rig.log.count(u"accounts:"_s), 1);
        rig.receive(sq("{'messageType':'user_login_noti','playerType':'ORVIA'}"));
        QCOMPARE(rig.log.count(u"accounts:ORVIA"_s), 1);
        const QString base = rig.link.device.controlApiBase().value_or(QString());
        // One base is recorded per re-read: the merged one and the immediate one of the login. A
        // third entry would mean the two reports had not been merged.
        QCOMPARE(rig.resync.accountBases, (QStringList{base, base}));
    }

    // Only the connected streamer's messages on the state path are acted on and republished.
    void untrustedMessagesAreDropped_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("actions");
        // A message from an address other than the connected streamer's leaves one trace, a "lan:"
        // line with the sender. With no streamer connected, the next row expects the same sender
        // to leave none.
        QTest::addRow("another streamer") << true << u"127.0.0.99"_s << u"/device_state_noti"_s
                                          << QStringList{u"lan:127.0.0.99"_s};
        QTest::addRow("no streamer connected")
            << false << u"127.0.0.99"_s << u"/device_state_noti"_s << QStringList{};
        QTest::addRow("no sender") << true << QString() << u"/device_state_noti"_s << QStringList{};
        QTest::addRow("another path") << true << u"streamer"_s << u"/other"_s << QStringList{};
    }
    void untrustedMessagesAreDropped()
    {
        QFETCH(bool, connected);
        QFETCH(QString, from);
        QFETCH(QString, path);
        QFETCH(QStringList, actions);
        CoordinatorRig rig;
        if (!connected)
            rig.link.device = {};
        // The rig picks its streamer address when it is built, after the rows are written, so the
        // word "streamer" in a row stands for that address. The "another path" row needs it to
        // show that the path alone is enough to drop a message.
        const QString sender = from == u"streamer"_s ? rig.streamer.toString() : from;
        rig.receive(sq("{'messageType':'music_start'}"), sender, path);
        rig.clock.advance(1s);
        QCOMPARE(rig.log, actions);
        QVERIFY(rig.published.isEmpty());
    }

    void healthErrorAddsAFastPoll_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("actions");
        // While the monitor says offline, even a message of unknown type makes the coordinator ask
        // for a health poll.
        QTest::addRow("unknown type")
            << sq("{'messageType':'whatever'}") << QStringList{u"health"_s};
        // A state check asks for a poll of its own, so the offline rule must not add a second
        // "health" line.
        QTest::addRow("state check polls once")
            << sq("{'messageType':'state_check'}") << QStringList{u"health"_s, u"accounts:"_s};
    }
    void healthErrorAddsAFastPoll()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, actions);
        CoordinatorRig rig;
        rig.monitor.state.status = DeviceHealthStatus::Offline;
        rig.receive(body);
        rig.clock.advance(1s);
        QCOMPARE(rig.log, actions);
        QCOMPARE(rig.published.size(), 1);
    }

    // Messages arrive at 0, 50 and 100 ms and each ticks at once, without throttling. The "recent"
    // line is due 600 ms after the last: absent at 699 ms, there once at 700 ms.
    void burstsAreMerged()
    {
        CoordinatorRig rig;
        for (int i = 0; i < 3; ++i) {
            rig.receive(sq("{'messageType':'play_state_change'}"));
            rig.clock.advance(50ms);
        }
        rig.clock.advance(549ms);
        QCOMPARE(rig.log, (QStringList{u"tick"_s, u"tick"_s, u"tick"_s}));
        rig.clock.advance(1ms);
        QCOMPARE(rig.log.count(u"recent"_s), 1);
    }

    // A throttled tick comes at most every 300 ms; requests in between share one delayed tick.
    void throttledTicksShareOneDelayedTick()
    {
        // The tick of music_start at 0 ms opens the 300 ms window. The output changes at 50 and
        // 150 ms both fall inside it, so there is still one tick at 299 ms and a second at 300 ms.
        CoordinatorRig rig;
        rig.receive(sq("{'messageType':'music_start'}"));
        rig.clock.advance(50ms);
        rig.receive(sq("{'messageType':'out_put_change'}"));
        rig.clock.advance(100ms);
        rig.receive(sq("{'messageType':'out_put_change'}"));
        rig.clock.advance(149ms);
        QCOMPARE(rig.log.count(u"tick"_s), 1);
        rig.clock.advance(1ms);
        QCOMPARE(rig.log.count(u"tick"_s), 2);
        // The further 2 s show that the second request did not queue a tick of its own.
        rig.clock.advance(2s);
        QCOMPARE(rig.log.count(u"tick"_s), 2);
    }

    // A recognised song is shown by a throttled tick: reports close behind a tick share one
    // delayed tick, 300 ms after it.
    void recognisedSongsTickAtMostEvery300ms()
    {
        // The timeline is that of the test above. The full log at 299 ms also shows that each
        // "shazam" line is written at once and only the tick waits.
        CoordinatorRig rig;
        rig.receive(sq("{'messageType':'music_start'}"));
        rig.clock.advance(50ms);
        rig.receive(sq("{'messageType':'shazam_result_noti'}"));
        rig.clock.advance(100ms);
        rig.receive(sq("{'messageType':'shazam_result_noti'}"));
        rig.clock.advance(149ms);
        QCOMPARE(rig.log, (QStringList{u"tick"_s, u"shazam"_s, u"shazam"_s}));
        rig.clock.advance(1ms);
        QCOMPARE(rig.log.count(u"tick"_s), 2);
        rig.clock.advance(2s);
        QCOMPARE(rig.log.count(u"tick"_s), 2);
    }

    // A rescan that replaced album art evicts every old and new art once per message, tells
    // the screens which art replaced which, and then refreshes the media tabs.
    void albumRescanEvictsEachArtOnce()
    {
        CoordinatorRig rig;
        const QString arts
            = rig.link.device.musicApiBase().value_or(QString()) + u"/v1/albumarts/"_s;
        // The entries cover one case each: a plain replacement, a new art without an old one, text
        // in place of an entry, an old art equal to the new one, and an old art that yields no
        // path.
        rig.receive(sq("{'messageType':'new_db_album_rescan','dataObj':{'#aml':["
                       "{'old':'AAEC','new':'AAED'},{'new':'AAED'},'not an entry',"
                       "{'old':'AAED','new':'AAED'},{'old':'!!','new':'AAEE'}]}}"));
        rig.clock.advance(1s);
        // The log mixes evictions, replacements and the refresh, so the lines of one kind are
        // picked out by prefix with their order kept.
        const auto starting = [&rig](const QString &prefix) {
            QStringList lines;
            for (const QString &line : std::as_const(rig.log)) {
                if (line.startsWith(prefix))
                    lines.append(line);
            }
            return lines;
        };
        // AAED appears in three entries but is evicted once. Evictions name the full address below
        // the streamer's music base, while the "replaced:" lines carry only the path from /v1 on.
        QCOMPARE(starting(u"evict:"_s),
            (QStringList{u"evict:"_s + arts + u"01/0102/0"_s, u"evict:"_s + arts + u"01/0103/0"_s,
                u"evict:"_s + arts + u"01/0104/0"_s}));
        // Only entries with an old art that differs from the new one are announced. The old art
        // '!!' has no path, so its line has nothing before the last '>', but the replacement is
        // still reported.
        QCOMPARE(starting(u"replaced:"_s),
            (QStringList{u"replaced:AAEC>AAED /v1/albumarts/01/0102/0>/v1/albumarts/01/0103/0"_s,
                u"replaced:!!>AAEE >/v1/albumarts/01/0104/0"_s}));
        QCOMPARE(rig.log.last(), u"media:1"_s);
    }

    // The menu-change lines name what the message carried and the menu it applied.
    void homeMenuChangeSaysWhatItApplies()
    {
        CoordinatorRig rig;
        // The debug lines have to be switched on, as ignoreMessage() fails the test when an
        // expected message never comes.
        QLoggingCategory::setFilterRules(u"orvia.noti.debug=true"_s);
        // Filter rules hold for the whole process, and a failing QCOMPARE returns early; the guard
        // resets them on that way out too.
        const auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules({}); });
        // Expected messages must be registered before receive() causes them. The keys are listed
        // in the order of the body, and dataObj holds text here, so the menu has to come from
        // data.
        QTest::ignoreMessage(QtDebugMsg,
            "[noti] home_menu_change bodyKeys=messageType,dataObj,data dataType=list "
            "dataObjType=text");
        QTest::ignoreMessage(
            QtDebugMsg, "[noti] home_menu_change apply payload menus=MUSIC:1,TIDAL:0");
        rig.receive(sq("{'messageType':'home_menu_change','dataObj':'x','data':"
                       "[{'menu':'MUSIC','status':1},{'menu':'TIDAL','status':0}]}"));
        rig.clock.advance(2s);
        QCOMPARE(rig.log, (QStringList{u"menu:MUSIC:1,TIDAL:0"_s}));
    }

    // The media screens' own refresh after a rescan drops the decoded pictures as well, at
    // once or after the delay it asks for.
    void mediaLibraryRefreshDropsThePictures()
    {
        CoordinatorRig rig;
        // Called without a delay, the pictures are dropped before the clock moves, and the tab
        // refresh follows by 300 ms.
        rig.coordinator.refreshAfterMediaLibraryDbChange();
        QCOMPARE(rig.log, QStringList{u"images"_s});
        rig.clock.advance(300ms);
        QCOMPARE(rig.log, (QStringList{u"images"_s, u"media:1"_s}));
        rig.log.clear();
        // With a delay of 2 s both steps wait: nothing is logged at 1999 ms, and both lines are
        // there at 2000 ms, with no further pause between them.
        rig.coordinator.refreshAfterMediaLibraryDbChange(2s);
        rig.clock.advance(1999ms);
        QVERIFY(rig.log.isEmpty());
        rig.clock.advance(1ms);
        QCOMPARE(rig.log, (QStringList{u"images"_s, u"media:1"_s}));
    }

    // Ports taken by another program suspend binding for 30 s instead of retrying at once.
    void portsInUseBackOff()
    {
        // These are real sockets on fixed loopback ports. Another process that holds 9001 or 9284,
        // such as a second run of this test, makes the listen() checks fail.
        CoordinatorRig rig;
        QTcpServer first;
        QTcpServer second;
        QVERIFY(first.listen(QHostAddress::LocalHost, DeviceNotiServer::PrimaryPort));
        QVERIFY(second.listen(QHostAddress::LocalHost, DeviceNotiServer::SecondaryPort));
        // Ports in use are not an error of sync(): it ends normally and the empty boundKey() is
        // what shows that nothing is bound.
        QVERIFY(!run(rig.coordinator.sync()).error);
        QVERIFY(rig.coordinator.boundKey().isEmpty());
        // The ports are freed before the clock moves, so the refusal at 29 s can only come from
        // the pause. At 30 s the same call binds.
        first.close();
        second.close();
        rig.clock.advance(29s);
        QVERIFY(!run(rig.coordinator.sync()).error);
        QVERIFY(!rig.server.isRunning());
        rig.clock.advance(1s);
        QVERIFY(!run(rig.coordinator.sync()).error);
        QCOMPARE(rig.server.ports(), (QSet<int>{9001, 9284}));
    }

    // The streamer may name one more port; it is taken only when it is a free user port.
    void namedPortIsCheckedBeforeBinding_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("key");
        // The reply gives the port as text and it is still taken. The key is the streamer's
        // address, a '|' and the ports joined by commas, so this row ends in "|9001,9284,9400".
        QTest::addRow("numeric text") << sq("{'port':'9400'}") << u"|9001,9284,9400"_s;
        QTest::addRow("none named") << sq("{}") << u"|9001,9284"_s;
        // 80 lies below 1024, where ports are privileged, and 70000 in the next row is above
        // 65535, the highest port there is. Either way the two standard ports are still bound.
        QTest::addRow("privileged") << sq("{'port':80}") << u"|9001,9284"_s;
        QTest::addRow("too large") << sq("{'port':70000}") << u"|9001,9284"_s;
        // 9283 is free of both range limits but is listed in the rig's ownPorts, so it is refused.
        QTest::addRow("the control port") << sq("{'port':9283}") << u"|9001,9284"_s;
        QTest::addRow("not an object") << sq("[9400]") << u"|9001,9284"_s;
    }
    void namedPortIsCheckedBeforeBinding()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, key);
        CoordinatorRig rig;
        rig.link.announceReply = Json::parse(reply.toStdString());
        QVERIFY(!run(rig.coordinator.sync()).error);
        QCOMPARE(rig.coordinator.boundKey(), rig.streamer.toString() + key);
        // Dropping the leading '|' leaves the port list, so one column checks both the key and
        // what the server really listens on.
        QStringList parts = key.mid(1).split(u',');
        QSet<int> ports;
        for (const QString &port : parts)
            ports.insert(port.toInt());
        QCOMPARE(rig.server.ports(), ports);
    }

    // After a trip to the background the listener is checked again once the health monitor's
    // new verdict says the streamer is online.
    void returnFromBackgroundSyncsWhenOnline_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("verdictAfterMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("synced");
        const int online = int(DeviceHealthStatus::Online);
        QTest::addRow("online again") << true << 1000 << online << true;
        QTest::addRow("offline") << true << 1000 << int(DeviceHealthStatus::Offline) << false;
        // A resume with no AppHiddenEvent before it must not sync, even though the verdict is
        // online.
        QTest::addRow("never went away") << false << 1000 << online << false;
        // The verdict is online here too, but at 20001 ms the coordinator is expected to have
        // stopped waiting for it.
        QTest::addRow("verdict too late") << true << 20'001 << online << false;
    }
    void returnFromBackgroundSyncsWhenOnline()
    {
        QFETCH(bool, hidden);
        QFETCH(int, verdictAfterMs);
        QFETCH(int, status);
        QFETCH(bool, synced);
        CoordinatorRig rig;
        if (hidden)
            rig.events.publish(AppHiddenEvent{});
        rig.events.publish(AppResumedEvent{});
        rig.clock.settle();
        // The monitor starts its new check, then gives its verdict.
        rig.monitor.state.checked = false;
        // This call reports a check still running: checked is false, so it must not be taken for
        // the verdict. The call after the delay brings the real one.
        rig.coordinator.onHealthChanged();
        rig.clock.advance(std::chrono::milliseconds(verdictAfterMs));
        rig.monitor.state = {.status = DeviceHealthStatus(status), .checked = true};
        rig.coordinator.onHealthChanged();
        rig.clock.advance(1s);
        QCOMPARE(rig.link.announced, synced ? 1 : 0);
        // contains() compares whole lines, so this is the plain menu read and not a "menu:" line
        // with a menu applied.
        QCOMPARE(rig.log.contains(u"menu"_s), synced);
    }

    // The streamer answers the announcement with its home menu: the menu sync gets it as it
    // is (no read of its own); an answer without one hands nothing on.
    void theAnnouncementsMenuGoesToTheMenuSync_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("actions");
        QTest::addRow("menu under menuArr")
            << sq("{'code':200,'port':9001,'menuArr':[{'menu':'MUSIC','status':1},"
                  "{'menu':'TIDAL','status':0}]}")
            << QStringList{u"menu:MUSIC:1,TIDAL:0"_s, u"updateCheck"_s};
        QTest::addRow("menu under data") << sq("{'data':[{'menu':'QOBUZ','status':1}]}")
                                         << QStringList{u"menu:QOBUZ:1"_s, u"updateCheck"_s};
        // An answer without a menu, or with an empty one as in the next row, leaves only the
        // update check. The comparison is exact, so a menu read in its place would fail.
        QTest::addRow("no menu") << sq("{'code':200,'port':9001}") << QStringList{u"updateCheck"_s};
        QTest::addRow("an empty menu") << sq("{'menuArr':[]}") << QStringList{u"updateCheck"_s};
    }
    void theAnnouncementsMenuGoesToTheMenuSync()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, actions);
        CoordinatorRig rig;
        rig.link.announceReply = Json::parse(reply.toStdString());
        QVERIFY(!run(rig.coordinator.sync()).error);
        // settle() is called without advancing the clock, so the menu and the update check must
        // not depend on a delay.
        rig.clock.settle();
        QCOMPARE(rig.log, actions);
    }

    // The second call finds the server already running and must announce again all the same. Once
    // disconnected, sync() still ends without error but the count stays at 2.
    void syncAnnouncesOnEveryCallWhileConnected()
    {
        CoordinatorRig rig;
        QVERIFY(!run(rig.coordinator.sync()).error);
        QVERIFY(!run(rig.coordinator.sync()).error);
        QCOMPARE(rig.link.announced, 2);
        QVERIFY(rig.server.isRunning());
        rig.link.device = {};
        QVERIFY(!run(rig.coordinator.sync()).error);
        QCOMPARE(rig.link.announced, 2);
    }

    // The streamer's push over a real loopback socket reaches the bus; another sender's only
    // tells the health monitor where it came from.
    void pushedNotificationsReachTheBus()
    {
        CoordinatorRig rig;
        // sync() has to come first, since it opens port 9001. The lines it logs are cleared so
        // that the exact comparison below sees only the pushes.
        QVERIFY(!run(rig.coordinator.sync()).error);
        rig.log.clear();
        const QByteArray body = sq("{'messageType':'music_start'}");
        const QByteArray request = "POST /device_state_noti HTTP/1.1\r\nHost: x\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        const QHostAddress app(QHostAddress::LocalHost);
        const QHostAddress stranger = nextLoopbackAddress();
        // The stranger gets status 200 like the streamer does; the message is dropped only
        // afterwards, by its source address. That is why the two pushes send identical bytes from
        // different loopback addresses.
        QCOMPARE(FakeStreamer::pushRaw(stranger, app, 9001, request).status, 200);
        rig.clock.advance(1s);
        QVERIFY(rig.published.isEmpty());
        QCOMPARE(rig.log, QStringList{u"lan:"_s + stranger.toString()});
        QCOMPARE(FakeStreamer::pushRaw(rig.streamer, app, 9001, request).status, 200);
        rig.clock.advance(1s);
        QCOMPARE(rig.published, QStringList{u"music_start"_s});
        QVERIFY(rig.log.contains(u"tick"_s));
    }
};

ORVIA_TEST(DeviceNotiCoordinatorTest)

} // namespace orvia::test

#include "device_noti_coordinator_test.moc"
