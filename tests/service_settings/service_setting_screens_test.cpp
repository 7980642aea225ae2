/*
 * Tests the settings panes from the controls' side: the pane objects with their dialogs and
 * toasts, and the QML views loaded from the resources. `PaneRig` wires the screens factory to
 * fakes, with `PaneServices` giving each service the same scripted streamer and sign-in, so a test
 * sets the rig's fields, creates a pane or loads a view, and settles the clock to let pending work
 * finish. View tests also settle the screen where something changed before they read texts and
 * visibility. The Kugou tests use their own fakes instead of the rig.
 */
#include "accessibility_walk.h"
#include "fake_clock.h"
#include "fake_kugou_recommend_support.h"
#include "fake_service_setting_calls.h"
#include "fake_service_setting_context.h"
#include "kugou_account_fakes.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include "core/app_error.h"
#include "core/cover_grid_store.h"
#include "orvia_one/features/kugou/bloc/kugou_account_pane.h"
#include "orvia_one/features/kugou/bloc/kugou_recommend_tab.h"
#include "orvia_one/features/kugou/bloc/kugou_tab_screens.h"
#include "orvia_one/features/service_settings/bloc/service_my_view_choice.h"
#include "orvia_one/features/service_settings/bloc/service_setting_pane.h"
#include "orvia_one/features/service_settings/bloc/service_setting_screens.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/toast_bloc.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module is found only if its plugin is imported into the executable. The
// macros name symbols at global scope, so they must stand outside the namespaces below.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_ServiceSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_KugouPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The streamer as the panes see it: answers ready at once (the sync mode on, the second
// quality), the sync state scripted.
struct PaneStreamer : SettingScript
{
    // Tests lean on these two values: a pane starts with the sync mode on and the quality at 1, so
    // switching the mode means turning it off, and choosing 1 changes nothing.
    PaneStreamer()
    {
        mode = true;
        quality = 1;
    }

    Json downloadList = Json::object();
};

QCoro::Task<> done()
{
    co_return;
}

QCoro::Task<Json> paneDownloads(PaneStreamer *s)
{
    const Json answer = s->downloadList;
    co_return answer;
}

struct PaneRig;

// Every service's pane signed in as the rig says, over the rig's streamer; Qobuz's also reads
// and writes the streaming quality.
class PaneServices final : public ServiceSettingServices
{
public:
    explicit PaneServices(PaneRig *rig) : m_rig(rig) { }

    [[nodiscard]] std::optional<ServiceSettingSignIn> signInOf(SettingService) override;
    [[nodiscard]] std::unique_ptr<ServiceSettingCalls> callsOf(SettingService service) override;

private:
    // Not owned. The rig hands itself over while it is still being built, so the constructor may
    // only store the pointer.
    PaneRig *m_rig;
};

struct PaneRig
{
    PaneRig()
        : screens({.services = std::make_shared<PaneServices>(this),
            .preferences = &preferences.prefs(),
            .clock = &clock,
            .dialogs = &dialogs,
            .toasts = &toasts,
            .context = context,
            .downloads = {.state = [this](QString) { return paneDownloads(&streamer); },
                .clear = [](QString) { return done(); },
                .retry = [](QString) { return done(); }}})
    { }

    FakeClock clock;
    TempPreferences preferences;
    DialogService dialogs;
    ToastBloc toasts{clock};
    PaneStreamer streamer;
    bool signedIn = true;
    QString account = u"listener@example.com"_s;
    QString subline;
    QStringList logouts;
    std::shared_ptr<FakeServiceSettingContext> context
        = std::make_shared<FakeServiceSettingContext>();
    // Must stay the last member: its initializer takes the preferences, the clock, the dialogs,
    // the toasts and the context, which have to exist by then. For the same reason it is destroyed
    // first, before what it points to.
    ServiceSettingScreens screens;
};

