/*
 * Starts the app once, opens a Bugs page and three Kugou pages through its router, and checks the
 * C++ object behind each of them. A helper finds the page on top by screen name and page key and
 * returns the object held in one of its properties. The test casts that to the expected type and,
 * where the route takes an argument, checks what the argument put into it.
 */
#include "app_wiring/shown_app.h"
#include "test_registry.h"

#include "data/dtos/kugou_dto.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_bloc.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_screens.h"
#include "orvia_one/features/kugou/bloc/kugou_free_listen_controller.h"
#include "orvia_one/features/kugou/bloc/kugou_profile_editor.h"
#include "orvia_one/features/kugou/bloc/kugou_quality_controller.h"
#include "orvia_one/features/kugou/bloc/kugou_sub_pages.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The shown page of `screenName` on top, once drawn, and its object made for it under
// `property`.
QObject *shownPageObject(ShownApp &shown, const QString &screenName, const char *property)
{
    PlayerAwareGoRouter &router = shown.router();
    // There are two waits: the router first has to make the screen its current page, then the
    // page's item has to appear in the scene.
    if (!shown.rig.settleUntil([&] { return router.currentPage().screen.screen == screenName; }))
        return nullptr;
    QQuickItem *page = nullptr;
    shown.rig.settleUntil([&] {
        shown.screen->settle();
        // The key is compared as well as the name, so that another page of the same screen still
        // in the scene is not taken for the one on top.
        page = shown.screen->findWhere([&](QQuickItem *item) {
            return item->property("screen").toString() == screenName && item->isVisible()
                && item->property("pageKey").toInt() == router.currentPage().key;
        });
        return page != nullptr;
    });
    // Also null when the property is missing or holds no QObject, so callers must check the
    // result.
    return page ? page->property(property).value<QObject *>() : nullptr;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The Bugs and Kugou pages as the running app opens them: each route's page is the screen
// built here, made from the route's argument by the holders the app object made.
class ServicePagesRootTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRoutesShowTheScreens()
    {
        ShownApp shown(u"service_pages_app_"_s);
        QVERIFY(shown.started);
        PlayerAwareGoRouter &router = shown.router();
        QCOMPARE(router.screenPage(u"BugsThemeScreen"_s).file,
            u"qrc:/Orvia/Features/Bugs/BugsThemePage.qml"_s);
        // Compares addresses: the page must be given the app's own kugouSubPages object, not
        // another of its type.
        QCOMPARE(router.screenPage(u"KugouQualityScreen"_s)
                     .properties.value(u"kugouSubPages"_s)
                     .value<QObject *>(),
            &shown.app->kugouSubPages());

        router.go(u"/bugs"_s);
        ContentItem theme{
            .kind = ContentItemKind::category, .id = u"bugstheme:9"_s, .title = u"Mood"_s};
        // The argument carries the theme's id and a list with that one theme, so the bloc must
        // hold one theme and have it selected.
        const auto pushingTheme = router.push(
            u"/bugs/theme"_s, themeRouteExtra(u"bugstheme:9"_s, {QVariant::fromValue(theme)}));
        auto *bloc
            = qobject_cast<BugsThemeBloc *>(shownPageObject(shown, u"BugsThemeScreen"_s, "bloc"));
        QVERIFY(bloc);
        QCOMPARE(bloc->state().themes.size(), 1);
        QCOMPARE(bloc->state().selectedTheme->id, u"bugstheme:9"_s);

        router.go(u"/kugou"_s);
        const auto pushingQuality = router.push(u"/kugou/quality"_s);
        // qobject_cast gives null for a missing object and for one of another class, so this
        // checks both.
        QVERIFY(qobject_cast<KugouQualityController *>(
            shownPageObject(shown, u"KugouQualityScreen"_s, "controller")));
        shown.screen->grab(u"quality"_s);

        const auto pushingProfile = router.push(
            u"/kugou/edit_profile"_s, QVariantMap{{u"nickname"_s, u"Lin"_s}, {u"avatar"_s, u""_s}});
        auto *editor = qobject_cast<KugouProfileEditor *>(
            shownPageObject(shown, u"KugouEditProfileScreen"_s, "editor"));
        QVERIFY(editor);
        QCOMPARE(editor->initialNickname(), u"Lin"_s);

        const ContentItem free = KugouDto::freeSongsContainer(
            std::nullopt, u"Free"_s, {Json{{"song_id", "1"}, {"song_name", "One"}}}, u"Free"_s);
        // The container is built from one song and travels whole in a QVariant; a track count of 1
        // shows that its song reached the controller.
        const auto pushingFree = router.push(u"/kugou/free_listen"_s, QVariant::fromValue(free));
        auto *listen = qobject_cast<KugouFreeListenController *>(
            shownPageObject(shown, u"KugouFreeListenScreen"_s, "controller"));
        QVERIFY(listen);
        QCOMPARE(listen->trackCount(), 1);
    }
};

ORVIA_TEST(ServicePagesRootTest)

} // namespace orvia::test

#include "service_pages_root_test.moc"
