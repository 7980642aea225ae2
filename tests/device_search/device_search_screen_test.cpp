#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "fake_device_discovery.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/core/health/device_connectivity_source.h"
#include "orvia_one/core/health/device_health_bloc.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/features/device_search/bloc/device_search_bloc.h"
#include "orvia_one/features/device_search/bloc/device_search_screen_controller.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "screen_fixture.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QSignalSpy>
#include <QTest>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace search_screen_test_detail {

QCoro::Task<> recordSwitch(QList<DiscoveredDevice> *switched, DeviceConnection *connection,
                           std::optional<Completer<>> gate, DiscoveredDevice device)
{
    switched->append(device);
    if (gate)
        co_await gate->future();
    *connection = DeviceConnection{.ip = device.ip, .deviceId = device.deviceID};
    co_return;
}

} // namespace search_screen_test_detail

// A search screen's controller over a fake discovery, a health monitor that never polls and a
// router standing on "/search" (over "/home", or as the first page).
struct SearchRig
{
    // `localIp`: this computer's address as the health monitor finds it ("" for none).
    explicit SearchRig(bool searchFirst = false, QString localIp = u"192.168.7.20"_s)
        : healthLocalIp(std::move(localIp))
    {
        registerDeviceSearchQmlTypes();
        health = std::make_unique<DeviceHealthBloc>(DeviceHealthBloc::Inputs{
            .connection = [this] { return connection; },
            .localAddress = [this](std::optional<QString>) { return answer(healthLocalIp); },
            .connectivity = &connectivity,
            .clock = &clock});
        clock.settle();
        health->add(DeviceHealthStopEvent{});
        clock.settle();
        router = createAppRouter(searchFirst ? u"/search"_s : u"/home"_s, {});
        if (!searchFirst)
            searchPage.emplace(router->push(u"/search"_s));
        clock.settle();
        discovery.localIp = u"192.168.7.20"_s;
    }

    ~SearchRig()
    {
        // The search's wait ends from the event loop once its screen is gone.
        controller.reset();
        clock.settle();
    }

    static QCoro::Task<std::optional<QString>> answer(QString address) { co_return address; }

    DeviceSearchScreenController &make()
    {
        controller = std::make_unique<DeviceSearchScreenController>(DeviceSearchScreenInputs{
            .discovery = &discovery,
            .connection = [this] { return connection; },
            .health = health.get(),
            .busy = &busy,
            .toasts = &toasts,
            .router = router.get(),
            .switchDevice = [this](DiscoveredDevice device) {
                return search_screen_test_detail::recordSwitch(&switched, &connection,
                                                               switchGate, std::move(device));
            },
            .resetToHome = [this] { resets++; },
            .events = &events,
            .recentDeviceId = [this] { return recentId; },
            .recentDeviceIp = [] { return QString(); },
            .appVersion = u"2.4.0"_s,
            .clock = &clock});
        clock.settle();
        return *controller;
    }

    FakeClock clock;
    QString healthLocalIp;
    EventController events;
    FakeDeviceDiscovery discovery;
    DeviceConnectivitySource connectivity;
    DeviceConnection connection;
    std::unique_ptr<DeviceHealthBloc> health;
    BusyController busy{&clock};
    ToastBloc toasts{&clock};
    std::unique_ptr<PlayerAwareGoRouter> router;
    std::optional<QCoro::Task<QVariant>> searchPage;
    QList<DiscoveredDevice> switched;
    // When set, a switch lasts until it is completed.
    std::optional<Completer<>> switchGate;
    QString recentId;
    int resets = 0;
    std::unique_ptr<DeviceSearchScreenController> controller;
};

class DeviceSearchScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedAddressIsProbedOnceAfterTheDebounce()
    {
        SearchRig rig;
        auto &screen = rig.make();
        screen.filterChanged(u"192.168.1.2"_s);
        rig.clock.advance(500);
        screen.filterChanged(u"192.168.1.20"_s);
        rig.clock.advance(799);
        QVERIFY(rig.discovery.fetched.isEmpty());
        rig.clock.advance(1);
        QCOMPARE(rig.discovery.fetched, QStringList{u"192.168.1.20"_s});
        screen.filterChanged(u"192.168.1.20 "_s);
        rig.clock.advance(1000);
        QCOMPARE(rig.discovery.fetched.size(), 1);
        screen.cleared();
        screen.filterChanged(u"192.168.1.20"_s);
        rig.clock.advance(800);
        QCOMPARE(rig.discovery.fetched.size(), 2);
    }

    void invalidAddressIsNotProbedAndDoneSaysNotFound_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addRow("leading zero") << u"192.168.01.2"_s;
        QTest::addRow("out of range") << u"256.1.1.1"_s;
    }

    void invalidAddressIsNotProbedAndDoneSaysNotFound()
    {
        QFETCH(QString, typed);
        SearchRig rig;
        auto &screen = rig.make();
        screen.filterChanged(typed);
        rig.clock.advance(1000);
        QVERIFY(rig.discovery.fetched.isEmpty());
        QVERIFY(screen.isDoneEnabled());
        screen.submitted(typed);
        rig.clock.settle();
        QCOMPARE(rig.toasts.message(), QString());
        screen.done();
        rig.clock.settle();
        QCOMPARE(rig.toasts.message(), qtTrId("device_search_ip_not_found"));
        QVERIFY(rig.switched.isEmpty());
    }

    void recentStreamerComesFirstAndWordsFilterByName()
    {
        SearchRig rig;
        rig.recentId = u"cc-33"_s;
        auto &screen = rig.make();
        const auto stream = rig.discovery.last();
        stream->add(streamer(u"10.0.0.5"_s, u"Hall"_s, u"AA11"_s));
        stream->add(streamer(u"10.0.0.6"_s, u"Den"_s, u"BB22"_s));
        stream->add(streamer(u"10.0.0.7"_s, u"Kitchen"_s, u"CC33"_s));
        QStringList titles;
        for (const QVariant &card : screen.cards())
            titles.append(card.toMap().value(u"title"_s).toString());
        QCOMPARE(titles, (QStringList{u"Kitchen"_s, u"Hall"_s, u"Den"_s}));
        screen.filterChanged(u"DEN"_s);
        QCOMPARE(screen.cards().size(), 1);
        QVERIFY(!screen.isDoneEnabled());
        rig.clock.advance(1000);
        QVERIFY(rig.discovery.fetched.isEmpty());
    }

    void doneConnectsTheSelectedCardWithoutAskingAgain()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.discovery.last()->add(streamer(u"10.0.0.5"_s, u"Hall"_s, u"AA11"_s));
        screen.selectCard(0);
        rig.clock.settle();
        QVERIFY(screen.isDoneEnabled());
        screen.done();
        rig.clock.settle();
        QCOMPARE(rig.switched.size(), 1);
        QCOMPARE(rig.switched.first().ip, u"10.0.0.5"_s);
        QVERIFY(rig.discovery.fetched.isEmpty());
        QCOMPARE(rig.resets, 1);
        QVERIFY(!screen.isConnecting());
    }

    void doneOnTheConnectedStreamerLeavesTheSearch()
    {
        SearchRig rig;
        rig.connection = DeviceConnection{.ip = u"10.0.0.5"_s, .deviceId = u"AA11"_s};
        auto &screen = rig.make();
        rig.discovery.last()->add(streamer(u"10.0.0.5"_s, u"Hall"_s, u"aa11"_s));
        QCOMPARE(rig.router->path(), u"/search"_s);
        screen.done();
        rig.clock.settle();
        QVERIFY(rig.switched.isEmpty());
        QCOMPARE(rig.router->path(), u"/home"_s);
    }

    // Back leaves the search for the page under it, but never empties the stack nor leaves a
    // connect halfway.
    void backReturnsToThePageBelowOnly()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.switchGate.emplace();
        rig.discovery.last()->add(streamer(u"10.0.0.5"_s, u"Hall"_s, u"aa11"_s));
        screen.selectCard(0);
        screen.done();
        rig.clock.settle();
        QVERIFY(screen.isConnecting());
        screen.backRequested();
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/search"_s);
        rig.switchGate->complete();
        rig.clock.settle();
        QVERIFY(!screen.isConnecting());
        screen.backRequested();
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/home"_s);

        SearchRig start(true);
        auto &first = start.make();
        first.backRequested();
        start.clock.settle();
        QCOMPARE(start.router->path(), u"/search"_s);
        start.searchPage.emplace(start.router->push(u"/search?edit=true"_s));
        start.clock.settle();
        first.backRequested();
        start.clock.settle();
        QCOMPARE(start.router->location(), u"/search"_s);
    }

    void addressChangeRestartsTheSearchHalfASecondLater()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.clock.settle();
        QCOMPARE(screen.myIp(), u"192.168.7.20"_s);
        const qsizetype searches = rig.discovery.streams.size();

        rig.discovery.localIp = u"10.1.1.7"_s;
        rig.events.publish(AppResumedEvent{});
        rig.clock.settle();
        QCOMPARE(screen.myIp(), u"10.1.1.7"_s);
        rig.clock.advance(499);
        QCOMPARE(rig.discovery.streams.size(), searches);
        rig.clock.advance(1);
        QCOMPARE(rig.discovery.streams.size(), searches + 1);

        // The same address again starts nothing.
        rig.events.publish(AppResumedEvent{});
        rig.clock.advance(1000);
        QCOMPARE(rig.discovery.streams.size(), searches + 1);
    }

    void connectWithoutALanAddressFailsAfterAPause()
    {
        SearchRig rig(false, QString());
        rig.discovery.localIp.reset();
        auto &screen = rig.make();
        rig.discovery.last()->add(streamer(u"10.0.0.5"_s, u"Hall"_s, u"AA11"_s));
        screen.selectCard(0);
        rig.clock.settle();
        screen.done();
        rig.clock.settle();
        QVERIFY(screen.isConnecting());
        rig.clock.advance(699);
        QCOMPARE(rig.toasts.message(), QString());
        rig.clock.advance(1);
        QCOMPARE(rig.toasts.message(), qtTrId("device_connect_fail"));
        QVERIFY(!screen.isConnecting());
        QVERIFY(rig.switched.isEmpty());
        QCOMPARE(rig.router->path(), u"/search"_s);
    }

    void accessPointCardConnectsThroughItsDeviceId()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.discovery.byId.insert(u"AA11"_s, streamer(u"10.0.0.9"_s, u"Hall"_s, u"AA11"_s));
        rig.discovery.answers.insert(u"10.0.0.9"_s, streamer(u"10.0.0.9"_s, u"Hall"_s, u"AA11"_s));
        rig.discovery.last()->add(streamer(u"0.0.0.0"_s, u"Setup"_s, u"AA11"_s));
        rig.discovery.last()->add(streamer(u"0.0.0.0"_s, u"Lost"_s, u"DD44"_s));
        screen.selectCard(0);
        rig.clock.settle();
        screen.done();
        rig.clock.settle();
        QCOMPARE(rig.switched.size(), 1);
        QCOMPARE(rig.switched.first().ip, u"10.0.0.9"_s);

        screen.selectCard(1);
        rig.clock.settle();
        screen.done();
        rig.clock.settle();
        QCOMPARE(rig.switched.size(), 1);
        QCOMPARE(rig.toasts.message(), qtTrId("device_search_ip_not_found"));
    }

    void unsupportedModelNeverReachesTheSwitch()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.discovery.answers.insert(u"10.0.0.8"_s,
                                     streamer(u"10.0.0.8"_s, u"Old"_s, u"EE55"_s, u"TK550"_s));
        screen.filterChanged(u"10.0.0.8"_s);
        screen.done();
        rig.clock.settle();
        QVERIFY(rig.switched.isEmpty());
    }

    void showsCardsAndTheComputersAddress()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.connection = DeviceConnection{.ip = u"10.0.0.6"_s, .deviceId = u"BB22"_s};
        const auto stream = rig.discovery.last();
        stream->add(streamer(u"10.0.0.5"_s, u"Living Room"_s, u"AA11"_s));
        stream->add(streamer(u"10.0.0.6"_s, u"Studio"_s, u"BB22"_s, u"TK2000"_s));
        screen.selectCard(1);
        rig.clock.settle();

        DeviceScreenFixture view;
        QVERIFY2(view.load(u"DeviceSearchScreen.qml"_s,
                           {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
                 qPrintable(view.errors));
        const QStringList texts = view.visibleTexts();
        QVERIFY2(texts.contains(u"192.168.7.20"_s), qPrintable(texts.join(u", "_s)));
        QVERIFY(texts.contains(u"Living Room"_s));
        QVERIFY(texts.contains(u"Orvia OS 3.1"_s));
        QVERIFY(texts.contains(u"Ver 2.4.0"_s));
        const QImage image = view.grab(u"search"_s);
        QVERIFY(!image.isNull());
        // One row of cards: the panel at its least height; a second row makes it grow.
        QQuickItem *panel = view.find(u"searchPanel"_s);
        QCOMPARE(panel->height(), 389.0);
        stream->add(streamer(u"10.0.0.7"_s, u"Kitchen"_s, u"CC33"_s));
        view.settle();
        QVERIFY2(panel->height() > 389.0 + 150, qPrintable(QString::number(panel->height())));
        view.grab(u"search_two_rows"_s);
        stream->add(streamer(u"10.0.0.8"_s, u"Hall"_s, u"DD44"_s));
        stream->add(streamer(u"10.0.0.9"_s, u"Den"_s, u"EE55"_s));
        stream->add(streamer(u"10.0.0.10"_s, u"Loft"_s, u"FF66"_s));
        stream->add(streamer(u"10.0.0.11"_s, u"Attic"_s, u"AB77"_s));
        view.settle();
        // The window is 700 high: the panel keeps a gap of 24 above and below.
        QCOMPARE(panel->height(), 700.0 - 48);

        screen.filterChanged(u"nothing matches"_s);
        view.settle();
        QVERIFY(view.visibleTexts().contains(qtTrId("device_search_scanning")));
        stream->close();
        rig.clock.settle();
        view.settle();
        QVERIFY(view.visibleTexts().contains(qtTrId("device_search_empty")));
        view.grab(u"search_empty"_s);
        // The Wi-Fi error picture from the resources.
        QQuickItem *icon = view.find(u"wifiErrorIcon"_s);
        QVERIFY(icon && icon->isVisible());
        QCOMPARE(icon->childItems().first()->property("status").toInt(), 1 /* Image.Ready */);

        // Escape, even from inside the field, is the screen's back.
        view.window.requestActivate();
        view.find(u"searchField"_s)->forceActiveFocus();
        QTest::keyClick(&view.window, Qt::Key_Escape);
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/home"_s);
    }

    // A streamer that answered with a certificate the app does not trust is named in place of
    // "No streamers found" once the search ends; it is never listed as a card to connect to.
    void untrustedStreamerIsNamedInsteadOfNoneFound()
    {
        SearchRig rig;
        auto &screen = rig.make();
        DeviceScreenFixture view;
        QVERIFY2(view.load(u"DeviceSearchScreen.qml"_s,
                     {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
            qPrintable(view.errors));
        const auto stream = rig.discovery.last();
        stream->addUntrusted(u"10.0.0.5"_s);
        view.settle();
        QVERIFY(view.visibleTexts().contains(qtTrId("device_search_scanning")));
        stream->close();
        rig.clock.settle();
        view.settle();
        const QString notice = qtTrId("device_search_untrusted_certificate").arg(u"10.0.0.5"_s);
        const QStringList texts = view.visibleTexts();
        QVERIFY2(texts.contains(notice), qPrintable(texts.join(u" | "_s)));
        QVERIFY(!texts.contains(qtTrId("device_search_empty")));
        QVERIFY(screen.cards().isEmpty());
        QVERIFY(!screen.isDoneEnabled());
        view.grab(u"search_untrusted_certificate"_s);
    }

    void connectingBarrierCoversTheScreenWhileTheSwitchRuns()
    {
        SearchRig rig;
        rig.switchGate.emplace();
        rig.discovery.answers.insert(u"10.0.0.9"_s, streamer(u"10.0.0.9"_s, u"Loft"_s, u"FF66"_s));
        auto &screen = rig.make();
        DeviceScreenFixture view;
        QVERIFY2(view.load(u"DeviceSearchScreen.qml"_s,
                           {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
                 qPrintable(view.errors));
        screen.filterChanged(u"10.0.0.9"_s);
        screen.done();
        rig.clock.settle();
        QVERIFY(screen.isConnecting());
        QVERIFY(!screen.isDoneEnabled());
        view.settle();
        QVERIFY(view.find(u"connectingBarrier"_s)->isVisible());
        view.grab(u"connecting"_s);
        rig.switchGate->complete();
        rig.clock.settle();
        QVERIFY(!screen.isConnecting());
        QCOMPARE(rig.switched.size(), 1);
    }
};

} // namespace orvia::test

using orvia::test::DeviceSearchScreenTest;
ORVIA_TEST(DeviceSearchScreenTest)
#include "device_search_screen_test.moc"
