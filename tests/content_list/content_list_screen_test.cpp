/*
 * Draws the content list and genre screens in a QML window over their real blocs, and checks what
 * a user would see. A ScreenRig holds the fakes and blocs the screens need; a test opens a route
 * for a host, lets it load, hands the host to a small QML scene, then looks items up by
 * objectName. Scripted sources run on a FakeClock and move on with drain, while the streamer
 * library answers in its own time and is polled with waitUntil. State checks on the host's bloc
 * and view go side by side with checks on the drawn items.
 */
#include "child_items.h"
#include "test_registry.h"

#include "accessibility_walk.h"

#include "card_hover_rig.h"
#include "content_list_fakes.h"
#include "content_list_rig.h"
#include "content_list_support_fakes.h"
#include "core/cover_grid_store.h"
#include "core/event_controller.h"
#include "fakes/fake_favorite_ratings.h"
#include "music_library_rig.h"
#include "orvia_one/features/content_list/bloc/content_all_sections.h"
#include "orvia_one/features/content_list/bloc/content_all_view_controller.h"
#include "orvia_one/features/content_list/bloc/content_list_screens.h"
#include "orvia_one/features/content_list/bloc/genre_detail_bloc.h"
#include "orvia_one/features/content_list/bloc/genre_detail_screen_host.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "text_layout_check.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/toast_bloc.h"

#include <QAccessible>
#include <QQmlAbstractUrlInterceptor>
#include <QSet>
#include <QTest>

#include <cmath>
#include <memory>

// These pull the statically linked QML modules into the program. In a static build nothing else
// refers to the plugin classes, so the linker could drop them and the imports in the scenes below
// would not resolve.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_StatePlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_ContentListPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_fakes;
using content_list_rig::idsOf;
using content_list_rig::viewAllSource;
using music_library_rig::LibraryRig;

// The list screen with the app's dialog host over it, as the shell shows it.
const QByteArray ListScene = R"(
import QtQuick
import Ui.Kit
import Orvia.Features.ContentList
Rectangle {
    id: scene
    required property ContentAllScreenHost host
    required property DialogService dialogs
    color: "black"
    ContentAllScreen { anchors.fill: parent; host: scene.host }
    DialogHost { anchors.fill: parent; service: scene.dialogs }
}
)";

// The genre page stands alone, without a dialog host, so its one required property is the host.
// QML refuses to create an object whose required property is not given, so the map passed to
// loadText has to use the same names.
const QByteArray GenreScene = R"(
import QtQuick
import Orvia.Features.ContentList
Rectangle {
    id: scene
    required property GenreDetailScreenHost host
    color: "black"
    GenreDetailView { anchors.fill: parent; host: scene.host }
}
)";

// The subtitle follows from the id, so two items with different ids never draw the same second
// line: id "a1" gives "Artist a1". Tests that depend on an item's source or type pass it in `raw`;
// the others get an empty object.
ContentItem screenItem(
    ContentItemKind kind, const QString &id, const QString &title, Json raw = Json::object())
{
    return ContentItem{.kind = kind,
        .id = id,
        .title = title,
        .subtitle = u"Artist "_s + id,
        .raw = std::move(raw)};
}

// The list screens over `sources`, with what the app gives them, and the screen on show.
struct ScreenRig
{
    // `given` is copied into the member, because the screens receive the address of `sources` and
    // the argument is gone after the call. The sources it points at are not owned and must outlive
    // the rig.
    explicit ScreenRig(ContentSources given, CardHoverActions *hoverActions = nullptr)
        : sources(given)
    {
        // Nearly everything here is an address of a member, and the genre callback holds `this`,
        // so the rig must stay where it was built. The body runs after all members are
        // initialised, so those declared below are ready too.
        screens.setInputs({.sources = &sources,
            .services = {.clock = &Clock::instance(),
                .events = &events,
                .preferences = &prefs.prefs(),
                .rating = &ratings,
                .playlistDeletion = &deletion,
                .dialogs = &dialogs,
                .toasts = &toasts,
                .marks = &marks,
                .gridColumns = &gridColumns,
                .viewMode = &viewMode,
                .taps = {.sources = &sources, .actions = &actions},
                .cardHoverActions = hoverActions},
            .genreModules = [this](QString basePath) { return genre(std::move(basePath)); }});
    }

    // Stands in for the cloud's deletion. The ids of one call go in as one entry, so a test can
    // tell a single deletion of two playlists from two deletions of one.
    QCoro::Task<bool> deletePlaylists(QList<ContentItem> items)
    {
        const QStringList ids = content_list_rig::idsOf(items);
        deleted.append(ids);
        // Runs before the task answers, so a list that reads again on success already finds the
        // items gone. Tests without a hook leave the function empty, and calling an empty
        // std::function would throw.
        if (onDeleted)
            onDeleted(ids);
        co_return true;
    }

    // Answers from the rig's fields at the time of the call, so a test changes `genreFails` or
    // `genreModules` and fetches again to get another outcome on the same page.
    QCoro::Task<QList<ContentModule>> genre(QString basePath)
    {
        genresAsked.append(basePath);
        // The path is noted before this point, so a failed request counts as asked. The exception
        // is kept in the task and comes out where the task is awaited, not at the call.
        if (genreFails)
            throw AppError(u"login_required"_s);
        co_return genreModules;
    }

    ContentAllScreenHost *open(ContentAllList route)
    {
        return screens.createScreenFor(&page, std::move(route), {});
    }

