#pragma once

#include "core/json.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "loopback.h"
#include "test_time_scale.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace orvia::test {

struct FakeCdDrive;
struct FakeRadioList;

// The streamer's ports, as the fake serves them.
namespace streamer_port {
inline constexpr quint16 Control = 9283; // https (or http, see FakeStreamer::Options)
inline constexpr quint16 StatePolling = 9300; // http, API version 9 and later
inline constexpr quint16 LegacyStatePolling = 9999; // http, API version 8
inline constexpr quint16 MusicDatabase = 8000; // http
inline constexpr quint16 QueueFile = 9285; // http, the raw queue-file POST
inline constexpr quint16 LocalArt = 8080; // http, images
} // namespace streamer_port

// One request the fake received, with the port it came in on.
struct FakeStreamerRequest
{
    quint16 port = 0;
    TestHttpRequest request;

    // The body as JSON; an empty or unreadable body gives std::nullopt.
    [[nodiscard]] std::optional<Json> json() const { return request.json(); }
};

// What the fake streamer believes about itself. Commands change it and the next state poll,
// queue read or library query shows the change. Tests may read and change it directly.
struct FakeStreamerState
{
    // Now playing.
    QString titleName;
    QString artistName;
    QString albumName;
    QStringList thumbnail;
    bool isPlaying = false;
    qint64 curPositionMs = 0;
    qint64 durationMs = 0;
    // Seconds buffered ahead of the position ("buf"); 0 reports no buffering.
    int bufferAheadSec = 0;
    QString playType = QStringLiteral("MUSIC");
    int volume = 20;
    // What the volume answers report as the top, and whether the volume is marked as not
    // supported.
    int maxVolume = 99;
    bool volumeNotSupported = false;
    bool muted = false;
    int shuffleMode = 0;
    int repeatMode = 0;
    bool isFavorite = false;
    int favoriteStar = 0; // the track's star, reported as "favCnt"
    bool isHdmiOn = false;
    int uiState = 0;
    // The playing file, the source's record of the item (JSON text, as the streamer sends it)
    // and the "key:value" entries of the flat state answer.
    QString path;
    QString subAppCurrentData;
    QStringList tempArr;
    // Answers the state poll the other way the streamer does: inside a "data" object, with
    // numbers as numbers and flags as 1 or 0 (the default is flat, numbers as text).
    bool stateInData = false;

    // The play queue: entries {"PLAY_TAG", "addTime", "track"}, "track" being the source's
    // track record as JSON text, exactly as the queue file holds it.
    QList<Json> queue;
    int queuePosition = 0;
    QList<Json> recommendations;
    bool recommendMode = false;
    QList<Json> videoQueue;
    int videoQueuePosition = 0;
    QStringList audioTracks;
    QString audioLang;
    // The cached video-service items, served 20 to a page.
    QList<Json> cacheContents;

    // Storage: the mounted USB roots, folder listings by folder path (entries {"path", "name",
    // "uiPath", "isFile", "ext"...}), the saved network shares and favourite folders.
    QStringList usbMounts;
    QHash<QString, QList<Json>> folders;
    QList<Json> networkShares;
    QList<Json> folderFavorites;
    QList<Json> mediaLibrarySources;
    // Folder listings that come in pages of this many entries (by the request's "page", the
    // first 0), each with "isLast" unless the folder is one of foldersWithoutIsLast; the
    // reply's folder cover ("coverImg") by folder path.
    QHash<QString, int> folderPageSizes;
    QStringList foldersWithoutIsLast;
    QHash<QString, QString> folderCovers;
    // What the library scanner reports, when set: its "status" entries as given (else one
    // finished entry for "ALL" and one per USB root, counted from the library).
    std::optional<QList<Json>> scannerStatus;
    int musicPlayType = 12;

    // The music database: albums as the database answers them (compact keys, no "#idx"),
    // each with its tracks under "tracks"; composers and videos likewise.
    QList<Json> albums;
    QList<Json> composers;
    QList<Json> videos;
    // The video files the video albums' "#trl" name, found by the tracks-by-ids look-up
    // (compact keys, "#fii" their id).
    QList<Json> videoTracks;
    // How often each kind's random pool was refreshed.
    QHash<QString, int> randomRefreshes;

    // Who it is and how it is reached (device token, device information, announcement).
    // The same streamer the discovery fake describes.
    QString deviceName = QStringLiteral("Living Room");
    QString deviceType = QStringLiteral("TK720");
    QString deviceVersion = QStringLiteral("3.2.1");
    QString deviceId = QStringLiteral("AA:BB:CC:00:11:22");
    int apiVersion = 9;
    // Answered by "/device_get_info" as "deviceOrviaToken".
    QString deviceToken = QStringLiteral("4f9c2a71e03b58d6");
    // Whether the device record says the streamer syncs the member's playlists.
    bool syncMode = false;
    // The home menu "/device_connected" answers with (entries {"menu", "status", "order"}).
    QList<Json> homeMenu = defaultHomeMenu();
    // The notification port "/device_connected" names besides the menu.
    int notificationPort = 9284;
    [[nodiscard]] static QList<Json> defaultHomeMenu();

