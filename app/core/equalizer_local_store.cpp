/*
 * Converts the equaliser settings to one JSON text in the preference store and back. Saving runs
 * through toJson; loading runs through parseJson and fromJson, which starts from the defaults and
 * overwrites only the members it can read, so one damaged member does not cost the others.
 */
#include "core/equalizer_local_store.h"

#include "core/clamped_number.h"
#include "core/orvia_preferences.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// std::nullopt makes the caller keep its default list, while an array without numbers gives an
// empty list that replaces it. Skipped elements close up: [1, "x", 3] becomes [1, 3], so later
// values move to a lower index.
template<typename T>
std::optional<QList<T>> numberList(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    if (!value || !value->is_array())
        return std::nullopt;
    QList<T> list;
    for (const Json &element : *value) {
        if (!element.is_number())
            continue;
        if constexpr (std::is_integral_v<T>)
            list.append(T(clampedInt(clampedInteger(element))));
        else
            list.append(element.get<double>());
    }
    return list;
}

} // namespace ORVIA_UNIT
} // namespace

// A list in the patch replaces the whole old list, and an empty one counts as a value. To change a
// single band, pass the full list.
EqualizerLocalSnapshot EqualizerLocalSnapshot::copyWith(const Patch &patch) const
{
    EqualizerLocalSnapshot next = *this;
    if (patch.enable)
        next.enable = *patch.enable;
    if (patch.eqMode)
        next.eqMode = *patch.eqMode;
    if (patch.gainValue)
        next.gainValue = *patch.gainValue;
    if (patch.bandFreqArr)
        next.bandFreqArr = *patch.bandFreqArr;
    if (patch.bandWidthArr)
        next.bandWidthArr = *patch.bandWidthArr;
    return next;
}

std::optional<EqualizerLocalSnapshot> EqualizerLocalSnapshot::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    EqualizerLocalSnapshot snapshot;
    if (const Json *enable = member(value, "enable"); enable && enable->is_boolean())
        snapshot.enable = enable->get<bool>();
    if (const Json *mode = member(value, "eqMode"); mode && mode->is_number())
        snapshot.eqMode = clampedInt(clampedInteger(*mode));
    if (auto gains = ORVIA_UNIT::numberList<int>(value, "gainValue"))
        snapshot.gainValue = std::move(*gains);
    if (auto frequencies = ORVIA_UNIT::numberList<int>(value, "bandFreqArr"))
        snapshot.bandFreqArr = std::move(*frequencies);
    if (auto widths = ORVIA_UNIT::numberList<double>(value, "bandWidthArr"))
        snapshot.bandWidthArr = std::move(*widths);
    return snapshot;
}

Json EqualizerLocalSnapshot::toJson() const
{
    // Starting from an array writes an empty list as [] and not as null, which fromJson would read
    // back as the default widths.
    Json widths = Json::array();
    for (const double width : bandWidthArr)
        widths.push_back(width);
    return Json{{"enable", enable}, {"eqMode", eqMode},
        {"gainValue", Json(std::vector<int>(gainValue.cbegin(), gainValue.cend()))},
        {"bandFreqArr", Json(std::vector<int>(bandFreqArr.cbegin(), bandFreqArr.cend()))},
        {"bandWidthArr", std::move(widths)}};
}

EqualizerLocalStore::EqualizerLocalStore(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

std::optional<EqualizerLocalSnapshot> EqualizerLocalStore::load() const
{
    const QString saved
        = m_preferences->getString(PreferenceKeys::EqualizerSetting).value_or(QString());
    if (saved.isEmpty())
        return std::nullopt;
    const std::optional<Json> json = parseJson(saved);
    return json ? EqualizerLocalSnapshot::fromJson(*json) : std::nullopt;
}

// Not a coroutine: the text is made before the call returns, so the snapshot need not outlive it.
QCoro::Task<> EqualizerLocalStore::save(const EqualizerLocalSnapshot &snapshot) const
{
    return ignoreWriteResult(
        m_preferences->setString(PreferenceKeys::EqualizerSetting, toJsonText(snapshot.toJson())));
}

} // namespace orvia
