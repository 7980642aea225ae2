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

// The category picker of `kind` ("genre", "region" or "language"): with `allLabel`, an all row
// first (a pick of it gives a result without a category), then the top-level categories as a
// VuruzIridoCategoryBloc over `cloud` (which reads the member's token) pages them in, the next
// page once the list is scrolled close to its end. The category of `current` shows selected;
// confirming without a tap gives it back. Nothing when cancelled. `cloud` must outlive the
// picker.
[[nodiscard]] QCoro::Task<std::optional<VuruzIridoCategoryPick>> showVuruzIridoCategoryPicker(
    DialogService &dialogs, VuruzIridoCloud &cloud, std::optional<RadioCategory> current,
    QString title, QString kind, std::optional<QString> allLabel = {});

} // namespace orvia
