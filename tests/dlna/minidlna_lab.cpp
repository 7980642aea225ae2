/*
 * Builds a throwaway network namespace through a shell script, writes a small media folder and a
 * configuration into a temporary directory, and starts a MiniDLNA process that works on them. The
 * constructor checks its prerequisites in turn and stops at the first that is not met, with the
 * cause in m_reason; an empty m_reason is what counts as up. The names and the subnet must be
 * settled before startServer() runs, because the configuration and the readiness probe are built
 * from them. After setup has been attempted, the destructor runs the script's "down", whether or
 * not the server came up.
 */
#include "minidlna_lab.h"
#include "test_time_scale.h"

#include "lab_subnet.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkProxy>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A mono 8 kHz 16-bit PCM file of `samples` silent samples.
QByteArray silentWav(int samples)
{
    // Little-endian whatever the host's byte order: le(8000, 4) gives 40 1F 00 00.
    const auto le = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out.append(char(v >> (8 * i)));
        return out;
    };
    const auto le32 = [&](quint32 v) { return le(v, 4); };
    const auto le16 = [&](quint32 v) { return le(v, 2); };
    // Two bytes a sample, and 36 header bytes follow the RIFF size field: 800 samples make 1600
    // data bytes, a RIFF size of 1636 and a file of 1644 bytes.
    const quint32 data = quint32(samples) * 2;
    return "RIFF"_ba + le32(36 + data) + "WAVEfmt "_ba + le32(16) + le16(1) + le16(1) + le32(8000)
        + le32(16000) + le16(2) + le16(16) + "data"_ba + le32(data) + QByteArray(int(data), '\0');
}

// A short write counts as failure. The parent folder must exist already, since opening a file does
// not create it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MiniDlnaLab::MiniDlnaLab(bool subFolder)
{
    if (::geteuid() != 0) {
        m_reason = u"network namespaces need root; run the DLNA tests as root"_s;
        return;
    }
    // With explicit folders the search ignores PATH, which often lacks /usr/sbin for ordinary
    // shells.
    if (QStandardPaths::findExecutable(u"minidlnad"_s, {u"/usr/sbin"_s, u"/usr/bin"_s}).isEmpty()) {
        m_reason = u"minidlnad is not installed (scripts/setup installs the minidlna package)"_s;
        return;
    }
    if (QStandardPaths::findExecutable(u"ip"_s).isEmpty() || !m_dir.isValid()) {
        m_reason = u"the ip tool (iproute2) or a temporary folder is missing"_s;
        return;
    }
    const quint32 random = QRandomGenerator::global()->generate();
    // At most five digits, an x and three hex digits. Process 123456 with a random part of 171
    // gives 23456xab. Interface names take the last eight characters, so "odd" plus the tag stays
    // at 11, under Linux's limit of 15.
    const QString tag
        = QString::number(::getpid() % 100000) + u'x' + QString::number(random % 4096, 16);
    m_namespace = u"orvia-dlna-"_s + tag;
    m_hostInterface = u"odd"_s + tag.right(8);
    // Set before the script runs, so that a half-finished "up" is still taken down by the
    // destructor.
    m_created = true;
    const QString failure = upOnFreeSubnet(
        [&](const QString &subnet) {
            return runLabScript(
                {u"up"_s, m_namespace, m_hostInterface, u"odn"_s + tag.right(8), subnet});
        },
        m_subnet);
    m_reason = failure.isEmpty() ? startServer(subFolder)
                                 : u"could not make a network namespace: "_s + failure;
}

MiniDlnaLab::~MiniDlnaLab()
{
    // Members are destroyed after this body, so the processes in the namespace end before m_dir
    // removes the files they use.
    if (m_created)
        runLabScript({u"down"_s, m_namespace});
}

