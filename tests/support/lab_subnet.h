#pragma once

#include <QRandomGenerator>
#include <QString>

#include <functional>

namespace orvia::test {

// Makes a lab with `up` (which runs netns_lab.sh's "up" on the subnet it is given) on a random
// /24 of 198.18.0.0/15. The script refuses, under a lock, a subnet that another lab on this
// machine holds (two labs on one subnet would each reach the other's namespace), so a refused
// pick is tried again on another. Returns the script's failure, empty once the lab is up, with
// `subnet` the one it took ("198.18.77").
inline QString upOnFreeSubnet(const std::function<QString(const QString &)> &up, QString &subnet)
{
    QString failure;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const quint32 pick = QRandomGenerator::global()->bounded(512);
        subnet = QStringLiteral("198.") + QString::number(18 + pick / 256) + QLatin1Char('.')
            + QString::number(pick % 256);
        failure = up(subnet);
        if (!failure.startsWith(QLatin1String("subnet in use")))
            return failure;
    }
    return failure;
}

} // namespace orvia::test
