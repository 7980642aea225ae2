/*
 * Starts a bus daemon on a configuration written for it and reads its address from its output,
 * where `--print-address` puts it.
 */
#include "private_bus.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

QString startPrivateBus(QProcess &process, const QString &daemon, const QString &folder,
    std::chrono::milliseconds limit)
{
    QFile config(QDir(folder).filePath(u"bus.conf"_s));
    if (!config.open(QIODevice::WriteOnly))
        return {};
    config.write(QStringLiteral(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>session</type>\n"
        "  <listen>unix:dir=%1</listen>\n"
        "  <auth>EXTERNAL</auth>\n"
        "  <policy context=\"default\">\n"
        "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
        "    <allow eavesdrop=\"true\"/>\n"
        "    <allow own=\"*\"/>\n"
        "  </policy>\n"
        "</busconfig>\n")
                     .arg(folder)
                     .toUtf8());
    config.close();
    // One deadline covers both waits: of 5 seconds, a start that takes 2 leaves 3 for the address.
    const QDeadlineTimer deadline(limit);
    // Kept apart so that a warning on the error output is not read as the address.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Without forking, the daemon stays the process that `process` holds, so ending that ends the
    // bus.
    process.start(daemon,
        {u"--config-file=%1"_s.arg(config.fileName()), u"--nofork"_s, u"--nopidfile"_s,
            u"--print-address"_s});
    if (!process.waitForStarted(int(deadline.remainingTime())))
        return {};
    return firstLineOf(process, std::chrono::milliseconds(deadline.remainingTime()));
}

QString firstLineOf(QProcess &process, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    // Data may come without its line end, so the wait repeats until a whole line is there.
    while (
        !process.canReadLine() && process.state() != QProcess::NotRunning && !deadline.hasExpired())
        process.waitForReadyRead(int(deadline.remainingTime()));
    // Asked again whatever ended the loop: a process that wrote its line and then exited still has
    // it returned.
    return process.canReadLine() ? QString::fromUtf8(process.readLine()).trimmed() : QString();
}

} // namespace orvia::test
