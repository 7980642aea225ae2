#pragma once

#include "core/owner_only_file.h"
#include "core/preference_keys.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace orvia {

class SecretStore;

// A read or write before the first init() has completed.
class PreferencesNotInitialisedError : public std::logic_error
{
public:
    PreferencesNotInitialisedError();
};

// The store's folder or file cannot be created or read; init() fails with it and may be tried
// again.
class PreferencesStoreError : public std::runtime_error
{
public:
    explicit PreferencesStoreError(const QString &message);
};

// A store built on the preferences reports a write that did not persist.
class PreferencesWriteError : public std::runtime_error
{
public:
    explicit PreferencesWriteError(const QString &message);
};

// What the opening of the stores had to give up, for the app to tell the user once. The
// unreadable files are kept beside the new ones, never overwritten.
struct StartUpNotices
{
    // The settings file could not be read; the settings started from their defaults.
    bool settingsReset = false;
    // Some settings could not be read (of a type the store does not keep); they started from
    // their defaults, and the rest were kept.
    bool settingsPartlyReset = false;
    // The saved secrets (the streamer's token, the sign-ins) could not be read; they started
    // empty.
    bool secretsReset = false;
    // The desktop keyring was locked or refused access: the saved secrets were not read, and
    // are kept as they are until it opens.
    bool keyringLocked = false;
    // No keyring service answered: the secrets are kept in the encrypted file whose key lies
    // beside it. Told once per profile.
    bool secretsInFile = false;

    [[nodiscard]] bool any() const
    {
        return settingsReset || settingsPartlyReset || secretsReset || keyringLocked
            || secretsInFile;
    }
    bool operator==(const StartUpNotices &) const = default;
};

// The app's persistent settings: text, flag and 64-bit integer values under dotted keys.
//
// The whole store is held in memory, so every read is a plain lookup that returns at once. A
// write changes the memory at once (a read right after it sees the new value) and persists in
// the background: writes of one turn of the event loop are saved together, atomically, to an
// owner-only JSON file. Keys that hold secrets (PreferenceKeys::isSecret) are persisted through
// the SecretStore instead and never reach that file. A setter's task completes with whether
// its value was persisted; nothing needs to await it.
//
// init() must have completed before any read or write, else they throw
// PreferencesNotInitialisedError. A settings file that cannot be parsed or is not a JSON
// object, and reads so twice in a row, is renamed to "preferences.json.damaged-<time it was
// last written>" beside the new one, the settings start from their defaults, and
// takeStartUpNotices() says so. No file, or one that holds nothing, is a first start: nothing
// was lost, nothing is told.
class OrviaPreferences
{
public:
    struct Options
    {
        // Empty: QStandardPaths::AppConfigLocation.
        QString folder = {};
        // Where the secret keys go; required.
        std::shared_ptr<SecretStore> secretStore = {};
        // Reads the settings file. Empty: OwnerOnlyFile::read.
        OwnerOnlyFile::Reader readFile = {};
    };

    explicit OrviaPreferences(Options options);
    // Saves what is still queued for the settings file before it goes.
    ~OrviaPreferences();
    OrviaPreferences(const OrviaPreferences &) = delete;
    OrviaPreferences &operator=(const OrviaPreferences &) = delete;

    // The process-wide store, created on first use (no I/O until init()). A test may install
    // its own with setShared; nullptr goes back to the default one. The caller keeps ownership.
    [[nodiscard]] static OrviaPreferences &shared();
    static void setShared(OrviaPreferences *preferences);

    // Opens the store once and runs the start-up migrations once. Later calls return as soon as
    // the store is open; calls made while it opens wait for that same opening. When opening
    // fails, it throws PreferencesStoreError and the next call tries again.
    [[nodiscard]] QCoro::Task<> init();
    [[nodiscard]] bool isInitialised() const;
    // What the opening set aside (a damaged settings file, unreadable secrets). The first call
    // after the opening answers it; later calls answer nothing, so it is shown once.
    [[nodiscard]] StartUpNotices takeStartUpNotices();

