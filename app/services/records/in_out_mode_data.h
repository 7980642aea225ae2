#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One DAC on the streamer's USB or fibre (SFP) port. Also an entry of the streamer's DAC list,
// and written back as the value of "usbDacItem" when the user picks a DAC. Compared over all
// fields, in order.
struct UsbDacItem
{
    bool mIsSfp = false;
    int mProductId = -1;
    int mVendorId = -1;
    QString mProductName = {};

    // Never fails: a value that is not an object gives the default entry.
    [[nodiscard]] static UsbDacItem fromJson(const Json &value);
    // {"mIsSfp": bool, "mProductId": integer, "mVendorId": integer, "mProductName": text}, in
    // this order.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const UsbDacItem &, const UsbDacItem &) = default;
};

// The streamer's current input and output ("/in.out.mode.get"). The three clock fields are
// absent when the streamer does not send their keys. Compared over all fields, in order.
struct InOutModeData
{
    int funcMode = 0;
    int outputMode = 0;
    QList<int> internalMode = {};
    UsbDacItem usbDacItem = {};
    std::optional<int> clockMode = {};
    std::optional<int> clockInfo = {};
    std::optional<int> javsMode = {}; // the I2S output mode

    // Never fails: a value that is not an object gives the default record.
    [[nodiscard]] static InOutModeData fromJson(const Json &value);

    friend bool operator==(const InOutModeData &, const InOutModeData &) = default;
};

} // namespace orvia
