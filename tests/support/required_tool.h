#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

// Ends the current test when a tool it needs from the machine is missing (`why` says which,
// as a QString): it fails under CI=true, where the machine is made to have every tool, so a
// missing one cannot pass unnoticed; elsewhere it skips.
#define ORVIA_REQUIRE_TOOL(why)                                                                    \
    do {                                                                                           \
        const QByteArray orviaToolMissing = QString(why).toUtf8();                                 \
        if (qEnvironmentVariable("CI") == QLatin1String("true"))                                   \
            QFAIL(orviaToolMissing.constData());                                                   \
        QSKIP(orviaToolMissing.constData());                                                       \
    } while (false)
