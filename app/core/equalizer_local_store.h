#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace orvia {

class OrviaPreferences;

// The equaliser settings the app keeps on this computer. The scales of the values belong to the
// equaliser screens.
struct EqualizerLocalSnapshot
{
    bool enable = false;
    int eqMode = 0;
    QList<int> gainValue = {10, 10, 10, 10, 10, 10};
    QList<int> bandFreqArr = {10, 30, 50, 70, 90};
    QList<double> bandWidthArr = {2.0, 2.0, 2.0, 2.0, 2.0};

    struct Patch
    {
        std::optional<bool> enable = {};
        std::optional<int> eqMode = {};
        std::optional<QList<int>> gainValue = {};
        std::optional<QList<int>> bandFreqArr = {};
        std::optional<QList<double>> bandWidthArr = {};
    };

    [[nodiscard]] EqualizerLocalSnapshot copyWith(const Patch &patch) const;

    // Not an object gives std::nullopt. A missing or null member takes its default; an empty
    // list stays empty. Numbers are truncated to integers where the field is one; members and
    // list elements of another type are read as missing.
    [[nodiscard]] static std::optional<EqualizerLocalSnapshot> fromJson(const Json &value);
    // {"enable", "eqMode", "gainValue", "bandFreqArr", "bandWidthArr"}.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const EqualizerLocalSnapshot &, const EqualizerLocalSnapshot &)
        = default;
};

// The snapshot under "equalizerSetting".
class EqualizerLocalStore
{
public:
    explicit EqualizerLocalStore(OrviaPreferences &preferences);

    // Absent when nothing is saved or the saved text is not a JSON object.
    [[nodiscard]] std::optional<EqualizerLocalSnapshot> load() const;
    // Reports nothing back.
    QCoro::Task<> save(const EqualizerLocalSnapshot &snapshot) const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
