/*
 * Checks the rules that turn an in/out state into what the page shows: titles, pictures, colours,
 * spacing, layouts and what a gear does. Nothing is drawn and no streamer is needed; small states
 * and icons are built by hand and passed straight to the rule functions. Larger rules are tables,
 * where Qt Test runs the function ending in _data first and then the test once for each row.
 * Values must be streamed in the order of the columns, while QFETCH finds them by name and type.
 * Many neighbouring rows differ in a single condition, so a failing row points to the condition
 * that broke.
 */
#include "in_out_metatypes.h"
#include "orvia_one/features/device_settings/bloc/in_out_view_rules.h"
#include "test_registry.h"

#include <QFloat16>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets these types be used as columns in the tables. The macro specialises a Qt template, so it
// stands outside the namespace with full type names and before the first use.
Q_DECLARE_METATYPE(orvia::InOutCommonState)
Q_DECLARE_METATYPE(orvia::InOutIconState)
Q_DECLARE_METATYPE(orvia::InOutGearAction)
Q_DECLARE_METATYPE(orvia::InOutIconSection)
Q_DECLARE_METATYPE(orvia::InOutCardSpacing)
Q_DECLARE_METATYPE(std::optional<orvia::InOutIconItem>)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Builds a state with just the fields the rules here read. The default output 4 is not the USB
// one, so a row about a USB DAC has to ask for 3.
InOutCommonState stateOf(std::optional<OrviaDeviceModel> model, int outputMode = 4,
    bool isSfp = false, const QString &dacName = {}, const QString &hp = {})
{
    InOutCommonState state;
    state.deviceModel = model;
    // The output mode and the SFP flag are part of the snapshot, while the DAC name and the
    // headphone value lie directly in the state.
    state.snapshot.outputMode = outputMode;
    state.snapshot.usbDacIsSfp = isSfp;
    state.usbDacProductName = dacName;
    state.hpValue = hp;
    return state;
}

