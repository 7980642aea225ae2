#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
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
        ShownApp shown(u"side_nav_"_s,
            ShownApp::withMenu({u"MUSIC"_s, u"RADIO"_s, u"FM_TUNER"_s, u"SETTING"_s}));
        QVERIFY(shown.started);
        shown.announceMenu();
        const auto entries = [&] { return shown.visibleNamed(u"sideNavItem"_s); };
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
        }),
            qPrintable(names().join(u", "_s)));

        QMap<QString, QString> opened;
        for (qsizetype i = 0; i < entries().size(); ++i) {
            shown.click(entries().at(i));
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
        QVERIFY(shown.rig.settleUntil(
            [&] { return !shown.streamer.requestsTo(u"/get.fmtuner.data"_s).isEmpty(); }));
    }
};

} // namespace orvia::test

using orvia::test::SideNavRadioTest;
ORVIA_TEST(SideNavRadioTest)
#include "side_nav_radio_test.moc"