QString MiniDlnaLab::startServer(bool subFolder)
{
    const QString media = m_dir.path() + u"/media/Album"_s;
    const QString db = m_dir.path() + u"/db"_s;
    QDir().mkpath(media);
    QDir().mkpath(db);
    QImage cover(64, 64, QImage::Format_RGB32);
    cover.fill(QColor(200, 40, 40));
    // The WAV files hold no title tags, and the tests look entries up by these names without the
    // extension.
    if (!writeFile(media + u"/Track One.wav"_s, silentWav(800))
        || !writeFile(media + u"/Track Two.wav"_s, silentWav(1600))
        || !cover.save(media + u"/cover.jpg"_s, "JPG"))
        return u"could not write the media folder"_s;
    if (subFolder
        && (!QDir().mkpath(media + u"/Disc 2"_s)
            || !writeFile(media + u"/Disc 2/Track Three.wav"_s, silentWav(800))))
        return u"could not write the sub-folder"_s;
    const QString config = m_dir.path() + u"/minidlna.conf"_s;
    // Swaps the "odd" prefix for "odn" to get the name the constructor gave to "up" for the other
    // end of the pair; the two must stay in step.
    const QString nsInterface = u"odn"_s + m_hostInterface.mid(3);
    // "A," limits the folder to audio. The port must match the probe below, and the files are all
    // written before the start, so inotify is not needed.
    const QByteArray text = ("media_dir=A," + media.toUtf8() + "\ndb_dir=" + db.toUtf8()
        + "\nlog_dir=" + db.toUtf8() + "\nnetwork_interface=" + nsInterface.toUtf8()
        + "\nport=8200\nfriendly_name=" + friendlyName().toUtf8()
        + "\ninotify=no\nnotify_interval=60\nalbum_art_names=cover.jpg\n");
    if (!writeFile(config, text))
        return u"could not write the server's configuration"_s;
    // Runs in the namespace, in the foreground; the lab's "down" ends every process there.
    if (!QProcess::startDetached(u"ip"_s,
            {u"netns"_s, u"exec"_s, m_namespace, u"minidlnad"_s, u"-S"_s, u"-R"_s, u"-f"_s, config,
                u"-P"_s, m_dir.path() + u"/minidlna.pid"_s}))
        return u"minidlnad did not start"_s;
    // Wait (real time: a real server) until it serves its description in the namespace: a
    // listening socket alone is not a server that answers.
    const QDeadlineTimer deadline(std::chrono::seconds(30));
    // A successful detached start says just that ip was launched; a server that exits at once
    // shows up here, as a deadline that runs out.
    while (!deadline.hasExpired()) {
        QTcpSocket probe;
        probe.setProxy(QNetworkProxy::NoProxy);
        probe.connectToHost(serverAddress(), 8200);
        if (probe.waitForConnected(200)) {
            probe.write("GET /rootDesc.xml HTTP/1.0\r\n\r\n");
            QByteArray answer;
            // Twelve bytes are the length of "HTTP/1.1 200", and the status line may come in
            // pieces. A time-out or a closed connection ends the read and leads to another
            // attempt.
            while (answer.size() < 12 && probe.waitForReadyRead(1000))
                answer += probe.readAll();
            if (answer.startsWith("HTTP/1.1 200") || answer.startsWith("HTTP/1.0 200"))
                return {};
        }
        QThread::msleep(100);
    }
    QFile log(db + u"/minidlna.log"_s);
    // An unreadable log leaves the tail empty, but the returned text is still non-empty, so isUp()
    // stays false.
    const QString tail = log.open(QIODevice::ReadOnly)
        ? QString::fromLocal8Bit(log.readAll().right(800))
        : QString();
    return u"minidlnad did not come up: "_s + tail;
}

QString MiniDlnaLab::runLabScript(const QStringList &arguments) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(u"bash"_s,
        QStringList{QStringLiteral(ORVIA_TESTS_SOURCE_DIR) + u"/scripts/netns_lab.sh"_s}
            + arguments);
    // Also false when bash could not be started. After a kill the second wait reaps the process
    // before QProcess is destroyed.
    if (!process.waitForFinished(scaledMs(30'000))) {
        process.kill();
        process.waitForFinished(5000);
        return u"the lab script did not finish"_s;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAll()).trimmed();
    return {};
}

} // namespace orvia::test