    // Loads the scene at 1200 by 760. The map's keys match the scene's required properties, and
    // the tests check the returned item, so a scene that fails to load stops the test there.
    QQuickItem *show(ContentAllScreenHost *host)
    {
        return screen.loadText(ListScene, QUrl(u"qrc:/content_list_test/ListScene.qml"_s),
            {{u"host"_s, QVariant::fromValue<QObject *>(host)},
                {u"dialogs"_s, QVariant::fromValue<QObject *>(&dialogs)}},
            {1200, 760});
    }

    // The visible items named `name`.
    [[nodiscard]] int countShown(const QString &name) const
    {
        // Counts by walking the item tree. A child of an invisible item is itself invisible in Qt
        // Quick, so skipping the whole branch loses nothing. Items scrolled out of the viewport
        // are still visible in this sense and are counted, which the row tests rely on.
        int shown = 0;
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (item->objectName() == name)
                ++shown;
            for (QQuickItem *child : childItemsOf(item))
                visit(child);
        };
        // While the scene loads, the window's items (a frame may be drawn before it is done).
        if (screen.root)
            visit(screen.root.get());
        else if (QQuickItem *content = screen.window.contentItem())
            visit(content);
        return shown;
    }

    [[nodiscard]] bool shows(const QString &name) const { return countShown(name) > 0; }

    // The members below are built in the order they stand and destroyed in reverse. Several take
    // references or pointers to earlier ones, so moving a line can hand out an object that is not
    // yet built.
    ContentSources sources;
    TempPreferences prefs;
    EventController events;
    DialogService dialogs;
    ToastBloc toasts{Clock::instance()};
    MediaPlayabilityCache cache;
    // Needs `cache`, `events` and `toasts`, which are therefore declared above it.
    ContentRowMarks marks{
        {.clock = Clock::instance(), .cache = cache, .events = &events, .toasts = &toasts}};
    // Reads the preferences while it is built, so `prefs` has to come first.
    GridColumns gridColumns{CoverGridStore(prefs.prefs())};
    // Starts with cards: the first test sees the grid at once and gets rows after one toggle.
    ViewModeBloc viewMode{false, std::nullopt};
    FakeFavoriteRatings ratings;
    PlayCommands actions;
    // One entry for each deletion call, holding that call's ids in the order they were given.
    QList<QStringList> deleted;
    // The cloud forgets what was deleted, as the list reads again afterwards.
    std::function<void(QStringList)> onDeleted;
    // Forwards to deletePlaylists on this rig, which is one more reason the rig cannot be moved.
    FakePlaylistDeletion deletion{
        [this](QList<ContentItem> items) { return deletePlaylists(std::move(items)); }};
    QList<ContentModule> genreModules;
    // The paths asked for, failed requests included.
    QStringList genresAsked;
    bool genreFails = false;
    ContentListScreens screens;
    QObject page;
    // Declared last so that it is destroyed first: the drawn scene goes away before the hosts, the
    // dialogs and the blocs that its bindings read.
    QmlScreenFixture screen{u"content_list_"_s};
};

// The names of the QML files `engine` loads while it lives.
class LoadedFiles : public QQmlAbstractUrlInterceptor
{
public:
    // Only files requested after this point are seen, so it must be made before the scene is
    // loaded. The engine is held by reference and has to outlive this object.
    explicit LoadedFiles(QQmlEngine &engine) : m_engine(engine)
    {
        m_engine.addUrlInterceptor(this);
    }
    // The engine keeps a plain pointer to the interceptor. Without this it would call into a
    // destroyed object at the next load.
    ~LoadedFiles() override { m_engine.removeUrlInterceptor(this); }
    // The engine knows this object by its address, so a copy or a moved object would not be the
    // one registered.
    Q_DISABLE_COPY_MOVE(LoadedFiles)

    QUrl intercept(const QUrl &url, DataType type) override
    {
        // The engine also asks about other kinds of URL, such as qmldir files and scripts; those
        // are left out. The URL is returned unchanged, so watching does not alter what is loaded.
        if (type == QmlFile)
            names.insert(url.fileName());
        return url;
    }

    // Bare file names without their folder, so a check does not depend on where a module is
    // placed. A file asked for twice stands here once.
    QSet<QString> names;

private:
    QQmlEngine &m_engine;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The list screen drawn over its real state holder: the streamer library's albums as cards and
// rows, the loading, failed and empty states, both ways of deleting, the sort dialog, a list
// of several kinds as sections, and the genre page.
class ContentListScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheLibraryAlbumsAsCardsOrRows()
    {
        LibraryRig library(FakeStreamerState::withLetteredAlbums(60));
        QVERIFY(library.rig.started);
        ScreenRig rig({.music = &library.content});
        ContentAllScreenHost *host = rig.open({.title = u"albums"_s,
            .source = viewAllSource(u"albums"_s),
            .providerKey = u"music"_s});
        QVERIFY(host);
        // The library answers through the event loop and not on a fake clock, so the test polls.
        // The total is known to be 60 while only part of the cards may have been built.
        QVERIFY(waitUntil([&] { return host->bloc()->isLoaded() && host->bloc()->total() == 60; }));
        QCOMPARE(host->view()->body(), ContentAllViewController::Body::TogglableGrid);
        QVERIFY(rig.show(host));

