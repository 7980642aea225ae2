/*
 * Checks the pages that edit one output's or the input's options, mostly through their controllers
 * and at the end through the real QML pages. A controller reads a record from the fake streamer,
 * keeps the user's edits to itself, and writes the record only on Apply; success closes the page.
 * The rig gives the controllers their services and logs what they tell the volume controller and
 * how often they ask to close. A record has to be stored in the fake before the page is opened,
 * because opening already reads it.
 */
#include "core/event_controller.h"
#include "device_control/device_control_rig.h"
#include "dio_services_rig.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"
#include "orvia_one/features/device_settings/bloc/in_out_sub_setting_args.h"
#include "orvia_one/features/device_settings/bloc/input_sub_setting_controller.h"
#include "orvia_one/features/device_settings/bloc/output_sub_setting_controller.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/url_router.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "test_registry.h"
#include "text_layout_check.h"
#include "ui_kit/control_theme.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/in_out_setting_use_cases.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using F = OutputSettingField;

// A scene with both pages, of which the output flag loads exactly one. Both carry the same object
// name, so the tests find the page without knowing its kind. The dialog host comes last and
// therefore lies above the page. The required properties have to be passed at load time, or the
// scene is not created.
const QByteArray OptionPage = R"(
import QtQuick
import Orvia.Features.DeviceSettings
import Ui.Kit

Item {
    id: scene

    required property DeviceSettingsScreens deviceSettingsScreens
    required property DialogService dialogs
    required property var pageArgs
    required property bool output

    Loader {
        anchors.fill: parent
        active: scene.output
        sourceComponent: OutputSubSettingScreen {
            objectName: "optionPage"
            deviceSettingsScreens: scene.deviceSettingsScreens
            args: scene.pageArgs
        }
    }

    Loader {
        anchors.fill: parent
        active: !scene.output
        sourceComponent: InputSubSettingScreen {
            objectName: "optionPage"
            deviceSettingsScreens: scene.deviceSettingsScreens
            args: scene.pageArgs
        }
    }

    DialogHost {
        anchors.fill: parent
        service: scene.dialogs
    }
}
)";

// The option pages' controllers over the fake streamer of `model`, with a volume controller
// that records what it is told.
struct OptionRig : DeviceControlRig
{
    explicit OptionRig(const QString &model)
    {
        // The rows' texts are made as the rows change: in English for the grabs.
        translator = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
        // Set before a controller is opened: the open methods and the use cases take the model
        // from this connection.
        connection.type = model;
        // The screens object gets plain pointers to the rig's members, so QML pages made through
        // it must be gone before the rig is.
        screens.setInputs({.clock = &clock,
            .toasts = &toasts,
            .dialogs = &dialogs,
            .router = &router,
            .inOutSetting = &inOut,
            .events = &events});
    }
    // Takes things down from the outside in: dialogs, controllers, the QML scene, requests on
    // their way, then the server. The controllers and the scene hold pointers and callbacks into
    // this rig, so they go while all its members still exist.
    ~OptionRig()
    {
        // Dialogs can be stacked, so they are dismissed until none is on top; a test may end with
        // a picker still open.
        while (dialogs.topDialog())
            dialogs.topDialog()->dismiss();
        output.reset();
        input.reset();
        screen.root.reset();
        QmlScreenFixture::settle();
        // The condition is never true, so this simply runs the event loop for 100 ms, letting
        // outstanding answers and deferred deletions finish before the fake stops.
        waitForFake([] { return false; }, 100ms);
        streamer.fake.stop();
        // Translators are installed for the whole application, so this one would otherwise stay in
        // force for later tests.
        QCoreApplication::removeTranslator(translator);
    }

