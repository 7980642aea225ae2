#pragma once

#include "runner/platform/hand_off_message.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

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

    // `runtimeDirectory`: a per-user folder that only the user can reach. `limits` bound what
    // hand-off connections may take (tests make them small).
    explicit SingleInstance(
        QString runtimeDirectory, HandOffLimits limits = {}, QObject *parent = nullptr);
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
    // took them within `timeoutMs`, tried again until then (blocking; the event loop does not
    // run).
    [[nodiscard]] static bool handOff(
        const QString &runtimeDirectory, const QList<QByteArray> &arguments, int timeoutMs = 3000);

Q_SIGNALS:
    // A later start handed over its arguments (possibly none).
    void handedOver(const QList<QByteArray> &arguments);

private:
    Q_DISABLE_COPY_MOVE(SingleInstance)

    void listen();
    void takeConnection();

    QString m_directory;
    HandOffLimits m_limits;
    int m_connections = 0; // taken and not yet gone
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace orvia::runner
