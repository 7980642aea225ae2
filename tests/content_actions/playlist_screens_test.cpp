/*
 * Takes the playlist picker and the edit form through whole visits: open, fill in, save, back out,
 * reorder and delete tracks. Showing a screen is a coroutine that finishes when its page closes,
 * and keepAnswer stores its result. Meanwhile a test waits for the page on the router, draws it in
 * its own window, and sends it real mouse and key events. Saved results are read from the fake
 * cloud, the toast and the stored answer.
 */
#include "accessibility_walk.h"
#include "core/cover_grid_store.h"
#include "orvia_one/features/content_actions/bloc/playlist_screens.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "playlist_rig.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "ui_kit/grid_columns.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using playlist_rig::PlaylistRig;
using playlist_rig::trackOf;

// The optional stays empty while the screen is open, which keeps "not answered yet" apart from an
// answer of false. It must outlive the task, so the tests declare it first.
QCoro::Task<> keepAnswer(QCoro::Task<bool> task, std::optional<bool> *answer)
{
    *answer = co_await std::move(task);
}

// The playlist screens as the app makes them, over the rig, on the app's router at "/home".
// The pages the router pushes are drawn by the test's own window from their component and
// arguments.
struct ScreensRig
{
    // The members are built in declared order: the router needs the rig's clock, and the screens
    // take pointers into the rig and to the columns. signedIn looks at the user on each call, so a
    // test can sign out later.
    ScreensRig()
        : router(createAppRouter(u"/home"_s, {}, rig.clock()))
        , columns(CoverGridStore(*rig.social.net.preferences))
        , screens(PlaylistScreensInputs{.playlists = rig.playlists.get(),
              .edit = {.toasts = &rig.toasts,
                  .busy = &rig.busy,
                  .events = &rig.events,
                  .dialogs = nullptr,
                  .socialFeed = &rig.social.feed,
                  .signedIn = [this] { return rig.user.has_value(); }},
              .gridColumns = &columns,
              .clock = &rig.clock()})
    {
        // Lets work queued during construction run before a test looks at the router.
        rig.clock().settle();
    }

    // Null when the router has no current navigator, which showsPage and draw check for.
    [[nodiscard]] const RoutePage *top() const
    {
        const PageStackNavigator *navigator = currentBranchNavigator(router.get());
        return navigator ? navigator->top() : nullptr;
    }
    // A page is pushed some time after the call or click that asks for it, so this polls until its
    // name is on top.
    bool showsPage(const char *name)
    {
        return rig.waitFor(
            [this, name] { return top() && top()->screen.screen == QString::fromLatin1(name); });
    }
    // The page on top, drawn in `screen`.
    QQuickItem *draw(QmlScreenFixture &screen, QSize size = {1400, 900})
    {
        // Draws whatever is on top at this moment, so wait with showsPage first. With no page the
        // result is null, and the caller's check fails.
        const RoutePage *page = top();
        return page ? screen.load(page->component.toString(), page->screen.arguments, size)
                    : nullptr;
    }
    // Scrolls the edit page to its end, where the tracks are.
    static void scrollToTheEnd(QmlScreenFixture &screen)
    {
        // Content of 1500 in a page of 900 scrolls to 600; content shorter than the page would
        // give a negative offset and is held at 0. Settling lets the rows take their places before
        // a test maps coordinates.
        QQuickItem *page = screen.find(u"playlistEditPage"_s);
        page->setProperty(
            "contentY", std::max(0.0, page->property("contentHeight").toReal() - page->height()));
        QmlScreenFixture::settle();
    }
    static void click(QmlScreenFixture &screen, QQuickItem *item)
    {
        // Mouse events go to the window, so the item's centre is turned into scene coordinates
        // first.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
    }

