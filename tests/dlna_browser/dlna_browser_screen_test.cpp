/*
 * Loads the DLNA browser page into a window and follows it from the search through the server list
 * to a level, checking which named items are visible and what the view reports. The rig supplies
 * the servers by hand and a fake SOAP server lists their levels, so a test decides when a search
 * ends and how a listing fails. Loading the page starts the search, which is why the tests can use
 * the rig's newest search right afterwards. Changes made through the view or the streams are
 * followed by a settle or a wait before the items are looked at.
 */
#include "card_hover_rig.h"
#include "dlna_browser_rig.h"
#include "orvia_one/features/folder/bloc/dlna_browser_view.h"
#include "orvia_one/features/folder/bloc/dlna_entry_model.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "qml_screen_fixture.h"
#include "row_marks_rig.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML modules are linked statically; without these references the linker could leave their
// plugins out and the page's imports would fail.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_FolderPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace dlna_browser_screen_detail {

using namespace dlna_browser_rig;

// Rows and cards share one object name, so a single visible one is enough, and a negated call says
// that none of them shows. Opacity does not count, as isVisible() ignores it.
bool shown(const QmlScreenFixture &screen, const QString &name)
{
    // Any of that name that shows, its own and its ancestors' visibility counted.
    return screen.findWhere([&name](QQuickItem *item) {
        return item->objectName() == name && item->isVisible();
    }) != nullptr;
}

// The browser page over the rig's servers, with none of the player, toasts and view mode.
struct PlainBrowserScreen
{
    // Without a page the view is null as well, so a test checks the page first, where the
    // fixture's errors tell why it did not load.
    PlainBrowserScreen(DlnaBrowserRig &rig, bool video)
        : screens(
            FolderScreens::Inputs{.folders = rig.folder.folders, .clock = rig.folder.seekClock},
            FolderSmbInputs{.dlna = &rig.dlna})
        , screen(u"dlna_browser_"_s, rig.folder.seekClock)
        , page(screen.loadScreenPage(
              screens.screenPages(), u"DlnaBrowserScreen"_s, {{u"video"_s, video}}, {800, 640}))
        , view(page ? page->property("view").value<DlnaBrowserView *>() : nullptr)
    { }

    // The order of these members matters: the page is loaded from both objects above it and the
    // view is read from the page. The two pointers own nothing, and the fixture is destroyed
    // before the screens it shows.
    FolderScreens screens;
    QmlScreenFixture screen;
    QQuickItem *page;
    DlnaBrowserView *view;
};

// How a server fails to list a level.
enum class LevelFailure { serverError, malformed, withoutResult, refused };

} // namespace dlna_browser_screen_detail

} // namespace orvia::test

// Qt wants this macro at global scope, so the namespaces are closed before it and opened again
// after it.
Q_DECLARE_METATYPE(orvia::test::dlna_browser_screen_detail::LevelFailure)

namespace orvia::test {

using namespace dlna_browser_screen_detail;

// The DLNA browser on screen: the server list while the search runs and once it is done, and a
// level in list and grid with the streamer's current item marked.
class DlnaBrowserScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsServersThenALevel()
    {
        DlnaBrowserRig rig;
        FakeSoapServer soap;
        QVERIFY(soap.listening);
        // The entries cover a title with markup, a picture named by a file URL and an item without
        // a resource, which still gets a row.
        soap.children.insert(u"0"_s,
            {FakeObject{.id = u"d"_s, .title = u"Jazz <b>bold</b>"_s, .container = true},
                folderObject(u"e"_s, u"Classical"_s),
                itemObject(u"a"_s, u"Blue in Green"_s, u"http://10.0.0.5/a.flac"_s,
                    u"file:///etc/passwd"_s),
                itemObject(u"b"_s, u"So What"_s, u"http://10.0.0.5/b.flac"_s),
                itemObject(u"n"_s, u"No resource"_s, {})});
        TestPlayerBloc player;
        // Title and path are those of "So What", so that its row is the one to be marked.
        player.setPlayback({.title = u"So What"_s,
            .path = u"http://10.0.0.5/b.flac"_s,
            .isPlaying = true,
            .playType = u"NETWORK"_s});
        ViewModeBloc viewMode{true, std::nullopt};
        ToastBloc toasts{rig.folder.seekClock};
        FolderScreens screens(FolderScreens::Inputs{.folders = rig.folder.folders,
                                  .clock = rig.folder.seekClock,
                                  .toasts = &toasts,
                                  .player = &player,
                                  .viewMode = &viewMode},
            FolderSmbInputs{.dlna = &rig.dlna});
        CardHoverRig hover;
        screens.setCardHoverActions(hover.hover.get());
        QmlScreenFixture screen(u"dlna_browser_"_s, rig.folder.seekClock);
        QQuickItem *page = screen.loadScreenPage(
            screens.screenPages(), u"DlnaBrowserScreen"_s, {{u"video"_s, false}}, {800, 640});
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->property("view").value<DlnaBrowserView *>();
        QVERIFY(view);