    // The user's choice not to remember sign-ins on this computer: the secrets stay in memory
    // for this session, the encrypted file is removed, and later starts read and save none.
    QCoro::Task<bool> forgetSignInsOnThisComputer();

    // Completes when every write started before the call is persisted; false when one failed.
    [[nodiscard]] QCoro::Task<bool> flush();

    [[nodiscard]] QString folder() const;
    [[nodiscard]] QString filePath() const;

    // Generic typed operations. A key holding a value of another type reads as absent.
    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    QCoro::Task<bool> setString(QString key, QString value);
    [[nodiscard]] bool getBool(const QString &key, bool defaultValue = false) const;
    QCoro::Task<bool> setBool(QString key, bool value);
    [[nodiscard]] qint64 getInt(const QString &key, qint64 defaultValue = 0) const;
    QCoro::Task<bool> setInt(QString key, qint64 value);
    QCoro::Task<bool> remove(QString key);
    [[nodiscard]] bool containsKey(const QString &key) const;

    // The same through the typed keys of PreferenceKeys.
    [[nodiscard]] std::optional<QString> getString(const TextPreferenceKey &key) const
    {
        return getString(key.name());
    }
    QCoro::Task<bool> setString(const TextPreferenceKey &key, QString value)
    {
        return setString(key.name(), std::move(value));
    }
    [[nodiscard]] bool getBool(const FlagPreferenceKey &key, bool defaultValue = false) const
    {
        return getBool(key.name(), defaultValue);
    }
    QCoro::Task<bool> setBool(const FlagPreferenceKey &key, bool value)
    {
        return setBool(key.name(), value);
    }
    [[nodiscard]] qint64 getInt(const IntPreferenceKey &key, qint64 defaultValue = 0) const
    {
        return getInt(key.name(), defaultValue);
    }
    QCoro::Task<bool> setInt(const IntPreferenceKey &key, qint64 value)
    {
        return setInt(key.name(), value);
    }
    template<typename T>
    QCoro::Task<bool> remove(const PreferenceKey<T> &key)
    {
        return remove(key.name());
    }
    template<typename T>
    [[nodiscard]] bool containsKey(const PreferenceKey<T> &key) const
    {
        return containsKey(key.name());
    }

    // The app language and the lyrics size. The other named settings live in their area's
    // store (ShellLayoutStore, CoverGridStore, ListViewStore, …), each over this store and the
    // same keys. Getters give the documented default when the key is absent.
    [[nodiscard]] QString getAppLanguage() const; // "ko_KR" form; empty when never chosen
    QCoro::Task<bool> setAppLanguage(QString language);
    // 1..3; a stored value outside reads as 1, a written one is clamped into 1..3.
    [[nodiscard]] int getLyricsEnlargement() const;
    QCoro::Task<bool> setLyricsEnlargement(int step);

    // These four open the store first when it is not open yet, so they may be used before
    // start-up has called init().
    // "services.accessToken", else "auth.accessToken", else empty.
    [[nodiscard]] QCoro::Task<QString> getAccessToken();
    QCoro::Task<bool> setAccessToken(QString token);
    // Removes the access token, then the refresh token.
    QCoro::Task<bool> clearTokens();
    // 16 lower-case hexadecimal digits, made once and kept for ever.
    [[nodiscard]] QCoro::Task<QString> getOrCreateLocalPlaybackDeviceId();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// For stores whose writes report nothing back: completes when `write` does, dropping its flag
// and what it threw.
QCoro::Task<> ignoreWriteResult(QCoro::Task<bool> write);

// For stores that write two keys for one value: both writes are already started; completes
// with whether both persisted.
QCoro::Task<bool> bothPersisted(QCoro::Task<bool> first, QCoro::Task<bool> second);

} // namespace orvia
