/*
 * Runs network folder access through the composition root against real SMB and DLNA servers, with
 * a fake streamer recording the play requests. NetworkFoldersApp starts the app and joins its
 * messenger to the runner's SMB handler through one hub; the tests create their own and check
 * started before using the root. Listing goes from the top level down, because each call takes an
 * entry or id that the previous one returned. The last test needs no file server: it checks the
 * providers for file rows and plays through one of them.
 */
#include "core/lenient_json.h"
#include "engine/channel_hub.h"
#include "fakes/test_http_server.h"
#include "minidlna_lab.h"
#include "orvia_one/shared/content/file_content_providers.h"
#include "runner/platform/smb_browse.h"
#include "runner/smb_channel.h"
#include "samba_server.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/folder/dlna_servers.h"
#include "sources/folder/file_content_repositories.h"
#include "sources/folder/folder_file_content_repository.h"
#include "sources/folder/smb_shares.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using streamer_test_support::errorText;
using streamer_test_support::run;

// The app started on the fake streamer with the runner's SMB handler on the app's channels,
// as the runner opens them, and this computer's interfaces as the test gives them.
struct NetworkFoldersApp
{
    explicit NetworkFoldersApp(const QList<NetworkInterfaceAddress> &interfaces = {})
    {
        // On failure the constructor returns with started still false; the tests check that flag,
        // as a constructor has no result to report.
        if (!streamer.start())
            return;
        // Set before the rig runs, so that start-up already sees these interfaces.
        rig.network.addresses = interfaces;
        // Only a test that names interfaces listens on every IPv4 address; otherwise the rig keeps
        // its own bind setting.
        if (!interfaces.isEmpty())
            rig.network.bind = QHostAddress::AnyIPv4;
        AppStartUp::Steps steps = rig.connectedSteps(streamer);
        // The app gets one end of the hub and smbChannel holds the other, which is how a share
        // listing asked for by the root reaches runner::smbBrowse.
        steps.messenger = &hub.appEnd();
        // The order of the two conditions matters: root() is dereferenced only after the run has
        // not failed.
        started = !rig.run(std::move(steps)).hasFailed()
            && rig.settleUntil([this] { return root().connection().isConnected(); });
    }
    // Stops the rig while the channel, hub and streamer still exist, since members are destroyed
    // only after this body. It also runs after an early return from the constructor, when the rig
    // was never run.
    ~NetworkFoldersApp() { rig.stop(); }

    // Dereferences without a check, so call it only after rig.run.
    [[nodiscard]] AppDependencies &root() { return *rig.startUp->dependencies(); }

    // Declaration order is part of the design: smbChannel is built from hub, so hub must come
    // first, and rig follows everything it uses so that it is destroyed before them.
    FakeStreamer streamer;
    engine::ChannelHub hub;
    runner::SmbChannel smbChannel{hub.runnerEnd(), &runner::smbBrowse};
    StartupRig rig;
    bool started = false;
};

// An SMB level (SmbLevel) or a list of entries.
template<class Entries>
QStringList namesOf(const Entries &entries)
{
    // The order of the entries is kept, so comparing the result also checks the order of the
    // listing.
    QStringList names;
    for (const FolderEntry &entry : entries)
        names.append(entry.name);
    return names;
}

