/*
 * Runs a FakeStreamer on loopback and checks what it refuses to load, what it answers over http
 * and which state it holds afterwards. Most tests build a StreamerRig, send a request through its
 * client or one of its services, wait for the outcome with run and then look at rig.fake. Three
 * tests load the same demo scenario file and check its parts against each other, since the fake
 * accepts a scenario whose queue, menu or counts do not agree. A test builds its own fake or rig,
 * so nothing set in one slot reaches the next. The last test needs no fake: it follows a service
 * object through a reset of the network clients.
 */
#include "core/clock.h"
#include "core/env.h"
#include "process_http.h"
#include "services/dio_services.h"
#include "services/http/http_client.h"
#include "services/network_log/network_log.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "services/streamer/orvia_player_dio_service.h"
#include "services/streamer/orvia_queue_dio_service.h"
#include "streamer_test_support.h"
#include "test_registry.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

// The fake streamer itself, where the service tests do not already show it, and the place of
// the streamer services in the client's registry.
class FakeStreamerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The error text is checked because binding a foreign address would fail in the system as
    // well; only the message shows that the fake itself refused. AnyIPv4 covers loopback too, yet
    // it is refused because it would listen on the other interfaces as well.
    void bindsLoopbackAddressesOnly()
    {
        FakeStreamer fake;
        QVERIFY(!fake.start(QHostAddress(u"192.0.2.10"_s)));
        QVERIFY(fake.errorString().contains(u"refusing to bind 192.0.2.10"_s));
        QVERIFY(!fake.start(QHostAddress::AnyIPv4));
        QVERIFY(!fake.isRunning());
    }

    // A row pairs a scenario with a fragment of the error it must cause. The fragment names the
    // offending key where there is one, so a scenario refused for another reason does not pass.
    void refusesScenariosThatDoNotFit_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QString>("why");
        // An empty list is valid JSON, so it gets through parseJson and is refused by loadScenario
        // itself.
        QTest::addRow("not an object") << QByteArray("[]") << u"top level"_s;
        QTest::addRow("unknown key") << sq("{'stat':{}}") << u"unknown key \"stat\""_s;
        QTest::addRow("unknown state field")
            << sq("{'state':{'loudness':3}}") << u"unknown state field \"loudness\""_s;
        QTest::addRow("wrong type") << sq("{'state':{'volume':'30'}}") << u"wrong type"_s;
        QTest::addRow("route on another port")
            << sq("{'routes':[{'port':80,'path':'/x'}]}") << u"port"_s;
        QTest::addRow("route without a path") << sq("{'routes':[{'port':9283}]}") << u"path"_s;
    }

    void refusesScenariosThatDoNotFit()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QString, why);
        FakeStreamer fake;
        // A field set before the bad one must not stick either.
        const QByteArray withVolume = scenario.startsWith("{\"state\"")
            ? QByteArray(scenario).replace("{\"state\":{", "{\"state\":{\"volume\":7,")
            : scenario;
        // The unknown field row is loaded as {"state":{"volume":7,"loudness":3}}, so a good field
        // is read before the bad one. Rows that do not begin with a state are loaded as they
        // stand.
        QVERIFY(!fake.loadScenario(*parseJson(withVolume)));
        QVERIFY2(fake.errorString().contains(why), qPrintable(fake.errorString()));
        // 20 is the volume of a fake that has loaded nothing. A 7 here would mean that the fields
        // were applied one by one before the whole scenario had been checked.
        QCOMPARE(fake.state().volume, 20);
    }

    // Loads one scenario that touches the library, the state and the routes, then reads each part
    // back the way a client would see it.
    void scenariosSetTheStateAndTheRoutes()
    {
        StreamerRig rig;
        const Json scenario = *parseJson(
            sq("{'library':false,'state':{'titleName':'Radio One','isPlaying':true,'volume':55,"
               "'queue':[{'PLAY_TAG':'MUSIC','addTime':1,'track':{'#tit':'A'}}]},"
               "'routes':[{'port':9283,'path':'/device_name','json':{'name':'Den'}}]}"));
        QVERIFY2(rig.fake.loadScenario(scenario), qPrintable(rig.fake.errorString()));
        // The scenario switches the library off, so the albums a fake otherwise brings must be
        // gone.
        QVERIFY(rig.fake.state().albums.isEmpty());
        // The scenario gives the track as an object, but the queue file carries it as a string of
        // JSON. That is why its quotes are escaped, and why readers have to parse the entry a
        // second time.
        QCOMPARE(rig.fake.queueFile(),
            sq("[{'PLAY_TAG':'MUSIC','addTime':1,'track':'{\\'#tit\\':\\'A\\'}'}]"));

        const auto poll = run(rig.service<OrviaPlayerDioService>().fetchState(
            rig.fake.statePollingBase(), nullptr, std::nullopt));
        // There are two layers to check: the outcome has a value only when the request succeeded,
        // and that value has data only when the answer carried a state.
        QVERIFY(poll.value && poll.value->data);
        QCOMPARE(poll.value->data->titleName, u"Radio One"_s);
        // The scenario sets the number 55 and the polled state holds it as text.
        QCOMPARE(poll.value->data->volume, u"55"_s);

        // The scenario's route names neither a method nor a status; a POST still reaches it and
        // gets its JSON.
        const auto named = run(rig.dio.client()->fetch(
            RequestOptions::post(rig.fake.controlBase() + u"/device_name"_s, Json::object())));
        QVERIFY2(!named.failed(), qPrintable(errorText(named)));
        QCOMPARE(toJsonBytes(named.value->data.toJson()), sq("{'name':'Den'}"));
    }

    void servesCoversOnBothImagePorts_data()
    {
        QTest::addColumn<bool>("libraryArt");
        QTest::addRow("album art of the music database") << true;
        QTest::addRow("the second image server") << false;
    }

    // Fetches one cover from each image server through the same client and expects a PNG with the
    // matching content type from both.
    void servesCoversOnBothImagePorts()
    {
        QFETCH(bool, libraryArt);
        StreamerRig rig;
        const QString url = libraryArt ? rig.fake.musicBase() + u"/v1/albumarts/1/0"_s
                                       : rig.fake.artBase() + u"/thumbs/a.jpg"_s;
        RequestOptions get = RequestOptions::get(url);
        // The body is binary, so it is asked for as bytes and not as text or JSON.
        get.responseType = ResponseType::Bytes;
        const auto image = run(rig.dio.client()->fetch(get));
        QVERIFY2(!image.failed(), qPrintable(errorText(image)));
        QCOMPARE(image.value->headers.value(u"content-type"), u"image/png"_s);
        // The hex escape ends before the P, which is no hex digit, so the literal is the first
        // four bytes of the PNG signature.
        QVERIFY(image.value->data.bytes().startsWith("\x89PNG"));
    }

    // The demo's scenario still loads, queues tracks of its own library and plays one of them,
    // with a cover the app can reach through any address the fake is relayed from.
    void theDemoScenarioQueuesItsLibraryAndPlaysFromIt()
    {
        // QFINDTESTDATA gives an empty string when it finds nothing, and then the open in the next
        // statement fails the test.
        QFile file(QFINDTESTDATA("../../tools/fake_streamer/demo_scenario.json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const std::optional<Json> scenario = parseJson(file.readAll());
        QVERIFY(scenario);
        StreamerRig rig;
        QVERIFY2(rig.fake.loadScenario(*scenario), qPrintable(rig.fake.errorString()));
        const FakeStreamerState &state = rig.fake.state();

        // Gathers the #fii of the tracks in the albums, so that a queued track can be looked up by
        // that value.
        QSet<std::string> library;
        for (const Json &album : state.albums) {
            for (const Json &track : album.at("tracks"))
                library.insert(track.at("#fii").get<std::string>());
        }
        QVERIFY(state.queue.size() >= 10);
        QList<Json> queued;
        for (const Json &entry : state.queue) {
            // A queue entry holds its track as JSON text, so it is parsed here and kept for the
            // comparison with the playing title below.
            const std::optional<Json> track
                = parseJson(QByteArray::fromStdString(entry.at("track").get<std::string>()));
            QVERIFY(track && track->contains("#abi"));
            QVERIFY(library.contains(track->at("#fii").get<std::string>()));
            queued.append(*track);
        }
        // The range has to be checked before queued.at() uses the position, because QList::at must
        // not be given an index outside the list.
        QVERIFY(state.queuePosition >= 0 && state.queuePosition < queued.size());
        const Json &playing = queued.at(state.queuePosition);
        QVERIFY(state.isPlaying);
        QCOMPARE(state.titleName, fromStd(playing.at("#tit").get<std::string>()));
        // The state holds the length as a number and the track holds it as text, so the number is
        // written out: 215000 matches only the text 215000.
        QCOMPARE(QString::number(state.durationMs), fromStd(playing.at("#len").get<std::string>()));

        QCOMPARE(state.thumbnail.size(), 1);
        // The cover is a path without a host. It can therefore be put behind artBase() here, and
        // behind another address elsewhere.
        QVERIFY(state.thumbnail.first().startsWith(u'/'));
        RequestOptions get = RequestOptions::get(rig.fake.artBase() + state.thumbnail.first());
        get.responseType = ResponseType::Bytes;
        const auto cover = run(rig.dio.client()->fetch(get));
        QVERIFY2(!cover.failed(), qPrintable(errorText(cover)));
        QVERIFY(cover.value->data.bytes().startsWith("\x89PNG"));
    }

    // Every service the demo's App store lists has its entry in the streamer's home menu, so
    // the screens that open a service by its menu entry (the home banner among them) find it.
    void theDemoScenariosMenuHoldsEveryStoreAppsService()
    {
        QFile file(QFINDTESTDATA("../../tools/fake_streamer/demo_scenario.json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        FakeStreamer fake;
        QVERIFY2(fake.loadScenario(*parseJson(file.readAll())), qPrintable(fake.errorString()));
        QSet<std::string> menu;
        for (const Json &entry : fake.state().homeMenu)
            menu.insert(entry.value("menu", std::string()));
        // With an empty store list the loop below would check nothing and the test would pass.
        QVERIFY(!fake.state().storeApps.isEmpty());
        for (const Json &app : fake.state().storeApps) {
            const std::string service = app.value("menu", std::string());
            QVERIFY2(menu.contains(service), service.c_str());
        }
    }

    // A streamer behind a relay names the relayed address in its device record, as the network
    // test shows it; without one it names the address it is bound to.
    void theDeviceRecordNamesTheAddressTheStreamerIsReachedAt()
    {
        StreamerRig rig;
        // Asks the fake anew on each call, so a changed address shows at once. QVERIFY returns
        // without a value and cannot stand in a lambda that returns a QString; a failed request
        // gives an empty string instead, which the comparisons below reject.
        const auto deviceIp = [&rig] {
            const auto answer = run(rig.dio.client()->fetch(RequestOptions::post(
                rig.fake.controlBase() + u"/device_get_info"_s, Json::object())));
            if (answer.failed())
                return QString();
            const Json data = answer.value->data.toJson().value("data", Json::object());
            return QString::fromStdString(data.value("deviceIP", std::string()));
        };
        QCOMPARE(deviceIp(), rig.fake.address().toString());
        rig.fake.setReachedAt(QHostAddress(u"198.18.0.2"_s));
        QCOMPARE(deviceIp(), u"198.18.0.2"_s);
        // A null address takes the relayed one back, and the record returns to the bound address.
        rig.fake.setReachedAt(QHostAddress());
        QCOMPARE(deviceIp(), rig.fake.address().toString());
    }

    // The demo's two network shares come with their scan counts and their folders, and its two
    // favourite folders lie on the USB library and on a share.
    void theDemoScenarioHoldsSharesWithScanCountsAndFavouriteFolders()
    {
        QFile file(QFINDTESTDATA("../../tools/fake_streamer/demo_scenario.json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        FakeStreamer fake;
        QVERIFY2(fake.loadScenario(*parseJson(file.readAll())), qPrintable(fake.errorString()));
        const FakeStreamerState &state = fake.state();
        // The share listing holds the registered shares and, beside them, the USB storage.
        QList<Json> shares;
        QStringList usbRoots;
        // An entry that lacks isServer counts as USB storage, so a share has to carry the flag to
        // be found here.
        for (const Json &entry : state.networkShares) {
            if (entry.value("isServer", false))
                shares.append(entry);
            else
                usbRoots.append(fromStd(entry.at("path").get<std::string>()));
        }
        QCOMPARE(shares.size(), 2);
        // This compares the order as well: the USB entries must come in the order of usbMounts.
        QCOMPARE(usbRoots, state.usbMounts);
        QVERIFY(!usbRoots.isEmpty() && !state.folders.value(usbRoots.first()).isEmpty());
        QVERIFY(state.scannerStatus.has_value());
        QSet<QString> scanned;
        for (const Json &entry : *state.scannerStatus)
            scanned.insert(fromStd(entry.at("dir").get<std::string>()));
        for (const Json &share : shares) {
            // Builds the folder name the scanner uses. For the ip H and the path Music/ it is
            // /mnt/media_rw/cifs/H/Music. chopped(1) drops the last character whatever it is, so
            // the path of a share has to end in a slash.
            const QString mount = u"/mnt/media_rw/cifs/"_s
                + fromStd(share.at("ip").get<std::string>()) + u'/'
                + fromStd(share.at("path").get<std::string>()).chopped(1);
            QVERIFY2(scanned.contains(mount), qPrintable(mount));
            QVERIFY2(!state.folders.value(mount).isEmpty(), qPrintable(mount));
        }
        QVERIFY(scanned.contains(u"ALL"_s));
        // The whole library's counts are those of the library the demo holds.
        QSet<std::string> artists;
        // Tracks are counted one by one, while artists are counted once per distinct #ari.
        int tracks = 0;
        for (const Json &album : state.albums) {
            for (const Json &track : album.at("tracks")) {
                ++tracks;
                artists.insert(track.at("#ari").get<std::string>());
            }
        }
        for (const Json &entry : *state.scannerStatus) {
            if (entry.at("dir") != "ALL")
                continue;
            // The scan counts are text, hence to_string. A missing count reads as the empty string
            // and fails the comparison.
            QCOMPARE(entry.value("albums", ""), std::to_string(state.albums.size()));
            QCOMPARE(entry.value("artists", ""), std::to_string(artists.size()));
            QCOMPARE(entry.value("audios", ""), std::to_string(tracks));
        }
        QCOMPARE(state.folderFavorites.size(), 2);
        QStringList favourites;
        for (const Json &favourite : state.folderFavorites)
            favourites.append(fromStd(favourite.at("albumFavPath").get<std::string>()));
        // The order of the favourites matters: the second must be a known folder, the first the
        // folder of an album.
        QVERIFY(state.folders.contains(favourites.at(1)));
        // An album's #pat ends in a slash and the favourite's path does not, so /a/b matches an
        // album at /a/b/.
        QVERIFY(std::any_of(state.albums.cbegin(), state.albums.cend(), [&](const Json &album) {
            return fromStd(album.at("#pat").get<std::string>()) == favourites.at(0) + u'/';
        }));
    }

    // The stand-alone program stamps what it queues with the wall clock, as a streamer does;
    // the tests' fake counts from 1.
    void addedEntriesAreStampedByTheClockWhenAsked_data()
    {
        QTest::addColumn<bool>("byTheClock");
        QTest::newRow("counted") << false;
        QTest::newRow("by the clock") << true;
    }
    void addedEntriesAreStampedByTheClockWhenAsked()
    {
        QFETCH(bool, byTheClock);
        StreamerRig rig;
        if (byTheClock)
            rig.fake.stampAddTimesByTheClock();
        // Taken before the request goes out, so no stamp made by the clock can be earlier.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const Json tracks = Json::array({Json{{"id", "1"}, {"title", "A"}},
            Json{{"id", "2"}, {"title", "B"}}, Json{{"id", "3"}, {"title", "C"}}});
        const auto added = run(rig.dio.client()->fetch(
            RequestOptions::post(rig.fake.controlBase() + u"/total_queue_play_list_add"_s,
                Json{{"tracks", tracks}, {"playType", 12}})));
        QVERIFY2(!added.failed(), qPrintable(errorText(added)));
        const QList<Json> &queue = rig.fake.state().queue;
        QCOMPARE(queue.size(), 3);
        QList<qint64> times;
        for (const Json &entry : queue)
            times.append(entry.at("addTime").get<qint64>());
        if (byTheClock) {
            QVERIFY(times.first() >= before);
            // Stamps must rise even when the three entries are added within the same millisecond,
            // so the last may run ahead of the clock. The stamps t, t+1 and t+2 stay within the 3
            // ms allowed.
            QVERIFY(times.last() <= QDateTime::currentMSecsSinceEpoch() + 3);
        } else {
            QCOMPARE(times.first(), 1);
        }
        // Holds in both modes: entries get distinct, rising stamps in the order of the tracks
        // sent.
        QVERIFY(times.at(0) < times.at(1) && times.at(1) < times.at(2));
    }

    void controlCertificateIsTheFakesOwn()
    {
        StreamerRig rig;
        // The platform's trust alone does not know the fake's root.
        auto untrusting = HttpClient::create(Clock::instance());
        // This client was created directly and not taken from the rig, so it lacks what makes the
        // rig's client accept the fake.
        const auto outcome = run(untrusting->fetch(
            RequestOptions::post(rig.fake.controlBase() + u"/mute.state.get"_s, Json::object())));
        QVERIFY(outcome.errorAs<HttpFailure>());
        // No recorded request means that the connection ended before any http reached the fake.
        QCOMPARE(rig.fake.requests().size(), 0);
    }

    void servicesKeepTheirIdentityAcrossAReset()
    {
        OrviaHttpDio dio;
        DioServices services(dio, Env::current());
        dio.init(Clock::instance(), processNetworkLog());
        // Taken before the reset, so that the address can be compared afterwards.
        OrviaQueueDioService *before = &services.orviaQueue;
        QCoro::waitFor(dio.resetNetworkClients());
        QCOMPARE(&services.orviaQueue, before);
        // The reset may give dio another client. The service has to hand out the one dio holds
        // now, not one it kept from before.
        QCOMPARE(before->client(), dio.client());
    }
};

} // namespace orvia::test

using orvia::test::FakeStreamerTest;
// Q_OBJECT is used in a .cpp file here, so the generated meta-object code is included at the end,
// once the class is complete.
ORVIA_TEST(FakeStreamerTest)
#include "fake_streamer_test.moc"
