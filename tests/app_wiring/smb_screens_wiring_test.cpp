#include "core/detach.h"
#include "core/lenient_json.h"
#include "engine/channel_hub.h"
#include "orvia_one/features/folder/bloc/smb_browsing_view.h"
#include "orvia_one/features/folder/bloc/smb_discovery_view.h"
#include "orvia_one/features/folder/bloc/smb_entry_model.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "runner/platform/smb_browse.h"
#include "runner/smb_channel.h"
#include "samba_server.h"
#include "shown_app.h"
#include "sources/folder/smb_shares.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The SMB screens in the running app: the music folder tab's network row opens the host
// list, and a share opens the browser, both as the root's page table makes them.
class SmbScreensWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theNetworkRowOpensTheHostListAndAShareItsBrowser()
    {
        ShownApp shown(u"app_smb_"_s);
        QVERIFY(shown.started);
        shown.router().go(u"/music"_s);
        MusicTabsScreen *tabs = shown.app->musicBranch()->musicTabs();
        QVERIFY(tabs);
        tabs->blocToSelectTab(MusicTabsScreen::Folder);
        QQuickItem *network = nullptr;
        QVERIFY(shown.rig.settleUntil([&] {
            shown.screen->settle();
            for (QQuickItem *row : shown.visibleNamed(u"folderSourceRow"_s)) {
                if (row->property("kind").toString() == u"network"_s)
                    network = row;
            }
            return network != nullptr;
        }));
        clickWhenStill(shown.screen->window, network,
            [&](const std::function<bool()> &done) { return shown.rig.settleUntil(done); });
        QQuickItem *hosts = shown.shownPage(u"SmbDiscoveryScreen"_s, "folderScreens");
        QVERIFY(hosts);
        QCOMPARE(shown.router().location(), u"/music/folder/network"_s);
        // The route names the browser a login opens.
        QCOMPARE(hosts->property("shareLocation").toString(), u"/music/folder/network/smb"_s);
        auto *discovery = hosts->property("view").value<SmbDiscoveryView *>();
        QVERIFY(discovery);
        // The root's search runs (on the rig's interfaces, which reach nothing).
        QVERIFY(discovery->isScanning());
        shown.screen->grab(u"hosts"_s);

        // A host's share list, as a successful login opens it.
        const NetworkFolderEntry login
            = SmbShares::loginEntry({u"NAS"_s, u"127.0.0.1:1"_s}, u"me"_s, u"pw"_s);
        detach(shown.router().push(u"/music/folder/network/smb"_s, QVariant::fromValue(login)),
            u"test.push"_s);
        QQuickItem *browser = shown.shownPage(u"SmbBrowserScreen"_s, "folderScreens");
        QVERIFY(browser);
        auto *view = browser->property("view").value<SmbBrowsingView *>();
        QVERIFY(view);
        QVERIFY(shown.rig.settleUntil([&] { return view->isBrowsing() && !view->isLoading(); }));
        // Nothing answers at that address: the level says so.
        QCOMPARE(view->displayPath(), u"smb://127.0.0.1:1/"_s);
        QCOMPARE(view->emptyKey(), u"list_empty"_s);
        shown.screen->grab(u"browser_failed"_s);
    }

    // The settings' network-source page: its network row opens the host list on its own
    // route, which opens the settings' share browser.
    void theSettingsNetworkPageOpensItsOwnHostList()
    {
        ShownApp shown(u"app_smb_"_s);
        QVERIFY(shown.started);
        shown.router().go(u"/setting/medialibrary/network"_s);
        QQuickItem *sources = shown.shownPage(u"MediaLibraryNetworkScreen"_s, "folderScreens");
        QVERIFY(sources);
        QCOMPARE(sources->property("discoverLocation").toString(),
            u"/setting/medialibrary/network/discover"_s);
        QQuickItem *network = nullptr;
        QVERIFY(shown.rig.settleUntil([&] {
            shown.screen->settle();
            for (QQuickItem *row : shown.visibleNamed(u"folderSourceRow"_s)) {
                if (row->property("kind").toString() == u"network"_s)
                    network = row;
            }
            return network != nullptr;
        }));
        clickWhenStill(shown.screen->window, network,
            [&](const std::function<bool()> &done) { return shown.rig.settleUntil(done); });
        QQuickItem *hosts = shown.shownPage(u"SmbDiscoveryScreen"_s, "folderScreens");
        QVERIFY(hosts);
        QCOMPARE(shown.router().location(), u"/setting/medialibrary/network/discover"_s);
        QCOMPARE(
            hosts->property("shareLocation").toString(), u"/setting/medialibrary/network/smb"_s);
    }

    // Against a real smbd through the runner's handler on the app's channel: the header's
    // back goes up a level below the host and leaves at its top, and a tapped file plays on
    // the streamer with the share's paths.
    void theBrowserGoesBackLevelByLevelAndPlaysAFile()
    {
        SambaServer server;
        ORVIA_REQUIRE_SAMBA(server);
        engine::ChannelHub hub;
        runner::SmbChannel channel(hub.runnerEnd(), &runner::smbBrowse);
        ShownApp shown(u"app_smb_"_s, {}, [&hub](AppStartUp::Steps &steps, const FakeStreamer &) {
            steps.messenger = &hub.appEnd();
        });
        QVERIFY(shown.started);
        shown.router().go(u"/music"_s);
        const NetworkFolderEntry login = SmbShares::loginEntry(
            {u"Test NAS"_s, server.host()}, SambaServer::userName(), SambaServer::password());
        detach(shown.router().push(u"/music/folder/network/smb"_s, QVariant::fromValue(login)),
            u"test.push"_s);
        QQuickItem *browser = shown.shownPage(u"SmbBrowserScreen"_s, "folderScreens");
        QVERIFY(browser);
        auto *view = browser->property("view").value<SmbBrowsingView *>();
        const auto levelShown = [&](int depth) {
            return shown.rig.settleUntil([&] {
                shown.screen->settle();
                return view->isBrowsing() && !view->isLoading() && view->depth() == depth
                    && view->entries()->count() > 0;
            });
        };
        QVERIFY(levelShown(0));
        view->tap(1); // music
        QVERIFY(levelShown(1));
        shown.screen->grab(u"browser_music"_s);

        // The header's back goes up a level, then leaves.
        shown.router().back();
        QVERIFY(levelShown(0));
        QCOMPARE(shown.router().currentPage().screen.screen, u"SmbBrowserScreen"_s);
        view->tap(1);
        QVERIFY(levelShown(1));

        // a.flac, after the folder "Albums": in the grid the app starts in, a card whose
        // cover is clicked.
        QCOMPARE(view->entries()->rowAt(1).entry.name, u"a.flac"_s);
        QVERIFY(clickFoundWhenStill(
            shown.screen->window,
            [&]() -> QQuickItem * {
                for (QQuickItem *cell : shown.visibleNamed(u"smbFileCell"_s)) {
                    if (cell->property("row").toInt() != 1)
                        continue;
                    return QmlScreenFixture::findIn(cell, [](QQuickItem *item) {
                        return item->objectName() == u"cardCover"_s && item->isVisible();
                    });
                }
                return nullptr;
            },
            [&](const std::function<bool()> &done) { return shown.rig.settleUntil(done); }));
        QVERIFY(shown.rig.settleUntil(
            [&] { return !shown.streamer.requestsTo(u"/music_network_play"_s).isEmpty(); }));
        const Json track = shown.streamer.requestsTo(u"/music_network_play"_s)
                               .first()
                               .json()
                               .value_or(Json())["music"][0];
        const QString root = u"smb://orvia:Zebra %227%22 %5Cpass@"_s + server.host() + u'/';
        QCOMPARE(memberText(track, "smbParamPath"), root);
        QCOMPARE(memberText(track, "path"), root + u"music/"_s);

        shown.router().back();
        QVERIFY(levelShown(0));
        shown.router().back();
        QVERIFY(shown.rig.settleUntil(
            [&] { return shown.router().currentPage().screen.screen != u"SmbBrowserScreen"_s; }));
    }
};

ORVIA_TEST(SmbScreensWiringTest)

} // namespace orvia::test

#include "smb_screens_wiring_test.moc"
