/*
 * Splits a millisecond count by integer division; hours are neither padded nor wrapped at 24.
 */
#include "services/http/duration_text.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString durationText(std::chrono::milliseconds duration)
{
    const qint64 ms = duration.count();
    // 3,723,045 ms gives "1:02:03.045000".
    return u"%1:%2:%3.%4"_s.arg(ms / 3'600'000)
        .arg((ms / 60'000) % 60, 2, 10, QChar(u'0'))
        .arg((ms / 1000) % 60, 2, 10, QChar(u'0'))
        .arg((ms % 1000) * 1000, 6, 10, QChar(u'0'));
}

} // namespace orvia