        QVERIFY(rig.shows(u"contentAllGrid"_s));
        QVERIFY(!rig.shows(u"contentAllTracks"_s));
        // Built as the grid scrolls: a few screens of cards, not sixty.
        QVERIFY(waitUntil([&] { return rig.countShown(u"contentAllCard"_s) >= 10; }));
        const int cards = rig.countShown(u"contentAllCard"_s);
        // The lower bound above shows that the grid is filled, this upper bound that it builds its
        // cards lazily. The count is put in the message, since a bare false would not tell how far
        // off it was.
        QVERIFY2(cards < 60, qPrintable(QString::number(cards)));
        QVERIFY(rig.screen.visibleTexts().contains(u"A Album 00001"_s));
        QVERIFY(rig.shows(u"contentAllViewMode"_s));
        rig.screen.grab(u"albums_grid"_s);

        // Flips the mode shared by the whole rig while the list is on show. The host and its
        // loaded albums stay the same; only the body that draws them changes, some frames later,
        // hence the wait.
        rig.viewMode.blocToToggleViewMode();
        QVERIFY(waitUntil([&] { return rig.shows(u"contentAllTracks"_s); }));
        QVERIFY(!rig.shows(u"contentAllGrid"_s));
        QVERIFY(rig.countShown(u"contentAllTrack"_s) > 0);
        rig.screen.grab(u"albums_rows"_s);
    }

