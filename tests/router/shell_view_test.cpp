/*
 * Drives a real router and checks that the QML StackViews follow its page stacks, by looking at
 * the resulting item tree. ShellViewFixture loads ShellView.qml into a window and gives the router
 * a fake clock; the tests then navigate through that router and find StackViews, pages and
 * controls by object name. Index -1 stands for the root stack, 0 and up for a branch. A test that
 * uses the fixture checks its root item first, since that is null when the QML could not be
 * created.
 */
#include "captured_log.h"
#include "child_items.h"
#include "core/detach.h"
#include "fake_clock.h"
#include "orvia_one/router/keyboard_dismiss_observer.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/pc_shell_content_scope.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/window_frame_wait.h"
#include "screenshot.h"
#include "test_registry.h"
#include "ui_kit/app_clock.h"

#include <QCoreApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The remote-control page is built from the kit's controls.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// ShellView from the source folder in an offscreen window, following a real router.
class ShellViewFixture
{
public:
    // The router exists before the QML is loaded, so the view starts from a router already at
    // `initialLocation`. On failure the constructor returns early, with `root` null and the reason
    // in `errors`.
    explicit ShellViewFixture(
        const QString &initialLocation, QList<NavigatorObserver *> observers = {})
        : router(createAppRouter(initialLocation, observers, clock))
    {
        // Tests count on this size: 900 is the widest window with the collapsed navigation, and
        // the remote control's panel is compared with fixed coordinates.
        window.resize(900, 600);
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Pages are given Clock::instance(); the fixture's fake `clock` goes to the router.
        AppClock::install(engine, Clock::instance());
        const QUrl url = QUrl::fromLocalFile(
            QStringLiteral(QT_TESTCASE_SOURCEDIR "/../app/orvia_one/router/qml/ShellView.qml"));
        // A local file is compiled synchronously, so the component can be used right away, without
        // waiting for its status to change.
        QQmlComponent component(&engine, url);
        // Initial properties are in place before the view's bindings are first evaluated, so no
        // binding sees a missing router. The pointer is wrapped as a plain QObject *.
        QObject *created = component.createWithInitialProperties(
            {{u"router"_s, QVariant::fromValue<QObject *>(router.get())}});
        if (!created) {
            errors = component.errorString();
            return;
        }
        root.reset(qobject_cast<QQuickItem *>(created));
        // A visual parent neither sizes nor owns its child. The size is therefore set by hand,
        // here and again by any test that resizes the window, and `root` stays the owner.
        root->setSize(window.size());
        root->setParentItem(window.contentItem());
        window.show();
        settle();
    }

    // The item tree goes first, while the window it hangs in, the engine that made it and the
    // router it reads are still alive.
    ~ShellViewFixture() { root.reset(); }

    // Lets queued work finish. processEvents() alone does not deliver deleteLater() requests when
    // no event loop is running, so these are sent explicitly, for all objects; otherwise removed
    // pages could linger in the item tree.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The StackView that follows page stack `index` (-1: root); a branch's is looked for in the
    // shell page the root stack shows.
    QQuickItem *stack(int index) const
    {
        // A branch's stack is found only while the shell is the root stack's current page. With
        // the player on top, stack(0) is null even if the shell still lies below it.
        QQuickItem *rootStack = find(root.get(), u"pageStack-1"_s);
        if (index < 0)
            return rootStack;
        return find(currentItem(rootStack), u"pageStack%1"_s.arg(index));
    }

    // Passes null through, so lookups can be chained without a check at each step.
    static QQuickItem *currentItem(QQuickItem *stackView)
    {
        return stackView ? stackView->property("currentItem").value<QQuickItem *>() : nullptr;
    }

    // Gives -1 for a missing stack, which keeps it apart from an empty one with depth 0.
    static int depth(QQuickItem *stackView)
    {
        return stackView ? stackView->property("depth").toInt() : -1;
    }

    // The screen name shown by the current page of stack `index`.
    QString shownScreen(int index) const
    {
        QQuickItem *item = currentItem(stack(index));
        return item ? item->property("screen").toString() : QString();
    }

    // Settles first, so that the picture shows the state after pending events. The file name gets
    // the prefix "router_": "home" is saved as "router_home".
    QImage grab(const QString &name)
    {
        settle();
        QImage image = window.grabWindow();
        saveScreenshot(image, u"router_"_s + name);
        return image;
    }

