/*
 * Drives the classical-music use case against a fake streamer, cloud and partner service, and
 * judges it by what those fakes received as much as by what it returned. Each test builds a fresh
 * RerovoveRig, replaces the canned answers it cares about, runs one call to its end with run(),
 * and then reads the recorded requests and the captured log. The tests cover which page commands
 * may pass, where downloads may go, whether the app is installed or can be offered, premium and
 * free playback, and the dialog answers. Methods ending in _data supply the rows for the test of
 * the same name, so a rig is never shared between rows.
 */
#include "periphery_rig.h"
#include "test_registry.h"
#include "usecases/rerovove_use_cases.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_periphery;

namespace rerovove_use_cases_test_detail {

// The classical-music app's use case over the rig's streamer, cloud and partners, with the
// storage roots `roots`.
struct RerovoveRig : PeripheryRig
{
    // Gives the playback and download commands a successful answer by default. A test that needs a
    // failure routes the same path again after construction, and the later route takes over, as
    // aFailedQueueFailsThePlay does.
    RerovoveRig()
    {
        for (const QString &path :
            {u"/dovarude_vozezav_music_set_queue"_s, u"/ruzadev_music_set_queue"_s,
                u"/ruzadev_music_show_view"_s, u"/rerovove_download_path_set"_s})
            streamerAnswers(path, js("{'code':'G0000'}"));
    }

    // Stands in for the lookup of the streamer's storage. The base is taken by value because a
    // coroutine may outlive its caller's argument; it is recorded so that a test can check who was
    // asked and how often.
    QCoro::Task<QStringList> storageRoots(QString base)
    {
        rootsAskedFor.append(base);
        co_return QStringList(roots);
    }

    // Requests the streamer received on any port.
    [[nodiscard]] qsizetype streamerRequests() const { return streamer.requests().size(); }

    // The references lead to base members, which exist before this one. The two lambdas read
    // accountToken and roots, which are declared later, so they may be called only once the rig is
    // complete. Because they read at call time, a test can still change accountToken after
    // construction.
    RerovoveUseCases app{RerovoveUseCases::Inputs{.device = services.orviaDeviceAccount,
        .auth = services.orviaAuth,
        .store = services.dudovOrade,
        .api = services.rerovoveApi,
        .play = services.rerovovePlay,
        .busy = busy,
        .storedAccountToken = [this] { return accountToken; },
        .storageRoots = [this](QString base) { return storageRoots(std::move(base)); }}};
    std::optional<QString> accountToken = u"stored-token"_s;
    // One root ends in a slash and the other does not, so matching has to work for both spellings.
    QStringList roots{u"/storage/usb1"_s, u"/storage/sd0/"_s};
    QStringList rootsAskedFor;
};

// Wraps a text in the given number of maps: nested(2) gives {"next":{"next":"leaf"}}.
Json nested(int depth)
{
    Json value = "leaf";
    for (int n = 0; n < depth; ++n)
        value = Json::object({{"next", value}});
    return value;
}

} // namespace rerovove_use_cases_test_detail

using namespace rerovove_use_cases_test_detail;

class RerovoveUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The page reaches the streamer only with its own commands, each with a body of its shape.
    void pageCommands_data()
    {
        QTest::addColumn<QString>("command");
        // An empty optional means that the page sent no body, which is a different case from
        // sending an empty map.
        QTest::addColumn<std::optional<Json>>("body");
        QTest::addColumn<bool>("allowed");
        const std::optional<Json> none;
        QTest::addRow("a read without a body")
            << u"dovarude_vozezav_get_orvia_config"_s << none << true;
        QTest::addRow("a read with an empty map")
            << u"dovarude_vozezav_get_contents"_s << std::optional(Json::object()) << true;
        // The same command as in the row above: a read is allowed with no body or an empty one,
        // and a single field is enough to refuse it.
        QTest::addRow("a read with fields")
            << u"dovarude_vozezav_get_contents"_s << std::optional(js("{'all':true}")) << false;
        QTest::addRow("a download of a content")
            << u"rerovove_content_download"_s
            << std::optional(js("{'contentId':'c-1','ids':['a','b']}")) << true;
        // The text contains two dots in a row, so a plain search for them would refuse it. Only
        // dots that form a whole path segment count, as in the next row.
        QTest::addRow("a title with dots is no path")
            << u"rerovove_content_delete"_s << std::optional(js("{'title':'Wait... again'}"))
            << true;
        QTest::addRow("a path that climbs")
            << u"rerovove_content_download"_s
            << std::optional(js("{'path':'/storage/usb1/../../data'}")) << false;
        // Unescaped by C++ and then by JSON, the entry is ..\system. A backslash therefore
        // separates segments like a slash, and lists inside maps are searched too.
        QTest::addRow("a climbing path deep inside")
            << u"dovarude_vozezav_retry_download"_s
            << std::optional(js("{'data':{'files':['ok','..\\\\system']}}")) << false;
        QTest::addRow("the streamer's token")
            << u"dovarude_vozezav_cancel_download"_s
            << std::optional(js("{'contentId':'c-1','orviaToken':'x'}")) << false;
        QTest::addRow("the streamer's token inside the body")
            << u"dovarude_vozezav_cancel_download"_s
            << std::optional(js("{'contentId':'c-1','data':{'orviaToken':'x'}}")) << false;
        // The key is looked for inside lists as well and without regard to letter case.
        QTest::addRow("the streamer's token in a list, in another case")
            << u"rerovove_content_download"_s << std::optional(js("{'items':[{'ORVIATOKEN':'x'}]}"))
            << false;
        QTest::addRow("a body that is no map")
            << u"rerovove_download_content_play"_s << std::optional(Json("c-1")) << false;
        // Nine maps around the leaf are refused and seven are allowed further down, so the limit
        // lies between them; these rows do not settle what happens at eight.
        QTest::addRow("a body nested too deep")
            << u"rerovove_content_download"_s << std::optional(nested(9)) << false;
        QTest::addRow("a body nested deep enough")
            << u"rerovove_content_download"_s << std::optional(nested(7)) << true;
        // The text alone is 70 * 1024 = 71680 characters long, so the size is checked even where
        // the shape is fine.
        QTest::addRow("a body too large")
            << u"rerovove_content_download"_s
            << std::optional(Json::object({{"blob", std::string(70 * 1024, 'a')}})) << false;
        QTest::addRow("the free player's view") << u"ruzadev_music_show_view"_s << none << true;
        QTest::addRow("an app-store action")
            << u"app_package_update_set"_s << std::optional(js("{'type':1}")) << false;
        // Letting this command through would go round the check of the storage roots in
        // setDownloadPath(). In the same way the queue command below belongs to
        // playPremiumTracks().
        QTest::addRow("the download folder, past its checks")
            << u"rerovove_download_path_set"_s << std::optional(js("{'path':'/system'}")) << false;
        QTest::addRow("a premium queue, past the play")
            << u"dovarude_vozezav_music_set_queue"_s << std::optional(js("{'tracks':[]}")) << false;
        // The command becomes the last part of a request path, so a slash or dots in it could lead
        // to another endpoint. Names have to match exactly, with nothing added and in the same
        // letter case.
        QTest::addRow("a path for a command") << u"../device_reboot"_s << none << false;
        QTest::addRow("a known command with more")
            << u"dovarude_vozezav_get_queue/x"_s << none << false;
        QTest::addRow("another letter case") << u"Dovarude_vozezav_get_queue"_s << none << false;
    }

    void pageCommands()
    {
        QFETCH(QString, command);
        QFETCH(std::optional<Json>, body);
        QFETCH(bool, allowed);
        RerovoveRig rig;
        QVERIFY(rig.started);
        // The route is set up for refused commands too, so one that slipped through would get a
        // proper answer and show up in the checks below.
        rig.streamer.route(streamer_port::Control, "POST", u"/"_s + command,
            TestHttpServer::json(200, js("{'code':'OK','data':{'contents':[]}}")));
        // The static check and the full call are both tested, so the two cannot drift apart
        // unnoticed.
        QCOMPARE(RerovoveUseCases::isAllowedCommand(command, body), allowed);
        const std::optional<Json> reply
            = *run(rig.app.premiumCommand(rig.controlBase(), command, body)).value;
        if (!allowed) {
            QCOMPARE(reply, std::nullopt);
            // Counts requests on any port, so a refusal has to happen before the streamer is
            // contacted at all.
            QCOMPARE(rig.streamerRequests(), 0);
            QCOMPARE(rig.log.count(u"was refused"_s), 1);
            return;
        }
        QCOMPARE(jt(reply), jt(js("{'code':'OK','data':{'contents':[]}}")));
        QCOMPARE(rig.streamer.requestsTo(u"/"_s + command).size(), 1);
        // A missing or null body is posted as an empty map; any other body has to arrive
        // unchanged.
        const Json sent = body && !body->is_null() ? *body : Json::object();
        QCOMPARE(jt(rig.sentTo(u"/"_s + command).first()), jt(sent));
    }

    void aFailedCommandAnswersNothing()
    {
        RerovoveRig rig;
        QVERIFY(rig.started);
        // A server error has to come back as nullopt and not as an exception, with one log line
        // that names the command.
        rig.streamer.route(streamer_port::Control, "POST", u"/dovarude_vozezav_get_queue"_s,
            TestHttpServer::reply(500, "down"));
        QCOMPARE(*run(rig.app.premiumCommand(
                          rig.controlBase(), u"dovarude_vozezav_get_queue"_s, std::nullopt))
                      .value,
            std::nullopt);
        QCOMPARE(rig.log.count(u"dovarude vozezav dovarude_vozezav_get_queue failed"_s), 1);
    }

    // The download folder goes only under one of the streamer's storage roots.
    void downloadFolder_data()
    {
        QTest::addColumn<QString>("root");
        // An empty text here means that the folder must be refused.
        QTest::addColumn<QString>("sent");
        QTest::addRow("a root") << u"/storage/usb1"_s << u"/storage/usb1/Rerovove"_s;
        // Blanks around the root and the slash at its end are removed before the folder name is
        // added, so no double slash appears in the path.
        QTest::addRow("a root with blanks and a slash")
            << u" /storage/sd0/ "_s << u"/storage/sd0/Rerovove"_s;
        QTest::addRow("a climb out of a root") << u"/storage/usb1/../../system"_s << QString();
        QTest::addRow("a root's parent") << u"/storage/usb1/.."_s << QString();
        QTest::addRow("dots alone") << u".."_s << QString();
        QTest::addRow("an unknown storage") << u"/storage/usb2"_s << QString();
        // Only a root itself is accepted. A folder below it is refused as well, although it lies
        // on known storage.
        QTest::addRow("a folder inside a root") << u"/storage/usb1/Music"_s << QString();
        QTest::addRow("above the roots") << u"/storage"_s << QString();
        QTest::addRow("a relative path") << u"storage/usb1"_s << QString();
        QTest::addRow("nothing") << QString() << QString();
    }

    void downloadFolder()
    {
        QFETCH(QString, root);
        QFETCH(QString, sent);
        RerovoveRig rig;
        QVERIFY(rig.started);
        const Outcome<Done> outcome
            = run(rig.app.setDownloadPath(rig.controlBase(), root, u"u-1"_s));
        const QList<Json> posted = rig.sentTo(u"/rerovove_download_path_set"_s);
        if (sent.isEmpty()) {
            // A refusal arrives as an exception here, unlike premiumCommand(), which answers
            // nullopt.
            QVERIFY(outcome.errorAs<std::invalid_argument>());
            QVERIFY(posted.isEmpty());
            return;
        }
        QVERIFY(!outcome.failed());
        // The roots are looked up once, and on the same streamer that will receive the path.
        QCOMPARE(rig.rootsAskedFor, QStringList{rig.controlBase()});
        QCOMPARE(posted.size(), 1);
        Json expected = Json::object();
        expected["path"] = toStd(sent);
        // The third argument of setDownloadPath() travels beside the path under this key.
        expected["dovarude_vozezav_userid"] = "u-1";
        QCOMPARE(jt(posted.first()), jt(expected));
    }

    void installState_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("installed");
        QTest::addRow("true") << sq("{'isRerovoveDownLoad':true}") << true;
        QTest::addRow("the number 1") << sq("{'isRerovoveDownLoad':1}") << true;
        QTest::addRow("the text true") << sq("{'isRerovoveDownLoad':'true'}") << true;
        // The number 1 and the text "true" count as installed, but the text "1" does not.
        QTest::addRow("the text 1") << sq("{'isRerovoveDownLoad':'1'}") << false;
        QTest::addRow("false") << sq("{'isRerovoveDownLoad':false}") << false;
        QTest::addRow("under data") << sq("{'data':{'isRerovoveDownLoad':true}}") << true;
        // Once data is a map, only that map is read, even when it is empty; the flag at the top
        // level is then ignored.
        QTest::addRow("a map under data hides the top")
            << sq("{'data':{},'isRerovoveDownLoad':true}") << false;
        QTest::addRow("missing") << sq("{'code':'OK'}") << false;
    }

    void installState()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, installed);
        RerovoveRig rig;
        QVERIFY(rig.started);
        rig.streamer.route(streamer_port::Control, "POST", u"/rerovove_install_get"_s,
            TestHttpServer::reply(200, reply, "application/json"));
        QCOMPARE(*run(rig.app.isInstalled(rig.controlBase())).value, installed);
    }

    // Offered only when the store's catalogue for this streamer lists the app.
    void installOffer_data()
    {
        QTest::addColumn<std::optional<QString>>("account");
        QTest::addColumn<QByteArray>("catalogue");
        QTest::addColumn<bool>("offered");
        // Whether the cloud may be contacted at all. Without a stored account, or with an empty
        // token, the answer is no without a request.
        QTest::addColumn<bool>("asked");
        const QByteArray listed = sq("[{'packageName':'com.tessel.orviaweb.rerovovepremium'}]");
        QTest::addRow("listed") << std::optional(u"stored-token"_s) << listed << true << true;
        QTest::addRow("not listed")
            << std::optional(u"stored-token"_s) << sq("[{'packageName':'app.b'}]") << false << true;
        QTest::addRow("no stored account") << std::optional<QString>() << listed << false << false;
        QTest::addRow("an empty stored token")
            << std::optional(QString()) << listed << false << false;
    }

    void installOffer()
    {
        QFETCH(std::optional<QString>, account);
        QFETCH(QByteArray, catalogue);
        QFETCH(bool, offered);
        QFETCH(bool, asked);
        RerovoveRig rig;
        QVERIFY(rig.started);
        // Takes effect although the use case already exists, because its lambda reads the member
        // at each call.
        rig.accountToken = account;
        rig.storeOffers(parseJson(catalogue).value_or(Json()));
        // Forgets earlier requests, so that whatever is counted below stems from canInstall()
        // alone.
        rig.cloud.clearRequests();
        QCOMPARE(*run(rig.app.canInstall(rig.controlBase(), rig.address())).value, offered);
        QCOMPARE(!rig.cloud.requests().isEmpty(), asked);
        // lastRequest() may be dereferenced only when a request was made, hence the condition.
        if (asked)
            QCOMPARE(
                rig.cloud.lastRequest()->query.queryItemValue(u"deviceKey"_s), u"4f9c2a71e03b"_s);
    }

    void anEmptyPremiumPlaySendsNothing()
    {
        RerovoveRig rig;
        QVERIFY(rig.started);
        QSignalSpy busy(&rig.busy, &BusyController::changed);
        const RerovovePremiumPlayResult result
            = *run(rig.app.playPremiumTracks(
                       rig.controlBase(), 0, rig.address(), u"TK720"_s, u"Den"_s, 15, {}))
                   .value;
        // Lets queued events run first, so that a late change of the busy state would still be
        // counted.
        QCoreApplication::processEvents();
        // A default result is also what a failed queue gives, so a caller cannot tell the two
        // apart by the result.
        QCOMPARE(result, RerovovePremiumPlayResult{});
        QCOMPARE(rig.streamerRequests(), 0);
        QCOMPARE(busy.count(), 0);
    }

    // The streamer is registered with the member's premium account when the first track names
    // the member, and the tracks are queued either way.
    void premiumPlay_data()
    {
        QTest::addColumn<QByteArray>("tracks");
        QTest::addColumn<int>("registrations");
        // The blanks around the member's id are there to be trimmed: the registration has to carry
        // u-1. The second track names nobody, and the first one decides.
        QTest::addRow("the member named") << sq("[{'id':'p1','dovarude_vozezav_userid':' u-1 '},"
                                                "{'id':'p2'}]")
                                          << 1;
        QTest::addRow("no member") << sq("[{'id':'p1'}]") << 0;
    }

    void premiumPlay()
    {
        QFETCH(QByteArray, tracks);
        QFETCH(int, registrations);
        RerovoveRig rig;
        QVERIFY(rig.started);
        QSignalSpy busy(&rig.busy, &BusyController::changed);
        const Json list = parseJson(tracks).value_or(Json::array());
        const QList<Json> entries(list.begin(), list.end());
        // The model has blanks around it and the device name is blank. The registration below
        // shows the model trimmed and the device's key in place of the name.
        const RerovovePremiumPlayResult result
            = *run(rig.app.playPremiumTracks(
                       rig.controlBase(), 1, rig.address(), u" TK720 "_s, u" "_s, 16, entries))
                   .value;
        QCoreApplication::processEvents();
        QCOMPARE(result, RerovovePremiumPlayResult{.ok = true});
        QVERIFY(busy.count() > 0);
        // The row without a member expects no registration, yet the same result and the same queue
        // request.
        QCOMPARE(rig.rerovove.devices().size(), registrations);
        if (registrations) {
            QCOMPARE(jt(rig.rerovove.devices().first()),
                jt(js("{'email':'u-1','deviceUuid':'4f9c2a71e03b','deviceName':'4f9c2a71e03b',"
                      "'deviceModel':'TK720'}")));
        }
        const Json sent = rig.sentTo(u"/dovarude_vozezav_music_set_queue"_s).value(0);
        // The tracks go on exactly as given, so even the untrimmed member id stays as it was;
        // trimming affects only the registration.
        QCOMPARE(jt(sent.value("tracks", Json())), jt(list));
        QCOMPARE(sent.value("playType", 0), 16);
        QCOMPARE(sent.value("currentPosition", -1), 1);
        QCOMPARE(sent.value("orviaToken", std::string()), std::string("4f9c2a71e03b58d6"));
    }

    void aFailedQueueFailsThePlay()
    {
        RerovoveRig rig;
        QVERIFY(rig.started);
        // Replaces the successful answer that the rig's constructor set for this path.
        rig.streamer.route(streamer_port::Control, "POST", u"/dovarude_vozezav_music_set_queue"_s,
            TestHttpServer::reply(500, "down"));
        const RerovovePremiumPlayResult result
            = *run(rig.app.playPremiumTracks(rig.controlBase(), 0, rig.address(), u"TK720"_s,
                       u"Den"_s, 15, {js("{'id':'p1'}")}))
                   .value;
        // The error is turned into a plain result and one log line, so the caller has no exception
        // to handle.
        QCOMPARE(result, RerovovePremiumPlayResult{});
        QCOMPARE(rig.log.count(u"dovarude vozezav play failed"_s), 1);
    }

    // A free video plays its 1080p source (else its first) when the member may watch it.
    void freeMedia()
    {
        RerovoveRig rig;
        QVERIFY(rig.started);
        // The 1080p source comes second, so taking the first one would fail the check. The entry
        // names no artist and no image, which brings in the defaults expected below.
        rig.rerovove.answer("GET", u"/v2/media/m-1"_s, 200,
            sq("{'playlist':[{'title':'Cello Suite','duration':754,'sources':["
               "{'file':'https://media.invalid/720.m3u8','label':'720p','type':'hls'},"
               "{'file':'https://media.invalid/1080.m3u8','label':'1080p','type':'hls'}]}]}"));
        QVERIFY(*run(rig.app.playFreeMedia(QString::fromLatin1(FakeRerovove::MemberToken),
                         rig.controlBase(), rig.address(), u"m-1"_s))
                     .value);
        // The player's view is opened before the queue is set, so the order of the two commands
        // matters here.
        QCOMPARE(rig.streamer.requests().first().request.path, u"/ruzadev_music_show_view"_s);
        const Json sent = rig.sentTo(u"/ruzadev_music_set_queue"_s).value(0);
        // The track is put together from several places: title and duration from the entry, with
        // 754 turned into text, then the address, codec and resolution from the file, type and
        // label of the chosen source.
        Json track = js("{'title':'Cello Suite','artist':[{'artist_name':'Unknown Artist'}]}");
        track["thumbnail"] = RerovoveUseCases::DefaultPoster;
        track.update(js("{'duration':'754','media_type':'video','web_type':'REROVOVE_LIVE',"
                        "'url':'https://media.invalid/1080.m3u8','codec':'hls',"
                        "'resolution':'1080p'}"));
        QCOMPARE(jt(sent.value("tracks", Json())), jt(Json::array({track})));
        QCOMPARE(sent.value("playType", 0), 15);
        QCOMPARE(sent.value("orviaToken", std::string()), std::string("4f9c2a71e03b58d6"));
    }

    void freeMediaNeedsAnEntitlement_data()
    {
        QTest::addColumn<QString>("authToken");
        // An empty value leaves the fake's own answer in place, which is how the row with an
        // unknown token is refused.
        QTest::addColumn<QByteArray>("entitlement");
        QTest::addColumn<bool>("entitlementAsked");
        QTest::addRow("no page token") << QString() << QByteArray() << false;
        QTest::addRow("not entitled") << u"someone-else"_s << QByteArray() << true;
        QTest::addRow("entitled without a media token")
            << u"t"_s << sq("{'entitled':true,'token':''}") << true;
        // Only a real boolean counts as entitled. This is stricter than the install state above,
        // where the text "true" is accepted.
        QTest::addRow("entitled as text")
            << u"t"_s << sq("{'entitled':'true','token':'x'}") << true;
    }

    void freeMediaNeedsAnEntitlement()
    {
        QFETCH(QString, authToken);
        QFETCH(QByteArray, entitlement);
        QFETCH(bool, entitlementAsked);
        RerovoveRig rig;
        QVERIFY(rig.started);
        if (!entitlement.isEmpty())
            rig.rerovove.answer("POST", u"/entitlement"_s, 200, entitlement);
        QVERIFY(!*run(rig.app.playFreeMedia(authToken, rig.controlBase(), rig.address(), u"m-1"_s))
                      .value);
        QCOMPARE(!rig.rerovove.requests().isEmpty(), entitlementAsked);
        // Without an entitlement the media itself must not be asked for. With no requests recorded
        // the loop has nothing to check, and the comparison before it covers that case.
        for (const TestHttpRequest &request : rig.rerovove.requests())
            QVERIFY(!request.path.startsWith(u"/v2/media"_s));
        // Only the queue is checked, so this test leaves open whether the player's view was
        // opened.
        QVERIFY(rig.streamer.requestsTo(u"/ruzadev_music_set_queue"_s).isEmpty());
    }

    void dialogAnswers()
    {
        RerovoveRig rig;
        QVERIFY(rig.started);
        for (const QString &path : {u"/dovarude_vozezav_continue_dialog_close"_s,
                 u"/dovarude_vozezav_error_dialog_close"_s})
            rig.streamerAnswers(path, js("{'code':'OK'}"));
        // The true result reports that the command went through, not the choice made: the choice
        // is false and travels in the body, as checked below.
        QVERIFY(*run(rig.app.closeContinueDialog(rig.controlBase(), false)).value);
        QVERIFY(*run(rig.app.closeErrorDialog(rig.controlBase())).value);
        QCOMPARE(jt(rig.sentTo(u"/dovarude_vozezav_continue_dialog_close"_s).value(0)),
            jt(js("{'isContinue':false}")));
        QCOMPARE(rig.streamer.requestsTo(u"/dovarude_vozezav_error_dialog_close"_s).size(), 1);
    }
};

ORVIA_TEST(RerovoveUseCasesTest)

} // namespace orvia::test

#include "rerovove_use_cases_test.moc"
