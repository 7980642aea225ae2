/*
 * Checks the cloud services from two sides: their static readers on literal bodies, and whole
 * calls against the fake cloud and streamer of a CloudRig. The tables pair a body, and for writes
 * a status, with the one result expected. The other slots queue an answer on the fake, run the
 * call to its end and then look at the result, the requests the fake received and the captured log
 * lines. Each slot that needs a rig builds its own, so no member state or queued answer passes
 * from one slot or row to the next.
 */
#include "captured_log.h"
#include "cloud_test_support.h"
#include "core/lenient_json.h"
#include "core/orvia_preferences.h"
#include "log_rules.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/network_log/network_log_entry.h"
#include "test_registry.h"

#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace cloud_test_support;
using Reader = std::function<QString(const Json &)>;
using RadioWrite = std::function<QCoro::Task<bool>(CloudRig &)>;

} // namespace orvia::test

// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// is closed around it. It must also come before the tables below, since addColumn and QFETCH need
// both function types as metatypes.
Q_DECLARE_METATYPE(orvia::test::Reader)
Q_DECLARE_METATYPE(orvia::test::RadioWrite)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Writes a missing value as "absent", so that a text column can tell it from a value that is
// present but empty.
QString optionalText(const std::optional<QString> &value)
{
    return value.value_or(u"absent"_s);
}

QString optionalNumber(const std::optional<int> &value)
{
    return value ? QString::number(*value) : u"absent"_s;
}

