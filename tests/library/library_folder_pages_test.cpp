/*
 * Opens the folder edit and content-add pages as the app does, draws them in a window and follows
 * each change through to the cloud, the toast and the page's answer. A case keeps the pending
 * answer, checks that a page was pushed, draws it, finds its view controller and waits for the
 * first load before it touches anything. Steps go partly through clicks and keys and partly
 * through the controller, which both act on the same state. Closing a page fills in the answer:
 * true means that the folder changed, and it is followed by a notice that `folderChanges` counts.
 */
#include "accessibility_walk.h"
#include "library_screens_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using library_screens::ScreensRig;

// Adds a duration to the plain record, so the row's detail text has more to show than the artist.
Json trackRecord(qint64 id, const QString &title, const QString &artist)
{
    Json record = FolderRig::record(id, title, artist);
    record["duration"] = 245;
    return record;
}

// A folder of three tracks: Blue Train, So What, Naima.
Json threeTracks()
{
    return Json::array({trackRecord(301, u"Blue Train"_s, u"John Coltrane"_s),
        trackRecord(302, u"So What"_s, u"Miles Davis"_s),
        trackRecord(303, u"Naima"_s, u"John Coltrane"_s)});
}

// Reads the rows through the model, so the result has the order in which the list shows them.
QStringList rowTitles(const LibraryItemListModel &model)
{
    QStringList titles;
    for (int row = 0; row < model.count(); ++row)
        titles.append(model.rowData(row).title);
    return titles;
}

