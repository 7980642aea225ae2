#include "core/orvia_preferences.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "core/logging.h"
#include "core/owner_only_file.h"
#include "core/preferences_plain_file.h"
#include "core/secret_store.h"
#include "core/settings_file_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <utility>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PreferencesNotInitialisedError::PreferencesNotInitialisedError()
    : std::logic_error("OrviaPreferences.init() 이 호출되지 않았습니다")
{ }

PreferencesStoreError::PreferencesStoreError(const QString &message)
    : std::runtime_error(message.toStdString())
{ }

PreferencesWriteError::PreferencesWriteError(const QString &message)
    : std::runtime_error(message.toStdString())
{ }

using PreferenceValue = settings_file_text::PreferenceValue;
using PreferenceMap = settings_file_text::PreferenceMap;

struct OrviaPreferences::State
{
    QString folder;
    std::shared_ptr<SecretStore> secrets;
    OwnerOnlyFile::Reader readFile;

    PreferenceMap values;
    bool opened = false;
    // Set by the opening, cleared once the app has read it.
    StartUpNotices notices;
    // Shared by every init() call while the store opens.
    std::optional<Completer<>> opening;
    // Writes waiting for the next save of the settings file, and of the secrets.
    std::optional<Completer<bool>> plainBatch;
    std::optional<Completer<bool>> secretBatch;
    // The secrets save under way; the next one starts after it.
    std::optional<Completer<bool>> secretSaving;
    // Posted saves are delivered here, and dropped once the store is gone.
    QObject context;

    [[nodiscard]] QString filePath() const { return QDir(folder).filePath(u"preferences.json"_s); }

    void requireOpened() const
    {
        if (!opened)
            throw PreferencesNotInitialisedError();
    }

    template<typename T>
    [[nodiscard]] std::optional<T> read(const QString &key) const
    {
        requireOpened();
        const auto it = values.constFind(key);
        if (it == values.constEnd() || !std::holds_alternative<T>(*it))
            return std::nullopt;
        return std::get<T>(*it);
    }

    std::weak_ptr<State> self;

    // Changes the memory now and queues the save; the completer tells when it persisted.
    Completer<bool> store(const QString &key, std::optional<PreferenceValue> value);
    Completer<bool> queuePlainSave();
    Completer<bool> queueSecretSave();
};