        // Nothing but the loading of the page has started this search.
        QVERIFY(view->isSearching());
        QVERIFY(waitUntil([&] { return shown(screen, u"dlnaServerSkeleton"_s); }));
        // A grab is checked for being a picture at all; what it shows is covered by the checks
        // around it.
        QVERIFY(!screen.grab(u"searching"_s).isNull());
        rig.discovery.search()->add(soap.device());
        // Cellar has the same address as Shelf and differs in name and UDN, so it is a second row
        // served by the same fake server.
        rig.discovery.search()->add(soap.device(u"Cellar"_s, u"uuid:cellar"_s));
        QmlScreenFixture::settle();
        // The first finds take the skeleton away although the search still runs; the rows do not
        // wait for its end.
        QVERIFY(!shown(screen, u"dlnaServerSkeleton"_s));
        QVERIFY(waitUntil([&] { return shown(screen, u"dlnaServerRow"_s); }));
        QVERIFY(!screen.grab(u"servers_while_searching"_s).isNull());
        rig.discovery.search()->close();
        QVERIFY(waitUntil([&] { return !view->isSearching(); }));
        QVERIFY(!screen.grab(u"servers"_s).isNull());

        view->selectServer(0);
        QVERIFY(waitUntil([&] { return view->isBrowsing() && !view->isLoading(); }));
        QmlScreenFixture::settle();
        QVERIFY(waitUntil([&] { return shown(screen, u"dlnaEntryList"_s); }));
        QVERIFY(waitUntil([&] { return shown(screen, u"dlnaPlayingMark"_s); }));
        QList<bool> marks;
        for (const DlnaEntryRow &row : view->entries()->rows())
            marks.append(row.current && row.playing);
        // Five rows, folders first: two folders, then "Blue in Green", "So What" and "No resource"
        // as the server sent them. The mark belongs to index 3, and index 2 below is the row with
        // the file URL.
        QCOMPARE(marks, (QList<bool>{false, false, false, true, false}));
        // A picture named by a file URL is not drawn: the row shows the placeholder.
        QCOMPARE(view->entries()->rowAt(2).thumbnail, QString());
        // The tags are read as text. The title was escaped twice on its way, once in the listing
        // and once in the envelope, and has to come back whole.
        QVERIFY(screen.visibleTexts().contains(u"Jazz <b>bold</b>"_s));
        QVERIFY(!screen.grab(u"level_list"_s).isNull());
        // The bar's title starts where the path and the rows do, not a side gap further in.
        QCOMPARE(screen.find(u"appBarTitle"_s)->mapToItem(page, QPointF(0, 0)).x(),
            screen.find(u"dlnaPathBar"_s)->mapToItem(page, QPointF(0, 0)).x());
        QVERIFY(!screen.visiblePicturePaths().join(u' ').contains(u"usb"_s));

        // The level was shown as a list so far; one toggle gives the grid without opening the
        // level again.
        viewMode.blocToToggleViewMode();
        QmlScreenFixture::settle();
        QVERIFY(waitUntil([&] { return shown(screen, u"dlnaEntryGrid"_s); }));
        QVERIFY(!screen.grab(u"level_grid"_s).isNull());
        // A network folder without a picture shows the folder mark, never the USB one.
        QVERIFY(screen.visiblePicturePaths().contains(u"assets/images/png/folder_ico_chip.png"_s));
        QVERIFY(!screen.visiblePicturePaths().join(u' ').contains(u"usb"_s));
        // A file card's hover overlay plays the file as a tap on it does.
        QQuickItem *card = nullptr;
        // Looked up inside the wait, because the grid may create its cards later than it becomes
        // visible itself.
        QVERIFY(waitUntil([&] {
            card = CardHoverRig::named(screen.find(u"dlnaEntryGrid"_s), u"contentItemCard"_s);
            return card != nullptr;
        }));
        // The overlay is taken from what the hover brings up, so the pointer has to be over the
        // cover before the play button can be found.
        QQuickItem *overlay = CardHoverRig::hoverOverCover(screen, card);
        QVERIFY(overlay);
        QVERIFY(!screen.grab(u"level_grid_hovered"_s).isNull());
        hover.clickOn(screen, CardHoverRig::named(overlay, u"cardHoverPlay"_s));
        QVERIFY(waitUntil(
            [&] { return rig.folder.rig.fake.requestsTo(u"/music_network_play"_s).size() == 1; }));
        // Beside the button, the cover under the overlay still plays the file as a tap does.
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            card->mapToScene({card->width() / 8, card->width() / 8}).toPoint());
        // The count runs on from the first click: 2 means that the click beside the button sent
        // one request of its own.
        QVERIFY(waitUntil(
            [&] { return rig.folder.rig.fake.requestsTo(u"/music_network_play"_s).size() == 2; }));
        QVERIFY(hover.tidal.calls.isEmpty());

