// Serves the fake streamer of the tests, so that a developer can drive the running app against
// it by hand. It binds loopback addresses only; run the app in the same network namespace.
// With --lan-address it is also reached at an address of a private test network (see
// scripts/demo), where the app's discovery finds it.
#include "core/clock.h"
#include "core/device_connection_store.h"
#include "core/json.h"
#include "core/orvia_preferences.h"
#include "core/secret_store.h"
#include "data/stores/orvia_user_store.h"
#include "demo_media.h"
#include "demo_services.h"
#include "embedded_art_udp.h"
#include "fakes/failing_reads.h"
#include "fakes/fake_amplifier.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_image_search.h"
#include "fakes/fake_streamer.h"
#include "fakes/fake_streamer_control.h"
#include "fakes/fake_streamer_radio.h"
#include "fakes/fake_video_proxy.h"
#include "fakes/fake_video_site.h"
#include "fakes/fake_video_web_app.h"
#include "lan_streamer.h"
#include "tcp_relay.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

// One stream for the whole program, created at the first call. Lines end with Qt::endl, which
// flushes, so a log read through a pipe sees each of them at once.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The amplifier linked to the streamer: on this loopback address, port 80 as the app expects,
// relayed from --amplifier's address.
const QHostAddress AmplifierLoopback(QStringLiteral("127.0.0.3"));

// Writes into the app's settings in `folder` (its secrets as the environment's
// ORVIA_SECRET_STORE chooses, as the app keeps them) what `change` saves, before the app
// starts. False when the settings cannot be opened or written.
QCoro::Task<bool> writeSettings(
    QString folder, std::function<QCoro::Task<>(orvia::OrviaPreferences &)> change)
{
    // An exception from opening, changing or flushing ends in the same false as a failed flush, so
    // the callers in main() have a single failure to report.
    try {
        // The secret store sits in the same folder as the preferences. Its backend comes from this
        // process's environment, so the app must run with the same setting to find the secrets
        // again.
        orvia::OrviaPreferences preferences(orvia::OrviaPreferences::Options{
            .folder = folder,
            .secretStore = std::make_shared<orvia::SecretStore>(orvia::SecretStore::Options{
                .folder = folder,
                .backend = orvia::SecretStore::backendFromEnvironment(),
                .clock = &orvia::Clock::instance(),
            }),
        });
        // The order counts: the stored settings are opened before `change` touches them, and the
        // flush comes last because its result is what the caller gets.
        QCoro::Task<> opening = preferences.init();
        co_await std::move(opening);
        // `change` receives a reference to `preferences`, which lives in this coroutine's frame
        // and so stays valid until the change has been awaited.
        QCoro::Task<> changing = change(preferences);
        co_await std::move(changing);
        QCoro::Task<bool> flushing = preferences.flush();
        co_return co_await std::move(flushing);
    } catch (...) {
        co_return false;
    }
}

// Sets one text preference (a secret one goes to the secret store); writeSettings flushes it.
QCoro::Task<> saveText(orvia::OrviaPreferences &preferences, QString key, QString text)
{
    // The key and text are parameters by value, so the coroutine owns them even if it is suspended
    // after the caller's own strings are gone.
    QCoro::Task<bool> saving = preferences.setString(std::move(key), std::move(text));
    co_await std::move(saving);
}

