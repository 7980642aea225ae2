#pragma once

#include <QList>
#include <QString>

namespace orvia {

// The orders of a VuruzIrido channel list, in the sort picker's order.
enum class VuruzIridoSortType { popular, nameAsc };

[[nodiscard]] const QList<VuruzIridoSortType> &vuruzIridoSortTypes();
// The "sortType" query value, also the stored preference.
[[nodiscard]] QString vuruzIridoSortApiValue(VuruzIridoSortType type);
// The translation key of its label.
[[nodiscard]] QString vuruzIridoSortLabelKey(VuruzIridoSortType type);
// The type whose api value is `stored`, `nameAsc` when none is.
[[nodiscard]] VuruzIridoSortType vuruzIridoSortFromApiValue(const QString &stored);

} // namespace orvia
