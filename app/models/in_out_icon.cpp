/*
 * Builds the icon grids of the input/output settings screen, one for each device code, and looks
 * them up by code. A table pairs each code with a builder function and with the model whose
 * picture the builder receives; the first lookup runs all the builders and keeps the grids in one
 * constant hash. The numbers in the grids are working data, not decoration: the device strategies
 * compare an item's output mode, clock mode and I2S mode with the current snapshot, and use its
 * internal index to pick the entry of the internal mode that a tap switches. A changed number here
 * therefore changes what gets sent to the streamer.
 */
#include "models/in_out_icon.h"

#include "models/orvia_device_model.h"

#include <QHash>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Width and height fall back separately, so an item that sets only one of them still gets the
// default for the other.
double InOutIconItem::drawnWidth() const
{
    // An explicit width wins even for a device picture: the tk410's is drawn 330 wide instead of
    // 225, while a plain icon without a width gets 75.
    return width.value_or(isDevice ? 225 : 75);
}

double InOutIconItem::drawnHeight() const
{
    // The speaker icon sets 186 here because its picture is much taller than the 56 of a plain
    // icon.
    return height.value_or(isDevice ? 80 : 56);
}

bool InOutIconItem::hasGateLists() const
{
    // One filled list is enough. The tk650's HDMI output has only an output-mode list, the tk310's
    // has an internal-index and an I2S list, and both give true; an icon such as OPT IN has none
    // and gives false.
    return !gateInternalIndexes.isEmpty() || !gateOutputModes.isEmpty() || !gateI2sModes.isEmpty();
}

