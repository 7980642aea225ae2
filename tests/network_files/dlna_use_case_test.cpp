/*
 * Checks the DLNA source from its text rules up to a live server. URL clean-up, address scoring
 * and address choice are plain functions driven by tables: each `_data` slot fills the rows that
 * Qt Test feeds to the slot of the same name. Browsing and playing go through DlnaServers, with
 * scripted browse answers on one side and a fake streamer on the other, whose received requests
 * are then inspected. The last case replaces the script with real discovery and SOAP browsing
 * against a MiniDLNA lab, and polls because that server indexes its files in its own time.
 */
#include "core/lenient_json.h"
#include "discovery/test_network_source.h"
#include "fakes/test_http_server.h"
#include "folder/folder_rig.h"
#include "minidlna_lab.h"
#include "sources/folder/dlna_servers.h"
#include "sources/folder/dlna_urls.h"
#include "sources/folder/file_content_repositories.h"
#include "test_registry.h"

#include <QTest>

// Makes the list known to Qt's meta-type system, through which the `addresses` column below stores
// and fetches its values. The macro has to stand outside any namespace, hence the fully qualified
// name.
Q_DECLARE_METATYPE(QList<orvia::NetworkInterfaceAddress>)

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace dlna_use_case_detail {

using namespace streamer_test_support;

// A browse client that answers what the test gives it and records what it was asked.
class ScriptedBrowse final : public DlnaBrowseClient
{
public:
    QCoro::Task<DlnaBrowseResult> browse(
        QString controlUrl, QString objectId, QString serviceType, int startingIndex) override
    {
        asked.append(controlUrl + u' ' + objectId + u' ' + serviceType + u' '
            + QString::number(startingIndex));
        // Copies the member, so the same answer serves later calls too until the test changes it.
        co_return answer;
    }

    // Has to be filled before the browse call; left alone, the client answers with a default
    // result.
    DlnaBrowseResult answer;
    QStringList asked;
};

// The id is derived from the title, so item(u"a") has the id "id-a" and entries with different
// titles have different ids.
DlnaEntry item(const QString &title, const QString &url, const QString &thumbnail = {})
{
    return DlnaEntry{
        .dlnaId = u"id-"_s + title, .title = title, .url = url, .thumbnailUrl = thumbnail};
}

// Sets no URL. The "c-" ids also matter: they are not of the form that earns a folder picture,
// which the browse test relies on.
DlnaEntry container(const QString &title)
{
    return DlnaEntry{.dlnaId = u"c-"_s + title, .title = title, .isContainer = true};
}

// With the default kind an adapter can be judged by its name and address alone, which the rows for
// virtual adapters use.
NetworkInterfaceAddress address(const QString &name, const QString &ip,
    NetworkInterfaceKind kind = NetworkInterfaceKind::Unknown)
{
    return NetworkInterfaceAddress{.name = name, .ip = ip, .kind = kind};
}

// Keeps the order of the entries, so comparing the result checks sorting as well as content.
QStringList titlesOf(const QList<DlnaEntry> &entries)
{
    QStringList titles;
    for (const DlnaEntry &entry : entries)
        titles.append(entry.title);
    return titles;
}

// The DLNA use case over the folder rig's streamer, a scripted browse client and the PC's
// interfaces as the test lists them.
struct DlnaRig
{
    // The members stand in order of dependence: `discovery` takes the network and the folder rig's
    // clock, and `dlna` takes all the others. C++ builds them in this order and destroys them in
    // reverse, so moving one up would hand it objects that do not exist yet.
    FolderRig folder;
    TestNetworkSource network;
    SsdpDlnaDiscovery discovery{network, folder.seekClock};
    ScriptedBrowse browser;
    DlnaServers dlna{folder.folders, discovery, browser, network};
};

} // namespace dlna_use_case_detail

using namespace dlna_use_case_detail;

