#pragma once

#include "core/lifetime.h"
#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class OrviaPreferences;

// One saved SMB login, decrypted.
struct SmbSavedLogin
{
    QString id; // the user name
    QString pw; // the password in clear

    friend bool operator==(const SmbSavedLogin &, const SmbSavedLogin &) = default;
};

// The saved SMB logins: one JSON object under "smb.savedLogins.v1" whose members map a login
// key (the host's name, and "ip:" + its address when it has one) to {"id", "pw", "nonce",
// "mac"}, the password AES-256-GCM encrypted (base64 cipher text, 12-byte nonce and 16-byte
// tag, no associated data). Both preferences are secret names, so they live in the secret
// store, never in the settings file.
//
// The key is made on the first save: 32 random bytes of this install, kept under
// "smb.savedLogins.key". There is no built-in key: without the install's key (a new install,
// a lost keyring) every saved login reads as not saved, as one written under another key.
// The whole text is read and written on each operation; a damaged text counts as empty and
// is replaced by the next save. Nothing here logs a login.
class SmbCredentialStore
{
public:
    // `preferences` must outlive the store.
    explicit SmbCredentialStore(OrviaPreferences &preferences);

    QCoro::Task<> save(QString ip, QString name, QString password, QString user);
    // The login under `key`; none when absent or when it does not decrypt (bad base64, wrong
    // tag or key, bad UTF-8).
    [[nodiscard]] QCoro::Task<std::optional<SmbSavedLogin>> load(QString key);
    // By name, else by "ip:" + ip.
    [[nodiscard]] QCoro::Task<std::optional<SmbSavedLogin>> loadForDevice(QString ip, QString name);
    QCoro::Task<> remove(QString ip, QString name);

private:
    OrviaPreferences &m_preferences;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