// What the streamer's health checks answer from now on: "error" (unhealthy: the app's device
// error page, with its connection test), "sleep" (standby) or "ok"; false for another word.
bool setHealth(orvia::test::FakeStreamerState &state, const QString &word)
{
    // Each known word sets both fields, so it works from any earlier state: "error" after "sleep"
    // also wakes the streamer. An unknown word changes neither field.
    if (word == u"error"_s) {
        state.asleep = false;
        state.healthCode = u"error"_s;
    } else if (word == u"sleep"_s) {
        state.asleep = true;
        state.healthCode = u"OK"_s;
    } else if (word == u"ok"_s) {
        state.asleep = false;
        state.healthCode = u"OK"_s;
    } else {
        return false;
    }
    return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Parses the options, builds and fills the fakes, writes the files and settings asked for, and
// then serves from the event loop until it ends. Configuration runs from general to particular:
// scenario, model, control state, streamer, cloud, services, LAN relays, amplifier. Exit code 2
// mostly stands for unusable options or input files, 1 for something that could not be started or
// written.
int main(int argc, char **argv)
{
    // Must exist before the fakes, since Qt's sockets, timers and notifiers depend on the
    // application's event loop.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"fake_streamer"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"A fake streamer on a loopback address: control API (9283), state polling (9300, "
        "9999), music database (8000), queue file (9285) and images (8080)."_s);
    parser.addHelpOption();
    const QCommandLineOption addressOption(
        u"address"_s, u"Loopback address to bind (default 127.0.0.2)."_s, u"ip"_s, u"127.0.0.2"_s);
    const QCommandLineOption scenarioOption(
        u"scenario"_s, u"JSON scenario file: \"state\", \"library\", \"routes\"."_s, u"file"_s);
    const QCommandLineOption plainOption(
        u"plain-control"_s, u"Serve the control API over plain http instead of https."_s);
    const QCommandLineOption caOption(u"write-ca"_s,
        u"Write the CA certificate of the control API (PEM) to this file, for the app to "
        "trust as its streamer root: the app reads "
        "$XDG_CONFIG_HOME/orvia_one/certs/rootCA.crt (~/.config/orvia_one/certs/rootCA.crt) "
        "and <app folder>/data/assets/certs/rootCA.crt at its start."_s,
        u"file"_s);
    const QCommandLineOption quietOption(u"quiet"_s, u"Do not print each request."_s);
    const QCommandLineOption lanOption(u"lan-address"_s,
        u"Also serve every port at this address of 198.18.0.0/15 (a network namespace's), "
        "and answer discovery's /device_name there."_s,
        u"ip"_s);
    const QCommandLineOption announceOption(u"announce-file"_s,
        u"With --lan-address: write the mDNS announcement to this file, the service name on "
        "the first line and one TXT attribute per line after it (for avahi-publish)."_s,
        u"file"_s);
    const QCommandLineOption cloudOption(u"cloud"_s,
        u"Also serve the fake cloud over https on this loopback address, port 8443; start the "
        "app with ORVIA_CLOUD_ORIGIN=https://<ip>:8443. The web image search is served beside "
        "it on port 8444: start the app with ORVIA_IMAGE_SEARCH_ORIGIN=https://<ip>:8444 and "
        "its made-up registration (ORVIA_IMAGE_SEARCH_CLIENT_ID, "
        "ORVIA_IMAGE_SEARCH_CLIENT_SECRET, see tests/fakes/fake_image_search.h). --write-ca "
        "then writes their CAs too. "
        "Member: demo@example.invalid, password demo-password."_s,
        u"ip"_s);
    const QCommandLineOption cloudDataOption(u"cloud-data"_s,
        u"With --cloud: the member's library folders, playlists, recent videos and social feed, "
        "a JSON object {\"folders\": [...], \"playlists\": [...], \"recentVideos\": [...], "
        "\"socialFeed\": [...], \"classic\": {\"categories\": {...}, \"entity\": [...]}, "
        "\"radio\": {\"categories\": {\"region\": [...]}}}."_s,
        u"file"_s);
    const QCommandLineOption cloudOnlyOption(u"cloud-only"_s,
        u"Serve the fake cloud of --cloud alone, without a streamer: for the app's own network "
        "namespace, where the cloud must be on its loopback."_s);
    const QCommandLineOption modelOption(u"model"_s,
        u"The streamer's model type (\"TK720\", \"TK721A\", \"TK450\", …), instead of the "
        "scenario's."_s,
        u"type"_s);
    const QCommandLineOption amplifierOption(u"amplifier"_s,
        u"With --lan-address: link a fake amplifier, served on 127.0.0.3 port 80 and relayed "
        "from this address of 198.18.0.0/15."_s,
        u"ip"_s);
    const QCommandLineOption ampHostOption(u"amp-volume-host"_s,
        u"With --amplifier: which volume the streamer's volume steering drives, \"amp\" (the "
        "default) or \"streamer\"."_s,
        u"host"_s, u"amp"_s);
    const QCommandLineOption appOption(u"app-address"_s,
        u"With --lan-address: a line \"noti <messageType>\" on standard input pushes that "
        "notification from the LAN address to the app's port 9001 at this address; a line "
        "\"health error\", \"health sleep\" or \"health ok\" sets what its health checks "
        "answer."_s,
        u"ip"_s);
    const QCommandLineOption signInOption(u"sign-in"_s,
        u"With --cloud: sign the cloud's member in to the app whose settings folder this is "
        "($XDG_CONFIG_HOME/orvia_one), before the app starts (with --services, to the "
        "classical video service's pages too); run with the app's ORVIA_SECRET_STORE."_s,
        u"folder"_s);
    const QCommandLineOption rememberOption(u"remember-in"_s,
        u"With --lan-address: save the streamer as the app's connected one in the app's "
        "settings folder given, so that the app connects at its start instead of opening on "
        "the device search; run with the app's ORVIA_SECRET_STORE."_s,
        u"folder"_s);
    const QCommandLineOption mediaOption(u"write-media"_s,
        u"Write the demo's small media folder (music with covers, a video folder) into this "
        "folder and exit: what the demo's Samba share and MiniDLNA server serve."_s,
        u"folder"_s);
    // Every option has to be added before process() runs, because process() ends the program with
    // an error on an option it does not know.
    parser.addOptions({addressOption, scenarioOption, plainOption, caOption, quietOption, lanOption,
        announceOption, cloudOption, cloudOnlyOption, modelOption, amplifierOption, appOption,
        signInOption, rememberOption, mediaOption, cloudDataOption, ampHostOption});
    // The streaming services of the demo.
    const QCommandLineOption servicesOption(u"services"_s,
        u"With --cloud: also serve the fakes of Tidal, Qobuz, Bugs, Apple Music, Kugou and "
        "Rerovove over https on this loopback address, ports 8451 to 8456, the demo's member "
        "signed in to each; --write-ca then writes their CA too."_s,
        u"ip"_s);
    const QCommandLineOption servicesDataOption(u"services-data"_s,
        u"With --services: the rows of their feeds, a JSON object by service (see "
        "tools/fake_streamer/demo_services.json)."_s,
        u"file"_s);
    const QCommandLineOption servicesEnvOption(u"services-env"_s,
        u"With --services: write the app's environment that points it at them to this file, "
        "one NAME=value a line."_s,
        u"file"_s);
    const QCommandLineOption serviceLoginsOption(u"service-logins"_s,
        u"The streamer holds the demo member's login of every streaming service (those of "
        "--services)."_s);
    const QCommandLineOption failOption(u"fail"_s,
        u"With --cloud: the fakes named (\"cloud\" and those of --services: \"tidal\", "
        "\"qobuz\", \"bugs\", \"apple-music\", \"kugou\", \"rerovove\"; separated by "
        "spaces) answer every request with a server error (500), so that the app's screens "
        "show how they fail."_s,
        u"names"_s);
    parser.addOptions(
        {servicesOption, servicesDataOption, servicesEnvOption, serviceLoginsOption, failOption});
    // Also handles --help, which prints the text and exits, so nothing below runs in that case.
    parser.process(app);

    // A separate mode: it writes the folder and leaves before any other option is checked or any
    // port is bound.
    if (parser.isSet(mediaOption)) {
        QString error;
        if (!orvia::test::writeDemoMedia(parser.value(mediaOption), &error)) {
            err() << "fake_streamer: " << error << Qt::endl;
            return 1;
        }
        return 0;
    }

    const bool cloudOnly = parser.isSet(cloudOnlyOption);
    // Option pairs that make no sense alone are refused here, before anything is started or
    // written to the app's settings. Some later options check their partner only where they are
    // used.
    if (cloudOnly && !parser.isSet(cloudOption)) {
        err() << "fake_streamer: --cloud-only needs --cloud" << Qt::endl;
        return 2;
    }
    if ((parser.isSet(amplifierOption) || parser.isSet(appOption)) && !parser.isSet(lanOption)) {
        err() << "fake_streamer: --amplifier and --app-address need --lan-address" << Qt::endl;
        return 2;
    }

    // A text that QHostAddress cannot parse gives a null address. It is caught apart from the
    // loopback check below so that the message can quote what was typed.
    const QHostAddress address(parser.value(addressOption));
    if (address.isNull()) {
        err() << "fake_streamer: \"" << parser.value(addressOption) << "\" is not an IP address"
              << Qt::endl;
        return 2;
    }
    if (!address.isLoopback()) {
        err() << "fake_streamer: refusing to bind " << address.toString()
              << ": only loopback addresses (127.0.0.0/8, ::1) are allowed, so that nothing "
                 "reaches the real network"
              << Qt::endl;
        return 2;
    }

    // The same choice of http or https shows up again in the discovery payload, read there from
    // the control API's address, and in the connection saved by --remember-in. All three have to
    // agree for the app to reach the control API.
    orvia::test::FakeStreamer streamer({.controlTls = !parser.isSet(plainOption)});
    streamer.stampAddTimesByTheClock();
    if (parser.isSet(scenarioOption)) {
        QFile file(parser.value(scenarioOption));
        if (!file.open(QIODevice::ReadOnly)) {
            err() << "fake_streamer: cannot read " << file.fileName() << ": " << file.errorString()
                  << Qt::endl;
            return 2;
        }
        // An unreadable file, a text that is not JSON and a scenario the streamer rejects each
        // have a message of their own. All of them end the program before a port is bound.
        const std::optional<orvia::Json> scenario = orvia::parseJson(file.readAll());
        if (!scenario) {
            err() << "fake_streamer: " << file.fileName() << " is not JSON" << Qt::endl;
            return 2;
        }
        if (!streamer.loadScenario(*scenario)) {
            err() << "fake_streamer: " << streamer.errorString() << Qt::endl;
            return 2;
        }
    }
    // Comes after the scenario, whose model it overrides, and before everything that reads the
    // type: the equaliser choice below, the cloud's list of devices and the discovery payload.
    if (parser.isSet(modelOption))
        streamer.state().deviceType = parser.value(modelOption);
    // Independent of --services, because streamerLogins() is static. The streamer can hold the
    // logins here while the services run in another process beside the cloud.
    if (parser.isSet(serviceLoginsOption)) {
        for (const auto &[key, login] : orvia::test::DemoServices::streamerLogins())
            streamer.state().serviceSessions.insert(key, login);
    }
    // Every device-control and settings route of the tests' fake, its sleep timer on the
    // real clock.
    orvia::test::FakeStreamerControl control(streamer, orvia::Clock::instance());
    // The model with the hardware equaliser plays through its preset: the classic one.
    if (streamer.state().deviceType == u"TK721A"_s) {
        // Only for this model. A type given by --model counts as well, since it has already
        // replaced the scenario's.
        control.state().hwPresetIndex = 3;
        control.reportHwEqualizerInSignalPath();
    }
    // The device equaliser switched on, on "Rock", with a curve of its own, so its screen's
    // knob turns into place and its sliders stand apart.
    control.state().eqEnabled = true;
    // eqMode is also the index into eqGains: mode 7 takes its six gains from eqGains[7] in the
    // next line. Change both together, or the chosen mode shows other gains.
    control.state().eqMode = 7;
    control.state().eqGains[7] = {11, 15, 13, 9, 12, 16};
    // The tuner's presets and the streamer's radio list: a few channels of made-up stations
    // (their streams on .invalid hosts, which nothing resolves).
    control.state().fmFavorites = {{0, 89.1}, {1, 91.9}, {2, 101.3}};
    // Inputs and outputs: the optical input through the internal DAC, two USB DACs to pick.
    control.state().funcMode = 2;
    control.state().outputMode = 4;
    control.state().internalMode = u"1,1,0,0"_s;
    // The two DACs share the vendor id 8711 and differ by product id, 4097 and 4098, and by name.
    // A third one needs its own product id to stay distinct.
    control.state().usbDacs = {orvia::Json{{"mIsSfp", false}, {"mProductId", 4097},
                                   {"mVendorId", 8711}, {"mProductName", "Studio DAC One"}},
        orvia::Json{{"mIsSfp", false}, {"mProductId", 4098}, {"mVendorId", 8711},
            {"mProductName", "Desk DAC Mini"}}};
    // The outputs' option records by output mode (1 the streamer's own outputs, 2 HDMI, 3 USB)
    // and the input options, so the option pages open on values of their own.
    control.state().outputSettings[1]
        = orvia::Json{{"dsdMode", 0}, {"maxSamplingRate", 0}, {"samplingRate", 0},
            {"volumeTable", 2}, {"preoutLevelInfo", 1}, {"isPreoutLevelOnOff", true},
            {"dacFilterType", 1}, {"balanceValue", 25}, {"volumeMinLevel", 10},
            {"volumeMaxLevel", 10}, {"digitalVolume", 0}, {"isClearLowerBit", false}};
    control.state().outputSettings[2]
        = orvia::Json{{"dsdMode", 1}, {"maxSamplingRate", 2}, {"samplingRate", 4},
            {"isHdmiPassThrough", true}, {"digitalVolume", 0}, {"isClearLowerBit", true}};
    control.state().outputSettings[3] = orvia::Json{{"mqaType", 1}, {"maxSamplingRate", 0},
        {"samplingRate", 0}, {"usbVolume", 1}, {"isUsbResetBoost", false}};
    control.state().inputSetting
        = orvia::Json{{"eARCPowerInfo", 0}, {"eARCConnected", 1}, {"isLineInByPass", false}};
    streamer.radio().favorites = {orvia::test::FakeRadioList::channel(u"demo-1"_s, u"Harbour FM"_s,
                                      u"http://harbour-fm.invalid/live"_s, {}, true),
        orvia::test::FakeRadioList::channel(
            u"demo-2"_s, u"Late Train Jazz"_s, u"http://late-train.invalid/stream"_s, {}, true)};
    streamer.radio().own = {orvia::test::FakeRadioList::channel(
        u"own-1"_s, u"Lantern Radio"_s, u"http://lantern-radio.invalid/aac"_s)};
    // With --cloud-only the streamer object is still there and filled, because the cloud's list of
    // member devices reads its model and id. It just binds no port.
    if (!cloudOnly && !streamer.start(address)) {
        err() << "fake_streamer: " << streamer.errorString() << Qt::endl;
        return 1;
    }
    orvia::test::FakeCloud cloud;
    // The video proxy lives under the cloud's origin, as the app looks for it there.
    orvia::test::FakeVideoProxy videoProxy;
    // The picture search of the pickers, beside the cloud.
    orvia::test::FakeImageSearch imageSearch;
    // The cloud objects above exist in every run, but they are started and filled only in this
    // block. Code further down that touches them checks the option again.
    if (parser.isSet(cloudOption)) {
        const QHostAddress cloudAddress(parser.value(cloudOption));
        // An address that does not parse is null and therefore not loopback, so it gets the same
        // message as a port that is already taken.
        if (!cloudAddress.isLoopback() || !cloud.start(cloudAddress, 8443)) {
            err() << "fake_streamer: no cloud on \"" << parser.value(cloudOption)
                  << "\" (a free loopback address is needed)" << Qt::endl;
            return 1;
        }
        imageSearch.servePictures(true);
        // A server of its own with its own CA, which is why --write-ca adds a further certificate
        // for it. It shares the cloud's address and takes the next port.
        if (!imageSearch.start(cloudAddress, 8444)) {
            err() << "fake_streamer: no image search on " << cloudAddress.toString()
                  << ":8444: " << imageSearch.errorString() << Qt::endl;
            return 1;
        }
        videoProxy.serveOn(cloud.host());
        // The video web app's pages live under the cloud's origin too; start the app with
        // ORVIA_ZIRUZIRUZ_WEB_ORIGIN=https://<ip>:8443.
        orvia::test::FakeVideoWebApp::serveOn(cloud.host().server());
        // So are the outside video site's ("/", "/playlist", "/watch"); start the app with
        // ORVIA_VIDEO_SITE_ORIGIN=https://<ip>:8443.
        orvia::test::FakeVideoSite::serveOn(cloud.host().server());
        // The app of this tree is the newest release: no update notice over the demo.
        cloud.setLatestAppVersion(QStringLiteral(ORVIA_APP_VERSION));
        // The member's streamers (this one among them, by its device id), two remote apps
        // and two promotion events, one with coupons left and one used up.
        cloud.memberDevices() = orvia::Json::array(
            {orvia::Json{{"productName", orvia::toStd(streamer.state().deviceType)},
                 {"orviaId", orvia::toStd(u"ORVIA"_s + streamer.state().deviceId)}},
                orvia::Json{{"productName", "TK330T"}, {"orviaId", "ORVIAZZ98XY01"}}});
        // The two remotes need different rcDeviceId values to be told apart. The second has an
        // empty lastUsedDatetime, so both the filled and the empty form reach the app.
        cloud.memberRemotes() = orvia::Json::array(
            {orvia::Json{{"rcDeviceId", 41}, {"deviceName", "Demo phone"}, {"deviceType", "iPhone"},
                 {"registDatetime", "2025-11-02T09:00:00"},
                 {"lastUsedDatetime", "2026-01-10T09:00:00"}},
                orvia::Json{{"rcDeviceId", 42}, {"deviceName", "Office PC"},
                    {"deviceType", "Windows PC"}, {"registDatetime", "2025-10-01T08:30:00"},
                    {"lastUsedDatetime", ""}}});
        cloud.events() = orvia::Json::array(
            {orvia::Json{{"eventKey", "QOBUZ"}, {"contentAlias", "Three months of Qobuz"},
                 {"eventUrl", "https://www.qobuz.com/"}, {"listFile", ""},
                 {"detailFile", orvia::Json::array()}},
                orvia::Json{{"eventKey", "WINTER"}, {"contentAlias", "Winter listening"},
                    {"eventUrl", ""}, {"listFile", ""}, {"detailFile", orvia::Json::array()}}});
        // The first argument repeats the eventKey of the event above. A renamed event needs the
        // same change here, or its code belongs to no listed event.
        cloud.setCouponCode(u"QOBUZ"_s, u"200"_s);
        cloud.setCouponCode(u"WINTER"_s, u"404.18"_s);
        const orvia::test::FakeCloud::Account &member
            = cloud.addAccount(u"demo@example.invalid"_s, u"Demo"_s, u"demo-password"_s);
        // Built from the account the cloud has just created, so the token saved in the app's
        // settings is the one this cloud gave the member. The id is a number in the account and a
        // text in the app's user.
        const orvia::OrviaUser user{.accessToken = member.token,
            .email = member.email,
            .userName = member.name,
            .orviaId = QString::number(member.id)};
        // The && keeps writeSettings from running without --sign-in. waitFor blocks until the
        // settings are flushed, and the lambda holds its own copy of the user, so nothing is
        // pending when the program goes on.
        if (parser.isSet(signInOption)
            && !QCoro::waitFor(writeSettings(
                parser.value(signInOption), [user](orvia::OrviaPreferences &preferences) {
                    return orvia::OrviaUserStore(preferences).save(user);
                }))) {
            err() << "fake_streamer: cannot sign the member in to the settings in "
                  << parser.value(signInOption) << Qt::endl;
            return 1;
        }
        // The member's library folders and playlists (tools/fake_streamer/demo_cloud.json).
        if (parser.isSet(cloudDataOption)) {
            QFile file(parser.value(cloudDataOption));
            // A file that cannot be opened and one that does not parse both give nullopt, and so
            // share one message. The is_object check matters because value() below throws on any
            // other kind of JSON.
            const std::optional<orvia::Json> data
                = file.open(QIODevice::ReadOnly) ? orvia::parseJson(file.readAll()) : std::nullopt;
            if (!data || !data->is_object()) {
                err() << "fake_streamer: " << file.fileName() << " is not a JSON object"
                      << Qt::endl;
                return 2;
            }
            // Every key is optional: a missing one yields an empty array and adds nothing to the
            // cloud's list.
            for (const orvia::Json &folder : data->value("folders", orvia::Json::array()))
                cloud.folders().push_back(folder);
            // Copied, not referenced, because the owner is written into each playlist. The data
            // file need not know the member's id, which exists only once the account has been
            // added.
            for (orvia::Json playlist : data->value("playlists", orvia::Json::array())) {
                playlist["ownerId"] = member.id;
                cloud.playlists().push_back(std::move(playlist));
            }
            // The member's friends by list, and the members' public playlists (the user picks).
            const orvia::Json friends = data->value("friends", orvia::Json::object());
            // Each name is used twice, as the key in the data file and as the name of the cloud's
            // list, so the two spellings must stay the same.
            for (const char *kind : {"friendsList", "receive", "request", "recommend"}) {
                for (const orvia::Json &entry : friends.value(kind, orvia::Json::array()))
                    cloud.friendList(QString::fromLatin1(kind)).push_back(entry);
            }
            for (const orvia::Json &group : data->value("userPicks", orvia::Json::array()))
                cloud.userPicks().push_back(group);
            // The classical catalogue: its new releases by category, and the names a genre
            // page lists (the same for every genre).
            const orvia::Json classic = data->value("classic", orvia::Json::object());
            // Assigned as a whole, unlike the lists above that are appended to: a file without
            // "classic" leaves both of these empty.
            cloud.classicCategories() = classic.value("categories", orvia::Json::object());
            cloud.classicEntity() = classic.value("entity", orvia::Json::array());
            // The radio cloud's regions: countries with regions of their own.
            const orvia::Json radio = data->value("radio", orvia::Json::object());
            // Held in a variable of its own since items() refers to it; called on the temporary
            // that value() returns, the loop could walk a destroyed object.
            const orvia::Json categories = radio.value("categories", orvia::Json::object());
            for (const auto &[kind, list] : categories.items())
                cloud.radioCategories()[kind] = list;
            // A video the member played lately, of the video proxy's channel: its item sheet
            // opens the channel page.
            for (const orvia::Json &video : data->value("recentVideos", orvia::Json::array()))
                cloud.recent(u"track"_s).push_back(video);
            // The member follows that channel: the subscriptions tab opens its page too.
            cloud.subscribedChannels().append(
                QString::fromLatin1(orvia::test::FakeVideoProxy::ChannelId));
            // The social feed's posts, newest first; a post's "pictures" ([width, height] each)
            // become pictures served by the cloud itself.
            int pictureSeed = 0;
            // Copied because the post is rewritten before it is stored. The seed keeps counting
            // across posts: if the first has two pictures they get 1 and 2, and the next post
            // starts at 3.
            for (orvia::Json post : data->value("socialFeed", orvia::Json::array())) {
                orvia::Json images = orvia::Json::array();
                // A shape such as [640, 480] becomes one {"url": ...} entry for a picture of that
                // width and height. at() throws when a shape has fewer than two entries, so each
                // needs both numbers.
                for (const orvia::Json &shape : post.value("pictures", orvia::Json::array())) {
                    images.push_back(orvia::Json{{"url",
                        orvia::toStd(cloud.feedImageUrl(
                            ++pictureSeed, shape.at(0).get<int>(), shape.at(1).get<int>()))}});
                }
                // The stored post carries "images" in place of "pictures". A post without pictures
                // gets an empty array, and an "images" entry already in the file is replaced.
                post.erase("pictures");
                post["images"] = std::move(images);
                cloud.feedPosts().push_back(std::move(post));
            }
        }
    }
    // The streaming services beside the cloud, which hands out Apple Music's developer token.
    std::optional<orvia::test::DemoServices> services;
    // Needs the cloud because Apple Music's developer token is handed out by a cloud route that is
    // set further down in this block.
    if (parser.isSet(servicesOption)) {
        if (!parser.isSet(cloudOption)) {
            err() << "fake_streamer: --services needs --cloud" << Qt::endl;
            return 2;
        }
        // Without --services-data this stays an empty object; the services then start with their
        // members signed in but without rows from a file.
        orvia::Json data = orvia::Json::object();
        if (parser.isSet(servicesDataOption)) {
            QFile file(parser.value(servicesDataOption));
            const std::optional<orvia::Json> read
                = file.open(QIODevice::ReadOnly) ? orvia::parseJson(file.readAll()) : std::nullopt;
            if (!read || !read->is_object()) {
                err() << "fake_streamer: " << file.fileName() << " is not a JSON object"
                      << Qt::endl;
                return 2;
            }
            data = *read;
        }
        // Constructed only when asked for. From here on, a filled `services` is the sign that they
        // are running, and later steps test it instead of the option.
        services.emplace();
        // The address is not checked here: start() refuses one that is not loopback, including the
        // null address of a text that does not parse, and its message is printed.
        if (!services->start(QHostAddress(parser.value(servicesOption)), data)) {
            err() << "fake_streamer: " << services->errorString() << Qt::endl;
            return 1;
        }
        // The member signed in to the classical video service's pages too: the app finds
        // their web session kept, as after a sign-in on them, and restores it into the page.
        const QString webSession = services->rerovoveWebSession().toText();
        // A second round of writeSettings on the same folder. The first one, which saved the
        // member, has been flushed and its preferences object is gone, so the two do not overlap.
        if (parser.isSet(signInOption)
            && !QCoro::waitFor(writeSettings(
                parser.value(signInOption), [webSession](orvia::OrviaPreferences &preferences) {
                    return saveText(
                        preferences, orvia::PreferenceKeys::RerovoveSession.name(), webSession);
                }))) {
            err() << "fake_streamer: cannot keep the member's web session in the settings in "
                  << parser.value(signInOption) << Qt::endl;
            return 1;
        }
        // The route answers with the same appleDeveloperToken() that start() set on the fake Apple
        // Music, so what the app fetches from the cloud is accepted there.
        cloud.host().answerJson("GET", u"/v1/member/external/token"_s, 200,
            orvia::Json{{"token", orvia::test::DemoServices::appleDeveloperToken().toStdString()}});
        if (parser.isSet(servicesEnvOption)) {
            QFile file(parser.value(servicesEnvOption));
            // join() puts line breaks only between entries, so the last one is added by hand and
            // the file ends in a complete line. write() returns a negative number on failure.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || file.write(services->environment().join(u'\n').toUtf8() + '\n') < 0) {
                err() << "fake_streamer: cannot write " << file.fileName() << Qt::endl;
                return 1;
            }
        }
    }
    // The fakes told to fail every request.
    if (parser.isSet(failOption)) {
        // Starts with the cloud, whether it runs or not, and takes the services only if they were
        // started. The names are those of servers(), so Apple Music is written "apple-music" here.
        QList<std::pair<const char *, orvia::test::TestHttpServer *>> fakes{
            {"cloud", &cloud.server()}};
        if (services)
            fakes.append(services->servers());
        // "cloud  tidal" gives two names, since empty parts between spaces are skipped.
        const QStringList names = parser.value(failOption).split(u' ', Qt::SkipEmptyParts);
        for (const QString &name : names) {
            // The view makes this a comparison of text. It looks at the Latin-1 bytes in place,
            // without building a string for each fake.
            const auto named = std::find_if(fakes.cbegin(), fakes.cend(),
                [&name](const auto &fake) { return name == QLatin1StringView(fake.first); });
            // Since "cloud" is in the list even when it is not running, the option is checked too.
            // A name that matches no running fake ends the program, so a typing error does not
            // pass for a healthy service.
            if (!parser.isSet(cloudOption) || named == fakes.cend()) {
                err() << "fake_streamer: --fail names no fake that runs: \"" << name << "\""
                      << Qt::endl;
                return 2;
            }
            if (!orvia::test::failReads(
                    *named->second, QString(), orvia::test::ReadFailure::serverError)) {
                err() << "fake_streamer: cannot make " << name << " fail" << Qt::endl;
                return 1;
            }
        }
    }
    // Declared after the streamer and so destroyed before it, which its destructor needs to put
    // the route back. The object is always made; the ports are relayed only with --lan-address.
    orvia::test::LanStreamer lan(streamer);
    if (parser.isSet(lanOption)) {
        const QHostAddress lanAddress(parser.value(lanOption));
        if (lanAddress.isNull()) {
            err() << "fake_streamer: \"" << parser.value(lanOption) << "\" is not an IP address"
                  << Qt::endl;
            return 2;
        }
        // The relays need a running streamer, so --lan-address together with --cloud-only ends
        // here with start()'s message.
        if (!lan.start(lanAddress)) {
            err() << "fake_streamer: " << lan.errorString() << Qt::endl;
            return 1;
        }
    }
    // Cover art embedded in the library's files, on the streamer's LAN address.
    orvia::test::EmbeddedArtChannel embeddedArt(streamer);
    // Uses the address lan.start() has accepted. Failure is only reported: the rest of the demo
    // works without this channel, so the program does not end.
    if (parser.isSet(lanOption) && !embeddedArt.start(lan.address()))
        err() << "fake_streamer: no embedded-art channel on " << lan.ip()
              << ":51054; going on "
                 "without it"
              << Qt::endl;
    // Placed after lan.start() because the saved address is the relayed one, which the app can
    // reach, and not the streamer's loopback address.
    if (parser.isSet(rememberOption)) {
        const orvia::test::FakeStreamerState &state = streamer.state();
        // The name, type, version and id come from the same state as the discovery payload, so the
        // saved streamer and the discovered one describe the same device.
        const orvia::DeviceConnection connection{.ip = lan.ip(),
            .name = state.deviceName,
            .type = state.deviceType,
            .version = state.deviceVersion,
            .deviceId = state.deviceId,
            .useHttps = !parser.isSet(plainOption),
            .apiVersion = state.apiVersion};
        // Without --lan-address there is no address to save. The || stops before writeSettings in
        // that case, so the app's settings stay untouched.
        if (!parser.isSet(lanOption)
            || !QCoro::waitFor(writeSettings(
                parser.value(rememberOption), [connection](orvia::OrviaPreferences &preferences) {
                    return orvia::DeviceConnectionStore(preferences).save(connection);
                }))) {
            err() << "fake_streamer: cannot save the streamer in the settings in "
                  << parser.value(rememberOption) << " (it needs --lan-address)" << Qt::endl;
            return 1;
        }
    }
    orvia::test::FakeAmplifier amplifier;
    // Declared after the amplifier, so the relay is taken down first when main() returns.
    orvia::test::TcpRelay amplifierRelay;
    if (parser.isSet(amplifierOption)) {
        const QHostAddress ampAddress(parser.value(amplifierOption));
        // A null address lies in no subnet, so text that does not parse is refused here as well.
        // The message quotes the option's text for that reason, not the parsed address.
        if (!ampAddress.isInSubnet(QHostAddress(u"198.18.0.0"_s), 15)) {
            err() << "fake_streamer: refusing to serve the amplifier on \""
                  << parser.value(amplifierOption) << "\": only 198.18.0.0/15 is allowed"
                  << Qt::endl;
            return 2;
        }
        // The amplifier listens on loopback but has to name the relayed address, the one the app
        // can reach.
        amplifier.state().reportedIp = ampAddress.toString();
        // Its firmware details and switch and knob positions, for the settings and status.
        amplifier.state().allExtras = orvia::test::fullAmpExtras(amplifier.state().model);
        // Both sides use port 80 without a clash because their addresses differ. On Linux, a port
        // below 1024 normally takes extra rights to bind. The relay is tried only once the
        // amplifier itself is up.
        if (!amplifier.start(AmplifierLoopback, 80)
            || !amplifierRelay.listen(ampAddress, 80, AmplifierLoopback, 80)) {
            err() << "fake_streamer: no amplifier on " << ampAddress.toString() << ": "
                  << amplifierRelay.errorString() << Qt::endl;
            return 1;
        }
        const orvia::test::FakeAmplifierState &amp = amplifier.state();
        // The streamer's record of its linked amplifier is filled from the amplifier's own state,
        // so the model, name, input and maximum volume agree whichever of the two the app asks.
        control.state().connectAmp = orvia::Json{{"ip", ampAddress.toString().toStdString()},
            {"model", amp.model.toStdString()}, {"name", amp.hostname.toStdString()},
            {"max_output_value", amp.volmax}, {"isPowerLink", true}, {"input", amp.input},
            {"mac", amp.mac.toStdString()}};
        // Only the exact word "streamer" hands volume steering to the streamer; every other text
        // counts as "amp".
        control.state().ampVolSelect = parser.value(ampHostOption) != u"streamer"_s;
    }
    // Notifications and the health checks' answer typed on standard input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // A notifier starts out enabled. Left so without a reader, input waiting on the descriptor
    // would wake the event loop over and over.
    input.setEnabled(false);
    if (parser.isSet(appOption)) {
        const QHostAddress appAddress(parser.value(appOption));
        const QHostAddress from = lan.address();
        // Enabling it before the connection below is made loses nothing: activations are delivered
        // by the event loop, which starts only at the end of main().
        input.setEnabled(true);
        // The store's notifications follow its commands to the app's notification port.
        streamer.setStoreNotificationTarget(appAddress, 9001, from);
        // `input` and `streamer` are captured by reference, which holds because both live in
        // main() until exec() has returned. The two addresses are copied, as they belong to this
        // block.
        QObject::connect(
            &input, &QSocketNotifier::activated, &app, [&input, &streamer, appAddress, from] {
                // Takes up to 512 bytes at a time. What is left stays readable and activates the
                // notifier again.
                char buffer[512];
                const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
                // At the end of input the descriptor stays readable and read() keeps returning 0,
                // so the notifier has to be switched off or it would fire without pause.
                if (read <= 0) {
                    input.setEnabled(false); // end of input: the demo goes on without it
                    return;
                }
                // A line break at the end leaves an empty last piece: "noti a" plus a break gives
                // "noti a" and "". The empty one is dropped without a message further down.
                for (const QByteArray &line : QByteArray(buffer, read).split('\n')) {
                    // simplified() trims the ends and shrinks runs of blanks, so "  health   ok "
                    // still gives two words. An empty line gives a list with one empty word, which
                    // the size checks sort out.
                    const QStringList words = QString::fromUtf8(line).simplified().split(u' ');
                    // The health checks' answer: "health error|sleep|ok".
                    if (words.size() == 2 && words[0] == u"health"_s) {
                        if (!setHealth(streamer.state(), words[1]))
                            err() << "fake_streamer: type \"health error\", \"health sleep\" "
                                     "or \"health ok\""
                                  << Qt::endl;
                        else
                            out() << "health " << words[1] << Qt::endl;
                        // A "health" line is finished here even when its word was unknown, so it
                        // gets its own hint and not the general one for "noti" too.
                        continue;
                    }
                    // The store's notice with its message key: "noti show_pop_noti <key>".
                    if (words.size() == 3 && words[0] == u"noti"_s
                        && words[1] == u"show_pop_noti"_s) {
                        // Three words lead here and so must be caught before the check for exactly
                        // two below. "noti show_pop_noti" without a key has two words and goes out
                        // as an ordinary notification.
                        streamer.pushStoreNotice(words[2]);
                        out() << "noti show_pop_noti " << words[2] << Qt::endl;
                        continue;
                    }
                    // From here only "noti <messageType>" goes on. Blank lines are passed over in
                    // silence, other text gets the hint.
                    if (words.size() != 2 || words[0] != u"noti"_s) {
                        if (!line.trimmed().isEmpty())
                            err() << "fake_streamer: type \"noti <messageType>\", e.g. \"noti "
                                     "app_install_finish\", or \"noti show_pop_noti "
                                     "orvia_store_update_notice\""
                                  << Qt::endl;
                        continue;
                    }
                    // The app's notification port, as the streamer pushes to it.
                    const auto answer = streamer.pushNotification(9001,
                        orvia::Json{{"messageType", words[1].toStdString()}}, appAddress, from);
                    // A status of 0 is printed as "nothing", any other as its number. The line
                    // tells whether the app was listening on its port.
                    out() << "noti " << words[1] << ": the app answered "
                          << (answer.status ? QString::number(answer.status) : u"nothing"_s)
                          << Qt::endl;
                }
            });
    }
    if (parser.isSet(announceOption)) {
        if (!parser.isSet(lanOption)) {
            err() << "fake_streamer: --announce-file needs --lan-address" << Qt::endl;
            return 2;
        }
        // Must come after lan.start(), which fills the payload that the TXT lines are made from.
        // The service name is the first line, then one "key=value" for each attribute.
        QFile file(parser.value(announceOption));
        const QByteArray text
            = (QStringList{lan.mdnsServiceName()} + lan.mdnsTxt()).join(u'\n').toUtf8() + '\n';
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) < 0) {
            err() << "fake_streamer: cannot write " << file.fileName() << ": " << file.errorString()
                  << Qt::endl;
            return 1;
        }
    }
    if (parser.isSet(caOption)) {
        QFile file(parser.value(caOption));
        // The user's certs folder usually does not exist yet.
        QDir().mkpath(QFileInfo(file).absolutePath());
        // PEM certificates written one after another form a bundle, so one file can carry all the
        // CAs. Which ones go in follows what runs: the streamer's is left out with --cloud-only,
        // and the services' needs --services. A folder that could not be made shows up as a failed
        // open().
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || (!cloudOnly && file.write(streamer.caCertificate().toPem()) < 0)
            || (parser.isSet(cloudOption) && file.write(cloud.caCertificate().toPem()) < 0)
            || (parser.isSet(cloudOption) && file.write(imageSearch.caCertificate().toPem()) < 0)
            || (services && file.write(services->caCertificate().toPem()) < 0)) {
            err() << "fake_streamer: cannot write " << file.fileName() << ": " << file.errorString()
                  << Qt::endl;
            return 1;
        }
    }

    // Each request of the peers, as "<peer> <method> <target>" (the streamer's below).
    const auto tell = [&app](orvia::test::TestHttpServer &server, const char *peer) {
        // The lambda keeps only the pointer to the peer's name, so `peer` must outlive the
        // connection; the callers pass string literals, here and from servers().
        QObject::connect(&server, &orvia::test::TestHttpServer::requestReceived, &app,
            [peer](const orvia::test::TestHttpRequest &request) {
                out() << peer << ' ' << request.method << ' ' << request.target << Qt::endl;
            });
    };
    // Connected only now, after all the set-up, so the log starts with the requests that arrive
    // once the event loop runs.
    if (!parser.isSet(quietOption)) {
        if (parser.isSet(cloudOption)) {
            tell(cloud.server(), "cloud");
            tell(imageSearch.server(), "image-search");
        }
        if (parser.isSet(amplifierOption))
            tell(amplifier.server(), "amplifier");
        if (services) {
            // The server pointers lead into `services`, which lives until main() returns, beyond
            // the last request that can be logged.
            for (const auto &[name, server] : services->servers())
                tell(*server, name);
        }
    }
    // Leaves before the summary below, which prints the addresses of a streamer that was not
    // started in this mode.
    if (cloudOnly) {
        out() << "fake cloud on " << cloud.origin() << Qt::endl;
        return QCoreApplication::exec();
    }
    // Printed once everything asked for is up, since each failure that ends the program has
    // returned by now.
    out() << "fake streamer on " << streamer.address().toString() << Qt::endl
          << "  control        " << streamer.controlBase() << Qt::endl
          << "  state polling  " << streamer.statePollingBase() << ", "
          << streamer.legacyStatePollingBase() << Qt::endl
          << "  music database " << streamer.musicBase() << Qt::endl
          << "  queue file     " << streamer.queueFileBase() << Qt::endl
          << "  images         " << streamer.artBase() << Qt::endl;
    if (parser.isSet(cloudOption)) {
        out() << "  cloud          " << cloud.origin() << Qt::endl;
        out() << "  image search   " << imageSearch.origin() << Qt::endl;
    }
    if (parser.isSet(amplifierOption))
        out() << "  amplifier      " << parser.value(amplifierOption) << ":80 ("
              << amplifier.state().model << ")" << Qt::endl;
    if (parser.isSet(lanOption))
        out() << "  relayed from   " << lan.ip() << " (discovery: " << lan.mdnsServiceName() << ")"
              << Qt::endl;
    // The streamer serves several ports, so its lines begin with the port instead of a peer name.
    // They also show the first 200 bytes of the body, which keeps long uploads from flooding the
    // log.
    if (!parser.isSet(quietOption)) {
        QObject::connect(&streamer, &orvia::test::FakeStreamer::requestReceived, &app,
            [](const orvia::test::FakeStreamerRequest &request) {
                out() << request.port << ' ' << request.request.method << ' '
                      << request.request.target << ' ' << request.request.body.left(200)
                      << Qt::endl;
            });
    }
    // Everything is served from this loop on one thread. When it ends, the locals are destroyed in
    // reverse order, so the relays and the LAN side go before the streamer they refer to.
    return QCoreApplication::exec();
}