    // Health: what the health check answers.
    // In standby "/check_server" answers {"code": "SLEEP", "isSleep": true}; the power key
    // ("/remote_bar_order" "remote_bar_order_sleep_on_off") toggles it.
    bool asleep = false;
    // The "code" of an awake answer; "error" means unhealthy.
    QString healthCode = QStringLiteral("OK");

    // The streaming-service logins it holds, by the prefix of their session commands
    // ("tidalPlay", "qobuz", "bugs", "kugou", "apple_music", "amazon_music"): the map last
    // handed over by "<prefix>_set_session_info". A map whose values are all empty texts (or
    // none) is no login: "<prefix>_get_session_info" then answers {"data": ""}.
    QHash<QString, Json> serviceSessions;
    // The Qobuz sound quality level the streamer streams at, as Qobuz's settings read and set
    // it (a bare number in "qobuz_set_sound_quality").
    int qobuzSoundQuality = 2;
    // The streamer's Qobuz download list: entry maps ("title", "artist", "size", "state",
    // "progress"); a retry puts the "ERROR" ones back to "WAITING", a clear empties it.
    Json qobuzDownloads = Json::array();
    // The maker's-account login it holds: the "accesskey", "email" and "userName" texts last
    // handed over by "/set_orvia_user_info" (no other member of that body is kept);
    // "/get_orvia_user_info" answers them with "code" "OK".
    Json orviaUser = Json::object();

    // A small believable library: three albums of three tracks, two genres, one composer, a
    // USB stick with one folder, two videos; nothing playing and an empty queue.
    [[nodiscard]] static FakeStreamerState withLibrary();
    // withLibrary() and one album of two discs, "Four Seasons" (album id "AQIDBA", a
    // URL-safe Base64 id that names its art): its tracks are stored disc 2 first, their disc
    // texts repeat the album title ("Four Seasons (Disc 1)") and their numbers are unpadded
    // ("1", "2", "10"), so the database order is not the album order.
    [[nodiscard]] static FakeStreamerState withMultiDiscLibrary();
    // withLibrary() and a storage tree for the folder browser (fake_streamer_storage.cpp): two
    // USB roots, folders with cover files of several names and letter cases, files without an
    // extension, a paged folder with and one without "isLast", a folder whose reply names a
    // cover in another folder, two mounted network shares, favourite folders and scan counts.
    [[nodiscard]] static FakeStreamerState withStorage();
    // A library of `trackCount` tracks in albums of ten ("Album 00001" by "Artist 0001", ten
    // albums an artist), titled "Song 000001" and so on; every `rareEvery`-th track (when above
    // 0) holds `rareWord` in its title. Marked as unchanging, for libraries of many thousand
    // tracks.
    [[nodiscard]] static FakeStreamerState withGeneratedLibrary(
        int trackCount, const QString &rareWord = {}, int rareEvery = 0);
    // A library of `albumCount` albums of one track each whose titles begin with every letter
    // in turn ("A Album 00001", "B Album 00002" …, "Z Album 00026", "A Album 00027" …), so a
    // title-sorted list holds an even stretch of each letter. Marked as unchanging.
    [[nodiscard]] static FakeStreamerState withLetteredAlbums(int albumCount);

    // The library is not changed while the fake runs: its lists and their sorted orders are
    // made at the first query and reused. Tests that change the library leave it false.
    bool libraryUnchanging = false;

    // The streamer's own apps, as "app_package_info_get" lists them: {"packageNm",
    // "appVersion", "isRemoveUpdate", "isUpdateVendorApp"} and, for the fake alone, "menu": the
    // home-menu entry the app brings along. "app_package_update_set" installs (type 0: the
    // catalogue entry's version and code, its menu entry joins the home menu), uninstalls
    // (1: "0.0.0.0", its menu entry goes) or clears the data of (2) one app,
    // "app_all_update_set" updates every app it is given; each then pushes "app_install_finish"
    // (an app it does not list: "app_install_failed") to the store's notification target.
    QList<Json> storeApps;

