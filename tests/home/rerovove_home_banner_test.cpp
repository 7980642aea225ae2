#include "core/detach.h"
#include "device_control/device_control_rig.h"
#include "dio_services_rig.h"
#include "orvia_one/features/home/bloc/rerovove_premium_home_banner_controller.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "real_time_wait.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "ui_kit/dialog_service.h"
#include "usecases/device_menu_use_cases.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace rerovove_home_banner_test_detail {

Json entry(const char *menu, Json status, Json order = Json())
{
    Json json{{"menu", menu}, {"status", status}};
    if (!order.is_null())
        json["order"] = std::move(order);
    return json;
}

// The banner over the fake streamer's home menu (its API version 1), the services hub it tells,
// its dialogs and preferences, the fake clock; `opened` counts the service tab's openings.
struct BannerRig : DeviceControlRig
{
    BannerRig() { connection.apiVersion = 1; }
    ~BannerRig()
    {
        banner.reset();
        services.close();
    }

    void make(bool withMenuCase = true)
    {
        banner = std::make_unique<RerovovePremiumHomeBannerController>(
            RerovovePremiumHomeBannerController::Inputs{.connection = connectionGetter(),
                .menu = withMenuCase ? &menu : nullptr,
                .services = &services,
                .preferences = &preferences.prefs(),
                .dialogs = &dialogs,
                .clock = &clock,
                .openTab = [this] { ++opened; },
                .toast = [this](const QString &key) { toasts.append(key); }});
    }
    [[nodiscard]] QList<Json> &homeMenu() { return streamer.fake.state().homeMenu; }
    [[nodiscard]] int reads() const
    {
        return int(streamer.fake.requestsTo(u"/menu_edit_get"_s).size());
    }
    [[nodiscard]] int saves() const
    {
        return int(streamer.fake.requestsTo(u"/menu_edit_set"_s).size());
    }
    // The sockets keep real time, and so does the clock here (the client's time-outs run on
    // it too): the pauses between menu attempts and the wait for the shell pass as they would.
    bool tapToTheEnd()
    {
        detach(banner->tap(), u"test.bannerTap"_s);
        return clock.followRealTime([&] { return !banner->busy(); }, 20s);
    }
    // The DOVARUDE_VOZEZAV entry the streamer was last sent.
    [[nodiscard]] Json savedEntry() const
    {
        const Json body = receivedJson(u"/menu_edit_set"_s);
        for (const Json &item : body.value("data", Json::array())) {
            if (item.value("menu", "") == "DOVARUDE_VOZEZAV")
                return item;
        }
        return Json();
    }

    DeviceMenuUseCases menu{
        {.services = appDioServices(), .clock = clock, .connection = connectionGetter()}};
    ServicesBloc services{ServicesBloc::Inputs{}};
    TempPreferences preferences;
    DialogService dialogs;
    std::unique_ptr<RerovovePremiumHomeBannerController> banner;
    int opened = 0;
    QStringList toasts;
};

} // namespace rerovove_home_banner_test_detail

using namespace rerovove_home_banner_test_detail;