    QmlScreenFixture screen{u"in_out_option_"_s, clock};
    AppTranslator *translator = nullptr;
    InOutSettingUseCases inOut{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    EventController events;
    ToastBloc toasts{clock};
    DialogService dialogs;
    UrlRouter router{createAppRouteTable(), u"/setting"_s, {}};
    DeviceSettingsScreens screens;
    // What the controller told the volume controller, in order. Flags appear as numbers: pre-out
    // off is logged as "preout 0".
    QStringList volumeCalls;
    // How often a page asked to be left: once after a successful Apply, not at all after a refused
    // one.
    int closes = 0;
    std::unique_ptr<OutputSubSettingController> output;
    std::unique_ptr<InputSubSettingController> input;

    // Stores one record per output mode, replacing an earlier one. Pages that share a mode, such
    // as tk410_1 and tk410_2, read the same record.
    void storeOutput(int mode, const LocalOutputSetting &setting)
    {
        state().outputSettings[mode] = setting.toJson();
    }
    [[nodiscard]] int count(const QString &path) const
    {
        return int(streamer.fake.requestsTo(path).size());
    }
    // Makes the controller for the output named by key and waits for its first read, successful or
    // not. The returned reference is valid until the next call or until output is reset.
    OutputSubSettingController &openOutput(const QString &key)
    {
        output = std::make_unique<OutputSubSettingController>(OutputSubSettingController::Inputs{
            .interceptor = &inOut,
            .deviceCode = connection.type.value_or(QString()),
            .subType = key,
            .events = &events,
            .dialogs = &dialogs,
            .toasts = &toasts,
            .close = [this] { ++closes; },
            .applyFromDigitalVolume
            = [this](int mode) { volumeCalls.append(u"digital %1"_s.arg(mode)); },
            .applyPreoutBlocked = [this](bool on) { volumeCalls.append(u"preout %1"_s.arg(on)); },
            .refreshVolumeMeta = [this] { volumeCalls.append(u"refresh"_s); }});
        // False asks for a read that shows the loading state, as when the user opens the page;
        // true is the quiet kind. The wait below works only because loading() is already on when
        // this returns.
        output->reload(false);
        if (!waitForFake([this] { return !output->loading(); }))
            qWarning("the output read did not end");
        return *output;
    }
    // The input counterpart. It needs neither dialogs nor volume callbacks, as the input options
    // touch neither.
    InputSubSettingController &openInput()
    {
        input = std::make_unique<InputSubSettingController>(
            InputSubSettingController::Inputs{.interceptor = &inOut,
                .modelCode = connection.type.value_or(QString()),
                .events = &events,
                .toasts = &toasts,
                .close = [this] { ++closes; }});
        input->reload(false);
        if (!waitForFake([this] { return !input->loading(); }))
            qWarning("the input read did not end");
        return *input;
    }
    // Runs Apply to its end, with the event loop turning, and tells whether the record was
    // written.
    [[nodiscard]] bool applied(OutputSubSettingController &page)
    {
        QCoro::Task<bool> applying = page.applyNow();
        return QCoro::waitFor(std::move(applying));
    }
    // Finds a row by its field, since its place depends on model and output. Gives -1 when the
    // page lacks the field. It looks at the controller from openOutput(), so it cannot be used for
    // one that a QML page made.
    [[nodiscard]] int rowOf(OutputSettingField field) const
    {
        const QList<OutputSettingRow> &rows = output->page().rows;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i).field == field)
                return int(i);
        }
        return -1;
    }
    // Settles the scene on each try, because a dialog may be opened only by work that is still
    // queued.
    [[nodiscard]] bool pickerOpens()
    {
        return waitForFake([this] {
            QmlScreenFixture::settle();
            return dialogs.topDialog() != nullptr;
        });
    }
    // Loads the scene with the arguments a route would pass on. isOutput has to match their type,
    // as it decides which page receives them.
    QQuickItem *openPage(const QVariant &args, bool isOutput, QSize size = {900, 1100})
    {
        return screen.loadText(OptionPage, QUrl(u"in_out_option_scene.qml"_s),
            {{u"deviceSettingsScreens"_s, QVariant::fromValue(&screens)},
                {u"dialogs"_s, QVariant::fromValue(&dialogs)}, {u"pageArgs"_s, args},
                {u"output"_s, isOutput}},
            size);
    }
    // Fetches the controller the loaded page made for itself. Gives null when the page is missing
    // or its controller is of another type, so the caller has to check before using it.
    template<class Controller>
    Controller *pageController()
    {
        QQuickItem *page = screen.find(u"optionPage"_s);
        if (!page)
            qWarning("no option page");
        return page ? qobject_cast<Controller *>(page->property("controller").value<QObject *>())
                    : nullptr;
    }
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A test makes its own rig, or several in a row, and drives it through the controller calls that
// the QML pages use. QCoro::waitFor and waitForFake keep the event loop running meanwhile.
class InOutOptionPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The USB and HDMI keys have modes of their own, 3 and 2, while a key named after the model
    // means the streamer's own output, mode 1.
    void readsTheOutputModeOfItsKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("mode");
        QTest::addRow("usb") << u"usb"_s << 3;
        QTest::addRow("hdmi") << u"hdmi"_s << 2;
        QTest::addRow("own output") << u"tk720_1"_s << 1;
    }
    void readsTheOutputModeOfItsKey()
    {
        QFETCH(QString, key);
        QFETCH(int, mode);
        OptionRig rig(u"TK720"_s);
        OutputSubSettingController &page = rig.openOutput(key);
        // Apply becomes available only once a record has been read.
        QVERIFY(page.applyEnabled());
        QCOMPARE(rig.receivedJson(u"/output.setting.get"_s).value("outputMode", -1), mode);
    }

    // A PCM change and Apply: one write of the whole record under the page's mode; the volume
    // controller hears the pre-out state and refreshes, and the page leaves.
    void pcmChangeAppliesTheWholeRecord()
    {
        OptionRig rig(u"TK720"_s);
        // No step below touches dsdMode. Finding it as 1 in the written record shows that the
        // whole record is sent and not just the changes.
        const LocalOutputSetting stored = LocalOutputSetting{}.copyWith(
            {.dsdMode = 1, .maxSamplingRate = 0, .samplingRate = 4});
        rig.storeOutput(2, stored);
        OutputSubSettingController &page = rig.openOutput(u"hdmi"_s);
        // Tapping the row opens its panel; the choices that follow act on the open panel.
        page.selectRow(rig.rowOf(F::maxSamplingRate));
        QCOMPARE(page.panelKind(), int(OutputSubSettingController::PcmPanel));
        page.chooseMaxRate(1); // 48 kHz: 96 kHz no longer fits
        // The rate had been 4. Lowering the maximum makes that choice impossible, so it falls back
        // to 0 instead of being written as an invalid pair.
        QCOMPARE(page.setting()->samplingRate, 0);
        // Rates are chosen by label, because the list on offer depends on the maximum. This one
        // stands at place 1 and is stored as 1.
        page.chooseRate(u"44.1kHz"_s);
        QCOMPARE(page.rateSelectedIndex(), 1);
        QVERIFY(rig.applied(page));
        QCOMPARE(rig.count(u"/output.setting.set"_s), 1);
        const Json sent = rig.receivedJson(u"/output.setting.set"_s);
        QCOMPARE(sent.value("outputMode", -1), 2);
        QCOMPARE(LocalOutputSetting::fromJson(sent.at("data")),
            stored.copyWith({.maxSamplingRate = 1, .samplingRate = 1}));
        // The order counts: the volume controller first hears the new pre-out state and only then
        // reads its data anew.
        QCOMPARE(rig.volumeCalls, (QStringList{u"preout 0"_s, u"refresh"_s}));
        QCOMPARE(rig.closes, 1);
    }

    // The watched volume value (USB volume on USB outputs, software volume elsewhere) reaches
    // the volume controller only when Apply changed it.
    void applyTellsTheVolumeControllerWhatChanged_data()
    {
        // The option travels as an int and is cast back to the field enum in the test. The calls
        // column is the complete expected log, so an additional call fails as well.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("toggled");
        QTest::addColumn<QStringList>("calls");
        QTest::addRow("software volume on")
            << u"tk720_3"_s << int(F::digitalVolume)
            << QStringList{u"digital 1"_s, u"preout 0"_s, u"refresh"_s};
        QTest::addRow("usb volume on") << u"usb"_s << int(F::usbVolume)
                                       << QStringList{u"digital 1"_s, u"preout 0"_s, u"refresh"_s};
        // The same option that is reported for tk720_3 stays unreported here, because a USB output
        // watches its USB volume instead.
        QTest::addRow("software volume on the usb page is not watched")
            << u"usb"_s << int(F::digitalVolume) << QStringList{u"preout 0"_s, u"refresh"_s};
        QTest::addRow("another option")
            << u"tk720_3"_s << int(F::isClearLowerBit) << QStringList{u"preout 0"_s, u"refresh"_s};
    }
    void applyTellsTheVolumeControllerWhatChanged()
    {
        QFETCH(QString, key);
        QFETCH(int, toggled);
        QFETCH(QStringList, calls);
        OptionRig rig(u"TK720"_s);
        OutputSubSettingController &page = rig.openOutput(key);
        // One tap turns the option on from its default, hence the 1 in the expected log.
        page.selectRow(rig.rowOf(F(toggled)));
        QVERIFY(rig.applied(page));
        QCOMPARE(rig.volumeCalls, calls);
    }

    // The up/down panels stop at their ends; the speaker curve stores the value of the label
    // chosen, not its place in the list; the tip shows only on the open row and opens the
    // row's explanation.
    void panelEdits()
    {
        OptionRig rig(u"TK410"_s);
        // The trim is stored as a count of half-decibel steps downwards: 10 is -5 dB and 9 is -4.5
        // dB. Plus therefore lowers the stored number, and 10 is the lower end where minus has no
        // effect.
        rig.storeOutput(1, LocalOutputSetting{}.copyWith({.codecTrim = 10}));
        OutputSubSettingController &page = rig.openOutput(u"tk410_1"_s);
        const int trim = rig.rowOf(F::codecTrim);
        QVERIFY(!page.rows()->rows().at(trim).showsTip);
        page.selectRow(trim);
        QVERIFY(page.rows()->rows().at(trim).showsTip);
        QCOMPARE(page.panelValueText(), u"-5"_s);
        QCOMPARE(page.panelUnit(), u"dB"_s);
        page.minus();
        QCOMPARE(page.setting()->codecTrim, 10);
        page.plus();
        QCOMPARE(page.setting()->codecTrim, 9);
        QCOMPARE(page.rows()->rows().at(trim).trailingText, u"-4.5 dB"_s);
        page.showTip(trim);
        // The explanation opens as a dialog and is confirmed below, so that it does not lie over
        // the edits that follow.
        QVERIFY(rig.pickerOpens());
        QCOMPARE(rig.dialogs.topDialog()->message(), qtTrId("output_codec_trim"));
        rig.dialogs.topDialog()->confirm();
        page.selectRow(rig.rowOf(F::balanceValue));
        QVERIFY(!page.rows()->rows().at(trim).showsTip);
        // A step beyond the end is cut off there rather than refused: 30 to the left from the
        // default stops at 0, shown as L25, R0.
        page.nudgeBalance(-30);
        QCOMPARE(page.setting()->balanceValue, 0);
        QCOMPARE(page.balanceText(), qtTrId("balance_value") + u" : L25, R0"_s);

        // The optical level counts the other way round from the trim. The stored 40 shows as 10.0
        // without a unit and is the upper end, so plus leaves it alone and minus gives 39.
        OptionRig optical(u"TK410"_s);
        optical.storeOutput(1, LocalOutputSetting{}.copyWith({.opticalLevel = 40}));
        OutputSubSettingController &opticalPage = optical.openOutput(u"tk410_2"_s);
        opticalPage.selectRow(optical.rowOf(F::opticalLevel));
        QCOMPARE(opticalPage.panelValueText(), u"10.0"_s);
        QCOMPARE(opticalPage.panelUnit(), QString());
        opticalPage.plus();
        QCOMPARE(opticalPage.setting()->opticalLevel, 40);
        opticalPage.minus();
        QCOMPARE(opticalPage.setting()->opticalLevel, 39);

        OptionRig speaker(u"TK720"_s);
        OutputSubSettingController &curves = speaker.openOutput(u"tk720_3"_s);
        curves.selectRow(speaker.rowOf(F::volumeTable));
        QCOMPARE(curves.panelOptions().at(1), u"TallBoy Speaker"_s);
        // The label at place 1 stands for the value 2. The record gets 2, while the selected
        // index, worked out back from that value, is still 1.
        curves.choosePanelOption(1);
        QCOMPARE(curves.setting()->volumeTable, 2);
        QCOMPARE(curves.panelSelectedIndex(), 1);
    }

    // A change of language re-makes the rows' texts.
    void rowTextsFollowTheLanguage()
    {
        OptionRig rig(u"TK720"_s);
        OutputSubSettingController &page = rig.openOutput(u"tk720_1"_s);
        const int row = rig.rowOf(F::isClearLowerBit);
        QCOMPARE(page.rows()->rows().at(row).title, u"Clear Lower Bits"_s);
        // Switches the whole application to Korean without touching the page. The rows follow on a
        // later turn of the event loop, hence the wait.
        installAppTranslations(nullptr, AppLocale(u"ko"_s, u"KR"_s));
        QVERIFY(waitForFake(
            [&] { return page.rows()->rows().at(row).title != u"Clear Lower Bits"_s; }));
        QCOMPARE(page.rows()->rows().at(row).title, qtTrId("clear_lower_bit"));
        // Back to English, so that texts made after this do not come out in Korean.
        installAppTranslations(nullptr, AppLocale(u"en"_s, u"US"_s));
    }

    // Where the page has both, software volume and pre-out switch each other off.
    void softwareVolumeAndPreoutExcludeEachOther()
    {
        OptionRig rig(u"TK720"_s);
        // Pre-out starts switched on, yet the page opens without a panel; the level list appears
        // only after a tap on its row.
        rig.storeOutput(1, LocalOutputSetting{}.copyWith({.isPreoutLevelOnOff = true}));
        OutputSubSettingController &page = rig.openOutput(u"tk720_2"_s);
        QCOMPARE(page.panelKind(), int(OutputSubSettingController::NoPanel));
        // Turning software volume on switches pre-out off, and the next tap, on the pre-out row,
        // does the reverse. At no point are both on.
        page.selectRow(rig.rowOf(F::digitalVolume));
        QCOMPARE(page.setting()->digitalVolume, 1);
        QVERIFY(!page.setting()->isPreoutLevelOnOff);
        page.selectRow(rig.rowOf(F::preoutLevelInfo));
        QVERIFY(page.setting()->isPreoutLevelOnOff);
        QCOMPARE(page.setting()->digitalVolume, 0);
        // Pre-out on: the level list opens under the row, and the curve is fixed.
        QCOMPARE(page.panelKind(), int(OutputSubSettingController::RadioPanel));
        page.choosePanelOption(2);
        QCOMPARE(page.setting()->preoutLevelInfo, 2);
        // Taken before the tap, since sequence() goes up by one for each toast shown.
        const int toasts = rig.toasts.sequence();
        page.selectRow(rig.rowOf(F::volumeTable));
        QCOMPARE(rig.toasts.sequence(), toasts + 1);
        // The refused tap on the curve row must not move the open panel away from the pre-out row.
        QCOMPARE(page.expandedIndex(), rig.rowOf(F::preoutLevelInfo));
    }

    // On the TK650 with pre-out on, the first tap opens the level picker; once it was shown, a
    // tap switches pre-out off; with pre-out off every tap opens it again.
    void tk650PreoutSequence()
    {
        OptionRig rig(u"TK650"_s);
        // Stored with pre-out on and level 1, the case in which the first tap must not simply
        // switch it off.
        rig.storeOutput(
            1, LocalOutputSetting{}.copyWith({.preoutLevelInfo = 1, .isPreoutLevelOnOff = true}));
        OutputSubSettingController &page = rig.openOutput(u"tk650_1"_s);
        const int preout = rig.rowOf(F::preoutLevelInfo);
        page.selectRow(preout);
        QVERIFY(rig.pickerOpens());
        // The picker starts at the level stored in the record.
        QCOMPARE(rig.dialogs.topDialog()->selectedIndex(), 1);
        rig.dialogs.topDialog()->cancel();
        // Cancelling changes no setting but ends the special treatment of the first tap. The next
        // tap is an ordinary one and switches pre-out off.
        QVERIFY(waitForFake([&] { return !page.loadedPreoutOn(); }));
        QmlScreenFixture::settle();
        page.selectRow(preout);
        // Gives a dialog opened by queued work the chance to appear before its absence is checked.
        QmlScreenFixture::settle();
        QVERIFY(!rig.dialogs.topDialog());
        QVERIFY(!page.setting()->isPreoutLevelOnOff);

        // Turned on so that the confirmation below has something to exclude: it switches pre-out
        // on with level 3 and sets software volume back to 0.
        page.selectRow(rig.rowOf(F::digitalVolume));
        QCOMPARE(page.setting()->digitalVolume, 1);
        page.selectRow(preout);
        QVERIFY(rig.pickerOpens());
        rig.dialogs.topDialog()->select(3);
        rig.dialogs.topDialog()->confirm();
        // The picker's result reaches the page only after confirm() has returned.
        QVERIFY(waitForFake([&] { return page.setting()->isPreoutLevelOnOff; }));
        QCOMPARE(page.setting()->preoutLevelInfo, 3);
        QCOMPARE(page.setting()->digitalVolume, 0);
    }

    // A failed read shows the rows of the default record, opens no level picker, edits
    // nothing and keeps Apply off; it says so.
    void failedOutputReadKeepsApplyOff()
    {
        OptionRig rig(u"TK650"_s);
        // Refused before the page opens, so that no record is ever read.
        rig.state().inOutRefused.insert(u"/output.setting.get"_s);
        const int toasts = rig.toasts.sequence();
        OutputSubSettingController &page = rig.openOutput(u"tk650_1"_s);
        QVERIFY(waitForFake([&] { return rig.toasts.sequence() == toasts + 1; }));
        QCOMPARE(rig.toasts.message(), qtTrId("in_out_setting_read_failed"));
        QVERIFY(!page.applyEnabled());
        // An empty setting means that nothing was read. That is not the same as the default
        // record, which only lends its texts to the rows.
        QVERIFY(!page.setting());
        // With a record, these two rows would open the picker and switch software volume. Here
        // both taps must do nothing.
        page.selectRow(rig.rowOf(F::preoutLevelInfo));
        page.selectRow(rig.rowOf(F::digitalVolume));
        QmlScreenFixture::settle();
        QVERIFY(!rig.dialogs.topDialog());
        QVERIFY(!page.setting());
        // Apply is called directly, past its disabled button; the controller itself has to refuse,
        // or the defaults would be written over the streamer's record.
        QVERIFY(!rig.applied(page));
        QCOMPARE(rig.count(u"/output.setting.set"_s), 0);
        // The DSD upsampling row reads as for the default record.
        QCOMPARE(page.rows()->rows().at(rig.rowOf(F::dsdUpSamplingMode)).trailingText, u"BYPASS"_s);
    }

    // A refused Apply keeps the page and its edits, and says so.
    void refusedApplyKeepsThePage()
    {
        OptionRig rig(u"TK720"_s);
        OutputSubSettingController &page = rig.openOutput(u"tk720_1"_s);
        // Refusal starts after the read, so the page holds a record and can be edited.
        rig.state().inOutRefused.insert(u"/output.setting.set"_s);
        page.selectRow(rig.rowOf(F::isClearLowerBit));
        QVERIFY(!rig.applied(page));
        QCOMPARE(rig.closes, 0);
        // The streamer kept its old options, so the volume controller must not hear of the new
        // ones.
        QVERIFY(rig.volumeCalls.isEmpty());
        // The edit is still there and Apply still enabled, so the user can try again without
        // repeating the change.
        QVERIFY(page.setting()->isClearLowerBit);
        QVERIFY(page.applyEnabled());
        QCOMPARE(rig.toasts.message(), qtTrId("in_out_setting_write_failed"));
    }

    // An older read that ends after a newer one does not overwrite it.
    void newestReadWins()
    {
        OptionRig rig(u"TK720"_s);
        rig.storeOutput(1, LocalOutputSetting{}.copyWith({.codecTrim = 2}));
        // Holds the first read for two seconds of the rig's clock. It must be set before the read
        // starts and cleared only after the request arrived, so that the second read is answered
        // at once.
        rig.state().inOutDelays.insert(u"/output.setting.get"_s, 2s);
        // Made by hand because openOutput() would wait for the held read to end. The services left
        // out are not needed for reading.
        rig.output
            = std::make_unique<OutputSubSettingController>(OutputSubSettingController::Inputs{
                .interceptor = &rig.inOut, .deviceCode = u"TK720"_s, .subType = u"tk720_1"_s});
        rig.output->reload(false);
        QVERIFY(waitForFake([&] { return rig.count(u"/output.setting.get"_s) == 1; }));
        rig.state().inOutDelays.clear();
        rig.storeOutput(1, LocalOutputSetting{}.copyWith({.codecTrim = 6}));
        rig.output->reload(true);
        QVERIFY(waitForFake([&] { return rig.output->setting().has_value(); }));
        QCOMPARE(rig.output->setting()->codecTrim, 6);
        // Lets the older answer go. The short wait after it always runs its full time, which gives
        // that answer the chance to arrive and change the value.
        rig.clock.advance(2s);
        waitForFake([] { return false; }, 200ms);
        QCOMPARE(rig.output->setting()->codecTrim, 6);
    }

    // "out_put_change" re-reads without the loading state; after the page closed it reads
    // nothing.
    void outputChangeRereadsQuietly()
    {
        OptionRig rig(u"TK720"_s);
        OutputSubSettingController &page = rig.openOutput(u"tk720_1"_s);
        QSignalSpy changes(&page, &OutputSubSettingController::stateChanged);
        // Collects the flag at each change of state. Looking at loading() only at the end would
        // miss a loading state that came and went.
        bool everLoading = false;
        connect(&page, &OutputSubSettingController::stateChanged, &page,
            [&] { everLoading = everLoading || rig.output->loading(); });
        rig.storeOutput(1, LocalOutputSetting{}.copyWith({.hpOhm = 2}));
        // A message of another type does not re-read. The count of 2 below covers the opening and
        // the single output change.
        rig.events.publish(DeviceNotiEvent{.messageType = u"volume_change"_s});
        rig.events.publish(DeviceNotiEvent{.messageType = u"out_put_change"_s});
        QVERIFY(waitForFake([&] { return page.setting()->hpOhm == 2; }));
        QCOMPARE(rig.count(u"/output.setting.get"_s), 2);
        QVERIFY(!everLoading);

        // Destroys the controller, as leaving the page does. The reference page must not be used
        // from here on; the event that follows must reach no listener.
        rig.output.reset();
        rig.events.publish(DeviceNotiEvent{.messageType = u"out_put_change"_s});
        waitForFake([] { return false; }, 200ms);
        QCOMPARE(rig.count(u"/output.setting.get"_s), 2);
    }

    // A quiet re-read while the user edits keeps the edited fields and takes the rest anew; a
    // read the user asks for (the page opened again, Retry) shows the streamer's record whole.
    void quietRereadsKeepTheEdits()
    {
        OptionRig rig(u"TK410"_s);
        // Two fields tell the cases apart: hpOhm is never edited and follows the streamer from 1
        // to 2, while the trim is edited to 9 and must hold against the streamer's 4.
        rig.storeOutput(1, LocalOutputSetting{}.copyWith({.hpOhm = 1, .codecTrim = 10}));
        OutputSubSettingController &page = rig.openOutput(u"tk410_1"_s);
        page.selectRow(rig.rowOf(F::codecTrim));
        page.plus();
        QCOMPARE(page.setting()->codecTrim, 9);
        rig.storeOutput(1, LocalOutputSetting{}.copyWith({.hpOhm = 2, .codecTrim = 4}));
        rig.events.publish(DeviceNotiEvent{.messageType = u"out_put_change"_s});
        // The new hpOhm shows that the re-read has arrived, so the trim checked next is the merged
        // one and not merely the old state.
        QVERIFY(waitForFake([&] { return page.setting()->hpOhm == 2; }));
        QCOMPARE(page.setting()->codecTrim, 9);
        // A read the user asks for drops the edit, and the trim becomes the streamer's 4.
        page.reload(false);
        QVERIFY(waitForFake([&] { return page.setting()->codecTrim == 4; }));

        OptionRig inputs(u"TK721A"_s);
        inputs.state().inputSetting = Json{{"eARCPowerInfo", 0}, {"eARCConnected", 1}};
        InputSubSettingController &input = inputs.openInput();
        // Edits the bypass row only. The quiet re-read may then turn the connected flag from 1 to
        // 0 but has to leave this row on.
        input.toggle(2);
        QVERIFY(input.setting().isLineInByPass);
        inputs.state().inputSetting = Json{{"eARCPowerInfo", 0}, {"eARCConnected", 0}};
        inputs.events.publish(DeviceNotiEvent{.messageType = u"out_put_change"_s});
        QVERIFY(waitForFake([&] { return input.setting().earcConnected == 0; }));
        QVERIFY(input.setting().isLineInByPass);
        QVERIFY(input.rows()->rows().at(2).isOn);
    }

    // Follows an input record from reading through two toggles to the write. Toggling a row also
    // opens the explanation of that row.
    void inputPageTogglesAndApplies()
    {
        OptionRig rig(u"TK721A"_s);
        rig.state().inputSetting = Json{{"eARCPowerInfo", 0}, {"eARCConnected", 1}};
        InputSubSettingController &page = rig.openInput();
        QCOMPARE(page.rows()->rowCount(), 3);
        // The first row is on although its stored value is 0: eARCPowerInfo counts the opposite
        // way, and toggling the row off writes 1. The second row shows its value directly, and the
        // third is off because the record lacks its field.
        QVERIFY(page.rows()->rows().at(0).isOn);
        QVERIFY(page.rows()->rows().at(1).isOn);
        QVERIFY(!page.rows()->rows().at(2).isOn);
        page.toggle(2);
        QCOMPARE(page.explainedIndex(), 2);
        QCOMPARE(page.explanation(), qtTrId("tk721a_bypass_content"));
        QVERIFY(page.rows()->rows().at(2).isOn);
        page.toggle(0);
        QCOMPARE(page.explainedIndex(), 0);
        QVERIFY(QCoro::waitFor(page.applyNow()));
        QCOMPARE(rig.closes, 1);
        QCOMPARE(LocalInputSetting::fromJson(rig.receivedJson(u"/input.setting.set"_s).at("data")),
            (LocalInputSetting{.earcPowerInfo = 1, .earcConnected = 1, .isLineInByPass = true}));
    }

    // A failed input read shows every row off but edits nothing and never writes.
    void failedInputReadWritesNothing()
    {
        // Without a record there is nothing to toggle and nothing to write, and Apply refuses even
        // when it is called directly.
        OptionRig rig(u"TK720"_s);
        rig.state().inOutRefused.insert(u"/input.setting.get"_s);
        InputSubSettingController &page = rig.openInput();
        QVERIFY(!page.applyEnabled());
        QVERIFY(!page.rows()->rows().at(0).isOn);
        page.toggle(0);
        QVERIFY(!page.rows()->rows().at(0).isOn);
        QVERIFY(!QCoro::waitFor(page.applyNow()));
        QCOMPARE(rig.count(u"/input.setting.set"_s), 0);
    }

    // The routes build the pages for their own records only, and so does the screens object.
    void argsTravelThroughTheRoute()
    {
        const RouteTable table = createAppRouteTable();
        // Goes the way a navigation goes: the location is parsed together with its extra data,
        // matched in the table, and the route found builds its screen. Without a match the result
        // is an empty build.
        const auto build = [&table](const QString &location, const QVariant &extra) {
            const RouteState state = parseLocation(location, extra);
            const RouteDefinition *route = table.match(state.path);
            return route ? route->build(state) : ScreenBuild{};
        };
        const QVariant input = QVariant::fromValue(InputSubSettingArgs{.modelCode = u"TK720"_s});
        const QVariant output = QVariant::fromValue(
            OutputSubSettingArgs{.modelCode = u"TK720"_s, .subType = u"hdmi"_s});
        // Names the right model but in a plain map. The pages accept only their own argument type,
        // so this has to be turned down like the record of the other page.
        const QVariant map = QVariantMap{{u"modelCode"_s, u"TK720"_s}};
        QCOMPARE(build(u"/setting/inout/input"_s, input).screen, u"InputSubSettingScreen"_s);
        QCOMPARE(build(u"/setting/inout/output"_s, output).screen, u"OutputSubSettingScreen"_s);
        QVERIFY(build(u"/setting/inout/output"_s, input).isEmptyBox());
        QVERIFY(build(u"/setting/inout/input"_s, map).isEmptyBox());

        OptionRig rig(u"TK720"_s);
        QObject page;
        // With arguments of the wrong type no controller is made, and the caller gets null.
        QVERIFY(!rig.screens.createOutputSubSettingController(&page, map, 0));
        QVERIFY(!rig.screens.createOutputSubSettingController(&page, input, 0));
        OutputSubSettingController *made
            = rig.screens.createOutputSubSettingController(&page, output, 0);
        QVERIFY(made);
        // The controller took its output from the arguments: the key hdmi means mode 2.
        QCOMPARE(made->outputMode(), 2);
        QVERIFY(rig.screens.screenPages().contains(u"OutputSubSettingScreen"_s));
        QVERIFY(rig.screens.screenPages().contains(u"InputSubSettingScreen"_s));
        // Making the controller has already started a read, which is allowed to end before the rig
        // is taken down.
        QVERIFY(waitForFake([made] { return !made->loading(); }));
    }

    // Loads the real QML pages, opens their panels and grabs a picture of each. Each block has a
    // rig of its own, so its scene, dialogs and server are gone before the next block starts.
    void screens()
    {
        {
            OptionRig rig(u"TK720"_s);
            rig.storeOutput(
                2, LocalOutputSetting{}.copyWith({.maxSamplingRate = 2, .samplingRate = 4}));
            QVERIFY(rig.openPage(QVariant::fromValue(OutputSubSettingArgs{
                                     .modelCode = u"TK720"_s, .subType = u"hdmi"_s}),
                true));
            auto *page = rig.pageController<OutputSubSettingController>();
            QVERIFY(page);
            // The page makes its controller and starts the read while the scene runs, so the scene
            // is settled on each try.
            QVERIFY(waitForFake([page] {
                QmlScreenFixture::settle();
                return !page->loading();
            }));
            rig.output.reset();
            page->selectRow(0);
            QmlScreenFixture::settle();
            QVERIFY(rig.screen.find(u"inOutPcmPanel"_s));
            QVERIFY(rig.screen.visibleTexts().contains(u"96kHz"_s));
            rig.screen.grab(u"tk720_hdmi_pcm"_s);
        }
        {
            OptionRig rig(u"TK410"_s);
            // The stored levels 4 and 14 are places on two scales, and the panel must show them as
            // -76dB and +2dB.
            rig.storeOutput(
                1, LocalOutputSetting{}.copyWith({.volumeMinLevel = 4, .volumeMaxLevel = 14}));
            QVERIFY(rig.openPage(QVariant::fromValue(OutputSubSettingArgs{
                                     .modelCode = u"TK410"_s, .subType = u"tk410_1"_s}),
                true));
            auto *page = rig.pageController<OutputSubSettingController>();
            QVERIFY(page);
            QVERIFY(waitForFake([page] {
                QmlScreenFixture::settle();
                return !page->loading();
            }));
            // The page made this controller itself and the rig's output pointer is empty, so
            // rowOf() would not work; the page's own rows are searched instead.
            int row = -1;
            for (qsizetype i = 0; i < page->page().rows.size(); ++i) {
                if (page->page().rows.at(i).field == F::volumeMinLevel)
                    row = int(i);
            }
            page->selectRow(row);
            QmlScreenFixture::settle();
            QVERIFY(rig.screen.find(u"inOutVolumeLevelPanel"_s));
            QVERIFY(rig.screen.visibleTexts().contains(u"-76dB"_s));
            QVERIFY(rig.screen.visibleTexts().contains(u"+2dB"_s));
            rig.screen.grab(u"tk410_volume_level"_s);
            for (qsizetype i = 0; i < page->page().rows.size(); ++i) {
                if (page->page().rows.at(i).field == F::balanceValue)
                    row = int(i);
            }
            page->selectRow(row);
            // Five steps to the left of the default reads as L5, so the default is the centre.
            page->nudgeBalance(-5);
            QmlScreenFixture::settle();
            QVERIFY(rig.screen.find(u"inOutBalancePanel"_s));
            QVERIFY(rig.screen.visibleTexts().contains(qtTrId("balance_value") + u" : L5, R0"_s));
            rig.screen.grab(u"tk410_balance"_s);
        }
        {
            OptionRig rig(u"TK650"_s);
            QVERIFY(rig.openPage(QVariant::fromValue(OutputSubSettingArgs{
                                     .modelCode = u"TK650"_s, .subType = u"tk650_1"_s}),
                true));
            auto *page = rig.pageController<OutputSubSettingController>();
            QVERIFY(page);
            QVERIFY(waitForFake([page] {
                QmlScreenFixture::settle();
                return !page->loading();
            }));
            page->selectRow(0);
            // The first row of this page is pre-out, and a tap on it opens the level picker. It
            // stays open after the grab, and the rig's destructor dismisses it.
            QVERIFY(rig.pickerOpens());
            rig.screen.grab(u"tk650_preout_picker"_s);
        }
        {
            OptionRig rig(u"TK721A"_s);
            rig.state().inputSetting = Json{{"eARCPowerInfo", 0}, {"eARCConnected", 0}};
            QVERIFY(rig.openPage(
                QVariant::fromValue(InputSubSettingArgs{.modelCode = u"TK721A"_s}), false));
            auto *page = rig.pageController<InputSubSettingController>();
            QVERIFY(page);
            QVERIFY(waitForFake([page] {
                QmlScreenFixture::settle();
                return !page->loading();
            }));
            // Toggling the third row opens its explanation, which the page shows in the info
            // panel.
            page->toggle(2);
            QmlScreenFixture::settle();
            QVERIFY(rig.screen.find(u"inOutInfoPanel"_s));
            rig.screen.grab(u"tk721a_input"_s);
        }
    }

    // In a window of the default size the page's title begins at the bar's own spacing from
    // the page's edge: the shell already keeps the side gap.
    void titlesBeginAtThePagesEdge_data()
    {
        QTest::addColumn<bool>("output");
        QTest::addRow("input") << false;
        QTest::addRow("output") << true;
    }
    void titlesBeginAtThePagesEdge()
    {
        QFETCH(bool, output);
        OptionRig rig(u"TK720"_s);
        const QVariant args = output
            ? QVariant::fromValue(
                OutputSubSettingArgs{.modelCode = u"TK720"_s, .subType = u"hdmi"_s})
            : QVariant::fromValue(InputSubSettingArgs{.modelCode = u"TK720"_s});
        // Uses the space the shell leaves for a page in a window of the default size, not the
        // whole window, since the side gap belongs to the shell.
        QVERIFY(rig.openPage(args, output,
            shellContentSize({runner::DefaultWindowWidth, runner::DefaultWindowHeight})));
        QmlScreenFixture::settle();
        // A margin added by the page itself would come on top of the bar's spacing and make the
        // inset larger than this value.
        QCOMPARE(appBarTitleInset(rig.screen.find(u"optionPage"_s)),
            qreal(ControlTheme::appBarTitleSpacing()));
    }
};

} // namespace orvia::test

using orvia::test::InOutOptionPagesTest;
// Registers the class with the test runner; the generated .moc is included after it because the
// Q_OBJECT class lives in this .cpp file.
ORVIA_TEST(InOutOptionPagesTest)
#include "in_out_option_pages_test.moc"