    // The first frame of a list of rows draws the rows in view; the rows past it are built
    // only once the list moves, so the first page costs what it shows.
    void drawsTheRowsInViewBeforeTheRowsPastIt()
    {
        LibraryRig library(FakeStreamerState::withLetteredAlbums(60));
        QVERIFY(library.rig.started);
        ScreenRig rig({.music = &library.content});
        // Switched before the list is opened, so that the first frame is already one of rows and
        // not of cards.
        rig.viewMode.blocToToggleViewMode();
        ContentAllScreenHost *host = rig.open({.title = u"albums"_s,
            .source = viewAllSource(u"albums"_s),
            .providerKey = u"music"_s});
        QVERIFY(host);
        QVERIFY(waitUntil([&] { return host->bloc()->isLoaded() && host->bloc()->total() == 60; }));
        // Below zero means that no frame with the list has been seen. Zero would be a real answer,
        // a list drawn without rows, and is rejected further down.
        int firstDrawn = -1;
        // Connected before the scene is loaded, as a frame can be swapped during the load. The
        // signal can come from the render thread; with `rig.page` as its context the lambda runs
        // in that object's thread, where walking the items is allowed.
        QObject::connect(&rig.screen.window, &QQuickWindow::frameSwapped, &rig.page, [&] {
            if (firstDrawn < 0 && rig.shows(u"contentAllTracks"_s))
                firstDrawn = rig.countShown(u"contentAllTrack"_s);
        });
        QVERIFY(rig.show(host));
        QVERIFY(waitUntil([&] { return firstDrawn >= 0; }));
        QQuickItem *list = rig.screen.find(u"contentAllTracks"_s);
        QVERIFY(list);
        const QQuickItem *row = rig.screen.find(u"contentAllTrack"_s);
        QVERIFY(row && row->height() > 0);
        // The most rows the first frame may hold. For a list 600 high with rows of 64, 600 / 64 =
        // 9.375 rounds up to 10, and one more row is allowed, which makes 11.
        const int inView = int(std::ceil(list->height() / row->height())) + 1;
        QVERIFY2(firstDrawn > 0 && firstDrawn <= inView,
            qPrintable(u"%1 rows, %2 in view"_s.arg(firstDrawn).arg(inView)));
        // Still the same number after later frames: a list at rest does not go on building rows in
        // the background.
        QCOMPARE(rig.countShown(u"contentAllTrack"_s), firstDrawn);
        // Once it moves, the rows past the view come ahead of the scroll.
        QVERIFY(QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -2000)));
        // Rows beyond the viewport count as shown, so passing `inView` proves that they were built
        // ahead of the scroll.
        QVERIFY(waitUntil([&] { return rig.countShown(u"contentAllTrack"_s) > inView; }));
    }

    // A list opened for the first time loads the files of the body it draws, not those of every
    // body it could draw: a track search's rows load neither the grids, the grouped bodies nor
    // the selection body, which come with the first list that shows one.
    void aTrackListLoadsOnlyTheFilesItDraws()
    {
        LibraryRig library(FakeStreamerState::withGeneratedLibrary(400, u"Zephyr"_s, 10));
        QVERIFY(library.rig.started);
        ScreenRig rig({.music = &library.content});
        // In place before the list is opened and drawn, so no load can slip past it.
        LoadedFiles loaded(rig.screen.engine);
        ContentAllScreenHost *host = rig.open({.title = u"Zephyr"_s,
            .source = ContentAllSource{ContentAllSearch{
                .query = u"Zephyr"_s, .kind = ContentItemKind::track}},
            .providerKey = u"music"_s});
        QVERIFY(host);
        QVERIFY(rig.show(host));
        QVERIFY(waitUntil([&] { return rig.shows(u"contentAllTrack"_s); }));
        // Checked first on purpose. If nothing were recorded at all, the loop below would pass on
        // an empty set and prove nothing.
        QVERIFY2(loaded.names.contains(u"ContentAllTrackList.qml"_s),
            qPrintable(loaded.names.values().join(u' ')));
        for (const QString &file : {u"ContentAllCardGrid.qml"_s, u"ContentAllTogglableBody.qml"_s,
                 u"ContentAllSectionsBody.qml"_s, u"ContentAllHistoryGrid.qml"_s,
                 u"ContentAllSelectionBody.qml"_s})
            QVERIFY2(!loaded.names.contains(file), qPrintable(file));
    }

    // A first page that fails shows the failure's words and a Retry (named for a screen reader,
    // reached with Tab, still pulled to refresh); the Retry loads the list from its first page.
    void showsLoadingThenTheFailureWithARetryThatLoadsTheList()
    {
        FakeClock clock;
        ScriptedListSource source;
        source.id = u"tidal"_s;
        // A held page neither answers nor fails until release(), which keeps the loading state
        // still long enough to be looked at.
        source.holdPages = true;
        source.failPages = true;
        for (int i = 1; i <= 3; ++i) {
            source.items.append(
                screenItem(ContentItemKind::album, QString::number(i), u"Album %1"_s.arg(i)));
        }
        ScreenRig rig({.tidal = &source});
        ContentAllScreenHost *host = rig.open({.title = u"New albums"_s,
            .source = viewAllSource(u"tidal|new"_s),
            .providerKey = u"tidal"_s});
        QVERIFY(host);
        drain(clock);
        QVERIFY(rig.show(host));
        // The work that could run has been drained, yet the page is held, so the screen must show
        // its skeleton and not claim that the list is empty.
        QCOMPARE(host->view()->body(), ContentAllViewController::Body::Skeleton);
        QVERIFY(rig.shows(u"contentAllGridSkeleton"_s));
        QVERIFY(!rig.shows(u"contentAllEmpty"_s));
        rig.screen.grab(u"loading"_s);

        // Lets the held page go. Because `failPages` is set, it ends in a failure and not in the
        // three albums.
        source.release();
        drain(clock);
        rig.screen.settle();
        QVERIFY(host->bloc()->isFailed());
        QCOMPARE(host->view()->body(), ContentAllViewController::Body::Failed);
        QVERIFY(rig.shows(u"loadFailed"_s));
        QVERIFY(!rig.shows(u"contentAllEmpty"_s));
        QVERIFY(!rig.shows(u"contentAllGridSkeleton"_s));
        const QStringList texts = rig.screen.visibleTexts();
        QVERIFY2(texts.contains(u"load_failed"_s), qPrintable(texts.join(u" | "_s)));
        QVERIFY(!texts.contains(u"list_empty"_s));
        const QQuickItem *pull = rig.screen.find(u"contentAllPullRefresh"_s);
        QVERIFY(pull);
        // The pull gesture has to be tied to the view that is on show. Tied to the grid, it would
        // do nothing while the failure stands in its place.
        QCOMPARE(pull->property("flickable").value<QObject *>(),
            static_cast<QObject *>(rig.screen.find(u"loadFailed"_s)));

        QQuickItem *retry = rig.screen.find(u"loadFailedRetry"_s);
        QVERIFY(retry && retry->isVisible());
        // An empty string means that the check found nothing wanting; otherwise its text becomes
        // the failure message.
        QVERIFY2(accessibilityGap(retry).isEmpty(), qPrintable(accessibilityGap(retry)));
        QAccessibleInterface *named = QAccessible::queryAccessibleInterface(retry);
        QVERIFY(named);
        QCOMPARE(named->role(), QAccessible::Button);
        QCOMPARE(named->text(QAccessible::Name), u"retry"_s);
        QVERIFY(retry->activeFocusOnTab());
        // From no focus, Tab walks the screen's controls to it.
        rig.screen.window.contentItem()->forceActiveFocus();
        // Limited to 20 presses, so a button that Tab cannot reach fails the check below and does
        // not loop for ever.
        for (int presses = 0; presses < 20 && !retry->hasActiveFocus(); ++presses)
            QTest::keyClick(&rig.screen.window, Qt::Key_Tab);
        QVERIFY(retry->hasActiveFocus());
        QVERIFY(focusIsDrawn(retry));

        // As the shell shows it, in the window's smallest and its opening size.
        for (const UserWindowSize &size : UserWindowSizes) {
            const QSize room = shellContentSize(size.window);
            // The scene root is given the new size along with the window, and settle() lets the
            // layout follow before anything is measured.
            rig.screen.window.resize(room);
            rig.screen.root->setSize(room);
            rig.screen.settle();
            const QRectF button = retry->mapRectToScene(retry->boundingRect());
            // contains() asks for the whole button, so one that is cut off at an edge fails even
            // if part of it can still be clicked.
            QVERIFY2(QRectF(QPointF(), room).contains(button), size.name);
            rig.screen.grab(u"failed_"_s + QLatin1String(size.name));
        }

        // Must be changed before the key press, as the retry asks the source again. Pages are
        // still held, so the retry passes through the skeleton first.
        source.failPages = false;
        QTest::keyClick(&rig.screen.window, Qt::Key_Return);
        drain(clock);
        rig.screen.settle();
        // One request from opening the list and one from the retry: a single key press must not
        // load twice.
        QCOMPARE(source.asked.size(), 2);
        // Drops the first word of each request and compares the rest. From a request such as
        // "favorite_track:TITLE_ASC 0+..." it keeps the part from "0+", so equal rests mean that
        // the retry asked for the same page as the first load.
        QCOMPARE(source.asked.last().section(u' ', 1), source.asked.first().section(u' ', 1));
        QVERIFY(rig.shows(u"contentAllGridSkeleton"_s));
        QVERIFY(!rig.shows(u"loadFailed"_s));
        source.release();
        drain(clock);
        QVERIFY(waitUntil([&] { return host->bloc()->isLoaded() && host->bloc()->count() == 3; }));
        rig.screen.settle();
        QVERIFY(rig.shows(u"contentAllGrid"_s));
        QVERIFY(!rig.shows(u"loadFailed"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"Album 1"_s));
    }

    // The source has no items, so its first page is a successful answer of nothing. The rows above
    // the list stay: play all and the count, which reads "0 Track".
    void showsAnEmptyTrackFolderWithItsPlayRow()
    {
        FakeClock clock;
        ScriptedListSource source;
        source.id = u"orvia_home"_s;
        ScreenRig rig({.orviaHome = &source});
        ContentAllScreenHost *host = rig.open({.title = u"My folder"_s,
            .source = viewAllSource(u"library_folder:12:TRACK"_s),
            .providerKey = u"orviaHome"_s});
        QVERIFY(host);
        drain(clock);
        QVERIFY(rig.show(host));
        QCOMPARE(host->view()->body(), ContentAllViewController::Body::Empty);
        QVERIFY(rig.shows(u"contentAllEmpty"_s));
        // An answer with no items is empty, not failed.
        QVERIFY(rig.screen.visibleTexts().contains(u"list_empty"_s));
        QVERIFY(!rig.shows(u"loadFailed"_s));
        QVERIFY(rig.shows(u"contentAllPlayAll"_s));
        QVERIFY(rig.shows(u"contentAllCountRow"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"0 Track"_s));
        // The folder pages are not built here: neither "modify" nor the add button shows.
        QVERIFY(!rig.shows(u"contentAllModify"_s));
        QVERIFY(!rig.shows(u"contentAllFolderAdd"_s));
        rig.screen.grab(u"empty_folder"_s);
    }

    void selectsAndDeletesLibraryPlaylists()
    {
        FakeClock clock;
        ScriptedListSource source;
        source.id = u"orvia_home"_s;
        for (int i = 1; i <= 6; ++i) {
            source.items.append(screenItem(ContentItemKind::playlist, QString::number(100 + i),
                u"Playlist %1"_s.arg(i), Json{{"type", "ORVIA"}}));
        }
        ScreenRig rig({.orviaHome = &source});
        // The hook keeps a reference to `source`, which is declared before the rig and so outlives
        // it. Without it the fresh read would bring the deleted playlists back.
        rig.onDeleted = [&source](QStringList ids) { source.forget(ids); };
        ContentAllScreenHost *host = rig.open({.title = u"Playlists"_s,
            .source = viewAllSource(u"library_my_playlist"_s),
            .providerKey = u"orviaHome"_s});
        QVERIFY(host);
        drain(clock);
        QVERIFY(rig.show(host));
        QVERIFY(rig.shows(u"contentAllDelete"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"queue_delete"_s));
        // A search typed before delete mode is still in its field afterwards.
        QQuickItem *search = rig.screen.find(u"contentAllSearch"_s);
        QVERIFY(search && search->isVisible());
        search->forceActiveFocus();
        for (const char key : QByteArrayLiteral("playlist"))
            QTest::keyClick(&rig.screen.window, key);
        // Gives the typed text time on the fake clock to reach the query, which is read only after
        // the work has been drained.
        clock.advance(300);
        drain(clock);
        QCOMPARE(host->bloc()->state().query, u"playlist"_s);

        // The same action does three things in this test: it starts delete mode, does nothing
        // while nothing is selected, and asks once something is. The first two finish without an
        // answer from the user, so they can be waited for directly.
        QCoro::waitFor(host->view()->pressDelete());
        drain(clock);
        rig.screen.settle();
        QVERIFY(host->bloc()->isDeleteMode());
        // The selection body is made from its file when delete mode begins.
        QVERIFY(waitUntil([&] { return rig.shows(u"contentAllSelectAll"_s); }));
        QVERIFY(!rig.shows(u"contentAllSearch"_s));
        QVERIFY(rig.shows(u"contentAllBack"_s));
        // Nothing selected yet: the delete action asks nothing.
        QCoro::waitFor(host->view()->pressDelete());
        QCOMPARE(rig.dialogs.openCount(), 0);

        // A tap hands back the value the model gives the card, so the test fetches it from the
        // model too. Ids start at 101, so row 1 is playlist 102 and row 3 is playlist 104.
        const QVariant second = host->bloc()->model()->data(
            host->bloc()->model()->index(1), ContentAllListModel::FaceRole);
        host->blocToTapItem(ContentAllScreenHost::BodyMode::Select, second);
        const QVariant fourth = host->bloc()->model()->data(
            host->bloc()->model()->index(3), ContentAllListModel::FaceRole);
        host->blocToTapItem(ContentAllScreenHost::BodyMode::Select, fourth);
        drain(clock);
        rig.screen.settle();
        QCOMPARE(host->bloc()->selectedCount(), 2);
        QVERIFY(waitUntil([&] { return rig.countShown(u"contentAllSelection"_s) == 2; }));
        rig.screen.grab(u"delete_selection"_s);

        // Kept and not waited for: the task goes on only when the dialog is answered. Waiting here
        // would block before confirm() could be reached.
        QCoro::Task<> pressing = host->view()->pressDelete();
        drain(clock);
        QCOMPARE(rig.dialogs.openCount(), 1);
        QCOMPARE(rig.dialogs.topDialog()->message(), u"delete_content"_s);
        rig.screen.grab(u"delete_question"_s);
        rig.dialogs.topDialog()->confirm();
        // Moved in because a task can be awaited by one owner only. It ends once the confirmed
        // deletion is through.
        QCoro::waitFor(std::move(pressing));
        drain(clock);
        rig.screen.settle();
        // One call with both ids, in list order. After it the list leaves delete mode by itself
        // and shows the four that remain.
        QCOMPARE(rig.deleted, (QList<QStringList>{{u"102"_s, u"104"_s}}));
        QVERIFY(!host->bloc()->isDeleteMode());
        QCOMPARE(content_list_rig::idsOf(host->bloc()->state().items),
            (QStringList{u"101"_s, u"103"_s, u"105"_s, u"106"_s}));
        QVERIFY(!rig.shows(u"contentAllSelectAll"_s));
        QVERIFY(rig.shows(u"contentAllSearch"_s));
        // The field was hidden during the selection, so this compares the text itself and not only
        // that the field is back.
        QCOMPARE(
            rig.screen.find(u"contentAllSearch"_s)->property("text").toString(), u"playlist"_s);
    }

    // Favourites take the other way of deleting: no selection and no question, each card's own
    // button removes its item at once.
    void deletesFavouritesOneByOne()
    {
        FakeClock clock;
        ScriptedListSource source;
        source.id = u"orvia_home"_s;
        for (int i = 1; i <= 4; ++i) {
            source.items.append(screenItem(ContentItemKind::album, QString::number(i),
                u"Album %1"_s.arg(i), Json{{"source", "TIDAL"}}));
        }
        ScreenRig rig({.orviaHome = &source});
        ContentAllScreenHost *host = rig.open({.title = u"Favourite albums"_s,
            .source = viewAllSource(u"favorite_album"_s),
            .providerKey = u"orviaHome"_s});
        QVERIFY(host);
        drain(clock);
        QVERIFY(rig.show(host));
        QVERIFY(host->isInstantDelete());

        QCoro::waitFor(host->view()->pressDelete());
        drain(clock);
        rig.screen.settle();
        QVERIFY(host->bloc()->isDeleteMode());
        // The same rows and header, each card with its delete button; "done" ends it.
        QVERIFY(rig.shows(u"contentAllCountRow"_s));
        // The delete grid is made from its own file when delete mode begins; its cards come with
        // the frames after.
        QVERIFY(waitUntil([&] { return rig.countShown(u"cardDelete"_s) == 4; }));
        QVERIFY(rig.screen.visibleTexts().contains(u"done"_s));
        rig.screen.grab(u"delete_favorites"_s);

        // Taken from the model the view draws from, so that it belongs to the card in the first
        // place on screen. contentAllItemOf leads from that value back to the item.
        const QVariant first = host->view()->visibleModel()->data(
            host->view()->visibleModel()->index(0), ContentAllListModel::FaceRole);
        // The cloud forgets it, as the list reads again once the favourite change is told.
        source.forget({u"1"_s});
        // Started first, then drained so that its work on the fake clock moves on, and only then
        // waited for.
        QCoro::Task<> deleting = host->deleteFavorite(*contentAllItemOf(first));
        drain(clock);
        QCoro::waitFor(std::move(deleting));
        drain(clock);
        rig.screen.settle();
        // The write names the source from the item's raw data, then its id, then the new rating:
        // album 1 from "TIDAL" set to 0, which takes it out of the favourites.
        QCOMPARE(rig.ratings.writes, (QStringList{u"TIDAL|1=0"_s}));
        // qtTrId gives back the id itself when no translation is loaded, so the comparison holds
        // with translations or without.
        QCOMPARE(rig.toasts.message(), qtTrId("success_remove_favorite"));
        // Unlike the playlists, this mode goes on after a deletion, so several favourites can be
        // removed in a row.
        QVERIFY(host->bloc()->isDeleteMode());
        QCOMPARE(idsOf(host->bloc()->state().items), (QStringList{u"2"_s, u"3"_s, u"4"_s}));
        rig.screen.grab(u"delete_favorites_after"_s);
        // Reads the count from the inner view of the drawn grid. The check on the bloc's items
        // would pass even if the grid still held the old cards.
        QCOMPARE(rig.screen.find(u"contentAllGrid"_s)
                     ->property("view")
                     .value<QQuickItem *>()
                     ->property("count")
                     .toInt(),
            3);
    }

    void theSortDialogReordersAFavouriteList()
    {
        FakeClock clock;
        ScriptedListSource source;
        source.id = u"orvia_home"_s;
        for (int i = 1; i <= 5; ++i)
            source.items.append(
                screenItem(ContentItemKind::track, u"t%1"_s.arg(i), u"Track %1"_s.arg(i)));
        ScreenRig rig({.orviaHome = &source});
        ContentAllScreenHost *host = rig.open({.title = u"Favourite tracks"_s,
            .source = viewAllSource(u"favorite_track"_s),
            .providerKey = u"orviaHome"_s});
        QVERIFY(host);
        drain(clock);
        QVERIFY(rig.show(host));
        QCOMPARE(host->view()->body(), ContentAllViewController::Body::TrackList);
        // The count row carries the sort button; no second one above the rows.
        QVERIFY(rig.shows(u"contentAllCountSort"_s));
        QVERIFY(!rig.shows(u"contentAllSortHeader"_s));
        QVERIFY(rig.shows(u"contentAllPlayAll"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"5 Track"_s));

        // A tap on the count row's sort button.
        QVERIFY(QMetaObject::invokeMethod(rig.screen.find(u"contentAllCountSort"_s), "tap"));
        drain(clock);
        QCOMPARE(rig.dialogs.openCount(), 1);
        rig.screen.grab(u"sort_dialog"_s);
        OrviaDialogRequest *dialog = rig.dialogs.topDialog();
        QCOMPARE(dialog->optionLabels().size(), 5);
        // Selecting only marks the option; the test confirms before it expects a new order. Option
        // 3 is the one that leads to TITLE_ASC.
        dialog->select(3);
        dialog->confirm();
        drain(clock);
        QCOMPARE(host->bloc()->state().favoriteSortSuffix, u"TITLE_ASC"_s);
        // The sort is part of what the source is asked for, so a new order means reading again
        // from offset 0. Only the start is compared, which leaves the page size open.
        QVERIFY(source.asked.last().startsWith(u"favorite_track:TITLE_ASC 0+"_s));
    }

    // A card of the list's grid and of a section's row shows the content cards' overlay while
    // hovered; its more button opens the card's sheet.
    void aCardShowsTheHoverActions_data()
    {
        // Each row runs the test below once, with a fresh rig: first for the list's grid, then for
        // a row of cards within a section.
        QTest::addColumn<bool>("sections");
        QTest::newRow("grid") << false;
        QTest::newRow("section row") << true;
    }

    void aCardShowsTheHoverActions()
    {
        QFETCH(bool, sections);
        LibraryRig library(FakeStreamerState::withLetteredAlbums(12));
        QVERIFY(library.rig.started);
        // Made before the ScreenRig, which keeps the pointer to its hover actions, so it is
        // destroyed after it.
        CardHoverRig hover({.music = &library.content});
        FakeClock clock;
        ScriptedListSource source;
        source.id = u"tidal"_s;
        const Json tidalItem = Json::object({{"source", "TIDAL"}});
        // Two kinds mixed, albums and a track, so that the search is drawn as sections. The grid
        // run opens the library's albums and does not draw these.
        source.items = {screenItem(ContentItemKind::album, u"a1"_s, u"Blue"_s, tidalItem),
            screenItem(ContentItemKind::track, u"t1"_s, u"Song one"_s, tidalItem),
            screenItem(ContentItemKind::album, u"a2"_s, u"Green"_s, tidalItem)};
        ScreenRig rig({.tidal = &source, .music = &library.content}, hover.hover.get());
        ContentAllScreenHost *host = sections ? rig.open({.title = u"Search"_s,
                                         .source = viewAllSource(u"search|jazz"_s),
                                         .providerKey = u"tidal"_s})
                                              : rig.open({.title = u"albums"_s,
                                                  .source = viewAllSource(u"albums"_s),
                                                  .providerKey = u"music"_s});
        QVERIFY(host);
        // The scripted source moves with the fake clock and the library with real time, so each
        // run needs its own way of waiting.
        if (sections)
            drain(clock);
        else
            QVERIFY(
                waitUntil([&] { return host->bloc()->isLoaded() && host->bloc()->total() == 12; }));
        QVERIFY(rig.show(host));
        QVERIFY(rig.shows(sections ? u"contentAllSectionRow"_s : u"contentAllGrid"_s));

        QQuickItem *card = rig.screen.findWhere([](QQuickItem *item) {
            return item->objectName() == u"contentItemCard"_s && item->isVisible();
        });
        QVERIFY(card);
        // No overlay may show before the pointer arrives; otherwise finding one afterwards would
        // not prove that the hover brought it.
        QVERIFY(!rig.shows(u"cardHoverActions"_s));
        QQuickItem *overlay = CardHoverRig::hoverOverCover(rig.screen, card);
        QVERIFY(overlay);
        QVERIFY(CardHoverRig::named(overlay, u"cardHoverPlay"_s));
        QQuickItem *more = CardHoverRig::named(overlay, u"cardHoverMore"_s);
        QVERIFY(more);

        hover.clickOn(rig.screen, more);
        QVERIFY(hover.popup.isOpen());
        // Compared with the title of the card that was hovered, so a sheet opened for another item
        // fails.
        QCOMPARE(hover.popup.title(), card->property("title").toString());
    }

    void showsAListOfSeveralKindsAsSections()
    {
        FakeClock clock;
        ScriptedListSource source;
        source.id = u"tidal"_s;
        // The kinds are interleaved: album, artist, track, album, track. Five items must come out
        // as three sections, so a section gathers its kind from the whole list and not only from
        // neighbours.
        source.items = {screenItem(ContentItemKind::album, u"a1"_s, u"Blue"_s),
            screenItem(ContentItemKind::artist, u"r1"_s, u"Nina"_s),
            screenItem(ContentItemKind::track, u"t1"_s, u"Song one"_s),
            screenItem(ContentItemKind::album, u"a2"_s, u"Green"_s),
            screenItem(ContentItemKind::track, u"t2"_s, u"Song two"_s)};
        ScreenRig rig({.tidal = &source});
        ContentAllScreenHost *host = rig.open({.title = u"Search"_s,
            .source = viewAllSource(u"search|jazz"_s),
            .providerKey = u"tidal"_s});
        QVERIFY(host);
        drain(clock);
        QVERIFY(rig.show(host));
        QCOMPARE(host->view()->body(), ContentAllViewController::Body::GroupedSections);
        QCOMPARE(host->sections()->count(), 3);
        // The sections body is made from its file when the list first shows sections.
        QVERIFY(waitUntil([&] { return rig.countShown(u"contentAllSectionHeader"_s) == 3; }));
        // Every section offers its view-all, with a list of its own or without.
        QCOMPARE(rig.countShown(u"sectionAction"_s), 3);
        QVERIFY(rig.screen.visibleTexts().contains(u"albums"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"tidal_tracks"_s));
        rig.screen.grab(u"sections"_s);
    }

    void theGenrePageShowsItsSectionsOrARetry()
    {
        FakeClock clock;
        ScriptedListSource tidal;
        tidal.id = u"tidal"_s;
        ScreenRig rig({.tidal = &tidal});
        ContentModule playlists;
        playlists.title = u"Jazz playlists"_s;
        playlists.rawTitle = true;
        playlists.items = {screenItem(ContentItemKind::playlist, u"p1"_s, u"Late night"_s),
            screenItem(ContentItemKind::playlist, u"p2"_s, u"Bebop"_s)};
        // Only this module gets a path, so only its header may offer a view-all. The tracks module
        // goes without one to show the difference.
        playlists.viewAll = ContentViewAll{.path = u"genres/jazz/playlists"_s};
        ContentModule tracks;
        tracks.title = u"Jazz tracks"_s;
        tracks.rawTitle = true;
        tracks.items = {screenItem(ContentItemKind::track, u"t1"_s, u"So What"_s)};
        rig.genreModules = {playlists, tracks};

        GenreDetailScreenHost *host
            = rig.screens.createGenreScreenFor(&rig.page, u"genres/jazz"_s, u"Jazz"_s, {});
        QVERIFY(host);
        drain(clock);
        // Creating the screen starts the load by itself, and the genre is asked for exactly once.
        QCOMPARE(rig.genresAsked, QStringList{u"genres/jazz"_s});
        QCOMPARE(host->sections()->count(), 2);
        // Only the section with a list of its own offers its view-all.
        QCOMPARE(host->sections()->data(
                     host->sections()->index(0), ContentAllSectionsModel::ViewAllShownRole),
            true);
        QCOMPARE(host->sections()->data(
                     host->sections()->index(1), ContentAllSectionsModel::ViewAllShownRole),
            false);

        QVERIFY(rig.screen.loadText(GenreScene, QUrl(u"qrc:/content_list_test/GenreScene.qml"_s),
            {{u"host"_s, QVariant::fromValue<QObject *>(host)}}, {1200, 760}));
        QVERIFY(rig.shows(u"genreSections"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"Jazz playlists"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"Late night"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"Jazz"_s));
        QCOMPARE(rig.countShown(u"sectionAction"_s), 1);
        // Each header is as high as its title, with a view-all or without.
        int titleAreas = 0;
        // findWhere serves as a walk over the items: the predicate always returns false, so the
        // search never stops early and its result is not used.
        rig.screen.findWhere([&titleAreas](QQuickItem *item) {
            if (item->objectName() == u"sectionTitleArea"_s && item->isVisible()) {
                ++titleAreas;
                QQuickItem *title = QmlScreenFixture::findIn(item,
                    [](QQuickItem *inner) { return inner->objectName() == u"sectionTitle"_s; });
                // A header with no title, or lower than its title, adds 100 and spoils the sum.
                // Two good headers give 2; one bad among two gives 1 + 1 + 100 = 102.
                if (!title || item->height() < title->implicitHeight())
                    titleAreas += 100;
            }
            return false;
        });
        QCOMPARE(titleAreas, 2);
        rig.screen.grab(u"genre_sections"_s);

        // A failed load (no Tidal sign-in) says so, with a retry.
        rig.genreFails = true;
        QCoro::Task<ResultValue<bool>> retrying = host->bloc()->fetch();
        drain(clock);
        // The fetch answers true even though the load failed. The failure is told by isFailed(),
        // so a caller must not read this value as success of the load.
        QCOMPARE(QCoro::waitFor(std::move(retrying)).data, std::optional(true));
        rig.screen.settle();
        QVERIFY(host->bloc()->isFailed());
        // The sections of the earlier load are dropped, so old content does not stay beside the
        // failure message.
        QCOMPARE(host->sections()->count(), 0);
        // The same item serves the failed and the empty page, so its presence alone does not tell
        // them apart. The words do: "load_failed" with "retry" here, "list_empty" without it
        // below.
        QVERIFY(rig.shows(u"genreEmpty"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"retry"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"load_failed"_s));
        QVERIFY(!rig.screen.visibleTexts().contains(u"list_empty"_s));
        rig.screen.grab(u"genre_failed"_s);

        // A genre without sections: the empty list, nothing to retry.
        rig.genreFails = false;
        rig.genreModules.clear();
        // The same host is fetched again, which shows that a later answer clears the failed state.
        QCoro::Task<ResultValue<bool>> again = host->bloc()->fetch();
        drain(clock);
        QCOMPARE(QCoro::waitFor(std::move(again)).data, std::optional(true));
        rig.screen.settle();
        QVERIFY(host->bloc()->isEmpty());
        QVERIFY(rig.shows(u"genreEmpty"_s));
        QVERIFY(rig.screen.visibleTexts().contains(u"list_empty"_s));
        QVERIFY(!rig.screen.visibleTexts().contains(u"retry"_s));
    }
};

} // namespace orvia::test

using orvia::test::ContentListScreenTest;
// The class is brought to global scope above so that its plain name can be used here. The moc file
// is included after it because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same translation unit.
ORVIA_TEST(ContentListScreenTest)
#include "content_list_screen_test.moc"