std::optional<ServiceSettingSignIn> PaneServices::signInOf(SettingService)
{
    // The lambdas capture the rig itself, not `this`, so they don't depend on how long the
    // services object lives. An empty account means signed out. The service is ignored: each one
    // gets the same account, and a logout just notes the address it was given.
    PaneRig *rig = m_rig;
    return ServiceSettingSignIn{.holder = nullptr,
        .account =
            [rig](const ServiceSettingState &) {
                return rig->signedIn
                    ? std::optional(ServiceSettingAccount{rig->account, rig->subline})
                    : std::nullopt;
            },
        .logout = [rig](QString base) { rig->logouts.append(base); }};
}

// The quality is offered for Qobuz alone. The fakes of different panes share one script, so calls
// from two panes on the same rig are counted together.
std::unique_ptr<ServiceSettingCalls> PaneServices::callsOf(SettingService service)
{
    return std::make_unique<FakeServiceSettingCalls>(&m_rig->streamer,
        ServiceSettingCalls::Extras{.soundQuality = service == SettingService::Qobuz});
}

TidalSyncState qobuzSyncing(int done)
{
    return {.syncType = u"PLAYLIST"_s, .syncingName = u"QOBUZ"_s, .curPos = done, .totalPos = 20};
}

// An empty `vip` stands for a user without a membership, and an empty nickname makes the pane fall
// back to the user id, 10086.
KugouUser kugouUser(QList<KugouVipInfo> vip, QString nickname = u"Lin"_s)
{
    KugouUser user;
    user.token = u"t"_s;
    user.userId = u"10086"_s;
    user.nickname = std::move(nickname);
    user.vipInfo = std::move(vip);
    return user;
}

// One group with one tag is enough for the filter to be offered.
QCoro::Task<QList<KugouPerfectionTagGroup>> recommendGroups()
{
    co_return QList<KugouPerfectionTagGroup>{{.tagType = u"Genre"_s,
        .typeId = 1,
        .multipleChoice = false,
        .children = {{.id = u"1"_s, .tagName = u"Jazz"_s}}}};
}

