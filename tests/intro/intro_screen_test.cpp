/*
 * Tests the intro at three levels: its page model, its controller without a window, and the QML
 * screen driven by taps and swipes. The rig supplies the controller with real preferences, a
 * router and the suppression registry on a fake clock, and records the locations visited. Page
 * changes reach the controller either as direct calls from the step table or from the pager on
 * screen. Pressing next on the last page starts a preference write, and the search opens after it,
 * so tests settle the rig before they read the outcome. The controller lives as long as the rig's
 * page object.
 */
#include "child_items.h"
#include "core/intro_store.h"
#include "fake_clock.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/intro/bloc/intro_page_model.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// With static plugins nothing else refers to the QML modules' code, so the linker could drop it.
// The macros have to stand at global scope, outside the namespaces.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_IntroPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace intro_screen_detail {

// The intro's controller over its own preferences, a router standing on "/intro" and the
// suppression registry, with every location the router stood on.
struct IntroRig
{
    // The rig must stay where it was built: the lambda captures it, and the screens are handed the
    // addresses of its members.
    IntroRig()
    {
        // Recorded before connecting, so the list is never empty when the handler asks for its
        // last entry.
        visited.append(router->location());
        QObject::connect(router.get(), &UrlRouter::changed, router.get(), [this] {
            // A change signal that leaves the location as it was adds nothing, so the list holds
            // moves and not signals.
            if (visited.last() != router->location())
                visited.append(router->location());
        });
        screens.setInputs({.introStore = &intro, .router = router.get(), .suppression = &registry});
    }

    IntroScreenController &make()
    {
        // The page is the parent the controller is created under, and resetting it ends the
        // controller. A second call replaces the page, so a reference from an earlier call is dead
        // by then.
        page = std::make_unique<QObject>();
        return *screens.createIntroScreen(page.get());
    }

    // Lets the preference write and what waits for it run.
    void settle()
    {
        // The write is flushed first; the clock then runs the work that was waiting for it, such
        // as opening the search. The other way round, that work could still be outstanding on
        // return.
        QVERIFY(prefs.flush());
        clock.settle();
    }

    // The order of the members matters: the clock comes before the registry and the router, which
    // take it, and the preferences before the store. The page comes after all of these and so is
    // destroyed earlier, with the controller's collaborators still alive.
    FakeClock clock;
    TempPreferences prefs;
    IntroStore intro{*prefs};
    OverlaySuppressionRegistry registry{clock};
    std::unique_ptr<PlayerAwareGoRouter> router = createAppRouter(u"/intro"_s, {}, clock);
    IntroScreens screens;
    std::unique_ptr<QObject> page;
    QStringList visited;
};

// The intro's QML in an offscreen window (screenshots "intro_<name>").
struct ScreenFixture : QmlScreenFixture
{
    ScreenFixture() : QmlScreenFixture(u"intro_"_s) { }

    QQuickItem *load(IntroScreenController *controller, QSize size = {900, 640})
    {
        return QmlScreenFixture::load(u"qrc:/Orvia/Features/Intro/IntroScreen.qml"_s,
            {{u"controller"_s, QVariant::fromValue<QObject *>(controller)}}, size);
    }

    // A drag across the pager, the width of the window less a margin: -1 leftwards (to the
    // next page), +1 rightwards.
    void swipe(int direction)
    {
        const int y = window.height() / 3;
        // In a window 900 wide, a leftward drag runs from 880 to 20 and a rightward one from 20 to
        // 880.
        const int from = direction < 0 ? window.width() - 20 : 20;
        const int to = direction < 0 ? 20 : window.width() - 20;
        QTest::mousePress(&window, Qt::LeftButton, {}, {from, y});
        // Many small moves make the pager see a drag instead of a jump. Multiplying before
        // dividing keeps rounding errors from adding up: leftwards the first step is 880 - 860 /
        // 20 = 837, and step 20 lands exactly on the end.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&window, {from + (to - from) * step / 20, y});
        QTest::mouseRelease(&window, Qt::LeftButton, {}, {to, y});
        settle();
    }

