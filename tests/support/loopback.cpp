#include "loopback.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace orvia::test {

QHostAddress nextLoopbackAddress()
{
    // Runs of one area in several checkouts of this machine at once (a developer's and a
    // helper's) would take the same addresses if each began at the first: each process begins
    // at a place of its own among the 64,516.
    static int next = int(QCoreApplication::applicationPid() % (254 * 254));
    bool ok = false;
    int area = qEnvironmentVariableIntValue("ORVIA_TEST_AREA_INDEX", &ok);
    if (!ok || area < 1 || area > 254)
        area = 200;
    // A process that has used all 254 ends over .1 goes on with .2 and so on, rather than
    // taking an address again whose server another test may not have let go yet.
    const int n = next++;
    return QHostAddress(
        QStringLiteral("127.%1.%2.%3").arg(area).arg(1 + n % 254).arg(1 + (n / 254) % 254));
}

} // namespace orvia::test
