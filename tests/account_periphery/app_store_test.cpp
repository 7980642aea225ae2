/*
 * Runs DudovOradeUseCases against the rig's fake streamer and cloud and checks the requests sent
 * as well as the results. The order of calls matters: reading the catalogue and the installed list
 * comes first, because install, uninstall, deleteData and updateAll send the entries remembered
 * from those reads for the same streamer address and refuse other apps. StoreRig supplies the
 * account token and the Kugou check through callbacks into its own fields, so a test may change
 * these after construction. The tests check rig.started before they use the servers.
 */
#include "core/lenient_json.h"
#include "periphery_rig.h"
#include "test_registry.h"
#include "usecases/dudov_orade_use_cases.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_periphery;

namespace app_store_test_detail {

// The path alone; the query items of the catalogue request are checked one by one.
const QString Catalogue = u"/v2/store/apps/ota-match"_s;

// The app store over the rig's streamer and cloud, with the stored account `accountToken` and
// a Kugou region check that answers `kugouServed` and counts its calls.
struct StoreRig : PeripheryRig
{
    // Both action paths get a plain success reply, so a test of the actions only has to look at
    // what was sent.
    StoreRig()
    {
        for (const QString &path : {u"/app_package_update_set"_s, u"/app_all_update_set"_s})
            streamerAnswers(path, js("{'code':'G0000'}"));
    }

    // Counts before it answers, so kugouChecks tells how often the question was asked, whatever
    // the answer was.
    QCoro::Task<bool> kugouCheck()
    {
        ++kugouChecks;
        co_return kugouServed;
    }

    // The catalogue and the installed list the store screen reads first.
    void readBoth(const Json &catalogue, const Json &installed)
    {
        // Both replies are set before the first read. The reads use controlBase(), the address
        // that the later actions must name as well for the entries to be found. QVERIFY leaves a
        // function with a plain return, so this one has to be void.
        storeOffers(catalogue);
        streamerAnswers(u"/app_package_info_get"_s, installed);
        QVERIFY(!run(store.fetchCatalog(controlBase(), address(), {}, {})).failed());
        QVERIFY(!run(store.fetchInstalledApps(controlBase(), connection.orviaToken)).failed());
    }

    // The callbacks capture this and read the fields when they are called, so the rig must stay
    // where it was built. The fields below are initialised after the store, so the callbacks must
    // not be called while the store is being constructed.
    DudovOradeUseCases store{DudovOradeUseCases::Inputs{.device = services.orviaDeviceAccount,
        .auth = services.orviaAuth,
        .store = services.dudovOrade,
        .storedAccountToken = [this] { return accountToken; },
        .kugouRegionCheck = [this] { return kugouCheck(); }}};
    // Reaches the store's cloud as "Bearer stored-token".
    std::optional<QString> accountToken = u"stored-token"_s;
    bool kugouServed = false;
    int kugouChecks = 0;
};

// Keeps the order and any duplicates, so a comparison also covers the order of the apps.
QStringList packageNames(const QList<Json> &apps)
{
    QStringList names;
    for (const Json &app : apps)
        names.append(memberText(app, "packageName"));
    return names;
}

} // namespace app_store_test_detail

using namespace app_store_test_detail;

