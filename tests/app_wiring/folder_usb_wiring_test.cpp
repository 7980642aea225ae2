#include "core/event_controller.h"
#include "orvia_one/features/folder/bloc/folder_bloc.h"
#include "orvia_one/features/folder/bloc/folder_entry_model.h"
#include "orvia_one/features/folder/bloc/folder_usb_view.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The USB browser in the running app: the folder tab's USB row opens the streamer's storage,
// a tapped file plays on the streamer and shows as playing, and back goes up a level.
class FolderUsbWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFolderTabsUsbRowOpensTheStorage()
    {
        ShownApp shown(u"app_folder_usb_"_s, [](FakeStreamerState &state) {
            const FakeStreamerState storage = FakeStreamerState::withStorage();
            state.usbMounts = storage.usbMounts;
            state.folders = storage.folders;
            // The storage row of the tab is the stick with the tree.
            state.networkShares = {
                Json{{"name", "USB2"}, {"path", "/storage/usb2"}, {"ip", ""}, {"isServer", false}}};
            state.folderPageSizes = storage.folderPageSizes;
            state.foldersWithoutIsLast = storage.foldersWithoutIsLast;
            state.folderCovers = storage.folderCovers;
        });
        QVERIFY(shown.started);
        const auto until = [&](const std::function<bool()> &condition) {
            return shown.rig.settleUntil([&] {
                shown.screen->settle();
                return condition();
            });
        };
        shown.router().go(u"/music"_s);
        MusicTabsScreen *tabs = shown.app->musicBranch()->musicTabs();
        QVERIFY(tabs);
        tabs->blocToSelectTab(MusicTabsScreen::Folder);
        QQuickItem *usbRow = nullptr;
        QVERIFY(until([&] {
            for (QQuickItem *row : shown.visibleNamed(u"folderSourceRow"_s)) {
                if (row->property("kind").toString() == u"usb"_s
                    && row->property("label").toString() == u"USB2"_s)
                    usbRow = row;
            }
            return usbRow != nullptr;
        }));
        clickWhenStill(shown.screen->window, usbRow, until);
        QQuickItem *page = shown.shownPage(u"FolderUsbBrowserScreen"_s, "folderScreens");
        QVERIFY(page);
        QCOMPARE(shown.router().path(), u"/music/folder/usb"_s);
        auto *view = page->property("view").value<FolderUsbBrowsingView *>();
        QVERIFY(view);
        const bool listed
            = until([&] { return view->entries()->count() > 0 && !view->isLoading(); });
        QVERIFY2(listed,
            qPrintable(view->bloc()->state().path() + u' '
                + QString::number(view->bloc()->state().failed) + u' '
                + QString::number(view->bloc()->state().isBrowsing()) + u' ' + view->rootLabel()));
        QCOMPARE(view->title(), u"USB2"_s);
        // The bar's title starts where the search field and the cards do, not a side gap
        // further in.
        const auto left = [&](const QString &name) {
            return shown.screen->find(name)->mapToItem(page, QPointF(0, 0)).x();
        };
        QCOMPARE(left(u"folderUsbTitle"_s), left(u"folderUsbSearch"_s));
        shown.screen->grab(u"root"_s);

        // Into a folder of files; a tap plays the file on the streamer and marks it.
        view->tap(2); // Paged
        QVERIFY(until([&] {
            return view->bloc()->state().path() == u"/storage/usb2/Paged"_s && !view->isLoading();
        }));
        view->tap(0);
        std::optional<Json> played;
        QVERIFY(until([&] {
            for (const FakeStreamerRequest &request : shown.streamer.requests()) {
                const std::optional<Json> body = request.json();
                if (request.request.path == u"/external_usb"_s && body
                    && body->value("musicType", 0) == 11)
                    played = body;
            }
            return played.has_value();
        }));
        QCOMPARE(QString::fromStdString((*played)["music"][0].value("path", std::string())),
            u"/storage/usb2/Paged/p1.flac"_s);
        // The player's next read of the streamer brings the file.
        const bool marked = until([&] {
            shown.rig.clock.advance(500);
            return view->entries()->rows().at(0).current;
        });
        const PlaybackState &playback = shown.root().playerBloc().state().playback;
        QVERIFY2(marked,
            qPrintable(playback.playType + u" | "_s + playback.path + u" | "_s + playback.title
                + u" | "_s + shown.streamer.state().path));
        shown.screen->grab(u"playing"_s);

        // Back goes up a level and the screen stays; at the root it leaves.
        shown.router().back();
        QVERIFY(until([&] { return view->bloc()->state().path() == u"/storage/usb2"_s; }));
        QCOMPARE(shown.router().path(), u"/music/folder/usb"_s);
        shown.router().back();
        QVERIFY(until([&] { return shown.router().path() != u"/music/folder/usb"_s; }));
    }
};

} // namespace orvia::test

using orvia::test::FolderUsbWiringTest;
ORVIA_TEST(FolderUsbWiringTest)
#include "folder_usb_wiring_test.moc"
