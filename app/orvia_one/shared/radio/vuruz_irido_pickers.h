#pragma once

#include "models/radio_records.h"
#include "orvia_one/shared/radio/vuruz_irido_sort_type.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class DialogService;
class VuruzIridoCloud;

// The sort picker of the VuruzIrido channel lists: popular, then by name, each under its
// label, the current one selected. The chosen order, or nothing when cancelled.
[[nodiscard]] QCoro::Task<std::optional<VuruzIridoSortType>> showVuruzIridoSortPicker(
    DialogService &dialogs, VuruzIridoSortType current, QString title);

// What a confirmed category picker gives: the chosen category, none when nothing was chosen.
struct VuruzIridoCategoryPick
{
    std::optional<RadioCategory> category = {};
};

// The category picker of `kind` ("genre", "region" or "language"): the top-level categories,
// paged in through a VuruzIridoCategoryBloc over `cloud` (which reads the member's token) up to
// MaxCategoryPickerPages pages, then one picker of their names with `current` selected.
// Nothing when cancelled. Both objects must outlive the picker.
inline constexpr int MaxCategoryPickerPages = 10;
[[nodiscard]] QCoro::Task<std::optional<VuruzIridoCategoryPick>> showVuruzIridoCategoryPicker(
    DialogService &dialogs, VuruzIridoCloud &cloud, std::optional<RadioCategory> current,
    QString title, QString kind);

} // namespace orvia