    // Depth-first search that starts with `item` itself and returns the first match. It follows
    // the visual tree, so it also reaches items whose QObject parent lies elsewhere. Hidden items
    // count too: tests find a branch stack and then check that it is not visible.
    static QQuickItem *find(QQuickItem *item, const QString &name)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : childItemsOf(item)) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }

    // Declared before the router, which is constructed with it; members are destroyed in reverse
    // order, so the clock also outlives the router.
    FakeClock clock;
    std::unique_ptr<PlayerAwareGoRouter> router;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    QString errors;
};

class ShellViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Walks one router through pushes, a go, a pop and a branch switch. The pushes are checked
    // without settling, so a StackView must have changed by the time pushLocation() returns.
    void stacksFollowTheRouter()
    {
        ShellViewFixture shell(u"/home"_s);
        QVERIFY2(shell.root, qPrintable(shell.errors));
        QCOMPARE(ShellViewFixture::depth(shell.stack(-1)), 1);
        QCOMPARE(shell.shownScreen(0), u"HomeScreen"_s);
        shell.grab(u"home"_s);

        shell.router->pushLocation(u"/home/all"_s, viewAllRouteExtra({}, u"Recently played"_s));
        QCOMPARE(ShellViewFixture::depth(shell.stack(0)), 2);
        QCOMPARE(shell.shownScreen(0), u"ContentAllScreen"_s);
        QQuickItem *page = ShellViewFixture::currentItem(shell.stack(0));
        QCOMPARE(page->property("location").toString(), u"/home/all"_s);
        QVERIFY(page->property("parametersText").toString().contains(u"Recently played"_s));

        // The player lies on the root stack above the shell.
        shell.router->pushLocation(u"/player?tab=1"_s);
        QCOMPARE(ShellViewFixture::depth(shell.stack(-1)), 2);
        QCOMPARE(shell.shownScreen(-1), u"PlayerScreen"_s);

        // Going elsewhere takes the player down and shows the settings branch.
        shell.router->go(u"/setting/audio"_s);
        shell.clock.settle();
        QCOMPARE(ShellViewFixture::depth(shell.stack(-1)), 1);
        // The pointer is tested first, so a missing branch stack fails the comparison instead of
        // being dereferenced.
        QCOMPARE(shell.stack(16) && shell.stack(16)->isVisible(), true);
        QCOMPARE(shell.shownScreen(16), u"AudioSettingScreen"_s);
        QVERIFY(!shell.stack(0)->isVisible());
        // The hidden home branch keeps both its pages. That is why goBranch(0) at the end shows
        // ContentAllScreen and not HomeScreen.
        QCOMPARE(ShellViewFixture::depth(shell.stack(0)), 2);

        // A pop goes back down the branch's StackView.
        shell.router->pushLocation(u"/setting/hw_equalizer?dsp=1"_s);
        QCOMPARE(shell.shownScreen(16), u"HwEqualizerScreen"_s);
        shell.router->pop();
        QCOMPARE(ShellViewFixture::depth(shell.stack(16)), 1);
        QCOMPARE(shell.shownScreen(16), u"AudioSettingScreen"_s);

        shell.router->goBranch(0);
        QCOMPARE(shell.shownScreen(0), u"ContentAllScreen"_s);
        QVERIFY(shell.stack(0)->isVisible());
    }

    // Branch 16 has not been shown before, so its StackView has to open with the right page
    // without any settling in between.
    void aBranchShownFirstOpensAtOnce()
    {
        ShellViewFixture shell(u"/home"_s);
        QVERIFY2(shell.root, qPrintable(shell.errors));
        shell.router->goBranch(16);
        QCOMPARE(shell.shownScreen(16), u"SettingsScreen"_s);
        shell.grab(u"setting_branch"_s);
        shell.router->go(u"/setting/hw_equalizer?dsp=1"_s);
        QCOMPARE(shell.shownScreen(16), u"HwEqualizerScreen"_s);
        // go() replaces the branch's pages where a push would add one: SettingsScreen is gone, so
        // the depth is 1 and not 2.
        QCOMPARE(ShellViewFixture::depth(shell.stack(16)), 1);
    }

    void overlaysNotFoundAndTheEmptyBox()
    {
        ShellViewFixture player(u"/player?tab=2"_s);
        QVERIFY2(player.root, qPrintable(player.errors));
        QCOMPARE(player.shownScreen(-1), u"PlayerScreen"_s);
        // Started at /player, the router has no shell page below, so there is no branch stack to
        // find.
        QCOMPARE(player.stack(0), nullptr);
        player.grab(u"player"_s);

        // Held by pointer so that the capture can end right after the router is built for an
        // unknown location, while `missing` lives on; a block around both would end the fixture
        // too.
        auto quiet = std::make_unique<CapturedLog>();
        ShellViewFixture missing(u"/nowhere"_s);
        quiet.reset();
        QVERIFY2(missing.root, qPrintable(missing.errors));
        QQuickItem *notFound = ShellViewFixture::currentItem(missing.stack(-1));
        QVERIFY(ShellViewFixture::find(notFound, u"notFoundLocation"_s));
        QCOMPARE(notFound->property("location").toString(), u"/nowhere"_s);
        missing.grab(u"not_found"_s);
        // Emits the button's signal by name, which needs neither a position nor a mouse event.
        QMetaObject::invokeMethod(ShellViewFixture::find(notFound, u"notFoundHome"_s), "clicked");
        QCOMPARE(missing.router->location(), u"/home"_s);

        ShellViewFixture empty(u"/library/folder_content_add"_s);
        QVERIFY2(empty.root, qPrintable(empty.errors));
        QQuickItem *box = ShellViewFixture::currentItem(empty.stack(-1));
        QVERIFY(box);
        // property() returns an invalid QVariant for a name the item does not have, which tells
        // the bare box from a page with an empty screen name.
        QVERIFY(!box->property("screen").isValid());
        QVERIFY(box->childItems().isEmpty());
    }

    void theShellComesBackWithTheBranchStacksItLeft()
    {
        ShellViewFixture shell(u"/setting/audio"_s);
        QVERIFY2(shell.root, qPrintable(shell.errors));
        // /intro takes the shell's place on the root stack, so the branch StackViews go with it
        // and only the router still knows the branch's pages.
        shell.router->go(u"/intro"_s);
        QCOMPARE(shell.shownScreen(-1), u"IntroScreen"_s);

        // A new shell page with new branch StackViews, which find the stacks as they were.
        shell.router->goBranch(16);
        ShellViewFixture::settle();
        // A depth of 1 shows that the shell replaced the intro page rather than being laid over
        // it.
        QCOMPARE(ShellViewFixture::depth(shell.stack(-1)), 1);
        QCOMPARE(shell.shownScreen(16), u"AudioSettingScreen"_s);
    }

    void rootPageChangesDropTheTextFocus()
    {
        // Declared before the fixture, and so destroyed after it: the router is handed a pointer
        // to this observer.
        KeyboardDismissObserver keyboard;
        ShellViewFixture shell(u"/home"_s, {&keyboard});
        QVERIFY2(shell.root, qPrintable(shell.errors));
        QQmlComponent field(&shell.engine);
        field.setData("import QtQuick\nTextInput { width: 200; height: 30 }", QUrl());
        std::unique_ptr<QQuickItem> input(qobject_cast<QQuickItem *>(field.create()));
        QVERIFY(input);
        // The field is a sibling of the shell, outside every page, so it cannot lose the focus
        // merely because its page was hidden or removed.
        input->setParentItem(shell.window.contentItem());
        // Active focus means receiving keyboard input, which needs an active window as well as a
        // focused item.
        shell.window.requestActivate();
        input->forceActiveFocus();
        ShellViewFixture::settle();
        QVERIFY(input->hasActiveFocus());

        // This push changes only the home branch's stack, so the focus stays. /player changes the
        // root stack, and that drops it.
        shell.router->pushLocation(u"/home/all"_s);
        QVERIFY(input->hasActiveFocus());
        shell.router->pushLocation(u"/player"_s);
        QVERIFY(!input->hasActiveFocus());
    }

    // The window is never shown, so no frame arrives and only the fallback can end the wait. It is
    // due at 100 on the fake clock: still pending after 99, done after one more.
    void aFrameWaitEndsWithTheFrameOrAfterItsFallback()
    {
        FakeClock clock;
        QQuickWindow hidden;
        bool done = false;
        const auto finished = [&done] { done = true; };
        // `hidden` is also the context object: the callback is tied to its lifetime.
        QCoro::connect(awaitWindowFrame(&hidden, &clock), &hidden, finished);
        clock.advance(99);
        QVERIFY(!done);
        clock.advance(1);
        QVERIFY(done);

        done = false;
        // Without a window there is no frame to wait for, so the task ends without the clock being
        // advanced to the fallback.
        QCoro::connect(awaitWindowFrame(nullptr, &clock), &hidden, finished);
        clock.settle();
        QVERIFY(done);
    }

    void theDeviceErrorPageLetsThePageBelowShow()
    {
        ShellViewFixture shell(u"/home"_s);
        QVERIFY2(shell.root, qPrintable(shell.errors));
        shell.router->pushLocation(u"/device_error"_s);
        QCOMPARE(shell.shownScreen(-1), u"DeviceErrorScreen"_s);
        // Searched from the root StackView down, because the current page is now the error page
        // and the shell lies beneath it.
        QQuickItem *shellPage = ShellViewFixture::find(shell.stack(-1), u"branchStacks"_s);
        QVERIFY(shellPage);
        QVERIFY(shellPage->isVisible());

        // A page of its own over both hides them.
        shell.router->pushLocation(u"/network_test"_s);
        QVERIFY(!shellPage->isVisible());
    }

    // The account pages lie in the shell's content area: right of the side navigation (as wide
    // as the navigation is at that window width), above the mini player's strip, with the
    // shell painted beside them; the frame's back arrow takes the page away.
    void theAccountPagesLieInTheShellsContentArea_data()
    {
        QTest::addColumn<int>("windowWidth");
        // The column is qreal and a row's values must have exactly the column's type, hence 76.0
        // and not 76.
        QTest::addColumn<qreal>("left");
        // The two widths are one pixel apart, on either side of the point where the navigation
        // expands.
        QTest::addRow("900 wide: the collapsed navigation") << 900 << 76.0;
        QTest::addRow("901 wide: the expanded navigation") << 901 << 240.0;
    }

    void theAccountPagesLieInTheShellsContentArea()
    {
        QFETCH(int, windowWidth);
        QFETCH(qreal, left);
        ShellViewFixture shell(u"/home"_s);
        QVERIFY2(shell.root, qPrintable(shell.errors));
        shell.window.resize(windowWidth, 600);
        shell.root->setSize(QSizeF(windowWidth, 600));
        shell.router->pushLocation(u"/login"_s);
        ShellViewFixture::settle();
        QCOMPARE(shell.shownScreen(-1), u"LoginScreen"_s);
        QQuickItem *page = ShellViewFixture::currentItem(shell.stack(-1));
        QQuickItem *frame = ShellViewFixture::find(page, u"shellContentFrame"_s);
        QVERIFY(frame);
        // At 900 the frame starts at 76 and is 824 wide; at 901 it starts at 240 and is 661 wide.
        // The height is 505 in both.
        QCOMPARE(frame->x(), left);
        QCOMPARE(frame->y(), 0.0);
        QCOMPARE(frame->width(), windowWidth - left);
        QCOMPARE(frame->height(), 600.0 - 95.0);
        // The screen itself (a stand-in here) fills the frame under the back arrow.
        QQuickItem *screen = ShellViewFixture::find(frame, u"shellContentScreen"_s);
        QVERIFY(screen);
        QVERIFY(screen->property("item").value<QQuickItem *>());
        QQuickItem *shellPage = ShellViewFixture::find(shell.stack(-1), u"branchStacks"_s);
        QVERIFY(shellPage && shellPage->isVisible());
        // A StackView takes no input while its page fades in.
        QQuickItem *rootStack = shell.stack(-1);
        // The wait is only entered while a transition runs: on an idle stack busyChanged would not
        // come, and wait() would time out and fail the test.
        if (rootStack->property("busy").toBool()) {
            QSignalSpy busy(rootStack, SIGNAL(busyChanged()));
            QVERIFY(busy.wait());
        }
        shell.grab(u"login_frame_%1"_s.arg(windowWidth));

        QQuickItem *back = ShellViewFixture::find(frame, u"shellContentBack"_s);
        QVERIFY(back);
        // Clicks the middle of the button. Mapping to the scene gives window coordinates, which is
        // what mouseClick() expects.
        QTest::mouseClick(&shell.window, Qt::LeftButton, {},
            back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
        QCOMPARE(shell.router->path(), u"/home"_s);
    }

    // A page of another feature pushed into the frame gets the frame and exactly the properties
    // it was pushed with.
    void aPlainPageCanBePushedIntoTheFrame()
    {
        ShellViewFixture shell(u"/home"_s);
        QVERIFY2(shell.root, qPrintable(shell.errors));
        const QUrl component = QUrl::fromLocalFile(QStringLiteral(
            QT_TESTCASE_SOURCEDIR "/../app/orvia_one/router/qml/PlaceholderPage.qml"));
        // The push yields a task that the test does not wait for; detach() lets it run while the
        // test looks at the page.
        detach(pushShellContentRoute(shell.router->contextOf(-1),
                   RoutePage::plain(u"SignInPage"_s, component,
                       {{u"screen"_s, u"SignInPage"_s}, {u"route"_s, QString()},
                           {u"location"_s, QString()}, {u"parametersText"_s, QString()}})),
            u"test.push"_s);
        ShellViewFixture::settle();
        QQuickItem *page = ShellViewFixture::currentItem(shell.stack(-1));
        QVERIFY(ShellViewFixture::find(page, u"shellContentFrame"_s));
        QQuickItem *screen = ShellViewFixture::find(page, u"shellContentScreen"_s);
        auto *item = screen ? screen->property("item").value<QQuickItem *>() : nullptr;
        QVERIFY(item);
        QCOMPARE(item->property("screen").toString(), u"SignInPage"_s);
        // The page knows it lies in the frame; the shell beside it does not.
        QVERIFY(PcShellContentScope::isWithin(item));
        QVERIFY(!PcShellContentScope::isWithin(
            ShellViewFixture::find(shell.stack(-1), u"branchStacks"_s)));
        // The page was pushed onto the root stack, so the root navigator has to take it off again.
        shell.router->rootNavigator()->maybePop();
        QCOMPARE(shell.router->path(), u"/home"_s);
    }

    // An item knows whether it lies in the frame, and follows the frame's mark and its own place
    // in the tree.
    void itemsFollowWhetherTheyLieInTheFrame()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
import Orvia.App.Router
Item {
    property Item frame: frame
    property Item inner: inner
    property Item outside: outside
    Item {
        id: frame
        PcShellContentScope.flag: true
        Item {
            Item {
                id: inner
                property bool within: PcShellContentScope.isWithin
            }
        }
    }
    Item {
        id: outside
        property bool within: PcShellContentScope.isWithin
    }
}
)",
            QUrl(u"qrc:/test/ShellContentScopeScene.qml"_s));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *frame = root->property("frame").value<QQuickItem *>();
        auto *inner = root->property("inner").value<QQuickItem *>();
        auto *outside = root->property("outside").value<QQuickItem *>();
        QVERIFY(inner->property("within").toBool());
        QVERIFY(!outside->property("within").toBool());
        // Returns the same attached object that the QML set `flag` on, so changing it here must
        // re-evaluate the items' bindings.
        QObject *mark = qmlAttachedPropertiesObject<PcShellContentScope>(frame);
        mark->setProperty("flag", false);
        QVERIFY(!inner->property("within").toBool());
        mark->setProperty("flag", true);
        QVERIFY(inner->property("within").toBool());
        // The mark stays true from here on, so both results come from the move alone: `outside`
        // enters the frame, `inner` leaves it.
        outside->setParentItem(frame);
        QVERIFY(outside->property("within").toBool());
        inner->setParentItem(qobject_cast<QQuickItem *>(root.get()));
        QVERIFY(!inner->property("within").toBool());
    }

    // The remote control floats over the page it was opened from and goes back to it by its
    // close button, Escape, the Back key or the mouse's back button; a click beside the panel
    // leaves it open.
    void theRemoteControlGoesBackToThePageItCameFrom_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addRow("close button") << u"close"_s;
        QTest::addRow("Escape") << u"escape"_s;
        QTest::addRow("Back key") << u"backKey"_s;
        QTest::addRow("mouse back button") << u"mouseBack"_s;
    }

    void theRemoteControlGoesBackToThePageItCameFrom()
    {
        QFETCH(QString, way);
        ShellViewFixture shell(u"/home"_s);
        QVERIFY2(shell.root, qPrintable(shell.errors));
        // A page is opened above /home first, so that going back to where the remote control came
        // from differs from going home.
        shell.router->pushLocation(u"/home/all"_s);
        shell.router->pushLocation(u"/remote"_s);
        ShellViewFixture::settle();
        QCOMPARE(shell.router->path(), u"/remote"_s);
        // A StackView takes no input while its page fades in.
        QQuickItem *rootStack = shell.stack(-1);
        if (rootStack->property("busy").toBool()) {
            QSignalSpy busy(rootStack, SIGNAL(busyChanged()));
            QVERIFY(busy.wait());
        }
        QCOMPARE(shell.shownScreen(-1), u"RemoteControlScreen"_s);
        QQuickItem *remote = ShellViewFixture::currentItem(shell.stack(-1));
        QQuickItem *panel = ShellViewFixture::find(remote, u"remotePanel"_s);
        QVERIFY(panel);
        QVERIFY(ShellViewFixture::find(panel, u"placeholderScreen"_s));
        // The page below stays painted beside the panel.
        QQuickItem *shellPage = ShellViewFixture::find(shell.stack(-1), u"branchStacks"_s);
        QVERIFY(shellPage && shellPage->isVisible());
        const QRectF box = panel->mapRectToScene(panel->boundingRect());
        // In the 900 by 600 window the panel runs from x 10 to 890 and from y 50 to 489.
        QCOMPARE(box, QRectF(10, 50, 880, 439));
        // The rows look alike up to this point, so one of them is enough for the picture.
        if (way == u"close"_s)
            shell.grab(u"remote_control"_s);

        shell.window.requestActivate();
        // x 5 lies in the 10 pixel strip left of the panel, so this click lands beside it and must
        // not close anything.
        QTest::mouseClick(&shell.window, Qt::LeftButton, {}, QPoint(5, 300));
        ShellViewFixture::settle();
        QCOMPARE(shell.router->path(), u"/remote"_s);

        if (way == u"close"_s) {
            QQuickItem *close = ShellViewFixture::find(panel, u"remoteClose"_s);
            QVERIFY(close);
            const QPointF centre = close->mapToScene(QPointF(close->width(), close->height()) / 2);
            QTest::mouseClick(&shell.window, Qt::LeftButton, {}, centre.toPoint());
        } else if (way == u"escape"_s) {
            QTest::keyClick(&shell.window, Qt::Key_Escape);
        } else if (way == u"backKey"_s) {
            QTest::keyClick(&shell.window, Qt::Key_Back);
        } else {
            // Pressed in the middle of the panel, over the screen it holds, not beside it.
            QTest::mouseClick(&shell.window, Qt::BackButton, {}, box.center().toPoint());
        }
        shell.clock.settle();
        ShellViewFixture::settle();
        QCOMPARE(shell.router->path(), u"/home/all"_s);
    }

    // A page painted under the device error page, or hidden under another page, is told it is
    // covered, so it can stop what it animates; back on top it is told it is not.
    void aPageLearnsWhetherAnotherLiesOverIt()
    {
        ShellViewFixture shell(u"/home"_s);
        QVERIFY2(shell.root, qPrintable(shell.errors));
        const QUrl page = QUrl::fromLocalFile(
            QStringLiteral(QT_TESTCASE_SOURCEDIR "/router/CoverablePage.qml"));
        // Set before the push, so that /search opens with CoverablePage.qml, whose `covered`
        // property the test reads.
        shell.router->setScreenPages({{u"DeviceSearchScreen"_s, {page.toString(), {}}}});
        shell.router->pushLocation(u"/search"_s);
        ShellViewFixture::settle();
        QQuickItem *search = ShellViewFixture::find(shell.stack(-1), u"coverablePage"_s);
        QVERIFY(search);
        QCOMPARE(search->property("covered").toBool(), false);

        shell.router->pushLocation(u"/device_error"_s);
        ShellViewFixture::settle();
        // The page is visible and covered at once, so a page cannot tell from its own visibility
        // whether another lies over it.
        QVERIFY(search->isVisible());
        QCOMPARE(search->property("covered").toBool(), true);

        shell.router->pop();
        ShellViewFixture::settle();
        QCOMPARE(shell.shownScreen(-1), u"DeviceSearchScreen"_s);
        // Read from the item found at the start: the same page must have survived being covered,
        // not been built anew.
        QCOMPARE(search->property("covered").toBool(), false);
    }
};

} // namespace orvia::test

using orvia::test::ShellViewTest;
// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ORVIA_TEST(ShellViewTest)
#include "shell_view_test.moc"