namespace {
namespace ORVIA_UNIT {

// Each item repeats the entity of its section because the strategies are handed a single item
// without the section around it. Keep the two equal when moving an icon between sections.
constexpr InOutEntity In = InOutEntity::input;
constexpr InOutEntity Out = InOutEntity::output;

// Pictures several models share. The styled ones are named after the model whose design they
// follow.
const QString Optical = u"inout_opt_tk720.png"_s;
const QString Line = u"inout_line_tk720.png"_s;
const QString CoaxTk720 = u"inout_coax_tk720.png"_s;
const QString CoaxTk450 = u"inout_coax_tk450.png"_s;
const QString CoaxTk650 = u"inout_coax_tk650.png"_s;
const QString OpticalTk650 = u"inout_opt_tk650.png"_s;
const QString UnbalancedTk720 = u"inout_unbal_tk720.png"_s;

// Returned by value, so a grid can adjust its own copy before placing it, as the tk721a, tk330 and
// tk410 grids do, without touching the others. Function mode 0 belongs to the device picture alone
// in these grids; the real inputs use other numbers.
InOutIconItem device(const QString &picture)
{
    return {
        .label = u":deviceName"_s, .image = picture, .entity = In, .funcMode = 0, .isDevice = true};
}

// The USB output of the grids that draw it at the default size and without gate lists: tk720,
// tk450, tk330, tk331, tk650 and tg7400. An edit here reaches all of these. The tk721a, tk310 and
// tk410 grids write out their own item, because they need explicit sizes, gates or another
// picture.
InOutIconItem usbOutput()
{
    return {.label = u":usbName"_s,
        .image = u"inout_usb_out2.png"_s,
        .entity = Out,
        .outputMode = 3,
        .outputFlag = true,
        .subSettingKey = u"usb"_s};
}

// The outer list holds rows and the inner list the icons of one row. A call with {{a, b}}
// therefore makes one row of two icons, while { {a}, {b} } makes two rows of one. This form leaves
// the gear fields at their defaults.
InOutIconSection section(InOutEntity entity, QList<QList<InOutIconItem>> rows)
{
    return {.entity = entity, .rows = std::move(rows)};
}

// The key names the settings that the section's gear stands for. Input sections pass none, and
// neither do the speaker sections, whose single icon carries the key itself.
InOutIconSection gearSection(
    InOutEntity entity, QList<QList<InOutIconItem>> rows, std::optional<QString> key = std::nullopt)
{
    return {.entity = entity,
        .rows = std::move(rows),
        .hasSubSetting = true,
        .subSettingKey = std::move(key)};
}

// clang-format off

InOutIconGrid tk720Grid(const QString &picture)
{
    // Internal indexes are positions in the comma-separated internal mode: 0 coax, 1 optical, 2
    // preamp, 3 speaker. They must agree with the press rules, where {0, 1} and {2, 3} are groups
    // that exclude each other. With "1,1,0,0" active, a tap on SPEAKER OUT (3) does not add an
    // entry but moves the selection to "0,0,1,1". Both preamp icons carry index 2, so a tap on
    // either switches the pair, and HDMI's gate list names all four indexes.
    return {
        section(In, {{device(picture)}}),
        gearSection(In, {{
            {.label = u"OPT IN"_s, .image = Optical, .entity = In, .funcMode = 2},
            {.label = u"LINE IN L"_s, .image = Line, .entity = In, .funcMode = 1},
            {.label = u"COAX IN"_s, .image = CoaxTk720, .entity = In, .funcMode = 130},
            {.label = u"USB IN"_s, .image = u"inout_usb_in2.png"_s, .entity = In, .funcMode = 4,
             .gateOutputModes = {2, 3}},
            {.label = u"LINE IN R"_s, .image = Line, .entity = In, .funcMode = 1},
            {.label = u"eARC"_s, .image = u"inout_hdmi_out2.png"_s, .entity = In, .funcMode = 3},
        }}),
        section(Out, {{
            usbOutput(),
            {.label = u"HDMI"_s, .image = u"inout_hdmi_out2.png"_s, .entity = Out, .outputMode = 2,
             .outputFlag = true, .subSettingKey = u"hdmi_TK720"_s, .gateInternalIndexes = {0, 1, 2, 3}},
        }}),
        gearSection(Out, {{
            {.label = u"OPT OUT"_s, .image = Optical, .entity = Out, .outputMode = 4, .internalIndex = 1,
             .followsModeUnderGate = true},
            {.label = u"COAX OUT"_s, .image = CoaxTk720, .entity = Out, .outputMode = 4, .internalIndex = 0,
             .followsModeUnderGate = true},
        }}, u"tk720_1"_s),
        gearSection(Out, {{
            {.label = u"PREAMP R"_s, .image = UnbalancedTk720, .entity = Out, .outputMode = 4,
             .internalIndex = 2, .followsModeUnderGate = true},
            {.label = u"PREAMP L"_s, .image = UnbalancedTk720, .entity = Out, .outputMode = 4,
             .internalIndex = 2, .followsModeUnderGate = true},
        }}, u"tk720_2"_s),
        gearSection(Out, {{
            {.label = u"SPEAKER OUT"_s, .image = u"inout_speak2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 3, .outputFlag = true, .followsModeUnderGate = true,
             .subSettingKey = u"tk720_3"_s, .width = 140, .height = 186},
        }}),
    };
}

InOutIconGrid tk721aGrid(const QString &picture)
{
    InOutIconItem devicePicture = device(picture);
    // The same values as the device defaults, written out like every other size in this grid, so
    // that a change to the defaults leaves this layout alone.
    devicePicture.width = 225;
    devicePicture.height = 80;
    // The indexes mean the same as in the tk720 grid, but this model's press rule switches each
    // entry on its own: with "1,1,0,0" active, a tap on PREAMP L gives "1,1,1,0". That rule
    // ignores an index outside 0 to 3, so a further output would need a change there as well.
    return {
        section(In, {{devicePicture}}),
        gearSection(In, {
            {
                {.label = u"OPT IN"_s, .image = Optical, .entity = In, .funcMode = 2, .width = 75, .height = 56},
                {.label = u"PHONO IN L"_s, .image = Line, .entity = In, .funcMode = 7, .width = 68, .height = 50},
                {.label = u"LINE IN L"_s, .image = Line, .entity = In, .funcMode = 1, .width = 68, .height = 50},
            },
            {
                {.label = u"COAX IN"_s, .image = CoaxTk720, .entity = In, .funcMode = 130, .width = 68, .height = 50},
                {.label = u"PHONO IN R"_s, .image = Line, .entity = In, .funcMode = 7, .width = 68, .height = 50},
                {.label = u"LINE IN R"_s, .image = Line, .entity = In, .funcMode = 1, .width = 68, .height = 50},
            },
            {
                {.label = u"USB IN"_s, .image = u"inout_usb_in2.png"_s, .entity = In, .funcMode = 4,
                 .gateOutputModes = {2, 3}, .width = 75, .height = 56},
                {.label = u"eARC"_s, .image = u"inout_hdmi_out2.png"_s, .entity = In, .funcMode = 3,
                 .width = 75, .height = 56},
                {.label = u"BT IN"_s, .image = u"inout_bt_in.png"_s, .entity = In, .funcMode = 6,
                 .width = 75, .height = 56},
            },
        }),
        section(Out, {{
            {.label = u":usbName"_s, .image = u"inout_usb_out2.png"_s, .entity = Out, .outputMode = 3,
             .outputFlag = true, .subSettingKey = u"usb"_s, .width = 75, .height = 56},
            {.label = u"HDMI"_s, .image = u"inout_hdmi_out2.png"_s, .entity = Out, .outputMode = 2,
             .outputFlag = true, .subSettingKey = u"hdmi"_s, .gateInternalIndexes = {0, 1, 2, 3},
             .width = 75, .height = 56},
        }}),
        gearSection(Out, {{
            {.label = u"OPT OUT"_s, .image = Optical, .entity = Out, .outputMode = 4, .internalIndex = 1,
             .followsModeUnderGate = true, .width = 75, .height = 56},
            {.label = u"COAX OUT"_s, .image = CoaxTk720, .entity = Out, .outputMode = 4, .internalIndex = 0,
             .followsModeUnderGate = true, .width = 68, .height = 50},
        }}, u"tk721a_1"_s),
        gearSection(Out, {{
            {.label = u"PREAMP R"_s, .image = UnbalancedTk720, .entity = Out, .outputMode = 4,
             .internalIndex = 2, .followsModeUnderGate = true, .width = 68, .height = 50},
            {.label = u"PREAMP L"_s, .image = UnbalancedTk720, .entity = Out, .outputMode = 4,
             .internalIndex = 2, .followsModeUnderGate = true, .width = 68, .height = 50},
        }}, u"tk721a_2"_s),
        gearSection(Out, {{
            {.label = u"SPEAKER OUT"_s, .image = u"inout_speak2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 3, .outputFlag = true, .followsModeUnderGate = true,
             .subSettingKey = u"tk721a_3"_s, .width = 140, .height = 186},
        }}),
    };
}

InOutIconGrid tk450Grid(const QString &picture)
{
    // This internal mode has three entries: 0 coax, 1 optical, 2 analogue. The press rule keeps
    // {0, 1} and {2} apart and never leaves everything off. With "1,0,0" active, a tap on COAX OUT
    // would clear the last entry, so the user is asked to move to "0,0,1" instead.
    return {
        section(In, {{device(picture)}}),
        gearSection(In, {
            {
                {.label = u"ANALOG IN L"_s, .image = Line, .entity = In, .funcMode = 1},
                {.label = u"ANALOG IN R"_s, .image = Line, .entity = In, .funcMode = 1},
            },
            {
                {.label = u"OPT IN"_s, .image = Optical, .entity = In, .funcMode = 2},
                {.label = u"COAX IN"_s, .image = CoaxTk450, .entity = In, .funcMode = 130},
                {.label = u"USB IN"_s, .image = u"inout_usb_in2.png"_s, .entity = In, .funcMode = 4,
                 .gateOutputModes = {2, 3}},
            },
        }),
        section(Out, {{
            usbOutput(),
            {.label = u"HDMI"_s, .image = u"inout_hdmi_out2.png"_s, .entity = Out, .outputMode = 2,
             .outputFlag = true, .subSettingKey = u"hdmi"_s, .gateInternalIndexes = {0, 1, 2}},
        }}),
        gearSection(Out, {{
            {.label = u"ANALOG OUT R"_s, .image = u"inout_unbal2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 2},
            {.label = u"ANALOG OUT L"_s, .image = u"inout_unbal2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 2},
        }}, u"tk450_1"_s),
        gearSection(Out, {{
            {.label = u"OPT OUT"_s, .image = Optical, .entity = Out, .outputMode = 4, .internalIndex = 1},
            {.label = u"COAX OUT"_s, .image = CoaxTk450, .entity = Out, .outputMode = 4, .internalIndex = 0},
        }}, u"tk450_2"_s),
    };
}

InOutIconGrid tk330Grid(const QString &picture)
{
    InOutIconItem devicePicture = device(picture);
    // Both flags go on the local copy, so the device icons of the other grids keep their defaults.
    devicePicture.outputFlag = true;
    devicePicture.hideSubSetting = true;
    // The two I2S outputs here are ordinary entries: they have an internal index and no isI2s
    // mark, so a tap switches entry 4 or 2 rather than sending an I2S mode. The internal mode
    // grows as far as the tapped index needs: from "0,1", a tap on OPT OUT (5) first pads to six
    // entries and then gives "0,1,0,0,0,1". All four balanced and unbalanced icons share index 6
    // and switch together. HDMI's gate list repeats every index used by the outputs below it, so a
    // new output needs adding there too.
    return {
        section(In, {{devicePicture}}),
        section(In, {{
            {.label = u"AES/EBU IN"_s, .image = u"inout_aes_in2.png"_s, .entity = In, .funcMode = 5,
             .hideSubSetting = true},
            {.label = u"USB IN"_s, .image = u"inout_usb_in2.png"_s, .entity = In, .funcMode = 4,
             .gateInternalIndexes = {3}, .gateOutputModes = {2, 3}},
            {.label = u"LINE IN L"_s, .image = Line, .entity = In, .funcMode = 1},
            {.label = u"COAX IN"_s, .image = u"inout_coax2.png"_s, .entity = In, .funcMode = 130},
            {.label = u"ARC IN"_s, .image = u"inout_hdmi_out2.png"_s, .entity = In, .funcMode = 3},
            {.label = u"LINE IN R"_s, .image = Line, .entity = In, .funcMode = 1},
            {.label = u"OPT IN"_s, .image = Optical, .entity = In, .funcMode = 2},
        }}),
        section(Out, {{
            usbOutput(),
            {.label = u"HDMI"_s, .image = u"inout_hdmi_out2.png"_s, .entity = Out, .outputMode = 2,
             .outputFlag = true, .subSettingKey = u"hdmi_TK330"_s,
             .gateInternalIndexes = {1, 2, 3, 4, 5, 6}},
        }}),
        gearSection(Out, {{
            {.label = u"I2S OUT (DVI)"_s, .image = u"inout_i2s_2_out2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 4},
            {.label = u"COAX OUT"_s, .image = u"inout_coax2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 1},
            {.label = u"OPT OUT"_s, .image = Optical, .entity = Out, .outputMode = 4, .internalIndex = 5},
            {.label = u"AES/EBU OUT"_s, .image = u"inout_aes_out2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 3},
            {.label = u"I2S OUT (RJ-45)"_s, .image = u"Clip_path_group.png"_s, .entity = Out,
             .outputMode = 4, .internalIndex = 2},
        }}, u"tk330_1"_s),
        gearSection(Out, {{
            {.label = u"UNBALANCED R"_s, .image = u"inout_unbal2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 6},
            {.label = u"UNBALANCED L"_s, .image = u"inout_unbal2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 6},
            {.label = u"BALANCED R"_s, .image = u"inout_aes_out2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 6},
            {.label = u"BALANCED L"_s, .image = u"inout_aes_out2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 6},
        }}, u"tk330_2"_s),
    };
}

InOutIconGrid tk331Grid(const QString &picture)
{
    // The press rules are those of the tk330 except for HDMI, which is switched to at once when it
    // is not the current output. No icon uses internal index 2 in this grid, which is why HDMI's
    // gate list skips it. I2S OUT is again a plain entry, number 4.
    return {
        section(In, {{device(picture)}}),
        gearSection(In, {{
            {.label = u"BT IN"_s, .image = u"inout_bt_in.png"_s, .entity = In, .funcMode = 6},
            {.label = u"COAX IN"_s, .image = u"inout_line_in2.png"_s, .entity = In, .funcMode = 130},
            {.label = u"eARC IN"_s, .image = u"inout_earc_in.png"_s, .entity = In, .funcMode = 3},
            {.label = u"LINE IN L"_s, .image = u"inout_line_in2.png"_s, .entity = In, .funcMode = 1},
            {.label = u"LINE IN R"_s, .image = u"inout_line_in2.png"_s, .entity = In, .funcMode = 1},
            {.label = u"OPT IN"_s, .image = Optical, .entity = In, .funcMode = 2},
            {.label = u"AES/EBU IN"_s, .image = u"inout_aesebu_in.png"_s, .entity = In, .funcMode = 5},
            {.label = u"USB IN"_s, .image = u"inout_usb_in2.png"_s, .entity = In, .funcMode = 4,
             .gateOutputModes = {2, 3}},
        }}),
        section(Out, {{
            usbOutput(),
            {.label = u"HDMI"_s, .image = u"inout_hdmi_out2.png"_s, .entity = Out, .outputMode = 2,
             .outputFlag = true, .subSettingKey = u"hdmi_TK331"_s,
             .gateInternalIndexes = {1, 3, 4, 5, 6}},
        }}),
        gearSection(Out, {{
            {.label = u"COAX OUT"_s, .image = u"inout_coax2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 1},
            {.label = u"OPT OUT"_s, .image = Optical, .entity = Out, .outputMode = 4, .internalIndex = 5},
            {.label = u"AES/EBU OUT"_s, .image = u"inout_aesebu_out.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 3},
            {.label = u"I2S OUT"_s, .image = u"inout_earc_in.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 4},
        }}, u"tk331_1"_s),
        gearSection(Out, {{
            {.label = u"UNBALANCED L"_s, .image = u"inout_unbal2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 6},
            {.label = u"UNBALANCED R"_s, .image = u"inout_unbal2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 6},
            {.label = u"BALANCED L"_s, .image = u"inout_aesebu_out.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 6},
            {.label = u"BALANCED R"_s, .image = u"inout_aesebu_out.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 6},
        }}, u"tk331_2"_s),
    };
}

InOutIconGrid tk650Grid(const QString &picture)
{
    // HDMI is gated by output mode 4 as a whole, not by single internal indexes as in the other
    // grids. The headphone output has output mode 4 but no internal index; isHeadphoneOutput tells
    // it apart, so code that reads the index of an internal output has to check that there is one.
    return {
        section(In, {{device(picture)}}),
        gearSection(In, {
            {
                {.label = u"BT IN"_s, .image = u"inout_bt_in.png"_s, .entity = In, .funcMode = 6},
                {.label = u"COAX IN"_s, .image = CoaxTk650, .entity = In, .funcMode = 130},
                {.label = u"eARC IN"_s, .image = u"inout_earc_in.png"_s, .entity = In, .funcMode = 3},
            },
            {
                {.label = u"LINE IN L"_s, .image = CoaxTk650, .entity = In, .funcMode = 1},
                {.label = u"LINE IN R"_s, .image = CoaxTk650, .entity = In, .funcMode = 1},
                {.label = u"OPT IN"_s, .image = OpticalTk650, .entity = In, .funcMode = 2},
            },
            {
                {.label = u"USB IN"_s, .image = u"inout_usb_in2.png"_s, .entity = In, .funcMode = 4,
                 .gateInternalIndexes = {4}, .gateOutputModes = {2, 3}},
            },
        }),
        section(Out, {{
            usbOutput(),
            {.label = u"HDMI"_s, .image = u"inout_earc_in.png"_s, .entity = Out, .outputMode = 2,
             .outputFlag = true, .subSettingKey = u"hdmi_TK650"_s, .gateOutputModes = {4}},
        }}),
        gearSection(Out, {{
            {.label = u"UNBALANCED L"_s, .image = u"inout_unbal2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 2},
            {.label = u"UNBALANCED R"_s, .image = u"inout_unbal2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 2},
            {.label = u"BALANCED L"_s, .image = u"inout_balanced.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 2},
            {.label = u"BALANCED R"_s, .image = u"inout_balanced.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 2},
        }}, u"tk650_1"_s),
        gearSection(Out, {{
            {.label = u"COAX OUT"_s, .image = CoaxTk650, .entity = Out, .outputMode = 4, .internalIndex = 0},
            {.label = u"OPT OUT"_s, .image = OpticalTk650, .entity = Out, .outputMode = 4, .internalIndex = 1},
        }}, u"tk650_2"_s),
        gearSection(Out, {{
            {.label = u":hpName"_s, .image = u"inout_xlr.png"_s, .entity = Out, .outputMode = 4,
             .isHeadphoneOutput = true},
        }}, u"tk650_3"_s),
    };
}

// The tk310 has no device picture: its inputs are the clock sources.
InOutIconGrid tk310Grid(const QString &)
{
    // Shared by HDMI and both USB outputs, so that the three always carry the same gates.
    const QList<int> digitalGate = {1, 3, 4, 5, 6};
    // Covers both I2S icons at the end of the grid, whose modes are 0 and 1.
    const QList<int> i2sGate = {0, 1};
    // The inputs carry a clock mode in place of a function mode. Code 3 has to stay on the
    // internal oscillator, because the tk310's icon rule tests for it to light the icon when the
    // streamer reports clock mode 0 or clock info 1. The two USB outputs share output mode 3 and
    // differ by isSfp. The I2S icons have no internal index: while output 4 is current, a tap on
    // the second one sends I2S mode 1 and leaves the internal mode alone.
    return {
        section(In, {{
            {.label = u"Internal Oscillator"_s, .image = u"inout_ext_osc2.png"_s, .entity = In, .clockMode = 3},
            {.label = u"External 50Ω"_s, .image = u"inout_ext_in2.png"_s, .entity = In, .clockMode = 1},
            {.label = u"External 75Ω"_s, .image = u"inout_ext_in2.png"_s, .entity = In, .clockMode = 2},
        }}),
        section(Out, {{
            {.label = u"HDMI"_s, .image = u"inout_hdmi_out2.png"_s, .entity = Out, .outputMode = 2,
             .outputFlag = true, .subSettingKey = u"hdmi"_s, .gateInternalIndexes = digitalGate,
             .gateI2sModes = i2sGate},
        }}),
        section(Out, {{
            {.label = u":usbName"_s, .image = u"inout_usb_out2.png"_s, .entity = Out, .outputMode = 3,
             .outputFlag = true, .subSettingKey = u"usb"_s, .gateInternalIndexes = digitalGate,
             .gateI2sModes = i2sGate},
            {.label = u":usbFiberName"_s, .image = u"inout_usbfiber_out2.png"_s, .entity = Out,
             .outputMode = 3, .outputFlag = true, .isSfp = true, .subSettingKey = u"usb_fiber"_s,
             .gateInternalIndexes = digitalGate, .gateI2sModes = i2sGate},
        }}),
        gearSection(Out, {{
            {.label = u"AES/EBU OUT"_s, .image = u"inout_aes_out2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 3},
            {.label = u"COAX OUT"_s, .image = CoaxTk450, .entity = Out, .outputMode = 4, .internalIndex = 1},
            {.label = u"OPT OUT"_s, .image = Optical, .entity = Out, .outputMode = 4, .internalIndex = 5},
        }}, u"tk310_1"_s),
        section(Out, {{
            {.image = u"inout_i2s_a2.png"_s, .entity = Out, .outputMode = 4, .isI2s = true, .i2sMode = 0,
             .width = 146, .height = 119},
            {.image = u"inout_i2s_b2.png"_s, .entity = Out, .outputMode = 4, .isI2s = true, .i2sMode = 1,
             .width = 146, .height = 119},
        }}),
    };
}

InOutIconGrid tg7400Grid(const QString &picture)
{
    // Four device codes use this grid, so an edit shows on all of them. Only internal indexes 1
    // and 2 have icons, and the TE3404 press rules let just one of the two play. With "0,1,0"
    // active, a tap on any of the balanced, unbalanced or mono outputs asks to move to "0,0,1",
    // and a tap on OPT OUT from there asks to move back.
    return {
        section(In, {{device(picture)}}),
        section(In, {{
            {.label = u"OPT IN"_s, .image = Optical, .entity = In, .funcMode = 2},
            {.label = u"AUDIO IN"_s, .image = u"inout_usb_in2.png"_s, .entity = In, .funcMode = 4,
             .gateOutputModes = {2, 3}},
            {.label = u"UNBALANCED L"_s, .image = Line, .entity = In, .funcMode = 1},
            {.label = u"UNBALANCED R"_s, .image = Line, .entity = In, .funcMode = 1},
            {.label = u"BALANCED L"_s, .image = u"inout_aes_out2.png"_s, .entity = In, .funcMode = 130},
            {.label = u"BALANCED R"_s, .image = u"inout_aes_out2.png"_s, .entity = In, .funcMode = 130},
        }}),
        section(Out, {{
            usbOutput(),
            {.label = u"HDMI"_s, .image = u"inout_hdmi_out2.png"_s, .entity = Out, .outputMode = 2,
             .outputFlag = true, .subSettingKey = u"hdmi"_s, .gateInternalIndexes = {1, 2}},
        }}),
        section(Out, {{
            {.label = u"OPT OUT"_s, .image = Optical, .entity = Out, .outputMode = 4, .internalIndex = 1},
        }}),
        section(Out, {{
            {.label = u"BALANCED L"_s, .image = Line, .entity = Out, .outputMode = 4, .internalIndex = 2},
            {.label = u"BALANCED R"_s, .image = Line, .entity = Out, .outputMode = 4, .internalIndex = 2},
            {.label = u"UNBALANCED L"_s, .image = u"inout_aes_out2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 2},
            {.label = u"UNBALANCED R"_s, .image = u"inout_aes_out2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 2},
            {.label = u"MONO"_s, .image = u"inout_aes_out2.png"_s, .entity = Out, .outputMode = 4,
             .internalIndex = 2},
        }}),
    };
}

InOutIconGrid tk410Grid(const QString &picture)
{
    // The larger picture and the sizes given to all other icons belong to this grid's own layout,
    // so none of its items relies on the default sizes.
    InOutIconItem devicePicture = device(picture);
    devicePicture.hideSubSetting = true;
    devicePicture.width = 330;
    devicePicture.height = 120;
    // The internal outputs here have output mode 1, not 4, and switch by template. The entry at
    // the internal index is flipped, an entry with a colon keeps its current value, and the others
    // are sent as written. From "0,1,0", AMP OUT L ("0,:1,1", index 2) gives "0,1,1"; OPT OUT
    // ("1,0,0", index 0) then gives "1,0,0", switching both others off. A second tap on OPT OUT
    // would clear everything, so it stays "1,0,0". Only the first colon is honoured, and the index
    // must lie inside the template.
    return {
        section(In, {{
            devicePicture,
            {.label = u"OPT IN"_s, .image = u"inout_opt_in2_web.png"_s, .entity = In, .funcMode = 2,
             .inputFlag = true, .width = 98, .height = 98},
            {.label = u"LINE IN L"_s, .image = u"inout_line_in2_web.png"_s, .entity = In, .funcMode = 1,
             .inputFlag = true, .width = 98, .height = 98},
            {.label = u"LINE IN R"_s, .image = u"inout_line_in2_web.png"_s, .entity = In, .funcMode = 1,
             .inputFlag = true, .width = 98, .height = 98},
        }}),
        section(Out, {{
            {.label = u":usbName"_s, .image = u"inout_usb_out2_web.png"_s, .entity = Out, .outputMode = 3,
             .outputFlag = true, .subSettingKey = u"usb"_s, .width = 98, .height = 98},
            {.label = u"HDMI"_s, .image = u"inout_hdmi_in2_web.png"_s, .entity = Out, .outputMode = 2,
             .outputFlag = true, .subSettingKey = u"hdmi_TK410"_s, .gateInternalIndexes = {0, 1, 2},
             .width = 98, .height = 98},
            {.label = u"OPT OUT"_s, .image = u"inout_opt_in2_web.png"_s, .entity = Out, .outputMode = 1,
             .internalIndex = 0, .outputFlag = true, .subSettingKey = u"tk410_2"_s,
             .internalTemplate = u"1,0,0"_s, .width = 98, .height = 98},
        }}),
        gearSection(Out, {{
            {.label = u"PREAMP OUT L"_s, .image = u"inout_line_in2_web.png"_s, .entity = Out, .outputMode = 1,
             .internalIndex = 1, .internalTemplate = u"0,1,:2"_s, .width = 162, .height = 104},
            {.label = u"PREAMP OUT R"_s, .image = u"inout_line_in2_web.png"_s, .entity = Out, .outputMode = 1,
             .internalIndex = 1, .internalTemplate = u"0,1,:2"_s, .width = 162, .height = 104},
            {.label = u"AMP OUT L"_s, .image = u"inout_amp_out2_web.png"_s, .entity = Out, .outputMode = 1,
             .internalIndex = 2, .internalTemplate = u"0,:1,1"_s, .width = 162, .height = 104},
            {.label = u"AMP OUT R"_s, .image = u"inout_amp_out2_web.png"_s, .entity = Out, .outputMode = 1,
             .internalIndex = 2, .internalTemplate = u"0,:1,1"_s, .width = 162, .height = 104},
        }}, u"tk410_1"_s),
    };
}

// The builder and the picture are separate columns so that one layout can serve several models:
// TK450 and TK450A both use tk450Grid, each with its own device picture.
struct GridRow
{
    // The lookup key. It is compared exactly, including upper and lower case, and has to be plain
    // Latin-1 text.
    const char *code;
    // Receives the picture's file name. Every builder takes this parameter to fit the table, even
    // tk310Grid, which ignores it.
    std::function<InOutIconGrid(const QString &)> build;
    // Whose picture the grid's device icon shows.
    OrviaDeviceModel pictureOf;
};

// Codes that share a grid keep their own device picture.
const QList<GridRow> &gridRows()
{
    // TK721 and TK721A name the same builder and the same picture, so their grids come out equal.
    // A new model needs a row here, or its code finds no grid.
    static const QList<GridRow> rows = {
        {"TK720",  tk720Grid,  OrviaDeviceModel::tk720},
        {"TK721A", tk721aGrid, OrviaDeviceModel::tk721a},
        {"TK721",  tk721aGrid, OrviaDeviceModel::tk721a},
        {"TK450",  tk450Grid,  OrviaDeviceModel::tk450},
        {"TK450A", tk450Grid,  OrviaDeviceModel::tk450a},
        {"TK330",  tk330Grid,  OrviaDeviceModel::tk330},
        {"TK330B", tk330Grid,  OrviaDeviceModel::tk330b},
        {"TK331",  tk331Grid,  OrviaDeviceModel::tk331},
        {"TK650",  tk650Grid,  OrviaDeviceModel::tk650},
        {"TK310",  tk310Grid,  OrviaDeviceModel::tk310},
        {"TG7400", tg7400Grid, OrviaDeviceModel::tg7400},
        {"TH3404", tg7400Grid, OrviaDeviceModel::th3404},
        {"TE3404", tg7400Grid, OrviaDeviceModel::te3404},
        {"TC7400", tg7400Grid, OrviaDeviceModel::tc7400},
        {"TK410",  tk410Grid,  OrviaDeviceModel::tk410},
    };
    return rows;
}

// clang-format on

} // namespace ORVIA_UNIT
} // namespace

// The pointer leads into a hash that lives until the program ends, so callers may keep it but must
// not delete it. A code without a row gives nullptr, which callers have to check; "tk720" in lower
// case is such a code.
const InOutIconGrid *iconGridFor(const QString &code)
{
    // Filled on the first call, and only once even when several threads call at the same time. The
    // builders copy the picture names above, which are set up during program start, so the first
    // call has to come after that.
    static const QHash<QString, InOutIconGrid> grids = [] {
        QHash<QString, InOutIconGrid> built;
        // Each row gets a grid of its own, even where the builder is shared. Inserting a code that
        // is already there replaces its grid, so of two rows with one code the later would win.
        for (const auto &row : ORVIA_UNIT::gridRows())
            built.insert(QLatin1String(row.code), row.build(devicePicture(row.pictureOf)));
        return built;
    }();
    // Looks the code up without adding an entry for an unknown one. The hash is constant once
    // built, so the address returned below stays valid.
    const auto found = grids.constFind(code);
    return found == grids.cend() ? nullptr : &*found;
}

} // namespace orvia