    // The classical-music app on the streamer: whether it is installed ("rerovove_install_get"
    // answers {"isRerovoveDownLoad"}; "rerovove_install_set" installs it and pushes
    // "dovarude_vozezav_update_noti" and "app_install_finish"), and its download folder as
    // "rerovove_download_path_set" last set it. Its queues, the free player's view and the
    // dialog closes are answered "G0000"; the premium page's questions get the streamer's
    // name, that folder and no downloaded contents; every body is recorded as any request is.
    bool rerovoveInstalled = false;
    QString rerovoveDownloadPath;

    // The hardware equaliser as the signal path reports it ("hwEqBand": {"presetIndex",
    // "bands"}); empty for a streamer without one.
    Json signalHwEqBand = Json::object();
};

// An in-process streamer for tests and for driving the app by hand: one loopback address of
// its own, the streamer's real ports, the answers of its control API, state poll, queue file,
// music database and image server, and a record of every request.
//
// Every route can be replaced (route()), for failures or shapes the defaults do not give.
class FakeStreamer : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // The control API over TLS with a certificate of the fake's own test CA (names
        // "orvia-streamer.local" and the bound address). Off: plain http, as streamers whose
        // record says so.
        bool controlTls = true;
    };

    explicit FakeStreamer(QObject *parent = nullptr);
    explicit FakeStreamer(Options options, QObject *parent = nullptr);
    ~FakeStreamer() override;

    // Binds every port on `address`. Only loopback addresses are accepted: any other is
    // refused (false, with errorString() saying why) and nothing is bound. False also when a
    // port is taken.
    bool start(const QHostAddress &address = nextLoopbackAddress());
    void stop();
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] const QString &errorString() const { return m_error; }

    [[nodiscard]] QHostAddress address() const { return m_address; }
    // The address the streamer says it is reached at ("deviceIP" of its device record): the
    // bound one unless a relay in front of it set another; a null address goes back to the
    // bound one.
    [[nodiscard]] QHostAddress reachedAt() const
    {
        return m_reachedAt.isNull() ? m_address : m_reachedAt;
    }
    void setReachedAt(const QHostAddress &address) { m_reachedAt = address; }
    // The address as a URL host (an IPv6 address in brackets).
    [[nodiscard]] QString host() const;
    // "https://<host>:9283" ("http" when the control API is plain).
    [[nodiscard]] QString controlBase() const;
    [[nodiscard]] QString statePollingBase() const; // http, 9300
    [[nodiscard]] QString legacyStatePollingBase() const; // http, 9999
    [[nodiscard]] QString musicBase() const; // http, 8000
    [[nodiscard]] QString queueFileBase() const; // http, 9285
    [[nodiscard]] QString artBase() const; // http, 8080

    // The root the control API's certificate chains to.
    [[nodiscard]] QSslCertificate caCertificate() const;

    [[nodiscard]] FakeStreamerState &state() { return m_state; }
    [[nodiscard]] const FakeStreamerState &state() const { return m_state; }
    // The CD drive and song recognition (fakes/fake_streamer_cd.h).
    [[nodiscard]] FakeCdDrive &cd();
    // The streamer's own radio list (fakes/fake_streamer_radio.h).
    [[nodiscard]] FakeRadioList &radio();

    // The text of the queue file and its checksum (MD5 of that text, in hex).
    [[nodiscard]] QByteArray queueFile() const;
    [[nodiscard]] QString queueChecksum() const;

    // Replaces the answer to `method` `path` on `port` ("*" matches any method).
    void route(
        quint16 port, const QByteArray &method, const QString &path, TestHttpHandler handler);
    // The server behind one port, for what route() does not cover.
    [[nodiscard]] TestHttpServer &server(quint16 port);

    // Every request in order of arrival, across ports.
    [[nodiscard]] const QList<FakeStreamerRequest> &requests() const { return m_requests; }
    [[nodiscard]] QList<FakeStreamerRequest> requestsTo(const QString &path) const;
    [[nodiscard]] std::optional<FakeStreamerRequest> lastRequestTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }
    // Waits in real time (events keep running) until `count` requests have arrived in all.
    [[nodiscard]] bool waitForRequests(
        int count, std::chrono::milliseconds limit = scaledBudget(std::chrono::seconds(5)));

    // Applies a scenario: "state" (fields of FakeStreamerState by name: "titleName",
    // "volume", "queue", "albums", "folders" …), "library": false for an empty library, and
    // "routes" ([{"port", "method", "path", "status", "json" or "body", "contentType"}]).
    // Unknown keys are refused. False with errorString() set when the scenario does not fit;
    // the state is then unchanged.
    bool loadScenario(const Json &scenario);

    // Queue entries added from now on are stamped with the wall clock's milliseconds, as a
    // streamer stamps them (the stand-alone program's), instead of 1, 2, 3, … (the tests', which
    // key rows by them).
    void stampAddTimesByTheClock() { m_addTimesByTheClock = true; }

    // The answer the app gave to a pushed notification; status 0 when none came in time.
    struct PushAnswer
    {
        int status = 0;
        QByteArray body = {};
    };
    // Pushes a notification to the app's port `port` on `app`, from the fake's own address (or
    // `from`, an address it is relayed from), as the streamer does ("POST /device_state_noti"
    // with the JSON body).
    PushAnswer pushNotification(quint16 port, const Json &body,
        const QHostAddress &app = QHostAddress(QHostAddress::LocalHost),
        const QHostAddress &from = QHostAddress());
    // Sends `request` as it is from `from` and waits (real time) for the answer.
    static PushAnswer pushRaw(const QHostAddress &from, const QHostAddress &to, quint16 port,
        const QByteArray &request,
        std::chrono::milliseconds limit = scaledBudget(std::chrono::seconds(3)));

    // Where the store's notifications go once a store command was answered: the app's
    // notification port on `app`, sent from `from` (the fake's own address when null). Without
    // a target they are only recorded and signalled.
    void setStoreNotificationTarget(
        const QHostAddress &app, quint16 port, const QHostAddress &from = QHostAddress());
    // The store notifications sent so far, in order ({"messageType", ...}).
    [[nodiscard]] const QList<Json> &storeNotifications() const { return m_storeNotifications; }
    // The store's notice ("show_pop_noti" with "dataObj" `messageKey`), sent as the store's
    // notifications are.
    void pushStoreNotice(const QString &messageKey);

