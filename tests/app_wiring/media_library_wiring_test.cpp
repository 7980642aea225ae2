/*
 * Builds the app object on a finished start-up and follows the media library from it into routes,
 * pages and the music branch. Each test makes its own rig, runs start-up, and creates the app from
 * the dependencies that start-up produced, so no state passes between tests. Navigation and
 * coroutines finish later than the call that starts them, so the tests wait with the rig's
 * settleUntil before they look at the result.
 */
#include "co_test.h"
#include "core/detach.h"
#include "core/preference_keys.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/features/media_library/bloc/media_library_screens.h"
#include "orvia_one/features/music/bloc/music_home_view.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/features/video/bloc/video_tabs_screen.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The media library's pages as the app object makes them: the settings route shows the page,
// the tab shells get its file and maker, and the tag editor opens on the shown branch and
// hands back what was saved.
class MediaLibraryWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks the route from both ends: first the file and properties the router gives for the
    // screen name, before any navigation, then that going to the location really puts that screen
    // on top of the current branch.
    void theSettingsRouteShowsTheMediaLibraryPage()
    {
        // The rig is declared before the app so that it is destroyed after it; the app is built on
        // a raw pointer to the dependencies the rig holds.
        StartupRig rig;
        QVERIFY(!rig.run().hasFailed());
        OrviaOneLiteApp app(rig.appInputs(rig.startUp->dependencies().get()));
        PlayerAwareGoRouter &router = app.router();
        QVERIFY(app.mediaLibraryScreens());
        const UrlRouter::ScreenPage page = router.screenPage(u"SettingsMediaLibraryScreen"_s);
        QCOMPARE(page.file, QString::fromLatin1(MediaLibraryScreens::PageFile));
        // Compared by pointer: the page must be given the app's own object, not another of the
        // same type.
        QCOMPARE(page.properties.value(u"mediaLibraryScreens"_s).value<QObject *>(),
            static_cast<QObject *>(app.mediaLibraryScreens()));
        QCOMPARE(page.properties.value(u"mediaType"_s).toString(), u"MUSIC"_s);
        QCOMPARE(page.properties.value(u"networkRoute"_s).toString(),
            u"/setting/medialibrary/network"_s);

        router.go(u"/setting/medialibrary"_s);
        QVERIFY(rig.settleUntil([&] {
            PageStackNavigator *branch = currentBranchNavigator(&router);
            return branch && branch->top()
                && branch->top()->screen.screen == u"SettingsMediaLibraryScreen"_s;
        }));
    }

    void theTagEditorOpensOnTheShownBranchAndHandsBackTheSave()
    {
        StartupRig rig;
        QVERIFY(!rig.run().hasFailed());
        OrviaOneLiteApp app(rig.appInputs(rig.startUp->dependencies().get()));
        PlayerAwareGoRouter &router = app.router();
        router.go(u"/music"_s);
        // The branch navigator can still be null just after go(); it is dereferenced unchecked
        // below, so wait for it here.
        QVERIFY(rig.settleUntil([&] { return currentBranchNavigator(&router) != nullptr; }));

        const ContentItem track{.kind = ContentItemKind::track,
            .id = u"t1"_s,
            .title = u"Song"_s,
            .raw = Json{{"#abm", "Blue"}, {"#art", "Kim"}}};
        // Two levels: the outer optional stays empty until the editor has answered, the inner one
        // is empty if that answer carries no save.
        auto answer = std::make_shared<std::optional<std::optional<MusicMetaInfoSaveRequest>>>();
        // Kept in a local rather than awaited, because the answer only comes after the save made
        // further down.
        QCoro::Task<> editing = keepAnswer(
            app.mediaLibraryScreens()->showMusicMetaInfo(router.contextOf(-1), track), answer);
        PageStackNavigator *branch = currentBranchNavigator(&router);
        QVERIFY(rig.settleUntil([&] {
            return branch->top()->component
                == QUrl(QString::fromLatin1(MediaLibraryScreens::MetaInfoPageFile));
        }));
        auto *view = branch->top()->screen.arguments.value(u"view"_s).value<MusicMetaInfoView *>();
        QVERIFY(view);
        // The same call first starts editing and then saves, so the text has to be set between the
        // two.
        view->toggleEditOrSave();
        view->setFieldText(1, u" New title "_s);
        view->toggleEditOrSave();
        QVERIFY(rig.settleUntil([&] { return answer->has_value(); }));
        QVERIFY(answer->value());
        // The typed " New title " comes back without its outer spaces, while the untouched album
        // is still "Blue" from the track's "#abm".
        QCOMPARE(answer->value()->title, u"New title"_s);
        QCOMPARE(answer->value()->album, u"Blue"_s);
    }

    // With the bottom bars minimised the music branch is the media hub; its video page is the
    // video tabs, made by the app object's maker, and their media library lists "VIDEO".
    void theMediaHubsVideoPageIsTheVideoTabs()
    {
        StartupRig rig;
        QVERIFY(!rig.run().hasFailed());
        AppDependencies *root = rig.startUp->dependencies().get();
        const FlagPreferenceKey &minimize = PreferenceKeys::SettingsMinimizeBottomBars;
        detach(root->preferences().setBool(minimize, true), u"test.minimize"_s);
        // The write is detached, so wait until it reads back as true; the app built next is asked
        // for its hub at once.
        QVERIFY(rig.settleUntil([&] { return root->preferences().getBool(minimize); }));
        OrviaOneLiteApp app(rig.appInputs(root));
        QVERIFY(app.musicBranch());
        MusicVideoTabsScreen *hub = app.musicBranch()->mediaHub();
        QVERIFY(hub);
        QCOMPARE(hub->videoPage(), QUrl(QString::fromLatin1(VideoTabsScreens::PageFile)));
        const QVariantMap properties = hub->videoPageProperties();
        // The cast gives null for a missing property as well as for an object of another type, so
        // one check covers both.
        QVERIFY(qobject_cast<VideoTabsScreens *>(
            properties.value(u"videoTabsScreens"_s).value<QObject *>()));
        QCOMPARE(properties.value(u"inMediaHub"_s).toBool(), true);
        QVERIFY(properties.value(u"gridColumns"_s).value<QObject *>());
    }
};

ORVIA_TEST(MediaLibraryWiringTest)

} // namespace orvia::test

#include "media_library_wiring_test.moc"
