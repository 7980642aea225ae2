/*
 * Runs the whole app window against a fake cloud and a fake streamer and drives its item action
 * sheet the way a member would. Each test builds its own PlayingApp, which signs in, loads the QML
 * and waits for the splash to finish; a test must check `started` before touching anything else.
 * Control then goes from an opened sheet to a picked row and on to the page or dialog that row
 * leads to. Results are read from the router, the blocs, the drawn items and the fake cloud's
 * playlists. App work runs while `w.until` waits, so nearly every step is a wait followed by a
 * check.
 */
#include "core/detach.h"
#include "member_cloud_rig.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/features/content_actions/bloc/playlist_screens.h"
#include "orvia_one/features/home/bloc/feed_compose_screens.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/playing_tab_controller.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "playing_main_window.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"
#include "window_clicks.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using member_cloud_rig::Holder;

// The running app, drawn whole (Main.qml), with Mina signed in on the fake cloud and the fake
// streamer playing a library track.
struct PlayingApp
{
    // Leaves early with `started` false when a stage fails, and `app` and `screen` may then still
    // be null. The constructor itself reports nothing; the test's QVERIFY on `started` does.
    PlayingApp()
    {
        // The track and the member the streamer holds are set before the rig runs, so the app
        // finds them in place from its first read on.
        playBlueInGreen(w.streamer.state());
        w.streamerHolds(Holder::Mina);
        // The && keeps the order: the rig must have started before the run, and the wait for the
        // sign-in happens after a run that succeeded.
        started = w.started && w.run(Holder::Mina)
            && w.until([this] { return w.auth().isAuthenticated(); });
        if (!started)
            return;
        app = std::make_unique<OrviaOneLiteApp>(w.rig.appInputs(&w.root()));
        screen = std::make_unique<QmlScreenFixture>(u"app_more_sheet_"_s, w.rig.clock);
        if (!screen->load(u"Main.qml"_s, app->rootProperties(), {1400, 900})) {
            started = false;
            return;
        }
        // A missing splash property gives a null pointer, which makes `started` false instead of
        // being dereferenced. The splash is timed by the fake clock, so each pass of the wait
        // moves that clock on by 50 ms.
        QObject *splash = app->rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        started = splash && w.until([&] {
            w.rig.clock.advance(50);
            return splash->property("finished").toBool();
        });
    }

