#pragma once

#include "core/clock.h"
#include "core/orvia_preferences.h"
#include "core/secret_store.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

namespace orvia::test {

// A preference store of the test's own: a fresh temporary folder, an encrypted-file secret
// store in it (never the desktop keyring), and an OrviaPreferences over both, installed as
// OrviaPreferences::shared() for the helper's lifetime. Everything is removed afterwards.
//
//     TempPreferences prefs;
//     DeviceConnectionStore store(*prefs);
class TempPreferences
{
public:
    enum class Start { Initialised, NotInitialised };

    explicit TempPreferences(Start start = Start::Initialised);
    ~TempPreferences();
    TempPreferences(const TempPreferences &) = delete;
    TempPreferences &operator=(const TempPreferences &) = delete;

    [[nodiscard]] OrviaPreferences &prefs() { return *m_preferences; }
    OrviaPreferences &operator*() { return *m_preferences; }
    OrviaPreferences *operator->() { return m_preferences.get(); }
    [[nodiscard]] SecretStore &secrets() { return *m_secrets; }

    [[nodiscard]] QString folder() const { return m_folder.path(); }
    [[nodiscard]] QString preferenceFilePath() const;

    // Runs the event loop until every queued write is persisted; false when one failed.
    bool flush();
    // Waits for init() to complete (rethrows what it threw).
    void init();
    // The bytes of the settings file, and of the encrypted secrets file (empty when missing).
    [[nodiscard]] QByteArray preferenceFileBytes() const;
    [[nodiscard]] QByteArray secretFileBytes() const;

    // The next start of the app: queued writes are saved, then a new secret store and
    // preference store open the same folder.
    void restart(Start start = Start::Initialised);

private:
    void open(Start start);

    QTemporaryDir m_folder;
    // The encrypted-file secret store never asks its clock; one of its own keeps a test's fake
    // clock the only one installed.
    SystemClock m_secretClock;
    std::shared_ptr<SecretStore> m_secrets;
    std::unique_ptr<OrviaPreferences> m_preferences;
};

} // namespace orvia::test
