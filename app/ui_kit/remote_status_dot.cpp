/*
 * Maps a device's status name and Wi-Fi flag to one colour, testing the flag first, so that red
 * wins even over an online or sleeping status.
 */
#include "ui_kit/remote_status_dot.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QColor remoteStatusDotColor(const QString &status, bool wifiOff)
{
    const QColor red(Qt::red);
    const QColor green(0xFF00FF47u);
    if (wifiOff)
        return red;
    if (status == "online"_L1 || status == "sleep"_L1)
        return green;
    if (status == "degraded"_L1)
        return QColor(0xFFFFA500u);
    if (status == "offline"_L1)
        return red;
    return QColor(Qt::gray);
}

} // namespace orvia

#include "moc_remote_status_dot.cpp"
