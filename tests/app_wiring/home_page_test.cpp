#include "accessibility_walk.h"
#include "links/help_window_rig.h"
#include "orvia_one/app/app_screen_pages.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The home page as the root's page table gives it: the home feature's page with the shell's
// help window.
class HomePageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void homeHelpButtonOpensTheOneWindow();
};

void HomePageTest::homeHelpButtonOpensTheOneWindow()
{
    QmlScreenFixture screen(u"links_"_s);
    HelpWindowRig rig(screen.engine);
    DesktopHelpWindow &help = rig.help;
    const int &created = rig.created;
    const int &placed = rig.placed;
    // The page the router opens for "/home", with what the app object hands it.
    QVERIFY2(screen.loadScreenPage(appScreenPages({.helpWindow = &help}), u"HomeScreen"_s,
                 {{u"screen"_s, u"HomeScreen"_s}, {u"route"_s, u"/home"_s},
                     {u"location"_s, u"/home"_s}, {u"parametersText"_s, QString()}}),
        qPrintable(screen.errors));
    QQuickItem *button = screen.find(u"homeHelpButton"_s);
    QVERIFY(button);
    QCOMPARE(button->property("tooltip").toString(), u"tip_keyboard_shortcuts"_s);
    QCOMPARE(button->property("iconPath").toString(), u"assets/images/png/icon_help.png"_s);
    QCOMPARE(button->property("iconSize").toReal(), 30.0);
    // A screen reader names every control of the page; the icon by its tooltip.
    const QStringList unnamed = unnamedInteractiveItems(screen.window.contentItem());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
        u"tip_keyboard_shortcuts"_s);
    screen.grab(u"home_help_button"_s);

    const auto click = [&screen, button] {
        const QPointF centre = button->mapToScene(QPointF(button->width(), button->height()) / 2);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        QmlScreenFixture::settle();
    };
    click();
    QPointer<QQuickWindow> first = help.window();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    click();
    QCOMPARE(created, 1);
    QCOMPARE(placed, 2);
    QCOMPARE(help.window(), first.data());
    QVERIFY(first->isVisible());

    // Without a help window the home page stays the router's stand-in.
    QVERIFY(!appScreenPages({}).contains(u"HomeScreen"_s));
}

ORVIA_TEST(HomePageTest)

} // namespace orvia::test

#include "home_page_test.moc"
