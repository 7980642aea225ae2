/*
 * Stores and finds SMB logins in one JSON text of the preferences. Saving writes one sealed record
 * under the host's name and under its address; loading for a device tries them in that order, and
 * removing erases both. Each operation waits for the preferences to open before it reads, and a
 * change rewrites the whole text. Unusable data reads as "not saved", while a save that cannot
 * encrypt throws.
 */
#include "sources/folder/smb_credential_store.h"

#include "core/json.h"
#include "core/lenient_json.h"
#include "core/orvia_preferences.h"
#include "core/preference_keys.h"
#include "core/secret_store_file.h"

#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

Json readAll(const OrviaPreferences &preferences)
{
    const QString text = preferences.getString(PreferenceKeys::SmbSavedLogins).value_or(QString());
    if (text.isEmpty())
        return Json::object();
    // With exceptions switched off, a damaged text parses to a discarded value, which is no object
    // and so ends as an empty one.
    Json parsed = Json::parse(text.toStdString(), nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

QCoro::Task<> writeAll(OrviaPreferences &preferences, const Json &all)
{
    QCoro::Task<bool> write
        = preferences.setString(PreferenceKeys::SmbSavedLogins, QString::fromStdString(all.dump()));
    co_await std::move(write);
}

// A stored key that is not strict base64 or has the wrong length counts as none. The next save
// then makes a new key, and records sealed under the old one no longer open.
std::optional<QByteArray> installKey(const OrviaPreferences &preferences)
{
    const std::optional<QString> text = preferences.getString(PreferenceKeys::SmbSavedLoginsKey);
    if (!text)
        return std::nullopt;
    const auto decoded
        = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != secret_file::KeySize)
        return std::nullopt;
    return decoded.decoded;
}

std::optional<QByteArray> base64Member(const Json &record, std::string_view key)
{
    const Json *value = presentMember(record, key);
    if (!value || !value->is_string())
        return std::nullopt;
    // The strict option matters: by default Qt skips invalid characters and would return altered
    // bytes instead of failing.
    const auto decoded
        = QByteArray::fromBase64Encoding(QByteArray::fromStdString(value->get<std::string>()),
            QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call. The conversion runs when the result is assigned to the QString, so hasError() must be
    // asked after that line.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace ORVIA_UNIT
} // namespace

SmbCredentialStore::SmbCredentialStore(OrviaPreferences &preferences) : m_preferences(preferences)
{ }

QCoro::Task<> SmbCredentialStore::save(QString ip, QString name, QString password, QString user)
{
    // After the first wait only this reference and the by-value arguments are used, so a save
    // under way does not need the store itself.
    OrviaPreferences &preferences = m_preferences;
    QCoro::Task<> opening = preferences.init();
    co_await std::move(opening);
    std::optional<QByteArray> key = ORVIA_UNIT::installKey(preferences);
    if (!key) {
        const QByteArray made = secret_file::newKey();
        if (made.isEmpty())
            throw std::runtime_error("no secure random source for the saved-login key");
        // The key is written before any login sealed with it; a stop in between leaves an unused
        // key, not a login that cannot be opened.
        QCoro::Task<bool> keeping = preferences.setString(
            PreferenceKeys::SmbSavedLoginsKey, QString::fromLatin1(made.toBase64()));
        co_await std::move(keeping);
        key = made;
    }
    // GCM must not use a nonce twice under one key, so each save draws a new one. An empty nonce
    // skips the sealing and ends in the throw below.
    const QByteArray nonce = secret_file::newNonce();
    QByteArray plain = password.toUtf8();
    const std::optional<secret_file::GcmSealed> sealed
        = nonce.isEmpty() ? std::nullopt : secret_file::gcmSeal(*key, nonce, plain);
    // Comes before the check so that this clear copy is wiped on failure too.
    secret_file::wipe(plain);
    if (!sealed)
        throw std::runtime_error("the saved login could not be encrypted");
    Json record = Json::object();
    record["id"] = user;
    record["pw"] = sealed->cipher.toBase64().toStdString();
    record["nonce"] = nonce.toBase64().toStdString();
    record["mac"] = sealed->tag.toBase64().toStdString();
    // Read only after the waits above, so logins stored meanwhile are kept when the whole text is
    // written back.
    Json all = ORVIA_UNIT::readAll(preferences);
    all[name.toStdString()] = record;
    if (!ip.isEmpty())
        all[(u"ip:"_s + ip).toStdString()] = record;
    QCoro::Task<> writing = ORVIA_UNIT::writeAll(preferences, all);
    co_await std::move(writing);
}

QCoro::Task<std::optional<SmbSavedLogin>> SmbCredentialStore::load(QString key)
{
    OrviaPreferences &preferences = m_preferences;
    QCoro::Task<> opening = preferences.init();
    co_await std::move(opening);
    const Json all = ORVIA_UNIT::readAll(preferences);
    // Points into `all`, which must stay alive and unchanged until the record has been read.
    const Json *record = presentMember(all, key.toStdString());
    const std::optional<QByteArray> installKey = ORVIA_UNIT::installKey(preferences);
    if (!record || !record->is_object() || !installKey)
        co_return std::nullopt;
    const std::optional<QByteArray> cipher = ORVIA_UNIT::base64Member(*record, "pw");
    const std::optional<QByteArray> nonce = ORVIA_UNIT::base64Member(*record, "nonce");
    const std::optional<QByteArray> tag = ORVIA_UNIT::base64Member(*record, "mac");
    if (!cipher || !nonce || !tag)
        co_return std::nullopt;
    std::optional<QByteArray> plain = secret_file::gcmOpen(*installKey, *nonce, *cipher, *tag);
    if (!plain)
        co_return std::nullopt;
    const std::optional<QString> password = ORVIA_UNIT::strictUtf8(*plain);
    // The decoded password is a separate text, so the bytes can be wiped now, before the check, on
    // both ways out.
    secret_file::wipe(*plain);
    if (!password)
        co_return std::nullopt;
    co_return SmbSavedLogin{.id = memberText(*record, "id"), .pw = *password};
}

QCoro::Task<std::optional<SmbSavedLogin>> SmbCredentialStore::loadForDevice(
    QString ip, QString name)
{
    // Unlike load, this calls a member again after a wait, so it must first make sure the store
    // still exists.
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<std::optional<SmbSavedLogin>> byName = load(name);
    std::optional<SmbSavedLogin> found = co_await std::move(byName);
    alive.check();
    // A login under the name that exists but cannot be decrypted also counts as not found and
    // leads on to the address.
    if (found)
        co_return found;
    QCoro::Task<std::optional<SmbSavedLogin>> byAddress = load(u"ip:"_s + ip);
    co_return co_await std::move(byAddress);
}

// Erasing a key that is not there does nothing, so removing an unknown login is no error. The
// encryption key stays, as the other logins need it.
QCoro::Task<> SmbCredentialStore::remove(QString ip, QString name)
{
    OrviaPreferences &preferences = m_preferences;
    QCoro::Task<> opening = preferences.init();
    co_await std::move(opening);
    Json all = ORVIA_UNIT::readAll(preferences);
    all.erase(name.toStdString());
    if (!ip.isEmpty())
        all.erase((u"ip:"_s + ip).toStdString());
    QCoro::Task<> writing = ORVIA_UNIT::writeAll(preferences, all);
    co_await std::move(writing);
}

} // namespace orvia
