#include "accessibility_walk.h"
#include "core/detach.h"
#include "orvia_one/features/content_list/bloc/content_all_view_controller.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "playing_main_window.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The whole main window as a screen reader meets it, screen by screen: the shell with its side
// navigation, its header and the mini player around the page.
class MainWindowAccessibilityTest : public QObject
{
    Q_OBJECT

    // The screens a user walks through, each opened as the app opens it: `location` gone to
    // (`push` false) or pushed with `extra`, shown once the router's page is `screen` and, when
    // named, `shownItem` is visible. `how` names the few screens reached in steps of their own.
    // `only`: the tags of the screens to take; all when empty.
    static void screens(const QStringList &only = {})
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("push");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("shownItem");
        const auto row = [&only](const char *tag, const QString &location, bool push,
                             const QString &screen, const QString &shownItem = {},
                             const QVariant &extra = {}, const QString &how = {}) {
            if (only.isEmpty() || only.contains(QString::fromLatin1(tag)))
                QTest::newRow(tag) << how << location << push << extra << screen << shownItem;
        };
        row("home", u"/home"_s, false, u"HomeScreen"_s);
        row("music tab", u"/music"_s, false, u"MusicBranchRoot"_s);
        row("media library tab", {}, false, u"MusicBranchRoot"_s, u"mediaLibraryAddDelete"_s, {},
            u"media library"_s);
        row("album page", {}, false, u"DetailScreen"_s, {}, {}, u"album"_s);
        row("player", u"/player?tab=0"_s, true, {}, u"playingMoreButton"_s);
        // The queue's list shows once the queue has been read, after the player's page.
        row("queue", u"/player?tab=1"_s, true, {}, u"queueList"_s);
        row("search results", u"/global_search"_s, true, u"GlobalSearchScreen"_s, {},
            QVariantMap{{u"query"_s, u"Amber"_s}});
        row("settings", u"/setting"_s, true, u"SettingsScreen"_s);
        row("audio settings", u"/setting/audio"_s, true, u"AudioSettingScreen"_s);
        row("display settings", u"/setting/display"_s, true, u"DisplaySettingScreen"_s);
        row("app settings", u"/setting/app_setting"_s, true, u"AppSettingScreen"_s);
        row("equaliser", u"/setting/equalizer"_s, true, u"EqualizerScreen"_s);
        row("remote panel", u"/remote"_s, true, u"RemoteControlScreen"_s, u"remotePanel"_s);
        row("folder tab", {}, false, u"MusicBranchRoot"_s, u"folderSourceRow"_s, {}, u"folders"_s);
        row("folder browser", {}, false, u"FolderUsbBrowserScreen"_s, {}, {}, u"usb folder"_s);
    }

    // Opens the row's screen on `shown`; false when it does not come.
    static bool open(ShownApp &shown)
    {
        QFETCH(QString, how);
        QFETCH(QString, location);
        QFETCH(bool, push);
        QFETCH(QVariant, extra);
        QFETCH(QString, screen);
        QFETCH(QString, shownItem);
        QQuickItem *window = shown.screen->window.contentItem();
        if (how == u"album"_s) {
            // The library's first album, from its albums list.
            shown.router().go(u"/music"_s);
            const ContentAllSource albums{ContentAllViewAll{.viewAll = {.path = u"albums"_s}}};
            detach(shown.router().push(u"/music/all"_s,
                       viewAllRouteExtra(QVariant::fromValue(albums), u"albums"_s)),
                u"test.push"_s);
            ContentAllScreenHost *list = shown.shownList();
            if (!list)
                return false;
            const ContentItem album = list->view()->visibleItems().first();
            detach(shown.router().push(u"/music/detail"_s, QVariant::fromValue(album)),
                u"test.push"_s);
        } else if (how == u"media library"_s) {
            shown.router().go(u"/music"_s);
            MusicTabsScreen *tabs = shown.app->musicBranch()->musicTabs();
            if (!tabs)
                return false;
            tabs->blocToSelectTab(MusicTabsScreen::MediaLibrary);
        } else if (how == u"folders"_s || how == u"usb folder"_s) {
            shown.router().go(u"/music"_s);
            MusicTabsScreen *tabs = shown.app->musicBranch()->musicTabs();
            if (!tabs)
                return false;
            tabs->blocToSelectTab(MusicTabsScreen::Folder);
            // The stick's row opens its browser, as a click on it does.
            const auto until = [&shown](const std::function<bool()> &condition) {
                return shown.rig.settleUntil([&] {
                    QmlScreenFixture::settle();
                    return condition();
                });
            };
            const auto stickRow = [&shown]() -> QQuickItem * {
                for (QQuickItem *row : shown.visibleNamed(u"folderSourceRow"_s)) {
                    if (row->property("kind").toString() == u"usb"_s)
                        return row;
                }
                return nullptr;
            };
            // The network and DLNA rows show before the listing's answer, which brings the
            // stick's and the shares' rows in above and below them: walked before it, the tab
            // would change under the keys.
            if (how == u"folders"_s && !until([&stickRow] { return stickRow() != nullptr; }))
                return false;
            if (how == u"usb folder"_s
                && !clickFoundWhenStill(shown.screen->window, stickRow, until))
                return false;
        } else if (push) {
            detach(shown.router().push(location, extra), u"test.push"_s);
        } else if (location != u"/home"_s) {
            shown.router().go(location);
        }
        const bool opened = shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return (screen.isEmpty() || shown.router().currentPage().screen.screen == screen)
                && (shownItem.isEmpty() || QmlScreenFixture::findIn(window, [&](QQuickItem *item) {
                       return item->objectName() == shownItem && item->isVisible();
                   }));
        });
        const bool still = runOutPageTransitions(shown);
        return opened && still;
    }

