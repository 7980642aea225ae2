#pragma once

#include "core/owner_only_file.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace orvia {

class Clock;

// Where the desktop keyring is reached. The app's one is the Secret Service through QtKeychain;
// tests put in one that answers when they say, or never.
class SecretKeyring
{
public:
    enum class Status {
        Ok,
        // The keyring answers and holds no such entry.
        NotFound,
        // The keyring is there but will not open: it is locked, its unlock prompt was dismissed
        // or could not be shown, or it refused this program.
        Locked,
        // No keyring service runs on this desktop (or none answers in time).
        NoBackend,
        // The keyring is there and failed for another reason.
        Failed,
    };
    struct Reply
    {
        Status status = Status::Failed;
        QByteArray data;
        QString error; // describes the failure; never holds secret data
    };
    using Callback = std::function<void(Reply)>;

    virtual ~SecretKeyring();

    // Each call answers `done` at most once, on the caller's thread, and not after `context` is
    // destroyed. A keyring that is locked or hung may never answer; the caller bounds the wait.
    virtual void read(const QString &entry, QObject *context, Callback done) = 0;
    virtual void write(
        const QString &entry, const QByteArray &data, QObject *context, Callback done)
        = 0;

    // The desktop keyring under `service`.
    [[nodiscard]] static std::unique_ptr<SecretKeyring> desktop(const QString &service);
};

// Keeps a small set of named secrets (tokens, credentials, sessions) out of the clear: in the
// desktop keyring when one answers, else in an AES-256-GCM encrypted file whose key sits in a
// separate owner-only file beside it.
//
// The set is loaded and saved whole. A load never fails: when no keyring service runs, or none
// answers within `keyringTimeout`, the keyring is given up for this run and the encrypted file
// used instead. A keyring that is there but locked or refusing is never given up for the file,
// which would split the secrets between two places: the load answers without what it holds
// (isKeyringLocked() says so), nothing is written to the keyring or the file while it stays
// shut (saves answer false; the caller still holds the values), and once it opens the next save
// carries only this run's changes into what it holds. A keyring found shut is asked again no
// sooner than `keyringRetryInterval` later (saves meanwhile answer false without asking): each
// ask may put the keyring's unlock prompt on screen, and a run saves often.
//
// A saved set that cannot be read is never written over: a damaged or undecryptable file (or
// one whose key is missing), read so twice in a row, is renamed to "secrets.bin.damaged-<time
// it was last written>" with its key beside it, a keyring entry of garbage is copied to
// "<entry>.damaged-<time>", the load answers without it and lostUnreadableSecrets() says so.
// Another process saving or removing the file between the reads of its two parts is no damage,
// nor is a file it removed before it could be set aside. Values never reach the log.
//
// Each saved set carries a generation; when both the keyring and a file left by an earlier
// fallback hold a set, the newer one is loaded. After a save to the keyring the file is removed.
class SecretStore
{
public:
    enum class Backend {
        Automatic, // the keyring, else the encrypted file
        EncryptedFile, // never the keyring (tests, machines without a keyring)
    };
    using Values = QMap<QString, QString>;

    struct Options
    {
        // Folder of the encrypted file and its key; created owner-only when missing.
        QString folder;
        Backend backend = Backend::Automatic;
        // Null: the desktop keyring under the service "OrviaOne".
        std::unique_ptr<SecretKeyring> keyring = {};
        QString keyringEntry = QStringLiteral("preferences");
        std::chrono::milliseconds keyringTimeout = std::chrono::seconds(10);
        std::chrono::milliseconds keyringRetryInterval = std::chrono::minutes(5);
        // Paces the keyring's time-out and dates set-aside entries; required, and must outlive
        // the store.
        Clock *clock = nullptr;
        // Reads the encrypted file and its key. Empty: OwnerOnlyFile::read.
        OwnerOnlyFile::Reader readFile = {};
    };

    explicit SecretStore(Options options);
    ~SecretStore();
    SecretStore(const SecretStore &) = delete;
    SecretStore &operator=(const SecretStore &) = delete;

    // "file" in ORVIA_SECRET_STORE chooses EncryptedFile; anything else Automatic.
    [[nodiscard]] static Backend backendFromEnvironment();

    [[nodiscard]] QCoro::Task<Values> load();
    // Saves the whole set; true once it is persisted. Saves must not overlap: start the next
    // one after the previous has completed.
    [[nodiscard]] QCoro::Task<bool> save(Values values);

    // Whether the last load() found saved secrets it could not read and set them aside. A
    // first start (nothing saved yet) is no loss.
    [[nodiscard]] bool lostUnreadableSecrets() const;
    // Whether the keyring was locked or refusing when it was last asked: what it holds was not
    // read, or this run's changes are not saved yet.
    [[nodiscard]] bool isKeyringLocked() const;

    [[nodiscard]] Backend backend() const;
    // Whether loads and saves currently go to the keyring (false after a fallback).
    [[nodiscard]] bool isUsingKeyring() const;
    // Whether this run meant to use the keyring and keeps the secrets in the encrypted file
    // instead (no keyring service answered, or it refused them).
    [[nodiscard]] bool fellBackToFile() const;

    // False: the secrets are kept in memory for this run only. The encrypted file is removed
    // at once, loads answer nothing and saves persist nothing (and answer true). A keyring
    // entry is left as it is.
    void setRememberOnThisComputer(bool remember);
    [[nodiscard]] bool remembersOnThisComputer() const;
    [[nodiscard]] QString dataFilePath() const;
    [[nodiscard]] QString keyFilePath() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace orvia