    // First, so it is destroyed last: the router and the screens use its clock, its use cases and
    // its bus.
    PlaylistRig rig;
    std::unique_ptr<PlayerAwareGoRouter> router;
    GridColumns columns;
    PlaylistScreens screens;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class PlaylistScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // From the picker's create tile to a saved new playlist: the picker shows the member's
    // playlists after the create tile; the tile opens the edit screen filled from the album the
    // tracks came from; "done" saves, both pages close and the picker says so.
    void aNewPlaylistFromThePicker()
    {
        ScreensRig s;
        QVERIFY(s.rig.started);
        // Five playlists, so the one saved later makes the cloud's count 6.
        for (int i = 1; i <= 5; ++i)
            s.rig.seeded(2000 + i, u"Playlist %1"_s.arg(i));
        const ContentItem album{.kind = ContentItemKind::album,
            .id = u"a1"_s,
            .title = u"Blue"_s,
            .subtitle = u"Joni Mitchell"_s,
            .imageUrl = {},
            .raw = Json{{"source", "TIDAL"}}};
        // Empty until the picker closes, and that is what the wait near the end looks for.
        std::optional<bool> answer;
        QCoro::Task<> picking = keepAnswer(
            s.screens.showPlaylistPickerScreen(s.router->contextOf(-1), u"TIDAL"_s,
                {trackOf(u"t1"_s, u"All I Want"_s), trackOf(u"t2"_s, u"My Old Man"_s)}, album),
            &answer);
        QVERIFY(s.showsPage(PlaylistScreens::PickerPageName));

        QmlScreenFixture picker{u"content_actions_"_s, s.rig.clock()};
        QVERIFY2(s.draw(picker), qPrintable(picker.errors));
        // The first page of playlists is still loading when the picker is first drawn, so the
        // skeleton shows and the tiles come later.
        QVERIFY(picker.find(u"playlistPickerSkeleton"_s)->isVisible());
        QVERIFY(
            s.rig.waitFor([&] { return !picker.find(u"playlistPickerSkeleton"_s)->isVisible(); }));
        QmlScreenFixture::settle();
        picker.grab(u"playlist_picker"_s);
        QVERIFY(picker.find(u"createPlaylistTile"_s)->isVisible());
        QVERIFY2(picker.visibleTexts().contains(u"Playlist 3"_s),
            qPrintable(picker.visibleTexts().join(u", "_s)));

        ScreensRig::click(picker, picker.find(u"createPlaylistTile"_s));
        // The edit page now lies on top of the picker, whose task is still waiting, so draw()
        // picks up the form.
        QVERIFY(s.showsPage(PlaylistScreens::EditPageName));
        QmlScreenFixture edit{u"content_actions_"_s, s.rig.clock()};
        QVERIFY2(s.draw(edit), qPrintable(edit.errors));
        QmlScreenFixture::settle();
        // The form starts from the album: its title, and an intro made of title, blank line and
        // subtitle.
        QCOMPARE(edit.find(u"playlistTitleField"_s)->property("text").toString(), u"Blue"_s);
        QCOMPARE(edit.find(u"playlistIntroField"_s)->property("text").toString(),
            u"Blue\n\nJoni Mitchell"_s);
        // The two tracks given to the picker have been passed on to the form.
        QCOMPARE(edit.find(u"playlistEditTracks"_s)->property("count").toInt(), 2);
        // Offered for a new playlist; editingAPlaylistsTracks checks that it is hidden for an
        // existing one.
        QVERIFY(edit.find(u"feedUploadCheckbox"_s)->isVisible());
        edit.grab(u"playlist_edit_new"_s);

        ScreensRig::click(edit, edit.find(u"playlistEditDone"_s));
        // Set only once the picker itself has closed, so a single wait covers the save and both
        // pages.
        QVERIFY(s.rig.waitFor([&] { return answer.has_value(); }));
        QCOMPARE(answer, std::optional(true));
        QCOMPARE(s.rig.toast(), u"success_add_to_playlist"_s);
        // Five seeded and one saved.
        QCOMPARE(s.rig.cloud().playlists().size(), 6u);
        QVERIFY(s.top()->screen.screen != QString::fromLatin1(PlaylistScreens::PickerPageName));
    }

