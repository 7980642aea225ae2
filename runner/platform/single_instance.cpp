#include "runner/platform/single_instance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

namespace single_instance_detail {

const QString InstanceName = u"Tessel.OrviaOne.SingleInstance"_s;
constexpr quint32 HandOffTag = 0x4F4F4831; // "OOH1"
constexpr char HandOffAccepted = 0x01;
// Command lines are far below these; the limits only keep a stray writer from filling memory.
constexpr quint32 MaximumArguments = 4096;
constexpr quint32 MaximumMessageBytes = 4 * 1024 * 1024;

void appendNumber(QByteArray &bytes, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char *>(&big), sizeof big);
}

std::optional<quint32> numberAt(const QByteArray &bytes, qsizetype offset)
{
    if (bytes.size() - offset < qsizetype(sizeof(quint32)))
        return std::nullopt;
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

} // namespace single_instance_detail

using namespace single_instance_detail;

SingleInstance::SingleInstance(QString runtimeDirectory, QObject *parent)
    : QObject(parent), m_directory(std::move(runtimeDirectory))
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
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readHandOff(socket); });
        readHandOff(socket);
    }
}

void SingleInstance::readHandOff(QLocalSocket *socket)
{
    const QByteArray pending = socket->peek(socket->bytesAvailable());
    bool malformed = false;
    const auto arguments = decodeHandOff(pending, &malformed);
    if (malformed) {
        socket->abort();
        return;
    }
    if (!arguments)
        return;
    socket->readAll();
    socket->write(&HandOffAccepted, 1);
    // Sent now: the second start waits for it, and whatever handles the hand-off may keep
    // this thread from its event loop for a while.
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT handedOver(*arguments);
}

bool SingleInstance::handOff(
    const QString &runtimeDirectory, const QList<QByteArray> &arguments, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(socketPathIn(runtimeDirectory));
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(encodeHandOff(arguments));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == HandOffAccepted;
}

QByteArray SingleInstance::encodeHandOff(const QList<QByteArray> &arguments)
{
    QByteArray bytes;
    appendNumber(bytes, HandOffTag);
    appendNumber(bytes, quint32(arguments.size()));
    for (const QByteArray &argument : arguments) {
        appendNumber(bytes, quint32(argument.size()));
        bytes.append(argument);
    }
    return bytes;
}

std::optional<QList<QByteArray>> SingleInstance::decodeHandOff(
    const QByteArray &bytes, bool *malformed)
{
    *malformed = false;
    if (bytes.size() > qsizetype(MaximumMessageBytes)) {
        *malformed = true;
        return std::nullopt;
    }
    const auto tag = numberAt(bytes, 0);
    if (!tag)
        return std::nullopt;
    const auto count = numberAt(bytes, 4);
    if (*tag != HandOffTag || (count && *count > MaximumArguments)) {
        *malformed = true;
        return std::nullopt;
    }
    if (!count)
        return std::nullopt;
    QList<QByteArray> arguments;
    qsizetype offset = 8;
    for (quint32 i = 0; i < *count; ++i) {
        const auto length = numberAt(bytes, offset);
        if (length && *length > MaximumMessageBytes) {
            *malformed = true;
            return std::nullopt;
        }
        if (!length || bytes.size() - offset - 4 < qsizetype(*length))
            return std::nullopt;
        arguments.append(bytes.mid(offset + 4, *length));
        offset += 4 + qsizetype(*length);
    }
    if (offset != bytes.size()) {
        *malformed = true;
        return std::nullopt;
    }
    return arguments;
}

} // namespace orvia::runner
