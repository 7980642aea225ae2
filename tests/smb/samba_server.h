#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace orvia::test {

// A Samba server of the test's own: smbd with a private configuration, state and user
// database in a temporary folder, listening on a free loopback port. It offers the shares
// "music" (a folder "Albums" with one album folder, and two files) and "empty", to the one
// user `userName()` with `password()`, never to guests. Stopped when destroyed.
//
// With `sortingShare` it also offers "sorting": the folders "Zeta", "alpha", "10 songs" and
// "가요" (written in decomposed jamo), and the files "track.FLAC", "b.flac", "cover.jpg" and
// "README".
class SambaServer
{
public:
    explicit SambaServer(bool sortingShare = false);
    ~SambaServer();
    SambaServer(const SambaServer &) = delete;
    SambaServer &operator=(const SambaServer &) = delete;

    // Empty when the server is up; else why it could not start.
    [[nodiscard]] const QString &unavailableReason() const { return m_reason; }
    // "127.0.0.1:<port>", the host the client is given.
    [[nodiscard]] QString host() const;
    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] static QString userName() { return QStringLiteral("orvia"); }
    [[nodiscard]] static QString password() { return QStringLiteral("Zebra \"7\" \\pass"); }
    // The folder on disk behind `share` ("music", "empty", "sorting"): files written there
    // while the server runs are listed from then on.
    [[nodiscard]] QString shareFolder(const QString &share) const
    {
        return m_dir.path() + QLatin1Char('/') + share;
    }

private:
    bool start(bool sortingShare);
    void stop();
    [[nodiscard]] bool answers() const;

    QTemporaryDir m_dir;
    QProcess m_smbd;
    quint16 m_port = 0;
    QString m_reason;
};

} // namespace orvia::test

// Fails (in CI) or skips (elsewhere) the current test when `server` is not up.
#define ORVIA_REQUIRE_SAMBA(server)                                                                \
    do {                                                                                           \
        if (!(server).unavailableReason().isEmpty()) {                                             \
            const QByteArray why = "cannot start smbd: " + (server).unavailableReason().toUtf8();  \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                               \
                QFAIL(why.constData());                                                            \
            QSKIP(why.constData());                                                                \
        }                                                                                          \
    } while (false)