    // Backing out of the picker answers false without a toast.
    void leavingThePickerSavesNothing()
    {
        ScreensRig s;
        QVERIFY(s.rig.started);
        std::optional<bool> answer;
        QCoro::Task<> picking
            = keepAnswer(s.screens.showPlaylistPickerScreen(s.router->contextOf(-1), u"TIDAL"_s,
                             {trackOf(u"t1"_s, u"One"_s)}, std::nullopt),
                &answer);
        QVERIFY(s.showsPage(PlaylistScreens::PickerPageName));
        // Pops the page from the router as going back would, with nothing chosen.
        QVERIFY(currentBranchNavigator(s.router.get())->pop());
        QVERIFY(s.rig.waitFor([&] { return answer.has_value(); }));
        // A value of false, not an empty optional: the task has finished.
        QCOMPARE(answer, std::optional(false));
        QCOMPARE(s.rig.toast(), QString());
    }

    // Signed out, the picker and the form do not open: the user is told to sign in first,
    // before filling in anything. The member's own Tidal playlist is edited all the same.
    void signedOutTheScreensSaySignInFirst()
    {
        ScreensRig s;
        QVERIFY(s.rig.started);
        // Cleared before either screen is asked for, since sign-in is checked on opening.
        s.rig.user.reset();
        // Kept to compare by address: the same page on top means that nothing was pushed.
        const RoutePage *before = s.top();
        std::optional<bool> picked;
        QCoro::Task<> picking
            = keepAnswer(s.screens.showPlaylistPickerScreen(s.router->contextOf(-1), u"TIDAL"_s,
                             {trackOf(u"t1"_s, u"One"_s)}, std::nullopt),
                &picked);
        // Settling the clock is enough here, as the refusal doesn't wait for the cloud.
        s.rig.clock().settle();
        QCOMPARE(picked, std::optional(false));
        QCOMPARE(s.rig.toast(), u"login_required"_s);
        QCOMPARE(s.top(), before);

        s.rig.clock().advance(5'000); // the toast goes
        // The old message must be gone, or the second check for login_required would pass without
        // a new toast.
        QCOMPARE(s.rig.toast(), QString());
        std::optional<bool> edited;
        QCoro::Task<> editing
            = keepAnswer(s.screens.showPlaylistEditScreen(s.router->contextOf(-1),
                             PlaylistEditRequest{
                                 .type = u"UNITED"_s, .playlist = std::nullopt, .tracksToAdd = {}}),
                &edited);
        s.rig.clock().settle();
        QCOMPARE(edited, std::optional(false));
        QCOMPARE(s.rig.toast(), u"login_required"_s);
        QCOMPARE(s.top(), before);
    }

    // Editing a playlist with its tracks: the saved tracks load into the list; delete mode
    // puts a checkbox before each row and the bar across the bottom.
    void editingAPlaylistsTracks()
    {
        ScreensRig s;
        QVERIFY(s.rig.started);
        // The extra fields fill the tag field and the share notice checked below. The returned
        // item has no tracks, so the three rows can come only from the cloud.
        const ContentItem playlist = s.rig.seeded(3001, u"Sunday morning"_s,
            {trackOf(u"s1"_s, u"Both Sides Now"_s), trackOf(u"s2"_s, u"River"_s),
                trackOf(u"s3"_s, u"A Case of You"_s)},
            Json{{"comment", "Slow coffee"}, {"tags", Json::array({"folk"})}, {"share", "FRIEND"}});
        std::optional<bool> answer;
        QCoro::Task<> editing
            = keepAnswer(s.screens.showPlaylistEditScreen(s.router->contextOf(-1),
                             PlaylistEditRequest{.type = u"UNITED"_s, .playlist = playlist}),
                &answer);
        QVERIFY(s.showsPage(PlaylistScreens::EditPageName));
        QmlScreenFixture edit{u"content_actions_"_s, s.rig.clock()};
        QVERIFY2(s.draw(edit), qPrintable(edit.errors));
        // The form appears before its tracks, so the test waits for all three.
        QVERIFY(s.rig.waitFor(
            [&] { return edit.find(u"playlistEditTracks"_s)->property("count").toInt() == 3; }));
        QmlScreenFixture::settle();
        // Stored as "folk", shown with a leading #.
        QCOMPARE(edit.find(u"playlistTagField"_s)->property("text").toString(), u"#folk"_s);
        QVERIFY(!edit.find(u"feedUploadCheckbox"_s)->isVisible());
        QCOMPARE(edit.find(u"shareNotice"_s)->property("text").toString(),
            u"playlist_share_friend_notice"_s);
        edit.grab(u"playlist_edit_existing"_s);
        // The rows have to be inside the window, or the mouse events below would miss them.
        ScreensRig::scrollToTheEnd(edit);
        edit.grab(u"playlist_edit_tracks"_s);

        // A row dragged by its handle with the mouse moves down the list; the page does not
        // scroll under the mouse.
        QQuickItem *handles = edit.find(u"trackDragHandles"_s);
        QQuickItem *page = edit.find(u"playlistEditPage"_s);
        const qreal rowHeight = edit.findWhere([](QQuickItem *item) {
                                        return item->objectName() == u"playlistEditRow"_s;
                                    })
                                    ->height();
        // Remembered to prove afterwards that the drag moved the row and not the page.
        const qreal pageY = page->property("contentY").toReal();
        // Half a row below the top of the handles, which is the middle of the first row.
        const QPointF grip = handles->mapToScene(QPointF(handles->width() / 2, rowHeight / 2));
        QTest::mousePress(&edit.window, Qt::LeftButton, {}, grip.toPoint());
        // Twelve steps of a tenth of a row end 1.2 rows down, where the button is released. For a
        // row of 50 pixels that is 12 moves of 5, 60 in all. From the middle of row 0 this ends
        // inside row 1, so the track moves exactly one place.
        for (int step = 1; step <= 12; ++step)
            QTest::mouseMove(&edit.window, (grip + QPointF(0, step * rowHeight / 10)).toPoint());
        QTest::mouseRelease(
            &edit.window, Qt::LeftButton, {}, (grip + QPointF(0, 1.2 * rowHeight)).toPoint());
        QmlScreenFixture::settle();
        QCOMPARE(page->property("contentY").toReal(), pageY);
        const auto *rows
            = edit.find(u"playlistEditTracks"_s)->property("model").value<QAbstractItemModel *>();
        QVERIFY(rows);
        // The order is now River, Both Sides Now, A Case of You.
        QCOMPARE(rows->data(rows->index(0, 0), PlaylistEditTrackListModel::TitleRole).toString(),
            u"River"_s);
        QCOMPARE(rows->data(rows->index(1, 0), PlaylistEditTrackListModel::TitleRole).toString(),
            u"Both Sides Now"_s);

        // Each track's handle is read as "Move" with its title; Ctrl+Down on it moves the track
        // one place down, as a drag does, and the moved track's handle keeps the focus and
        // shows it, move after move.
        const QStringList names = edit.readInEnglish(
            [&] { return shownControlNamesIn(&edit.window, edit.find(u"playlistEditTracks"_s)); });
        for (const QString &name :
            {u"Move River"_s, u"Move Both Sides Now"_s, u"Move A Case of You"_s})
            QVERIFY2(names.contains(name), qPrintable(names.join(u", "_s)));
        // Row 1 holds Both Sides Now after the drag, the track that the keys move from here on.
        QQuickItem *second = edit.findWhere([](QQuickItem *item) {
            return item->objectName() == u"trackDragHandle"_s && item->property("row") == 1;
        });
        QVERIFY(second);
        // Focus by Tab, as a keyboard user would reach the handle; the focus mark has to be drawn
        // for it.
        second->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(second->hasActiveFocus());
        QVERIFY(focusIsDrawn(second));
        const auto titleAt = [rows](int row) {
            return rows->data(rows->index(row, 0), PlaylistEditTrackListModel::TitleRole)
                .toString();
        };
        // The focus on the moved track's handle, drawn, once the list has laid the move out.
        const auto focusedOn = [&](int row) {
            // The row number alone would also fit a neighbour that took the place, so the title is
            // compared too. Nothing may have the focus for a moment, hence the null check.
            auto *focused = edit.window.activeFocusItem();
            return focused && focused->objectName() == u"trackDragHandle"_s
                && focused->property("row").toInt() == row
                && focused->property("rowName").toString() == u"Both Sides Now"_s
                && focusIsDrawn(focused);
        };
        // The place the track should have after each key: 1, then 2, 1, 0, 1, 2, 1, 2. It stays
        // within the three rows and touches both ends.
        int at = 1;
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down,
                 Qt::Key_Up, Qt::Key_Down}) {
            at += key == Qt::Key_Down ? 1 : -1;
            QTest::keyClick(&edit.window, key, Qt::ControlModifier);
            // Waits for the move and the focus together, because the next key goes to whichever
            // item has the focus.
            QVERIFY2(
                s.rig.waitFor([&] { return titleAt(at) == u"Both Sides Now"_s && focusedOn(at); }),
                qPrintable(u"moved to %1: \"%2\" there, the focus on %3 (row %4)"_s.arg(at)
                               .arg(titleAt(at))
                               .arg(edit.window.activeFocusItem()
                                       ? edit.window.activeFocusItem()->objectName()
                                       : u"nothing"_s)
                               .arg(edit.window.activeFocusItem()
                                       ? edit.window.activeFocusItem()->property("row").toInt()
                                       : -1)));
        }
        // The track ended in place 2, so A Case of You has moved up to place 1.
        QCOMPARE(titleAt(1), u"A Case of You"_s);
        edit.grab(u"playlist_edit_moved_by_keys"_s);

