#include "accessibility_walk.h"
#include "captured_log.h"
#include "core/busy_controller.h"
#include "core/cover_grid_store.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "fake_video_tabs_support.h"
#include "media_library/media_library_rig.h"
#include "orvia_one/features/video/bloc/video_genre_bloc.h"
#include "orvia_one/features/video/bloc/video_tabs_screen.h"
#include "orvia_one/features/video/bloc/video_tabs_view.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "route_extra_fields.h"
#include "section_alignment.h"
#include "services_streamer/streamer_test_support.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "text_layout_check.h"
#include "ui_kit/grid_columns.h"
#include "video_library_rig.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_VideoPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace streamer_test_support;

// The video tabs as the app object makes them for the media hub, over the fake streamer's
// video library.
struct VideoTabsRig : VideoLibraryRig
{
    [[nodiscard]] VideoTabsInputs inputs()
    {
        return VideoTabsInputs{.provider = videoContentProvider(content),
            .app = &app,
            .events = &events,
            .account = &app,
            .authChanges = &authChanges,
            .sections = &sections};
    }

    // The page as the video tab shows it at `size`, on its genres tab once they loaded; null
    // (the errors in `screen`) when it does not come.
    QQuickItem *showGenres(QmlScreenFixture &screen, VideoTabsScreens &screens, QSize size)
    {
        QQuickItem *page = loadHubPage(screen, screens, size, false);
        auto *tabsScreen = page ? page->property("tabsScreen").value<VideoTabsScreen *>() : nullptr;
        if (!tabsScreen)
            return nullptr;
        tabsScreen->tabs()->selectTab(VideoTabsView::Genres);
        if (!waitForFake([&] { return !tabsScreen->genres()->isLoading(); }))
            return nullptr;
        QmlScreenFixture::settle();
        return page;
    }

    // The same, with pushes going to `router`.
    [[nodiscard]] VideoTabsInputs inputs(UrlRouter *router)
    {
        VideoTabsInputs given = inputs();
        given.router = router;
        return given;
    }

    // Stands for the app's sign-in state holder: a test raises its change.
    struct AuthChanges : BlocBase
    {
        AuthChanges() : BlocBase(nullptr) { }
    };

    EventController events;
    TempPreferences prefs;
    GridColumns columns{CoverGridStore(*prefs)};
    ContentSectionServices sections{{.gridColumns = &columns}};
    FakeVideoTabsSupport app{content, &events};
    AuthChanges authChanges;

    // The video tabs page as the media hub shows it (at 1100 x 760 unless said), or as the
    // video tab does.
    QQuickItem *loadHubPage(QmlScreenFixture &screen, VideoTabsScreens &screens,
        QSize size = {1100, 760}, bool inMediaHub = true)
    {
        return screen.load(QString::fromLatin1(VideoTabsScreens::PageFile),
            {{u"videoTabsScreens"_s, QVariant::fromValue<QObject *>(&screens)},
                {u"inMediaHub"_s, inMediaHub},
                {u"gridColumns"_s, QVariant::fromValue<QObject *>(&columns)}},
            size);
    }
};

// Keeps what is pushed instead of opening it.
class PushRecorder : public UrlRouter
{
public:
    PushRecorder() : UrlRouter(createAppRouteTable(), u"/video"_s, {}) { }

    QCoro::Task<QVariant> push(QString location, QVariant extra = {}) override
    {
        pushes.append({location, extra});
        co_return QVariant();
    }

    QList<std::pair<QString, QVariant>> pushes;
};

QString viewAllPathOf(const QVariant &extra)
{
    const auto source = extraFields(extra).value(u"source"_s).value<ContentAllSource>();
    const auto *viewAll = std::get_if<ContentAllViewAll>(&source.kind);
    return viewAll ? viewAll->viewAll.path : QString();
}