// Lists the track ids in the order of the answer, as the order is what the reordering checks
// compare. A track without an id gives -1 and an answer without tracks an empty list, so a
// malformed answer shows up as a mismatch.
QList<qint64> trackIds(const Json &answer)
{
    QList<qint64> ids;
    for (const Json &track : answer.value("tracks", Json::array()))
        ids.append(track.value("id", qint64(-1)));
    return ids;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// How the cloud services read each answer form and error status, the radio paging and write
// rules, the member's state on the fake cloud, and where secrets may go.
class CloudAnswersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readersTakeEveryAnswerForm_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The readers return texts, numbers, lists and maps. Each is wrapped to give a QString, so
        // one table and one comparison serve them all; lists and maps are compared as JSON text or
        // by their size.
        const Reader image = [](const Json &b) { return OrviaAuthDioService::readProfileImage(b); };
        const Reader count = [](const Json &b) {
            return QString::number(OrviaSocialFeedDioService::readNewCount(b));
        };
        const Reader channels = [](const Json &b) {
            return QString::number(VuruzIridoDioService::readChannels(b).size());
        };
        const Reader total
            = [](const Json &b) { return optionalNumber(VuruzIridoDioService::readTotalCount(b)); };
        const Reader store
            = [](const Json &b) { return toJsonText(DudovOradeDioService::readApplications(b)); };
        const Reader version
            = [](const Json &b) { return optionalText(OrviaAppUpdateDioService::readVersion(b)); };
        const Reader genres
            = [](const Json &b) { return toJsonText(ZiruzIruzMemberDioService::readList(b)); };
        const Reader device
            = [](const Json &b) { return toJsonText(OrviaAuthDioService::readDeviceMap(b, true)); };
        const Reader password
            = [](const Json &b) { return optionalText(OrviaAuthDioService::readPassword(b)); };
        const Reader deviceToken
            = [](const Json &b) { return optionalText(RadioDioService::readDeviceToken(b)); };
        const Reader status = [](const Json &b) { return RadioDioService::statusOf(b); };

        // A null is read as no image, not as the text "null".
        QTest::addRow("image: a null inside data.member")
            << image << sq("{'data':{'member':{'profileImage':null}}}") << u""_s;
        QTest::addRow("image: a number at the top")
            << image << sq("{'profileImage':12}") << u"12"_s;
        QTest::addRow("image: a list") << image << sq("[1]") << u""_s;
        QTest::addRow("count: an integer") << count << sq("{'count':3}") << u"3"_s;
        // The count is rounded, 2.6 to 3, while the total further down is cut, 12.9 to 12. The two
        // readers must not be made to share one conversion.
        QTest::addRow("count: a real under data, rounded") << count << sq("{'data':2.6}") << u"3"_s;
        QTest::addRow("count: a text body") << count << sq("'7'") << u"7"_s;
        // An unreadable count falls back to 0, so the reader needs no separate error result.
        QTest::addRow("count: an unreadable text") << count << sq("{'count':'x'}") << u"0"_s;
        // The 5 between the two maps is skipped without spoiling the list, hence two channels out
        // of three elements.
        QTest::addRow("channels: non-maps skipped")
            << channels << sq("{'radioChannels':[{},5,{}]}") << u"2"_s;
        QTest::addRow("channels: a list under data") << channels << sq("{'data':[{}]}") << u"1"_s;
        QTest::addRow("channels: an empty list inside data")
            << channels << sq("{'data':{'radioChannels':[]}}") << u"0"_s;
        // A text of blanks holds no JSON to parse and reads as no channels.
        QTest::addRow("channels: a blank text") << channels << sq("'  '") << u"0"_s;
        // The body is one JSON string whose content is JSON again, so the inner quotes must reach
        // the parser as a backslash and a double quote. The reader then has to parse a second time
        // to find the one channel.
        QTest::addRow("channels: JSON as text")
            << channels << sq("'{\\'radioChannels\\':[{}]}'").replace("\\'", "\\\"") << u"1"_s;
        QTest::addRow("total: a text") << total << sq("{'totalCount':'57'}") << u"57"_s;
        QTest::addRow("total: a real's integer part")
            << total << sq("{'totalCount':12.9}") << u"12"_s;
        QTest::addRow("total: none") << total << sq("{}") << u"absent"_s;
        QTest::addRow("store: inside data, maps only")
            << store << sq("{'data':{'applicationInfos':[{'1':2},3]}}") << u"[{\"1\":2}]"_s;
        // This reader wants a map at the top: a bare list gives nothing even though it holds a
        // map. The genres reader below does take a bare list.
        QTest::addRow("store: not a map") << store << sq("[{'a':1}]") << u"[]"_s;
        QTest::addRow("version: an empty list")
            << version << sq("{'remoteControlVersions':[]}") << u"absent"_s;
        QTest::addRow("version: a number as text")
            << version << sq("{'remoteControlVersions':[{'version':1.2}]}") << u"1.2"_s;
        QTest::addRow("genres: under data") << genres << sq("{'data':[1]}") << u"[1]"_s;
        QTest::addRow("genres: a bare list") << genres << sq("[2]") << u"[2]"_s;
        QTest::addRow("genres: data not a list") << genres << sq("{'data':'x'}") << u"[]"_s;
        QTest::addRow("device info: the inner map")
            << device << sq("{'data':{'a':1}}") << u"{\"a\":1}"_s;
        // The inner value is taken when it is a map; otherwise the whole answer is handed back,
        // still with its data member.
        QTest::addRow("device info: data not a map")
            << device << sq("{'data':[1]}") << u"{\"data\":[1]}"_s;
        // A text that does not parse gives a JSON null, not the text itself.
        QTest::addRow("device info: text that is no JSON")
            << device << sq("'not json'") << u"null"_s;
        // A blank password does not end the search: the reader goes on into data, and trims what
        // it finds there, " p2 " to "p2".
        QTest::addRow("password: blank at the top, inside data")
            << password << sq("{'password':'  ','data':{'password':' p2 '}}") << u"p2"_s;
        QTest::addRow("password: none") << password << sq("{'code':'200'}") << u"absent"_s;
        // An empty token is reported as absent, so a caller cannot mistake it for one it could
        // send.
        QTest::addRow("device token: empty")
            << deviceToken << sq("{'data':{'deviceOrviaToken':''}}") << u"absent"_s;
        QTest::addRow("device token: at the top")
            << deviceToken << sq("{'deviceOrviaToken':'T1'}") << u"T1"_s;
        // Code and message are joined with a slash for the log; an answer without them is
        // described by its JSON kind, as the next row shows.
        QTest::addRow("status: the status map")
            << status << sq("{'status':{'resultCd':'E1','message':'no'}}") << u"E1/no"_s;
        QTest::addRow("status: a list's kind") << status << sq("[]") << u"data=array"_s;
    }

    void readersTakeEveryAnswerForm()
    {
        QFETCH(Reader, reader);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // QVERIFY2 leaves the slot when the body does not parse, so the dereference below is
        // reached with a value. The body is the failure message, which points at the typo in the
        // row.
        const std::optional<Json> parsed = parseJson(body);
        QVERIFY2(parsed, body.constData());
        QCOMPARE(reader(*parsed), expected);
    }

    void lastPageRule_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("last");
        // The page size is 30 in all rows. Without a last member the count decides: 30 channels
        // fill the page and more may follow, 29 do not and end the list.
        QTest::addRow("a full page without last") << sq("{}") << 30 << false;
        QTest::addRow("a short page without last") << sq("{}") << 29 << true;
        // A given flag outranks the count, and the text '1' is read as true.
        QTest::addRow("last '1' beats a full page") << sq("{'last':'1'}") << 30 << true;
        QTest::addRow("last false on a short page") << sq("{'last':false}") << 3 << false;
        // A last that is present but null counts as false, not as missing: three channels of 30
        // would otherwise end the list.
        QTest::addRow("last null on a short page") << sq("{'last':null}") << 3 << false;
        // An empty page ends the list whatever its flag says; this outranks the two rules above.
        QTest::addRow("an empty page whose last is null ends the list")
            << sq("{'last':null}") << 0 << true;
        QTest::addRow("an empty page whose last is false ends the list")
            << sq("{'last':false}") << 0 << true;
    }

    void lastPageRule()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, channels);
        QFETCH(bool, last);
        QCOMPARE(VuruzIridoDioService::pageIsLast(*parseJson(body), channels, 30), last);
    }

    // A caller pages until the page says it is the last; a cloud that answers empty pages with
    // "last": null must not keep it asking.
    void pagingEndsAtAnEmptyPage()
    {
        CloudRig rig;
        QVERIFY(rig.started);
        rig.cloud.answerJson(
            "GET", u"/radio/v2/my/favorite"_s, 200, js("{'radioChannels':[],'last':null}"));
        auto &radio = rig.service<VuruzIridoDioService>();
        int page = 0;
        // The bound of five keeps the loop finite should the page not report itself as the last.
        // One request in the end means that page 0 already stopped it.
        for (; page < 5; ++page) {
            const auto found = run(radio.myChannelsPage(u"favorite"_s, page, rig.token(), 20));
            QVERIFY(found);
            if (found->last)
                break;
        }
        QCOMPARE(rig.cloud.requests().size(), 1);
    }

    void radioWritesReadTheCloudsCode_data()
    {
        QTest::addColumn<RadioWrite>("write");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("done");
        // The writes are kept as functions of the rig because the rig does not exist yet while the
        // table is filled; each row gets a new one in the slot below.
        const RadioWrite save = [](CloudRig &r) {
            return r.service<VuruzIridoDioService>().saveChannel(u"T"_s, u"u"_s, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, r.token());
        };
        const RadioWrite remove = [](CloudRig &r) {
            return r.service<VuruzIridoDioService>().deleteChannels({4}, r.token());
        };
        const RadioWrite favourite = [](CloudRig &r) {
            return r.service<VuruzIridoDioService>().setFavorite(4, true, r.token());
        };
        const QString channel = u"/radio/v2/my/channel"_s;
        const QString favorite = u"/radio/v2/my/favorite"_s;
        // The code inside the body outranks the HTTP status: a 200 whose code is '400' is a failed
        // save.
        QTest::addRow("save: 200 whose code says 400 failed")
            << save << QByteArray("POST") << channel << 200 << sq("{'code':'400'}") << false;
        // The code may come as a number or as a text; both forms appear in this table.
        QTest::addRow("save: code 200")
            << save << QByteArray("POST") << channel << 200 << sq("{'code':200}") << true;
        // Without a code the HTTP status alone decides, so 201 succeeds here and 500 fails two
        // rows on.
        QTest::addRow("save: 2xx without a code")
            << save << QByteArray("POST") << channel << 201 << sq("{}") << true;
        QTest::addRow("save: a server error")
            << save << QByteArray("POST") << channel << 500 << sq("{}") << false;
        QTest::addRow("delete: 200 whose code says 500 failed")
            << remove << QByteArray("DELETE") << channel << 200 << sq("{'code':'500'}") << false;
        // A 204 has no body to parse, and that must not turn a finished delete into a failure.
        QTest::addRow("delete: 204 without a body")
            << remove << QByteArray("DELETE") << channel << 204 << QByteArray() << true;
        QTest::addRow("favourite: 200 whose code says 500 failed")
            << favourite << QByteArray("POST") << favorite << 200 << sq("{'code':'500'}") << false;
        QTest::addRow("favourite: 204 without a body")
            << favourite << QByteArray("POST") << favorite << 204 << QByteArray() << true;
    }

    void radioWritesReadTheCloudsCode()
    {
        QFETCH(RadioWrite, write);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, done);
        CloudRig rig;
        QVERIFY(rig.started);
        rig.cloud.answer(method, path, status, body);
        // The capture has to be in place before the write runs, or its log line would be missed.
        CapturedLog log;
        // The outer optional must hold a value even for the 500 row: these writes answer false and
        // do not throw.
        QCOMPARE(run(write(rig)), std::optional(done));
        // One request for each row, failed ones included, shows that a write is not sent a second
        // time.
        QCOMPARE(rig.cloud.requests().size(), 1);
        // The ✗ line belongs to the HTTP status alone. A 200 whose code says 400 answers false but
        // leaves no such line, while the 500 leaves exactly one.
        QCOMPARE(log.count(u"✗"_s), status >= 300 ? 1 : 0);
    }

    void failuresAnswerAsEachCallPromises()
    {
        CloudRig rig;
        QVERIFY(rig.started);
        CapturedLog log;
        auto &auth = rig.service<OrviaAuthDioService>();

        // A refused sign-up hands back the cloud's own code and message.
        const auto taken = run(auth.signUp(rig.base(), rig.member->email, u"Other"_s, u"pw"_s, {}));
        // The sign-up used the e-mail of the member the rig already holds, which is what makes the
        // fake refuse it.
        QCOMPARE(taken->code, u"409.1"_s);
        QCOMPARE(taken->message, u"The e-mail is in use"_s);
        // A failure without a code reads as "error".
        rig.cloud.answer("POST", u"/v1/member/member/renew/password"_s, 500, "oops", "text/plain");
        const auto renewed = run(auth.findPw(rig.base(), rig.member->email, {}));
        // The plain text "oops" is not passed on as a message: apart from the code, the answer
        // stays empty.
        QCOMPARE(*renewed, (CloudCodeMessage{u"error"_s, {}, std::nullopt}));

        // A success flag fails with the client's error on 404 instead of answering false.
        rig.cloud.answer("DELETE", u"/v1/member/rc/5"_s, 404, "{}");
        // When a call throws, run gives back an empty optional and leaves the exception here, so a
        // throw can be told from a call that answered false.
        std::exception_ptr error;
        QVERIFY(
            !run(rig.service<OrviaMemberDeviceDioService>().deleteRc(rig.base(), 5, rig.token()),
                &error));
        QVERIFY(error);

        // The coupon's refusal comes back as the cloud's map.
        const auto coupon = run(
            rig.service<OrviaEventDioService>().registerCoupon(u"DK"_s, u"E1"_s, rig.token()));
        QCOMPARE(memberText(*coupon, "code"), u"404.18"_s);

        // A member path without a known token is refused.
        QVERIFY(!run(rig.service<OrviaMemberDioService>().fetchProfile(
                         rig.base(), rig.member->id, u"forged"_s),
            &error));

        // The radio cloud answers neutral results and says why.
        auto &radio = rig.service<VuruzIridoDioService>();
        // Forgets the requests made so far, so that the count of 0 below speaks for the skipped
        // call alone.
        rig.cloud.clearRequests();
        // Signed out is no fault: the skip is an info line.
        std::optional<LogRules> info(std::in_place, u"orvia.info=true"_s);
        const auto skipped = run(radio.myChannelsPage(u"channel"_s, 0, {}, 20));
        // A skipped page states a total of 0, whereas the failed one further down leaves its total
        // empty. Both are marked as last, so a caller that pages on stops in either case.
        QVERIFY(skipped->channels.isEmpty() && skipped->last && skipped->totalCount == 0);
        QCOMPARE(rig.cloud.requests().size(), 0);
        QCOMPARE(log.count(u"Radio my/channel skip: empty token"_s), 1);
        info.reset();
        rig.cloud.answer("GET", u"/radio/v2/popular"_s, 503, "{}");
        const auto failed = run(radio.discoverPage(u"popular"_s, 0, rig.token(), 20));
        QVERIFY(failed->channels.isEmpty() && failed->last && !failed->totalCount);
        QCOMPARE(log.count(u"Radio discover(popular) ✗ "_s), 1);

        // The update check never fails its caller.
        rig.streamer.route(
            "POST", u"/device_update_check"_s, TestHttpServer::json(500, Json::object()));
        // The streamer answers 500, yet the call must run to its end; the trace it leaves is the
        // log line counted next.
        QVERIFY(
            run(done(auth.deviceUpdateCheck(u"http://"_s + rig.streamerAddress() + u":9283"_s))));
        QCOMPARE(log.count(u"deviceUpdateCheck failed"_s), 1);
    }

    // The fake keeps what the member does: the services' edits show in later reads.
    void memberStateFollowsTheEdits()
    {
        CloudRig rig;
        QVERIFY(rig.started);
        const auto signedIn = run(rig.service<OrviaAuthDioService>().login(
            rig.base(), rig.member->email, u"pw-Mina-1"_s));
        // Two layers are checked: that the call did not throw, and that its answer carries data.
        // The lines below dereference both.
        QVERIFY(signedIn && signedIn->data);
        QCOMPARE(signedIn->data->code, std::optional(u"200"_s));
        const QString token = signedIn->data->accessToken.value_or(QString());
        // The token from the login has to be the one the rig hands out, as the edits below go to
        // the same member's state.
        QCOMPARE(token, rig.token());

        auto &playlists = rig.service<OrviaPlaylistDioService>();
        const auto created = run(playlists.createPlaylist(
            js("{'title':'Rain','tracks':[{'id':1},{'id':2},{'id':3}]}"), token));
        // The default of 0 makes an answer without an id fail the check that follows.
        const qint64 id = created->value("id", qint64(0));
        QVERIFY(id > 0);
        // The replacement sends the full track list in its new order, 3, 1, 2, against the 1, 2, 3
        // of the creation.
        Json reordered = Json::object();
        reordered["id"] = id;
        reordered["tracks"] = js("[{'id':3},{'id':1},{'id':2}]");
        QVERIFY(run(playlists.replacePlaylistBulk(reordered, token)));
        QCOMPARE(trackIds(*run(playlists.playlistTracks(QString::number(id), 0, 50, token))),
            (QList<qint64>{3, 1, 2}));
        QVERIFY(run(playlists.removePlaylistTracks(id, token, js("[{'id':1}]"))));
        // After track 1 is removed, 3 and 2 are left. A page of size 1 then holds just 3 and is
        // not the last, because 2 is still to come.
        const auto page = run(playlists.playlistTracks(QString::number(id), 0, 1, token));
        QCOMPARE(trackIds(*page), QList<qint64>{3});
        // The default is the opposite of the expected value, so a missing last member fails
        // instead of passing unnoticed.
        QCOMPARE(page->value("last", true), false);
        QCOMPARE(page->value("playlist", Json::object()).value("title", ""), "Rain");
        const auto copy = run(playlists.copyPlaylist({id}, token));
        QVERIFY(copy->value("id", qint64(0)) > id);
        // Both the original and the copy go, so the total must reach 0. The default of -1 keeps a
        // missing total apart from that 0.
        QVERIFY(run(playlists.deletePlaylist({id, copy->value("id", qint64(0))}, token)));
        QCOMPARE(
            run(playlists.playlists(u"MUSIC"_s, u"playlist"_s, 10, token))->value("totalCount", -1),
            0);

        auto &radio = rig.service<VuruzIridoDioService>();
        const auto popular = run(radio.discover(u"popular"_s, 0, token, 2));
        QCOMPARE(popular->size(), 2);
        // The star reads the write's own answer. Without it an optional that holds false would
        // still pass the check.
        QVERIFY(*run(radio.setFavorite(popular->at(1).channelId, true, token)));
        const auto favourites = run(radio.myChannels(u"favorite"_s, token, 20));
        QCOMPARE(favourites->size(), 1);
        // The second popular channel was chosen, so a favourites list that merely repeats the
        // first one would not match.
        QCOMPARE(favourites->first().channelId, popular->at(1).channelId);

        auto &folders = rig.service<OrviaLibraryFolderDioService>();
        const auto folder = run(folders.createFolder(u"TRACK"_s, u"Calm"_s, 2, token));
        QCOMPARE(memberText(*folder, "code"), u"200"_s);
        QCOMPARE(run(folders.getFolders(0, 10, token))->value("totalCount", -1), 1);
        // The folder is deleted by the id from the creating answer, and the total going from 1
        // back to 0 proves that both edits took hold.
        QVERIFY(run(folders.deleteFolder(folder->value("id", qint64(0)), token)));
        QCOMPARE(run(folders.getFolders(0, 10, token))->value("totalCount", -1), 0);
    }

    // Passwords, their hashes, renewed passwords and tokens reach neither a log line nor the
    // network log, even with the network log in its most detailed mode.
    void secretsStayOutOfLogs()
    {
        CloudRig rig;
        QVERIFY(rig.started);
        // Recording and capture are switched on before the first login, since that is the first
        // call to carry a secret.
        rig.networkLog.setEnabled(true);
        rig.networkLog.setDetailMode(NetworkLogDetailMode::Full);
        CapturedLog log;
        auto &auth = rig.service<OrviaAuthDioService>();
        const QString password = u"pw-Mina-1"_s;
        QVERIFY(run(auth.login(rig.base(), rig.member->email, password)));
        const auto renewed = run(auth.findPw(rig.base(), rig.member->email, u"DEV1"_s));
        // The renewed password is made by the cloud and known here through this answer alone. It
        // must be present, because the list of secrets below dereferences it.
        QVERIFY(renewed && renewed->password);
        QVERIFY(
            run(auth.signUp(rig.base(), u"new@example.invalid"_s, u"New"_s, u"pw-New-2"_s, {})));
        QVERIFY(run(rig.service<OrviaMemberDioService>().updateProfile(rig.base(), {},
            rig.member->email, rig.member->id, u"Mina"_s,
            OrviaAuthDioService::passwordHash(u"pw-Mina-3"_s), u"ALL"_s, rig.token())));
        // This ordinary request has to turn up in the network log. It proves that the log was
        // recording, so that the absence of the secrets means something.
        QVERIFY(run(rig.service<OrviaPlaylistDioService>().playlists(
            u"MUSIC"_s, u"playlist"_s, 10, rig.token())));

        // A failure that is written out names the request, never its bearer.
        rig.cloud.answer("GET", u"/radio/v2/my/channel"_s, 500, "{}");
        QVERIFY(run(
            rig.service<VuruzIridoDioService>().myChannelsPage(u"channel"_s, 0, rig.token(), 20)));
        // Makes sure that the failure line was really written before the log is searched for the
        // token.
        QCOMPARE(log.count(u"Radio my/channel ✗ "_s), 1);

        // Holds the plain passwords next to the hashes, since either form could end up in a log.
        // The third profile password appears as a hash alone, because that is all the call was
        // given.
        QStringList secrets{password, OrviaAuthDioService::passwordHash(password),
            *renewed->password, u"pw-New-2"_s, OrviaAuthDioService::passwordHash(u"pw-New-2"_s),
            OrviaAuthDioService::passwordHash(u"pw-Mina-3"_s), rig.token()};
        const QString networkText = rig.networkLog.exportDetailText();
        QVERIFY2(networkText.contains(u"/member/playlist"_s), qPrintable(networkText));
        // Login and renewal must be missing from the network log as whole requests, not merely
        // have their secrets masked.
        for (const QString &path : {u"/member/member/login"_s, u"/member/member/renew/password"_s})
            QVERIFY2(!networkText.contains(path), qPrintable(path));
        const QString logText = log.lines().join(u'\n');
        for (const QString &secret : secrets) {
            // The message names the secret that was found, as the loop alone would not tell which
            // one it was.
            QVERIFY2(!networkText.contains(secret), qPrintable(secret));
            QVERIFY2(!logText.contains(secret), qPrintable(secret));
        }
    }

    // The stored member token goes with a cloud request only to the maker's hosts over https;
    // never over plain http, never to the streamer.
    void storedTokenGoesOnlyToTheCloudOverHttps()
    {
        CloudRig rig;
        QVERIFY(rig.started);
        TestHttpServer plain;
        // The plain server listens on the cloud's own address, which is registered as a maker host
        // below. With the host the same, the missing header can be put down to the scheme.
        QVERIFY(plain.listen(rig.cloud.address()));
        plain.setFallback(TestHttpServer::json(200, Json::object()));
        OrviaPreferences &preferences = rig.preferences.prefs();
        // The source is a callback that is asked later, so it can be installed before the token is
        // stored. It holds preferences by reference, and these live as long as the rig.
        rig.dio.requestHeader().setSources(
            {.accessToken = [&preferences] { return preferences.getAccessToken(); }});
        // The fake cloud's address has to be registered, as the stored token goes to the maker's
        // hosts and to no others.
        rig.dio.requestHeader().addMakerServiceHosts({rig.cloud.address().toString()});
        QVERIFY(run(preferences.setAccessToken(u"stored-token"_s)));

        QVERIFY(
            run(rig.service<OrviaShareDioService>().connectLink(u"d"_s, u"p"_s, u"t"_s, u"T"_s)));
        QCOMPARE(rig.lastCloudRequest().header("Authorization"), QByteArray("Bearer stored-token"));
        QVERIFY(run(rig.service<OrviaAppUpdateDioService>().fetchRcVersion(
            plain.baseUrl() + u"/v1"_s, u"2"_s)));
        // The request must have arrived before its headers can be judged; the same count guards
        // the streamer check below.
        QCOMPARE(plain.requestCount(), 1);
        QVERIFY(!plain.requests().first().hasHeader("Authorization"));
        QVERIFY(run(rig.service<OrviaAuthDioService>().getOrviaUserInfo(rig.streamerAddress())));
        QCOMPARE(rig.streamer.requestCount(), 1);
        QVERIFY(!rig.streamer.requests().first().hasHeader("Authorization"));
    }
};

ORVIA_TEST(CloudAnswersTest)

} // namespace orvia::test

#include "cloud_answers_test.moc"
