#include "core/device_connection_store.h"
#include "core/json.h"
#include "data/discovery/mdns_device_cache.h"
#include "data/discovery/network_interface_source.h"
#include "data/discovery/search_datagram.h"
#include "device_lab_rig.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "real_time_wait.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QFile>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace device_search_connect_detail {

// The computer's own interfaces, as the app lists them; mDNS by the app's own queries.
class LanOfTheLab final : public SystemNetworkInterfaceSource
{
public:
    [[nodiscard]] MdnsTransportOptions mdnsTransport() const override { return {}; }
};

} // namespace device_search_connect_detail

using namespace device_search_connect_detail;

// The device search as the user meets it, end to end: the app's own start-up and composition
// root, the search screen its app object makes, and a streamer on a LAN of the test's own,
// found over mDNS by the app's discovery and connected through the app's one device switch.
class DeviceSearchConnectTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<StreamerLab> m_lab;

    static QString normalizedId(const QString &id)
    {
        return MdnsDeviceCache::normalizeDeviceId(id);
    }

    // Pumps until the app is connected to the lab's streamer and the screen's connect is over.
    bool awaitConnected(AppRig &rig, const DeviceSearchScreenController &screen)
    {
        return rig.pump(
            [&] {
                return rig.root().connection().ip == m_lab->streamerIp() && !screen.isConnecting();
            },
            30s);
    }

    // The card of the lab's streamer, -1 while there is none.
    int streamerCard(const DeviceSearchScreenController &screen) const
    {
        const QList<DiscoveredDevice> shown = screen.shownDevices();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown.at(i).ip == m_lab->streamerIp())
                return int(i);
        }
        return -1;
    }

    // The streamer the app is connected to, in memory and in the settings file, is the lab's.
    void verifySavedStreamer(AppRig &rig)
    {
        const FakeStreamerState &fake = m_lab->streamer.state();
        const DeviceConnection connected = rig.root().connectionBloc().connection();
        QCOMPARE(connected.ip, m_lab->streamerIp());
        QCOMPARE(normalizedId(connected.deviceId.value_or(QString())), normalizedId(fake.deviceId));
        QCOMPARE(connected.name, fake.deviceName);
        QCOMPARE(connected.useHttps, true);
        QCOMPARE(connected.orviaToken, fake.deviceToken);

        QVERIFY(rig.prefs.flush());
        const DeviceConnection saved = DeviceConnectionStore(*rig.prefs).load();
        QCOMPARE(saved.ip, m_lab->streamerIp());
        QCOMPARE(normalizedId(saved.deviceId.value_or(QString())), normalizedId(fake.deviceId));
        const std::optional<Json> file = parseJson(rig.prefs.preferenceFileBytes());
        QVERIFY(file);
        const Json *savedIp = member(*file, "device.ip");
        QVERIFY(savedIp);
        QCOMPARE(stringValue(*savedIp), std::optional<QString>(m_lab->streamerIp()));
    }

    // Whether this process's network has a route to everywhere (Linux's routing table).
    static bool hasDefaultRoute()
    {
        QFile routes(u"/proc/net/route"_s);
        if (!routes.open(QIODevice::ReadOnly))
            return false;
        const QList<QByteArray> lines = routes.readAll().split('\n');
        for (const QByteArray &line : lines.mid(1)) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 1 && fields.at(1) == "00000000")
                return true;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_lab = std::make_unique<StreamerLab>();
        if (!m_lab->unavailableReason().isEmpty())
            QSKIP(qPrintable(m_lab->unavailableReason()));
    }
    void cleanupTestCase() { m_lab.reset(); }
    void init() { m_lab->streamer.clearRequests(); }

    // The search lists the announced streamer with what it announced; choosing its card and
    // Done switches the app to it over HTTPS (the streamer's certificate chains to the trusted
    // streamer root), fetches its token and saves it.
    void announcedStreamerIsListedConnectedAndSaved()
    {
        AppRig rig(*m_lab);
        QVERIFY2(rig.isStarted(), qPrintable(rig.startUp->errorText()));
        QCOMPARE(rig.root().initialLocation(), u"/search"_s);
        QObject page;
        DeviceSearchScreenController *screen = rig.app->deviceScreens().createSearchScreen(&page);
        QVERIFY(screen);

        QVERIFY2(rig.pump([&] { return streamerCard(*screen) >= 0; }, 20s),
            "the search did not list the lab's streamer");
        const int card = streamerCard(*screen);
        const DiscoveredDevice listed = screen->shownDevices().at(card);
        QCOMPARE(listed.name, m_lab->streamer.state().deviceName);
        QCOMPARE(listed.deviceType, m_lab->streamer.state().deviceType);
        QCOMPARE(normalizedId(listed.deviceID), normalizedId(m_lab->streamer.state().deviceId));
        QCOMPARE(screen->myIp(), m_lab->lab->hostAddress());

        screen->selectCard(card);
        QVERIFY(screen->isDoneEnabled());
        screen->done();
        QVERIFY2(awaitConnected(rig, *screen), "the switch to the lab's streamer did not finish");
        QCOMPARE(rig.root().deviceHealthBloc().state().status, DeviceHealthStatus::Online);
        verifySavedStreamer(rig);
        QVERIFY(!m_lab->streamer.requestsTo(u"/device_get_info"_s).isEmpty());
        QVERIFY(!m_lab->streamer.requestsTo(u"/check_server"_s).isEmpty());
        QVERIFY(rig.app->toastBloc().message().isEmpty());
    }

    // An address typed by hand and submitted is probed over the lab and connected, whether the
    // search has listed the streamer by then or not.
    void typedAddressIsConnected()
    {
        AppRig rig(*m_lab);
        QVERIFY2(rig.isStarted(), qPrintable(rig.startUp->errorText()));
        QObject page;
        DeviceSearchScreenController *screen = rig.app->deviceScreens().createSearchScreen(&page);
        QVERIFY(screen);

        screen->filterChanged(m_lab->streamerIp());
        screen->submitted(m_lab->streamerIp());
        QVERIFY2(awaitConnected(rig, *screen), "the switch to the typed address did not finish");
        verifySavedStreamer(rig);
    }

    // A streamer switched to is told this computer's address by the account sync once, after
    // it has read the streamer's logins, and asked once to look for a firmware update; that
    // binds the listener for it. The change of connection itself announces nothing.
    void aNewStreamerIsAnnouncedOnceItsLoginsAreRead()
    {
        AppRig rig(*m_lab);
        QVERIFY2(rig.isStarted(), qPrintable(rig.startUp->errorText()));
        QObject page;
        DeviceSearchScreenController *screen = rig.app->deviceScreens().createSearchScreen(&page);
        QVERIFY(screen);
        screen->submitted(m_lab->streamerIp());
        QVERIFY2(awaitConnected(rig, *screen), "the switch to the typed address did not finish");

        const auto indexesOf = [this](const QString &path) {
            QList<qsizetype> found;
            const QList<FakeStreamerRequest> &requests = m_lab->streamer.requests();
            for (qsizetype i = 0; i < requests.size(); ++i) {
                if (requests.at(i).request.path == path)
                    found.append(i);
            }
            return found;
        };
        // The firmware check follows the account sync's announcement.
        const auto &status = rig.serviceLocator.get<DeviceAccountSyncStatus>();
        QVERIFY2(rig.pump(
                     [&] {
                         return status.isServiceSessionsReady()
                             && !indexesOf(u"/device_update_check"_s).isEmpty();
                     },
                     20s),
            "the account sync did not re-register the app");
        // A second announcement would follow within moments: a while longer on the sockets.
        static_cast<void>(rig.pump([] { return false; }, 1500ms));
        const QList<qsizetype> announced = indexesOf(u"/device_connected"_s);
        const QList<qsizetype> loginReads = indexesOf(u"/get_orvia_user_info"_s);
        QVERIFY(!loginReads.isEmpty());
        QCOMPARE(announced.size(), 1);
        QVERIFY(loginReads.first() < announced.first());
        QCOMPARE(indexesOf(u"/device_update_check"_s).size(), 1);
    }

    // A LAN without a default route: the lab's link is all this process's network holds. The
    // search over the computer's interfaces as the app reads them (its own mDNS queries over
    // every interface; the system's daemon would browse the machine's real network) lists the
    // streamer, as an address typed by hand reaches it.
    void aLanWithoutADefaultRouteIsSearched()
    {
        QVERIFY2(!hasDefaultRoute(), "the lab's network has a default route");
        LanOfTheLab system;
        AppRig rig(*m_lab, &system);
        QVERIFY2(rig.isStarted(), qPrintable(rig.startUp->errorText()));
        QObject page;
        DeviceSearchScreenController *screen = rig.app->deviceScreens().createSearchScreen(&page);
        QVERIFY(screen);
        QVERIFY2(rig.pump([&] { return streamerCard(*screen) >= 0; }, 20s),
            "the search did not list the lab's streamer");
        QCOMPARE(screen->myIp(), m_lab->lab->hostAddress());
    }

    // A LAN without a default route has no route for the limited broadcast: the search's
    // datagram to it goes out by each of the computer's interfaces, and reaches the LAN.
    void theSearchBroadcastReachesALanWithoutADefaultRoute()
    {
        QVERIFY2(!hasDefaultRoute(), "the lab's network has a default route");
        QUdpSocket listener;
        QVERIFY(listener.bind(QHostAddress(QHostAddress::AnyIPv4), discovery::SearchPort,
            QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        const SystemNetworkInterfaceSource system;
        const QList<int> interfaces = system.limitedBroadcastInterfaces();
        QVERIFY(!interfaces.isEmpty());
        QObject context;
        discovery::SearchSocket search;
        QVERIFY(!search.open(QHostAddress(QHostAddress::AnyIPv4), &context, {}));
        FakeClock clock;
        search.sendRepeatedly({u"255.255.255.255"_s}, clock, interfaces);
        QVERIFY2(waitForFake([&] { return listener.hasPendingDatagrams(); },
                     scaledBudget(std::chrono::seconds(10))),
            "the search datagram did not reach the LAN");
        QCOMPARE(listener.receiveDatagram().data(), QByteArray("SEARCH_DEVICE"));
        search.close();
    }

    // Nobody answers at a typed address of the LAN: the user is told, nothing is saved and the
    // screen can connect again.
    void typedAddressWithoutStreamerIsReported()
    {
        AppRig rig(*m_lab);
        QVERIFY2(rig.isStarted(), qPrintable(rig.startUp->errorText()));
        QObject page;
        DeviceSearchScreenController *screen = rig.app->deviceScreens().createSearchScreen(&page);
        QVERIFY(screen);

        const QString nobody = m_lab->lab->address(77);
        screen->filterChanged(nobody);
        screen->submitted(nobody);
        QVERIFY2(
            rig.pump(
                [&] { return rig.app->toastBloc().message() == u"device_search_ip_not_found"_s; },
                15s),
            qPrintable(u"toast: "_s + rig.app->toastBloc().message()));
        QVERIFY(!screen->isConnecting());
        QVERIFY(!rig.root().connection().isConnected());
        QVERIFY(!DeviceConnectionStore(*rig.prefs).load().isConnected());
    }
};

ORVIA_TEST(DeviceSearchConnectTest)

} // namespace orvia::test

#include "device_search_connect_test.moc"
