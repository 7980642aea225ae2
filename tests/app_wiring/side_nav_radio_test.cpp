#include "core/event_controller.h"
#include "orvia_one/core/events/app_events.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The side navigation follows the streamer's home menu: its radio and FM tuner entries, clicked
// as a user clicks them, open the streamer's radio list and the FM tuner.
class SideNavRadioTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theMenusRadioAndTunerEntriesOpenTheirPages()
    {
        ShownApp shown(u"side_nav_"_s, [](FakeStreamerState &state) {
            state.homeMenu.clear();
            int order = 0;
            for (const char *entry : {"MUSIC", "RADIO", "FM_TUNER", "SETTING"})
                state.homeMenu.append(Json{{"menu", entry}, {"status", 1}, {"order", order++}});
        });
        QVERIFY(shown.started);
        // The sync with the streamer hands on the menu it announced, as at every connect (the
        // rig made the shell after the start-up's own).
        Json menu = Json::array();
        for (const Json &entry : std::as_const(shown.streamer.state().homeMenu))
            menu.push_back(entry);
        shown.rig.serviceLocator.get<EventController>().publish(
            HomeAccountSyncRequestedEvent{.sameDevice = true, .prefetchedMenu = menu});
        QQuickItem *window = shown.screen->window.contentItem();
        const auto entries = [&] {
            QList<QQuickItem *> found;
            QmlScreenFixture::findIn(window, [&](QQuickItem *item) {
                if (item->objectName() == u"sideNavItem"_s && item->isVisible())
                    found.append(item);
                return false;
            });
            return found;
        };
        // The menu is read after the connection: the entries follow it.
        const auto names = [&] {
            QStringList all;
            for (QQuickItem *entry : entries())
                all.append(entry->property("tabName").toString());
            return all;
        };
        QVERIFY2(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return entries().size() >= 4;
        }), qPrintable(names().join(u", "_s)));

        QMap<QString, QString> opened;
        for (qsizetype i = 0; i < entries().size(); ++i) {
            QQuickItem *entry = entries().at(i);
            const QPointF centre = entry->mapToScene(QPointF(entry->width(), entry->height()) / 2);
            QTest::mouseClick(&shown.screen->window, Qt::LeftButton, {}, centre.toPoint());
            QVERIFY(shown.rig.settleUntil([&] {
                QmlScreenFixture::settle();
                return !shown.router().currentPage().screen.screen.isEmpty();
            }));
            shown.rig.clock.advance(500);
            QmlScreenFixture::settle();
            opened.insert(shown.router().location().section(u'?', 0, 0),
                shown.router().currentPage().screen.screen);
        }
        QCOMPARE(opened.value(u"/radio"_s), u"RadioScreen"_s);
        QCOMPARE(opened.value(u"/orviafm"_s), u"OrviaFmScreen"_s);
        // The tuner's page reads the streamer's tuner as it opens.
        QVERIFY(shown.rig.settleUntil([&] {
            return !shown.streamer.requestsTo(u"/get.fmtuner.data"_s).isEmpty();
        }));
    }
};

} // namespace orvia::test

using orvia::test::SideNavRadioTest;
ORVIA_TEST(SideNavRadioTest)
#include "side_nav_radio_test.moc"