        // The level still has its five entries; a text that matches none of them leads to the
        // empty notice.
        view->setSearchText(u"nothing here"_s);
        QmlScreenFixture::settle();
        QVERIFY(waitUntil([&] { return shown(screen, u"dlnaLevelEmpty"_s); }));
        QVERIFY(!screen.grab(u"level_search_empty"_s).isNull());
    }

    // A search that finds nothing ends in "list_empty".
    void anEmptySearchSaysSo()
    {
        DlnaBrowserRig rig;
        PlainBrowserScreen browser(rig, true);
        QmlScreenFixture &screen = browser.screen;
        QVERIFY2(browser.page, qPrintable(screen.errors));
        DlnaBrowserView *view = browser.view;
        QVERIFY(view && view->isVideo());
        // Closed without a find, so the page goes from searching straight to its empty notice.
        rig.discovery.search()->close();
        QVERIFY(waitUntil([&] { return !view->isSearching(); }));
        QCOMPARE(view->emptyKey(), u"list_empty"_s);
        QmlScreenFixture::settle();
        QVERIFY(waitUntil([&] { return shown(screen, u"dlnaServerEmpty"_s); }));
        QVERIFY(!screen.grab(u"no_servers"_s).isNull());
    }

    // A level the server does not list says so with a Retry, never as an empty level; the
    // Retry lists it again once the server answers.
    void aLevelThatCannotBeListedSaysSoAndItsRetryListsIt_data()
    {
        // Three of the failures are answers the server gives over HTTP; the refused connection
        // gives no answer at all, and the page has to treat the four alike.
        QTest::addColumn<LevelFailure>("failure");
        QTest::addRow("answers 500") << LevelFailure::serverError;
        QTest::addRow("cuts its listing") << LevelFailure::malformed;
        QTest::addRow("answers without a browse result") << LevelFailure::withoutResult;
        QTest::addRow("refuses the connection") << LevelFailure::refused;
    }
    void aLevelThatCannotBeListedSaysSoAndItsRetryListsIt()
    {
        QFETCH(LevelFailure, failure);
        DlnaBrowserRig rig;
        FakeSoapServer soap;
        QVERIFY(soap.listening);
        soap.children.insert(u"0"_s,
            {folderObject(u"e"_s, u"Classical"_s),
                itemObject(u"a"_s, u"Blue in Green"_s, u"http://10.0.0.5/a.flac"_s)});
        PlainBrowserScreen browser(rig, false);
        QmlScreenFixture &screen = browser.screen;
        QVERIFY2(browser.page, qPrintable(screen.errors));
        DlnaBrowserView *view = browser.view;
        QVERIFY(view);
        rig.discovery.search()->add(soap.device());
        rig.discovery.search()->close();
        QVERIFY(waitUntil([&] { return !view->isSearching(); }));

        // Set before the server is chosen, as choosing it sends the Browse for the root "0".
        switch (failure) {
        case LevelFailure::serverError:
            soap.failing.insert(u"0"_s);
            break;
        case LevelFailure::malformed:
            soap.malformed.insert(u"0"_s);
            break;
        case LevelFailure::withoutResult:
            soap.withoutResult.insert(u"0"_s);
            break;
        case LevelFailure::refused:
            QVERIFY(soap.server.setRefusing(true));
            break;
        }
        view->selectServer(0);
        QVERIFY(waitUntil([&] { return view->isBrowsing() && view->isFailed(); }));
        QmlScreenFixture::settle();
        QVERIFY(waitUntil([&] { return shown(screen, u"dlnaLevelFailed"_s); }));
        // Both are ruled out, since a failed level has no entries and could pass for an empty one.
        QVERIFY(!shown(screen, u"dlnaLevelEmpty"_s));
        QVERIFY(!shown(screen, u"dlnaEntryList"_s));
        QQuickItem *retry = screen.find(u"loadFailedRetry"_s);
        QVERIFY(retry && retry->isVisible());
        QVERIFY(!screen.grab(u"level_failed"_s).isNull());

        // The four causes are undone together, whichever the row had set, so the steps from here
        // on are the same for them.
        soap.failing.clear();
        soap.malformed.clear();
        soap.withoutResult.clear();
        QVERIFY(soap.server.setRefusing(false));
        // A click in the middle of the button, sent to the window, takes the way a user's click
        // takes instead of calling the view.
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            retry->mapToScene({retry->width() / 2, retry->height() / 2}).toPoint());
        // Both conditions are needed: the failure may be cleared when the retry starts, before the
        // two entries have arrived.
        QVERIFY(waitUntil([&] { return !view->isFailed() && view->entries()->count() == 2; }));
        QmlScreenFixture::settle();
        QVERIFY(waitUntil([&] { return shown(screen, u"dlnaEntryList"_s); }));
        QVERIFY(!shown(screen, u"dlnaLevelFailed"_s));
    }
};

ORVIA_TEST(DlnaBrowserScreenTest)

} // namespace orvia::test

#include "dlna_browser_screen_test.moc"