Q_SIGNALS:
    void requestReceived(const orvia::test::FakeStreamerRequest &request);
    // A store notification, right after it was recorded and before it is pushed.
    void storeNotified(const orvia::Json &body);

private:
    using JsonAnswer = std::function<Json(const TestHttpRequest &request)>;

    void installRoutes();
    void installPlayerRoutes();
    void installQueueRoutes();
    void installLibraryRoutes();
    void installMusicDatabaseRoutes();
    // Device token, device information and the app's announcement.
    void installConnectRoutes();
    // The health check and wake.
    void installHealthRoutes();
    void installCdRoutes();
    // The radio list, its favourites, own channels, country and play (fake_streamer_radio.cpp).
    void installRadioRoutes();
    // The classical video service's subtitles (fake_streamer_media.cpp).
    void installMediaRoutes();
    // The streaming-service logins and the Tidal play queue (fake_streamer_sessions.cpp).
    void installSessionRoutes();
    // The app store's installed list and commands (fake_streamer_store.cpp).
    void installStoreRoutes();
    void installRerovoveRoutes();
    void notifyStore(Json body);
    void answerJson(quint16 port, const QByteArray &method, const QString &path, JsonAnswer answer);

    [[nodiscard]] Json stateReply() const;
    void runCommand(const Json &body);
    void playQueueEntry(int index);
    // Puts `entries` into the queue by the queueing mode (12 replace, 13 add last, 15 add
    // and play, 16 add next).
    void enqueue(const QList<Json> &entries, int playType, int shuffle);
    [[nodiscard]] Json queueEntry(const QString &tag, const Json &track);
    void removeQueueEntries(QList<int> indexes);
    [[nodiscard]] bool isCurrentCopy(const Json &body) const;
    // The music database's answer to a list query, as the bytes sent.
    [[nodiscard]] QByteArray libraryQuery(
        const QString &path, const TestHttpRequest &request) const;
    [[nodiscard]] Json folderListing(const Json &body) const;
    // The image port (fake_streamer_storage.cpp): GET answers a picture for any path; HEAD
    // answers 200 only for a file the storage tree lists (storage or mount form), else 404.
    void installImageRoutes();
    [[nodiscard]] bool storesFile(const QString &path) const;

    Options m_options;
    struct StoreTarget
    {
        QHostAddress app;
        quint16 port = 0;
        QHostAddress from;
    };
    std::optional<StoreTarget> m_storeTarget;
    QList<Json> m_storeNotifications;
    QHostAddress m_address;
    QHostAddress m_reachedAt;
    bool m_running = false;
    QString m_error;
    std::unique_ptr<TestCa> m_ca;
    std::map<quint16, std::unique_ptr<TestHttpServer>> m_servers;
    FakeStreamerState m_state;
    std::shared_ptr<FakeCdDrive> m_cd;
    std::shared_ptr<FakeRadioList> m_radio;
    // The lists of an unchanging library, made once.
    struct LibraryCache;
    mutable std::shared_ptr<LibraryCache> m_libraryCache;
    QList<FakeStreamerRequest> m_requests;
    qint64 m_addTime = 1;
    bool m_addTimesByTheClock = false;

    qint64 nextAddTime();
};

} // namespace orvia::test