namespace preferences_detail {

OrviaPreferences *s_installedShared = nullptr;

SecretStore::Values secretSnapshot(const OrviaPreferences::State &state)
{
    SecretStore::Values secrets;
    for (auto it = state.values.cbegin(); it != state.values.cend(); ++it) {
        if (PreferenceKeys::isSecret(it.key()) && std::holds_alternative<QString>(it.value()))
            secrets.insert(it.key(), std::get<QString>(it.value()));
    }
    return secrets;
}

void savePlainNow(OrviaPreferences::State &state)
{
    if (!state.plainBatch)
        return;
    const Completer<bool> batch = *state.plainBatch;
    state.plainBatch.reset();
    batch.complete(writePlainFile(state.filePath(), state.values));
}

void postSecretSave(const std::shared_ptr<OrviaPreferences::State> &state);

QCoro::Task<> saveSecretsNow(std::shared_ptr<OrviaPreferences::State> state)
{
    if (state->secretSaving || !state->secretBatch)
        co_return;
    const Completer<bool> batch = *state->secretBatch;
    state->secretBatch.reset();
    state->secretSaving = batch;
    const bool saved = co_await state->secrets->save(secretSnapshot(*state));
    state->secretSaving.reset();
    batch.complete(saved);
    if (state->secretBatch)
        postSecretSave(state);
}

void postSecretSave(const std::shared_ptr<OrviaPreferences::State> &state)
{
    QMetaObject::invokeMethod(
        &state->context,
        [weak = std::weak_ptr(state)] {
            if (const auto alive = weak.lock())
                detach(saveSecretsNow(alive), u"preferences.saveSecrets"_s);
        },
        Qt::QueuedConnection);
}

// What is still queued is saved before the store goes (or the app quits): the settings file
// at once, the secrets as far as their store can go without the event loop.
void saveQueuedNow(const std::shared_ptr<OrviaPreferences::State> &state)
{
    savePlainNow(*state);
    detach(saveSecretsNow(state), u"preferences.saveSecrets"_s);
}

void runMigrations(OrviaPreferences::State &state)
{
    // The minimise-app setting lasts one run.
    if (state.read<bool>(PreferenceKeys::SettingsMinimizeBottomBars.name()).value_or(false))
        state.store(PreferenceKeys::SettingsMinimizeBottomBars.name(), false);

    // A banner hidden under the earlier scheme shows again once per installation.
    if (!state.read<bool>(PreferenceKeys::RerovovePremiumBannerHideClearedForPostBlack.name())
             .value_or(false)) {
        if (state.values.contains(PreferenceKeys::RerovovePremiumBannerHideUntil.name()))
            state.store(PreferenceKeys::RerovovePremiumBannerHideUntil.name(), std::nullopt);
        state.store(PreferenceKeys::RerovovePremiumBannerHideClearedForBlack.name(), std::nullopt);
        state.store(PreferenceKeys::RerovovePremiumBlackBannerHideUntil.name(), std::nullopt);
        state.store(PreferenceKeys::RerovovePremiumBannerHideClearedForPostBlack.name(), true);
    }
}

QCoro::Task<> openStore(std::shared_ptr<OrviaPreferences::State> state)
{
    if (state->opened)
        co_return;
    if (state->opening) {
        const Completer<> opening = *state->opening;
        co_await opening.future();
        co_return;
    }
    const Completer<> opening;
    state->opening = opening;

    PlainFile plain;
    std::exception_ptr failure;
    try {
        if (!OwnerOnlyFile::ensureFolder(state->folder))
            throw PreferencesStoreError(u"cannot create the settings folder "_s + state->folder);
        plain = readPlainFile(state->filePath(), state->readFile);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        state->opening.reset();
        opening.completeError(failure);
        std::rethrow_exception(failure);
    }

    const auto remember
        = plain.values.constFind(PreferenceKeys::SecretsRememberOnThisComputer.name());
    if (remember != plain.values.constEnd() && std::holds_alternative<bool>(*remember)
        && !std::get<bool>(*remember))
        state->secrets->setRememberOnThisComputer(false);
    const SecretStore::Values secrets = co_await state->secrets->load();
    PreferenceMap values;
    bool secretsInTheClear = false;
    for (auto it = plain.values.cbegin(); it != plain.values.cend(); ++it) {
        // Only another program could have put a secret in the settings file. Keep the value,
        // but move it to the secret store and out of the file.
        if (PreferenceKeys::isSecret(it.key()))
            secretsInTheClear = true;
        if (!PreferenceKeys::isSecret(it.key()) || !secrets.contains(it.key()))
            values.insert(it.key(), it.value());
    }
    for (auto it = secrets.cbegin(); it != secrets.cend(); ++it)
        values.insert(it.key(), it.value());

    state->values = std::move(values);
    state->notices = {.settingsReset = plain.reset,
        .settingsPartlyReset = plain.partlyReset,
        .secretsReset = state->secrets->lostUnreadableSecrets(),
        .keyringLocked = state->secrets->isKeyringLocked()};
    state->opened = true;
    state->opening.reset();
    const QString toldKey = PreferenceKeys::SecretsFileStoreNoticeShown.name();
    if (state->secrets->fellBackToFile() && !state->read<bool>(toldKey).value_or(false)) {
        state->notices.secretsInFile = true;
        (void)state->store(toldKey, PreferenceValue(true));
    }
    if (secretsInTheClear) {
        Logging::w(
            u"[preferences] the settings file held secrets; moving them to the secret store"_s);
        state->queuePlainSave();
        state->queueSecretSave();
    }
    // Written at once without the values it could not read, so the next start finds a sound
    // file and keeps no second copy.
    if (plain.partlyReset)
        state->queuePlainSave();
    runMigrations(*state);
    opening.complete();
}

QCoro::Task<bool> awaitPersisted(std::shared_ptr<OrviaPreferences::State> state, QString key,
    std::optional<PreferenceValue> value)
{
    state->requireOpened();
    const Completer<bool> batch = state->store(key, std::move(value));
    co_return co_await batch.future();
}

QCoro::Task<bool> awaitAllPersisted(std::shared_ptr<OrviaPreferences::State> state)
{
    std::vector<Completer<bool>> pending;
    for (const auto &batch : {state->plainBatch, state->secretSaving, state->secretBatch}) {
        if (batch)
            pending.push_back(*batch);
    }
    bool allSaved = true;
    for (const auto &batch : pending)
        allSaved = (co_await batch.future()) && allSaved;
    co_return allSaved;
}

// The four operations that may come before start-up has opened the store open it first. Once
// it is open that returns at once: the migrations do not run again.
QCoro::Task<QString> readAccessToken(std::shared_ptr<OrviaPreferences::State> state)
{
    co_await openStore(state);
    const QString token
        = state->read<QString>(PreferenceKeys::ServicesAccessToken.name()).value_or(QString());
    if (!token.isEmpty())
        co_return token;
    co_return state->read<QString>(PreferenceKeys::AuthAccessToken.name()).value_or(QString());
}

QCoro::Task<bool> writeAccessToken(std::shared_ptr<OrviaPreferences::State> state, QString token)
{
    co_await openStore(state);
    co_return co_await awaitPersisted(
        state, PreferenceKeys::ServicesAccessToken.name(), PreferenceValue(std::move(token)));
}

QCoro::Task<bool> removeTokens(std::shared_ptr<OrviaPreferences::State> state)
{
    co_await openStore(state);
    auto access = awaitPersisted(state, PreferenceKeys::ServicesAccessToken.name(), std::nullopt);
    auto refresh = awaitPersisted(state, PreferenceKeys::ServicesRefreshToken.name(), std::nullopt);
    const bool accessRemoved = co_await access;
    const bool refreshRemoved = co_await refresh;
    co_return accessRemoved &&refreshRemoved;
}

QCoro::Task<QString> localPlaybackDeviceId(std::shared_ptr<OrviaPreferences::State> state)
{
    co_await openStore(state);
    const QString key = PreferenceKeys::LocalPlaybackDeviceId.name();
    const QString stored = state->read<QString>(key).value_or(QString());
    if (!stored.isEmpty())
        co_return stored;
    // An identity, not a secret: an ordinary generator is enough.
    QString id;
    for (int i = 0; i < 16; ++i)
        id.append(QString::number(QRandomGenerator::global()->bounded(16), 16));
    co_await awaitPersisted(state, key, PreferenceValue(id));
    co_return id;
}

} // namespace preferences_detail

