#pragma once

#include "models/in_out_icon.h"
#include "models/in_out_mode_snapshot.h"
#include "models/orvia_device_model.h"

#include <QString>

#include <optional>
#include <variant>

namespace orvia {

// What a tap on an output icon means; the settings state holder acts on it.

// Nothing to do; the tap succeeds.
struct NoOp
{
    friend bool operator==(const NoOp &, const NoOp &) = default;
};

// Show the translated message; nothing is sent.
struct ShowToast
{
    QString messageKey = {};

    friend bool operator==(const ShowToast &, const ShowToast &) = default;
};

// Ask "change_internal_dac"; on confirm, hand this value to buildConfirmRequest and send what it
// returns. All fields false: the dialog confirms a plain output-mode change.
struct ShowOutputModeConfirmDialog
{
    bool internalChange4 = false; // switches the 4-entry internal mode…
    bool internalTarget4High = false; // …to "0,0,1,1" (else "1,1,0,0")
    bool internalChange3 = false; // switches the 3-entry internal mode…
    bool internalTarget3High = false; // …to "0,0,1" (else "1,1,0")
    bool internalChange3b = false; // switches the TE3404 family's internal mode…
    bool internalTarget3bMiddle = false; // …to "0,1,0" (else "0,0,1")

    friend bool operator==(const ShowOutputModeConfirmDialog &, const ShowOutputModeConfirmDialog &)
        = default;
};

// Send the output mode ("/output.mode.set") at once, then re-read the routing. Always HDMI.
struct ApplyOutputMode
{
    int mode = 2;

    friend bool operator==(const ApplyOutputMode &, const ApplyOutputMode &) = default;
};

// Send the internal mode ("/internal.set", comma-separated integers) at once, then re-read.
struct ApplyInternalMode
{
    QString internalMode = {};

    friend bool operator==(const ApplyInternalMode &, const ApplyInternalMode &) = default;
};

// Send the I2S mode ("/i2s.mode.set") at once, then re-read.
struct ApplyI2SMode
{
    int i2sMode = 0;

    friend bool operator==(const ApplyI2SMode &, const ApplyI2SMode &) = default;
};

// Ask "info_popup_title" / "digital_play_stop_noti"; on confirm send the carried internal mode.
struct ShowTk650DigitalOffConfirm
{
    QString internalMode = {};

    friend bool operator==(const ShowTk650DigitalOffConfirm &, const ShowTk650DigitalOffConfirm &)
        = default;
};

using OutputPressResult = std::variant<NoOp, ShowToast, ShowOutputModeConfirmDialog,
    ApplyOutputMode, ApplyInternalMode, ApplyI2SMode, ShowTk650DigitalOffConfirm>;

// What to send once the user confirms: "/output.mode.set" with outputMode when present, then
// "/internal.set" with internalMode when present.
struct OutputModeConfirmRequest
{
    std::optional<int> outputMode = {};
    std::optional<QString> internalMode = {};

    friend bool operator==(const OutputModeConfirmRequest &, const OutputModeConfirmRequest &)
        = default;
};

// Every model-specific decision of the input/output settings screen. Strategies are stateless
// shared constants, never do I/O and never fail: missing data gives NoOp, `off` or the common
// icon rule. Taps on inputs and on output 3 (the DAC picker) never reach onOutputPress.
class InOutDeviceStrategy
{
public:
    virtual ~InOutDeviceStrategy();

    // The common icon rule unless the model has its own.
    [[nodiscard]] virtual InOutIconState iconState(
        const InOutIconItem &item, const InOutModeSnapshot &snapshot) const;
    // Whether a gear (of a section, given as an item with the section's entity and key, or of an
    // icon) is greyed out. Common rule: every output's while the USB input is current.
    [[nodiscard]] virtual bool isSubSettingDisabled(
        const InOutIconItem &item, const InOutModeSnapshot &snapshot) const;
    // resolveEnabledGates unless the model has fixed gates.
    [[nodiscard]] virtual InOutModeSnapshot resolveGates(
        const InOutIconGrid &grid, const InOutModeSnapshot &snapshot) const;
    // `dialog` is the value onOutputPress returned earlier for `item`.
    [[nodiscard]] virtual OutputModeConfirmRequest buildConfirmRequest(
        const ShowOutputModeConfirmDialog &dialog, const InOutIconItem &item,
        const InOutModeSnapshot &snapshot) const = 0;
    [[nodiscard]] virtual OutputPressResult onOutputPress(
        const InOutIconItem &item, const InOutModeSnapshot &snapshot) const = 0;

protected:
    InOutDeviceStrategy() = default;
};

// The models whose press and confirm rules differ only in their values: each is one row of the
// press table (in the .cpp).
struct OutputPressRules;

class OutputPressTableStrategy : public InOutDeviceStrategy
{
public:
    [[nodiscard]] OutputModeConfirmRequest buildConfirmRequest(
        const ShowOutputModeConfirmDialog &dialog, const InOutIconItem &item,
        const InOutModeSnapshot &snapshot) const override;
    [[nodiscard]] OutputPressResult onOutputPress(
        const InOutIconItem &item, const InOutModeSnapshot &snapshot) const override;

protected:
    explicit OutputPressTableStrategy(const OutputPressRules &rules);

private:
    const OutputPressRules *m_rules;
};

class Tk720Strategy : public OutputPressTableStrategy
{
public:
    Tk720Strategy();

protected:
    explicit Tk720Strategy(const OutputPressRules &rules);
};

class Tk721aStrategy : public Tk720Strategy
{
public:
    Tk721aStrategy();
};

class Tk450Strategy : public OutputPressTableStrategy
{
public:
    Tk450Strategy();
};

class TC7400Strategy : public OutputPressTableStrategy
{
public:
    TC7400Strategy();
};

class TE3404Strategy : public OutputPressTableStrategy
{
public:
    TE3404Strategy();
};

class Tk310Strategy : public OutputPressTableStrategy
{
public:
    Tk310Strategy();
    // The clock inputs and the I2S outputs have rules of their own.
    [[nodiscard]] InOutIconState iconState(
        const InOutIconItem &item, const InOutModeSnapshot &snapshot) const override;
};

class Tk330Strategy : public OutputPressTableStrategy
{
public:
    Tk330Strategy();
    // A tap on HDMI asks for confirmation even when HDMI is not the current output.
    [[nodiscard]] bool alwaysConfirmHdmi() const { return m_alwaysConfirmHdmi; }

protected:
    explicit Tk330Strategy(bool alwaysConfirmHdmi);

private:
    bool m_alwaysConfirmHdmi;
};

class Tk331Strategy : public Tk330Strategy
{
public:
    Tk331Strategy();
};

class Tk410Strategy : public OutputPressTableStrategy
{
public:
    Tk410Strategy();
};

// The model's one shared strategy; nullptr for no model. Every model has one.
[[nodiscard]] const InOutDeviceStrategy *strategyFor(std::optional<OrviaDeviceModel> model);

} // namespace orvia
