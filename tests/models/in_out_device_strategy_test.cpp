/*
 * Runs the input/output strategies of the device models through tables of icon presses, icon
 * states and gear states. A row gives a model, a snapshot, an icon's selector and the expected
 * answer as text; icon() finds or makes the icon, gated() adds the gates to the snapshot, and the
 * describe overloads turn results into short strings. A press that answers with an output-mode
 * dialog goes on to buildConfirmRequest, whose request is checked as well. Further tests ask
 * strategies directly about dialogs of another family, section gears and the gates themselves.
 */
#include "models/in_out_device_strategy.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets a snapshot travel through the test tables inside a QVariant. The macro has to stand outside
// all namespaces and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(orvia::InOutModeSnapshot)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using M = OrviaDeviceModel;

// An icon of the model's own grid by its label; "i2s N" is an I2S icon of mode N, "index N" an
// internal-DAC output switching entry N that no grid has.
InOutIconItem icon(OrviaDeviceModel model, const QString &selector)
{
    // The mode is read after the four characters of the prefix: "i2s 1" gives mode 1.
    if (selector.startsWith(u"i2s "_s))
        return {.entity = InOutEntity::output,
            .outputMode = 4,
            .isI2s = true,
            .i2sMode = selector.mid(4).toInt()};
    // Six characters are skipped, so "index 5" gives entry 5. Such icons let a row press an entry
    // that a strategy has to refuse, or, as with "index 3" on the tk721a, accept.
    if (selector.startsWith(u"index "_s))
        return {.entity = InOutEntity::output,
            .outputMode = 4,
            .internalIndex = selector.mid(6).toInt()};
    // Outputs first: some grids label an input and an output alike ("BALANCED L").
    for (const auto entity : {InOutEntity::output, InOutEntity::input}) {
        // The whole grid is searched for outputs before inputs get a turn, so a label shared by
        // both yields the output. The grid is dereferenced unchecked, so a model used in a row
        // must have one.
        for (const auto &section : *iconGridFor(iconGridCode(model))) {
            for (const auto &row : section.rows) {
                for (const auto &item : row) {
                    if (item.entity == entity && item.label == selector)
                        return item;
                }
            }
        }
    }
    // qFatal ends the whole test program, so a mistyped label stops the run instead of testing a
    // wrong icon; it does not return, which is why no value follows.
    qFatal("no icon %s", qPrintable(selector));
}

// The snapshot as the settings state holder keeps it: with the strategy's gates.
InOutModeSnapshot gated(OrviaDeviceModel model, const InOutModeSnapshot &snapshot)
{
    // Gates are worked out from the model's grid and the raw routing. The press and icon-state
    // tables are both asked with the result, since a bare routing() carries no gates that could
    // grey out an icon.
    return strategyFor(model)->resolveGates(*iconGridFor(iconGridCode(model)), snapshot);
}

QString describe(InOutIconState state)
{
    switch (state) {
    case InOutIconState::on:
        return u"on"_s;
    case InOutIconState::off:
        return u"off"_s;
    case InOutIconState::disable:
        return u"disable"_s;
    }
    return {};
}

// Names the flags that are set, after the word confirm: internalChange4 with internalTarget4High
// gives "confirm change4 high4", and a dialog with no flag gives plain "confirm". The expected
// texts depend on the order of the table inside.
QString describe(const ShowOutputModeConfirmDialog &dialog)
{
    QStringList parts = {u"confirm"_s};
    const std::pair<bool, const char *> fields[] = {
        {dialog.internalChange4, "change4"},
        {dialog.internalTarget4High, "high4"},
        {dialog.internalChange3, "change3"},
        {dialog.internalTarget3High, "high3"},
        {dialog.internalChange3b, "change3b"},
        {dialog.internalTarget3bMiddle, "middle3b"},
    };
    for (const auto &[set, name] : fields) {
        if (set)
            parts.append(QLatin1String(name));
    }
    return parts.join(u' ');
}

// The visitor for the result of a press, with one overload per kind of answer. std::visit needs an
// overload for each alternative, so a new alternative stops the build until it gets one here.
struct Describe
{
    QString operator()(const NoOp &) const { return u"no-op"_s; }
    QString operator()(const ShowToast &toast) const { return u"toast "_s + toast.messageKey; }
    QString operator()(const ShowOutputModeConfirmDialog &dialog) const { return describe(dialog); }
    QString operator()(const ApplyOutputMode &apply) const
    {
        return u"output "_s + QString::number(apply.mode);
    }
    QString operator()(const ApplyInternalMode &apply) const
    {
        return u"internal "_s + apply.internalMode;
    }
    QString operator()(const ApplyI2SMode &apply) const
    {
        return u"i2s "_s + QString::number(apply.i2sMode);
    }
    QString operator()(const ShowTk650DigitalOffConfirm &confirm) const
    {
        return u"digital-off "_s + confirm.internalMode;
    }
};

// Output and internal mode are both optional, and both can be sent at once: the tk650 gives
// "output 4 internal 1,1,0" when leaving HDMI. With neither set the text is empty.
QString describe(const OutputModeConfirmRequest &request)
{
    QStringList parts;
    if (request.outputMode)
        parts.append(u"output "_s + QString::number(*request.outputMode));
    if (request.internalMode)
        parts.append(u"internal "_s + *request.internalMode);
    return parts.join(u' ');
}

// Builds a snapshot from the input, the output and the on/off entries of the internal DAC; other
// fields keep their defaults. In the rows output 2 is HDMI, 3 the USB DAC, 4 the internal DAC, and
// the tk410 uses 1 for its own outputs. The entries are 1 or 0 by index, and the list may be
// shorter than the model's set.
InOutModeSnapshot routing(int funcMode, int outputMode, QList<int> internalMode = {})
{
    return {
        .funcMode = funcMode, .outputMode = outputMode, .internalMode = std::move(internalMode)};
}