// Page 1 holds all 8 albums that `total` announces, and any further page is empty but repeats the
// total, so a list that asks again gets nothing twice.
QCoro::Task<KugouRecommendPage> recommendPage(int page)
{
    KugouRecommendPage answer{.items = {}, .total = 8};
    if (page == 1) {
        for (int i = 0; i < 8; ++i)
            answer.items.append(ContentItem{.kind = ContentItemKind::album,
                .id = QString::number(i),
                .title = u"Album %1"_s.arg(i + 1),
                .subtitle = u"Artist"_s});
    }
    co_return answer;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ServiceSettingScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void downloadRowNeedsAStreamerOfApiThree_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<std::optional<int>>("apiVersion");
        QTest::addColumn<bool>("shown");
        // The bound is API 3: 3 shows the row, 2 and an unknown version hide it. Tidal has a high
        // enough version and still no row, so the service decides as well.
        QTest::addRow("qobuz, api 3") << u"qobuz"_s << std::optional<int>(3) << true;
        QTest::addRow("qobuz, api 2") << u"qobuz"_s << std::optional<int>(2) << false;
        QTest::addRow("qobuz, no streamer") << u"qobuz"_s << std::optional<int>() << false;
        QTest::addRow("tidal") << u"tidal"_s << std::optional<int>(9) << false;
    }
    void downloadRowNeedsAStreamerOfApiThree()
    {
        QFETCH(QString, service);
        PaneRig rig;
        QFETCH(std::optional<int>, apiVersion);
        rig.context->version = apiVersion;
        // Declared after the rig and so destroyed before it, which matters as the panes made for
        // this object work with the rig's clock, dialogs and streamer.
        QObject view;
        ServiceSettingPane *pane = rig.screens.createPane(&view, service);
        QVERIFY(pane);
        QTEST(pane->showDownloadRow(), "shown");
    }

    // The dialog starts at the quality shown; confirming it unchanged sends nothing, a new
    // choice is sent and shown.
    void theQualityDialogSendsOnlyANewChoice_data()
    {
        QTest::addColumn<int>("pick");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("sent");
        // A pick of -1 leaves the dialog's selection alone. Then 1 stays shown and nothing is
        // sent; picking 3 shows 3 and sends one call.
        QTest::addRow("unchanged") << -1 << 1 << 0;
        QTest::addRow("MP3") << 3 << 3 << 1;
    }
    void theQualityDialogSendsOnlyANewChoice()
    {
        QFETCH(int, pick);
        PaneRig rig;
        QObject view;
        ServiceSettingPane *pane = rig.screens.createPane(&view, u"qobuz"_s);
        rig.clock.settle();
        QCOMPARE(pane->bloc()->soundQuality(), 1);
        pane->chooseSoundQuality();
        rig.clock.settle();
        QCOMPARE(rig.dialogs.openCount(), 1);
        QCOMPARE(rig.dialogs.topDialog()->property("selectedIndex").toInt(), 1);
        if (pick >= 0)
            rig.dialogs.topDialog()->select(pick);
        rig.dialogs.topDialog()->confirm();
        rig.clock.settle();
        QTEST(pane->bloc()->soundQuality(), "shown");
        // The list's size is a qsizetype, and QTEST compares with the column's own type, so it is
        // turned into the int the table holds.
        QTEST(int(rig.streamer.qualitiesSent.size()), "sent");
    }

    void appleMusicNeverOffersSyncNow()
    {
        PaneRig rig;
        QObject view;
        ServiceSettingPane *pane = rig.screens.createPane(&view, u"appleMusic"_s);
        rig.clock.settle();
        // The mode is on, so the missing Sync now comes from the service and not from a mode that
        // is off; Bugs on the same rig does show it.
        QVERIFY(pane->bloc()->syncMode());
        QVERIFY(!pane->showSyncNow());
        ServiceSettingPane *bugs = rig.screens.createPane(&view, u"bugs"_s);
        rig.clock.settle();
        QVERIFY(bugs->showSyncNow());
        QCOMPARE(bugs->logoutMessageKey(), u"tidal_logout_confirm"_s);
        // A service word without a settings pane of this kind gives null, so callers have to check
        // the result.
        QVERIFY(!rig.screens.createPane(&view, u"kugou"_s));
    }

    void syncNowWithoutAMemberLoginOnlyToasts()
    {
        PaneRig rig;
        rig.context->memberSignedIn = false;
        QObject view;
        ServiceSettingPane *pane = rig.screens.createPane(&view, u"qobuz"_s);
        rig.clock.settle();
        pane->syncNow();
        rig.clock.settle();
        // qtTrId gives the id back when no translation is loaded, so the comparison holds with or
        // without one.
        QCOMPARE(rig.toasts.message(), qtTrId("orvia_logout_function_not_support"));
        QCOMPARE(rig.dialogs.openCount(), 0);
    }

    // Confirmed: the progress dialog follows the holder's sync, polled once a second, and
    // closes when the streamer reports the sync over.
    void syncNowAsksThenShowsProgressUntilTheSyncEnds()
    {
        PaneRig rig;
        QObject view;
        ServiceSettingPane *pane = rig.screens.createPane(&view, u"qobuz"_s);
        rig.clock.settle();
        const int readsAtStart = rig.streamer.stateReads;
        // The idle reports in front are used up before the progress shows: its first value is 5 of
        // 20, one second later 12, and the idle report after that closes the dialog.
        rig.streamer.states = {ServiceSettingState::idleSync(), ServiceSettingState::idleSync(),
            ServiceSettingState::idleSync(), qobuzSyncing(5), qobuzSyncing(12),
            ServiceSettingState::idleSync()};
        rig.streamer.stateReads = readsAtStart;
        pane->syncNow();
        rig.clock.settle();
        QCOMPARE(rig.dialogs.openCount(), 1);
        rig.dialogs.topDialog()->confirm();
        rig.clock.settle();
        QCOMPARE(rig.streamer.starts, 1);
        QCOMPARE(rig.dialogs.openCount(), 1); // the progress, in place of the question
        QVERIFY(pane->bloc()->isSyncing());
        QCOMPARE(rig.dialogs.topDialog()->property("done").toInt(), 5);
        rig.clock.advance(1000);
        QCOMPARE(rig.dialogs.topDialog()->property("done").toInt(), 12);
        QCOMPARE(rig.dialogs.topDialog()->property("total").toInt(), 20);
        rig.clock.advance(1000);
        QVERIFY(!pane->bloc()->isSyncing());
        QCOMPARE(rig.dialogs.openCount(), 0);
    }

    void aRefusedModeChangeIsToldInAToast()
    {
        PaneRig rig;
        rig.streamer.modeWriteFails = true;
        QObject view;
        ServiceSettingPane *pane = rig.screens.createPane(&view, u"tidal"_s);
        rig.clock.settle();
        // The pane starts with the mode on, so finding it on again shows that the refused change
        // was taken back. The toast shows the message that the failed write's error carries.
        pane->toggleSyncMode(false);
        rig.clock.settle();
        QVERIFY(pane->bloc()->syncMode());
        QCOMPARE(rig.toasts.message(), qtTrId("no_connected_device"));
    }

    void qobuzPaneSignedIn()
    {
        PaneRig rig;
        QmlScreenFixture screen(u"service_setting_"_s, rig.clock);
        QVERIFY2(screen.load(u"qrc:/Orvia/Features/ServiceSettings/ServiceSettingSection.qml"_s,
                     {{u"serviceSettingScreens"_s, QVariant::fromValue(&rig.screens)},
                         {u"service"_s, u"qobuz"_s}},
                     {1000, 520}),
            qPrintable(screen.errors));
        // Clock first, then screen: the first lets the pane's reads finish, the second lets the
        // view take up the values they brought.
        rig.clock.settle();
        screen.settle();
        const QStringList texts = screen.visibleTexts();
        QVERIFY(texts.contains(u"listener@example.com"_s));
        // Quality 1 is the entry after the 192 kHz one. The download row shows here although no
        // version is set, so the fake context's default has to meet API 3.
        QVERIFY(texts.contains(u"24-Bit Hi-Res / up to 96 kHz"_s));
        QVERIFY(texts.contains(u"download"_s));
        QVERIFY(texts.contains(u"tidal_setting_sync_now"_s));
        // A screen reader names every control of the pane.
        const QStringList unnamed = unnamedInteractiveItems(screen.root.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"; "_s)));
        screen.grab(u"qobuz_signed_in"_s);
    }

    void tidalPaneSignedOut()
    {
        PaneRig rig;
        rig.signedIn = false;
        QmlScreenFixture screen(u"service_setting_"_s, rig.clock);
        QVERIFY(screen.load(u"qrc:/Orvia/Features/ServiceSettings/ServiceSettingSection.qml"_s,
            {{u"serviceSettingScreens"_s, QVariant::fromValue(&rig.screens)},
                {u"service"_s, u"tidal"_s}},
            {1000, 400}));
        rig.clock.settle();
        screen.settle();
        // Signed out is an empty account: the login hint takes the place of the whole body, so the
        // settings in it are not shown.
        QVERIFY(screen.find(u"settingLoginRequired"_s)->isVisible());
        QVERIFY(!screen.find(u"settingBody"_s)->isVisible());
        screen.grab(u"tidal_signed_out"_s);
    }

    // The listed downloads with their state; the bar's retry shows for a failed one and its
    // delete only while something is listed.
    void downloadScreenLists_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::addRow("three downloads") << true;
        QTest::addRow("nothing listed") << false;
    }
    void downloadScreenLists()
    {
        QFETCH(bool, listed);
        PaneRig rig;
        // The sizes and states feed the checks below: 52428800 = 50 * 1024 * 1024 shows as 50.00
        // MB, the second entry shows its progress, and the third, with ERROR, is what makes the
        // retry appear.
        rig.streamer.downloadList = listed
            ? Json{{"info",
                Json::array({Json{{"title", "Kind of Blue"}, {"artist", "Miles Davis"},
                                 {"size", 52428800}, {"state", "FINISHED"}, {"progress", 100}},
                    Json{{"title", "So What"}, {"artist", "Miles Davis"}, {"size", 1536},
                        {"state", "DOWNLOADING"}, {"progress", 45}},
                    Json{{"title", "Blue in Green"}, {"artist", "Miles Davis"}, {"size", 1023},
                        {"state", "ERROR"}, {"progress", 0}}})}}
            : Json{{"info", Json::array()}};
        QmlScreenFixture screen(u"service_setting_"_s, rig.clock);
        QVERIFY2(screen.loadScreenPage(
                     rig.screens.screenPages(), u"QobuzDownloadScreen"_s, {}, {900, 420}),
            qPrintable(screen.errors));
        rig.clock.settle();
        screen.settle();
        const QStringList texts = screen.visibleTexts();
        // One flag drives both rows of the table: with entries their texts and both buttons show
        // and the empty hint doesn't; without them it is the reverse.
        QCOMPARE(texts.contains(u"2-Track"_s), listed);
        QCOMPARE(texts.contains(u"DOWNLOADING 45%"_s), listed);
        QCOMPARE(texts.contains(u"50.00 MB"_s), listed);
        QCOMPARE(texts.contains(u"list_empty"_s), !listed);
        QCOMPARE(screen.find(u"downloadRetry"_s)->isVisible(), listed);
        QCOMPARE(screen.find(u"downloadClear"_s)->isVisible(), listed);
        screen.grab(listed ? u"qobuz_downloads"_s : u"qobuz_downloads_empty"_s);
    }

    void kugouBannerFollowsTheActiveTier_data()
    {
        QTest::addColumn<QList<KugouVipInfo>>("vip");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("ultra");
        QTest::addColumn<QString>("endDate");
        // The dates are measured against the fake clock, so its time has to lie after the start of
        // May 2025 and before the end of September 2026 for the rows below to hold.
        const KugouVipInfo ultra{
            .productType = u"auru_ultra"_s, .endTime = u"2027-05-01 00:00:00"_s};
        const KugouVipInfo ultraEnded{
            .productType = u"auru_ultra"_s, .endTime = u"2025-05-01 00:00:00"_s};
        const KugouVipInfo pro{.productType = u"auru_pro"_s, .endTime = u"2026-09-30 00:00:00"_s};
        QTest::addRow("none") << QList<KugouVipInfo>{} << QString() << false << QString();
        // Pro comes first in this list and ultra still wins, so the tier counts and not the
        // position. In the next row ultra comes first but has ended, and pro takes over with its
        // own end date. The time of day is dropped from the date.
        QTest::addRow("ultra") << QList<KugouVipInfo>{pro, ultra} << u"ULTRA"_s << true
                               << u"2027-05-01"_s;
        QTest::addRow("ultra ended, pro on")
            << QList<KugouVipInfo>{ultraEnded, pro} << u"PREMIUM"_s << false << u"2026-09-30"_s;
    }
    void kugouBannerFollowsTheActiveTier()
    {
        QFETCH(QList<KugouVipInfo>, vip);
        FakeClock clock;
        const KugouVipBanner banner = KugouVipBanner::of(vip, clock.nowMSecsSinceEpoch());
        QTEST(banner.label, "label");
        QTEST(banner.tier == KugouVipBanner::Tier::Ultra, "ultra");
        QTEST(banner.endDate, "endDate");
    }

    // Every tap on the account choice is reported, also when it is already chosen; the
    // collection choice reports done.
    void kugouAccountChoiceReportsEachTap()
    {
        FakeClock clock;
        FakeKugouAccount account;
        account.user = kugouUser({}, QString());
        NotedPageReports clicks;
        KugouAccountPane pane(
            {.account = {.account = &account, .reports = &clicks}, .clock = &clock});
        QVERIFY(pane.isCollectionShown());
        pane.chooseAccount();
        pane.chooseAccount();
        pane.chooseCollection();
        // Two taps give two entries. The collection tap adds none to this list, but it does bring
        // the collection back.
        QCOMPARE(clicks.pages, QStringList({u"Setting"_s, u"Setting"_s}));
        QVERIFY(pane.isCollectionShown());
        QCOMPARE(pane.displayName(), u"10086"_s);
    }

    void kugouLogoutAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("logouts");
        // The logout goes to the control API address the pane asks for, so the list holds that
        // address once; after a cancel it stays empty.
        QTest::addRow("confirmed") << true << QStringList{u"https://127.0.0.2:9283"_s};
        QTest::addRow("cancelled") << false << QStringList{};
    }
    void kugouLogoutAsksFirst()
    {
        QFETCH(bool, confirm);
        FakeClock clock;
        DialogService dialogs;
        FakeKugouAccount account;
        account.user = kugouUser({});
        KugouAccountPane pane({.account = {.account = &account},
            .controlApiBase = [] { return std::optional<QString>(u"https://127.0.0.2:9283"_s); },
            .dialogs = &dialogs,
            .clock = &clock});
        // Opens the question and logs nobody out yet; the open dialog is checked first since
        // topDialog() is used right after.
        pane.confirmLogout();
        clock.settle();
        QCOMPARE(dialogs.openCount(), 1);
        if (confirm)
            dialogs.topDialog()->confirm();
        else
            dialogs.topDialog()->cancel();
        clock.settle();
        QTEST(account.logouts, "logouts");
    }

    void kugouAccountPane()
    {
        FakeClock clock;
        FakeKugouAccount account;
        account.user = kugouUser({});
        KugouTabScreens screens({.account = {.account = &account}, .clock = &clock}, {});
        QmlScreenFixture screen(u"kugou_"_s, clock);
        // Lives on the stack and is declared after the screen, so it is destroyed first. The other
        // way round, a view that became its QObject parent would try to delete it too.
        QQuickItem collection;
        QVERIFY2(screen.load(u"qrc:/Orvia/Features/Kugou/KugouMyView.qml"_s,
                     {{u"kugouTabScreens"_s, QVariant::fromValue(&screens)},
                         {u"collection"_s, QVariant::fromValue(&collection)}},
                     {1000, 420}),
            qPrintable(screen.errors));
        auto *pane = screen.root->property("pane").value<KugouAccountPane *>();
        QVERIFY(pane);
        // The pane begins with the collection shown, so the account has to be chosen before its
        // texts can be visible. Without a membership the button for opening one shows.
        pane->chooseAccount();
        screen.settle();
        const QStringList texts = screen.visibleTexts();
        QVERIFY(texts.contains(u"Lin"_s));
        QVERIFY(texts.contains(u"kugou_open_vip"_s));
        QVERIFY(screen.find(u"kugouVipButton"_s)->isVisible());
        const QStringList unnamed = unnamedInteractiveItems(screen.root.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"; "_s)));
        screen.grab(u"account_no_vip"_s);
    }

    // The Bugs my view has its own labels; switching to the settings and back keeps the
    // collection (the same item, never rebuilt).
    void myViewSwitchesBetweenCollectionAndSettings_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addRow("tidal") << u"tidal"_s << u"tidal_my_collection"_s << u"tidal_my_setting"_s;
        QTest::addRow("bugs") << u"bugs"_s << u"bugs_my_music"_s << u"bugs_my_info"_s;
    }
    void myViewSwitchesBetweenCollectionAndSettings()
    {
        QFETCH(QString, service);
        PaneRig rig;
        QmlScreenFixture screen(u"service_my_"_s, rig.clock);
        QQuickItem collection;
        collection.setObjectName(u"collection"_s);
        QVERIFY2(
            screen.load(u"qrc:/Orvia/Features/ServiceSettings/ServiceMyView.qml"_s,
                {{u"serviceSettingScreens"_s, QVariant::fromValue(&rig.screens)},
                    {u"service"_s, service}, {u"collection"_s, QVariant::fromValue(&collection)}},
                {1000, 480}),
            qPrintable(screen.errors));
        rig.clock.settle();
        screen.settle();
        // Found by its type among the view's children; the test then drives it directly, without
        // clicks.
        auto *choice = screen.root->findChild<ServiceMyViewChoice *>();
        QVERIFY(choice);
        QTEST(choice->firstLabelKey(), "first");
        QTEST(choice->secondLabelKey(), "second");
        QVERIFY(collection.isVisible());
        QVERIFY(!screen.find(u"myViewSettings"_s)->isVisible());
        // Hides the collection without destroying it: the item belongs to the test, and the same
        // one has to be visible again after the way back.
        choice->chooseSettings();
        screen.settle();
        QVERIFY(!collection.isVisible());
        QVERIFY(screen.find(u"myViewSettings"_s)->isVisible());
        screen.grab(service + u"_settings"_s);
        choice->chooseCollection();
        screen.settle();
        QVERIFY(collection.isVisible());
    }

    void kugouRecommendationsGrid()
    {
        FakeClock clock;
        TempPreferences preferences;
        GridColumns columns{CoverGridStore(preferences.prefs())};
        FakeKugouRecommendSupport app(true);
        KugouTabScreens screens({.clock = &clock},
            {.port = {.tagGroups = [] { return recommendGroups(); },
                 .albums = [](QList<KugouPerfectionFilterSelection>,
                               int page) { return recommendPage(page); }},
                .signIn = nullptr,
                .app = &app,
                .gridColumns = &columns});
        QmlScreenFixture screen(u"kugou_"_s, clock);
        QVERIFY2(screen.load(u"qrc:/Orvia/Features/Kugou/KugouRecommendView.qml"_s,
                     {{u"kugouTabScreens"_s, QVariant::fromValue(&screens)}}, {1000, 600}),
            qPrintable(screen.errors));
        clock.settle();
        screen.settle();
        auto *tab = screen.root->property("tab").value<KugouRecommendTab *>();
        QVERIFY(tab);
        QVERIFY(tab->bloc()->isLoaded());
        QCOMPARE(tab->bloc()->items()->count(), 8);
        QVERIFY(screen.find(u"recommendGrid"_s)->isVisible());
        QVERIFY(!screen.find(u"recommendEmpty"_s)->isVisible());
        QVERIFY(tab->bloc()->canFilter());
        screen.grab(u"recommend_grid"_s);
    }

    void kugouAccountPaneUltra()
    {
        FakeClock clock;
        const KugouVipInfo ultra{
            .productType = u"auru_ultra"_s, .endTime = u"2027-05-01 00:00:00"_s};
        FakeKugouAccount account;
        account.user = kugouUser({ultra});
        // Built directly, without the screens factory, and declared before the screen, so the view
        // that shows it goes first.
        KugouAccountPane pane({.account = {.account = &account}, .clock = &clock});
        QmlScreenFixture screen(u"kugou_"_s, clock);
        QVERIFY2(screen.load(u"qrc:/Orvia/Features/Kugou/KugouSettingSection.qml"_s,
                     {{u"pane"_s, QVariant::fromValue(&pane)}}, {1000, 320}),
            qPrintable(screen.errors));
        const QStringList texts = screen.visibleTexts();
        QVERIFY(texts.contains(u"ULTRA"_s));
        QVERIFY(texts.contains(u"2027-05-01"_s));
        // The button that shows without a membership is hidden for a running ultra one, which
        // needs a fake time before 2027-05-01.
        QVERIFY(!screen.find(u"kugouVipButton"_s)->isVisible());
        screen.grab(u"account_ultra"_s);
    }
};

ORVIA_TEST(ServiceSettingScreensTest)

} // namespace orvia::test

#include "service_setting_screens_test.moc"