// Returns the first container whose title contains the text, case-sensitively, or null. For
// "Music" a container called "My Music" matches, while a track called "Music" is passed over. The
// pointer leads into the given list, which must outlive it.
const DlnaEntry *containerTitled(const QList<DlnaEntry> &entries, const QString &title)
{
    for (const DlnaEntry &entry : entries) {
        if (entry.isContainer && entry.title.contains(title))
            return &entry;
    }
    return nullptr;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The SMB and DLNA use cases as the composition root builds them: the runner's share listing
// over the app's channel, the root's SMB host search, DLNA discovery and browse client and the
// interface source, and the file providers of the folder rows.
class NetworkFoldersWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSambaShareListsAndItsFilePlaysOnTheStreamer()
    {
        SambaServer server;
        ORVIA_REQUIRE_SAMBA(server);
        NetworkFoldersApp app;
        QVERIFY(app.started);
        SmbShares &smb = app.root().smbShares();
        const SmbDiscoveredDevice nas{.name = u"Test NAS"_s, .ip = server.host()};
        const auto shares = run(smb.connectAndListRoot(
            SmbShares::loginEntry(nas, SambaServer::userName(), SambaServer::password())));
        QVERIFY2(!shares.failed(), qPrintable(errorText(shares)));
        // The exact match also fixes the positions, so at(1) in the next step is the music share.
        QCOMPARE(namesOf(*shares.value), (QStringList{u"empty"_s, u"music"_s}));
        // Only flac is asked for, yet the folder is expected as well, ahead of the file.
        const auto music = run(smb.listChildren(shares.value->at(1), {u"flac"_s}));
        QVERIFY2(!music.failed(), qPrintable(errorText(music)));
        QCOMPARE(namesOf(*music.value), (QStringList{u"Albums"_s, u"a.flac"_s}));

        const QList<FolderEntry> files = music.value->toList();
        // The index counts the mixed list, folder included: 0 is Albums and 1 is a.flac, so the
        // request must begin with a.flac.
        const auto played = run(smb.playFrom(files, 1, false, 15, true));
        QVERIFY2(!played.failed(), qPrintable(errorText(played)));
        const auto sent = app.streamer.requestsTo(u"/music_network_play"_s);
        QCOMPARE(sent.size(), 1);
        const Json track = sent.first().json().value_or(Json())["music"][0];
        // Within the login part of the URL a double quote is written as %22 and a backslash as
        // %5C, while the space stays. The pw member is compared with the plain password instead.
        // The path ends at the folder; the file is given only by name.
        const QString root = u"smb://orvia:Zebra %227%22 %5Cpass@"_s + server.host() + u'/';
        QCOMPARE(memberText(track, "path"), root + u"music/"_s);
        QCOMPARE(memberText(track, "smbParamPath"), root);
        QCOMPARE(memberText(track, "name"), u"a.flac"_s);
        QCOMPARE(memberText(track, "pw"), SambaServer::password());

        // A saved login comes back from the root's store, never from the settings file.
        QVERIFY(
            !run(smb.saveLogin(nas, SambaServer::password(), SambaServer::userName())).failed());
        QVERIFY(*run(smb.hasSavedLogin(nas)).value);
        // Pending settings are written out first, or the search below would look at an outdated
        // file.
        QVERIFY(app.rig.prefs.flush());
        // This part of the password is letters only, so it would be found even if the file escaped
        // the quotes or the backslash.
        QVERIFY(!app.rig.prefs.preferenceFileBytes().contains("Zebra"));
    }

    void theLabsDlnaServerIsFoundAndListed()
    {
        MiniDlnaLab lab;
        if (!lab.isUp()) {
            // A missing lab fails the test where CI is exactly "true" and skips it elsewhere, so a
            // build server cannot lose this coverage unnoticed.
            if (qEnvironmentVariable("CI") == u"true"_s)
                QFAIL(qPrintable(lab.unavailableReason()));
            QSKIP(qPrintable(lab.unavailableReason()));
        }
        NetworkFoldersApp app({NetworkInterfaceAddress{.name = lab.hostInterface(),
            .ip = lab.hostAddress(),
            .kind = NetworkInterfaceKind::Ethernet}});
        QVERIFY(app.started);
        DlnaServers &dlna = app.root().dlnaServers();
        const auto stream = dlna.discoverDevices();
        std::optional<DlnaDevice> server;
        // Other servers on the network may answer too, so only the one with the lab's name is
        // kept.
        stream->listen([&server](const DlnaDevice &device) {
            if (device.name == MiniDlnaLab::friendlyName())
                server = device;
        });
        QVERIFY(app.rig.clock.followRealTime([&] { return server.has_value(); }, 15s));
        // The listener writes to server by reference, so it is ended before the browsing below
        // reads that variable.
        stream->cancel();

        // Music, then its folders, then the lab's folder once the server indexed it.
        QList<DlnaEntry> tracks;
        // Every poll walks down from the root again, so no id or entry from an earlier pass is
        // reused while the server's index is still growing.
        const bool listed = app.rig.clock.followRealTime(
            [&] {
                // In the UPnP content directory, id 0 is the root container.
                const auto top = run(dlna.browse(*server, u"0"_s, 0));
                const DlnaEntry *musicEntry
                    = top.failed() ? nullptr : containerTitled(top.value->entries, u"Music"_s);
                // Without a Music container an empty outcome takes the result's place, so folders
                // becomes null and the poll tries again.
                const auto music = musicEntry ? run(dlna.browse(*server, musicEntry->dlnaId, 0))
                                              : streamer_test_support::Outcome<DlnaBrowseResult>{};
                const DlnaEntry *folders
                    = music.value ? containerTitled(music.value->entries, u"Folders"_s) : nullptr;
                if (!folders)
                    return false;
                auto level = run(dlna.browse(*server, folders->dlnaId, 0));
                // The album pointer leads into level itself; that is fine because the browse has
                // finished before its result replaces level. Without an Album container, the
                // entries of Folders are used as they are.
                if (const DlnaEntry *album
                    = level.value ? containerTitled(level.value->entries, u"Album"_s) : nullptr)
                    level = run(dlna.browse(*server, album->dlnaId, 0));
                tracks = level.value ? level.value->entries : QList<DlnaEntry>();
                return tracks.size() >= 2;
            },
            20s);
        QVERIFY(listed);
        QStringList titles;
        for (const DlnaEntry &entry : std::as_const(tracks))
            titles.append(entry.title);
        QCOMPARE(titles, (QStringList{u"Track One"_s, u"Track Two"_s}));
        QVERIFY(tracks.first().url
            && tracks.first().url->startsWith(u"http://"_s + lab.serverAddress()));
    }

    void fileRowsGetProvidersOwningTheirRepositories()
    {
        NetworkFoldersApp app;
        QVERIFY(app.started);
        AppDependencies &root = app.root();
        const ContentProvider folderVideo = folderFileContentProvider(root.streamerStorage(), true);
        QCOMPARE(folderVideo.kind(), ContentProviderKind::FolderFile);
        QCOMPARE(folderVideo.detailRoute(), u"/video/detail"_s);
        QCOMPARE(folderVideo.viewAllRoute(), u"/video/all"_s);
        // The pointer form of dynamic_cast gives null for another type, so this checks which
        // repository class the provider holds.
        QVERIFY(dynamic_cast<FolderFileContentRepository *>(&folderVideo.source()));
        const ContentProvider smbMusic = smbFileContentProvider(root.smbShares(), false);
        QCOMPARE(smbMusic.kind(), ContentProviderKind::SmbFile);
        QCOMPARE(smbMusic.detailRoute(), u"/music/detail"_s);
        QVERIFY(dynamic_cast<SmbFileContentRepository *>(&smbMusic.source()));
        const ContentProvider dlnaVideo = dlnaFileContentProvider(root.dlnaServers(), true);
        QCOMPARE(dlnaVideo.kind(), ContentProviderKind::DlnaFile);
        QCOMPARE(dlnaVideo.id(), u"VIDEO"_s);
        // Unlike the folder provider above, the DLNA one keeps the music routes for a video: its
        // id is VIDEO, but its pages stay under /music.
        QCOMPARE(dlnaVideo.detailRoute(), u"/music/detail"_s);
        QCOMPARE(dlnaVideo.viewAllRoute(), u"/music/all"_s);
        QVERIFY(dynamic_cast<DlnaFileContentRepository *>(&dlnaVideo.source()));
        // Each row owns its own repository; the copy shares it.
        const ContentProvider copy = dlnaVideo;
        QCOMPARE(&copy.source(), &dlnaVideo.source());
        // The temporary provider lives until the end of this statement, so both repositories exist
        // at once and their addresses cannot match through reused memory.
        QVERIFY(&dlnaFileContentProvider(root.dlnaServers(), true).source() != &dlnaVideo.source());

        // The storage's files play through the provider's repository, from the tapped one.
        QList<ContentItem> files;
        for (const QString &name : {u"a.flac"_s, u"b.flac"_s, u"c.flac"_s}) {
            const QString path = u"/storage/usb1/Music/"_s + name;
            files.append(folderFileContentItem(
                FolderEntry{.path = path, .uiPath = path, .name = name, .ext = u"flac"_s}, false));
        }
        QCOMPARE(memberText(files.first().raw, "contentType"), u"extMusic"_s);
        const ContentProvider folderMusic
            = folderFileContentProvider(root.streamerStorage(), false);
        // Starting at index 1 of a, b and c leaves out a.flac, so the request carries two tracks
        // and b.flac comes first.
        const auto played
            = run(folderMusic.source().playFrom(files, 1, QueueFromMode::play, std::nullopt));
        QVERIFY2(!played.failed(), qPrintable(errorText(played)));
        const Json body
            = app.streamer.lastRequestTo(u"/external_usb"_s).value().json().value_or(Json());
        QCOMPARE(body["music"].size(), 2u);
        QCOMPARE(memberText(body["music"][0], "path"), u"/storage/usb1/Music/b.flac"_s);
        QCOMPARE(body["musicPlayType"].get<int>(), 17);
    }
};

} // namespace orvia::test

using orvia::test::NetworkFoldersWiringTest;
ORVIA_TEST(NetworkFoldersWiringTest)
#include "network_folders_wiring_test.moc"
