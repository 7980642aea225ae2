#include "core/lenient_json.h"
#include "minidlna_lab.h"
#include "orvia_one/features/folder/bloc/dlna_browser_view.h"
#include "orvia_one/features/folder/bloc/dlna_entry_model.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace dlna_screens_wiring_detail {

// The row of `view`'s level whose title holds `title`, or -1.
int rowTitled(const DlnaBrowserView &view, const QString &title, bool container)
{
    const QList<DlnaEntryRow> &rows = view.entries()->rows();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).entry.isContainer == container && rows.at(i).entry.title.contains(title))
            return i;
    }
    return -1;
}

} // namespace dlna_screens_wiring_detail

using namespace dlna_screens_wiring_detail;

// The DLNA browser in the running app: the music folder tab's DLNA row opens it, the root's
// discovery finds the lab's MiniDLNA server in its namespace, its folders open level by level,
// a tapped track plays on the streamer from the server's URL, and back climbs out.
class DlnaScreensWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theDlnaRowOpensTheServersAndATrackPlays()
    {
        MiniDlnaLab lab;
        if (!lab.isUp()) {
            if (qEnvironmentVariable("CI") == u"true"_s)
                QFAIL(qPrintable(lab.unavailableReason()));
            QSKIP(qPrintable(lab.unavailableReason()));
        }
        ShownApp shown(u"app_dlna_"_s);
        QVERIFY(shown.started);
        // The search runs on the lab's link alone.
        shown.rig.network.addresses = {NetworkInterfaceAddress{.name = lab.hostInterface(),
            .ip = lab.hostAddress(),
            .kind = NetworkInterfaceKind::Ethernet}};
        shown.rig.network.bind = QHostAddress::AnyIPv4;

        shown.router().go(u"/music"_s);
        MusicTabsScreen *tabs = shown.app->musicBranch()->musicTabs();
        QVERIFY(tabs);
        tabs->blocToSelectTab(MusicTabsScreen::Folder);
        const auto settle
            = [&](const std::function<bool()> &done) { return shown.rig.settleUntil(done); };
        QVERIFY(clickFoundWhenStill(
            shown.screen->window,
            [&]() -> QQuickItem * {
                for (QQuickItem *row : shown.visibleNamed(u"folderSourceRow"_s)) {
                    if (row->property("kind").toString() == u"dlna"_s)
                        return row;
                }
                return nullptr;
            },
            settle));
        QQuickItem *page = shown.shownPage(u"DlnaBrowserScreen"_s, "folderScreens");
        QVERIFY(page);
        QCOMPARE(shown.router().location(), u"/music/folder/dlna"_s);
        auto *view = page->property("view").value<DlnaBrowserView *>();
        QVERIFY(view);
        QVERIFY(!view->isVideo());

        // The lab's server is found and tapped on screen.
        QVERIFY(shown.rig.clock.followRealTime(
            [&] {
                shown.screen->settle();
                for (QQuickItem *row : shown.visibleNamed(u"dlnaServerRow"_s)) {
                    if (row->property("accessibleName").toString() == MiniDlnaLab::friendlyName())
                        return true;
                }
                return false;
            },
            15s));
        shown.screen->grab(u"servers"_s);
        QVERIFY(clickFoundWhenStill(
            shown.screen->window,
            [&]() -> QQuickItem * {
                for (QQuickItem *row : shown.visibleNamed(u"dlnaServerRow"_s)) {
                    if (row->property("accessibleName").toString() == MiniDlnaLab::friendlyName())
                        return row;
                }
                return nullptr;
            },
            settle));
        QVERIFY(settle([&] { return view->isBrowsing(); }));

        // Music, its folders, the lab's album: each opened as a tap opens it. The server may
        // still be indexing: the root is listed again until its music shows.
        const auto levelShown = [&](int depth) {
            return shown.rig.clock.followRealTime(
                [&] { return view->isBrowsing() && !view->isLoading() && view->depth() == depth; },
                20s);
        };
        const auto open = [&](const QString &title, int depth) {
            const bool found = shown.rig.clock.followRealTime(
                [&] {
                    if (view->isLoading())
                        return false;
                    if (rowTitled(*view, title, true) >= 0)
                        return true;
                    view->pullToRefresh();
                    return false;
                },
                20s);
            if (!found)
                return false;
            view->tap(rowTitled(*view, title, true));
            return levelShown(depth);
        };
        QVERIFY(levelShown(0));
        QVERIFY(open(u"Music"_s, 1));
        QVERIFY(open(u"Folders"_s, 2));
        // Some servers list the shared folder itself first.
        if (rowTitled(*view, u"Album"_s, true) >= 0)
            QVERIFY(open(u"Album"_s, 3));
        const int albumDepth = view->depth();
        QVERIFY(shown.rig.clock.followRealTime(
            [&] {
                if (view->isLoading() || rowTitled(*view, u"Track One"_s, false) >= 0)
                    return !view->isLoading();
                view->pullToRefresh();
                return false;
            },
            20s));
        QCOMPARE(view->rootLabel(), MiniDlnaLab::friendlyName());
        shown.screen->grab(u"album"_s);

        // A track tapped on screen plays from the server's URL.
        const int track = rowTitled(*view, u"Track One"_s, false);
        QVERIFY(clickFoundWhenStill(
            shown.screen->window,
            [&]() -> QQuickItem * {
                // A row in list mode, a card in grid mode.
                for (const QString &name : {u"dlnaItemRow"_s, u"dlnaItemCell"_s}) {
                    for (QQuickItem *row : shown.visibleNamed(name)) {
                        if (row->property("row").toInt() == track)
                            return row;
                    }
                }
                return nullptr;
            },
            settle));
        QVERIFY(
            settle([&] { return !shown.streamer.requestsTo(u"/music_network_play"_s).isEmpty(); }));
        const Json body
            = shown.streamer.requestsTo(u"/music_network_play"_s).first().json().value_or(Json());
        const Json &sent = body["music"][0];
        QCOMPARE(memberText(sent, "name"), u"Track One"_s);
        QVERIFY(memberText(sent, "path").startsWith(u"http://"_s + lab.serverAddress()));
        QVERIFY(sent.value("isDlna", false));

        // Back climbs level by level, then to the server list, then leaves.
        for (int depth = albumDepth - 1; depth >= 0; --depth) {
            shown.router().back();
            QVERIFY(levelShown(depth));
        }
        shown.router().back();
        QVERIFY(settle([&] { return !view->isBrowsing(); }));
        QCOMPARE(shown.router().currentPage().screen.screen, u"DlnaBrowserScreen"_s);
        shown.router().back();
        QVERIFY(settle(
            [&] { return shown.router().currentPage().screen.screen != u"DlnaBrowserScreen"_s; }));
    }
};

ORVIA_TEST(DlnaScreensWiringTest)

} // namespace orvia::test

#include "dlna_screens_wiring_test.moc"