Completer<bool> OrviaPreferences::State::store(
    const QString &key, std::optional<PreferenceValue> value)
{
    if (value)
        values.insert(key, std::move(*value));
    else
        values.remove(key);

    if (!PreferenceKeys::isSecret(key))
        return queuePlainSave();
    if (value && !std::holds_alternative<QString>(*value))
        Logging::w(u"[preferences] "_s + key
            + u" is kept in memory only: secrets are persisted as text"_s);
    return queueSecretSave();
}

Completer<bool> OrviaPreferences::State::queuePlainSave()
{
    if (!plainBatch) {
        plainBatch.emplace();
        // `context` lives in this state, so the call is dropped if the state goes first.
        QMetaObject::invokeMethod(
            &context, [this] { preferences_detail::savePlainNow(*this); }, Qt::QueuedConnection);
    }
    return *plainBatch;
}

Completer<bool> OrviaPreferences::State::queueSecretSave()
{
    if (!secretBatch) {
        secretBatch.emplace();
        // While a save runs, it starts the next one itself when it is done.
        if (!secretSaving)
            preferences_detail::postSecretSave(self.lock());
    }
    return *secretBatch;
}

OrviaPreferences::OrviaPreferences(Options options) : m_state(std::make_shared<State>())
{
    Q_ASSERT(options.secretStore);
    m_state->self = m_state;
    m_state->folder = options.folder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        : options.folder;
    m_state->secrets = std::move(options.secretStore);
    m_state->readFile = options.readFile ? std::move(options.readFile)
                                         : OwnerOnlyFile::Reader(&OwnerOnlyFile::read);
}

OrviaPreferences::~OrviaPreferences()
{
    if (preferences_detail::s_installedShared == this)
        preferences_detail::s_installedShared = nullptr;
    preferences_detail::saveQueuedNow(m_state);
}

