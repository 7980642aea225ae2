/*
 * Runs the start-up on a test clock, builds the app object from its dependencies and loads
 * Main.qml with that object's root properties, then inspects the live item tree by object name and
 * by property. Each test steps the clock until the splash reports finished before it looks at a
 * page or an overlay. The root item is released first at the end, while the app object, window and
 * engine it was made with still exist.
 */
#include "core/clock.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "resource/app_text_style.h"
#include "screenshot.h"
#include "startup_rig.h"
#include "test_registry.h"
#include "ui_kit/app_clock.h"
#include "ui_kit/custom_noti_overlay_controller.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// The app's own QML modules.
#include "orvia_qml_plugins.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The root screen as the app's entry makes it: Main.qml from the app's QML module, created
// with the app object's root properties, in an offscreen window. The router the root follows
// opens each screen's page with the holder the app object hands it.
class RootScreenTest : public QObject
{
    Q_OBJECT

    // The event bus delivers from the event loop, the start-up's timers on the test clock.
    static void settle(StartupRig &rig)
    {
        // One pass is not enough: processEvents() delivers an event published just before, and the
        // second clock pass runs what its receiver set off on the clock.
        rig.clock.settle();
        QCoreApplication::processEvents();
        rig.clock.settle();
    }

private Q_SLOTS:
    // Qt Test pairs this with the test of the same name and runs that once per row. QFETCH there
    // finds a column by its name and type, so both must stay in step.
    void firstPageTakesTheAppsHolder_data()
    {
        QTest::addColumn<bool>("introSeen");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("holder");

        QTest::addRow("first start: the intro") << false << u"IntroScreen"_s << u"introScreens"_s;
        QTest::addRow("no streamer saved: the search")
            << true << u"DeviceSearchScreen"_s << u"deviceScreens"_s;
    }

    void firstPageTakesTheAppsHolder()
    {
        QFETCH(bool, introSeen);
        QFETCH(QString, screen);
        QFETCH(QString, holder);

        StartupRig rig;
        if (introSeen)
            QVERIFY(QCoro::waitFor(rig.prefs->setBool(u"intro.seen"_s, true)));
        AppStartUp &startUp = rig.run();
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
        OrviaOneLiteApp app(rig.appInputs(startUp.dependencies().get()));
        // The expected object for each holder column, compared by address further down. A new row
        // needs its holder here too, since value() gives null for a name it lacks.
        const QHash<QString, QObject *> holders{
            {u"deviceScreens"_s, &app.deviceScreens()},
            {u"introScreens"_s, &app.introScreens()},
        };

        AppTextStyle::registerFonts(QStringLiteral(ORVIA_FONT_FOLDER));
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        AppClock::install(engine, Clock::instance());
        QQuickWindow window;
        window.setColor(Qt::black);
        window.resize(900, 700);
        QQmlComponent component(&engine, QUrl(u"qrc:/Orvia/App/Main.qml"_s));
        // The cast gives null both when the component failed to load and when its root is no
        // QQuickItem; the check below then prints the component's errors.
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties(app.rootProperties())));
        QVERIFY2(root, qPrintable(component.errorString()));
        // This sets only the visual parent; the unique_ptr still owns the item.
        root->setParentItem(window.contentItem());
        window.show();

        // The start-up check runs out: the splash steps aside and the first page shows.
        QObject *splash = app.rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        // At most 200 steps of 50 ms, ten seconds on the test clock, so a splash that never
        // finishes ends in the check below and not in an endless loop.
        for (int passed = 0; passed < 10'000 && !splash->property("finished").toBool();
             passed += 50)
            rig.clock.advance(50);
        rig.clock.settle();
        QVERIFY(splash->property("finished").toBool());

        auto *stack = root->findChild<QQuickItem *>(u"pageStack-1"_s);
        QVERIFY(stack);
        // Read through the property system, so no C++ type for the page is needed; a missing
        // property gives a null pointer and fails the check.
        auto *page = stack->property("currentItem").value<QQuickItem *>();
        QVERIFY(page);
        QCOMPARE(page->property("screen").toString(), screen);
        QCOMPARE(page->property(qPrintable(holder)).value<QObject *>(), holders.value(holder));

        AppTranslator *translator = installAppTranslations(&engine, AppLocale(u"en"_s, u"US"_s));
        rig.clock.settle();
        QVERIFY(saveScreenshot(window.grabWindow(), u"startup_root_"_s + screen));
        // A translator is installed for the whole process and would otherwise reach the tests that
        // run after this one.
        QCoreApplication::removeTranslator(translator);
        root.reset();
        rig.clock.settle();
    }

    // The window-wide overlays cost nothing at start: none is made before it first shows.
    // Once made, an overlay stays, so it shows again at once.
    void overlaysAreMadeWhenFirstShownAndKept()
    {
        StartupRig rig;
        QVERIFY(QCoro::waitFor(rig.prefs->setBool(u"intro.seen"_s, true)));
        AppStartUp &startUp = rig.run();
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
        OrviaOneLiteApp app(rig.appInputs(startUp.dependencies().get()));

        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        AppClock::install(engine, Clock::instance());
        QQuickWindow window;
        window.resize(900, 700);
        QQmlComponent component(&engine, QUrl(u"qrc:/Orvia/App/Main.qml"_s));
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties(app.rootProperties())));
        QVERIFY2(root, qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        window.show();
        QObject *splash = app.rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        for (int passed = 0; passed < 10'000 && !splash->property("finished").toBool();
             passed += 50)
            rig.clock.advance(50);
        rig.clock.settle();
        QVERIFY(splash->property("finished").toBool());

        const QStringList overlays{u"dragValuePill"_s, u"appUpdateDialog"_s, u"toastBubble"_s,
            u"customNotice"_s, u"newStorageNotice"_s, u"forceUpdateNotice"_s};
        // findChild() searches the whole tree by object name, so null here means the overlay does
        // not exist yet, not merely that it is hidden.
        for (const QString &name : overlays)
            QVERIFY2(!root->findChild<QQuickItem *>(name), qPrintable(name));

        EventController &events = rig.serviceLocator.get<EventController>();
        events.publish(DeviceNotiEvent{.messageType = u"show_custom_noti"_s,
            .body = *parseJson(R"({"dataObj":"The streamer restarts at 3 am."})"_ba)});
        settle(rig);
        // A QPointer turns null when its item is deleted, which lets the check after confirm()
        // tell a kept overlay from a destroyed one.
        QPointer<QQuickItem> notice = root->findChild<QQuickItem *>(u"customNotice"_s);
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->property("message").toString(), u"The streamer restarts at 3 am."_s);
        // Only the overlay that showed was made.
        QVERIFY(!root->findChild<QQuickItem *>(u"newStorageNotice"_s));

        app.customNotiOverlay().confirm();
        settle(rig);
        QVERIFY(!app.customNotiOverlay().isNoticeVisible());
        QVERIFY(notice);

        events.publish(DeviceNotiEvent{.messageType = u"show_custom_noti"_s,
            .body = *parseJson(R"({"dataObj":"Back at 4 am."})"_ba)});
        settle(rig);
        // The same address proves that the first item is shown again, and the new message that it
        // follows the second event and does not keep the text of the first.
        QCOMPARE(root->findChild<QQuickItem *>(u"customNotice"_s), notice.data());
        QCOMPARE(notice->property("message").toString(), u"Back at 4 am."_s);
        QVERIFY(notice->isVisible());

        root.reset();
        rig.clock.settle();
    }
};

ORVIA_TEST(RootScreenTest)

} // namespace orvia::test

#include "root_screen_test.moc"
