/*
 * Builds and removes the network namespace by running one bash script with the verbs `up`, `avahi`
 * and `down`. The constructor checks what it needs first, and each failure ends in `m_reason`,
 * which is what `isUp()` reads, instead of an exception. `runScript` blocks until the script ends
 * and returns text, where empty means success. `publishService` needs a lab that is up, since it
 * passes on the namespace name made by the constructor.
 */
#include "netns_lab.h"
#include "test_time_scale.h"

#include "lab_subnet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace netns_lab_detail {

QString scriptPath()
{
    return QStringLiteral(ORVIA_TESTS_SOURCE_DIR) + u"/scripts/netns_lab.sh"_s;
}

} // namespace netns_lab_detail

NetnsLab::NetnsLab(QList<int> hostOctets)
{
    if (::geteuid() != 0) {
        m_reason = u"network namespaces need root; run the discovery tests as root"_s;
        return;
    }
    if (QStandardPaths::findExecutable(u"ip"_s).isEmpty()) {
        m_reason = u"the ip tool (iproute2) is not installed"_s;
        return;
    }
    if (!m_dir.isValid()) {
        m_reason = u"no temporary folder"_s;
        return;
    }
    const quint32 random = QRandomGenerator::global()->generate();
    const QString tag
        = QString::number(::getpid() % 100000) + u'x' + QString::number(random % 4096, 16);
    m_namespace = u"orvia-disc-"_s + tag;
    // Linux allows 15 characters in an interface name, so only the tag's end is used: process
    // 12345 with random 0xabc gives tag `12345xabc` and interface `ovd2345xabc`, 11 characters.
    m_hostInterface = u"ovd"_s + tag.right(8);
    const QString nsInterface = u"ovn"_s + tag.right(8);
    // Set before the script runs, so the destructor also clears up after an `up` that failed
    // halfway.
    m_created = true;
    const QString failure = upOnFreeSubnet(
        [&](const QString &subnet) {
            QStringList arguments{u"up"_s, m_namespace, m_hostInterface, nsInterface, subnet};
            for (const int octet : std::as_const(hostOctets))
                arguments.append(QString::number(octet));
            return runScript(arguments);
        },
        m_subnet);
    if (!failure.isEmpty())
        m_reason = u"could not make a network namespace: "_s + failure;
}

NetnsLab::~NetnsLab()
{
    // `m_dir` is removed only after this body, so the peer folder still exists while `down` runs.
    if (m_created)
        runScript({u"down"_s, m_namespace, m_dir.path() + u"/peer"_s});
}

// `error` must not be null: every path writes it, and success leaves it empty.
bool NetnsLab::publishService(
    const QString &name, const QString &type, int port, const QStringList &txt, QString *error)
{
    // The daemon is looked up in these two folders only, as `/usr/sbin` is often not on the PATH.
    if (QStandardPaths::findExecutable(u"avahi-daemon"_s, {u"/usr/sbin"_s, u"/usr/bin"_s}).isEmpty()
        || QStandardPaths::findExecutable(u"avahi-publish"_s).isEmpty()) {
        *error = u"avahi-daemon and avahi-publish are not installed"_s;
        return false;
    }
    const QString dir = m_dir.path() + u"/peer"_s;
    QDir().mkpath(dir);
    QStringList arguments{u"avahi"_s, m_namespace, dir, name, type, QString::number(port)};
    arguments += txt;
    *error = runScript(arguments);
    return error->isEmpty();
}

QString NetnsLab::runScript(const QStringList &arguments) const
{
    QProcess process;
    // Puts stderr into the text that `readAll` returns below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(u"bash"_s, QStringList{netns_lab_detail::scriptPath()} + arguments);
    // Also false when bash cannot be started.
    if (!process.waitForFinished(scaledMs(30'000))) {
        process.kill();
        process.waitForFinished(5000);
        return u"the script did not finish"_s;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAll()).trimmed();
    return {};
}

} // namespace orvia::test
