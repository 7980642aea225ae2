#include "orvia_one/features/settings/bloc/brightness_setting_bloc.h"
#include "pane_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace device_panes;

class BrightnessTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A brightness beyond the scale shows its number with the slider at its end; moving the
    // slider sends one request per step and none for a position that rounds to the value.
    void sliderSendsOnePerStep()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        rig.control.state().brightness = 20;
        rig.control.state().aodBrightness = 1;
        auto *view = rig.viewOf<BrightnessSettingView>(rig.open(u"BrightnessSettingScreen"_s));
        QVERIFY(view);
        QCOMPARE(view->brightness(), 20);
        QCOMPARE(view->brightnessPosition(), 15);
        QCOMPARE(rig.texts(u"brightnessNumber"_s).value(0), u"20"_s);
        QQuickItem *slider = rig.shown(u"brightnessSlider"_s);
        QVERIFY(slider);
        QCOMPARE(slider->property("value").toReal(), 15.0);
        // A page of its own: its bar's title starts where its first section does, not
        // indented by a side gap the shell's content area already keeps.
        const qreal barTitle = rig.shown(u"appBarTitle"_s)->mapToScene(QPointF(0, 0)).x();
        const qreal section = rig.shown(u"screenBrightness"_s)->mapToScene(QPointF(0, 0)).x();
        QVERIFY2(qAbs(barTitle - section) <= 16,
            qPrintable(u"bar title at %1, section at %2"_s.arg(barTitle).arg(section)));
        rig.grab(u"brightness_setting"_s);

        view->moveScreen(14.4);
        view->moveScreen(13.6);
        view->moveScreen(13.7);
        view->moveScreen(12);
        QVERIFY(rig.settleUntil([&] { return rig.countTo(u"/display_value_set"_s) == 2; }));
        QCOMPARE(view->brightness(), 12);
        const Json sent = rig.receivedJson(u"/display_value_set"_s);
        QCOMPARE(sent.value("brightness", -1), 12);
        QVERIFY(!sent.value("aodValue", true));
        QVERIFY(!sent.contains("aodBrightness"));

        view->moveAod(3);
        QVERIFY(rig.settleUntil([&] { return rig.countTo(u"/display_value_set"_s) == 3; }));
        const Json aod = rig.receivedJson(u"/display_value_set"_s);
        QCOMPARE(aod.value("aodBrightness", -1), 3);
        QVERIFY(aod.value("aodValue", false));
    }
};

} // namespace orvia::test

using orvia::test::BrightnessTest;
ORVIA_TEST(BrightnessTest)
#include "brightness_test.moc"