    // The first object named `name` of the screen: items through the visual tree (the pager's
    // pages are no QObject children of it), other objects below their item.
    QObject *find(const QString &name) const { return root ? findIn(root.get(), name) : nullptr; }
    // Null both when nothing has the name and when the object found is no item, such as an
    // animation.
    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(find(name)); }

    // The texts of the Text items named `name`, in tree order.
    QStringList texts(const QString &name) const
    {
        // A screen has to be loaded before this is called.
        QStringList out;
        collectTexts(root.get(), name, out);
        return out;
    }

    static QObject *findIn(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return item;
        // Direct children only: this catches objects that are no items, such as the page turn
        // animation, at their own level. Deeper levels are left to the recursion, which follows
        // the visual tree and keeps the search order.
        if (QObject *own = item->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
            return own;
        for (QQuickItem *child : childItemsOf(item)) {
            if (QObject *found = findIn(child, name))
                return found;
        }
        return nullptr;
    }

    // Does not stop at a match, unlike the search above. A parent is added before its children, so
    // the titles come out page by page.
    static void collectTexts(QQuickItem *item, const QString &name, QStringList &out)
    {
        if (item->objectName() == name)
            out.append(item->property("text").toString());
        for (QQuickItem *child : childItemsOf(item))
            collectTexts(child, name, out);
    }
};

} // namespace intro_screen_detail

using namespace intro_screen_detail;

class IntroScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesInOrder()
    {
        IntroPageModel model;
        // Checks the model's consistency on construction and again on its change signals, beside
        // the values compared below.
        QAbstractItemModelTester tester(&model);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(0), IntroPageModel::TitleKeyRole),
            QVariant(u"tutorial_title_1"_s));
        QCOMPARE(model.data(model.index(1), IntroPageModel::SubtitleKeyRole),
            QVariant(u"tutorial_sub_title_2"_s));
        QCOMPARE(model.data(model.index(1), IntroPageModel::PictureRole),
            QVariant(u"assets/images/png/intro_img2.png"_s));
    }

    // Each step: "next", "shown <page>" (the pager shows a page) or "turned" (its turn ended).
    void nextFollowsThePageOnScreen_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("seen");
        QTest::addColumn<QStringList>("visited");
        QTest::addColumn<bool>("turning");

        const QStringList stays{u"/intro"_s};
        const QStringList finished{u"/intro"_s, u"/search"_s};
        QTest::addRow("next on the first page turns and marks nothing")
            << QStringList{u"next"_s} << false << stays << true;
        QTest::addRow("next pressed again while the turn is under way")
            << QStringList{u"next"_s, u"next"_s} << false << stays << true;
        QTest::addRow("swiped to the second page: next finishes at once")
            << QStringList{u"shown 1"_s, u"next"_s} << true << finished << false;
        // The full round trip: next aims at page 1, the pager reports that page, the turn ends,
        // and the second next is then on the last page and finishes.
        QTest::addRow("turned by next, then next finishes") << QStringList{u"next"_s, u"shown 1"_s,
            u"turned"_s, u"next"_s} << true << finished << false;
        QTest::addRow("swiped there and back: next turns again")
            << QStringList{u"shown 1"_s, u"shown 0"_s, u"next"_s} << false << stays << true;
        // Pages 0 and 1 exist. The reports of 2 and -1 leave the current page at 0, so next turns
        // towards 1 and does not finish.
        QTest::addRow("a page that does not exist is ignored")
            << QStringList{u"shown 2"_s, u"shown -1"_s, u"next"_s} << false << stays << true;
        QTest::addRow("pressed twice on the last page: one search")
            << QStringList{u"shown 1"_s, u"next"_s, u"next"_s} << true << finished << false;
    }

    void nextFollowsThePageOnScreen()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, seen);
        QFETCH(QStringList, visited);
        QFETCH(bool, turning);
        IntroRig rig;
        IntroScreenController &intro = rig.make();
        for (const QString &step : std::as_const(steps)) {
            // Anything but "next" and "turned" is read as a page report: "shown -1" gives the part
            // after the space, -1.
            if (step == u"next"_s)
                intro.next();
            else if (step == u"turned"_s)
                intro.turnFinished();
            else
                intro.pageShown(step.section(u' ', 1).toInt());
        }
        rig.settle();
        QCOMPARE(rig.intro.seen(), seen);
        QCOMPARE(rig.visited, visited);
        QCOMPARE(intro.isTurning(), turning);
        // The target means something during a turn, so it is compared in those rows alone.
        if (turning)
            QCOMPARE(intro.turnTarget(), intro.currentPage() + 1);
    }

    // The preference is written before the search opens; a screen gone meanwhile opens nothing.
    void closedWhileFinishingOpensNothing()
    {
        IntroRig rig;
        IntroScreenController &intro = rig.make();
        intro.pageShown(1);
        intro.next();
        // Destroys the controller between the press and the end of the write. The write still
        // completes, so the intro counts as seen, but nobody is left to open the search.
        rig.page.reset();
        rig.settle();
        QVERIFY(rig.intro.seen());
        QCOMPARE(rig.visited, QStringList{u"/intro"_s});
    }

    void holdsTheIntroKeyForItsLifetime()
    {
        IntroRig rig;
        QVERIFY(!rig.registry.contains(u"intro"_s));
        // No QML is loaded here: creating the controller takes the key, and destroying its page
        // gives it back.
        rig.make();
        QVERIFY(rig.registry.contains(u"intro"_s));
        rig.page.reset();
        QVERIFY(!rig.registry.contains(u"intro"_s));
    }

    void screenShowsThePagesAndFollowsTheSwipe()
    {
        IntroRig rig;
        IntroScreenController &intro = rig.make();
        // Declared after the rig, so the window and its items go before the controller they use.
        ScreenFixture screen;
        QVERIFY(screen.load(&intro));

        // Both pages exist from the start, hence two titles at once. The texts are the translation
        // keys themselves.
        QCOMPARE(screen.texts(u"introTitle"_s),
            (QStringList{u"tutorial_title_1"_s, u"tutorial_title_2"_s}));
        QCOMPARE(screen.texts(u"introSubtitle"_s).first(), u"tutorial_sub_title_1"_s);
        auto *picture = screen.item(u"introPicture"_s);
        QVERIFY(picture);
        QCOMPARE(picture->width(), 320.0);
        QCOMPARE(
            picture->property("source").toUrl(), QUrl(u"qrc:/assets/images/png/intro_img1.png"_s));
        // Decoded off the GUI thread.
        QTRY_COMPARE_WITH_TIMEOUT(
            picture->property("status").toInt(), 1, scaledMs(15'000)); // Image.Ready
        auto *firstDot = screen.item(u"introDot0"_s);
        auto *secondDot = screen.item(u"introDot1"_s);
        QVERIFY(firstDot && secondDot);
        QCOMPARE(firstDot->property("color").value<QColor>(), QColor(0xB1, 0x86, 0x58));
        QVERIFY(secondDot->property("color").value<QColor>() != QColor(0xB1, 0x86, 0x58));
        screen.grab(u"page1"_s, AppLocale(u"en"_s, u"US"_s));
        screen.grab(u"page1_ko"_s, AppLocale(u"ko"_s, u"KR"_s));

        // Next on the first page turns the pager towards the second page.
        auto *next = screen.item(u"introNext"_s);
        QVERIFY(next);
        QMetaObject::invokeMethod(next, "tap");
        auto *turn = screen.find(u"introPageTurn"_s);
        QVERIFY(turn);
        QVERIFY(turn->property("running").toBool());
        // Jumps the animation to its end, so the test need not wait for it in real time. The
        // checks after it show that the pager reported both the new page and the end of the turn.
        QMetaObject::invokeMethod(turn, "complete");
        screen.settle();
        QCOMPARE(intro.currentPage(), 1);
        QVERIFY(!intro.isTurning());
        QCOMPARE(secondDot->property("color").value<QColor>(), QColor(0xB1, 0x86, 0x58));
        // Reaching the last page is not enough to count as seen; that takes one more press of
        // next.
        QVERIFY(!rig.intro.seen());
        screen.grab(u"page2"_s, AppLocale(u"en"_s, u"US"_s));

        // Swipes back and forth: the button follows them.
        screen.swipe(+1);
        QCOMPARE(intro.currentPage(), 0);
        screen.swipe(-1);
        QCOMPARE(intro.currentPage(), 1);
        // The swipes ended on the second page, so this tap finishes the intro instead of turning.
        QMetaObject::invokeMethod(next, "tap");
        rig.settle();
        QVERIFY(rig.intro.seen());
        QCOMPARE(rig.visited, (QStringList{u"/intro"_s, u"/search"_s}));
    }
};

ORVIA_TEST(IntroScreenTest)

} // namespace orvia::test

#include "intro_screen_test.moc"