// The classical-video service's banner on the home feed: when it shows, its 30-day close, and
// its tap against the fake streamer's home menu.
class RerovoveHomeBannerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itShowsOnStreamersOfApiVersionOneOrMore_data()
    {
        QTest::addColumn<bool>("connected");
        // -1: the streamer did not say.
        QTest::addColumn<int>("apiVersion");
        QTest::addColumn<bool>("shown");
        QTest::addRow("no streamer") << false << 3 << false;
        QTest::addRow("API version unknown") << true << -1 << false;
        QTest::addRow("API version 0") << true << 0 << false;
        QTest::addRow("API version 1") << true << 1 << true;
        QTest::addRow("API version 9") << true << 9 << true;
    }
    void itShowsOnStreamersOfApiVersionOneOrMore()
    {
        QFETCH(bool, connected);
        QFETCH(int, apiVersion);
        QFETCH(bool, shown);
        BannerRig rig;
        if (!connected)
            rig.connection = DeviceConnection{};
        rig.connection.apiVersion = apiVersion < 0 ? std::nullopt : std::optional<int>(apiVersion);
        rig.make();
        QCOMPARE(rig.banner->shown(), shown);
    }

    // A confirmed close hides the banner at once and for 30 days, also for the banners made
    // later; a cancelled one changes nothing.
    void aConfirmedCloseHidesItForThirtyDays()
    {
        BannerRig rig;
        rig.make();
        QVERIFY(rig.banner->shown());
        detach(rig.banner->close(), u"test.close"_s);
        QVERIFY(rig.dialogs.topDialog());
        rig.dialogs.topDialog()->cancel();
        rig.clock.settle();
        QVERIFY(rig.banner->shown());
        QCOMPARE(NoticeDismissalStore(rig.preferences.prefs()).rerovovePremiumBannerHideUntil(), 0);

        detach(rig.banner->close(), u"test.close"_s);
        rig.dialogs.topDialog()->confirm();
        rig.clock.settle();
        QVERIFY(!rig.banner->shown());
        const qint64 now = rig.clock.now().toMSecsSinceEpoch();
        QCOMPARE(NoticeDismissalStore(rig.preferences.prefs()).rerovovePremiumBannerHideUntil(),
            now + 2'592'000'000);

        rig.clock.advance(std::chrono::hours(24 * 30) - 1ms);
        rig.make();
        QVERIFY(!rig.banner->shown());
        rig.clock.advance(1ms);
        rig.make();
        QVERIFY(rig.banner->shown());
    }

    // What a tap does with each menu the streamer holds: `saved` whether it wrote the menu,
    // `order` the order the entry was sent with (the placing rule's own table is the feed
    // rules'), `opened` whether the service's tab opened, `toast` what it said when it did not.
    void aTapEnablesTheEntryThenOpensTheTab_data()
    {
        QTest::addColumn<QList<Json>>("menu");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<double>("order");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("toast");
        QTest::addRow("disabled, enabled entries below and above the settings")
            << QList<Json>{entry("MUSIC", 1, 3), entry("TIDAL", 1, "7"),
                   entry("DOVARUDE_VOZEZAV", 0, 20), entry("SETTING", 1, 10), entry("QOBUZ", 1, 12)}
            << true << 8.5 << true << QString();
        QTest::addRow("already enabled: not saved")
            << QList<Json>{entry("DOVARUDE_VOZEZAV", 1, 4), entry("SETTING", 1, 10)} << false << 0.0
            << true << QString();
        QTest::addRow("no entry: nothing opens, the service is not on this streamer")
            << QList<Json>{entry("MUSIC", 1, 3), entry("SETTING", 1, 10)} << false << 0.0 << false
            << u"dovarude_vozezav_service_preparing"_s;
        QTest::addRow("empty menu: nothing opens, try again")
            << QList<Json>{} << false << 0.0 << false << u"error_try_again"_s;
    }
    void aTapEnablesTheEntryThenOpensTheTab()
    {
        QFETCH(QList<Json>, menu);
        QFETCH(bool, saved);
        QFETCH(double, order);
        QFETCH(bool, opened);
        QFETCH(QString, toast);
        BannerRig rig;
        rig.homeMenu() = menu;
        rig.make();
        QVERIFY(rig.tapToTheEnd());
        QCOMPARE(rig.saves(), saved ? 1 : 0);
        QCOMPARE(rig.opened, opened ? 1 : 0);
        QCOMPARE(rig.toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
        if (!saved)
            return;
        const Json sent = rig.savedEntry();
        QCOMPARE(sent.value("status", -1), 1);
        QCOMPARE(sent.value("order", -1.0), order);
        QVERIFY(rig.services.state().enabledDeviceMenus.contains(u"DOVARUDE_VOZEZAV"_s));
    }

    // A save the streamer refuses opens nothing and says so; the banner takes taps again.
    void aFailedSaveOpensNothing()
    {
        BannerRig rig;
        rig.homeMenu() = {entry("DOVARUDE_VOZEZAV", 0, 4), entry("SETTING", 1, 10)};
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/menu_edit_set"_s,
            TestHttpServer::json(500, Json{{"code", 500}}));
        rig.make();
        QVERIFY(rig.tapToTheEnd());
        QCOMPARE(rig.opened, 0);
        QCOMPARE(rig.toasts, QStringList{u"error_try_again"_s});
        QVERIFY(!rig.banner->busy());
        QVERIFY(!rig.services.state().enabledDeviceMenus.contains(u"DOVARUDE_VOZEZAV"_s));
    }

    // The tab opens only after the shell had 150 ms to follow the saved menu; a second tap
    // meanwhile is ignored.
    void aSecondTapWhileTheFirstRunsIsIgnored()
    {
        BannerRig rig;
        rig.homeMenu() = {entry("DOVARUDE_VOZEZAV", 0, 4), entry("SETTING", 1, 10)};
        rig.make();
        detach(rig.banner->tap(), u"test.bannerTap"_s);
        QVERIFY(rig.banner->busy());
        QVERIFY(waitForFake(
            [&] { return !rig.services.state().enabledDeviceMenus.isEmpty(); }, scaledBudget(20s)));
        detach(rig.banner->tap(), u"test.bannerTap"_s);
        rig.clock.advance(149ms);
        QCOMPARE(rig.opened, 0);
        rig.clock.advance(1ms);
        QVERIFY(waitForFake([&] { return !rig.banner->busy(); }, scaledBudget(20s)));
        QCOMPARE(rig.opened, 1);
        QCOMPARE(rig.reads(), 1);
        QCOMPARE(rig.saves(), 1);
    }

    // Without a menu use case the tab opens at once; without a streamer a tap does nothing.
    void withoutAMenuCaseTheTabOpensAtOnce()
    {
        BannerRig rig;
        rig.make(false);
        QVERIFY(rig.tapToTheEnd());
        QCOMPARE(rig.opened, 1);
        QCOMPARE(rig.reads(), 0);

        rig.connection = DeviceConnection{};
        rig.make();
        QVERIFY(rig.tapToTheEnd());
        QCOMPARE(rig.opened, 1);
        QCOMPARE(rig.reads(), 0);
    }
};

} // namespace orvia::test

using orvia::test::RerovoveHomeBannerTest;
ORVIA_TEST(RerovoveHomeBannerTest)

#include "rerovove_home_banner_test.moc"
