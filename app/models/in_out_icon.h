#pragma once

#include "models/in_out_entity.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One icon of a model's input/output grid. The codes are the streamer's own values: inputs
// (funcMode) 0 the device's own sources, 1 line/analogue, 2 optical, 3 eARC/ARC, 4 USB, 5
// AES/EBU, 6 Bluetooth, 7 phono, 130 coaxial; outputs (outputMode) 1 the tk410's analogue and
// optical outputs, 2 HDMI, 3 USB to an external DAC (also the fibre port), 4 the internal DAC;
// clock codes (tk310) 1 external 50 ohm, 2 external 75 ohm, 3 internal oscillator; I2S modes
// 0 A, 1 B. Compared over all fields, in order.
struct InOutIconItem
{
    // The caption. ":deviceName", ":usbName", ":usbFiberName" and ":hpName" are placeholders the
    // screen replaces with the model name, the connected DAC's name and the headphone name.
    QString label = {};
    // The picture's file name in the in/out image folder (AppImages::inoutIcon makes the path).
    QString image = {};
    InOutEntity entity = InOutEntity::input;
    std::optional<int> funcMode = {}; // the input the icon selects
    std::optional<int> outputMode = {}; // the output the icon stands for
    std::optional<int> internalIndex = {}; // the internal-mode entry the icon switches
    std::optional<int> clockMode = {}; // the clock the icon selects (tk310)
    bool isDevice = false; // the large picture of the streamer itself
    // Drawn in a box of its own, with its own gear, when every icon of its section is boxed.
    bool isBoxed = false;
    // Drawn beside the section's device picture, in a box of their own; a section with a device
    // picture and such icons shows only those.
    bool besideDevice = false;
    bool outputFlag = false; // marks selectable outputs; nothing reads it
    bool inputFlag = false; // marks the tk410's inputs; nothing reads it
    bool followsModeUnderGate = false; // keeps its normal state while a gate applies
    bool isI2s = false; // selects an I2S mode
    std::optional<int> i2sMode = {};
    bool isHeadphoneOutput = false; // the tk650's headphone output
    bool isSfp = false; // stands for the DAC on the fibre (SFP) port
    // The setting rows the icon's gear opens; it has a gear when this is present and
    // hideSubSetting is false.
    std::optional<QString> subSettingKey = {};
    bool hideSubSetting = false;
    // Comma template of internal entries, for the tk410's outputs ("0,1,:2": ":" keeps an
    // entry's current value).
    std::optional<QString> internalTemplate = {};
    // The gate that applies while this icon is the current input or output.
    QList<int> gateInternalIndexes = {};
    QList<int> gateOutputModes = {};
    QList<int> gateI2sModes = {};
    std::optional<double> width = {};
    std::optional<double> height = {};

    // The drawn size: the given one, else 225 × 80 for the device picture and 75 × 56 otherwise.
    [[nodiscard]] double drawnWidth() const;
    [[nodiscard]] double drawnHeight() const;

    [[nodiscard]] bool hasGateLists() const;

    friend bool operator==(const InOutIconItem &, const InOutIconItem &) = default;
};

// A framed card of icons, row by row. Compared over all fields, in order.
struct InOutIconSection
{
    InOutEntity entity = InOutEntity::input;
    QList<QList<InOutIconItem>> rows = {};
    bool hasSubSetting = false; // the card has a gear of its own
    std::optional<QString> subSettingKey = {}; // the setting rows that gear opens

    friend bool operator==(const InOutIconSection &, const InOutIconSection &) = default;
};

using InOutIconGrid = QList<InOutIconSection>;

// The grid of an icon-grid code ("TK720", "TK721A" or "TK721", "TK450", "TK450A", "TK330",
// "TK330B", "TK331", "TK650", "TK310", "TG7400", "TH3404", "TE3404", "TC7400", "TK410"),
// compared exactly; nullptr for any other code. The grids are built once and never change.
[[nodiscard]] const InOutIconGrid *iconGridFor(const QString &code);

} // namespace orvia
