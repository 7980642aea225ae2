#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "core/lifetime.h"
#include "dudov_orade_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_bloc.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_store_wait.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"
#include "test_metatypes.h"
#include "test_registry.h"
#include "usecases/dudov_orade_use_cases.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_periphery;

namespace dudov_orade_test_detail {

using dudovorade::markDone;
using dudovorade::StoreRig;

QStringList names(const QList<DudovOradeApp> &apps)
{
    QStringList found;
    for (const DudovOradeApp &app : apps)
        found.append(app.packageName);
    return found;
}

// How the fetches handed to watchFetch ended.
struct Outcomes
{
    int ended = 0;
    int gone = 0; // with OwnerGone
};

QCoro::Task<> watchFetch(Outcomes &outcomes, QCoro::Task<QList<Json>> fetch)
{
    try {
        co_await std::move(fetch);
    } catch (const OwnerGone &) {
        ++outcomes.gone;
    }
    ++outcomes.ended;
}

void settleEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace dudov_orade_test_detail

using namespace dudov_orade_test_detail;

class DudovOradeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionRule_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<int>("code");
        QTest::addColumn<std::optional<QString>>("installed");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("isInstalled");
        using V = std::optional<QString>;
        QTest::addRow("older fourth part") << u"1.2.3"_s << 5 << V(u"1.2.3.4"_s) << true << true;
        QTest::addRow("same code") << u"1.2.3"_s << 5 << V(u"1.2.3.5"_s) << false << true;
        QTest::addRow("the code alone decides")
            << u"1.9.9"_s << 7 << V(u"2.0.0.1"_s) << true << true;
        QTest::addRow("newer version") << u" 1.3.0 "_s << 0 << V(u"1.2.9.9"_s) << true << true;
        QTest::addRow("listed as 0.0.0.0") << u"0.0.1"_s << 0 << V(u"0.0.0.0"_s) << true << false;
        QTest::addRow("not listed") << u"9.9.9"_s << 9 << V() << false << false;
        QTest::addRow("untrimmed installed parts read as 0")
            << u"1.0.0"_s << 1 << V(u" 1.0.0.5"_s) << true << true;
    }

    void versionRule()
    {
        QFETCH(QString, catalogue);
        QFETCH(int, code);
        QFETCH(std::optional<QString>, installed);
        QFETCH(bool, update);
        QFETCH(bool, isInstalled);
        QCOMPARE(dudovOradeNeedsUpdate(catalogue, code, installed), update);
        DudovOradeApp app;
        app.installedVersion = installed;
        QCOMPARE(app.isInstalled(), isInstalled);
    }

    void versionCodes_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("code");
        QTest::addRow("integer") << QByteArray("{'v':12}") << 12;
        QTest::addRow("text with a decimal") << QByteArray("{'v':'12.3'}") << 12;
        QTest::addRow("real rounded") << QByteArray("{'v':7.6}") << 8;
        QTest::addRow("text no number") << QByteArray("{'v':'seven'}") << 0;
        QTest::addRow("empty text") << QByteArray("{'v':' '}") << 0;
        QTest::addRow("absent") << QByteArray("{}") << 0;
    }

    void versionCodes()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, code);
        const Json object = js(value.constData());
        QCOMPARE(parseDudovOradeVersionCode(presentMember(object, "v")), code);
    }

    void fetchMergesTheCatalogueWithTheInstalledApps()
    {
        StoreRig rig;
        QVERIFY(rig.started);
        auto bloc = rig.makeBloc();
        QCOMPARE(bloc->state().status, DudovOradeStatus::loading);
        rig.fetch(*bloc);
        const DudovOradeState &state = bloc->state();
        QCOMPARE(state.status, DudovOradeStatus::loaded);
        QCOMPARE(names(state.apps),
            (QStringList{u"com.tessel.orviatidal"_s, u"com.tessel.orviaqobuz"_s,
                u"com.tessel.orviaweb.rerovovepremium"_s}));
        QCOMPARE(names(state.updatableApps()), QStringList{u"com.tessel.orviatidal"_s});
        QCOMPARE(state.apps.at(0).storeVersionLabel(), u"2.1.0.3"_s);
        QVERIFY(!state.apps.at(2).isInstalled());
        QVERIFY(state.apps.at(2).isUpdate());
    }

    // The store's fetches whose answers come after their use case went end with OwnerGone and
    // touch nothing of it (the sanitizer tree catches a read of the gone object).
    void fetchesOutlivingTheirUseCaseEndWithoutIt()
    {
        StoreRig rig;
        QVERIFY(rig.started);
        auto store = std::make_unique<DudovOradeUseCases>(
            DudovOradeUseCases::Inputs{.device = rig.services.orviaDeviceAccount,
                .auth = rig.services.orviaAuth,
                .store = rig.services.dudovOrade,
                .storedAccountToken = {},
                .kugouRegionCheck = {}});
        Outcomes outcomes;
        QCoro::Task<> catalogue = watchFetch(outcomes,
            store->fetchCatalog(rig.controlBase(), rig.address(), rig.connection.orviaToken,
                rig.connection.version));
        QCoro::Task<> installed = watchFetch(
            outcomes, store->fetchInstalledApps(rig.controlBase(), rig.connection.orviaToken));
        store.reset();
        QVERIFY(waitForFake([&] { return outcomes.ended == 2; }));
        QCOMPARE(outcomes.gone, 2);
    }

    // One streamer's list is never offered as another's.
    void theCacheShowsOnlyForItsStreamer()
    {
        StoreRig rig;
        QVERIFY(rig.started);
        rig.fetch(*rig.makeBloc());
        QCOMPARE(rig.cache.apps.size(), 3);
        QCOMPARE(rig.makeBloc()->state().status, DudovOradeStatus::loaded);
        rig.connection.ip = u"127.9.9.9"_s;
        const auto other = rig.makeBloc();
        QCOMPARE(other->state().status, DudovOradeStatus::loading);
        QVERIFY(other->state().apps.isEmpty());
    }

    void anEmptyAnswerKeepsTheListOfTheSameStreamer()
    {
        StoreRig rig;
        QVERIFY(rig.started);
        auto bloc = rig.makeBloc();
        rig.fetch(*bloc);
        rig.storeOffers(Json::array());
        rig.fetch(*bloc, false);
        QCOMPARE(bloc->state().apps.size(), 3);
        QCOMPARE(bloc->state().status, DudovOradeStatus::loaded);
    }

    // An installed list the streamer fails or answers without a list is an error the screen
    // offers to retry, never a store of apps that all read as not installed; an empty list is
    // a store with nothing installed. A background read that fails keeps the list shown.
    void aFailedInstalledListIsAnError_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("failed");
        QTest::addRow("the streamer fails") << 500 << QByteArray("down") << true;
        QTest::addRow("no list in the answer")
            << 200 << QByteArray(R"({"data":{"list":[]}})") << true;
        QTest::addRow("an empty list") << 200 << QByteArray(R"({"arr":[]})") << false;
    }
    void aFailedInstalledListIsAnError()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, failed);
        StoreRig rig;
        QVERIFY(rig.started);
        auto bloc = rig.makeBloc();
        rig.fetch(*bloc);
        QCOMPARE(bloc->state().status, DudovOradeStatus::loaded);
        rig.streamer.route(streamer_port::Control, "POST", u"/app_package_info_get"_s,
            TestHttpServer::reply(status, reply, "application/json"));
        rig.fetch(*bloc, false);
        QCOMPARE(bloc->state().status, DudovOradeStatus::loaded);
        QCOMPARE(bloc->state().apps.size(), 3);

        // Opened afresh, without a list kept from before.
        rig.cache = {};
        auto fresh = rig.makeBloc();
        rig.fetch(*fresh);
        QCOMPARE(
            fresh->state().status, failed ? DudovOradeStatus::error : DudovOradeStatus::loaded);
        if (!failed) {
            QCOMPARE(fresh->state().apps.size(), 3);
            for (const DudovOradeApp &app : fresh->state().apps)
                QVERIFY(!app.isInstalled());
        }
    }

    void installSendsTheCatalogueEntryAndTheFakeReportsTheEnd()
    {
        StoreRig rig;
        QVERIFY(rig.started);
        auto bloc = rig.makeBloc();
        rig.fetch(*bloc);
        const DudovOradeReply reply;
        bloc->add(DudovOradeInstallEvent{.app = bloc->state().apps.at(2), .completer = reply});
        QVERIFY(!run(reply.future()).failed());
        const QList<Json> sent = rig.sentTo(u"/app_package_update_set"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(memberText(sent.first()["data"], "packageName"),
            u"com.tessel.orviaweb.rerovovepremium"_s);
        QCOMPARE(sent.first().value("type", -1), 0);
        settleEvents();
        QCOMPARE(rig.streamer.storeNotifications().size(), 1);
        QCOMPARE(memberText(rig.streamer.storeNotifications().first(), "messageType"),
            u"app_install_finish"_s);
        rig.fetch(*bloc, false);
        QVERIFY(bloc->state().apps.at(2).isInstalled());
        QCOMPARE(bloc->state().apps.at(2).installedVersion, u"1.0.0.2"_s);
    }

    void updateAllWithNothingToUpdateSendsNothing()
    {
        StoreRig rig;
        QVERIFY(rig.started);
        auto bloc = rig.makeBloc();
        const DudovOradeReply reply;
        bloc->add(DudovOradeUpdateAllEvent{.completer = reply});
        QVERIFY(reply.isCompleted());
        QVERIFY(rig.sentTo(u"/app_all_update_set"_s).isEmpty());
    }

    // A store wait ends at any store notification, at its predicate, or quietly at its
    // time-out; it fetches every 2 s meanwhile.
    void aWaitEnds_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addRow("an unrelated app's install finish") << u"notification"_s;
        QTest::addRow("the time-out") << u"timeout"_s;
    }

    void aWaitEnds()
    {
        QFETCH(QString, ending);
        FakeClock clock;
        EventController events;
        auto fetches = std::make_shared<int>(0);
        auto done = std::make_shared<bool>(false);
        detach(markDone(awaitDudovOradeStore({.events = &events,
                            .clock = &clock,
                            .bloc = {},
                            .ended = [](const DudovOradeState &) { return false; },
                            .fetch = [fetches] { ++*fetches; },
                            .timeout = DudovOradeStoreWait::InstallTimeout}),
                   done),
            u"test.wait"_s);
        clock.advance(DudovOradeStoreWait::PollEvery);
        QCOMPARE(*fetches, 1);
        if (ending == u"notification"_s) {
            events.publish(DeviceNotiEvent{.messageType = u"volume_change"_s});
            settleEvents();
            QVERIFY(!*done);
            events.publish(DeviceNotiEvent{.messageType = u"app_install_finish"_s});
            settleEvents();
        } else {
            clock.advance(DudovOradeStoreWait::InstallTimeout - DudovOradeStoreWait::PollEvery
                - std::chrono::milliseconds(1));
            settleEvents();
            QVERIFY(!*done);
            clock.advance(std::chrono::milliseconds(1));
            settleEvents();
        }
        QVERIFY(*done);
        const int counted = *fetches;
        clock.advance(DudovOradeStoreWait::PollEvery * 3);
        QCOMPARE(*fetches, counted);
    }

    void theWaitingFlagHidesItselfAfter90Seconds()
    {
        FakeClock clock;
        DudovOradeWaiting waiting(clock);
        waiting.show();
        QVERIFY(waiting.isVisible());
        clock.advance(DudovOradeWaiting::AutoHide - std::chrono::milliseconds(1));
        QVERIFY(waiting.isVisible());
        clock.advance(std::chrono::milliseconds(1));
        QVERIFY(!waiting.isVisible());
    }
};

ORVIA_TEST(DudovOradeTest)

} // namespace orvia::test

#include "dudov_orade_test.moc"
