#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace orvia::runner {

// One running instance per user session. The first start holds a lock file in the user's
// runtime folder and listens on a local socket beside it; a later start finds the lock held
// and hands its command-line arguments to the first over that socket. A lock left by a process
// that died is taken over by the next start.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Start {
        First, // this process holds the lock and takes hand-offs
        AlreadyRunning, // another live process holds it
        Failed, // the lock could not be made (no runtime folder, no rights)
    };

    // `runtimeDirectory`: a per-user folder that only the user can reach.
    explicit SingleInstance(QString runtimeDirectory, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The runtime folder of the session (XDG_RUNTIME_DIR); empty when there is none.
    [[nodiscard]] static QString sessionRuntimeDirectory();

    [[nodiscard]] Start acquire();
    // Stops taking hand-offs and gives up the lock. Nothing when not held.
    void release();

    [[nodiscard]] QString lockFilePath() const { return lockFilePathIn(m_directory); }
    [[nodiscard]] QString socketPath() const { return socketPathIn(m_directory); }
    [[nodiscard]] static QString lockFilePathIn(const QString &runtimeDirectory);
    [[nodiscard]] static QString socketPathIn(const QString &runtimeDirectory);

    // The second start's side: gives `arguments` to the instance that holds the lock in
    // `runtimeDirectory`. True once that instance has confirmed it took them; false when none
    // answers within `timeoutMs` (blocking; the event loop does not run).
    [[nodiscard]] static bool handOff(
        const QString &runtimeDirectory, const QList<QByteArray> &arguments, int timeoutMs = 3000);

    // The wire form of a hand-off and its reader. The reader returns the arguments of a whole
    // message, std::nullopt while more bytes are needed, and sets `malformed` for bytes that
    // are no hand-off (wrong tag, too many or too long arguments).
    [[nodiscard]] static QByteArray encodeHandOff(const QList<QByteArray> &arguments);
    [[nodiscard]] static std::optional<QList<QByteArray>> decodeHandOff(
        const QByteArray &bytes, bool *malformed);

Q_SIGNALS:
    // A later start handed over its arguments (possibly none).
    void handedOver(const QList<QByteArray> &arguments);

private:
    Q_DISABLE_COPY_MOVE(SingleInstance)

    void listen();
    void takeConnection();
    void readHandOff(QLocalSocket *socket);

    QString m_directory;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace orvia::runner