private Q_SLOTS:
    void everyControlOfTheWindowIsNamed_data() { screens(); }
    void everyControlOfTheWindowIsNamed()
    {
        std::unique_ptr<ShownApp> shown = playingMainWindow();
        QVERIFY(shown->started);
        // In English from here on, as a user meets it: the grabs are the metainfo's screenshots
        // (assets/desktop/screenshots/).
        AppTranslator *english
            = installAppTranslations(&shown->screen->engine, AppLocale(u"en"_s, u"US"_s));
        const auto keys = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
        QVERIFY(open(*shown));
        const QStringList unnamed = unnamedInteractiveItems(shown->screen->window.contentItem());
        shown->screen->grab(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        // As a screen reader walks it, from the window down: no hidden copy beside its
        // control, every slider with its value and bounds.
        const QStringList faults = accessibilityFaults(&shown->screen->window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Tab alone walks the screen: it reaches every control a user sees (the side navigation
    // and the mini player with the page), comes round to where it started, and draws where it
    // is on each control it stops at.
    void tabReachesEveryControlAndDrawsTheFocus_data() { screens(); }
    void tabReachesEveryControlAndDrawsTheFocus()
    {
        std::unique_ptr<ShownApp> shown = playingMainWindow();
        QVERIFY(shown->started);
        QVERIFY(open(*shown));
        QQuickWindow &window = shown->screen->window;
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // A list may give a delegate back while the focus moves on: such a control is gone,
        // not missed.
        QList<QPointer<QQuickItem>> controls;
        for (QQuickItem *control : keyboardControls(window.contentItem()))
            controls.append(control);
        QVERIFY(!controls.isEmpty());
        QList<QPointer<QQuickItem>> reached;
        QStringList undrawn;
        for (qsizetype press = 0; press < 2 * controls.size() + 20; ++press) {
            QTest::keyClick(&window, Qt::Key_Tab);
            QmlScreenFixture::settle();
            QQuickItem *focused = window.activeFocusItem();
            if (!focused || (!reached.isEmpty() && focused == reached.first()))
                break;
            reached.append(focused);
            if (isInteractive(focused) && !focusIsDrawn(focused))
                undrawn.append(itemWhere(focused));
        }
        QStringList unreached;
        for (const QPointer<QQuickItem> &control : std::as_const(controls)) {
            if (!control || reached.contains(control.data()))
                continue;
            const bool inside = std::any_of(
                reached.cbegin(), reached.cend(), [&control](const QPointer<QQuickItem> &item) {
                    return item && control->isAncestorOf(item);
                });
            if (!inside)
                unreached.append(itemWhere(control));
        }
        QVERIFY2(unreached.isEmpty(), qPrintable(u"not reached:\n"_s + unreached.join(u'\n')));
        QVERIFY2(undrawn.isEmpty(), qPrintable(u"focus not drawn:\n"_s + undrawn.join(u'\n')));
    }

    // The arrow keys move within a list, a tab bar and a page of rows (a settings pane) of the
    // shown screen: forward from the first item's control to the next item's, drawn there, and
    // back.
    void arrowKeysMoveWithinListsAndTabs_data()
    {
        screens({u"music tab"_s, u"folder tab"_s, u"queue"_s, u"app settings"_s});
    }
    void arrowKeysMoveWithinListsAndTabs()
    {
        // By screen: the view the arrows are tried in, the key forward in it and the one back.
        static const QHash<QString, std::tuple<QString, Qt::Key, Qt::Key>> views{
            {u"music tab"_s, {u"musicTabBar"_s, Qt::Key_Right, Qt::Key_Left}},
            {u"folder tab"_s, {u"folderSourceList"_s, Qt::Key_Down, Qt::Key_Up}},
            {u"queue"_s, {u"queueList"_s, Qt::Key_Down, Qt::Key_Up}},
            {u"app settings"_s, {u"settingsPaneList"_s, Qt::Key_Down, Qt::Key_Up}}};
        const auto tried = views.value(QString::fromLatin1(QTest::currentDataTag()));
        const QString viewName = std::get<0>(tried);
        const Qt::Key forward = std::get<1>(tried);
        const Qt::Key back = std::get<2>(tried);
        std::unique_ptr<ShownApp> shown = playingMainWindow();
        QVERIFY(shown->started);
        QVERIFY(open(*shown));
        QQuickWindow &window = shown->screen->window;
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QQuickItem *view = QmlScreenFixture::findIn(window.contentItem(),
            [&](QQuickItem *item) { return item->objectName() == viewName && item->isVisible(); });
        QVERIFY2(view, qPrintable(viewName));
        // The first item's control; the list's rows come with its first read.
        QQuickItem *first = nullptr;
        QVERIFY(shown->rig.settleUntil([&] {
            QmlScreenFixture::settle();
            // A page of rows (no item view) holds its rows itself.
            QQuickItem *item = view;
            if (view->inherits("QQuickItemView") || view->inherits("QQuickContainer"))
                QMetaObject::invokeMethod(view,
                    view->inherits("QQuickContainer") ? "itemAt" : "itemAtIndex",
                    Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, 0));
            first = !item ? nullptr : QmlScreenFixture::findIn(item, [](QQuickItem *control) {
                return control->activeFocusOnTab() && control->isVisible() && control->isEnabled();
            });
            return first != nullptr;
        }));
        first->forceActiveFocus(Qt::TabFocusReason);
        const QPointF start = first->mapToItem(view, QPointF(0, 0));

        QTest::keyClick(&window, forward);
        QmlScreenFixture::settle();
        QQuickItem *next = window.activeFocusItem();
        QVERIFY(next && next != first && view->isAncestorOf(next));
        const QPointF reached = next->mapToItem(view, QPointF(0, 0));
        QVERIFY2(forward == Qt::Key_Down ? reached.y() > start.y() : reached.x() > start.x(),
            qPrintable(itemWhere(next)));
        QVERIFY2(focusIsDrawn(next), qPrintable(itemWhere(next)));
        shown->screen->grab(
            u"arrow_keys_"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));

        QTest::keyClick(&window, back);
        QmlScreenFixture::settle();
        QCOMPARE(window.activeFocusItem(), first);
        QVERIFY(focusIsDrawn(first));
    }
};

} // namespace orvia::test

using orvia::test::MainWindowAccessibilityTest;
ORVIA_TEST(MainWindowAccessibilityTest)
#include "main_window_accessibility_test.moc"