// The title of the visible row showing `title`; a tap on it is a tap on its row.
QQuickItem *rowTitled(QmlScreenFixture &screen, const QString &title)
{
    return screen.findWhere([&title](QQuickItem *item) {
        return item->objectName() == u"libraryItemTitle"_s && item->isVisible()
            && item->property("text").toString() == title;
    });
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The folder edit and content-add pages over the fake cloud.
class LibraryFolderPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The folder's record and first page load together; the picture and the name come from
    // the cloud; side by side from 1100 wide, one above the other below.
    void theEditPageShowsTheFolder()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        // The stored name differs from the "Jazz" that the page is opened with, so the name
        // checked below can come only from the cloud's record.
        r.s.addFolder(60, u"Jazz classics"_s, u"TRACK"_s, 4, threeTracks());
        // Empty while the page is open and filled when it closes, so has_value also tells whether
        // the page is still there. It is shared so that the waiting task and the test both keep it
        // alive.
        auto answer = std::make_shared<std::optional<bool>>();
        QCoro::Task<> editing = keepAnswer(
            r.screens.showLibraryFolderEditScreen(r.context(), u"track"_s, 60, u"Jazz"_s), answer);
        QVERIFY(r.showsPlainPage());
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        QObject *page = r.draw(screen, {1400, 900});
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->findChild<LibraryFolderEditViewController *>();
        QVERIFY(view);
        QVERIFY(r.s.waitFor([&] { return !view->isLoading(); }));
        // Loaded data reaches the items only after bindings and layout have run, so positions and
        // texts are read after this.
        QmlScreenFixture::settle();
        QCOMPARE(view->name(), u"Jazz classics"_s);
        QCOMPARE(view->thumbnailIndex(), 4);
        QCOMPARE(
            rowTitles(*view->items()), (QStringList{u"Blue Train"_s, u"So What"_s, u"Naima"_s}));
        QVERIFY(view->items()->rowData(0).detail.startsWith(u"John Coltrane"_s));
        // The record (one row) and the contents (200 a page), sent together: either may land first.
        QStringList sizes;
        // Both requests go to the same path and are told apart by their size. They are sorted
        // because their order is not fixed; as text "1" comes before "200".
        for (const TestHttpRequest &sent : r.s.sentTo(u"/member/folders/60"_s))
            sizes.append(sent.query.queryItemValue(u"size"_s));
        sizes.sort();
        QCOMPARE(sizes, (QStringList{u"1"_s, u"200"_s}));
        QCOMPARE(
            screen.find(u"libraryEditName"_s)->property("text").toString(), u"Jazz classics"_s);
        // "Jazz classics" has 13 characters with its space.
        QCOMPARE(screen.find(u"libraryEditNameCounter"_s)->property("text").toString(), u"13/50"_s);
        QQuickItem *left = screen.find(u"libraryEditLeft"_s);
        QQuickItem *right = screen.find(u"libraryEditRight"_s);
        QCOMPARE(left->y(), right->y());
        QVERIFY(right->x() > left->x());
        screen.grab(u"folder_edit_wide"_s);

        // Exactly 1100 wide still stands side by side; narrower stacks.
        screen.window.resize(1100 + 2 * 16, 900);
        // The root item is sized by hand along with the window; the page is laid out from the
        // root's size.
        screen.root->setSize({1100 + 2 * 16, 900});
        QmlScreenFixture::settle();
        QCOMPARE(left->y(), right->y());
        screen.window.resize(900, 900);
        screen.root->setSize({900, 900});
        QmlScreenFixture::settle();
        QVERIFY(right->y() > left->y());
        QCOMPARE(right->height(), 420.0);
        screen.grab(u"folder_edit_narrow"_s);

        // Leaving right after loading changes nothing.
        QVERIFY(r.branch()->maybePop());
        QVERIFY(r.s.waitFor([&] { return answer->has_value(); }));
        QCOMPARE(*answer, std::optional(false));
        QCOMPARE(r.folderChanges, 0);
    }

    // Moves go to the cloud at once; a refused one is taken back and said; ticked items are
    // deleted once the cloud agreed; "done" saves the trimmed name and the picture and closes
    // the page with true, which tells every folder list.
    void theEditPageChangesTheFolder()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        r.s.addFolder(60, u"Jazz"_s, u"TRACK"_s, 1, threeTracks());
        auto answer = std::make_shared<std::optional<bool>>();
        QCoro::Task<> editing = keepAnswer(
            r.screens.showLibraryFolderEditScreen(r.context(), u"TRACK"_s, 60, u"Jazz"_s), answer);
        QVERIFY(r.showsPlainPage());
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        QObject *page = r.draw(screen);
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->findChild<LibraryFolderEditViewController *>();
        QVERIFY(r.s.waitFor([&] { return !view->isLoading(); }));

        // The list shows the new order at once, so it is compared without waiting; the wait that
        // follows is for the cloud.
        view->reorder(2, 0);
        QCOMPARE(
            rowTitles(*view->items()), (QStringList{u"Naima"_s, u"Blue Train"_s, u"So What"_s}));
        QVERIFY(r.s.waitFor([&] { return r.s.contentIds(60) == QList<qint64>{303, 301, 302}; }));
        QCOMPARE(library_rig::bodyText(r.s.sentTo(u"/member/folders/60/order"_s).value(0)),
            library_rig::jsonText(library_rig::js(
                "{'selectedContentId':303,'targetContentId':0,'dataType':'TRACK','isTop':true}")));
        // From 303, 301, 302 the first row goes to the last place, behind 302. The request
        // therefore names 302 as its target, where the move to the top named 0.
        view->reorder(0, 2);
        QVERIFY(r.s.waitFor([&] { return r.s.contentIds(60) == QList<qint64>{301, 302, 303}; }));
        QCOMPARE(
            r.s.sentTo(u"/member/folders/60/order"_s).value(1).json()->value("targetContentId", 0),
            302);
        // The row first moves and then goes back, so the order is compared after the toast, when
        // the refusal has been dealt with.
        r.s.cloud().refuseFolderChanges(1);
        view->reorder(0, 1);
        QVERIFY(r.s.waitFor([&] { return r.toast() == u"folder_move_failed"_s; }));
        QCOMPARE(
            rowTitles(*view->items()), (QStringList{u"Blue Train"_s, u"So What"_s, u"Naima"_s}));

        // Each row's handle is read as "Move" with the row's title; Ctrl+Down on it moves the
        // row one place down, as a drag does.
        QmlScreenFixture::settle();
        // The names are gathered inside the list alone, so buttons elsewhere on the page cannot
        // satisfy the check.
        const QStringList names = screen.readInEnglish([&] {
            return shownControlNamesIn(&screen.window, screen.find(u"libraryEditItems"_s));
        });
        for (const QString &name : {u"Move Blue Train"_s, u"Move So What"_s, u"Move Naima"_s})
            QVERIFY2(names.contains(name), qPrintable(names.join(u", "_s)));
        QQuickItem *first = screen.findWhere([](QQuickItem *item) {
            return item->objectName() == u"libraryItemDragHandle"_s && item->property("row") == 0;
        });
        QVERIFY(first);
        // Focus is given with the Tab reason because controls usually draw their focus mark for
        // keyboard focus and not for a click, and the next lines check that it is drawn.
        first->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(first->hasActiveFocus());
        QVERIFY(focusIsDrawn(first));
        QTest::keyClick(&screen.window, Qt::Key_Down, Qt::ControlModifier);
        // Row 0 and row 1 change places: 301, 302, 303 becomes 302, 301, 303.
        QVERIFY(r.s.waitFor([&] { return r.s.contentIds(60) == QList<qint64>{302, 301, 303}; }));
        QCOMPARE(
            rowTitles(*view->items()), (QStringList{u"So What"_s, u"Blue Train"_s, u"Naima"_s}));
        // The focus stays with the moved row's handle, once the list has laid the move out.
        QVERIFY(r.s.waitFor(
            [&] { return first->hasActiveFocus() && first->property("row").toInt() == 1; }));
        screen.grab(u"folder_edit_moved_by_keys"_s);

        // After the move So What is row 0 and Naima is row 2. One is ticked by a tap and the other
        // through the controller, which leaves Blue Train as the row that survives the deletion.
        ScreensRig::click(screen, rowTitled(screen, u"So What"_s));
        view->toggle(2);
        QVERIFY(view->hasSelection());
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"libraryEditDelete"_s)->isVisible());
        screen.grab(u"folder_edit_selected"_s);
        // A refused deletion must keep both the rows and the ticks, so that the click below can
        // try again without choosing anew.
        r.s.cloud().refuseFolderChanges(1);
        view->deleteSelected();
        QVERIFY(r.s.waitFor([&] { return r.toast() == u"folder_content_delete_failed"_s; }));
        QCOMPARE(view->items()->count(), 3);
        QVERIFY(view->hasSelection());
        ScreensRig::click(screen, screen.find(u"libraryEditDelete"_s));
        QVERIFY(r.s.waitFor([&] { return r.toast() == u"folder_content_delete_success"_s; }));
        QCOMPARE(rowTitles(*view->items()), QStringList{u"Blue Train"_s});
        QCOMPARE(r.s.contentIds(60), QList<qint64>{301});
        QVERIFY(!view->hasSelection());

        view->editName(u"   "_s);
        // A blank name is turned down before anything is sent, so the toast is there right after
        // the call.
        view->confirm();
        QCOMPARE(r.toast(), u"folder_name_placeholder"_s);
        view->editName(u" Jazz at night "_s);
        view->chooseThumbnail(9);
        r.s.cloud().refuseFolderChanges(1);
        view->confirm();
        QVERIFY(r.s.waitFor([&] { return r.toast() == u"folder_save_failed"_s; }));
        // A failed save leaves the page open with the edited name and picture. The click on "done"
        // below sends them again without entering them anew.
        QVERIFY(!answer->has_value());
        ScreensRig::click(screen, screen.find(u"libraryEditDone"_s));
        QVERIFY(r.s.waitFor([&] { return answer->has_value(); }));
        QCOMPARE(*answer, std::optional(true));
        // The spaces around the name are gone in the body, while the spaces inside it stay.
        QCOMPARE(library_rig::bodyText(r.s.sentTo(u"/member/folders"_s).last()),
            library_rig::jsonText(
                library_rig::js("{'id':60,'name':'Jazz at night','thumbnailIndex':9}")));
        QVERIFY(r.s.waitFor([&] { return r.folderChanges == 1; }));
    }

    // The 50th character says so; the field takes no more. Leaving by the back step after only
    // choosing a picture saves nothing but counts as a change.
    void theNameHasFiftyCharactersAtMost()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        r.s.addFolder(61, u"Short"_s);
        auto answer = std::make_shared<std::optional<bool>>();
        QCoro::Task<> editing = keepAnswer(
            r.screens.showLibraryFolderEditScreen(r.context(), u"TRACK"_s, 61, u"Short"_s), answer);
        QVERIFY(r.showsPlainPage());
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        QObject *page = r.draw(screen);
        auto *view = page->findChild<LibraryFolderEditViewController *>();
        QVERIFY(r.s.waitFor([&] { return !view->isLoading(); }));
        QCOMPARE(screen.find(u"libraryEditEmpty"_s)->isVisible(), true);
        // One below the limit, so there is no message yet. It comes at exactly 50, when the field
        // is full, not when the limit is passed.
        view->editName(QString(49, u'x'));
        QCOMPARE(r.toast(), QString());
        view->editName(QString(50, u'x'));
        QCOMPARE(r.toast(), u"folder_name_max_length"_s);
        // Text set through the controller does not pass the field's own limit, so the controller
        // cuts 55 characters to 50 itself.
        view->editName(QString(55, u'x'));
        QCOMPARE(view->nameLength(), 50);
        QCOMPARE(screen.find(u"libraryEditName"_s)->property("maximumLength").toInt(), 50);

        // A second rig brings its own cloud, toast and change counter, so nothing from the name
        // check leaks into this part.
        ScreensRig r2;
        QVERIFY(r2.s.started);
        r2.s.addFolder(62, u"Pictures"_s);
        auto second = std::make_shared<std::optional<bool>>();
        QCoro::Task<> picking = keepAnswer(
            r2.screens.showLibraryFolderEditScreen(r2.context(), u"TRACK"_s, 62, u"P"_s), second);
        QVERIFY(r2.showsPlainPage());
        QmlScreenFixture other{u"library_"_s, r2.s.clock};
        auto *pictures = r2.draw(other)->findChild<LibraryFolderEditViewController *>();
        QVERIFY(r2.s.waitFor([&] { return !pictures->isLoading(); }));
        // Pictures are numbered from 1, so the seventh item, at index 6, gives picture 7.
        ScreensRig::click(other, ScreensRig::all(other, u"libraryEditThumbnail"_s).at(6));
        QCOMPARE(pictures->thumbnailIndex(), 7);
        QVERIFY(r2.branch()->maybePop());
        QVERIFY(r2.s.waitFor([&] { return second->has_value(); }));
        QCOMPARE(*second, std::optional(true));
        // No save was sent: the read of folder 62 goes to its own path and is not counted here.
        // The answer is true all the same, so the lists are reloaded.
        QCOMPARE(r2.s.sentTo(u"/member/folders"_s).size(), 0);
        QVERIFY(r2.s.waitFor([&] { return r2.folderChanges == 1; }));
    }

    // The member's favourites of the folder's type, a local query, ticks counted over every
    // loaded item, and the add that closes the page.
    void theContentAddPageFillsAFolder()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        r.s.addFolder(70, u"Jazz"_s);
        // These favourites are what the page offers; folder 70 itself starts empty.
        for (const Json &record : threeTracks())
            r.s.cloud().favorites(u"track"_s).push_back(record);
        auto answer = std::make_shared<std::optional<bool>>();
        QCoro::Task<> adding = keepAnswer(
            r.screens.pushLibraryFolderContentAdd(r.context(), u"TRACK"_s, 70), answer);
        QVERIFY(r.showsPlainPage());
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        QObject *page = r.draw(screen);
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->findChild<LibraryFolderContentAddViewController *>();
        QVERIFY(view);
        QVERIFY(r.s.waitFor([&] { return view->isLoaded() && view->items()->count() == 3; }));
        QmlScreenFixture::settle();
        QCOMPARE(
            screen.find(u"libraryContentAddTitle"_s)->property("text").toString(), u"track add"_s);
        QVERIFY(!screen.find(u"libraryPlaylistSegment"_s)->isVisible());
        // The filter button and the "all" chip stand on one line.
        QQuickItem *filter = screen.find(u"filterButton"_s);
        QVERIFY(filter);
        // The button may appear later than the items, so the layout is settled in each round of
        // the wait.
        QVERIFY(r.s.waitFor([&] {
            QmlScreenFixture::settle();
            return filter->isVisible();
        }));
        QQuickItem *all = screen.findWhere([](QQuickItem *item) {
            return item->isVisible() && item->property("text").toString() == u"ALL"_s;
        });
        QVERIFY(all);
        // The two items can have different parents and heights, so their vertical middles are
        // compared in scene coordinates rather than by their own y.
        QCOMPARE(filter->mapToScene({0, filter->height() / 2}).y(),
            all->mapToScene({0, all->height() / 2}).y());
        QCOMPARE(
            screen.find(u"libraryContentAddSummary"_s)->property("text").toString(), u"0 / 3"_s);
        // Nothing ticked: the button does nothing.
        ScreensRig::click(screen, screen.find(u"libraryContentAddButton"_s));
        // A wrong request would need a moment to arrive, so the case waits before it counts none.
        r.s.pause(50);
        QCOMPARE(r.s.sentTo(u"/member/folders/70/add"_s).size(), 0);
        QVERIFY(!answer->has_value());
        QCOMPARE(r.toast(), QString());

        ScreensRig::click(screen, rowTitled(screen, u"Naima"_s));
        QVERIFY(r.s.waitFor([&] { return view->summary() == u"1 / 3"_s; }));
        screen.grab(u"content_add"_s);
        // No title or artist contains "zz", so the list is empty while the tick on Naima stays.
        // The summary still reads 1 of 3 because it counts all loaded items and not the visible
        // ones.
        view->query(u"  ZZ "_s);
        QVERIFY(r.s.waitFor([&] { return view->isEmpty(); }));
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"libraryContentAddEmpty"_s)->isVisible());
        QCOMPARE(view->summary(), u"1 / 3"_s);
        screen.grab(u"content_add_no_match"_s);
        view->query(u" davis"_s);
        QVERIFY(r.s.waitFor([&] { return view->items()->count() == 1; }));
        // The row number refers to the filtered list: with "davis" row 0 is So What, while in the
        // full list it would be Blue Train.
        view->toggle(0);
        QVERIFY(r.s.waitFor([&] { return view->summary() == u"2 / 3"_s; }));
        view->query(QString());
        ScreensRig::click(screen, screen.find(u"libraryContentAddButton"_s));
        QVERIFY(r.s.waitFor([&] { return answer->has_value(); }));
        QCOMPARE(*answer, std::optional(true));
        // The ids arrive in the order of the ticks, Naima before So What, though the list shows
        // them the other way round.
        QCOMPARE(r.s.contentIds(70), (QList<qint64>{303, 302}));
        QCOMPARE(r.toast(), u"folder_content_add_success"_s);
        QVERIFY(r.s.waitFor([&] { return r.folderChanges == 1; }));
    }

    // A playlist folder (its type in lower case) offers the favourite and the own playlists; a
    // refused add keeps the page and its ticks and says so.
    void aPlaylistFolderOffersBothLists()
    {
        ScreensRig r;
        QVERIFY(r.s.started);
        r.s.addFolder(80, u"Mixes"_s, u"PLAYLIST"_s);
        r.s.cloud().playlists().push_back(FolderRig::record(901, u"Sunday"_s));
        auto answer = std::make_shared<std::optional<bool>>();
        QCoro::Task<> adding = keepAnswer(
            r.screens.pushLibraryFolderContentAdd(r.context(), u"playlist"_s, 80), answer);
        QVERIFY(r.showsPlainPage());
        QmlScreenFixture screen{u"library_"_s, r.s.clock};
        QObject *page = r.draw(screen);
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->findChild<LibraryFolderContentAddViewController *>();
        // Waiting for the item as well as the status makes sure that the first list is in before
        // the switch is pressed.
        QVERIFY(r.s.waitFor([&] { return view->isLoaded() && view->items()->count() == 1; }));
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"libraryPlaylistSegment"_s)->isVisible());
        QCOMPARE(screen.find(u"libraryContentAddTitle"_s)->property("text").toString(),
            u"music_playlist add"_s);
        screen.grab(u"content_add_playlists"_s);
        ScreensRig::click(screen, screen.find(u"libraryMyPlaylists"_s));
        const QString member = QString::number(r.s.net.member->id);
        // Waits for the request of the own playlists and for the loaded status together, since the
        // tick below needs a row of the new list.
        QVERIFY(r.s.waitFor([&] {
            return r.s.sentTo(u"/member/playlist/member/"_s + member).size() == 1
                && view->isLoaded();
        }));
        QVERIFY(!view->isFavorite());
        view->toggle(0);
        QVERIFY(r.s.waitFor([&] { return view->summary() == u"1 / 1"_s; }));
        // The refusal is met after a tick was made, so the case can show that the page stays open,
        // the summary is still 1 of 1 and no folder list is told of a change.
        r.s.cloud().refuseFolderChanges(1);
        view->submit();
        QVERIFY(r.s.waitFor([&] { return r.toast() == u"folder_content_add_failed"_s; }));
        QVERIFY(!answer->has_value());
        QCOMPARE(view->summary(), u"1 / 1"_s);
        QCOMPARE(r.folderChanges, 0);
    }
};

} // namespace orvia::test

using orvia::test::LibraryFolderPagesTest;
ORVIA_TEST(LibraryFolderPagesTest)
#include "library_folder_pages_test.moc"
