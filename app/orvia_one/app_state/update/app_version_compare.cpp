/*
 * Orders dotted version texts by turning each into a list of numbers and comparing the lists place
 * by place, while the three-part cut works on the text alone.
 */
#include "orvia_one/app_state/update/app_version_compare.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QList<qint64> numericParts(const QString &version)
{
    QList<qint64> parts;
    // An empty text still splits into one empty part, which does not parse and becomes 0, so it
    // compares equal to "0".
    for (const QString &part : version.section(u'-', 0, 0).split(u'.')) {
        bool ok = false;
        const qint64 value = part.trimmed().toLongLong(&ok);
        parts.append(ok ? value : 0);
    }
    return parts;
}

} // namespace ORVIA_UNIT
} // namespace

int compareAppVersions(const QString &a, const QString &b)
{
    const QList<qint64> left = ORVIA_UNIT::numericParts(a);
    const QList<qint64> right = ORVIA_UNIT::numericParts(b);
    const qsizetype length = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < length; ++i) {
        const qint64 l = i < left.size() ? left.at(i) : 0;
        const qint64 r = i < right.size() ? right.at(i) : 0;
        // Clamped while still 64 bits wide, so a huge gap keeps its sign: 4294967296 against 0
        // gives the largest int, where a plain cast would give 0.
        if (l != r)
            return int(std::clamp<qint64>(
                l - r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return 0;
}

QString firstThreeVersionParts(const QString &version)
{
    const QStringList parts = version.split(u'.');
    if (parts.size() < 4)
        return version;
    return parts.mid(0, 3).join(u'.');
}

} // namespace orvia
