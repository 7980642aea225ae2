#include "loopback.h"

#include <QtGlobal>

namespace orvia::test {

QHostAddress nextLoopbackAddress()
{
    static int next = 0;
    bool ok = false;
    int area = qEnvironmentVariableIntValue("ORVIA_TEST_AREA_INDEX", &ok);
    if (!ok || area < 1 || area > 254)
        area = 200;
    const int n = 1 + (next++ % 250);
    return QHostAddress(QStringLiteral("127.%1.%2.1").arg(area).arg(n));
}

} // namespace orvia::test
