#include "accessibility_walk.h"
#include "library_screens_rig.h"
#include "test_registry.h"
#include "text_layout_check.h"
#include "ui_kit/reorder_list_drag.h"

#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_LibraryPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using library_screens::ScreensRig;

// The drawn tiles' titles, in no particular order (the grid lays its cells out as it likes).
QStringList tileTitles(QmlScreenFixture &screen)
{
    QStringList titles;
    for (QQuickItem *title : ScreensRig::all(screen, u"libraryTileTitle"_s)) {
        if (title->isVisible())
            titles.append(title->property("text").toString());
    }
    titles.sort();
    return titles;
}

// The grid's tiles in their order, as its controller hands them to the grid.
QStringList modelTitles(PcLibraryViewController &view)
{
    QStringList titles;
    for (int row = 0; row < view.tiles()->count(); ++row) {
        const LibraryTile &tile = view.tiles()->tileAt(row);
        titles.append(tile.titleKey.isEmpty() ? tile.title : tile.titleKey);
    }
    return titles;
}

// The control named `control` of the drawn order row of the folder `name`.
QQuickItem *rowControlOf(QmlScreenFixture &screen, const QString &name, const QString &control)
{
    QQuickItem *label = screen.findWhere([&name](QQuickItem *item) {
        return item->objectName() == u"libraryFolderName"_s && item->isVisible()
            && item->property("text").toString() == name;
    });
    return label ? QmlScreenFixture::findIn(label->parentItem(),
               [&control](QQuickItem *item) { return item->objectName() == control; })
                 : nullptr;
}

QQuickItem *deleteButtonOf(QmlScreenFixture &screen, const QString &name)
{
    return rowControlOf(screen, name, u"libraryFolderDelete"_s);
}

QQuickItem *handleOf(QmlScreenFixture &screen, const QString &name)
{
    return rowControlOf(screen, name, u"libraryFolderDragHandle"_s);
}

// The drawn tile showing `title`.
QQuickItem *tileTitled(QmlScreenFixture &screen, const QString &title)
{
    return screen.findWhere([&title](QQuickItem *item) {
        return item->objectName() == u"libraryTileTitle"_s && item->isVisible()
            && item->property("text").toString() == title;
    });
}

// The part of `item` the window shows: inside every item around it that clips.
QRectF shownPart(const QQuickItem *item)
{
    QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (const QQuickItem *around = item->parentItem(); around; around = around->parentItem()) {
        if (around->clip())
            shown &= around->mapRectToScene(QRectF(0, 0, around->width(), around->height()));
    }
    return shown;
}

int visibleCount(QmlScreenFixture &screen, const QString &name)
{
    int count = 0;
    for (QQuickItem *item : ScreensRig::all(screen, name))
        count += item->isVisible() ? 1 : 0;
    return count;
}