    // Looks the popup up by its root property name at every call; the result is null when the
    // property is absent or holds another type.
    [[nodiscard]] ContentMorePopup *popup() const
    {
        return app->rootProperties().value(u"contentMorePopup"_s).value<ContentMorePopup *>();
    }
    // What the window draws, the popups of its overlay included.
    [[nodiscard]] QQuickItem *drawn(const std::function<bool(QQuickItem *)> &match) const
    {
        // isVisible() is also false for an item inside a hidden parent, so items of a hidden page
        // are not matched.
        return QmlScreenFixture::findIn(screen->window.contentItem(),
            [&match](QQuickItem *item) { return item->isVisible() && match(item); });
    }
    [[nodiscard]] QQuickItem *named(const QString &name) const
    {
        return drawn([&name](QQuickItem *item) { return item->objectName() == name; });
    }
    // Clicks `item` once the page stacks it is on are still (a stack takes no input while its
    // transition runs) and it stands still itself: a dialog still laying out its content moves
    // its rows, and a click taken to where one was then can land beside the dialog and dismiss
    // it.
    // False when the item went before it stood still.
    [[nodiscard]] bool click(QQuickItem *item)
    {
        // The guard turns null when the item is destroyed during the wait, so the lookup then
        // hands out null and not a dangling pointer.
        const QPointer<QQuickItem> held(item);
        return clickFoundWhenStill(
            screen->window, [held] { return held.data(); },
            [this](auto done) { return w.until(done); });
    }
    // Gives the index that pick() takes, or -1 when no row has the label. Labels are compared with
    // text keys such as more_add_playlist, and the first match wins.
    [[nodiscard]] int rowOf(const QString &label) const
    {
        const QList<MoreSheetEntry> &entries = popup()->entryList();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries.at(i).label == label)
                return int(i);
        }
        return -1;
    }
    // Looks the current branch up again on each pass, as the navigator or its top page can change
    // during the wait. No branch or an empty stack counts as not there yet.
    [[nodiscard]] bool branchShows(const char *page)
    {
        return w.until([&] {
            const PageStackNavigator *branch = currentBranchNavigator(&app->router());
            return branch && branch->top()
                && branch->top()->screen.screen == QString::fromLatin1(page);
        });
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // window goes before the app whose objects it shows, and the app before the rig whose root it
    // was built on.
    member_cloud_rig::WiredRig w;
    std::unique_ptr<OrviaOneLiteApp> app;
    std::unique_ptr<QmlScreenFixture> screen;
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The item action sheet in the running app: the player's more button and a list item's sheet.
class MoreSheetWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The player's more button opens the playing track's sheet; its "add to playlist" puts
    // the track into a new playlist of the member's cloud.
    void thePlayersMoreButtonAddsThePlayingTrackToACloudPlaylist()
    {
        PlayingApp shown;
        QVERIFY(shown.started);
        QVERIFY(shown.popup());
        // The push is detached, not awaited, so the test carries on while the page is up.
        detach(shown.app->router().push(u"/player"_s), u"test.player"_s);
        QQuickItem *more = nullptr;
        QVERIFY(shown.w.until([&] {
            QmlScreenFixture::settle();
            more = shown.named(u"playingMoreButton"_s);
            return more != nullptr;
        }));
        // The button can be drawn before the track is read. Waiting for the title here keeps the
        // sheet from opening on a player that has no track yet.
        QVERIFY(shown.w.until([&] {
            QmlScreenFixture::settle();
            return shown.w.root().playerBloc().state().playback.title == u"Blue in Green"_s;
        }));
        // The match stores the controller while it tests for it. Items without a `controller`
        // property, or with one of another type, give null and are passed over.
        PlayingTabController *tab = nullptr;
        QVERIFY(shown.drawn([&](QQuickItem *item) {
            tab = item->property("controller").value<PlayingTabController *>();
            return tab != nullptr;
        }));
        QVERIFY(tab && tab->isMoreShown());
        QVERIFY(shown.click(more));
        QVERIFY(shown.w.until([&] { return shown.popup()->isOpen(); }));
        QmlScreenFixture::settle();
        QVERIFY(shown.named(u"contentMorePopup"_s) || shown.named(u"moreSheetHeader"_s));
        QCOMPARE(shown.popup()->title(), u"Blue in Green"_s);
        shown.screen->grab(u"now_playing"_s);

        const int add = shown.rowOf(u"more_add_playlist"_s);
        QVERIFY(add >= 0);
        // The new playlist is recognised by the count growing past this one, so the test does not
        // depend on how many the fake cloud starts with.
        const std::size_t before = shown.w.cloud.playlists().size();
        shown.popup()->pick(add);
        QVERIFY(shown.branchShows(PlaylistScreens::PickerPageName));
        QQuickItem *create = nullptr;
        QVERIFY(shown.w.until([&] {
            QmlScreenFixture::settle();
            create = shown.named(u"createPlaylistTile"_s);
            return create != nullptr;
        }));
        QVERIFY(shown.click(create));
        QVERIFY(shown.branchShows(PlaylistScreens::EditPageName));
        QQuickItem *done = nullptr;
        QVERIFY(shown.w.until([&] {
            QmlScreenFixture::settle();
            done = shown.named(u"playlistEditDone"_s);
            return done != nullptr;
        }));
        QVERIFY(shown.click(done));
        QVERIFY(shown.w.until([&] { return shown.w.cloud.playlists().size() > before; }));
        // Searches the whole record as text, so the check does not depend on which field the track
        // is stored in.
        const QString saved = QString::fromStdString(shown.w.cloud.playlists().back().dump());
        QVERIFY2(saved.contains(u"Blue in Green"_s), qPrintable(saved));
    }

    // A list item's sheet, drawn over the shell.
    void aListItemsSheet()
    {
        PlayingApp shown;
        QVERIFY(shown.started);
        const ContentItem track{.kind = ContentItemKind::track,
            .id = u"41"_s,
            .title = u"So What"_s,
            .subtitle = u"Miles Davis"_s,
            .imageUrl = {},
            .raw = Json{{"source", "MUSIC"}, {"#idx", "41"}}};
        // A QCoro task starts running at once, so the sheet opens while `showing` is held. The
        // task ends after the sheet is dismissed, which the last line of the test waits for.
        QCoro::Task<> showing = shown.app->contentMoreSheet().showContentMoreSheet(
            shown.app->router().contextOf(-1), track, {.anchor = QPointF(200, 150)});
        QVERIFY(shown.w.until([&] { return shown.popup()->isOpen(); }));
        QmlScreenFixture::settle();
        QVERIFY(shown.named(u"moreSheetHeader"_s));
        QCOMPARE(shown.named(u"moreSheetTitle"_s)->property("text").toString(), u"So What"_s);
        QCOMPARE(
            shown.named(u"moreSheetSubtitle"_s)->property("text").toString(), u"Miles Davis"_s);
        shown.screen->grab(u"list_item"_s);
        shown.popup()->dismiss();
        QVERIFY(shown.w.until([&] { return showing.isReady(); }));
    }

    // "Post to feed" of a service track opens the compose page over the shown branch with the
    // track's cover as the first picture; a sign-out closes the page.
    void postToFeedOpensTheComposePageUntilASignOut()
    {
        PlayingApp shown;
        QVERIFY(shown.started);
        const ContentItem track{.kind = ContentItemKind::track,
            .id = u"77646168"_s,
            .title = u"Blue in Green"_s,
            .subtitle = u"Miles Davis"_s,
            .imageUrl = u"https://covers.invalid/kind-of-blue.jpg"_s,
            .raw = Json{{"source", "TIDAL"}, {"id", 77646168}}};
        QCoro::Task<> showing = shown.app->contentMoreSheet().showContentMoreSheet(
            shown.app->router().contextOf(-1), track, {.anchor = QPointF(200, 150)});
        QVERIFY(shown.w.until([&] { return shown.popup()->isOpen(); }));
        const int feed = shown.rowOf(u"more_feed"_s);
        QVERIFY(feed >= 0);
        shown.popup()->pick(feed);
        // Used both ways: first the test waits for it to turn true, and after the sign-out for it
        // to turn false.
        const auto composeShown = [&shown] {
            const PageStackNavigator *branch = currentBranchNavigator(&shown.app->router());
            return branch && branch->top()
                && branch->top()->pageName == QString::fromLatin1(FeedComposeScreens::PageName);
        };
        QVERIFY(shown.w.until(composeShown));
        // The view is read from the page's property and is used here only before the sign-out,
        // which closes the page.
        PcFeedComposeView *view = nullptr;
        QVERIFY(shown.w.until([&] {
            QmlScreenFixture::settle();
            QQuickItem *page = shown.named(u"feedComposeScreen"_s);
            view = page ? page->property("view").value<PcFeedComposeView *>() : nullptr;
            return view != nullptr;
        }));
        QCOMPARE(view->title(), u"Blue in Green"_s);
        // value(0) gives an empty picture when the list has none, so a missing cover fails the
        // comparison and does not read out of range.
        QCOMPARE(
            view->bloc().state().images.value(0).url, u"https://covers.invalid/kind-of-blue.jpg"_s);
        QVERIFY(view->bloc().state().hasTracks);
        shown.screen->grab(u"feed_compose"_s);

        shown.w.auth().add(AuthLogoutEvent{});
        QVERIFY(shown.w.until([&] { return !composeShown(); }));
        // The page being gone is not enough: the task behind the sheet must also finish, so that
        // none of its work is left suspended when the test ends.
        QVERIFY(shown.w.until([&] { return showing.isReady(); }));
    }

    // Deleting the member's cloud playlist linked to a Qobuz copy, while the streamer syncs
    // playlists: the question offers the copy too, and the cloud playlist goes.
    void aLinkedCloudPlaylistsDeletionOffersItsCopy()
    {
        PlayingApp shown;
        QVERIFY(shown.started);
        shown.w.streamer.state().syncMode = true;
        const qint64 id = 700;
        // Put straight into the fake cloud's list. The item below carries the same 700, as text in
        // `id` and as a number in `raw`, so the deletion has a matching record to remove.
        shown.w.cloud.playlists().push_back(Json{{"id", id}, {"title", "Road trip"}});
        // `raw` makes the item the signed-in member's own, through `ownerId`, and names the linked
        // copy by `type` and `clientKey`.
        const ContentItem playlist{.kind = ContentItemKind::playlist,
            .id = QString::number(id),
            .title = u"Road trip"_s,
            .subtitle = u"Mina"_s,
            .imageUrl = {},
            .raw = Json{{"source", "UNITED"}, {"isOrvia", true}, {"id", id},
                {"ownerId", shown.w.mina->id}, {"type", "QOBUZ"}, {"clientKey", "q-900"}}};
        QCoro::Task<> showing = shown.app->contentMoreSheet().showContentMoreSheet(
            shown.app->router().contextOf(-1), playlist, {.anchor = QPointF(200, 150)});
        QVERIFY(shown.w.until([&] { return shown.popup()->isOpen(); }));
        const int remove = shown.rowOf(u"playlist_delete"_s);
        QVERIFY(remove >= 0);
        shown.popup()->pick(remove);
        QQuickItem *linked = nullptr;
        QVERIFY(shown.w.until([&] {
            QmlScreenFixture::settle();
            linked = shown.named(u"playlistDeleteLinkedRow"_s);
            return linked != nullptr;
        }));
        QVERIFY(shown.click(linked));
        // Held by a guard because the loop below runs events, during which the dialog may replace
        // its items; a destroyed box then reads as not checked. The tick must show before the
        // confirm click, or the deletion would go out without the copy.
        const QPointer<QQuickItem> box = shown.named(u"playlistDeleteLinkedBox"_s);
        QVERIFY(box);
        QVERIFY(shown.w.until([&] {
            QmlScreenFixture::settle();
            return box && box->property("isChecked").toBool();
        }));
        shown.screen->grab(u"playlist_delete"_s);
        QQuickItem *confirm = shown.drawn(
            [](QQuickItem *item) { return item->objectName() == u"confirmButton"_s; });
        QVERIFY(confirm);
        QVERIFY(shown.click(confirm));
        // The toast and the cloud's list are read after the task has ended, when the deletion has
        // run its course.
        QVERIFY(shown.w.until([&] { return showing.isReady(); }));
        QCOMPARE(shown.app->toastBloc().message(), u"success_delete_playlist"_s);
        // A record without an id reads as 0, which never equals 700. An empty list passes too,
        // since the playlist added above is then gone.
        for (const Json &left : shown.w.cloud.playlists())
            QVERIFY(left.value("id", qint64(0)) != id);
    }
};

ORVIA_TEST(MoreSheetWiringTest)

} // namespace orvia::test

#include "more_sheet_wiring_test.moc"
