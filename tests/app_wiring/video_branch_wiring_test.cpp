#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/features/video/bloc/video_genre_bloc.h"
#include "orvia_one/features/video/bloc/video_tabs_screen.h"
#include "orvia_one/features/video/bloc/video_tabs_view.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "shown_app.h"
#include "shown_video_tabs.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

QStringList titlesOf(const QList<ContentItem> &items)
{
    QStringList titles;
    for (const ContentItem &item : items)
        titles.append(item.title);
    return titles;
}

QStringList videoAlbumTitles(const QList<Json> &videos)
{
    QStringList titles;
    for (const Json &video : videos)
        titles.append(QString::fromStdString(video.value("#abm", std::string())));
    return titles;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The video branch in the running app: its root page is the video tabs on their own, over the
// streamer's video library, and selecting the branch again reloads the page shown.
class VideoBranchWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theVideoBranchShowsTheVideoTabs()
    {
        ShownApp shown(u"app_video_"_s);
        QVERIFY(shown.started);
        VideoTabsScreen *tabs = shownVideoTabs(shown);
        QVERIFY(tabs);
        QCOMPARE(shown.router().currentBranch(), int(ShellBranchIndex::Video));
        QVERIFY(!tabs->tabs()->inMediaHub());

        ContentAllBloc *albums = tabs->albums()->bloc();
        shown.screen->settle();
        QStringList shownTitles = titlesOf(albums->state().items.toList());
        QStringList libraryTitles = videoAlbumTitles(shown.streamer.state().videos);
        shownTitles.sort();
        libraryTitles.sort();
        QCOMPARE(shownTitles, libraryTitles);
        QVERIFY(shown.screen->findWhere([](QQuickItem *item) {
            return item->objectName() == u"videoTabBar"_s && item->isVisible();
        }));
        QVERIFY(shown.screen->findWhere([](QQuickItem *item) {
            return item->objectName() == u"videoGrid"_s && item->isVisible();
        }));
        shown.screen->grab(u"albums"_s);

        // The genres page reloads on every media-tab refresh, so a re-selection shows at the
        // streamer.
        tabs->tabs()->selectTab(VideoTabsView::Genres);
        QVERIFY(shown.rig.settleUntil([&] { return !tabs->genres()->isLoading(); }));
        shown.screen->settle();
        QVERIFY(!tabs->genres()->sections().isEmpty());
        shown.screen->grab(u"genres"_s);
        const auto asked = [&] { return shown.streamer.requestsTo(u"/v1/video_albums"_s).size(); };
        const auto before = asked();

        MainShellController *shell = nullptr;
        QVERIFY(shown.screen->findWhere([&shell](QQuickItem *item) {
            shell = item->property("shell").value<MainShellController *>();
            return shell != nullptr;
        }));
        shell->openServiceBranch(ShellBranchIndex::Video);
        QVERIFY(shown.rig.settleUntil([&] { return asked() > before; }));
        QCOMPARE(tabs->tabs()->currentTab(), int(VideoTabsView::Genres));
    }

    // On the albums tab a video album's card (the streamer marks it a playlist) opens its page
    // on the video branch, and back returns to the tab.
    void aVideoAlbumsCardOpensItsPage()
    {
        ShownApp shown(u"app_video_"_s);
        QVERIFY(shown.started);
        VideoTabsScreen *tabs = shownVideoTabs(shown, 1);
        QVERIFY(tabs);
        // The grid lays out its cards after the list has loaded: wait for the card's title.
        QQuickItem *album = nullptr;
        QVERIFY(shown.rig.settleUntil([&] {
            shown.screen->settle();
            album = shown.screen->findWhere([](QQuickItem *item) {
                return item->inherits("QQuickText") && item->isVisible()
                    && item->property("text").toString() == u"Live at the Harbour"_s;
            });
            return album != nullptr;
        }));
        shown.click(album);
        QVERIFY(shown.shownPage(u"DetailScreen"_s, "detailScreens"));
        QCOMPARE(shown.router().path(), u"/video/detail"_s);
        QCOMPARE(shown.router().currentBranch(), int(ShellBranchIndex::Video));
        shown.screen->grab(u"album_page"_s);

        shown.router().back();
        QVERIFY(shown.rig.settleUntil([&] { return shown.router().path() == u"/video"_s; }));
    }
};

ORVIA_TEST(VideoBranchWiringTest)

} // namespace orvia::test

#include "video_branch_wiring_test.moc"
