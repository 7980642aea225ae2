#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The streamer models the app knows. The order is fixed: later code and stored values refer to
// a model by its position. Features that depend on the model are offered only for these; a
// type string that names none of them gives no model, and the feature is not offered.
enum class OrviaDeviceModel {
    tk720,
    tk721a,
    tk450,
    tk450a,
    tk650,
    tg7400,
    th3404,
    tc7400,
    te3404,
    tk410,
    tk310,
    tk330,
    tk330b,
    tk331,
};

// How one icon of the input/output grid is drawn: selected (brand colour), available but not
// selected (white), or not available (grey; tapping it does nothing useful).
enum class InOutIconState { on, off, disable };

// Every model, in enum order.
[[nodiscard]] const QList<OrviaDeviceModel> &allOrviaDeviceModels();

// The model of a connection's type string: trimmed, upper-cased and compared exactly with the
// model codes ("TK721" also gives tk721a). Absent, blank or unknown types give no model; there
// is no prefix matching, so "TK720A" and "TK 720" give none.
[[nodiscard]] std::optional<OrviaDeviceModel> orviaDeviceModelFromConnectionType(
    const std::optional<QString> &type);

// The model's name in capitals: "TK720" … "TK331". The settings tables are keyed by it.
[[nodiscard]] QString modelCode(OrviaDeviceModel model);

// The code of the model's input/output icon grid: "TG7400" for tg7400, th3404, tc7400 and
// te3404, which share one grid; the model code for every other model.
[[nodiscard]] QString iconGridCode(OrviaDeviceModel model);

// The file name of the model's own picture, drawn as the first icon of its grid (under the
// in/out image folder; see AppImages::inoutIcon).
[[nodiscard]] QString devicePicture(OrviaDeviceModel model);

// What the audio settings and the player offer per model. No model offers nothing.
// The equaliser: tk721a, tk410, tk450, tk450a, tk720 and tk650.
[[nodiscard]] bool hasEqualizer(std::optional<OrviaDeviceModel> model);
// The hardware equaliser (DSP): tk721a alone.
[[nodiscard]] bool hasHardwareEqualizer(std::optional<OrviaDeviceModel> model);
// The per-source volume settings: tk450, tk450a, tk330, tk330b, tk720, tk331 and tk650.
[[nodiscard]] bool hasSourceVolumeSettings(std::optional<OrviaDeviceModel> model);

} // namespace orvia
