/*
 * Tests the display settings page against a fake streamer: its state is set first, the page is
 * opened, and rows are clicked as a user would. Each choice is followed through its dialogs to the
 * request the streamer receives and, for the resolution, back to the row's text.
 */
#include "orvia_one/features/settings/bloc/display_setting_bloc.h"
#include "pane_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace device_panes;

class DisplaySettingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A resolution that is none of the eight shows as the value with no option picked; any
    // choice asks first and is then sent, and the row shows it.
    void hdmiOutsideTheList()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        // Set before the page opens, because the page reads the resolution while it loads.
        rig.control.state().hdmiResolution = u"4096x2160p24"_s;
        QQuickItem *page = rig.open(u"DisplaySettingScreen"_s);
        auto *view = page ? page->property("view").value<DisplaySettingView *>() : nullptr;
        QVERIFY(view);
        QVERIFY(rig.settleUntil([&] { return !view->bloc().state().isLoading; }));
        QCOMPARE(view->displayInfo(), u"4096x2160p24"_s);
        QmlScreenFixture::settle();
        QVERIFY(rig.shown(u"menuEditRow"_s));
        rig.grab(u"display_setting"_s);

        rig.click(rig.shown(u"hdmiRow"_s));
        OrviaDialogRequest *picker = rig.dialogs.topDialog();
        QVERIFY(picker);
        QCOMPARE(picker->optionLabels(), hdmiResolutions());
        QCOMPARE(picker->selectedIndex(), -1);
        // Option 5 is 1920x1080p60, the text the row is expected to show at the end.
        picker->select(5);
        QVERIFY(rig.answerDialog(true));
        QVERIFY(rig.dialogs.topDialog());
        // The first answer only closes the picker and brings up the question. Nothing may be sent
        // until that second dialog is confirmed too.
        QCOMPARE(rig.countTo(u"/remote_bar_order"_s), 0);
        QVERIFY(rig.answerDialog(true));
        QVERIFY(rig.settleUntil([&] { return view->displayInfo() == u"1920x1080p60"_s; }));
        const Json sent = rig.receivedJson(u"/remote_bar_order"_s);
        QCOMPARE(sent.value("barControl", std::string()), "remote_bar_order.hdmi");
    }

    // The VU modes as the streamer names them, the first as "off", the current one clamped;
    // an empty list only toasts.
    void vuModes()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        rig.control.state().vuModes = {u"Off"_s, u"Needle"_s, u"Bars"_s};
        // Three modes have the indexes 0 to 2, so a current mode of 5 is clamped to 2, the last
        // one. Confirming without a new pick then sends 2, not 5.
        rig.control.state().vuMode = 5;
        QQuickItem *page = rig.open(u"DisplaySettingScreen"_s);
        auto *view = page ? page->property("view").value<DisplaySettingView *>() : nullptr;
        QVERIFY(view);
        rig.click(rig.shown(u"vuModeRow"_s));
        QVERIFY(rig.settleUntil([&] { return rig.dialogs.topDialog() != nullptr; }));
        OrviaDialogRequest *picker = rig.dialogs.topDialog();
        QCOMPARE(picker->optionLabels(),
            (QStringList{qtTrId("remote_vu_mode_off"), u"Needle"_s, u"Bars"_s}));
        QCOMPARE(picker->selectedIndex(), 2);
        QVERIFY(rig.answerDialog(true));
        QVERIFY(rig.settleUntil([&] { return rig.countTo(u"/vu.mode.type.set"_s) == 1; }));
        QCOMPARE(rig.receivedJson(u"/vu.mode.type.set"_s).value("vu_mode", -1), 2);

        // The list is emptied while the page stays open, so the second tap must ask the streamer
        // again and not reuse the modes it showed before.
        rig.control.state().vuModes.clear();
        rig.click(rig.shown(u"vuModeRow"_s));
        QVERIFY(rig.settleUntil([&] { return !rig.toasts.state().message.isEmpty(); }));
        QCOMPARE(rig.toasts.state().message, qtTrId("not_support_mode"));
        QVERIFY(!rig.dialogs.topDialog());
    }
};

} // namespace orvia::test

using orvia::test::DisplaySettingTest;
ORVIA_TEST(DisplaySettingTest)
#include "display_setting_test.moc"
