/*
 * Ties each sort order to its api value and its label key. The way back from an api value searches
 * the same list and the same forward mapping, so the two directions cannot drift apart.
 */
#include "orvia_one/shared/radio/vuruz_irido_sort_type.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

const QList<VuruzIridoSortType> &vuruzIridoSortTypes()
{
    static const QList<VuruzIridoSortType> types{
        VuruzIridoSortType::popular, VuruzIridoSortType::nameAsc};
    return types;
}

QString vuruzIridoSortApiValue(VuruzIridoSortType type)
{
    return type == VuruzIridoSortType::popular ? u"POPULAR"_s : u"NAME_ASC"_s;
}

QString vuruzIridoSortLabelKey(VuruzIridoSortType type)
{
    return type == VuruzIridoSortType::popular ? u"orvia_radio_sort_popular"_s
                                               : u"orvia_radio_sort_name"_s;
}

VuruzIridoSortType vuruzIridoSortFromApiValue(const QString &stored)
{
    // The match is exact and case-sensitive: "POPULAR" gives popular, while "popular" or an empty
    // string falls through to nameAsc.
    for (VuruzIridoSortType type : vuruzIridoSortTypes()) {
        if (vuruzIridoSortApiValue(type) == stored)
            return type;
    }
    return VuruzIridoSortType::nameAsc;
}

} // namespace orvia