// Qt Test runs the private slots as test cases. The helpers at the end stand outside that section,
// so they are not run as cases themselves.
class DlnaUseCaseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalisesThumbnailUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        // Two rules in one row: the blanks around the URL go, and the comma after "?" becomes "&".
        QTest::addRow("commas after the query") << u" a/b?w=160,h=160 "_s << u"a/b?w=160&h=160"_s;
        // A comma in the path is part of the file name; replacing it would point to another file.
        QTest::addRow("no query") << u"a/b,c.jpg"_s << u"a/b,c.jpg"_s;
        QTest::addRow("empty") << QString() << QString();
    }
    void normalisesThumbnailUrls()
    {
        QFETCH(QString, url);
        // QTEST compares with the named column of the current row, so `expected` needs no QFETCH.
        QTEST(normalizeDlnaThumbnailUrl(url), "expected");
    }

    void normalisesMediaUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        // Removing a parameter has to leave the separators right. Here "?" stays for the next
        // parameter, in the next row the "&" before it goes, and when it stood alone the "?" goes
        // too.
        QTest::addRow("first parameter") << u"http://s/a?formatID=3&x=1"_s << u"http://s/a?x=1"_s;
        QTest::addRow("last parameter") << u"http://s/a?x=1&formatID=3"_s << u"http://s/a?x=1"_s;
        QTest::addRow("alone") << u"http://s/a?formatID=3"_s << u"http://s/a"_s;
        // The parameter name is matched with its case, so "formatid" is left in place.
        QTest::addRow("other case stays")
            << u"http://s/a?formatid=3"_s << u"http://s/a?formatid=3"_s;
        // The blanks are trimmed to nothing. QString compares null and empty as equal, so this row
        // does not tell them apart.
        QTest::addRow("blank") << u"  "_s << QString();
    }
    void normalisesMediaUrls()
    {
        QFETCH(QString, url);
        QTEST(normalizeDlnaMediaUrl(url), "expected");
    }

    void rewritesLoopbackHosts_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("expected");
        // Only the host changes. The port, the escaped blank "%20" and the query have to survive
        // as written, or the server would not find the file.
        QTest::addRow("port and path kept")
            << u"http://127.0.0.1:9000/m/a%20b.flac?x=1"_s << u"10.0.0.7"_s
            << u"http://10.0.0.7:9000/m/a%20b.flac?x=1"_s;
        QTest::addRow("capital localhost")
            << u"http://LOCALHOST/a"_s << u"10.0.0.7"_s << u"http://10.0.0.7/a"_s;
        // The brackets belong to the IPv6 form of the host and disappear with it, while port 80
        // stays although it is the default for http.
        QTest::addRow("IPv6 loopback")
            << u"http://[::1]:80/a"_s << u"10.0.0.7"_s << u"http://10.0.0.7:80/a"_s;
        QTest::addRow("any address")
            << u"http://0.0.0.0:5/a"_s << u"10.0.0.7"_s << u"http://10.0.0.7:5/a"_s;
        QTest::addRow("another host")
            << u"http://192.168.1.9/a"_s << u"10.0.0.7"_s << u"http://192.168.1.9/a"_s;
        // Without a replacement host the loopback URL stays, but it is still trimmed.
        QTest::addRow("no host given")
            << u" http://127.0.0.1/a "_s << QString() << u"http://127.0.0.1/a"_s;
        // Text without a scheme is left as it is, even though it begins with a loopback address.
        QTest::addRow("no scheme") << u"127.0.0.1/a"_s << u"10.0.0.7"_s << u"127.0.0.1/a"_s;
    }
    void rewritesLoopbackHosts()
    {
        QFETCH(QString, url);
        QFETCH(QString, host);
        // A column cannot say "no host" by itself, so a null QString stands for it. isNull() is
        // true for QString() but not for an empty literal, which would be passed on as a host.
        QTEST(rewriteDlnaLoopbackUrl(url, host.isNull() ? std::nullopt : std::optional(host)),
            "expected");
    }

    void scoresPrivateRanges_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("same");
        // The score rates the first address alone: 30 for 192.168, 20 for 10, 10 for 172.16 to
        // 172.31 and 0 for the rest. `same` asks whether both addresses agree in their first three
        // numbers.
        QTest::addRow("192.168") << u"192.168.1.20"_s << u"192.168.1.3"_s << 30 << true;
        // Both are in the 10 range, but the third number differs (0 against 1), so they are not on
        // one /24.
        QTest::addRow("10") << u"10.0.0.7"_s << u"10.0.1.7"_s << 20 << false;
        QTest::addRow("172.16") << u"172.16.0.2"_s << u"172.16.0.9"_s << 10 << true;
        // 172.31 is the last block of its range and 172.15 in the next row lies just below the
        // first, so the two rows pin the edges. The second addresses here, an empty one and one of
        // three numbers, match nothing.
        QTest::addRow("172.31") << u"172.31.0.2"_s << QString() << 10 << false;
        QTest::addRow("172.15") << u"172.15.0.2"_s << u"172.15.0"_s << 0 << false;
        // The two questions are independent: a public address scores 0 and can still share a /24.
        QTest::addRow("public") << u"8.8.8.8"_s << u"8.8.8.9"_s << 0 << true;
    }
    void scoresPrivateRanges()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(privateIpv4Score(a), "score");
        QTEST(sameIpv4Slash24(a, b), "same");
    }

    void choosesTheAddressNearestTheStreamer_data()
    {
        QTest::addColumn<QList<NetworkInterfaceAddress>>("addresses");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("chosen");
        // The Ethernet address scores 20 and the Wi-Fi one 30, so the rows below can tell a choice
        // by /24 from a choice by score.
        const QList<NetworkInterfaceAddress> two{
            address(u"eth0"_s, u"10.0.0.7"_s, NetworkInterfaceKind::Ethernet),
            address(u"wlan0"_s, u"192.168.1.20"_s, NetworkInterfaceKind::Wifi)};
        QTest::addRow("on the streamer's /24") << two << u"10.0.0.30"_s << u"10.0.0.7"_s;
        // Neither address is on 192.168.5, so the score decides, 30 against 20.
        QTest::addRow("the better range") << two << u"192.168.5.3"_s << u"192.168.1.20"_s;
        QTest::addRow("no streamer") << two << QString() << u"192.168.1.20"_s;
        QTest::addRow("virtual adapters never")
            << QList<NetworkInterfaceAddress>{address(u"VMware Network Adapter VMnet8"_s,
                                                  u"192.168.5.1"_s),
                   address(u"vEthernet (WSL)"_s, u"192.168.5.2"_s),
                   address(u"docker0"_s, u"192.168.5.4"_s, NetworkInterfaceKind::Virtual),
                   address(u"Ethernet"_s, u"172.20.0.5"_s)}
            << u"192.168.5.3"_s << u"172.20.0.5"_s;
        QTest::addRow("public, link-local and 172.15 never")
            << QList<NetworkInterfaceAddress>{address(u"eth0"_s, u"8.8.8.8"_s),
                   address(u"eth1"_s, u"169.254.3.4"_s), address(u"eth2"_s, u"172.15.0.2"_s)}
            << u"8.8.8.1"_s << QString();
    }
    void choosesTheAddressNearestTheStreamer()
    {
        QFETCH(QList<NetworkInterfaceAddress>, addresses);
        QFETCH(QString, target);
        QFETCH(QString, chosen);
        TestNetworkSource network;
        network.addresses = addresses;
        // value_or turns "no address" into the empty text that the table uses for it.
        QCOMPARE(localIpv4Near(network, target).value_or(QString()), chosen);
        // The addresses are still in place, so the second answer shows that a failed listing gives
        // no address instead of an old one.
        network.failListing = true;
        QCOMPARE(localIpv4Near(network, target), std::nullopt);
    }

    void browsesContainersFirstRepairedWithTheServersFlag()
    {
        DlnaRig rig;
        // Items and containers alternate on purpose: "a", "Disc 1", "b", "Disc 2" must come out as
        // "Disc 1", "Disc 2", "a", "b", with each group keeping the server's order.
        rig.browser.answer.entries
            = {item(u"a"_s, u" http://s/a?formatID=9&q=1 "_s, u"http://s/t?w=1,h=2"_s),
                container(u"Disc 1"_s), item(u"b"_s, u"http://s/b"_s), container(u"Disc 2"_s)};
        rig.browser.answer.hasMore = true;
        // The description and the control URL differ in their port, 9790 against 9791, so the
        // recorded request shows which of them was used.
        const DlnaDevice server{.name = u"NAS"_s,
            .location = u"http://192.168.1.9:9790/d.xml"_s,
            .controlUrl = u"http://192.168.1.9:9791/ctl"_s,
            .udn = u"uuid:1"_s,
            .serviceType = u"urn:cd:1"_s};
        const auto browsed = run(rig.dlna.browse(server, u"0$@12"_s, 4));
        QVERIFY(!browsed.failed());
        QCOMPARE(rig.browser.asked, QStringList{u"http://192.168.1.9:9791/ctl 0$@12 urn:cd:1 4"_s});
        QCOMPARE(titlesOf(browsed.value->entries),
            (QStringList{u"Disc 1"_s, u"Disc 2"_s, u"a"_s, u"b"_s}));
        QVERIFY(browsed.value->hasMore);
        // Index 2 is the first item after the two containers. The reference points into `browsed`,
        // which has to stay alive while it is used.
        const DlnaEntry &a = browsed.value->entries.at(2);
        QCOMPARE(a.url, std::optional<QString>(u"http://s/a?q=1"_s));
        QCOMPARE(a.thumbnailUrl, u"http://s/t?w=1&h=2"_s);

        // A container without a picture on a MinimServer host gets its folder art; other
        // ids keep none.
        const DlnaEntry folder{
            .dlnaId = u"0$@17$1"_s, .title = u"Kind of Blue"_s, .isContainer = true};
        // The expected URL is built by a helper, so this checks which host and id go into it, not
        // what the URL looks like.
        QCOMPARE(DlnaServers::normalizeEntry(folder, server).thumbnailUrl,
            minimServerFolderArtUrl(u"192.168.1.9"_s, folder.dlnaId).value());
        QCOMPARE(DlnaServers::normalizeEntry(container(u"x"_s), server).thumbnailUrl, QString());
    }

    void playsItemsWithThePcAddressInLoopbackUrls()
    {
        DlnaRig rig;
        QVERIFY(rig.folder.rig.started);
        // A single usable interface makes the address that replaces loopback hosts predictable.
        rig.network.addresses
            = {address(u"wlan0"_s, u"192.168.1.20"_s, NetworkInterfaceKind::Wifi)};
        // Six entries of which three can be played: the two containers and the item without a URL
        // have to drop out of the queue.
        const QList<DlnaEntry> entries{container(u"Disc 1"_s),
            item(u"a"_s, u"http://127.0.0.1:9000/a.flac?formatID=3&x=1"_s,
                u"http://localhost:9000/a.jpg?w=1,h=1"_s),
            item(u"b"_s, u"http://192.168.1.9/b.flac"_s), container(u"Disc 2"_s),
            DlnaEntry{.dlnaId = u"n"_s, .title = u"no url"_s},
            item(u"c"_s, u"http://192.168.1.9/c.flac"_s)};
        // A tapped container does nothing.
        QVERIFY(!run(rig.dlna.playFrom(entries, 0, false, 17, false)).failed());
        // The call succeeds, so the missing request is the only sign that nothing was played.
        QVERIFY(rig.folder.rig.fake.requestsTo(u"/music_network_play"_s).isEmpty());

        // The index counts in the list as shown, containers included, so 1 is item "a".
        QVERIFY(!run(rig.dlna.playFrom(entries, 1, false, 17, false)).failed());
        const Json body = rig.folder.rig.receivedJson(u"/music_network_play"_s);
        QCOMPARE(body["music"].size(), 3u);
        const Json &a = body["music"][0];
        // The streamer's own track template sets the expected keys, so a key that is missing or
        // added in the queue shows up here.
        QCOMPARE(keysOf(a), keysOf(StreamerStorage::queueTrackTemplate()));
        // Two repairs meet in this URL: the loopback host becomes the PC's address with port 9000
        // kept, and formatID is cut out.
        QCOMPARE(memberText(a, "path"), u"http://192.168.1.20:9000/a.flac?x=1"_s);
        QCOMPARE(memberText(a, "uiPath"), u"http://192.168.1.20:9000/a.flac?x=1"_s);
        QCOMPARE(memberText(a, "thumbnail"), u"http://192.168.1.20:9000/a.jpg?w=1&h=1"_s);
        QCOMPARE_JSON(a["isDlna"], Json(true));
        // "c" is the last entry of the list but the third track, and its host is no loopback
        // address, so its URL is unchanged.
        QCOMPARE(memberText(body["music"][2], "path"), u"http://192.168.1.9/c.flac"_s);
        QCOMPARE_JSON(body["musicPlayType"], Json(17));
        QCOMPARE_JSON(body["shuffle"], Json(0));

        // Videos keep a thumbnail of another host, never one that is no web URL (added at the
        // end: no seek to the start follows).
        QList<DlnaEntry> videos{
            item(u"v"_s, u"http://192.168.1.9/v.mkv"_s, u"http://203.0.113.4/v.jpg"_s),
            item(u"w"_s, u"http://192.168.1.9/w.mkv"_s, u"file:///w.jpg"_s)};
        QVERIFY(!run(rig.dlna.playAll(videos, true, true, 13)).failed());
        // A second request has gone to the same path by now. The video thumbnails below can only
        // come from that later one.
        const Json video = rig.folder.rig.receivedJson(u"/music_network_play"_s);
        QCOMPARE(memberText(video["music"][0], "thumbnail"), u"http://203.0.113.4/v.jpg"_s);
        QCOMPARE(memberText(video["music"][1], "thumbnail"), QString());
        QCOMPARE_JSON(video["playType"], Json(21));
        QCOMPARE_JSON(video["musicPlayType"], Json(13));
        QCOMPARE_JSON(video["shuffle"], Json(1));
    }

    void theRepositoryPlaysItemsBackFromTheirContentItems()
    {
        DlnaRig rig;
        QVERIFY(rig.folder.rig.started);
        const DlnaEntry a{.dlnaId = u"7"_s,
            .title = u"a"_s,
            .url = u" http://192.168.1.9/a.flac "_s,
            .album = u"LP"_s,
            .artist = u"Ann"_s,
            .thumbnailUrl = u"http://192.168.1.9/a.jpg"_s};
        const ContentItem itemA = dlnaFileContentItem(a, false);
        // The trimmed URL serves as the id. An entry without a URL falls back to its DLNA id, as
        // `bare` shows with "9".
        QCOMPARE(itemA.id, u"http://192.168.1.9/a.flac"_s);
        QCOMPARE(keysOf(itemA.raw),
            (QStringList{u"source"_s, u"contentType"_s, u"type"_s, u"path"_s, u"uiPath"_s,
                u"name"_s, u"title"_s, u"artist"_s, u"album"_s, u"dlnaId"_s, u"isDlna"_s,
                u"isFile"_s, u"isDir"_s}));
        // Playing from a content item depends on this way back, so whatever the queue needs has to
        // survive in the item.
        const DlnaEntry back = dlnaEntryFromContentItem(itemA);
        QCOMPARE(back.url, std::optional<QString>(u"http://192.168.1.9/a.flac"_s));
        QCOMPARE(back.dlnaId, u"7"_s);
        QCOMPARE(back.artist, std::optional<QString>(u"Ann"_s));
        QCOMPARE(back.album, std::optional<QString>(u"LP"_s));
        const ContentItem bare
            = dlnaFileContentItem(DlnaEntry{.dlnaId = u"9"_s, .title = u"x"_s}, true);
        QCOMPARE(bare.id, u"9"_s);
        QCOMPARE(memberText(bare.raw, "path"), QString());
        QCOMPARE(bare.kind, ContentItemKind::video);
        // The raw item holds an empty path for a missing URL. It must read back as no URL, because
        // an empty one would look like something to play.
        QCOMPARE(dlnaEntryFromContentItem(bare).url, std::nullopt);

        DlnaFileContentRepository music(rig.dlna, false);
        DlnaFileContentRepository video(rig.dlna, true);
        QCOMPARE(music.providerId(), u"MUSIC"_s);
        QCOMPARE(video.providerId(), u"VIDEO"_s);
        QVERIFY(run(music.viewAll(ContentViewAll{})).value->isEmpty());
        QVERIFY(!run(music.play(itemA, QueuePlayMode::replace)).failed());
        const Json body = rig.folder.rig.receivedJson(u"/music_network_play"_s);
        QCOMPARE(body["music"].size(), 1u);
        QCOMPARE_JSON(body["musicPlayType"], Json(12));
        // Indexes start at 0, so 1 lies past the end of a list of one.
        QCOMPARE(failureKeyOf(run(music.playFrom({itemA}, 1, QueueFromMode::clean, std::nullopt))),
            u"no_playable_tracks"_s);
        QCOMPARE(failureKeyOf(run(music.playAll({}, false))), u"no_playable_tracks"_s);
        // The same item twice makes index 1 valid; duplicates are accepted.
        QVERIFY(
            !run(music.playFrom({itemA, itemA}, 1, QueueFromMode::clean, std::nullopt)).failed());
        QCOMPARE_JSON(
            rig.folder.rig.receivedJson(u"/music_network_play"_s)["musicPlayType"], Json(18));
        // Four play calls but two requests: the two refused ones failed before anything was sent.
        QCOMPARE(rig.folder.rig.fake.requestsTo(u"/music_network_play"_s).size(), 2);
    }

    // A real server: the lab's folder with a sub-folder lists the folder before the tracks.
    void browsesARealServer()
    {
        MiniDlnaLab lab(true);
        if (!lab.isUp()) {
            // On a developer's machine a missing lab skips the case. In CI it fails, so that the
            // case cannot drop out unnoticed.
            if (qEnvironmentVariable("CI") == u"true"_s)
                QFAIL(qPrintable(lab.unavailableReason()));
            QSKIP(qPrintable(lab.unavailableReason()));
        }
        // Discovery and browsing wait for a real server here, so they need real time instead of
        // the rig's clock.
        SystemClock clock;
        TestNetworkSource network;
        network.addresses
            = {address(lab.hostInterface(), lab.hostAddress(), NetworkInterfaceKind::Ethernet)};
        network.bind = QHostAddress::AnyIPv4;
        SsdpDlnaDiscovery discovery(network, clock);
        SoapDlnaBrowseClient browser(clock);
        FolderRig folder;
        DlnaServers dlna(folder.folders, discovery, browser, network);
        const std::optional<DlnaDevice> server = discoverFrom(dlna);
        // The optional is dereferenced below, so the test has to stop here when no server was
        // found.
        QVERIFY(server);
        QCOMPARE(server->name, MiniDlnaLab::friendlyName());
        const std::optional<DlnaBrowseResult> level = folderLevel(dlna, *server);
        QVERIFY(level);
        QCOMPARE(
            titlesOf(level->entries), (QStringList{u"Disc 2"_s, u"Track One"_s, u"Track Two"_s}));
        QVERIFY(level->entries.first().isContainer);
        QVERIFY(!level->hasMore);
    }

