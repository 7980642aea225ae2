/*
 * Runs a private smbd for the tests and takes it down again. The constructor calls start(), which
 * fills m_dir with share files, smb.conf and a user database, launches smbd and waits until its
 * port accepts a connection. The order matters: pdbedit reads the finished smb.conf, and smbd
 * needs the user that pdbedit added. A step that fails leaves its cause in m_reason, and stop()
 * then ends an smbd that was already launched.
 */
#include "samba_server.h"
#include "test_time_scale.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

bool writeFile(const QString &path, const QByteArray &content)
{
    // QFile does not create folders, so the parent of `path` has to exist already. A short write
    // counts as a failure too.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

quint16 freeLoopbackPort()
{
    // Port 0 lets the system pick a free port. The listener closes on return, which leaves the
    // port for smbd to bind; 0 is the failure value that start() checks for.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SambaServer::SambaServer(bool sortingShare)
{
    if (!start(sortingShare))
        stop();
}

SambaServer::~SambaServer()
{
    // This runs before the members are destroyed, so m_dir and the pid files in it are still there
    // for stop() to read.
    stop();
}

// smbd leads a process group of its own, with the RPC helpers it starts on demand; the whole
// group goes, so no helper outlives the test.
void SambaServer::stop()
{
    const auto pid = static_cast<pid_t>(m_smbd.processId());
    // QProcess gives 0 when nothing is running, as after an early failure in start() or a second
    // stop(). Going on would signal the test's own process group, which is what kill(-0) means.
    if (pid <= 0)
        return;
    // The RPC helper starts a session of its own and leaves its pid in the server's folder.
    const QDir pids(m_dir.path() + QStringLiteral("/pid"));
    for (const QString &file : pids.entryList({QStringLiteral("*.pid")}, QDir::Files)) {
        QFile pidFile(pids.filePath(file));
        const auto helper
            = pidFile.open(QIODevice::ReadOnly) ? pidFile.readAll().trimmed().toInt() : 0;
        // Unreadable or non-numeric files give 0. Neither 0 nor 1 may reach kill(), where -0 means
        // the caller's group and -1 nearly every process. A file with smbd's own pid is passed
        // over, since smbd gets SIGTERM below.
        if (helper > 1 && helper != pid) {
            ::kill(-helper, SIGKILL);
            ::kill(helper, SIGKILL);
        }
    }
    ::kill(-pid, SIGTERM);
    if (!m_smbd.waitForFinished(3000))
        ::kill(-pid, SIGKILL);
    m_smbd.waitForFinished(2000);
}

QString SambaServer::host() const
{
    // The port is 0 if start() gave up before choosing one, so unavailableReason() has to be
    // looked at first.
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

bool SambaServer::start(bool sortingShare)
{
    const QString smbd = QStandardPaths::findExecutable(QStringLiteral("smbd"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/sbin")});
    const QString pdbedit = QStandardPaths::findExecutable(QStringLiteral("pdbedit"));
    if (smbd.isEmpty() || pdbedit.isEmpty()) {
        m_reason
            = QStringLiteral("smbd or pdbedit is not installed (scripts/setup installs samba)");
        return false;
    }
    // smbd switches to the logged-in user's account, which only root can do.
    if (geteuid() != 0) {
        m_reason = QStringLiteral("smbd needs to run as root");
        return false;
    }
    m_port = freeLoopbackPort();
    if (!m_dir.isValid() || m_port == 0) {
        m_reason = QStringLiteral("no temporary folder or free port");
        return false;
    }
    const QDir dir(m_dir.path());
    for (const char *sub : {"music/Albums/Blue Train", "empty", "private", "lock", "state", "cache",
             "pid", "ncalrpc"}) {
        dir.mkpath(QString::fromLatin1(sub));
    }
    const QString root = m_dir.path();
    const QByteArray fiveBytes = "12345";
    if (!writeFile(root + QStringLiteral("/music/a.flac"), fiveBytes)
        || !writeFile(root + QStringLiteral("/music/Albums/Blue Train/01.flac"), "x")
        || !writeFile(root + QStringLiteral("/users.map"), "root = orvia\n")) {
        m_reason = QStringLiteral("cannot write the share files");
        return false;
    }
    if (sortingShare) {
        const QString sorting = root + QStringLiteral("/sorting/");
        const QString decomposedGayo = QString::fromUcs4(U"\u1100\u1161\u110B\u116D", 4);
        // mkpath stands before `&& written`, so each folder is still tried after one fails. The
        // folders come first because they also create "sorting" itself, which the files need.
        bool written = true;
        for (const QString &folder : {QStringLiteral("Zeta"), QStringLiteral("alpha"),
                 QStringLiteral("10 songs"), decomposedGayo})
            written = dir.mkpath(sorting + folder) && written;
        for (const char *file : {"track.FLAC", "b.flac", "cover.jpg", "README"})
            written = writeFile(sorting + QString::fromLatin1(file), "x") && written;
        if (!written) {
            m_reason = QStringLiteral("cannot write the sorting share");
            return false;
        }
    }
    const QByteArray r = root.toUtf8();
    // A setting belongs to the section above it, so the global ones must precede "[music]". The
    // directory settings keep state under m_dir, apart from a system-wide Samba. The username map
    // lets a client log in as "orvia" while smbd uses the account root. With "map to guest =
    // Never" a wrong password is refused instead of becoming a guest session.
    const QByteArray config = "[global]\n"
                              "server role = standalone server\n"
                              "workgroup = WORKGROUP\n"
                              "interfaces = 127.0.0.1\n"
                              "bind interfaces only = yes\n"
                              "smb ports = "
        + QByteArray::number(m_port) + "\n"
        + "disable netbios = yes\n"
          "passdb backend = tdbsam:"
        + r + "/private/passdb.tdb\n" + "private dir = " + r + "/private\n" + "binddns dir = " + r
        + "/private\n" + "lock directory = " + r + "/lock\n" + "state directory = " + r + "/state\n"
        + "cache directory = " + r + "/cache\n" + "pid directory = " + r + "/pid\n"
        + "ncalrpc dir = " + r + "/ncalrpc\n" + "log file = " + r + "/log.%m\n"
        + "username map = " + r + "/users.map\n"
        + "map to guest = Never\n"
          "restrict anonymous = 2\n"
          "load printers = no\n"
          "printing = bsd\n"
          "printcap name = /dev/null\n"
          "disable spoolss = yes\n"
          "[music]\npath = "
        + r + "/music\n" + "[empty]\npath = " + r + "/empty\n"
        + (sortingShare ? "[sorting]\npath = " + r + "/sorting\n" : QByteArray());
    const QString configPath = root + QStringLiteral("/smb.conf");
    if (!writeFile(configPath, config)) {
        m_reason = QStringLiteral("cannot write smb.conf");
        return false;
    }

    QProcess users;
    users.start(pdbedit,
        {QStringLiteral("-s"), configPath, QStringLiteral("-a"), QStringLiteral("-u"),
            QStringLiteral("root"), QStringLiteral("-t")});
    // pdbedit -t reads the password from standard input, once and again to confirm it, hence the
    // two equal lines.
    const QByteArray secret = password().toUtf8() + '\n';
    users.write(secret + secret);
    users.closeWriteChannel();
    if (!users.waitForFinished(scaledMs(15000)) || users.exitCode() != 0) {
        m_reason = QStringLiteral("pdbedit could not add the user: ")
            + QString::fromLocal8Bit(users.readAllStandardError());
        return false;
    }

    m_smbd.setProcessChannelMode(QProcess::MergedChannels);
    m_smbd.setStandardOutputFile(root + QStringLiteral("/smbd.out"));
    // In the foreground smbd stays the child that m_smbd tracks, so stop() has its real pid. Its
    // output, errors included, goes to smbd.out, from which the failure message below is taken.
    m_smbd.start(smbd,
        {QStringLiteral("-s"), configPath, QStringLiteral("--foreground"),
            QStringLiteral("--debug-stdout")});
    if (!m_smbd.waitForStarted(scaledMs(5000))) {
        m_reason = QStringLiteral("smbd did not start: ") + m_smbd.errorString();
        return false;
    }
    const QDeadlineTimer deadline(15000);
    while (!answers()) {
        if (deadline.hasExpired() || m_smbd.state() == QProcess::NotRunning) {
            QFile log(root + QStringLiteral("/smbd.out"));
            log.open(QIODevice::ReadOnly);
            m_reason = QStringLiteral("smbd does not listen: ")
                + QString::fromLocal8Bit(log.readAll().right(600));
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

bool SambaServer::answers() const
{
    QTcpSocket socket;
    // An application-wide proxy would otherwise take the connection, and its answer would say
    // nothing about smbd.
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    return socket.waitForConnected(200);
}

} // namespace orvia::test
