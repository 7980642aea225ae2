#include "orvia_one/features/device_search/bloc/address_checks.h"

#include <QStringList>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Digits 0-9 only: QString::toInt would take "+1", "-0" and surrounding blanks as numbers.
bool isDigitRun(const QString &part)
{
    // Splitting "1..2.3" yields an empty part, which the loop alone would let through.
    if (part.isEmpty())
        return false;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QStringList dottedParts(const QString &text)
{
    return text.trimmed().split(u'.');
}

} // namespace ORVIA_UNIT
} // namespace

bool isIpAddress(const QString &text)
{
    const QStringList parts = ORVIA_UNIT::dottedParts(text);
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        // The length limit comes first because toInt gives 0 on overflow, which would pass the 255
        // test.
        if (part.size() > 3 || !ORVIA_UNIT::isDigitRun(part))
            return false;
        if (part.size() > 1 && part.startsWith(u'0'))
            return false;
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

bool looksLikeIpv4(const QString &text)
{
    const QStringList parts = ORVIA_UNIT::dottedParts(text);
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        if (!ORVIA_UNIT::isDigitRun(part))
            return false;
    }
    return true;
}

} // namespace orvia