private:
    // The key of an AppError; empty on success and for other errors, so comparing with a key also
    // fails when the call went through.
    static QString failureKeyOf(const Outcome<Done> &outcome)
    {
        const auto error = outcome.errorAs<AppError>();
        return error ? error->key() : QString();
    }

public:
    // The first server the use case's search finds within 10 s.
    static std::optional<DlnaDevice> discoverFrom(const DlnaServers &dlna)
    {
        const auto stream = dlna.discoverDevices();
        std::optional<DlnaDevice> found;
        bool done = false;
        // Keeps the first device and ignores later ones. The end of the search is noted too, so
        // that an empty search does not use up the whole wait.
        stream->listen([&found](const DlnaDevice &device) { found = found ? found : device; },
            [&done] { done = true; });
        (void)waitUntil([&] { return found || done; }, scaledBudget(10s));
        // Both callbacks refer to local variables, so the stream is stopped before they go out of
        // scope.
        stream->cancel();
        return found;
    }

    // The lab's media folder ("Music", then "Folders", then its one folder when listed), once
    // the server has indexed its sub-folder's track.
    static std::optional<DlnaBrowseResult> folderLevel(DlnaServers &dlna, const DlnaDevice &server)
    {
        // Finds the id of the first container whose title contains `title`. A failed browse and a
        // missing title both give no id, since the caller simply tries again.
        const auto child = [&](const QString &id, const QString &title) -> std::optional<QString> {
            const auto level = run(dlna.browse(server, id, 0));
            if (level.failed())
                return std::nullopt;
            for (const DlnaEntry &entry : level.value->entries) {
                if (entry.title.contains(title) && entry.isContainer)
                    return entry.dlnaId;
            }
            return std::nullopt;
        };
        std::optional<DlnaBrowseResult> found;
        (void)waitUntil(
            [&] {
                // "0" is the id of the root container in UPnP content directories.
                const std::optional<QString> music = child(u"0"_s, u"Music"_s);
                const std::optional<QString> folders
                    = music ? child(*music, u"Folders"_s) : std::nullopt;
                if (!folders)
                    return false;
                // The album level is optional: when it is not listed, the "Folders" level itself
                // is taken.
                std::optional<QString> id = folders;
                if (const std::optional<QString> album = child(*folders, u"Album"_s))
                    id = album;
                const auto level = run(dlna.browse(server, *id, 0));
                // The folder holds three entries once indexing is done, "Disc 2" and two tracks.
                // Fewer means that the server is still at work.
                if (level.failed() || level.value->entries.size() < 3)
                    return false;
                // Set only for a complete level, so running out of time returns nothing instead of
                // a partial list.
                found = *level.value;
                return true;
            },
            scaledBudget(20s));
        return found;
    }
};

} // namespace orvia::test

using orvia::test::DlnaUseCaseTest;
// The moc output is included below because a class with Q_OBJECT is defined in this source file;
// without it the class would have no meta-object code to link.
ORVIA_TEST(DlnaUseCaseTest)
#include "dlna_use_case_test.moc"
