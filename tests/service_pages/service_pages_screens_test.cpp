/*
 * Loads the QML screens for the Bugs themes and for the Kugou profile, quality and free-listen
 * pages, and checks which items are visible in each state. A test brings its bloc or controller to
 * a state, loads the screen through QmlScreenFixture with that object as a property, looks items
 * up by name and saves a picture with grab(). After a later change of state the screen needs
 * settle() before it is looked at again. The state holder is declared before the fixture, so the
 * screen is destroyed while the object it is bound to still exists.
 */
#include "accessibility_walk.h"
#include "fake_bugs_theme_support.h"
#include "kugou_pages_rig.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include "data/dtos/kugou_dto.h"
#include "models/content_module.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_bloc.h"
#include "orvia_one/features/kugou/bloc/kugou_free_listen_controller.h"
#include "orvia_one/features/kugou/bloc/kugou_profile_editor.h"
#include "orvia_one/features/kugou/bloc/kugou_quality_controller.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace kugou_pages_rig;

const QString BugsScreen = u"qrc:/Orvia/Features/Bugs/BugsThemeScreen.qml"_s;
const QString KugouFolder = u"qrc:/Orvia/Features/Kugou/"_s;

// Answers with the same three tags for any theme but a broken one. The throw happens inside a
// coroutine, so it reaches whoever awaits the task and not the caller that starts it.
QCoro::Task<QList<ContentItem>> tagsOf(ContentViewAll link)
{
    if (link.path.endsWith(u"broken"_s))
        throw std::runtime_error("gone");

    QList<ContentItem> tags;
    for (const QString &title : {u"Rainy day"_s, u"Coffee break"_s, u"Late night drive"_s})
        tags.append(ContentItem{.kind = ContentItemKind::category, .id = title, .title = title});
    co_return tags;
}

// The code ends up in both the id and the view-all path: T2 gives "bugstheme:T2" and
// "bugs|theme|T2". The path's ending is what the fake load goes by, so the codes slow and broken
// choose its behaviour.
ContentItem screenTheme(const QString &code, const QString &title)
{
    ContentItem item{
        .kind = ContentItemKind::category, .id = u"bugstheme:"_s + code, .title = title};
    item.raw = Json{{"_viewAllPath", ("bugs|theme|" + code).toStdString()}};
    return item;
}

