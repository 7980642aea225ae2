/*
 * Runs the whole app against a fake streamer and walks from the in/out grid to an output page and
 * then an input page, changing and applying one setting on each. Modes and records are seeded into
 * the fake first, and the app reconnects under a model name before the grid opens. Each step
 * clicks a visible item, then polls until a controller, the route or the request log shows the
 * result. The checks cover both ends: what the page's controller holds and what the streamer was
 * asked.
 */
#include "fakes/fake_streamer_control.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/features/device_settings/bloc/input_sub_setting_controller.h"
#include "orvia_one/features/device_settings/bloc/output_sub_setting_controller.h"
#include "qml_screen_fixture.h"
#include "services/streamer/local_in_out_setting.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QScopeGuard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The in/out option pages as the running app reaches them on a TK720: the HDMI icon's gear
// opens its output page, read under the HDMI output mode; a PCM change and Apply write the
// record once and return to the grid, which reads again; the inputs card's gear opens the
// input page, whose Apply writes the input record.
class InOutOptionWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theGearsOpenTheOptionPages()
    {
        ShownApp shown(u"in_out_option_app_"_s);
        QVERIFY(shown.started);
        FakeStreamerControl control{shown.streamer, shown.rig.clock};
        // The app goes before the streamer's control routes, which it may still ask on its way.
        const auto appFirst = qScopeGuard([&shown] {
            // The screen is dropped before the app, so no window is left showing the app's objects
            // while they are destroyed. The guard is declared after control and so runs before
            // control's destructor, also when a failed QVERIFY returns early.
            shown.screen.reset();
            shown.app.reset();
        });
        control.state().funcMode = 2;
        control.state().outputMode = 4;
        control.state().internalMode = u"1,1,0,0"_s;
        // Stored under 2 while the streamer's own outputMode is 4, so the page finds this record
        // only by asking with the HDMI mode. The cap of 2 makes the later pick of 48kHz, which
        // gives 1, a real change.
        control.state().outputSettings[2]
            = LocalOutputSetting{}.copyWith({.maxSamplingRate = 2, .samplingRate = 4}).toJson();
        control.state().inputSetting = Json{{"eARCPowerInfo", 1}, {"eARCConnected", 0}};
        const auto until = [&](const std::function<bool()> &condition) {
            // QML gets a turn before each check, so the condition looks at items and bindings that
            // are up to date.
            return shown.rig.settleUntil([&] {
                QmlScreenFixture::settle();
                return condition();
            });
        };
        const auto count
            = [&](const QString &path) { return int(shown.streamer.requestsTo(path).size()); };
        // Gives the first visible item of that name that also passes the second test, or null when
        // none turns up before the polling ends. Items can share a name, as the grid's gears do,
        // and the second test tells them apart.
        const auto named = [&](const QString &name, const std::function<bool(QQuickItem *)> &also) {
            QQuickItem *found = nullptr;
            until([&] {
                for (QQuickItem *item : shown.visibleNamed(name)) {
                    if (also(item)) {
                        found = item;
                        return true;
                    }
                }
                return false;
            });
            return found;
        };
        const auto any = [](QQuickItem *) { return true; };

        const DeviceConnection saved = shown.root().connection();
        shown.root().connectionBloc().add(ConnectionConnectEvent{.ip = saved.ip.value_or(QString()),
            .orviaToken = saved.orviaToken,
            .name = saved.name,
            .type = u"TK720"_s,
            .deviceId = saved.deviceId,
            .useHttps = saved.useHttps,
            .apiVersion = saved.apiVersion,
            .refreshDeviceInfo = false});
        QVERIFY(until([&] { return shown.root().connection().type == u"TK720"_s; }));

        // Tall enough for the whole grid without scrolling.
        shown.screen->window.resize(1280, 1200);
        shown.router().go(u"/setting/inout"_s);
        QVERIFY(shown.shownPage(u"InOutCommonScreen"_s, "deviceSettingsScreens"));
        QQuickItem *hdmiGear = named(u"inOutIconGear"_s, [](QQuickItem *gear) {
            return gear->parentItem() && gear->parentItem()->property("title") == u"HDMI"_s;
        });
        QVERIFY(hdmiGear);
        clickWhenStill(shown.screen->window, hdmiGear, until);
        QQuickItem *page = shown.shownPage(u"OutputSubSettingScreen"_s, "deviceSettingsScreens");
        QVERIFY(page);
        QCOMPARE(shown.router().path(), u"/setting/inout/output"_s);
        auto *output = qobject_cast<OutputSubSettingController *>(
            page->property("controller").value<QObject *>());
        QVERIFY(output);
        // The request is read only once Apply is enabled: dereferencing the last request needs one
        // to have been made.
        QVERIFY(until([&] { return output->applyEnabled(); }));
        QCOMPARE(
            shown.streamer.lastRequestTo(u"/output.setting.get"_s)->json()->value("outputMode", -1),
            2);

        clickWhenStill(shown.screen->window, named(u"inOutSettingRow"_s, any), until);
        QQuickItem *cap = named(u"inOutRadioChip"_s,
            [](QQuickItem *chip) { return chip->property("label") == u"48kHz"_s; });
        QVERIFY(cap);
        clickWhenStill(shown.screen->window, cap, until);
        QVERIFY(until([&] { return output->setting()->maxSamplingRate == 1; }));
        shown.screen->grab(u"hdmi_pcm"_s);
        // Counted before Apply is clicked: the return to the grid brings the read that the wait
        // below looks for, and a later count might already include it.
        const int gridReads = count(u"/in.out.mode.get"_s);
        clickWhenStill(shown.screen->window, named(u"inOutApplyButton"_s, any), until);
        QVERIFY(until([&] { return shown.router().path() == u"/setting/inout"_s; }));
        QCOMPARE(count(u"/output.setting.set"_s), 1);
        const Json sent
            = shown.streamer.lastRequestTo(u"/output.setting.set"_s)->json().value_or(Json());
        QCOMPARE(sent.value("outputMode", -1), 2);
        QCOMPARE(LocalOutputSetting::fromJson(sent.at("data")).maxSamplingRate, 1);
        // The record was seeded with samplingRate 4, yet 0 is sent: the old rate is not carried
        // along when the cap changes from 2 to 1.
        QCOMPARE(LocalOutputSetting::fromJson(sent.at("data")).samplingRate, 0);
        QVERIFY(until([&] { return count(u"/in.out.mode.get"_s) > gridReads; }));

        // The inputs card's gear: the first card gear the grid draws.
        QVERIFY(shown.shownPage(u"InOutCommonScreen"_s, "deviceSettingsScreens"));
        clickWhenStill(shown.screen->window, named(u"inOutGearButton"_s, any), until);
        page = shown.shownPage(u"InputSubSettingScreen"_s, "deviceSettingsScreens");
        QVERIFY(page);
        auto *input = qobject_cast<InputSubSettingController *>(
            page->property("controller").value<QObject *>());
        QVERIFY(input);
        QVERIFY(until([&] { return input->applyEnabled(); }));
        clickWhenStill(shown.screen->window, named(u"inOutSettingRow"_s, any), until);
        // Seeded as 1, so the single click on the row has to bring it to 0.
        QVERIFY(until([&] { return input->setting().earcPowerInfo == 0; }));
        clickWhenStill(shown.screen->window, named(u"inOutApplyButton"_s, any), until);
        QVERIFY(until([&] { return count(u"/input.setting.set"_s) == 1; }));
        QVERIFY(until([&] { return shown.router().path() == u"/setting/inout"_s; }));
    }
};

} // namespace orvia::test

using orvia::test::InOutOptionWiringTest;
ORVIA_TEST(InOutOptionWiringTest)
#include "in_out_option_wiring_test.moc"