// The title rows vary only the label, so the rest of the icon keeps its defaults.
InOutIconItem labelled(const QString &label)
{
    return {.label = label};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class InOutViewRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Labels that start with a colon are placeholders filled from the state; other labels are
    // shown as they are.
    void titles_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<InOutCommonState>("state");
        QTest::addColumn<QString>("title");
        const auto tk720 = OrviaDeviceModel::tk720;
        QTest::addRow("device name") << u":deviceName"_s << stateOf(tk720) << u"TK720"_s;
        // The one device name here that is not simply the model code: the last letter is dropped.
        QTest::addRow("tk721a device")
            << u":deviceName"_s << stateOf(OrviaDeviceModel::tk721a) << u"TK721"_s;
        // Without a model the name is empty, and the placeholder itself must not show.
        QTest::addRow("no model") << u":deviceName"_s << stateOf(std::nullopt) << QString();
        QTest::addRow("hp 4.4") << u":hpName"_s << stateOf(tk720, 4, false, {}, u"4.4"_s)
                                << u"4.4mm Balanced Connector"_s;
        QTest::addRow("hp 6.3") << u":hpName"_s << stateOf(tk720, 4, false, {}, u"6.3"_s)
                                << u"6.3mm Stereo Plug"_s;
        QTest::addRow("hp xlr") << u":hpName"_s << stateOf(tk720, 4, false, {}, u"xlr"_s)
                                << u"XLR Connector"_s;
        // An empty headphone value gives an empty title and not one of the connector names.
        QTest::addRow("hp empty") << u":hpName"_s << stateOf(tk720) << QString();
        // The DAC's name shows when three things hold: the output is 3, the DAC is not on fibre
        // and the name is not empty. Each of the next three rows breaks one of them and falls back
        // to USB.
        QTest::addRow("usb on usb out")
            << u":usbName"_s << stateOf(tk720, 3, false, u"Aria"_s) << u"Aria"_s;
        QTest::addRow("usb, dac on fibre")
            << u":usbName"_s << stateOf(tk720, 3, true, u"Aria"_s) << u"USB"_s;
        QTest::addRow("usb, other output")
            << u":usbName"_s << stateOf(tk720, 4, false, u"Aria"_s) << u"USB"_s;
        QTest::addRow("usb, no name") << u":usbName"_s << stateOf(tk720, 3) << u"USB"_s;
        // The mirror of the USB rows: with output 3 the SFP flag decides which of the two tiles
        // carries the name, and the other keeps its general title.
        QTest::addRow("fibre on fibre")
            << u":usbFiberName"_s << stateOf(tk720, 3, true, u"Aria"_s) << u"Aria"_s;
        QTest::addRow("fibre, dac on usb")
            << u":usbFiberName"_s << stateOf(tk720, 3, false, u"Aria"_s) << u"USB 3.0 FIBER"_s;
        QTest::addRow("plain label") << u"OPT IN"_s << stateOf(tk720) << u"OPT IN"_s;
    }

    void titles()
    {
        QFETCH(QString, label);
        QFETCH(InOutCommonState, state);
        QFETCH(QString, title);
        QCOMPARE(inoutChangeTitle(labelled(label), state), title);
    }

    // Expects a file name and whether it is tinted. A picture that already shows the state by
    // itself is left untinted; a picture shared between states needs the tint to tell them apart.
    void pictures_data()
    {
        QTest::addColumn<InOutIconItem>("icon");
        QTest::addColumn<InOutIconState>("iconState");
        QTest::addColumn<bool>("tk721a");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("tinted");
        // Web pictures carry the state as a digit before _web: 3 for on, 2 for off and 1 for
        // disabled. So inout_opt_in2_web.png becomes inout_opt_in3_web.png when lit.
        const InOutIconItem web{.label = u"OPT IN"_s, .image = u"inout_opt_in2_web.png"_s};
        const InOutIconItem plain{.label = u"OPT IN"_s, .image = u"inout_opt_tk720.png"_s};
        const InOutIconItem line{.label = u"LINE IN L"_s, .image = u"inout_line_tk720.png"_s};
        const InOutIconItem device{
            .label = u":deviceName"_s, .image = u"inout_device_tk721a.png"_s, .isDevice = true};
        using S = InOutIconState;
        QTest::addRow("web on") << web << S::on << false << u"inout_opt_in3_web.png"_s << false;
        // Uses the tk721a flag as well, to show that the web digits also hold on that model.
        QTest::addRow("web disabled")
            << web << S::disable << true << u"inout_opt_in1_web.png"_s << false;
        QTest::addRow("web off") << web << S::off << false << u"inout_opt_in2_web.png"_s << false;
        QTest::addRow("plain") << plain << S::on << false << u"inout_opt_tk720.png"_s << true;
        // On the tk721a the line input's own picture is replaced by a phono one, chosen by state.
        QTest::addRow("tk721a phono on") << line << S::on << true << u"phono_on.png"_s << false;
        QTest::addRow("tk721a phono off") << line << S::off << true << u"phono_off.png"_s << false;
        // Disabled shares the off picture, so here the tint is what sets it apart from off.
        QTest::addRow("tk721a phono disabled")
            << line << S::disable << true << u"phono_off.png"_s << true;
        // Being on a tk721a is not enough for the swap: this input keeps its own file and is
        // tinted.
        QTest::addRow("tk721a other") << plain << S::on << true << u"inout_opt_tk720.png"_s << true;
        // The state goes in before the extension, so inout_device_tk721a.png becomes
        // inout_device_tk721a_on.png or inout_device_tk721a_off.png.
        QTest::addRow("tk721a device lit")
            << device << S::on << true << u"inout_device_tk721a_on.png"_s << false;
        QTest::addRow("tk721a device unlit")
            << device << S::off << true << u"inout_device_tk721a_off.png"_s << false;
        // The same device icon without the tk721a flag keeps its file name and goes back to being
        // tinted.
        QTest::addRow("other model's device")
            << device << S::on << false << u"inout_device_tk721a.png"_s << true;
    }

    void pictures()
    {
        QFETCH(InOutIconItem, icon);
        QFETCH(InOutIconState, iconState);
        QFETCH(bool, tk721a);
        QFETCH(QString, name);
        QFETCH(bool, tinted);
        const InOutResolvedIcon resolved = resolvedInOutIcon(icon, iconState, tk721a);
        QCOMPARE(resolved.imageName, name);
        QCOMPARE(resolved.tinted, tinted);
    }

    void coloursAndClockDot()
    {
        // Colours are written as alpha, red, green and blue, so the leading FF means fully opaque.
        QCOMPARE(inOutStateColour(InOutIconState::on), QRgb(0xFFB18658));
        QCOMPARE(inOutStateColour(InOutIconState::off), QRgb(0xFFFFFFFF));
        QCOMPARE(inOutStateColour(InOutIconState::disable), QRgb(0xFF999999));
        const InOutIconItem ext{.image = u"inout_ext_in2.png"_s};
        // The dot appears only on the external input's picture and only while it is on. A value of
        // 1 makes it green.
        QCOMPARE(inOutClockDot(ext, InOutIconState::on, 1), QRgb(0xFF22C55E));
        QCOMPARE(inOutClockDot(ext, InOutIconState::on, 0), QRgb(0xFFE11D48));
        // No value at all counts like 0 and gives red, not a missing dot.
        QCOMPARE(inOutClockDot(ext, InOutIconState::on, std::nullopt), QRgb(0xFFE11D48));
        // No dot and a red dot are different results: an input that is off gets none even with the
        // value at 1.
        QCOMPARE(inOutClockDot(ext, InOutIconState::off, 1), std::nullopt);
        QCOMPARE(inOutClockDot(InOutIconItem{.image = u"inout_opt.png"_s}, InOutIconState::on, 1),
            std::nullopt);
    }

    void insetsAndHeadings()
    {
        // The wide insets start above 1600, not at it. At 1601 an input card gets 128 and an
        // output card 88; at 1600 both get 48.
        QCOMPARE(inOutCardInset(InOutEntity::input, 1601), 128.0);
        QCOMPARE(inOutCardInset(InOutEntity::output, 1601), 88.0);
        QCOMPARE(inOutCardInset(InOutEntity::input, 1600), 48.0);
        QCOMPARE(inOutCardInset(InOutEntity::output, 1600), 48.0);
        // The tk310 changes the input heading only; its output heading stays the common one.
        QCOMPARE(inOutHeading(InOutEntity::input, OrviaDeviceModel::tk310), u"Clock INPUT"_s);
        QCOMPARE(inOutHeading(InOutEntity::input, OrviaDeviceModel::tk720), u"INPUT"_s);
        QCOMPARE(inOutHeading(InOutEntity::output, OrviaDeviceModel::tk310), u"OUTPUT"_s);
    }

    void layouts()
    {
        const InOutIconItem device{.isDevice = true};
        const InOutIconItem plain{.label = u"OPT IN"_s};
        QCOMPARE(inOutCardLayout({}), InOutCardLayout::empty);
        // A single row without icons counts as empty, just like a section with no rows.
        QCOMPARE(inOutCardLayout({.rows = {{}}}), InOutCardLayout::empty);
        QCOMPARE(inOutCardLayout({.rows = {{device}}}), InOutCardLayout::device);
        // One more icon beside the device is enough to leave the device layout, unless that icon
        // is marked to stand beside it.
        QCOMPARE(inOutCardLayout({.rows = {{device, plain}}}), InOutCardLayout::rows);
    }

    // The layout decides the rows drawn, the card's outer space and who carries the gear:
    // beside the device only the device and its marked icons, boxed all icons in one row.
    void sectionLayouts_data()
    {
        QTest::addColumn<InOutIconSection>("section");
        // The layout is passed as an int, so its enum needs no metatype declaration above.
        QTest::addColumn<int>("layout");
        QTest::addColumn<QList<QStringList>>("drawn");
        QTest::addColumn<InOutCardSpacing>("spacing");
        QTest::addColumn<bool>("sectionGear");

        const InOutIconItem device{.label = u":deviceName"_s, .isDevice = true};
        // Both marks default to false, so a row in the table spells out only the marks it is
        // about.
        const auto icon = [](const QString &label, bool boxed = false, bool beside = false) {
            return InOutIconItem{.label = label, .isBoxed = boxed, .besideDevice = beside};
        };
        const InOutCardSpacing plainSpace{0, 24, 32};
        // The marked icons are collected from both rows of the section into one second row, so
        // PHONO IN L and PHONO IN R end up together. OPT IN has no mark and is not drawn. The
        // section has sub settings, yet its own gear stays hidden in this layout.
        QTest::addRow("device beside its inputs")
            << InOutIconSection{.rows = {{device, icon(u"PHONO IN L"_s, false, true)},
                                    {icon(u"OPT IN"_s), icon(u"PHONO IN R"_s, false, true)}},
                   .hasSubSetting = true}
            << int(InOutCardLayout::deviceBeside)
            << QList<QStringList>{{u":deviceName"_s}, {u"PHONO IN L"_s, u"PHONO IN R"_s}}
            << InOutCardSpacing{40, 32, 32} << false;
        // The mark works only together with a device. Without one, the icons are drawn row by row
        // as usual and the unmarked B is kept.
        QTest::addRow("beside marks without a device")
            << InOutIconSection{.rows = {{icon(u"A"_s, false, true), icon(u"B"_s)}}}
            << int(InOutCardLayout::rows) << QList<QStringList>{{u"A"_s, u"B"_s}} << plainSpace
            << false;
        // Two rows of one boxed icon each are drawn as a single row of two. The section gear is
        // hidden here too, although there are sub settings.
        QTest::addRow("all boxed, over two rows")
            << InOutIconSection{.rows = {{icon(u"A"_s, true)}, {icon(u"B"_s, true)}},
                   .hasSubSetting = true}
            << int(InOutCardLayout::boxed) << QList<QStringList>{{u"A"_s, u"B"_s}}
            << InOutCardSpacing{0, 24, 24} << false;
        // A single icon that is not boxed puts the whole section back to plain rows, and with sub
        // settings the section gear now shows.
        QTest::addRow("one not boxed")
            << InOutIconSection{.rows = {{icon(u"A"_s, true), icon(u"B"_s)}}, .hasSubSetting = true}
            << int(InOutCardLayout::rows) << QList<QStringList>{{u"A"_s, u"B"_s}} << plainSpace
            << true;
        // The device appears in two rows but is drawn once.
        QTest::addRow("device alone")
            << InOutIconSection{.rows = {{device}, {device}}} << int(InOutCardLayout::device)
            << QList<QStringList>{{u":deviceName"_s}} << plainSpace << false;
    }
    void sectionLayouts()
    {
        QFETCH(InOutIconSection, section);
        QFETCH(int, layout);
        QFETCH(QList<QStringList>, drawn);
        QFETCH(InOutCardSpacing, spacing);
        QFETCH(bool, sectionGear);
        QCOMPARE(int(inOutCardLayout(section)), layout);
        QList<QStringList> labels;
        // Reduces the rows to their labels, so a failure is about which icons are drawn and in
        // what order.
        for (const QList<InOutIconItem> &row : inOutCardRows(section)) {
            QStringList names;
            for (const InOutIconItem &item : row)
                names.append(item.label);
            labels.append(names);
        }
        QCOMPARE(labels, drawn);
        // The spacing is taken from the layout the rule itself returned, so it is checked as the
        // two functions work in sequence.
        QCOMPARE(inOutCardSpacing(inOutCardLayout(section)), spacing);
        QCOMPARE(inOutCardShowsSectionGear(section), sectionGear);
    }

    // The centred pair needs a tk721a, an output section and exactly two icons in the whole
    // section, none of them boxed. The rows after the first each break one of these conditions and
    // expect the spread style, up to the I2S rows.
    void rowStyles_data()
    {
        QTest::addColumn<InOutIconSection>("section");
        QTest::addColumn<bool>("tk721a");
        QTest::addColumn<int>("style");

        const InOutIconItem a{.label = u"A"_s};
        const InOutIconItem b{.label = u"B"_s};
        const InOutIconItem i2sA{.label = u"I2S A"_s, .isI2s = true};
        const InOutIconItem i2sB{.label = u"I2S B"_s, .isI2s = true};
        const InOutIconItem boxed{.label = u"C"_s, .isBoxed = true};
        QTest::addRow("tk721a output pair") << InOutIconSection{.entity = InOutEntity::output,
            .rows = {{a, b}}} << true << int(InOutRowStyle::centredPair);
        QTest::addRow("the pair on another model")
            << InOutIconSection{.entity = InOutEntity::output, .rows = {{a, b}}} << false
            << int(InOutRowStyle::spread);
        QTest::addRow("tk721a input pair") << InOutIconSection{.entity = InOutEntity::input,
            .rows = {{a, b}}} << true << int(InOutRowStyle::spread);
        // The row handed to the rule still holds two icons, but the section has three, so the
        // count must come from the section.
        QTest::addRow("tk721a output with more icons")
            << InOutIconSection{.entity = InOutEntity::output, .rows = {{a, b}, {a}}} << true
            << int(InOutRowStyle::spread);
        QTest::addRow("tk721a boxed pair")
            << InOutIconSection{.entity = InOutEntity::output, .rows = {{boxed, boxed}}} << true
            << int(InOutRowStyle::spread);
        // An I2S pair does not depend on the tk721a flag, which is false here.
        QTest::addRow("i2s pair") << InOutIconSection{.entity = InOutEntity::output,
            .rows = {{i2sA, i2sB}}}
                                  << false << int(InOutRowStyle::i2sPair);
        // Both icons have to be I2S; one of two leaves the row spread.
        QTest::addRow("one i2s") << InOutIconSection{.entity = InOutEntity::output,
            .rows = {{i2sA, a}}} << false
                                 << int(InOutRowStyle::spread);
    }
    void rowStyles()
    {
        QFETCH(InOutIconSection, section);
        QFETCH(bool, tk721a);
        QFETCH(int, style);
        // Only the first row is judged, so a section in this table must have at least one row.
        QCOMPARE(int(inOutRowStyle(section, section.rows.first(), tk721a)), style);
    }

    void gearActions_data()
    {
        QTest::addColumn<InOutCommonState>("state");
        QTest::addColumn<InOutIconSection>("section");
        // Empty stands for the gear of the section itself; a value stands for the gear on that one
        // icon.
        QTest::addColumn<std::optional<InOutIconItem>>("item");
        QTest::addColumn<InOutGearAction>("action");
        using K = InOutGearAction::Kind;
        const auto tk720 = OrviaDeviceModel::tk720;
        const InOutIconSection inputs{.entity = InOutEntity::input, .hasSubSetting = true};
        const InOutIconSection outputs{
            .entity = InOutEntity::output, .hasSubSetting = true, .subSettingKey = u"tk720_1"_s};
        // An icon with its own output and key, so that the rows can tell its key from that of the
        // section.
        const InOutIconItem usb{
            .entity = InOutEntity::output, .outputMode = 3, .subSettingKey = u"usb"_s};
        QTest::addRow("input section")
            << stateOf(tk720) << inputs << std::optional<InOutIconItem>()
            << InOutGearAction{.kind = K::pushInput, .modelCode = u"TK720"_s};
        QTest::addRow("output section")
            << stateOf(tk720) << outputs << std::optional<InOutIconItem>()
            << InOutGearAction{
                   .kind = K::pushOutput, .modelCode = u"TK720"_s, .subType = u"tk720_1"_s};
        // The icon belongs to output 3 while the state is on 4, so the gear only asks for a DAC to
        // be selected and carries no model or key.
        QTest::addRow("usb gear on another output")
            << stateOf(tk720, 4) << outputs << std::optional<InOutIconItem>(usb)
            << InOutGearAction{.kind = K::toast, .toastKey = u"select_usb_dac"_s};
        // With the outputs matching, the icon's key usb is passed on and not tk720_1 from the
        // section.
        QTest::addRow("usb gear on usb out")
            << stateOf(tk720, 3) << outputs << std::optional<InOutIconItem>(usb)
            << InOutGearAction{.kind = K::pushOutput, .modelCode = u"TK720"_s, .subType = u"usb"_s};
        // Without a key there is no page to open, so the result is the default action.
        QTest::addRow("output without key")
            << stateOf(tk720) << InOutIconSection{.entity = InOutEntity::output}
            << std::optional<InOutIconItem>() << InOutGearAction{};
        QTest::addRow("no model") << stateOf(std::nullopt) << inputs
                                  << std::optional<InOutIconItem>() << InOutGearAction{};
        InOutCommonState usbIn = stateOf(tk720);
        // The streamer is on the USB input. The same section gave a push above, so the input alone
        // is what turns its gear off.
        usbIn.snapshot.funcMode = 4;
        QTest::addRow("outputs greyed on usb input")
            << usbIn << outputs << std::optional<InOutIconItem>() << InOutGearAction{};
    }

    void gearActions()
    {
        QFETCH(InOutCommonState, state);
        QFETCH(InOutIconSection, section);
        QFETCH(std::optional<InOutIconItem>, item);
        QFETCH(InOutGearAction, action);
        // The strategy is looked up from the state's own model, so the row without a model also
        // covers the lookup with an empty value.
        QCOMPARE(inOutGearAction(strategyFor(state.deviceModel), state, section, item), action);
    }

    // The listener answers one-off requests in the state, such as a toast or a dialog. It compares
    // the state before with the state after, and must stay quiet for plain data changes.
    void listenerRunsOnlyForItsFields()
    {
        const InOutCommonState base;
        InOutCommonState snapshotOnly = base;
        // A new input and the loading flag change together here, and neither is a reason to run.
        snapshotOnly.snapshot.funcMode = 7;
        snapshotOnly.isLoading = true;
        QVERIFY(!inOutListenerRuns(base, snapshotOnly));
        QVERIFY(!inOutListenerRuns(base, base));
        InOutCommonState toast = base;
        toast.toastMessageKey = u"x"_s;
        QVERIFY(inOutListenerRuns(base, toast));
        // The same toast on both sides is no change. This keeps a toast still in the state from
        // being shown again with the next state.
        QVERIFY(!inOutListenerRuns(toast, toast));
        InOutCommonState dialog = base;
        dialog.outputModeConfirmDialog = ShowOutputModeConfirmDialog{};
        QVERIFY(inOutListenerRuns(base, dialog));
        InOutCommonState digitalOff = base;
        digitalOff.tk650DigitalOffDialog = ShowTk650DigitalOffConfirm{};
        QVERIFY(inOutListenerRuns(base, digitalOff));
        InOutCommonState picker = base;
        picker.usbDacPickerOpen = true;
        QVERIFY(inOutListenerRuns(base, picker));
    }

    void dacOptions()
    {
        const UsbDacListData list{
            .arr = {{.mProductName = u"Alpha"_s}, {.mProductName = u"Beta"_s}}};
        // The given text becomes an extra first entry with value 0, and the DACs follow from 1.
        // Two DACs give three options, so Beta, at index 1 in the list, has value 2. Code that
        // turns a chosen value back into a DAC has to subtract one.
        const QList<VuruzIridoPickerOption<int>> options = usbDacOptions(list, u"Normal"_s);
        QCOMPARE(options.size(), 3);
        QCOMPARE(options.at(0).value, 0);
        QCOMPARE(options.at(0).label, u"Normal"_s);
        QCOMPARE(options.at(2).value, 2);
        QCOMPARE(options.at(2).label, u"Beta"_s);
    }
};

} // namespace orvia::test

using orvia::test::InOutViewRulesTest;
ORVIA_TEST(InOutViewRulesTest)
#include "in_out_view_rules_test.moc"
