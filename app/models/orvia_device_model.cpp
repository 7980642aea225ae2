#include "models/orvia_device_model.h"

#include <array>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

struct ModelRow
{
    OrviaDeviceModel model;
    // The type strings that name the model; the first is its model code.
    std::array<const char *, 2> typeStrings;
    const char *gridCode;
    const char *picture;
    bool equalizer;
    bool hardwareEqualizer;
    bool sourceVolumeSettings;
};

// One row per model, in enum order. The last three columns: the equaliser, the hardware
// equaliser and the per-source volume settings.
// clang-format off
constexpr std::array<ModelRow, 14> Models = {{
    {OrviaDeviceModel::tk720,  {"TK720",  nullptr}, "TK720",  "inout_device_tk720.png",         true,  false, true},
    {OrviaDeviceModel::tk721a, {"TK721A", "TK721"}, "TK721A", "inout_device_tk721a.png",        true,  true,  false},
    {OrviaDeviceModel::tk450,  {"TK450",  nullptr}, "TK450",  "inout_device_tk450.png",         true,  false, true},
    {OrviaDeviceModel::tk450a, {"TK450A", nullptr}, "TK450A", "inout_device_tk450a.png",        true,  false, true},
    {OrviaDeviceModel::tk650,  {"TK650",  nullptr}, "TK650",  "inout_device_tk650.png",         true,  false, true},
    {OrviaDeviceModel::tg7400, {"TG7400", nullptr}, "TG7400", "inout_device_tg7400.png",        false, false, false},
    {OrviaDeviceModel::th3404, {"TH3404", nullptr}, "TG7400", "inout_device_th3404.png",        false, false, false},
    {OrviaDeviceModel::tc7400, {"TC7400", nullptr}, "TG7400", "inout_device_tc7400.png",        false, false, false},
    {OrviaDeviceModel::te3404, {"TE3404", nullptr}, "TG7400", "inout_device_te3404.png",        false, false, false},
    {OrviaDeviceModel::tk410,  {"TK410",  nullptr}, "TK410",  "inout_device_tk410_desktop.png", true,  false, false},
    {OrviaDeviceModel::tk310,  {"TK310",  nullptr}, "TK310",  "inout_device_tk310.png",         false, false, false},
    {OrviaDeviceModel::tk330,  {"TK330",  nullptr}, "TK330",  "inout_device_tk330.png",         false, false, true},
    {OrviaDeviceModel::tk330b, {"TK330B", nullptr}, "TK330B", "inout_device_tk330b.png",        false, false, true},
    {OrviaDeviceModel::tk331,  {"TK331",  nullptr}, "TK331",  "inout_device_tk331.png",         false, false, true},
}};
// clang-format on

constexpr bool followsEnumOrder()
{
    for (std::size_t i = 0; i < Models.size(); ++i) {
        if (std::size_t(Models[i].model) != i)
            return false;
    }
    return true;
}
static_assert(followsEnumOrder(), "rows must follow the enum order");

const ModelRow &rowOf(OrviaDeviceModel model)
{
    return Models.at(std::size_t(model));
}

} // namespace ORVIA_UNIT
} // namespace

const QList<OrviaDeviceModel> &allOrviaDeviceModels()
{
    static const QList<OrviaDeviceModel> models = [] {
        QList<OrviaDeviceModel> all;
        for (const auto &row : ORVIA_UNIT::Models)
            all.append(row.model);
        return all;
    }();
    return models;
}

std::optional<OrviaDeviceModel> orviaDeviceModelFromConnectionType(
    const std::optional<QString> &type)
{
    if (!type)
        return std::nullopt;
    const QString code = type->trimmed().toUpper();
    if (code.isEmpty())
        return std::nullopt;
    for (const auto &row : ORVIA_UNIT::Models) {
        for (const char *typeString : row.typeStrings) {
            if (typeString && code == QLatin1String(typeString))
                return row.model;
        }
    }
    return std::nullopt;
}

QString modelCode(OrviaDeviceModel model)
{
    return QLatin1String(ORVIA_UNIT::rowOf(model).typeStrings.front());
}

QString iconGridCode(OrviaDeviceModel model)
{
    return QLatin1String(ORVIA_UNIT::rowOf(model).gridCode);
}

QString devicePicture(OrviaDeviceModel model)
{
    return QLatin1String(ORVIA_UNIT::rowOf(model).picture);
}

bool hasEqualizer(std::optional<OrviaDeviceModel> model)
{
    return model && ORVIA_UNIT::rowOf(*model).equalizer;
}

bool hasHardwareEqualizer(std::optional<OrviaDeviceModel> model)
{
    return model && ORVIA_UNIT::rowOf(*model).hardwareEqualizer;
}

bool hasSourceVolumeSettings(std::optional<OrviaDeviceModel> model)
{
    return model && ORVIA_UNIT::rowOf(*model).sourceVolumeSettings;
}

} // namespace orvia