QVariantMap with(const char *name, QObject *object)
{
    // Holds the bare pointer without owning it, so the object must outlive the loaded screen.
    return {{QString::fromLatin1(name), QVariant::fromValue(object)}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The four screens drawn offscreen over their state holders: what they show in each state,
// saved as pictures to look at.
class ServicePagesScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bugsThemeScreen()
    {
        // The third theme's tags are not answered while the screen is looked at.
        const Completer<QList<ContentItem>> pending;
        FakeBugsThemeSupport lists;
        lists.answer = [pending](ContentViewAll link) {
            return link.path.endsWith(u"slow"_s) ? pending.future() : tagsOf(std::move(link));
        };
        // The last argument names the theme to open on; T2 is the second, so chip 1 is the
        // selected one.
        BugsThemeBloc bloc({.services = &lists},
            {screenTheme(u"T1"_s, u"Mood"_s), screenTheme(u"T2"_s, u"Exercise and sport"_s),
                screenTheme(u"slow"_s, u"Slow"_s), screenTheme(u"broken"_s, u"Broken"_s)},
            u"bugstheme:T2"_s);
        QCoro::waitFor(bloc.untilSettled());
        QmlScreenFixture screen(u"service_pages_"_s);
        QVERIFY2(screen.load(BugsScreen, with("bloc", &bloc)), qPrintable(screen.errors));
        QVERIFY(screen.find(u"bugsThemeTags"_s)->isVisible());
        const QStringList texts = screen.visibleTexts();
        QVERIFY(texts.contains(u"#Coffee break"_s));
        QVERIFY(texts.contains(u"Exercise and sport"_s));
        QVERIFY(screen.find(u"bugsThemeChip1"_s)->property("selected").toBool());
        screen.grab(u"bugs_theme"_s);

        bloc.blocToSelectTheme(2);
        // Only settle() here: untilSettled() would wait for the tags that are being held back.
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"bugsThemeSkeleton"_s)->isVisible());
        QVERIFY(!screen.find(u"bugsThemeTags"_s)->isVisible());
        screen.grab(u"bugs_theme_loading"_s);

        // Moves on while the third theme's load is still open; the failure shown must come from
        // the fourth.
        bloc.blocToSelectTheme(3);
        QCoro::waitFor(bloc.untilSettled());
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"bugsThemeFailed"_s)->isVisible());
        QVERIFY(!screen.find(u"bugsThemeTags"_s)->isVisible());
        screen.grab(u"bugs_theme_failed"_s);
        // Answers the held load before the bloc goes, so it is not left waiting.
        pending.complete({});
    }

    void kugouEditProfileScreen()
    {
        AccountRig a;
        QTemporaryDir folder;
        QVERIFY(writeImage(folder.filePath(u"a.png"_s), QSize(300, 300), "PNG"));
        // The chooser stands in for the file dialog and hands back the image written above,
        // whatever it is asked for.
        KugouProfileEditor editor({.account = a.port,
                                      .clock = &Clock::instance(),
                                      .chooser =
                                          [&folder](ImageFileRequest) {
                                              // The path comes in as a parameter, which is copied
                                              // into the coroutine. A capture would belong to the
                                              // temporary lambda and be gone if the coroutine ran
                                              // on after a suspension.
                                              return [](QString path) -> QCoro::Task<QString> {
                                                  co_return path;
                                              }(folder.filePath(u"a.png"_s));
                                          }},
            a.user);
        QmlScreenFixture screen(u"service_pages_"_s);
        QVERIFY2(
            screen.load(KugouFolder + u"KugouEditProfileScreen.qml"_s, with("editor", &editor)),
            qPrintable(screen.errors));
        QCOMPARE(screen.find(u"kugouProfileNickname"_s)->property("text").toString(), u"Lin"_s);
        QVERIFY(!screen.find(u"kugouProfileAvatarImage"_s)->isVisible());
        // A screen reader names Done and the picture to change.
        const QStringList unnamed = unnamedInteractiveItems(screen.root.get());
        // The joined names become the failure message, so a failing run tells which items lack
        // one.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"; "_s)));
        screen.grab(u"kugou_edit_profile"_s);

        QCoro::waitFor(editor.pickAvatar());
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"kugouProfilePicked"_s)->isVisible());
        screen.find(u"kugouProfileNickname"_s)->setProperty("text", u"Mei"_s);
        screen.grab(u"kugou_edit_profile_picked"_s);
    }

    void kugouQualityScreen()
    {
        AccountRig a({membership(u"auru_pro"_s)});
        a.r.streamer.route(streamer_port::Control, "POST", u"/get_kugou_quality_setting"_s,
            TestHttpServer::json(200, js("{'data':{'quality':3}}")));
        NotedPageReports reports;
        KugouAccountPort port = a.port;
        port.reports = &reports;
        KugouQualityController controller(
            {.account = port, .controlApiBase = a.base(), .clock = &Clock::instance()});
        // Opened before the screen is loaded, so the first drawing already has the streamer's
        // setting.
        QCoro::waitFor(controller.open());
        QmlScreenFixture screen(u"service_pages_"_s);
        QVERIFY2(screen.load(KugouFolder + u"KugouQualityScreen.qml"_s,
                     with("controller", &controller), {600, 760}),
            qPrintable(screen.errors));
        // Pro leaves qualities 0 and 1 uncovered, and their previews show; 2 is the first covered
        // one and has none. The check mark follows the streamer's 3.
        QVERIFY(screen.find(u"kugouQualityPreview0"_s)->isVisible());
        QVERIFY(screen.find(u"kugouQualityPreview1"_s)->isVisible());
        QVERIFY(!screen.find(u"kugouQualityPreview2"_s)->isVisible());
        QVERIFY(screen.find(u"kugouQualityChecked3"_s)->isVisible());
        QVERIFY(!screen.find(u"kugouQualityChecked2"_s)->isVisible());
        QVERIFY(screen.visibleTexts().contains(u"原生无损DSD硬解 听见音乐细节"_s));
        screen.grab(u"kugou_quality"_s);
    }

    void kugouFreeListenScreen()
    {
        QList<Json> songs;
        for (int i = 1; i <= 4; ++i)
            songs.append(Json{{"song_id", std::to_string(i)},
                {"song_name", "Free song " + std::to_string(i)}, {"singer_name", "Singer"},
                {"quality_label", "hires"}});
        // The songs come with the container, so the controller needs no inputs to show them.
        KugouFreeListenController controller(
            {}, KugouDto::freeSongsContainer(std::nullopt, u"Free"_s, songs, u"Free"_s));
        // Made before the screen, which goes first.
        KugouFreeListenController none({}, KugouDto::freeSongsContainer(std::nullopt, {}, {}, {}));
        QmlScreenFixture screen(u"service_pages_"_s);
        QVERIFY2(screen.load(KugouFolder + u"KugouFreeListenScreen.qml"_s,
                     with("controller", &controller), {900, 1500}),
            qPrintable(screen.errors));
        QQuickItem *discs = screen.find(u"kugouFreeListenDiscs"_s);
        QVERIFY(discs && discs->isVisible());
        QCOMPARE(discs->height(), qreal(320));
        QVERIFY(!screen.find(u"kugouFreeListenEmpty"_s)->isVisible());
        QVERIFY(screen.visibleTexts().contains(u"Free song 1"_s));
        // The two pictures of the quality panel share its width 4 : 6.
        const qreal other = screen.find(u"kugouFreeListenSpecOther"_s)->width();
        const qreal kugou = screen.find(u"kugouFreeListenSpecKugou"_s)->width();
        // Two widths of 0 would pass the ratio check below.
        QVERIFY(other > 0);
        // Multiplied crosswise to avoid a division: widths of 200 and 300 give 1200 on both sides.
        // Rounding absorbs fractions of a pixel.
        QCOMPARE(qRound(kugou * 4), qRound(other * 6));
        screen.grab(u"kugou_free_listen"_s);

        QVERIFY2(screen.load(KugouFolder + u"KugouFreeListenScreen.qml"_s,
                     with("controller", &none), {300, 700}),
            qPrintable(screen.errors));
        QVERIFY(screen.find(u"kugouFreeListenEmpty"_s)->isVisible());
        screen.grab(u"kugou_free_listen_empty"_s);
    }
};

ORVIA_TEST(ServicePagesScreensTest)

} // namespace orvia::test

#include "service_pages_screens_test.moc"
