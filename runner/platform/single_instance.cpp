#include "runner/platform/single_instance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

namespace single_instance_detail {

const QString InstanceName = u"Tessel.OrviaOne.SingleInstance"_s;
constexpr char HandOffAccepted = 0x01;

// One connection's hand-off from its first byte to its answer: read as it arrives, closed
// when it is no hand-off, grows past the message cap or is not whole in time. Lives as long
// as its socket.
class IncomingHandOff : public QObject
{
public:
    using Taken = std::function<void(const QList<QByteArray> &)>;

    IncomingHandOff(QLocalSocket *socket, const HandOffLimits &limits, Taken taken)
        : QObject(socket)
        , m_socket(socket)
        , m_reader(limits.maximumMessageBytes)
        , m_taken(std::move(taken))
    {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] { drop(); });
        m_deadline.start(limits.pendingTime);
        connect(socket, &QLocalSocket::readyRead, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        switch (m_reader.append(m_socket->readAll())) {
        case HandOffReader::Progress::NeedMore:
            return;
        case HandOffReader::Progress::Malformed:
            drop();
            return;
        case HandOffReader::Progress::Complete:
            break;
        }
        m_deadline.stop();
        m_socket->disconnect(this);
        m_socket->write(&HandOffAccepted, 1);
        // Sent now: the second start waits for it, and whatever handles the hand-off may keep
        // this thread from its event loop for a while.
        m_socket->flush();
        m_socket->disconnectFromServer();
        m_taken(m_reader.arguments());
    }

    void drop()
    {
        m_deadline.stop();
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }

    QLocalSocket *m_socket;
    HandOffReader m_reader;
    Taken m_taken;
    QTimer m_deadline;
};

} // namespace single_instance_detail

using namespace single_instance_detail;

SingleInstance::SingleInstance(QString runtimeDirectory, HandOffLimits limits, QObject *parent)
    : QObject(parent), m_directory(std::move(runtimeDirectory)), m_limits(limits)
{ }

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::sessionRuntimeDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::lockFilePathIn(const QString &runtimeDirectory)
{
    return runtimeDirectory + u'/' + InstanceName + u".lock"_s;
}

QString SingleInstance::socketPathIn(const QString &runtimeDirectory)
{
    return runtimeDirectory + u'/' + InstanceName + u".socket"_s;
}

SingleInstance::Start SingleInstance::acquire()
{
    if (m_lock && m_lock->isLocked())
        return Start::First;
    if (m_directory.isEmpty())
        return Start::Failed;
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a dead owner makes the lock stale, never its age: the first instance may run for
    // weeks.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        const bool held = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        return held ? Start::AlreadyRunning : Start::Failed;
    }
    listen();
    return Start::First;
}

void SingleInstance::release()
{
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

void SingleInstance::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
    if (m_server->listen(socketPath()))
        return;
    // We hold the lock, so a socket file there is left over from an instance that died.
    QLocalServer::removeServer(socketPath());
    m_server->listen(socketPath());
}

void SingleInstance::takeConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (m_connections >= m_limits.maximumPendingConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connections;
        connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
        new IncomingHandOff(socket, m_limits,
            [this](const QList<QByteArray> &arguments) { Q_EMIT handedOver(arguments); });
    }
}

namespace single_instance_detail {

// One try: true once the instance confirmed it took the arguments.
bool tryHandOff(
    const QString &socketPath, const QByteArray &message, const QDeadlineTimer &deadline)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == HandOffAccepted;
}

} // namespace single_instance_detail

bool SingleInstance::handOff(
    const QString &runtimeDirectory, const QList<QByteArray> &arguments, int timeoutMs)
{
    // Tried again while time is left: the instance turns connections away while all its places
    // are taken, and listens only a moment after it took the lock.
    constexpr int PauseMs = 100;
    const QDeadlineTimer deadline(timeoutMs);
    const QByteArray message = encodeHandOff(arguments);
    while (!single_instance_detail::tryHandOff(socketPathIn(runtimeDirectory), message, deadline)) {
        if (deadline.remainingTime() <= PauseMs)
            return false;
        QThread::msleep(PauseMs);
    }
    return true;
}

} // namespace orvia::runner

#include "moc_single_instance.cpp"
