#include "account_periphery/periphery_rig.h"
#include "core/event_controller.h"
#include "core/rerovove_session_store.h"
#include "fake_rerovove_support.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/rerovove/rerovove_premium_bloc.h"
#include "orvia_one/features/rerovove/bloc/rerovove_injected_js.h"
#include "orvia_one/features/rerovove/bloc/rerovove_screen.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/web_view/rerovove_web_back.h"
#include "test_registry.h"
#include "usecases/rerovove_use_cases.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_periphery;

namespace rerovove_screen_test_detail {

// The screen over the real use case and a fake streamer on loopback; the page is a recorder
// of the scripts the screen runs in it.
struct ScreenRig : PeripheryRig
{
    ScreenRig()
    {
        for (const QString &path :
            {u"/dovarude_vozezav_music_set_queue"_s, u"/rerovove_download_path_set"_s})
            streamerAnswers(path, js("{'code':'G0000'}"));
        streamerAnswers(u"/rerovove_install_get"_s, js("{'isRerovoveDownLoad':true}"));
        branches.setIndex(ShellBranchIndex::DovarudeVozezav);
        link.device = &connection;
        page.storageList = {{.name = u"USB"_s, .path = u"/storage/usb1"_s},
            {.name = u"Concerts"_s, .path = u"/storage/smb/concerts"_s},
            {.name = u"Elsewhere"_s, .path = u"/mnt/other"_s}};
    }

    QCoro::Task<QStringList> storageRoots(QString)
    {
        co_return QStringList{u"/storage/usb1"_s, u"/storage/smb/concerts"_s};
    }

    // A screen whose access check has been answered, so no request is left in flight.
    std::unique_ptr<RerovoveScreen> screen(RerovoveEntity entity)
    {
        auto made = std::make_unique<RerovoveScreen>(entity,
            RerovoveScreen::Inputs{.rerovove = &app,
                .app = &link,
                .premium = &premium,
                .session = &session,
                .back = &back,
                .branches = &branches,
                .events = &events,
                .site = Env(BuildType::Production).rerovoveSite(),
                .page = &page},
            ShellBranchIndex::DovarudeVozezav);
        (void)waitFor([&] { return made->phase() != RerovoveScreen::Phase::Pending; });
        return made;
    }

    // The scripts run in the page, and the messages they pushed.
    RerovoveScreen::ScriptRunner runner()
    {
        return [this](QString script) -> QCoro::Task<> {
            scripts.append(script);
            return QCoro::Task<>([]() -> QCoro::Task<> { co_return; }());
        };
    }
    [[nodiscard]] QList<Json> pushed() const
    {
        QList<Json> messages;
        for (const QString &script : scripts) {
            const qsizetype from = script.indexOf(u"{ data: "_s) + 8;
            const qsizetype to = script.lastIndexOf(u" }));"_s);
            messages.append(parseJson(script.mid(from, to - from)).value_or(Json()));
        }
        return messages;
    }
    // Gives the streamer time to receive what it should not.
    void settleNetwork()
    {
        (void)clock.followRealTime([] { return false; }, std::chrono::milliseconds(300));
    }
    // Waits on real time for the streamer's answers.
    bool waitFor(const std::function<bool()> &condition)
    {
        return clock.followRealTime(condition, std::chrono::seconds(5));
    }

    RerovoveUseCases app{RerovoveUseCases::Inputs{.device = services.orviaDeviceAccount,
        .auth = services.orviaAuth,
        .store = services.dudovOrade,
        .api = services.rerovoveApi,
        .play = services.rerovovePlay,
        .busy = busy,
        .storedAccountToken = [] { return std::optional(u"stored-token"_s); },
        .storageRoots = [this](QString base) { return storageRoots(std::move(base)); }}};
    RerovovePremiumBloc premium;
    RerovoveSessionStore session{*prefs, clock, Env(BuildType::Production).rerovoveSite()};
    RerovoveWebBack back;
    CurrentBranchTracker branches;
    EventController events;
    FakeRerovoveAppLink link;
    FakeRerovovePage page;
    QStringList scripts;
};

} // namespace rerovove_screen_test_detail