ContentItem genreChip(const QString &label)
{
    for (const ContentItem &item : video_tabs_rules::genreItems()) {
        if (item.title == label)
            return item;
    }
    return {};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The media hub's video page over the fake streamer: the albums grid, the genres, the folder
// tab's empty state, the my tab's sign-in prompt.
class VideoTabsScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHubsVideoPageShowsTheLibrary()
    {
        VideoTabsRig s;
        QVERIFY(s.rig.started);
        VideoTabsScreens screens(s.inputs());
        FakeClock clock;
        QmlScreenFixture screen(u"video_tabs_"_s, clock);
        QQuickItem *page = s.loadHubPage(screen, screens);
        QVERIFY2(page, qPrintable(screen.errors));
        auto *tabsScreen = page->property("tabsScreen").value<VideoTabsScreen *>();
        QVERIFY(tabsScreen);
        QVERIFY(tabsScreen->tabs()->inMediaHub());
        const int videos = int(s.rig.fake.state().videos.size());
        QVERIFY(videos > 0);
        QVERIFY(waitForFake([&] {
            return tabsScreen->albums()->bloc()->isLoaded() && !tabsScreen->genres()->isLoading();
        }));
        QmlScreenFixture::settle();
        QCOMPARE(tabsScreen->albums()->bloc()->count(), videos);
        QVERIFY(screen.find(u"videoGrid"_s)->isVisible());
        QVERIFY(!s.rig.fake.requestsTo(u"/v1/video_albums"_s).isEmpty());
        screen.grab(u"albums"_s);

        // The genres: the 31 chips, then the library's albums.
        tabsScreen->tabs()->selectTab(VideoTabsView::Genres);
        QmlScreenFixture::settle();
        const QList<ContentModule> sections = tabsScreen->genres()->sections();
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections.at(0).items.size(), 31);
        QCOMPARE(sections.at(1).title, u"video_all"_s);
        QCOMPARE(int(sections.at(1).items.size()), std::min(videos, VideoGenreBloc::AlbumCount));
        QVERIFY(screen.find(u"videoGenreSections"_s)->isVisible());
        screen.grab(u"genres"_s);
        // The chips start where the titles start and their band ends as far in from the
        // page's right edge (it scrolls sideways).
        const QList<QQuickItem *> chips = media_library_rig::visibleNamed(page, u"sectionChip"_s);
        const QList<QQuickItem *> headers
            = media_library_rig::visibleNamed(page, u"sectionHeader"_s);
        QVERIFY(!chips.isEmpty() && !headers.isEmpty());
        QQuickItem *sectionsView = screen.find(u"videoGenreSections"_s);
        const qreal titleLeft = headers.first()->mapToScene(QPointF(0, 0)).x()
            + headers.first()->property("leftPadding").toReal();
        const qreal chipLeft = chips.first()->mapToScene(QPointF(0, 0)).x();
        QVERIFY2(qAbs(chipLeft - titleLeft) <= 0.5,
            qPrintable(
                u"the first chip starts at %1, the title at %2"_s.arg(chipLeft).arg(titleLeft)));
        QQuickItem *band = chips.first()->parentItem();
        while (band && !band->inherits("QQuickFlickable"))
            band = band->parentItem();
        QVERIFY(band);
        const qreal bandRight = band->mapToScene(QPointF(band->width(), 0)).x();
        const qreal pageRight = sectionsView->mapToScene(QPointF(sectionsView->width(), 0)).x();
        QVERIFY2(bandRight
                <= pageRight - (titleLeft - sectionsView->mapToScene(QPointF(0, 0)).x()) + 0.5,
            qPrintable(
                u"the chips' band ends at %1, the page at %2"_s.arg(bandRight).arg(pageRight)));

        // The folder browser comes later: the tab shows its empty state.
        tabsScreen->tabs()->selectTab(VideoTabsView::Folders);
        QmlScreenFixture::settle();
        QCOMPARE(media_library_rig::visibleNamed(page, u"videoPageSlotEmpty"_s).size(), 1);
        screen.grab(u"folders"_s);

        tabsScreen->tabs()->selectTab(VideoTabsView::My);
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"videoMySignIn"_s)->isVisible());
        QVERIFY(!tabsScreen->favorites());
    }

    // In the video tab at the window's sizes, the genre chips and the covers of "All videos"
    // begin where the section titles' words do, and end at least as far in from the page's
    // right edge (the chips' band scrolls sideways; the covers when scrolled to their end).
    void theGenresLineUpWithTheirTitles_data()
    {
        QTest::addColumn<QSize>("size");
        for (const UserWindowSize &size : UserWindowSizes)
            QTest::addRow("%s", size.name) << shellContentSize(size.window);
    }
    void theGenresLineUpWithTheirTitles()
    {
        QFETCH(QSize, size);
        VideoTabsRig s;
        QVERIFY(s.rig.started);
        VideoTabsScreens screens(s.inputs());
        FakeClock clock;
        QmlScreenFixture screen(u"video_tabs_"_s, clock);
        QQuickItem *page = s.showGenres(screen, screens, size);
        QVERIFY2(page, qPrintable(screen.errors));
        QQuickItem *sections = screen.find(u"videoGenreSections"_s);
        QVERIFY(sections && sections->isVisible());
        screen.grab(u"genres_%1x%2"_s.arg(size.width()).arg(size.height()));
        QStringList faults;
        for (const QString &part : {u"sectionChip"_s, u"videoAlbumCover"_s}) {
            const QString fault = sectionEdgesFault(sectionEdgesOf(sections, part));
            if (!fault.isEmpty())
                faults.append(part + u": "_s + fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The genre chips as a keyboard and a screen reader meet them in the video tab: Tab goes
    // from the section's "View all" to the first chip, each chip is a button named by its genre,
    // and Space or Enter on a chip lists its genre as a click does.
    void theGenreChipsAreReachedAndActedOnByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addRow("Space") << int(Qt::Key_Space);
        QTest::addRow("Enter") << int(Qt::Key_Return);
    }
    void theGenreChipsAreReachedAndActedOnByKeys()
    {
        QFETCH(int, key);
        VideoTabsRig s;
        QVERIFY(s.rig.started);
        PushRecorder router;
        VideoTabsScreens screens(s.inputs(&router));
        FakeClock clock;
        QmlScreenFixture screen(u"video_tabs_"_s, clock);
        QQuickItem *page
            = s.showGenres(screen, screens, shellContentSize(UserWindowSizes[1].window));
        QVERIFY2(page, qPrintable(screen.errors));
        const QList<QQuickItem *> chips = media_library_rig::visibleNamed(page, u"sectionChip"_s);
        QQuickItem *viewAll = media_library_rig::visibleNamed(page, u"sectionAction"_s).value(0);
        const QString fault = chipRowKeyFault(screen.window, page, chips, viewAll, u"ETC"_s);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTest::keyClick(&screen.window, Qt::Key(key));
        QVERIFY(waitForFake([&] { return router.pushes.size() == 1; }));
        QCOMPARE(router.pushes.at(0).first, u"/video/all"_s);
        QCOMPARE(viewAllPathOf(router.pushes.at(0).second), u"video_genre:Unknown"_s);
    }

    // Signed in, the my tab's gate makes the favourites grid, filling the tab.
    void theMyTabShowsTheFavouritesWhenSignedIn()
    {
        VideoTabsRig s;
        QVERIFY(s.rig.started);
        s.app.signedIn = true;
        VideoTabsScreens screens(s.inputs());
        FakeClock clock;
        QmlScreenFixture screen(u"video_tabs_"_s, clock);
        QQuickItem *page = s.loadHubPage(screen, screens);
        QVERIFY2(page, qPrintable(screen.errors));
        auto *tabsScreen = page->property("tabsScreen").value<VideoTabsScreen *>();
        QVERIFY(tabsScreen && tabsScreen->favorites());
        tabsScreen->tabs()->selectTab(VideoTabsView::My);
        QVERIFY(waitForFake([&] { return !tabsScreen->favorites()->bloc()->isLoading(); }));
        QmlScreenFixture::settle();
        QQuickItem *grid = screen.find(u"videoMyGrid"_s);
        QVERIFY(grid && grid->isVisible());
        QVERIFY(!screen.find(u"videoMySignIn"_s)->isVisible());
        QCOMPARE(grid->width(), screen.find(u"videoMySignIn"_s)->width());
        QVERIFY(grid->height() > 0);
        screen.grab(u"my_signed_in"_s);

        // Signing out takes the favourites grid away under the shown tab: the gate comes
        // back, and the grid going reads nothing of the list it no longer has (a QML warning
        // fails the test).
        s.app.signedIn = false;
        Q_EMIT s.authChanges.stateChanged();
        QmlScreenFixture::settle();
        QVERIFY(!tabsScreen->favorites());
        QVERIFY(screen.find(u"videoMySignIn"_s)->isVisible());
        QCOMPARE(screen.find(u"videoMyGrid"_s), nullptr);
    }

    // A genre chip lists its genre by its key, titled with its label; an album opens its page.
    void tapsOpenTheirLists_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("path");
        QTest::addRow("a movie genre") << u"Movie/SF"_s << u"video_genre:Movie/SF"_s;
        QTest::addRow("ETC is the unknown genre") << u"ETC"_s << u"video_genre:Unknown"_s;
    }
    void tapsOpenTheirLists()
    {
        QFETCH(QString, chip);
        VideoTabsRig s;
        QVERIFY(s.rig.started);
        PushRecorder router;
        // The tab keeps a reference to its inputs.
        const VideoTabsInputs inputs = s.inputs(&router);
        VideoGenreTab genres(inputs, {});
        QVERIFY(waitForFake([&genres] { return !genres.isLoading(); }));

        QVERIFY(!run(genres.tap(genreChip(chip))).failed());
        QCOMPARE(router.pushes.size(), 1);
        QCOMPARE(router.pushes.at(0).first, u"/video/all"_s);
        QTEST(viewAllPathOf(router.pushes.at(0).second), "path");
        QCOMPARE(extraFields(router.pushes.at(0).second).value(u"title"_s).toString(), chip);

        const ContentItem album{.kind = ContentItemKind::album, .id = u"a1"_s, .title = u"Live"_s};
        QVERIFY(!run(genres.tap(album)).failed());
        QCOMPARE(router.pushes.size(), 2);
        QCOMPARE(router.pushes.at(1).first, u"/video/detail"_s);
        QCOMPARE(router.pushes.at(1).second.value<ContentItem>().id, u"a1"_s);
    }

    // Each tab's first load shows the busy indicator only while that tab is the one on display
    // on the shown branch; the others load quietly, and none of them throws.
    void onlyTheShownTabsFirstLoadIsBusy()
    {
        VideoTabsRig s;
        QVERIFY(s.rig.started);
        CapturedLog log;
        FakeClock clock;
        BusyController busy(clock);
        s.app.branch = ShellBranchIndex::Video;
        s.app.signedIn = true;
        VideoTabsInputs inputs = s.inputs();
        inputs.refresh = DeviceRefreshRunner({.busy = &busy});
        VideoTabsScreens screens(inputs);
        QObject page;
        VideoTabsScreen *shown = screens.createScreen(&page, false);
        QVERIFY(shown && shown->favorites());
        // The albums tab is on display: its load alone is followed.
        QCOMPARE(busy.activeCount(), 1);
        QVERIFY(waitForFake([&] {
            return shown->albums()->bloc()->isLoaded() && !shown->genres()->isLoading()
                && shown->favorites()->bloc()->isLoaded();
        }));
        clock.settle();
        QCOMPARE(busy.activeCount(), 0);
        QCOMPARE(log.count(u"[caught]"_s), 0);
    }

    // A media-tab reload leaves a loaded grid with items alone unless it is forced.
    void aLoadedGridReloadsOnlyWhenForced()
    {
        VideoTabsRig s;
        QVERIFY(s.rig.started);
        const VideoTabsInputs inputs = s.inputs();
        VideoContentGrid grid(inputs, u"video_albums"_s, {});
        QVERIFY(waitForFake([&grid] { return grid.bloc()->isLoaded(); }));
        QVERIFY(grid.bloc()->count() > 0);
        const auto asked = [&s] { return s.rig.fake.requestsTo(u"/v1/video_albums"_s).size(); };
        const auto before = asked();

        QVERIFY(!run(grid.onMediaTabRefresh(false)).failed());
        QCOMPARE(asked(), before);
        QVERIFY(!run(grid.onMediaTabRefresh(true)).failed());
        QVERIFY(asked() > before);
    }
};

} // namespace orvia::test

using orvia::test::VideoTabsScreenTest;
ORVIA_TEST(VideoTabsScreenTest)
#include "video_tabs_screen_test.moc"
