#pragma once

#include "core/completer.h"
#include "models/in_out_device_strategy.h"
#include "models/in_out_icon.h"
#include "models/in_out_mode_snapshot.h"
#include "models/orvia_device_model.h"
#include "services/streamer/local_in_out_setting.h"

#include <QString>

#include <optional>

namespace orvia {

// The streamer's codes the in/out rules name: output 3 is USB to an external DAC (also the
// fibre port), output 4 the internal DAC; input 4 is the USB input; clock 3 the internal one.
inline constexpr int InOutUsbOutputMode = 3;
inline constexpr int InOutInternalDacMode = 4;
inline constexpr int InOutUsbInputMode = 4;
inline constexpr int InOutInternalClock = 3;

// What the in/out settings screen shows: the connected model's icon grid, the streamer's routing
// as last read, and the dialogs, picker and toast the screen is to show once.
struct InOutCommonState
{
    std::optional<OrviaDeviceModel> deviceModel = {};
    InOutIconGrid iconGrid = {};
    InOutEntity selectedEntity = InOutEntity::input;
    InOutModeSnapshot snapshot = {};
    bool isLoading = false;
    // The streamer's routing could not be read and none was read before: the screen says so and
    // offers to read again. A read that fails after one that did keeps what was shown.
    bool loadFailed = false;
    // The icon whose press raised a confirmation or the DAC picker.
    std::optional<InOutIconItem> pendingItem = {};
    std::optional<ShowOutputModeConfirmDialog> outputModeConfirmDialog = {};
    std::optional<ShowTk650DigitalOffConfirm> tk650DigitalOffDialog = {};
    std::optional<UsbDacListData> usbDacList = {};
    // Picker row: 0 is the streamer's own DAC, n ≥ 1 entry n of usbDacList.
    int usbDacSelectedIndex = 0;
    bool usbDacPickerOpen = false;
    QString usbDacProductName = {};
    QString hpValue = {}; // the tk650's headphone connector ("4.4", "6.3", "xlr")
    std::optional<QString> toastMessageKey = {};

    // Fields given replace, the others stay; a clear flag wins over a value for its field.
    struct Changes
    {
        std::optional<std::optional<OrviaDeviceModel>> deviceModel = {};
        std::optional<InOutIconGrid> iconGrid = {};
        std::optional<InOutEntity> selectedEntity = {};
        std::optional<InOutModeSnapshot> snapshot = {};
        std::optional<bool> isLoading = {};
        std::optional<bool> loadFailed = {};
        std::optional<InOutIconItem> pendingItem = {};
        std::optional<ShowOutputModeConfirmDialog> outputModeConfirmDialog = {};
        std::optional<ShowTk650DigitalOffConfirm> tk650DigitalOffDialog = {};
        std::optional<UsbDacListData> usbDacList = {};
        std::optional<int> usbDacSelectedIndex = {};
        std::optional<bool> usbDacPickerOpen = {};
        std::optional<QString> usbDacProductName = {};
        std::optional<QString> hpValue = {};
        std::optional<QString> toastMessageKey = {};
        bool clearOutputModeConfirmDialog = false;
        bool clearTk650DigitalOffDialog = false;
        bool clearToast = false;
    };
    [[nodiscard]] InOutCommonState copyWith(const Changes &changes) const;

    friend bool operator==(const InOutCommonState &, const InOutCommonState &) = default;
};

// The events of the in/out state holder; those with a completer answer whether the streamer
// took the command (true also when nothing needed sending).
struct InOutCommonLoadEvent
{
    bool showLoading = false;
};
struct InOutCommonSelectTabEvent
{
    InOutEntity entity = InOutEntity::input;
};
struct InOutCommonInputPressEvent
{
    InOutIconItem icon = {};
    Completer<bool> completer = {};
};
struct InOutCommonOutputPressEvent
{
    InOutIconItem icon = {};
    Completer<bool> completer = {};
};
struct InOutCommonConfirmOutputModeEvent
{
    Completer<bool> completer = {};
};
struct InOutCommonConfirmTk650DigitalOffEvent
{
    Completer<bool> completer = {};
};
struct InOutCommonCancelOutputModeDialogEvent
{
};
struct InOutCommonUsbDacPressEvent
{
    InOutIconItem icon = {};
};
struct InOutCommonUsbDacSelectEvent
{
    int index = 0;
};
struct InOutCommonUsbDacConfirmEvent
{
    Completer<bool> completer = {};
};
struct InOutCommonUsbDacCancelEvent
{
};
struct InOutCommonToastShownEvent
{
};

} // namespace orvia