OrviaPreferences &OrviaPreferences::shared()
{
    if (preferences_detail::s_installedShared)
        return *preferences_detail::s_installedShared;
    // Process-wide: the fallback behind shared(), which only the root calls.
    // Never destroyed: it must outlive every static that might still read a setting. Queued
    // writes are saved when the app quits instead.
    static OrviaPreferences *const fallback = [] {
        // The app's configuration folder, its secrets beside it.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        auto *preferences = new OrviaPreferences(Options{
            .folder = folder,
            .secretStore = std::make_shared<SecretStore>(SecretStore::Options{
                .folder = folder,
                .backend = SecretStore::backendFromEnvironment(),
                .clock = &Clock::instance(),
            }),
        });
        if (auto *app = QCoreApplication::instance()) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, &preferences->m_state->context,
                [state = preferences->m_state] { preferences_detail::saveQueuedNow(state); });
        }
        return preferences;
    }();
    return *fallback;
}

void OrviaPreferences::setShared(OrviaPreferences *preferences)
{
    preferences_detail::s_installedShared = preferences;
}

QCoro::Task<> OrviaPreferences::init()
{
    return preferences_detail::openStore(m_state);
}

bool OrviaPreferences::isInitialised() const
{
    return m_state->opened;
}

QCoro::Task<bool> OrviaPreferences::forgetSignInsOnThisComputer()
{
    m_state->requireOpened();
    m_state->secrets->setRememberOnThisComputer(false);
    return setBool(PreferenceKeys::SecretsRememberOnThisComputer, false);
}

StartUpNotices OrviaPreferences::takeStartUpNotices()
{
    return std::exchange(m_state->notices, StartUpNotices{});
}

QCoro::Task<bool> OrviaPreferences::flush()
{
    return preferences_detail::awaitAllPersisted(m_state);
}

QString OrviaPreferences::folder() const
{
    return m_state->folder;
}

QString OrviaPreferences::filePath() const
{
    return m_state->filePath();
}

std::optional<QString> OrviaPreferences::getString(const QString &key) const
{
    return m_state->read<QString>(key);
}

QCoro::Task<bool> OrviaPreferences::setString(QString key, QString value)
{
    return preferences_detail::awaitPersisted(
        m_state, std::move(key), PreferenceValue(std::move(value)));
}

bool OrviaPreferences::getBool(const QString &key, bool defaultValue) const
{
    return m_state->read<bool>(key).value_or(defaultValue);
}

QCoro::Task<bool> OrviaPreferences::setBool(QString key, bool value)
{
    return preferences_detail::awaitPersisted(m_state, std::move(key), PreferenceValue(value));
}

qint64 OrviaPreferences::getInt(const QString &key, qint64 defaultValue) const
{
    return m_state->read<qint64>(key).value_or(defaultValue);
}

QCoro::Task<bool> OrviaPreferences::setInt(QString key, qint64 value)
{
    return preferences_detail::awaitPersisted(m_state, std::move(key), PreferenceValue(value));
}

QCoro::Task<bool> OrviaPreferences::remove(QString key)
{
    return preferences_detail::awaitPersisted(m_state, std::move(key), std::nullopt);
}

bool OrviaPreferences::containsKey(const QString &key) const
{
    m_state->requireOpened();
    return m_state->values.contains(key);
}

QCoro::Task<QString> OrviaPreferences::getAccessToken()
{
    return preferences_detail::readAccessToken(m_state);
}

QCoro::Task<bool> OrviaPreferences::setAccessToken(QString token)
{
    return preferences_detail::writeAccessToken(m_state, std::move(token));
}

QCoro::Task<bool> OrviaPreferences::clearTokens()
{
    return preferences_detail::removeTokens(m_state);
}

QCoro::Task<QString> OrviaPreferences::getOrCreateLocalPlaybackDeviceId()
{
    return preferences_detail::localPlaybackDeviceId(m_state);
}

QCoro::Task<> ignoreWriteResult(QCoro::Task<bool> write)
{
    try {
        co_await write;
    } catch (const std::exception &) {
        // Nobody waits for these writes; the store already logged a failed save.
    }
}

QCoro::Task<bool> bothPersisted(QCoro::Task<bool> first, QCoro::Task<bool> second)
{
    const bool firstSaved = co_await first;
    const bool secondSaved = co_await second;
    co_return firstSaved &&secondSaved;
}

} // namespace orvia