        ScreensRig::click(edit, edit.find(u"enterDeleteMode"_s));
        QmlScreenFixture::settle();
        // Scrolls again, so the rows are in view whatever the mode did to the page's height.
        ScreensRig::scrollToTheEnd(edit);
        QVERIFY(edit.find(u"playlistEditDeleteBar"_s)->isVisible());
        QVERIFY(edit.find(u"selectAllRow"_s)->isVisible());
        // Hidden handles may still exist as items, so the search asks for a visible one and has to
        // find none.
        QVERIFY(!edit.findWhere([](QQuickItem *item) {
            return item->objectName() == u"trackDragHandle"_s && item->isVisible();
        }));
        // A click anywhere on the row selects it. Only the number of rows is checked later, so it
        // doesn't matter which row is found.
        ScreensRig::click(edit, edit.findWhere([](QQuickItem *item) {
            return item->objectName() == u"playlistEditRow"_s;
        }));
        QmlScreenFixture::settle();
        // The pointer away from the rows, which dim under it.
        QTest::mouseMove(&edit.window, QPoint(700, 5));
        edit.grab(u"playlist_edit_delete_mode"_s);

        ScreensRig::click(edit, edit.find(u"deleteBarDelete"_s));
        QmlScreenFixture::settle();
        // Three rows less the selected one. The bar is gone as well, so deleting also leaves
        // delete mode.
        QCOMPARE(edit.find(u"playlistEditTracks"_s)->property("count").toInt(), 2);
        QVERIFY(!edit.find(u"playlistEditDeleteBar"_s)->isVisible());
    }
};

ORVIA_TEST(PlaylistScreensTest)

} // namespace orvia::test

#include "playlist_screens_test.moc"