// The order page over `rows` folders ("Folder 1" …) as the router opens it, drawn in `screen`
// at `size` once its rows show; `page` is null (the errors in `screen`) when it does not come.
struct OrderPage
{
    QCoro::Task<QVariant> opened;
    QQuickItem *page = nullptr;
};
OrderPage openOrderPage(ScreensRig &r, QmlScreenFixture &screen, int rows, QSize size = {1400, 900})
{
    for (int i = 1; i <= rows; ++i)
        r.s.addFolder(i, u"Folder %1"_s.arg(i));
    OrderPage shown{.opened = r.router->push(u"/library/folder_order"_s)};
    if (!r.s.waitFor([&] { return r.top()->screen.screen == u"LibraryFolderOrderScreen"_s; }))
        return shown;
    auto *page
        = qobject_cast<QQuickItem *>(r.drawRoute(screen, u"LibraryFolderOrderScreen"_s, size));
    if (page && r.s.waitFor([&] { return visibleCount(screen, u"libraryFolderName"_s) == rows; })) {
        QmlScreenFixture::settle();
        shown.page = page;
    }
    return shown;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The library tab, its sign-in gate, the add-folder dialog and the folder order page, drawn
// over the fake cloud.
class LibraryScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The six sections, then the member's folders with their type and picture set; the header
    // buttons; taps open the lists.
    void theTabShowsTheSectionsAndTheFolders()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        r.s.addFolder(42, u"Jazz"_s, u"ALBUM"_s, 3);
        r.s.addFolder(43, u"Road trip"_s, u"PLAYLIST"_s, 7);
        r.s.addFolder(44, u"Voices"_s, u"artist"_s, 25);
        r.s.addFolder(45, u"Odd"_s, u"MIX"_s, 0);
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        QObject *page = r.drawRoute(screen, u"LibraryScreen"_s);
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->findChild<PcLibraryViewController *>();
        QVERIFY(view);
        QVERIFY(r.s.waitFor([&] { return tileTitles(screen).size() == 10; }));
        QmlScreenFixture::settle();
        QCOMPARE(modelTitles(*view),
            (QStringList{u"str_favorite_tracks"_s, u"str_favorite_albums"_s,
                u"str_favorite_artists"_s, u"str_favorite_playlist"_s, u"library_my_playlist"_s,
                u"library_my_feed"_s, u"Jazz"_s, u"Road trip"_s, u"Voices"_s, u"Odd"_s}));
        QStringList types;
        for (QQuickItem *type : ScreensRig::all(screen, u"libraryTileType"_s)) {
            if (type->isVisible())
                types.append(type->property("text").toString());
        }
        types.sort();
        QCOMPARE(types, (QStringList{u"Album"_s, u"Artist"_s, u"MIX"_s, u"Playlist"_s}));
        QCOMPARE(visibleCount(screen, u"libraryTileFavoriteMark"_s), 4);
        QCOMPARE(visibleCount(screen, u"libraryTileFolderMark"_s), 4);
        QVERIFY(screen.find(u"libraryModifyButton"_s)->isVisible());
        QVERIFY(screen.find(u"libraryAddButton"_s)->isVisible());
        // A screen reader names the header's buttons and every tile.
        const QStringList unnamed = unnamedInteractiveItems(qobject_cast<QQuickItem *>(page));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        screen.grab(u"tab"_s);

        ScreensRig::click(screen, tileTitled(screen, u"Jazz"_s));
        ScreensRig::click(screen, tileTitled(screen, u"str_favorite_tracks"_s));
        QCOMPARE(r.app.opened,
            (QStringList{
                u"library_folder:42:ALBUM Jazz"_s, u"favorite_track str_favorite_tracks"_s}));
        // The member's own feed list is not there yet.
        ScreensRig::click(screen, tileTitled(screen, u"library_my_feed"_s));
        QCOMPARE(r.toast(), u"remote_coming_soon"_s);
        QCOMPARE(r.app.opened.size(), 2);

        // Scrolled, the tiles go under the header's bar: none is drawn over its title and
        // buttons.
        QQuickItem *grid = screen.find(u"libraryGrid"_s)->property("view").value<QQuickItem *>();
        QVERIFY(grid);
        grid->setProperty("contentY", grid->property("originY").toReal() + 200);
        QmlScreenFixture::settle();
        // The grid stands right under the bar.
        const qreal barBottom = grid->mapToScene(QPointF(0, 0)).y();
        QStringList over;
        for (QQuickItem *tile : ScreensRig::all(screen, u"libraryTile"_s)) {
            const QRectF shown = shownPart(tile);
            if (tile->isVisible() && !shown.isEmpty() && shown.top() < barBottom - 0.5)
                over.append(u"%1 at %2"_s.arg(shown.top()).arg(shown.left()));
        }
        screen.grab(u"tab_scrolled"_s);
        QVERIFY2(over.isEmpty(),
            qPrintable(
                u"drawn over the bar (ending at %1): "_s.arg(barBottom) + over.join(u", "_s)));
    }

    // Tile pictures: the folder's set by its type, its number clamped to 1..20.
    void tilePictures()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        r.s.addFolder(1, u"A"_s, u"PLAYLIST"_s, 7);
        r.s.addFolder(2, u"B"_s, u"TRACK"_s, 0);
        r.s.addFolder(3, u"C"_s, u"album"_s, 25);
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        QObject *page = r.drawRoute(screen, u"LibraryScreen"_s);
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->findChild<PcLibraryViewController *>();
        QVERIFY(view);
        QVERIFY(r.s.waitFor([&] { return view->tiles()->count() == 9; }));
        QCOMPARE(view->tiles()->tileAt(6).imageAsset, u"assets/images/webp/library_c_img7.webp"_s);
        QCOMPARE(view->tiles()->tileAt(7).imageAsset, u"assets/images/webp/library_a_img1.webp"_s);
        QCOMPARE(view->tiles()->tileAt(8).imageAsset, u"assets/images/webp/library_b_img20.webp"_s);
        QCOMPARE(view->tiles()->tileAt(0).imageAsset, u"assets/images/webp/library_a_img2.webp"_s);
        QCOMPARE(view->tiles()->tileAt(1).imageAsset, u"assets/images/webp/library_b_img5.webp"_s);
    }

    // With the minimised-library setting only the sections show, without the header buttons;
    // turning it off brings the folders back without asking the cloud again.
    void theMinimisedLibraryShowsTheSectionsOnly()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        r.s.addFolder(1, u"A"_s);
        r.app.minimized = true;
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        QVERIFY2(r.drawRoute(screen, u"LibraryScreen"_s), qPrintable(screen.errors));
        QVERIFY(r.s.waitFor([&] { return r.s.sentTo(u"/member/folders"_s).size() == 1; }));
        r.s.pause(100);
        QmlScreenFixture::settle();
        QCOMPARE(tileTitles(screen).size(), 6);
        QVERIFY(!screen.find(u"libraryModifyButton"_s)->isVisible());
        QVERIFY(!screen.find(u"libraryAddButton"_s)->isVisible());
        screen.grab(u"tab_minimised"_s);
        r.app.minimized = false;
        r.events.publish(AppMinimizedChangedEvent{});
        QVERIFY(r.s.waitFor([&] { return tileTitles(screen).size() == 7; }));
        QVERIFY(screen.find(u"libraryAddButton"_s)->isVisible());
        QCOMPARE(r.s.sentTo(u"/member/folders"_s).size(), 1);
    }

    // A change of the folders elsewhere reloads them; nobody signed in sees the sign-in prompt,
    // and signing in again makes a new library.
    void followsFolderChangesAndTheMember()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        QObject *page = r.drawRoute(screen, u"LibraryScreen"_s);
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->findChild<PcLibraryViewController *>();
        QVERIFY(r.s.waitFor([&] { return view->bloc()->state().status == LibraryStatus::loaded; }));
        r.s.addFolder(5, u"New"_s);
        r.events.publish(LibraryFoldersChangedEvent{});
        QVERIFY2(r.s.waitFor([&] { return tileTitles(screen).contains(u"New"_s); }),
            qPrintable(tileTitles(screen).join(u", "_s) + u" requests: "_s
                + QString::number(r.s.sentTo(u"/member/folders"_s).size())));

        r.app.signedIn = false;
        r.screens.memberStateChanged();
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"librarySignInGate"_s)->isVisible());
        QCOMPARE(screen.find(u"pcLibraryScreen"_s), nullptr);
        screen.grab(u"signed_out"_s);
        ScreensRig::click(screen, screen.find(u"loginButton"_s));
        QVERIFY(r.s.waitFor([&] { return r.router->path() == u"/login"_s; }));

        r.app.signedIn = true;
        r.screens.memberStateChanged();
        QVERIFY(r.s.waitFor([&] { return r.s.sentTo(u"/member/folders"_s).size() == 3; }));
    }

    // The dialog asks for a picture, a type and a name; a blank name is refused, the folder is
    // made with the trimmed name, every list is told and its content-add page opens; closing
    // that page still answers true.
    void theAddDialogMakesAFolder()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        auto answer = std::make_shared<std::optional<bool>>();
        QCoro::Task<> adding
            = keepAnswer(r.screens.showAddLibraryFolderDialog(r.context()), answer);
        QCOMPARE(r.dialogs.openCount(), 1);
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        QVERIFY2(screen.load(u"qrc:/Ui/Kit/DialogHost.qml"_s,
                     {{u"service"_s, QVariant::fromValue<QObject *>(&r.dialogs)}}, {900, 700}),
            qPrintable(screen.errors));
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"addLibraryFolderContent"_s));
        QCOMPARE(ScreensRig::all(screen, u"addFolderThumbnail"_s).isEmpty(), false);
        screen.grab(u"add_dialog"_s);

        auto *form = r.dialogs.topDialog()
                         ->contentProperties()
                         .value(u"form"_s)
                         .value<AddLibraryFolderForm *>();
        QVERIFY(form);
        QCOMPARE(form->thumbnailIndex(), 1);
        QCOMPARE(form->type(), u"TRACK"_s);
        form->editName(u"   "_s);
        ScreensRig::click(screen, screen.find(u"confirmButton"_s));
        QCOMPARE(r.toast(), u"folder_name_placeholder"_s);
        QCOMPARE(r.dialogs.openCount(), 1);
        ScreensRig::click(screen, ScreensRig::all(screen, u"addFolderThumbnail"_s).at(2));
        QCOMPARE(form->thumbnailIndex(), 3);
        form->chooseType(1);
        form->editName(u"  Late night "_s);
        QmlScreenFixture::settle();
        screen.grab(u"add_dialog_filled"_s);
        ScreensRig::click(screen, screen.find(u"confirmButton"_s));
        QVERIFY(r.showsPlainPage());
        QCOMPARE(library_rig::bodyText(r.s.sentTo(u"/member/folders"_s).value(0)),
            library_rig::jsonText(
                library_rig::js("{'name':'Late night','thumbnailIndex':3,'dataType':'ALBUM'}")));
        QVERIFY(r.s.waitFor([&] { return r.folderChanges == 1; }));
        QCOMPARE(r.top()->component.toString(),
            u"qrc:/Orvia/Features/Library/PcLibraryFolderContentAddScreen.qml"_s);
        QVERIFY(r.branch()->pop());
        QVERIFY(r.s.waitFor([&] { return answer->has_value(); }));
        QCOMPARE(*answer, std::optional(true));
    }

    // Cancelled from its button, the dialog sends nothing, and its body goes without a warning
    // though its fields go before it.
    void cancellingTheDialogSendsNothing()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        auto answer = std::make_shared<std::optional<bool>>();
        QCoro::Task<> adding
            = keepAnswer(r.screens.showAddLibraryFolderDialog(r.context()), answer);
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        QVERIFY2(screen.load(u"qrc:/Ui/Kit/DialogHost.qml"_s,
                     {{u"service"_s, QVariant::fromValue<QObject *>(&r.dialogs)}}, {900, 700}),
            qPrintable(screen.errors));
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"addLibraryFolderContent"_s));
        ScreensRig::click(screen, screen.find(u"cancelButton"_s));
        QVERIFY(r.s.waitFor([&] { return answer->has_value(); }));
        QCOMPARE(*answer, std::optional(false));
        QVERIFY(r.s.waitFor([&] { return !screen.find(u"addLibraryFolderContent"_s); }));
        QCOMPARE(r.s.requestCount(), 0);
    }

    void aFailedCreationSaysSoAndOpensNothing()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        r.s.cloud().refuseFolderChanges(1);
        auto answer = std::make_shared<std::optional<bool>>();
        QCoro::Task<> adding
            = keepAnswer(r.screens.showAddLibraryFolderDialog(r.context()), answer);
        auto *form = r.dialogs.topDialog()
                         ->contentProperties()
                         .value(u"form"_s)
                         .value<AddLibraryFolderForm *>();
        form->editName(u"Mine"_s);
        r.dialogs.topDialog()->confirm();
        QVERIFY(r.s.waitFor([&] { return answer->has_value(); }));
        QCOMPARE(*answer, std::optional(false));
        QCOMPARE(r.toast(), u"folder_create_failed"_s);
        QCOMPARE(r.folderChanges, 0);
        QCOMPARE(r.branch()->depth(), 1);
    }

    // The order page: rows of the folders; a move goes to the cloud and tells the lists; a
    // delete asks first, then removes the row and says so.
    void theOrderPageMovesAndDeletes()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        const OrderPage order = openOrderPage(r, screen, 4);
        QQuickItem *page = order.page;
        QVERIFY2(page, qPrintable(screen.errors));
        screen.grab(u"folder_order"_s);
        auto *view = page->findChild<LibraryFolderOrderViewController *>();
        QVERIFY(view);
        view->move(3, 0);
        QVERIFY(r.s.waitFor([&] { return r.folderChanges == 1; }));
        QCOMPARE(r.s.folderIds(), (QList<qint64>{4, 1, 2, 3}));
        r.s.cloud().refuseFolderChanges(1);
        view->move(0, 3);
        QVERIFY(r.s.waitFor([&] { return r.s.sentTo(u"/member/folders/order"_s).size() == 2; }));
        r.s.pause(50);
        QCOMPARE(r.folderChanges, 1);
        QCOMPARE(view->folders()->rowData(0).name, u"Folder 4"_s);

        ScreensRig::click(screen, deleteButtonOf(screen, u"Folder 1"_s));
        QCOMPARE(r.dialogs.openCount(), 1);
        QCOMPARE(r.dialogs.topDialog()->title(), u"Folder 1"_s);
        r.dialogs.topDialog()->confirm();
        QVERIFY(r.s.waitFor([&] { return r.folderChanges == 2; }));
        QCOMPARE(r.s.folderIds(), (QList<qint64>{4, 2, 3}));
        QCOMPARE(r.toast(), u"folder_delete_success"_s);
        QCOMPARE(view->folders()->count(), 3);
        ScreensRig::click(screen, screen.find(u"libraryOrderDone"_s));
        QVERIFY(r.s.waitFor([&] { return r.branch()->depth() == 1; }));
    }

    // Tab goes from a folder's delete button to its handle, which a screen reader reads as
    // "Move" with the folder's name; Ctrl+Down and Ctrl+Up there move that folder as a drop
    // does, and the focus goes with it. Past the top, or without Ctrl, nothing moves.
    void theKeyboardMovesAFolderFromItsHandle_data()
    {
        QTest::addColumn<QSize>("size");
        for (const UserWindowSize &size : UserWindowSizes)
            QTest::addRow("%s", size.name) << shellContentSize(size.window);
    }
    void theKeyboardMovesAFolderFromItsHandle()
    {
        QFETCH(QSize, size);
        ScreensRig r;
        QVERIFY(r.s.started);
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        const OrderPage order = openOrderPage(r, screen, 3, size);
        QQuickItem *page = order.page;
        QVERIFY2(page, qPrintable(screen.errors));

        AppTranslator *english
            = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
        QmlScreenFixture::settle();
        const QStringList names = shownControlNamesIn(&screen.window, page);
        const QStringList faults = accessibilityFaults(&screen.window);
        QCoreApplication::removeTranslator(english);
        screen.engine.retranslate();
        QmlScreenFixture::settle();
        for (const QString &name : {u"Move Folder 1"_s, u"Move Folder 2"_s, u"Move Folder 3"_s})
            QVERIFY2(names.contains(name), qPrintable(names.join(u", "_s)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        QQuickItem *handle = handleOf(screen, u"Folder 1"_s);
        QVERIFY(handle);
        deleteButtonOf(screen, u"Folder 1"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&screen.window, Qt::Key_Tab);
        QVERIFY(handle->hasActiveFocus());
        QVERIFY(focusIsDrawn(handle));

        QTest::keyClick(&screen.window, Qt::Key_Down, Qt::ControlModifier);
        QVERIFY(r.s.waitFor([&] { return r.folderChanges == 1; }));
        QCOMPARE(r.s.folderIds(), (QList<qint64>{2, 1, 3}));
        QVERIFY(r.s.waitFor(
            [&] { return handleOf(screen, u"Folder 1"_s) == handle && handle->hasActiveFocus(); }));

        QTest::keyClick(&screen.window, Qt::Key_Up, Qt::ControlModifier);
        QVERIFY(r.s.waitFor([&] { return r.folderChanges == 2; }));
        QCOMPARE(r.s.folderIds(), (QList<qint64>{1, 2, 3}));
        QVERIFY(r.s.waitFor([&] { return handle->hasActiveFocus(); }));
        auto *drag = page->findChild<ReorderListDrag *>();
        QVERIFY(drag);
        QSignalSpy drops(drag, &ReorderListDrag::dropped);
        QTest::keyClick(&screen.window, Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(&screen.window, Qt::Key_Down);
        QTest::keyClick(&screen.window, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(drops.count(), 0);
        QCOMPARE(r.s.sentTo(u"/member/folders/order"_s).size(), 2);
        screen.grab(u"folder_order_keyboard_%1x%2"_s.arg(size.width()).arg(size.height()));
    }
};

} // namespace orvia::test

using orvia::test::LibraryScreensTest;
ORVIA_TEST(LibraryScreensTest)
#include "library_screens_test.moc"