// notHeadphone is true with the selector on pre-out, false on headphones and empty while it has
// not been read; the rows cover all three cases.
InOutModeSnapshot tk650(int funcMode, int outputMode, QList<int> internalMode,
    std::optional<bool> notHeadphone, bool playing = false)
{
    InOutModeSnapshot snapshot = routing(funcMode, outputMode, std::move(internalMode));
    snapshot.isNotHeadPhone = notHeadphone;
    snapshot.isPlaying = playing;
    return snapshot;
}

// Inputs for funcMode. The 4 for USB is not the 4 of the output mode, and swapping routing()'s
// first two arguments goes unnoticed by the compiler.
constexpr int Optical = 2;
constexpr int Usb = 4;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class InOutDeviceStrategyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row presses one icon and names the answer as text. A row whose answer starts with
    // "confirm" also names the request that buildConfirmRequest makes of it; the others,
    // "digital-off" among them, leave that column empty.
    void outputPresses_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<InOutModeSnapshot>("snapshot");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("confirmed"); // the request a confirmation sends

        // Two groups of the tk720: {0, 1} (coaxial, optical) and {2, 3} (pre-amp, speaker).
        QTest::addRow("tk720 other group on: ask to move to this one")
            << int(M::tk720) << routing(Optical, 4, {0, 0, 1, 1}) << u"COAX OUT"_s
            << u"confirm change4"_s << u"internal 1,1,0,0"_s;
        // Coaxial is the last entry on in the first group, so switching it off would leave that
        // group empty; the dialog offers the other group, and high4 marks {2, 3} as the target.
        // Confirmed, {1, 0, 0, 0} becomes 0,0,1,1, with both entries of the new group on.
        QTest::addRow("tk720 last of a group off: ask to move to the other")
            << int(M::tk720) << routing(Optical, 4, {1, 0, 0, 0}) << u"COAX OUT"_s
            << u"confirm change4 high4"_s << u"internal 0,0,1,1"_s;
        // Optical goes off but coaxial stays on, so the group is not emptied and the change
        // applies without a question.
        QTest::addRow("tk720 within the group")
            << int(M::tk720) << routing(Optical, 4, {1, 1, 0, 0}) << u"OPT OUT"_s
            << u"internal 1,0,0,0"_s << QString();
        QTest::addRow("tk720 speaker while the first group plays")
            << int(M::tk720) << routing(Optical, 4, {1, 1, 0, 0}) << u"SPEAKER OUT"_s
            << u"confirm change4 high4"_s << u"internal 0,0,1,1"_s;
        // Same rule from the other side: the target is now {0, 1}, so high4 is not set.
        QTest::addRow("tk720 pre-amp, last of its group")
            << int(M::tk720) << routing(Optical, 4, {0, 0, 1, 0}) << u"PREAMP R"_s
            << u"confirm change4"_s << u"internal 1,1,0,0"_s;
        // Output 3 makes the difference: with the USB input and the internal DAC not current, the
        // group move is applied without a dialog. With output 4, two rows on, the same kind of
        // move asks again.
        QTest::addRow("tk720 USB input applies group moves at once")
            << int(M::tk720) << routing(Usb, 3, {1, 0, 0, 0}) << u"PREAMP R"_s
            << u"internal 0,0,1,1"_s << QString();
        QTest::addRow("tk720 USB input, moving back at once")
            << int(M::tk720) << routing(Usb, 3, {0, 0, 1, 1}) << u"COAX OUT"_s
            << u"internal 1,1,0,0"_s << QString();
        QTest::addRow("tk720 USB input on the internal DAC still asks")
            << int(M::tk720) << routing(Usb, 4, {0, 0, 1, 1}) << u"COAX OUT"_s
            << u"confirm change4"_s << u"internal 1,1,0,0"_s;
        QTest::addRow("tk720 USB input, HDMI does nothing")
            << int(M::tk720) << routing(Usb, 4, {1, 1, 0, 0}) << u"HDMI"_s << u"no-op"_s
            << QString();
        QTest::addRow("tk720 HDMI while current asks")
            << int(M::tk720) << routing(Optical, 2, {1, 1, 0, 0}) << u"HDMI"_s << u"confirm"_s
            << u"output 2"_s;
        QTest::addRow("tk720 HDMI from the internal DAC at once")
            << int(M::tk720) << routing(Optical, 4, {1, 1, 0, 0}) << u"HDMI"_s << u"output 2"_s
            << QString();
        // The request carries just output 4: no group is moved, as the press first has to bring
        // back the internal DAC.
        QTest::addRow("tk720 internal output while HDMI plays")
            << int(M::tk720) << routing(Optical, 2, {1, 1, 0, 0}) << u"COAX OUT"_s << u"confirm"_s
            << u"output 4"_s;
        QTest::addRow("tk720 entry outside both groups")
            << int(M::tk720) << routing(Optical, 4, {1, 1, 0, 0}) << u"index 5"_s << u"no-op"_s
            << QString();

        // The tk721a switches any of four entries; all off is allowed.
        QTest::addRow("tk721a extends a short mode")
            << int(M::tk721a) << routing(Optical, 4, {1}) << u"index 3"_s << u"internal 1,0,0,1"_s
            << QString();
        // The row before pads {1} to four entries before switching entry 3, giving 1,0,0,1; entry
        // 4 lies past the end and is refused rather than added.
        QTest::addRow("tk721a entry 4 does not exist") << int(M::tk721a) << routing(Optical, 4, {1})
                                                       << u"index 4"_s << u"no-op"_s << QString();
        // The tk720 would offer its other group at this point; here the last entry simply goes
        // off.
        QTest::addRow("tk721a all off") << int(M::tk721a) << routing(Optical, 4, {1, 0, 0, 0})
                                        << u"COAX OUT"_s << u"internal 0,0,0,0"_s << QString();
        QTest::addRow("tk721a USB input still switches internal outputs")
            << int(M::tk721a) << routing(Usb, 3, {1, 0, 0, 0}) << u"OPT OUT"_s
            << u"internal 1,1,0,0"_s << QString();
        QTest::addRow("tk721a USB input, HDMI") << int(M::tk721a) << routing(Usb, 3) << u"HDMI"_s
                                                << u"toast usb_in_not_internal_dac"_s << QString();
        QTest::addRow("tk721a HDMI from USB at once")
            << int(M::tk721a) << routing(Optical, 3) << u"HDMI"_s << u"output 2"_s << QString();
        QTest::addRow("tk721a internal output from HDMI asks")
            << int(M::tk721a) << routing(Optical, 2) << u"COAX OUT"_s << u"confirm"_s
            << u"output 4"_s;

        // The tk450's groups: {0, 1} (coaxial, optical) and {2} (analogue).
        QTest::addRow("tk450 HDMI while current does nothing")
            << int(M::tk450) << routing(Optical, 2) << u"HDMI"_s << u"no-op"_s << QString();
        // The other way round from the tk720: leaving the internal DAC for HDMI asks, while
        // pressing HDMI when it is current does nothing.
        QTest::addRow("tk450 HDMI from the internal DAC asks")
            << int(M::tk450) << routing(Optical, 4, {1, 0, 0}) << u"HDMI"_s << u"confirm"_s
            << u"output 2"_s;
        // Coaxial alone was pressed, yet confirming switches both digital entries on, since a move
        // sets the whole target group: 0,0,1 becomes 1,1,0. high3 stays unset because {2} is the
        // high group.
        QTest::addRow("tk450 analogue on: ask to move to the digital group")
            << int(M::tk450) << routing(Optical, 4, {0, 0, 1}) << u"COAX OUT"_s
            << u"confirm change3"_s << u"internal 1,1,0"_s;
        QTest::addRow("tk450 last digital off")
            << int(M::tk450) << routing(Optical, 4, {1, 0, 0}) << u"COAX OUT"_s
            << u"confirm change3 high3"_s << u"internal 0,0,1"_s;
        QTest::addRow("tk450 within the digital group")
            << int(M::tk450) << routing(Optical, 4, {1, 1, 0}) << u"OPT OUT"_s
            << u"internal 1,0,0"_s << QString();
        QTest::addRow("tk450 analogue while digital plays")
            << int(M::tk450) << routing(Optical, 4, {1, 0, 0}) << u"ANALOG OUT R"_s
            << u"confirm change3 high3"_s << u"internal 0,0,1"_s;
        QTest::addRow("tk450 analogue off")
            << int(M::tk450) << routing(Optical, 4, {0, 0, 1}) << u"ANALOG OUT L"_s
            << u"confirm change3"_s << u"internal 1,1,0"_s;
        QTest::addRow("tk450 short mode is extended")
            << int(M::tk450a) << routing(Optical, 4, {1}) << u"OPT OUT"_s << u"internal 1,1,0"_s
            << QString();
        QTest::addRow("tk450 USB input")
            << int(M::tk450) << routing(Usb, 4, {1, 0, 0}) << u"COAX OUT"_s
            << u"toast usb_in_not_internal_dac"_s << QString();

        // The TE3404 family's groups: {1} (optical) and {2} (analogue); entry 0 is no output.
        QTest::addRow("te3404 entry 0") << int(M::te3404) << routing(Optical, 4, {1, 0, 0})
                                        << u"index 0"_s << u"no-op"_s << QString();
        // middle3b picks entry 1 as the target, giving 0,1,0; without it the target is entry 2,
        // giving 0,0,1, as in the next row.
        QTest::addRow("te3404 analogue on: move to optical")
            << int(M::tg7400) << routing(Optical, 4, {0, 0, 1}) << u"OPT OUT"_s
            << u"confirm change3b middle3b"_s << u"internal 0,1,0"_s;
        QTest::addRow("te3404 optical off")
            << int(M::th3404) << routing(Optical, 4, {0, 1, 0}) << u"OPT OUT"_s
            << u"confirm change3b"_s << u"internal 0,0,1"_s;
        QTest::addRow("te3404 analogue while optical plays")
            << int(M::te3404) << routing(Optical, 4, {0, 1, 0}) << u"BALANCED L"_s
            << u"confirm change3b"_s << u"internal 0,0,1"_s;
        // With both entries on, one can go off and still leave an output, so no move is offered:
        // 0,1,1 becomes 0,1,0.
        QTest::addRow("te3404 analogue off while optical plays")
            << int(M::te3404) << routing(Optical, 4, {0, 1, 1}) << u"MONO"_s << u"internal 0,1,0"_s
            << QString();
        QTest::addRow("te3404 HDMI while current")
            << int(M::te3404) << routing(Optical, 2) << u"HDMI"_s << u"no-op"_s << QString();
        QTest::addRow("tc7400 routes like the te3404")
            << int(M::tc7400) << routing(Optical, 4, {0, 0, 1}) << u"OPT OUT"_s
            << u"confirm change3b middle3b"_s << u"internal 0,1,0"_s;
        QTest::addRow("tc7400 USB input")
            << int(M::tc7400) << routing(Usb, 4, {0, 0, 1}) << u"OPT OUT"_s
            << u"toast usb_in_not_internal_dac"_s << QString();

        // The tk310 switches single entries and selects I2S modes.
        QTest::addRow("tk310 entry switched, mode extended")
            << int(M::tk310) << routing(0, 4, {0, 1}) << u"AES/EBU OUT"_s << u"internal 0,1,0,1"_s
            << QString();
        QTest::addRow("tk310 I2S mode")
            << int(M::tk310) << routing(0, 4, {0, 1}) << u"i2s 1"_s << u"i2s 1"_s << QString();
        // With HDMI current the I2S icon is greyed out and the press does nothing, while COAX OUT
        // in the same state asks.
        QTest::addRow("tk310 I2S greyed out by HDMI")
            << int(M::tk310) << routing(0, 2) << u"i2s 0"_s << u"no-op"_s << QString();
        QTest::addRow("tk310 internal output from HDMI asks")
            << int(M::tk310) << routing(0, 2) << u"COAX OUT"_s << u"confirm"_s << u"output 4"_s;
        QTest::addRow("tk310 HDMI while current")
            << int(M::tk310) << routing(0, 2) << u"HDMI"_s << u"confirm"_s << u"output 2"_s;
        QTest::addRow("tk310 HDMI at once")
            << int(M::tk310) << routing(0, 4) << u"HDMI"_s << u"output 2"_s << QString();

        // The tk330 asks before every HDMI change; the tk331 only while HDMI is current.
        QTest::addRow("tk330 HDMI always asks")
            << int(M::tk330) << routing(Optical, 4) << u"HDMI"_s << u"confirm"_s << u"output 2"_s;
        QTest::addRow("tk330b HDMI always asks")
            << int(M::tk330b) << routing(Optical, 4) << u"HDMI"_s << u"confirm"_s << u"output 2"_s;
        QTest::addRow("tk331 HDMI at once")
            << int(M::tk331) << routing(Optical, 4) << u"HDMI"_s << u"output 2"_s << QString();
        QTest::addRow("tk331 HDMI while current")
            << int(M::tk331) << routing(Optical, 2) << u"HDMI"_s << u"confirm"_s << u"output 2"_s;
        // COAX OUT is entry 1 on this model, not entry 0 as on the tk720. It was the last one on,
        // and all seven entries may be off.
        QTest::addRow("tk330 entry switched")
            << int(M::tk330) << routing(Optical, 4, {0, 1, 0, 0, 0, 0, 0}) << u"COAX OUT"_s
            << u"internal 0,0,0,0,0,0,0"_s << QString();
        // An empty mode is padded to seven entries, and BALANCED R is entry 6, the last.
        QTest::addRow("tk330 analogue entry from an empty mode")
            << int(M::tk330) << routing(Optical, 4) << u"BALANCED R"_s
            << u"internal 0,0,0,0,0,0,1"_s << QString();
        QTest::addRow("tk330 internal output from HDMI asks")
            << int(M::tk330) << routing(Optical, 2) << u"COAX OUT"_s << u"confirm"_s
            << u"output 4"_s;
        QTest::addRow("tk330 I2S mode")
            << int(M::tk330) << routing(Optical, 4) << u"i2s 0"_s << u"i2s 0"_s << QString();
        // The request asks for output 4 and holds no I2S mode, so confirming leaves HDMI without
        // choosing one.
        QTest::addRow("tk330 I2S from HDMI asks, unlike the tk310")
            << int(M::tk330) << routing(Optical, 2) << u"i2s 0"_s << u"confirm"_s << u"output 4"_s;
        QTest::addRow("tk331 USB input") << int(M::tk331) << routing(Usb, 4) << u"COAX OUT"_s
                                         << u"toast usb_in_not_internal_dac"_s << QString();

        // The tk410's outputs switch by template.
        QTest::addRow("tk410 optical never leaves everything off")
            << int(M::tk410) << routing(Optical, 1, {1, 0, 0}) << u"OPT OUT"_s
            << u"internal 1,0,0"_s << QString();
        // The entries are optical, pre-amp, amplifier. Switching the pre-amp on puts optical out
        // and keeps the amplifier's entry: 1,0,0 becomes 0,1,0, and in the next row 0,1,1 becomes
        // 0,0,1.
        QTest::addRow("tk410 pre-amp on, amplifier kept")
            << int(M::tk410) << routing(Optical, 1, {1, 0, 0}) << u"PREAMP OUT L"_s
            << u"internal 0,1,0"_s << QString();
        QTest::addRow("tk410 pre-amp off, amplifier kept on")
            << int(M::tk410) << routing(Optical, 1, {0, 1, 1}) << u"PREAMP OUT R"_s
            << u"internal 0,0,1"_s << QString();
        // Switching off the last entry would leave 0,0,0, so optical comes on in its place.
        QTest::addRow("tk410 last output off falls back to optical")
            << int(M::tk410) << routing(Optical, 1, {0, 0, 1}) << u"AMP OUT L"_s
            << u"internal 1,0,0"_s << QString();
        QTest::addRow("tk410 short mode is extended")
            << int(M::tk410) << routing(Optical, 1, {}) << u"AMP OUT R"_s << u"internal 0,0,1"_s
            << QString();
        QTest::addRow("tk410 from another output asks, then selects output 1") << int(
            M::tk410) << routing(Optical, 3) << u"OPT OUT"_s << u"confirm"_s << u"output 1"_s;
        QTest::addRow("tk410 HDMI at once")
            << int(M::tk410) << routing(Optical, 1) << u"HDMI"_s << u"output 2"_s << QString();
        // Confirming goes back to output 1, whereas the tk720 and tk310 repeat output 2 in this
        // case.
        QTest::addRow("tk410 HDMI while current")
            << int(M::tk410) << routing(Optical, 2) << u"HDMI"_s << u"confirm"_s << u"output 1"_s;
        QTest::addRow("tk410 has no internal-DAC outputs")
            << int(M::tk410) << routing(Optical, 4) << u"index 0"_s << u"no-op"_s << QString();
        QTest::addRow("tk410 USB input") << int(M::tk410) << routing(Usb, 1) << u"OPT OUT"_s
                                         << u"toast usb_in_not_internal_dac"_s << QString();

        // The tk650: the headphone selector first, digital outputs ask while playing.
        QTest::addRow("tk650 digital off while playing asks")
            << int(M::tk650) << tk650(Optical, 4, {0, 0, 1}, true, true) << u"COAX OUT"_s
            << u"digital-off 1,0,1"_s << QString();
        // Same press as above without playback: the change applies at once. While playing, a
        // question comes when entries 0 and 1 go from both off to one on, or from one on to both
        // off.
        QTest::addRow("tk650 digital off when not playing")
            << int(M::tk650) << tk650(Optical, 4, {0, 0, 1}, true) << u"COAX OUT"_s
            << u"internal 1,0,1"_s << QString();
        QTest::addRow("tk650 optical off while playing asks")
            << int(M::tk650) << tk650(Optical, 4, {0, 1, 1}, true, true) << u"OPT OUT"_s
            << u"digital-off 0,0,1"_s << QString();
        // Optical stays on, so the digital pair is not emptied and no question is needed: 1,1,0
        // becomes 0,1,0.
        QTest::addRow("tk650 coaxial off while optical plays")
            << int(M::tk650) << tk650(Optical, 4, {1, 1, 0}, true, true) << u"COAX OUT"_s
            << u"internal 0,1,0"_s << QString();
        QTest::addRow("tk650 analogue while playing")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, true, true) << u"BALANCED L"_s
            << u"internal 1,0,1"_s << QString();
        // The headphone output cannot be switched from here while the selector is on pre-out; the
        // answer is a message and not a change.
        QTest::addRow("tk650 headphone output while the selector is elsewhere")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, true) << u":hpName"_s
            << u"toast hp_selector_set_output_headphone"_s << QString();
        QTest::addRow("tk650 headphone output while on headphones")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, false) << u":hpName"_s << u"no-op"_s
            << QString();
        QTest::addRow("tk650 pre-out output while on headphones")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, false) << u"COAX OUT"_s
            << u"toast hp_selector_set_output_pre"_s << QString();
        // An unread selector is handled in these presses like one on headphones: HDMI gives the
        // toast, and in the next row the headphone icon gives a no-op.
        QTest::addRow("tk650 selector unread")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, std::nullopt) << u"HDMI"_s
            << u"toast hp_selector_set_output_pre"_s << QString();
        QTest::addRow("tk650 headphone output, selector unread")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, std::nullopt) << u":hpName"_s
            << u"no-op"_s << QString();
        QTest::addRow("tk650 USB input")
            << int(M::tk650) << tk650(Usb, 4, {1, 0, 0}, true) << u"COAX OUT"_s
            << u"toast usb_in_not_internal_dac"_s << QString();
        QTest::addRow("tk650 HDMI asks") << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, true)
                                         << u"HDMI"_s << u"confirm"_s << u"output 2"_s;
        QTest::addRow("tk650 HDMI while current asks too")
            << int(M::tk650) << tk650(Optical, 2, {1, 0, 0}, true) << u"HDMI"_s << u"confirm"_s
            << u"output 2"_s;
        // Unlike the tk720, whose request in this case is output 4 alone, the tk650 also sends the
        // internal mode with the pressed entry switched: 0,1,0 becomes 1,1,0.
        QTest::addRow("tk650 internal output from HDMI switches it on confirm")
            << int(M::tk650) << tk650(Optical, 2, {0, 1, 0}, true) << u"COAX OUT"_s << u"confirm"_s
            << u"output 4 internal 1,1,0"_s;
        QTest::addRow("tk650 USB output does nothing")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, true) << u":usbName"_s << u"no-op"_s
            << QString();
    }

    void outputPresses()
    {
        QFETCH(int, model);
        QFETCH(InOutModeSnapshot, snapshot);
        QFETCH(QString, tapped);
        QFETCH(QString, answer);
        QFETCH(QString, confirmed);

        const auto value = OrviaDeviceModel(model);
        const InOutDeviceStrategy *strategy = strategyFor(value);
        const InOutIconItem item = icon(value, tapped);
        const InOutModeSnapshot current = gated(value, snapshot);
        const OutputPressResult result = strategy->onOutputPress(item, current);
        QCOMPARE(std::visit(Describe{}, result), answer);
        // get_if gives null for other answers, and then the row's last column has to be empty; a
        // request expected where no dialog came up therefore fails.
        if (const auto *dialog = std::get_if<ShowOutputModeConfirmDialog>(&result))
            QCOMPARE(describe(strategy->buildConfirmRequest(*dialog, item, current)), confirmed);
        else
            QCOMPARE(QString(), confirmed);
    }

    // The item carries no output mode, so the request falls back to the counterpart of the current
    // output: 2 gives 4, and 4 gives 2. The dialog has no group flag set, so no group move gets in
    // the way.
    void confirmingAnItemWithoutAnOutputSelectsTheOtherOfHdmiAndTheDac()
    {
        const InOutIconItem noOutput{.entity = InOutEntity::output};
        const ShowOutputModeConfirmDialog plain;
        for (const auto model : allOrviaDeviceModels()) {
            if (model == M::tk410)
                continue; // always output 1
            const auto *strategy = strategyFor(model);
            QCOMPARE(
                strategy->buildConfirmRequest(plain, noOutput, routing(Optical, 2)).outputMode, 4);
            QCOMPARE(
                strategy->buildConfirmRequest(plain, noOutput, routing(Optical, 4)).outputMode, 2);
        }
    }

    // The tk720 skips internalChange3 and falls back to output 4, while the tk450 makes 0,0,1 of
    // the same dialog, even with an icon from the tk720's grid.
    void groupFieldsOnlyCountForTheirModels()
    {
        // A dialog of another family is read as a plain one.
        const ShowOutputModeConfirmDialog tk450Move{
            .internalChange3 = true, .internalTarget3High = true};
        const InOutIconItem coax = icon(M::tk720, u"COAX OUT"_s);
        QCOMPARE(describe(strategyFor(M::tk720)->buildConfirmRequest(
                     tk450Move, coax, routing(Optical, 4))),
            u"output 4"_s);
        QCOMPARE(describe(strategyFor(M::tk450)->buildConfirmRequest(
                     tk450Move, coax, routing(Optical, 4))),
            u"internal 0,0,1"_s);
        // The tk721a reads the tk720's fields although its own taps never ask for a group move.
        const ShowOutputModeConfirmDialog tk720Move{.internalChange4 = true};
        // internalTarget4High is unset, so the target is the first group: 1,1,0,0.
        QCOMPARE(describe(strategyFor(M::tk721a)->buildConfirmRequest(
                     tk720Move, coax, routing(Optical, 4))),
            u"internal 1,1,0,0"_s);
    }

    // Expected states of single icons. As a rule an internal output is on when its entry is 1 and
    // an input when it is the current one; greyed-out states come from the gates or, on the tk650,
    // from the headphone selector as well.
    void iconStates_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<InOutModeSnapshot>("snapshot");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("state");

        const InOutModeSnapshot optical = routing(Optical, 4, {0, 1, 0, 0});
        QTest::addRow("tk720 optical output on")
            << int(M::tk720) << optical << u"OPT OUT"_s << u"on"_s;
        QTest::addRow("tk720 coaxial output off")
            << int(M::tk720) << optical << u"COAX OUT"_s << u"off"_s;
        QTest::addRow("tk720 HDMI off") << int(M::tk720) << optical << u"HDMI"_s << u"off"_s;
        QTest::addRow("tk720 current input on")
            << int(M::tk720) << optical << u"OPT IN"_s << u"on"_s;
        QTest::addRow("tk720 other input off")
            << int(M::tk720) << optical << u"LINE IN L"_s << u"off"_s;
        QTest::addRow("tk720 USB DAC off") << int(M::tk720) << optical << u":usbName"_s << u"off"_s;

        // The USB input rules out HDMI and the USB DAC; internal outputs follow their mode.
        const InOutModeSnapshot usbIn = routing(Usb, 4, {1, 1, 0, 0});
        QTest::addRow("tk720 USB input, HDMI")
            << int(M::tk720) << usbIn << u"HDMI"_s << u"disable"_s;
        QTest::addRow("tk720 USB input, DAC")
            << int(M::tk720) << usbIn << u":usbName"_s << u"disable"_s;
        // Entry 0 is 1 and entry 2 is 0, and the USB input greys out neither: these icons show
        // their mode as it is.
        QTest::addRow("tk720 USB input, coaxial on")
            << int(M::tk720) << usbIn << u"COAX OUT"_s << u"on"_s;
        QTest::addRow("tk720 USB input, pre-amp off")
            << int(M::tk720) << usbIn << u"PREAMP R"_s << u"off"_s;
        QTest::addRow("tk720 USB input itself on")
            << int(M::tk720) << usbIn << u"USB IN"_s << u"on"_s;

        // HDMI rules out the internal outputs, except those that follow their mode under USB.
        const InOutModeSnapshot hdmi = routing(Optical, 2, {1, 1, 0, 0});
        QTest::addRow("tk720 HDMI on") << int(M::tk720) << hdmi << u"HDMI"_s << u"on"_s;
        QTest::addRow("tk720 HDMI, coaxial greyed")
            << int(M::tk720) << hdmi << u"COAX OUT"_s << u"disable"_s;
        QTest::addRow("tk720 HDMI, DAC off") << int(M::tk720) << hdmi << u":usbName"_s << u"off"_s;
        const InOutModeSnapshot usbHdmi = routing(Usb, 2, {1, 1, 0, 0});
        // Two rules meet here: HDMI would grey out the coaxial icon, but with the USB input its
        // entry decides, so 1 gives on and the pre-amp's 0 gives off.
        QTest::addRow("tk720 USB to HDMI, coaxial follows its mode")
            << int(M::tk720) << usbHdmi << u"COAX OUT"_s << u"on"_s;
        QTest::addRow("tk720 USB to HDMI, pre-amp follows its mode")
            << int(M::tk720) << usbHdmi << u"PREAMP L"_s << u"off"_s;
        QTest::addRow("tk450 HDMI greys outputs without the follow mark")
            << int(M::tk450) << routing(Optical, 2, {1, 1, 0}) << u"COAX OUT"_s << u"disable"_s;
        // On because of the USB input even though its entry is 0, where the tk720's icon would
        // follow the entry.
        QTest::addRow("tk450 USB input lights outputs without the follow mark")
            << int(M::tk450) << routing(Usb, 2, {0, 0, 0}) << u"COAX OUT"_s << u"on"_s;

        const InOutModeSnapshot usbOut = routing(Optical, 3, {1, 1, 0, 0});
        QTest::addRow("tk720 USB output, DAC on")
            << int(M::tk720) << usbOut << u":usbName"_s << u"on"_s;
        QTest::addRow("tk720 USB output, HDMI off")
            << int(M::tk720) << usbOut << u"HDMI"_s << u"off"_s;
        QTest::addRow("tk720 USB output, internal greyed")
            << int(M::tk720) << usbOut << u"COAX OUT"_s << u"disable"_s;

        // The tk310: the fibre DAC, the clocks and the I2S modes.
        InOutModeSnapshot fibre = routing(0, 3);
        // Output 3 has two icons on this model, and this flag tells which one lights: set, the
        // fibre DAC is on and the copper one off.
        fibre.usbDacIsSfp = true;
        fibre.clockMode = 0;
        fibre.clockInfo = 0;
        QTest::addRow("tk310 fibre DAC on")
            << int(M::tk310) << fibre << u":usbFiberName"_s << u"on"_s;
        QTest::addRow("tk310 copper DAC off")
            << int(M::tk310) << fibre << u":usbName"_s << u"off"_s;
        QTest::addRow("tk310 USB output greys out AES")
            << int(M::tk310) << fibre << u"AES/EBU OUT"_s << u"disable"_s;
        QTest::addRow("tk310 USB output greys out I2S")
            << int(M::tk310) << fibre << u"i2s 0"_s << u"disable"_s;
        QTest::addRow("tk310 clock 0 is the oscillator")
            << int(M::tk310) << fibre << u"Internal Oscillator"_s << u"on"_s;
        QTest::addRow("tk310 other clock off")
            << int(M::tk310) << fibre << u"External 50Ω"_s << u"off"_s;
        InOutModeSnapshot external = routing(0, 4, {0, 0, 0, 0, 0, 0});
        external.clockMode = 2;
        // Two clock icons can be on at once: clockMode 2 lights External 75Ω, and clockInfo 1
        // lights the oscillator beside it.
        external.clockInfo = 1;
        // Compared with the mode of the I2S icon: 1 lights "i2s 1" and leaves "i2s 0" off.
        external.javsMode = 1;
        QTest::addRow("tk310 external clock on")
            << int(M::tk310) << external << u"External 75Ω"_s << u"on"_s;
        QTest::addRow("tk310 clock info 1 lights the oscillator")
            << int(M::tk310) << external << u"Internal Oscillator"_s << u"on"_s;
        QTest::addRow("tk310 I2S mode of the streamer on")
            << int(M::tk310) << external << u"i2s 1"_s << u"on"_s;
        QTest::addRow("tk310 other I2S mode off")
            << int(M::tk310) << external << u"i2s 0"_s << u"off"_s;

        // The tk650's headphone selector.
        QTest::addRow("tk650 USB input, coaxial by its mode")
            << int(M::tk650) << tk650(Usb, 4, {1, 0, 1}, true) << u"COAX OUT"_s << u"on"_s;
        QTest::addRow("tk650 USB input, optical by its mode")
            << int(M::tk650) << tk650(Usb, 4, {1, 0, 1}, true) << u"OPT OUT"_s << u"off"_s;
        // With the USB input the selector decides first: on pre-out the headphone is greyed out;
        // on headphones it is on, and the coaxial icon is greyed out although its entry is 1.
        QTest::addRow("tk650 USB input, headphone greyed")
            << int(M::tk650) << tk650(Usb, 4, {1, 0, 1}, true) << u":hpName"_s << u"disable"_s;
        QTest::addRow("tk650 USB input, HDMI greyed by the gate")
            << int(M::tk650) << tk650(Usb, 4, {1, 0, 1}, true) << u"HDMI"_s << u"disable"_s;
        QTest::addRow("tk650 USB input on headphones")
            << int(M::tk650) << tk650(Usb, 4, {1, 0, 1}, false) << u":hpName"_s << u"on"_s;
        QTest::addRow("tk650 USB input on headphones greys the rest")
            << int(M::tk650) << tk650(Usb, 4, {1, 0, 1}, false) << u"COAX OUT"_s << u"disable"_s;
        QTest::addRow("tk650 on headphones")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, false) << u":hpName"_s << u"on"_s;
        QTest::addRow("tk650 on headphones greys HDMI")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, false) << u"HDMI"_s << u"disable"_s;
        QTest::addRow("tk650 on pre-out greys the headphone")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, true) << u":hpName"_s << u"disable"_s;
        QTest::addRow("tk650 on pre-out, coaxial by the common rule")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, true) << u"COAX OUT"_s << u"on"_s;
        // Off where a selector on pre-out gives disabled: with nothing read, the tk650's own rule
        // steps aside.
        QTest::addRow("tk650 selector unread, headphone by the common rule")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, std::nullopt) << u":hpName"_s
            << u"off"_s;
        QTest::addRow("tk650 inputs by the common rule")
            << int(M::tk650) << tk650(Optical, 4, {1, 0, 0}, false) << u"OPT IN"_s << u"on"_s;
    }

    void iconStates()
    {
        QFETCH(int, model);
        QFETCH(InOutModeSnapshot, snapshot);
        QFETCH(QString, icon);
        QFETCH(QString, state);
        const auto value = OrviaDeviceModel(model);
        // The QFETCH above declares a local QString named icon that hides the helper, hence
        // test::icon.
        QCOMPARE(describe(strategyFor(value)->iconState(
                     test::icon(value, icon), gated(value, snapshot))),
            state);
    }

    // The gear of a section is asked for through a placeholder that holds just the section's
    // entity and key. For these models two things matter, output or input and USB or not: an
    // output section under the USB input is greyed out, the other combinations are not.
    void sectionGearsAreGreyedForOutputsUnderTheUsbInput()
    {
        for (const auto model : allOrviaDeviceModels()) {
            if (model == M::tk650)
                continue;
            const auto *strategy = strategyFor(model);
            for (const auto &section : *iconGridFor(iconGridCode(model))) {
                const InOutIconItem placeholder{
                    .entity = section.entity, .subSettingKey = section.subSettingKey};
                const bool output = section.entity == InOutEntity::output;
                QCOMPARE(strategy->isSubSettingDisabled(placeholder, routing(Usb, 4)), output);
                QCOMPARE(strategy->isSubSettingDisabled(placeholder, routing(Optical, 4)), false);
            }
        }
    }

    // Crosses the three selector states with the USB input and another input. Once the selector
    // has been read, the gear of the selected side stays usable and that of the other side is
    // greyed out, with either input.
    void tk650GearsFollowTheSelector_data()
    {
        QTest::addColumn<InOutModeSnapshot>("snapshot");
        QTest::addColumn<int>("entity");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("disabled");

        const auto in = int(InOutEntity::input);
        const auto out = int(InOutEntity::output);
        const auto usbPre = tk650(Usb, 4, {}, true);
        const auto usbHead = tk650(Usb, 4, {}, false);
        const auto usbUnread = tk650(Usb, 4, {}, std::nullopt);
        QTest::addRow("USB input: inputs") << usbHead << in << QString() << false;
        QTest::addRow("USB input: the DAC") << usbPre << out << u"usb"_s << true;
        QTest::addRow("USB input: HDMI") << usbPre << out << u"hdmi_TK650"_s << true;
        QTest::addRow("USB input on headphones: headphone")
            << usbHead << out << u"tk650_3"_s << false;
        QTest::addRow("USB input on headphones: pre-out") << usbHead << out << u"tk650_1"_s << true;
        QTest::addRow("USB input on pre-out: headphone") << usbPre << out << u"tk650_3"_s << true;
        QTest::addRow("USB input on pre-out: pre-out") << usbPre << out << u"tk650_1"_s << false;
        QTest::addRow("USB input, unread: pre-out") << usbUnread << out << u"tk650_1"_s << true;
        // Unread, both sides are greyed out under USB, but without it the headphone gear stays
        // usable, as the last rows show.
        QTest::addRow("USB input, unread: headphone") << usbUnread << out << u"tk650_3"_s << true;

        const auto pre = tk650(Optical, 4, {}, true);
        const auto head = tk650(Optical, 4, {}, false);
        const auto unread = tk650(Optical, 4, {}, std::nullopt);
        QTest::addRow("on pre-out: headphone") << pre << out << u"tk650_3"_s << true;
        QTest::addRow("on pre-out: pre-out") << pre << out << u"tk650_1"_s << false;
        QTest::addRow("on pre-out: the DAC") << pre << out << u"usb"_s << false;
        QTest::addRow("on pre-out: inputs") << pre << in << QString() << false;
        QTest::addRow("on headphones: headphone") << head << out << u"tk650_3"_s << false;
        QTest::addRow("on headphones: pre-out") << head << out << u"tk650_1"_s << true;
        QTest::addRow("on headphones: inputs") << head << in << QString() << false;
        QTest::addRow("unread: pre-out") << unread << out << u"tk650_2"_s << true;
        QTest::addRow("unread: headphone") << unread << out << u"tk650_3"_s << false;
        QTest::addRow("unread: inputs") << unread << in << QString() << false;
    }

    void tk650GearsFollowTheSelector()
    {
        QFETCH(InOutModeSnapshot, snapshot);
        QFETCH(int, entity);
        QFETCH(QString, key);
        QFETCH(bool, disabled);
        // isNull and not isEmpty: a row without a key uses QString(), and the item then has no key
        // at all rather than an empty one.
        const InOutIconItem placeholder{.entity = InOutEntity(entity),
            .subSettingKey = key.isNull() ? std::nullopt : std::optional(key)};
        QCOMPARE(strategyFor(M::tk650)->isSubSettingDisabled(placeholder, snapshot), disabled);
    }

    void gatesOfTheGridOrFixed()
    {
        // The common rule reads the grid: the tk720's USB input rules out HDMI and the DAC, its
        // HDMI output the four internal entries.
        const auto tk720UsbHdmi = gated(M::tk720, routing(Usb, 2));
        // In a gate the first list holds internal entries and the second output modes. The USB
        // input thus puts HDMI and the USB DAC, 2 and 3, in the second list, and the HDMI output
        // puts entries 0 to 3 in the first.
        QCOMPARE(tk720UsbHdmi.activeInputGate, (InOutEnabledGate{{}, {2, 3}, {}}));
        QCOMPARE(tk720UsbHdmi.activeOutputGate, (InOutEnabledGate{{0, 1, 2, 3}, {}, {}}));
        QCOMPARE(
            gated(M::tk330, routing(Usb, 4)).activeInputGate, (InOutEnabledGate{{3}, {2, 3}, {}}));
        QCOMPARE(gated(M::tk720, routing(Optical, 4)), routing(Optical, 4));

        // The tk650's are fixed, whatever the grid says.
        const auto *tk650Strategy = strategyFor(M::tk650);
        // An empty grid is passed and gates still come back, so they cannot stem from the grid.
        const auto usbHdmi = tk650Strategy->resolveGates({}, routing(Usb, 2));
        QCOMPARE(usbHdmi.activeInputGate, (InOutEnabledGate{{4}, {2, 3}, {}}));
        // Here HDMI rules out output 4 as a whole, in the second list, where the tk720 lists its
        // entries.
        QCOMPARE(usbHdmi.activeOutputGate, (InOutEnabledGate{{}, {4}, {}}));
        const auto usbOnly = tk650Strategy->resolveGates({}, routing(Usb, 4));
        QCOMPARE(usbOnly.activeInputGate, (InOutEnabledGate{{4}, {2, 3}, {}}));
        QCOMPARE(usbOnly.activeOutputGate, std::nullopt);
        QCOMPARE(tk650Strategy->resolveGates(*iconGridFor(u"TK650"_s), routing(Optical, 4)),
            routing(Optical, 4));
    }
};

} // namespace orvia::test

using orvia::test::InOutDeviceStrategyTest;
ORVIA_TEST(InOutDeviceStrategyTest)
#include "in_out_device_strategy_test.moc"