using namespace rerovove_screen_test_detail;

class RerovoveScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagePayloads_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("payload");
        QTest::addRow("storage path trimmed into path")
            << u"SetOrviaStoragePath"_s << sq("{'storagePath':'  /storage/usb1  '}")
            << sq("{'storagePath':'  /storage/usb1  ','path':'/storage/usb1'}");
        QTest::addRow("a path already there stays")
            << u"SetPathChangeEvent"_s << sq("{'path':'/a','storage_path':'/b'}")
            << sq("{'path':'/a','storage_path':'/b'}");
        QTest::addRow("storage path from nested data")
            << u"SetPathChangeEvent"_s << sq("{'data':'/storage/sd0'}")
            << sq("{'data':'/storage/sd0','path':'/storage/sd0'}");
        QTest::addRow("downloaded null is empty, one id a list")
            << u"SetContents"_s << sq("{'downloadedContents':null,'downloadWatingContentIds':'c1'}")
            << sq("{'downloadedContents':[],'downloadWatingContentIds':['c1']}");
        QTest::addRow("nested data lists") << u"SetQueue"_s << sq("{'data':{'contentIds':'q1'}}")
                                           << sq("{'data':{'contentIds':['q1']}}");
        QTest::addRow("missing lists stay missing") << u"SetContents"_s << sq("{}") << sq("{}");
        QTest::addRow("not an object unchanged") << u"SetContents"_s << sq("'x'") << sq("'x'");
    }
    void pagePayloads()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, payload);
        QCOMPARE(jt(RerovoveScreen::pagePayload(type, *parseJson(data))), jt(*parseJson(payload)));
    }

    void theEnvironmentLiteralEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::addRow("plain") << u"android"_s << u"\"android\""_s;
        QTest::addRow("backslash and quote") << u"a\\b\"c"_s << u"\"a\\\\b\\\"c\""_s;
        QTest::addRow("control characters") << u"a\nb\u0001"_s << u"\"a\\nb\\u0001\""_s;
    }
    void theEnvironmentLiteralEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(RerovoveInjectedJs::jsonStringLiteral(text), literal);
        QVERIFY(RerovoveInjectedJs::premium(text).contains(u"var env = "_s + literal + u';'));
        QVERIFY(!RerovoveInjectedJs::premium(text).contains(u"@SESSION_HOOKS@"_s));
    }

    void parkedShowsOnlyTheTitleBarUntilItsBranchIsShown()
    {
        ScreenRig rig;
        QVERIFY(rig.started);
        rig.branches.setIndex(0);
        const auto screen = rig.screen(RerovoveEntity::RerovovePremium);
        QVERIFY(rig.waitFor([&] { return screen->phase() != RerovoveScreen::Phase::Pending; }));
        QCOMPARE(screen->phase(), RerovoveScreen::Phase::Parked);
        rig.branches.setIndex(ShellBranchIndex::DovarudeVozezav);
        QCOMPARE(screen->phase(), RerovoveScreen::Phase::Page);
    }

    void aMissingAppShowsTheGate()
    {
        ScreenRig rig;
        QVERIFY(rig.started);
        rig.streamerAnswers(u"/rerovove_install_get"_s, js("{'isRerovoveDownLoad':false}"));
        rig.storeOffers(Json::array());
        const auto screen = rig.screen(RerovoveEntity::RerovovePremium);
        QVERIFY(rig.waitFor([&] { return screen->phase() != RerovoveScreen::Phase::Pending; }));
        QCOMPARE(screen->phase(), RerovoveScreen::Phase::Gate);
        QVERIFY(!screen->canInstall());
    }

    // The app installed on the streamer meanwhile (from its own screen, say): selecting the
    // tab again swaps the gate for the page; another tab's selection asks nothing.
    void selectingTheTabChecksAccessAgain()
    {
        ScreenRig rig;
        QVERIFY(rig.started);
        rig.streamerAnswers(u"/rerovove_install_get"_s, js("{'isRerovoveDownLoad':false}"));
        rig.storeOffers(Json::array());
        const auto screen = rig.screen(RerovoveEntity::RerovovePremium);
        QCOMPARE(screen->phase(), RerovoveScreen::Phase::Gate);
        rig.streamerAnswers(u"/rerovove_install_get"_s, js("{'isRerovoveDownLoad':true}"));
        const qsizetype asked = rig.sentTo(u"/rerovove_install_get"_s).size();
        rig.events.publish(BottomTabChangedEvent{.index = ShellBranchIndex::Home});
        rig.settleNetwork();
        QCOMPARE(rig.sentTo(u"/rerovove_install_get"_s).size(), asked);
        QCOMPARE(screen->phase(), RerovoveScreen::Phase::Gate);
        rig.events.publish(BottomTabChangedEvent{.index = ShellBranchIndex::DovarudeVozezav});
        QVERIFY(rig.waitFor([&] { return screen->phase() == RerovoveScreen::Phase::Page; }));
    }

    // The streamer says an app was installed (from the App store, say): the gate asks again
    // and gives way to the page, without waiting for the tab to be selected again.
    void anInstalledAppChecksAccessAgain()
    {
        ScreenRig rig;
        QVERIFY(rig.started);
        rig.streamerAnswers(u"/rerovove_install_get"_s, js("{'isRerovoveDownLoad':false}"));
        rig.storeOffers(Json::array());
        const auto screen = rig.screen(RerovoveEntity::RerovovePremium);
        QVERIFY(rig.waitFor([&] { return screen->phase() != RerovoveScreen::Phase::Pending; }));
        QCOMPARE(screen->phase(), RerovoveScreen::Phase::Gate);
        rig.streamerAnswers(u"/rerovove_install_get"_s, js("{'isRerovoveDownLoad':true}"));
        rig.events.publish(DeviceNotiEvent{.messageType = u"app_install_finish"_s});
        QVERIFY(rig.waitFor([&] { return screen->phase() == RerovoveScreen::Phase::Page; }));
    }

    void aDownloadEventWaitsForThePage()
    {
        ScreenRig rig;
        QVERIFY(rig.started);
        const auto screen = rig.screen(RerovoveEntity::RerovovePremium);
        QVERIFY(rig.waitFor([&] { return screen->phase() == RerovoveScreen::Phase::Page; }));
        rig.premium.addNoti(
            u"dovarude_vozezav_download_event"_s, js("{'dataObj':{'contentId':'c1'}}"));
        rig.clock.settle();
        QCOMPARE(rig.premium.queuedCount(), 1);
        QCOMPARE(rig.page.notices, 1);
        screen->pageReady(rig.runner());
        rig.clock.settle();
        QCOMPARE(rig.premium.queuedCount(), 0);
        const QList<Json> pushed = rig.pushed();
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(jt(pushed.first()),
            jt(js("{'type':'SetDownloadEvent','data':{'contentId':'c1'},'__orviaRerovoveHostPush':"
                  "true}")));
    }

    void playsReachTheStreamer_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("playType");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("tracks");
        QTest::addRow("a list with a text play type") << sq(
            "{'type':'ContentListPlay','data':{'arr':[{'id':'a'},7,{'id':'b'}],'playType':'16'}}")
                                                      << 16 << 0 << 2;
        QTest::addRow("one track as JSON text")
            << sq("{'type':'ContentPlay','data':'{\\\"id\\\":\\\"a\\\"}'}") << 15 << 0 << 1;
        QTest::addRow("a list without arr")
            << sq("{'type':'ContentListPlay','data':{}}") << 0 << 0 << 0;
    }
    void playsReachTheStreamer()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, playType);
        QFETCH(int, position);
        QFETCH(int, tracks);
        ScreenRig rig;
        QVERIFY(rig.started);
        const auto screen = rig.screen(RerovoveEntity::RerovovePremium);
        screen->handleMessage(QString::fromUtf8(message));
        const auto sent = [&] { return rig.sentTo(u"/dovarude_vozezav_music_set_queue"_s); };
        if (tracks == 0) {
            rig.settleNetwork();
            QVERIFY(sent().isEmpty());
            return;
        }
        QVERIFY(rig.waitFor([&] { return !sent().isEmpty(); }));
        const Json body = sent().first();
        QCOMPARE(body.value("playType", 0), playType);
        QCOMPARE(body.value("currentPosition", -1), position);
        QCOMPARE(int(body.value("tracks", Json::array()).size()), tracks);
    }

    void aStoragePathReplyIsPushedWithItsPath()
    {
        ScreenRig rig;
        QVERIFY(rig.started);
        rig.streamerAnswers(u"/dovarude_vozezav_get_orvia_storage_path"_s,
            js("{'storagePath':' /storage/usb1/Rerovove '}"));
        const auto screen = rig.screen(RerovoveEntity::RerovovePremium);
        screen->pageReady(rig.runner());
        screen->handleMessage(u"{\"type\":\"GetOrviaStoragePath\"}"_s);
        QVERIFY(rig.waitFor([&] { return !rig.scripts.isEmpty(); }));
        const Json pushed = rig.pushed().first();
        QCOMPARE(pushed.value("type", std::string()), std::string("SetOrviaStoragePath"));
        QCOMPARE(
            pushed["data"].value("path", std::string()), std::string("/storage/usb1/Rerovove"));
    }

    void aSubscriptionToastIsNoPlay()
    {
        ScreenRig rig;
        QVERIFY(rig.started);
        const auto screen = rig.screen(RerovoveEntity::Rerovove);
        screen->handleMessage(
            u"{\"type\":\"playVideo\",\"mediaId\":\"toast:subscription\",\"authToken\":\"t\"}"_s);
        rig.settleNetwork();
        QVERIFY(rig.streamer.requestsTo(u"/ruzadev_music_show_view"_s).isEmpty());
        QVERIFY(rig.link.toasts.isEmpty());
    }

    void theDownloadFolderCanBeAShare_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("sent");
        QTest::addRow("a network share")
            << u"/storage/smb/concerts"_s << u"/storage/smb/concerts/Rerovove"_s;
        QTest::addRow("a USB storage") << u"/storage/usb1"_s << u"/storage/usb1/Rerovove"_s;
        QTest::addRow("a climb out") << u"/storage/smb/concerts/.."_s << QString();
    }
    void theDownloadFolderCanBeAShare()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, sent);
        ScreenRig rig;
        QVERIFY(rig.started);
        const auto screen = rig.screen(RerovoveEntity::RerovovePremium);
        const QString request
            = u"{\"type\":\"UsbPathSetting\",\"data\":{\"dovarude_vozezav_userid\":\"u-1\"}}"_s;
        screen->handleMessage(request);
        rig.clock.settle();
        screen->handleMessage(request);
        rig.clock.settle();
        QCOMPARE(rig.page.pickers, 1);
        QCOMPARE(rig.page.offered.size(), 2);
        QCOMPARE(rig.page.offered.at(1).path, u"/storage/smb/concerts"_s);
        rig.page.chosen = chosen;
        rig.page.picked.complete();
        const auto posted = [&] { return rig.sentTo(u"/rerovove_download_path_set"_s); };
        if (sent.isEmpty()) {
            rig.settleNetwork();
            QVERIFY(posted().isEmpty());
            return;
        }
        QVERIFY(rig.waitFor([&] { return !posted().isEmpty(); }));
        QCOMPARE(posted().first().value("path", std::string()), toStd(sent));
    }

    void navReportsFeedTheBackControl()
    {
        ScreenRig rig;
        const auto screen = rig.screen(RerovoveEntity::RerovovePremium);
        screen->handleMessage(
            u"{\"type\":\"rerovoveNavUrlReport\",\"href\":\"https://premium.rerovove.example/browse\"}"_s);
        QVERIFY(rig.back.isVisible());
        screen->handleMessage(
            u"{\"type\":\"rerovoveNavUrlReport\",\"href\":\"https://PREMIUM.rerovove.example/\"}"_s);
        QVERIFY(!rig.back.isVisible());
        screen->handleMessage(u"not json"_s);
        screen->handleMessage(u"{\"type\":\"SomethingNew\"}"_s);
        QVERIFY(!rig.back.isVisible());
    }
};

} // namespace orvia::test

using orvia::test::RerovoveScreenTest;
ORVIA_TEST(RerovoveScreenTest)
#include "rerovove_screen_test.moc"