// Each test builds its own StoreRig, and does so again for each data row, so remembered entries,
// recorded requests and counters never carry over.
class AppStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The installed list as the streamer answers it; an answer without a list, like a failed
    // call, fails rather than reading as nothing installed.
    void installedApps_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("names");
        // An empty warning stands for success. Any other text means that the call must fail and
        // log that text exactly once.
        QTest::addColumn<QString>("warning");
        // The text 'x' between the two maps is dropped without failing the rest of the list.
        QTest::addRow("under data")
            << sq("{'data':{'arr':[{'packageName':'a'},'x',{'packageName':'b'}]}}") << 200
            << QStringList{u"a"_s, u"b"_s} << QString();
        QTest::addRow("at the top")
            << sq("{'arr':[{'packageName':'a'}]}") << 200 << QStringList{u"a"_s} << QString();
        // A data member that is no map is ignored, and arr is then looked for at the top.
        QTest::addRow("data not a map") << sq("{'data':'none','arr':[{'packageName':'c'}]}") << 200
                                        << QStringList{u"c"_s} << QString();
        // An empty arr is a valid answer, nothing installed, and must stay apart from an answer
        // that has no arr.
        QTest::addRow("an empty list") << sq("{'arr':[]}") << 200 << QStringList{} << QString();
        // Once data is a map it is the only place searched. The arr beside it, with 'c', is not
        // used, and the call fails for want of a list.
        QTest::addRow("a map under data hides the top")
            << sq("{'data':{'list':[]},'arr':[{'packageName':'c'}]}") << 200 << QStringList{}
            << u"app_package_info_get had no arr, response="_s;
        QTest::addRow("an answer that is no map")
            << sq("[{'packageName':'a'}]") << 200 << QStringList{}
            << u"app_package_info_get had no arr, response="_s;
        // A failed request logs a message of its own, which tells it from an answer in the wrong
        // shape.
        QTest::addRow("a failed call") << QByteArray("down") << 500 << QStringList{}
                                       << u"dudovorade: fetchInstalledApps failed"_s;
    }

    void installedApps()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QStringList, names);
        QFETCH(QString, warning);
        StoreRig rig;
        QVERIFY(rig.started);
        rig.streamer.route(streamer_port::Control, "POST", u"/app_package_info_get"_s,
            TestHttpServer::reply(status, reply, "application/json"));
        const Outcome<QList<Json>> outcome
            = run(rig.store.fetchInstalledApps(rig.controlBase(), u"dev-token-1"_s));
        QCOMPARE(outcome.failed(), !warning.isEmpty());
        // A failed outcome has no list to compare, so the value is dereferenced only on success.
        if (!outcome.failed())
            QCOMPARE(packageNames(*outcome.value), names);
        // The token goes out exactly as the caller gave it, and the body holds nothing else.
        QCOMPARE(jt(rig.sentTo(u"/app_package_info_get"_s).last()),
            jt(js("{'orviaToken':'dev-token-1'}")));
        if (!warning.isEmpty())
            QCOMPARE(rig.log.count(warning), 1);
    }

    void theInstalledListIsAskedWithoutATokenAsWell()
    {
        StoreRig rig;
        QVERIFY(rig.started);
        QVERIFY(!run(rig.store.fetchInstalledApps(rig.controlBase(), std::nullopt)).failed());
        // Without a token the body is an empty map; the orviaToken key is left out rather than
        // sent as null.
        QCOMPARE(jt(rig.sentTo(u"/app_package_info_get"_s).last()), jt(Json::object()));
    }

    // The streamer's own token and firmware name it to the store; the fallbacks stand in where
    // its device information has none.
    void catalogueNamesTheStreamer_data()
    {
        QTest::addColumn<QByteArray>("deviceInfo");
        QTest::addColumn<std::optional<QString>>("fallbackToken");
        QTest::addColumn<std::optional<QString>>("fallbackVersion");
        QTest::addColumn<QString>("deviceKey");
        QTest::addColumn<QString>("version");
        // An empty deviceInfo leaves the rig's own reply in place. Its token "4f9c2a71e03b58d6"
        // loses its last four characters and becomes the key "4f9c2a71e03b".
        QTest::addRow("the streamer's own")
            << QByteArray() << std::optional(u"fallback-token-1"_s) << std::optional(u"1.0"_s)
            << u"4f9c2a71e03b"_s << u"3.2.1"_s;
        // Token and version fall back separately. The empty token gives way to "fallback-token-1",
        // cut to "fallback-tok", while the streamer's " 3.3 " is trimmed and still wins over
        // "1.0".
        QTest::addRow("no token in the device information")
            << sq("{'code':200,'data':{'deviceVersion':' 3.3 ','deviceOrviaToken':''}}")
            << std::optional(u"fallback-token-1"_s) << std::optional(u"1.0"_s) << u"fallback-tok"_s
            << u"3.3"_s;
        // Both fallbacks are used. "abc" has fewer than four characters and stays whole, and " 2.0
        // " is trimmed.
        QTest::addRow("the device information fails")
            << "down"_ba << std::optional(u"abc"_s) << std::optional(u" 2.0 "_s) << u"abc"_s
            << u"2.0"_s;
    }

    void catalogueNamesTheStreamer()
    {
        QFETCH(QByteArray, deviceInfo);
        QFETCH(std::optional<QString>, fallbackToken);
        QFETCH(std::optional<QString>, fallbackVersion);
        QFETCH(QString, deviceKey);
        QFETCH(QString, version);
        StoreRig rig;
        QVERIFY(rig.started);
        // "down" is a marker for a reply of status 500; any other text that is not empty becomes
        // the body of a successful reply.
        if (deviceInfo == "down")
            rig.streamer.route(streamer_port::Control, "POST", u"/device_get_info"_s,
                TestHttpServer::reply(500, "down"));
        else if (!deviceInfo.isEmpty())
            rig.streamer.route(streamer_port::Control, "POST", u"/device_get_info"_s,
                TestHttpServer::reply(200, deviceInfo, "application/json"));
        rig.storeOffers(js("[{'packageName':'com.tessel.orviaweb.rerovovepremium'}]"));
        const Outcome<QList<Json>> outcome = run(rig.store.fetchCatalog(
            rig.controlBase(), rig.address(), fallbackToken, fallbackVersion));
        // Compares the error text first, so a failure is reported in its own words and ends the
        // test before the missing value is dereferenced.
        QCOMPARE(errorText(outcome), QString());
        QCOMPARE(
            packageNames(*outcome.value), QStringList{u"com.tessel.orviaweb.rerovovepremium"_s});
        const TestHttpRequest sent = *rig.cloud.lastRequest();
        QCOMPARE(sent.path, Catalogue);
        QCOMPARE(sent.query.queryItemValue(u"deviceKey"_s), deviceKey);
        QCOMPARE(sent.query.queryItemValue(u"otaVersion"_s), version);
        QCOMPARE(sent.query.queryItemValue(u"appServerVersion"_s), u"1.0.9"_s);
        QCOMPARE(sent.header("Authorization"), "Bearer stored-token");
    }

    void noTokenAnywhereNoCatalogue()
    {
        StoreRig rig;
        QVERIFY(rig.started);
        rig.streamer.state().deviceToken.clear();
        // Drops whatever the cloud has recorded so far, so the empty list at the end speaks for
        // this call alone.
        rig.cloud.clearRequests();
        const Outcome<QList<Json>> outcome
            = run(rig.store.fetchCatalog(rig.controlBase(), rig.address(), u""_s, {}));
        // The empty fallback token counts as no token. The call gives up before it sends anything
        // to the cloud.
        QCOMPARE(errorText(outcome), u"dudovorade: no device key available"_s);
        QVERIFY(rig.cloud.requests().isEmpty());
    }

    // The Kugou app stays only where the Kugou service is served; without it nobody asks.
    void kugouOnlyWhereServed_data()
    {
        QTest::addColumn<QByteArray>("catalogue");
        QTest::addColumn<bool>("served");
        QTest::addColumn<int>("checks");
        QTest::addColumn<QStringList>("names");
        const QByteArray withKugou
            = sq("[{'packageName':'com.tessel.orviakugou'},{'packageName':'app.b'}]");
        // The check is asked for only when the catalogue holds the Kugou app, hence no checks in
        // this row and one in each of the others.
        QTest::addRow("no Kugou app")
            << sq("[{'packageName':'app.b'}]") << false << 0 << QStringList{u"app.b"_s};
        QTest::addRow("Kugou, not served") << withKugou << false << 1 << QStringList{u"app.b"_s};
        QTest::addRow("Kugou, served")
            << withKugou << true << 1 << QStringList{u"com.tessel.orviakugou"_s, u"app.b"_s};
    }

    void kugouOnlyWhereServed()
    {
        QFETCH(QByteArray, catalogue);
        QFETCH(bool, served);
        QFETCH(int, checks);
        QFETCH(QStringList, names);
        StoreRig rig;
        QVERIFY(rig.started);
        rig.kugouServed = served;
        rig.storeOffers(parseJson(catalogue).value_or(Json()));
        const Outcome<QList<Json>> outcome
            = run(rig.store.fetchCatalog(rig.controlBase(), rig.address(), {}, {}));
        QCOMPARE(packageNames(*outcome.value), names);
        QCOMPARE(rig.kugouChecks, checks);
    }

    // An action sends the entry as it was read, whatever the caller's copy says.
    void actionsSendEntriesAsRead()
    {
        StoreRig rig;
        QVERIFY(rig.started);
        // 'app.a' is in both lists with different versions, 2.0 in the store and 1.0 installed,
        // which shows from which list an action takes its entry. 'app.b' is only in the store and
        // 'app.c' only installed.
        rig.readBoth(js("[{'packageName':'app.a','version':'2.0','url':'https://store.invalid/a2'},"
                        "{'packageName':'app.b','version':'1.1'}]"),
            js("{'data':{'arr':[{'packageName':'app.a','version':'1.0'},"
               "{'packageName':'app.c','version':'0.9'}]}}"));
        const std::optional<QString> token = rig.connection.orviaToken;
        // Shares only the package name with the entry read before. The name is what the entry is
        // found by, and the foreign url must not reach the streamer.
        const Json tampered = js("{'packageName':'app.a','url':'https://elsewhere.invalid/x'}");

        QVERIFY(!run(rig.store.install(rig.controlBase(), tampered, token)).failed());
        QVERIFY(!run(rig.store.uninstall(rig.controlBase(), tampered, token)).failed());
        QVERIFY(!run(rig.store.deleteData(rig.controlBase(), js("{'packageName':'app.c'}"), {}))
                     .failed());
        QVERIFY(!run(rig.store.updateAll(
                         rig.controlBase(), {js("{'packageName':'app.b'}"), tampered}, token))
                     .failed());

        const QList<Json> sets = rig.sentTo(u"/app_package_update_set"_s);
        // Install, uninstall and deleteData share one path and differ in type, 0, 1 and 2;
        // updateAll goes to the other path and is not counted here.
        QCOMPARE(sets.size(), 3);
        QCOMPARE(jt(sets[0]),
            jt(js(
                "{'data':{'packageName':'app.a','version':'2.0','url':'https://store.invalid/a2'},"
                "'type':0,'orviaToken':'4f9c2a71e03b58d6'}")));
        // Uninstall sends the installed entry with version 1.0, not the store's 2.0.
        QCOMPARE(jt(sets[1]),
            jt(js("{'data':{'packageName':'app.a','version':'1.0'},'type':1,"
                  "'orviaToken':'4f9c2a71e03b58d6'}")));
        // deleteData was called without a token, so the body has no orviaToken key.
        QCOMPARE(jt(sets[2]), jt(js("{'data':{'packageName':'app.c','version':'0.9'},'type':2}")));
        // A single request carries all the apps, in the caller's order, with the store's entries.
        // value(0) yields an empty entry if nothing was sent, so the comparison fails instead of
        // reading past the end of the list.
        QCOMPARE(jt(rig.sentTo(u"/app_all_update_set"_s).value(0)),
            jt(js("{'data':[{'packageName':'app.b','version':'1.1'},"
                  "{'packageName':'app.a','version':'2.0','url':'https://store.invalid/a2'}],"
                  "'orviaToken':'4f9c2a71e03b58d6'}")));
    }

    // An app that was not read from this streamer's store or list is never sent.
    void actionsRefuseAppsNotRead_data()
    {
        QTest::addColumn<QByteArray>("app");
        QTest::addColumn<bool>("sameStreamer");
        QTest::addRow("an unknown package") << sq("{'packageName':'app.evil'}") << true;
        QTest::addRow("no package name") << sq("{'url':'https://store.invalid/a2'}") << true;
        QTest::addRow("not a map") << sq("'app.a'") << true;
        // 'app.a' has been read, but under the rig's own address, and what was remembered there
        // does not count for another address.
        QTest::addRow("read from another streamer") << sq("{'packageName':'app.a'}") << false;
    }

    void actionsRefuseAppsNotRead()
    {
        QFETCH(QByteArray, app);
        QFETCH(bool, sameStreamer);
        StoreRig rig;
        QVERIFY(rig.started);
        rig.readBoth(js("[{'packageName':'app.a'}]"), js("{'arr':[]}"));
        const Json entry = parseJson(app).value_or(Json());
        const QString base = sameStreamer ? rig.controlBase() : u"https://127.0.0.250:9283"_s;
        // All four calls have finished before the first outcome is looked at. updateAll gets a
        // readable app beside the refused one in the first three rows: a single unknown entry
        // stops the whole call, and the known one is not sent alone.
        for (const Outcome<std::optional<Json>> &outcome :
            {run(rig.store.install(base, entry, {})), run(rig.store.uninstall(base, entry, {})),
                run(rig.store.deleteData(base, entry, {})),
                run(rig.store.updateAll(base, {js("{'packageName':'app.a'}"), entry}, {}))}) {
            // The refusal comes back as an error inside the outcome and is not thrown at the
            // caller.
            QVERIFY(outcome.errorAs<std::invalid_argument>());
        }
        // Checks the streamer's side too: nothing may have gone out before the refusal.
        QVERIFY(rig.streamer.requestsTo(u"/app_package_update_set"_s).isEmpty());
        QVERIFY(rig.streamer.requestsTo(u"/app_all_update_set"_s).isEmpty());
    }
};

ORVIA_TEST(AppStoreTest)

} // namespace orvia::test

#include "app_store_test.moc"
