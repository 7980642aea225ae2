#include "orvia_one/features/settings/bloc/source_volume_bloc.h"
#include "pane_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace device_panes;

class SourceVolumeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three names over two values: the third row shows step 20 and its buttons change nothing;
    // the ends send nothing; a change while off turns the trims on for that row.
    void rowsAndSteps()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        rig.control.state().sources = {u"USB"_s, u"Optical"_s, u"Coax"_s};
        rig.control.state().sourceVolumes = {0, 12};
        rig.control.state().sourceVolumeOn = false;
        auto *view = rig.viewOf<SourceVolumeView>(rig.open(u"SourceVolumeSettingScreen"_s));
        QVERIFY(view);
        QCOMPARE(view->stepLabels(), (QStringList{u"-10  dB"_s, u"-4  dB"_s, u"0  dB"_s}));
        rig.grab(u"source_volume"_s);

        view->plus(2);
        view->minus(0);
        rig.settle();
        QCOMPARE(rig.countTo(u"/remote_set_source_volume_setting"_s), 0);
        const Completer<bool> outside;
        view->bloc().add(SourceVolumeChangeEvent{.index = 2, .step = 19, .completer = outside});
        QVERIFY(!rig.await(outside.future()));

        view->plus(1);
        QVERIFY(rig.settleUntil(
            [&] { return rig.countTo(u"/remote_set_source_volume_setting"_s) == 1; }));
        const Json sent = rig.receivedJson(u"/remote_set_source_volume_setting"_s);
        QCOMPARE(sent.value("onOffValue", -1), 1);
        QCOMPARE(sent.value("srcType", -9), 1);
        QCOMPARE(sent.value("isSave", -1), 0);
        QVERIFY(view->enabled());
    }

    // Leaving after two changes sends one revert with what was read first; leaving after a
    // successful apply sends none.
    void leavingRevertsUnlessApplied_data()
    {
        QTest::addColumn<bool>("applied");
        QTest::addRow("not applied") << false;
        QTest::addRow("applied") << true;
    }

    void leavingRevertsUnlessApplied()
    {
        QFETCH(bool, applied);
        PaneRig rig;
        QVERIFY(rig.started);
        rig.control.state().sources = {u"USB"_s, u"Optical"_s};
        rig.control.state().sourceVolumes = {20, 10};
        rig.control.state().sourceVolumeOn = false;
        {
            SourceVolumeView view({.interceptor = rig.sourceVolume, .clock = rig.clock});
            QVERIFY(rig.settleUntil([&] { return !view.loading(); }));
            view.minus(0);
            view.plus(1);
            QVERIFY(rig.settleUntil(
                [&] { return rig.countTo(u"/remote_set_source_volume_setting"_s) == 2; }));
            if (applied) {
                const Completer<bool> reply;
                view.bloc().add(SourceVolumeApplyEvent{.completer = reply});
                QVERIFY(rig.settleUntil(
                    [&] { return rig.countTo(u"/remote_set_source_volume_setting"_s) == 3; }));
                QTest::qWait(50);
                rig.clock.advance(1s);
                QVERIFY(rig.await(reply.future()));
            }
        }
        // Two previews, then the revert or the apply.
        QVERIFY(rig.settleUntil(
            [&] { return rig.countTo(u"/remote_set_source_volume_setting"_s) >= 3; }));
        QTest::qWait(100);
        rig.settle();
        QCOMPARE(rig.countTo(u"/remote_set_source_volume_setting"_s), 3);
        const Json last = rig.receivedJson(u"/remote_set_source_volume_setting"_s);
        if (!applied) {
            QCOMPARE(last.value("onOffValue", -1), 0);
            QVERIFY(last.value("srcVol", Json()) == Json::array({20, 10}));
            QCOMPARE(last.value("isSave", -1), 0);
        } else {
            QCOMPARE(last.value("isSave", -1), 1);
        }
    }

    // The pane closed while its apply is out (the streamer's answer, then the second the
    // streamer takes to store it): the apply ends without the gone state holder, reads nothing
    // more from the streamer and still answers.
    void anApplyOutlivingItsPaneEndsWithoutIt()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        rig.control.state().sources = {u"USB"_s, u"Optical"_s};
        rig.control.state().sourceVolumes = {20, 10};
        const Completer<bool> reply;
        int reads = 0;
        {
            SourceVolumeView view({.interceptor = rig.sourceVolume, .clock = rig.clock});
            QVERIFY(rig.settleUntil([&] { return !view.loading(); }));
            reads = rig.countTo(u"/remote_get_source_volume_setting"_s);
            view.bloc().add(SourceVolumeApplyEvent{.completer = reply});
            QVERIFY(rig.settleUntil(
                [&] { return rig.countTo(u"/remote_set_source_volume_setting"_s) == 1; }));
        }
        rig.settle();
        rig.clock.advance(1s);
        QVERIFY(rig.await(reply.future()));
        rig.settle();
        QCOMPARE(rig.countTo(u"/remote_get_source_volume_setting"_s), reads);
    }
};

} // namespace orvia::test

using orvia::test::SourceVolumeTest;
ORVIA_TEST(SourceVolumeTest)
#include "source_volume_test.moc"
