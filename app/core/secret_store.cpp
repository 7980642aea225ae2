#include "core/secret_store.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/json.h"
#include "core/logging.h"
#include "core/owner_only_file.h"
#include "core/secret_store_file.h"
#include "core/settings_file_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

struct SecretStore::State
{
    QString folder;
    Backend backend = Backend::Automatic;
    std::unique_ptr<SecretKeyring> keyring;
    QString keyringEntry;
    std::chrono::milliseconds keyringTimeout{0};
    Clock *clock = nullptr;
    OwnerOnlyFile::Reader readFile;

    // Cleared for the rest of the run once the keyring failed or did not answer in time.
    bool useKeyring = true;
    // The user chose not to remember the secrets on this computer: nothing is persisted.
    bool memoryOnly = false;
    // The newest generation seen; every save writes the next one.
    qint64 generation = 0;
    // The last load found a saved set it could not read.
    bool lostUnreadable = false;
    // An unreadable file that could not be set aside: it is neither written over nor removed.
    bool keepFileAsIs = false;
    // The keyring was locked or refusing when last asked, and when that was (monotonic).
    bool keyringLocked = false;
    std::chrono::milliseconds lockedAskedAt{0};
    std::chrono::milliseconds keyringRetryInterval{0};
    // Set when the load could not read the keyring: the set the rest of the app last saw (the
    // load's answer, then each saved one). Every save then carries only its changes from this
    // set into what the keyring holds, so what this run never read is kept.
    std::optional<Values> mergeBase;
    // What the keyring holds, once read or written after a locked load (the newer of it and
    // the file then).
    std::optional<Values> keyringValues;
    // The file's set when the load found the keyring locked; it is not written meanwhile.
    Values fileValuesAtLoad;
    qint64 fileGenerationAtLoad = 0;
    // Keyring answers and time-outs are delivered here; dies with the last task that needs it.
    QObject context;

    [[nodiscard]] QString dataPath() const { return QDir(folder).filePath(u"secrets.bin"_s); }
    [[nodiscard]] QString keyPath() const { return QDir(folder).filePath(u"secrets.key"_s); }
};

namespace {
namespace ORVIA_UNIT {

using settings_file_text::SecretSet;

// A saved set the store cannot read is never written over: a new key and a fresh file would
// lose the streamer's token and every sign-in for good, while the old ones may still be
// recovered (a key restored from a backup). The file moves aside with its key, named alike.
void setUnreadableFileAside(SecretStore::State &state, const QString &why, const QString &detail)
{
    const QString stamp = OwnerOnlyFile::modificationStamp(state.dataPath());
    QString error;
    const QString aside = OwnerOnlyFile::setAside(state.dataPath(), stamp, &error);
    if (aside.isEmpty() && !QFileInfo::exists(state.dataPath())) {
        // Removed meanwhile by whoever wrote it (a run that saved to the keyring): nothing is
        // there to lose or to keep.
        return;
    }
    state.lostUnreadable = true;
    if (aside.isEmpty()) {
        state.keepFileAsIs = true;
        Logging::w(u"[secrets] the encrypted secrets %1 and cannot be set aside (%2); leaving "
                   u"them as they are and starting without them"_s.arg(why, error),
            detail);
        return;
    }
    if (QFileInfo::exists(state.keyPath()))
        (void)OwnerOnlyFile::setAside(state.keyPath(), stamp);
    Logging::w(
        u"[secrets] the encrypted secrets %1; kept them as %2 and starting without them"_s.arg(
            why, QFileInfo(aside).fileName()),
        detail);
}

// The encrypted file and its key as one reading of the folder. The key's bytes are wiped when
// the reading goes.
struct FileReading
{
    std::optional<QByteArray> data;
    QString dataError;
    std::optional<QByteArray> key;

    FileReading() = default;
    FileReading(FileReading &&) = default;
    FileReading &operator=(FileReading &&) = default;
    ~FileReading()
    {
        if (key)
            secret_file::wipe(*key);
    }
    bool operator==(const FileReading &) const = default;
};

// What one reading holds: its set (an empty one for no file), or why it cannot be read.
struct FileSetOutcome
{
    std::optional<SecretSet> set;
    QString why;
    QString detail;
};

FileSetOutcome openFilePair(const FileReading &reading)
{
    if (!reading.dataError.isEmpty())
        return {.set = std::nullopt, .why = u"cannot be read"_s, .detail = reading.dataError};
    if (!reading.data)
        return {.set = SecretSet{}, .why = {}, .detail = {}};
    if (!reading.key)
        return {.set = std::nullopt, .why = u"have no key"_s, .detail = {}};
    std::optional<QByteArray> plain = secret_file::decrypt(*reading.key, *reading.data);
    if (!plain) {
        return {.set = std::nullopt,
            .why = u"are damaged or were not made with this key"_s,
            .detail = {}};
    }
    std::optional<SecretSet> set = settings_file_text::decodeSecretSet(*plain);
    secret_file::wipe(*plain);
    if (!set)
        return {.set = std::nullopt, .why = u"hold no readable set"_s, .detail = {}};
    return {.set = std::move(set), .why = {}, .detail = {}};
}

// The set of the encrypted file: none when there is no file, and none (the file set aside)
// when it cannot be read.
SecretSet readFileSet(SecretStore::State &state)
{
    // A save replaces the key before the data, a removal takes the data before the key, each
    // file whole. Another process doing either between the reads of the two files leaves a
    // reading that does not open though the folder holds a sound pair (or none) right after:
    // a pair that does not open is read again, and only one that reads the same twice is
    // unreadable.
    const FileReading reading = OwnerOnlyFile::readSteady(
        [&state] {
            FileReading read;
            read.data = state.readFile(state.dataPath(), &read.dataError);
            if (read.data)
                read.key = state.readFile(state.keyPath(), nullptr);
            return read;
        },
        [](const FileReading &read) { return openFilePair(read).set.has_value(); });
    FileSetOutcome outcome = openFilePair(reading);
    if (outcome.set)
        return std::move(*outcome.set);
    setUnreadableFileAside(state, outcome.why, outcome.detail);
    return {};
}

bool writeFileSet(const SecretStore::State &state, QByteArray plain)
{
    if (state.keepFileAsIs) {
        secret_file::wipe(plain);
        Logging::w(u"[secrets] not saving: the unreadable encrypted secrets are in the way"_s);
        return false;
    }
    QByteArray key = OwnerOnlyFile::read(state.keyPath()).value_or(QByteArray());
    QString error;
    if (key.size() != secret_file::KeySize) {
        // No key yet, or a damaged one: what it protected cannot be read anyway.
        secret_file::wipe(key);
        key = secret_file::newKey();
        if (key.isEmpty() || !OwnerOnlyFile::write(state.keyPath(), key, &error)) {
            secret_file::wipe(key);
            secret_file::wipe(plain);
            Logging::w(u"[secrets] cannot create the key of the encrypted secrets"_s, error);
            return false;
        }
    }
    const QByteArray cipher = secret_file::encrypt(key, plain);
    secret_file::wipe(key);
    secret_file::wipe(plain);
    if (cipher.isEmpty()) {
        Logging::w(u"[secrets] cannot encrypt the secrets"_s);
        return false;
    }
    if (!OwnerOnlyFile::write(state.dataPath(), cipher, &error)) {
        Logging::w(u"[secrets] cannot save the encrypted secrets"_s, error);
        return false;
    }
    return true;
}

void removeFileSet(const SecretStore::State &state)
{
    if (state.keepFileAsIs)
        return;
    QFile::remove(state.dataPath());
    QFile::remove(state.keyPath());
}

// Starts the keyring call; `answer` gets its reply, or NoBackend once the time-out passes: a
// keyring that does not answer at all is treated as none.
TimerHandle startKeyringCall(SecretStore::State &state, const QString &entry,
    const std::optional<QByteArray> &dataToWrite, const Completer<SecretKeyring::Reply> &answer)
{
    TimerHandle timeout = state.clock->singleShot(state.keyringTimeout, &state.context, [answer] {
        answer.safeComplete({SecretKeyring::Status::NoBackend, {}, u"no answer in time"_s});
    });
    auto done = [answer](SecretKeyring::Reply reply) { answer.safeComplete(std::move(reply)); };
    if (dataToWrite)
        state.keyring->write(entry, *dataToWrite, &state.context, std::move(done));
    else
        state.keyring->read(entry, &state.context, std::move(done));
    return timeout;
}

QCoro::Task<SecretKeyring::Reply> askKeyring(std::shared_ptr<SecretStore::State> state,
    std::optional<QByteArray> dataToWrite, QString entry = {})
{
    const Completer<SecretKeyring::Reply> answer;
    const TimerHandle timeout = startKeyringCall(
        *state, entry.isEmpty() ? state->keyringEntry : entry, dataToWrite, answer);
    try {
        co_return co_await answer.future();
    } catch (const std::exception &error) {
        // Only an abandoned answer lands here: the clock went away before the time-out.
        co_return SecretKeyring::Reply{
            SecretKeyring::Status::NoBackend, {}, Logging::describe(error)};
    }
}

// The keyring entry's counterpart of setUnreadableFileAside: its bytes are copied to an entry
// of their own before anything is saved over it. While no copy exists, this run keeps to the
// encrypted file and leaves the entry alone.
QCoro::Task<> setUnreadableEntryAside(std::shared_ptr<SecretStore::State> state, QByteArray data)
{
    state->lostUnreadable = true;
    const QString aside = state->keyringEntry + u".damaged-"_s
        + state->clock->now().toUTC().toString(u"yyyyMMdd-HHmmss"_s);
    QCoro::Task<SecretKeyring::Reply> copying
        = askKeyring(state, std::optional<QByteArray>(std::move(data)), aside);
    const SecretKeyring::Reply reply = co_await std::move(copying);
    if (reply.status != SecretKeyring::Status::Ok) {
        state->useKeyring = false;
        Logging::w(u"[secrets] the keyring entry holds no readable set and cannot be copied "
                   u"aside; leaving it as it is and using the encrypted file for this run"_s,
            reply.error);
        co_return;
    }
    Logging::w(u"[secrets] the keyring entry holds no readable set; kept it as %1 and starting "
               u"without it"_s.arg(aside));
}

bool isRefusal(SecretKeyring::Status status)
{
    return status == SecretKeyring::Status::Locked || status == SecretKeyring::Status::Failed;
}

// Logged when the keyring turns locked, not at every save while it stays so.
void noteKeyringLocked(SecretStore::State &state, const QString &what, const QString &error)
{
    if (!state.keyringLocked)
        Logging::w(u"[secrets] the keyring is locked or refused access; "_s + what, error);
    state.keyringLocked = true;
    state.lockedAskedAt = state.clock->monotonicNow();
}

// A keyring found shut a moment ago is not asked again yet: every ask may put its unlock
// prompt on screen, and a run saves often.
bool keyringShutRecently(const SecretStore::State &state)
{
    return state.keyringLocked
        && state.clock->monotonicNow() - state.lockedAskedAt < state.keyringRetryInterval;
}

// The set in a keyring answer of Ok or NotFound; an entry of garbage is set aside first.
QCoro::Task<SecretSet> keyringSetOf(
    std::shared_ptr<SecretStore::State> state, SecretKeyring::Reply reply)
{
    if (reply.status != SecretKeyring::Status::Ok)
        co_return SecretSet{};
    if (auto decoded = settings_file_text::decodeSecretSet(reply.data))
        co_return std::move(*decoded);
    QCoro::Task<> settingAside = setUnreadableEntryAside(state, reply.data);
    co_await std::move(settingAside);
    co_return SecretSet{};
}

// `theirs` with the changes from `base` to `ours`: what `ours` added, changed or removed.
SecretStore::Values mergeChanges(
    const SecretStore::Values &base, const SecretStore::Values &ours, SecretStore::Values theirs)
{
    for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
        if (!base.contains(it.key()) || base.value(it.key()) != it.value())
            theirs.insert(it.key(), it.value());
    }
    for (auto it = base.cbegin(); it != base.cend(); ++it) {
        if (!ours.contains(it.key()))
            theirs.remove(it.key());
    }
    return theirs;
}

QCoro::Task<SecretStore::Values> loadSecrets(std::shared_ptr<SecretStore::State> state)
{
    state->lostUnreadable = false;
    if (state->memoryOnly)
        co_return SecretStore::Values{};
    const SecretSet fromFile = readFileSet(*state);
    if (state->backend == SecretStore::Backend::EncryptedFile || !state->useKeyring) {
        state->generation = std::max(state->generation, fromFile.generation);
        co_return fromFile.values;
    }

    const SecretKeyring::Reply reply = co_await askKeyring(state, std::nullopt);
    if (reply.status == SecretKeyring::Status::NoBackend) {
        Logging::w(u"[secrets] the keyring is unavailable; using the encrypted file for this run"_s,
            reply.error);
        state->useKeyring = false;
        state->generation = std::max(state->generation, fromFile.generation);
        co_return fromFile.values;
    }
    state->generation = std::max(state->generation, fromFile.generation);
    if (isRefusal(reply.status)) {
        // What the keyring holds may be newer than the file: neither is written until it opens.
        state->keyringLocked = false;
        noteKeyringLocked(*state,
            u"starting without the secrets it holds and keeping them as they are"_s, reply.error);
        state->mergeBase = fromFile.values;
        state->keyringValues.reset();
        state->fileValuesAtLoad = fromFile.values;
        state->fileGenerationAtLoad = fromFile.generation;
        co_return fromFile.values;
    }

    state->keyringLocked = false;
    state->mergeBase.reset();
    state->keyringValues.reset();
    const SecretSet fromKeyring = co_await keyringSetOf(state, reply);
    state->generation = std::max(state->generation, fromKeyring.generation);
    // A file newer than the keyring entry was written by a run whose keyring did not answer.
    co_return fromFile.generation > fromKeyring.generation ? fromFile.values : fromKeyring.values;
}

// After a locked load, what the keyring holds is read once before the first save that reaches
// it; false while it stays shut.
QCoro::Task<bool> readWhatTheKeyringHolds(std::shared_ptr<SecretStore::State> state)
{
    if (state->keyringValues)
        co_return true;
    const SecretKeyring::Reply reply = co_await askKeyring(state, std::nullopt);
    if (reply.status != SecretKeyring::Status::Ok
        && reply.status != SecretKeyring::Status::NotFound) {
        noteKeyringLocked(*state, u"keeping this run's secrets in memory"_s, reply.error);
        co_return false;
    }
    const SecretSet fromKeyring = co_await keyringSetOf(state, reply);
    state->generation = std::max(state->generation, fromKeyring.generation);
    state->keyringValues = state->fileGenerationAtLoad > fromKeyring.generation
        ? state->fileValuesAtLoad
        : fromKeyring.values;
    co_return true;
}

QCoro::Task<bool> saveSecrets(std::shared_ptr<SecretStore::State> state, SecretStore::Values values)
{
    if (state->memoryOnly)
        co_return true;
    if (state->backend == SecretStore::Backend::Automatic && state->useKeyring) {
        if (keyringShutRecently(*state))
            co_return false;
        SecretStore::Values toWrite = values;
        if (state->mergeBase) {
            const bool known = co_await readWhatTheKeyringHolds(state);
            if (!known)
                co_return false;
            toWrite = mergeChanges(*state->mergeBase, values, *state->keyringValues);
            // An entry of garbage that could not be copied aside sends the run to the file.
            if (!state->useKeyring)
                co_return writeFileSet(
                    *state, settings_file_text::encodeSecretSet({++state->generation, toWrite}));
        }
        QByteArray plain = settings_file_text::encodeSecretSet({++state->generation, toWrite});
        const SecretKeyring::Reply reply = co_await askKeyring(state, plain);
        secret_file::wipe(plain);
        if (reply.status == SecretKeyring::Status::Ok
            || reply.status == SecretKeyring::Status::NotFound) {
            state->keyringLocked = false;
            if (state->mergeBase) {
                state->mergeBase = std::move(values);
                state->keyringValues = std::move(toWrite);
            }
            removeFileSet(*state);
            co_return true;
        }
        if (isRefusal(reply.status) || state->mergeBase) {
            // The file is never the keyring's stand-in while the keyring is there: the caller
            // still holds the values and the next save brings them again.
            noteKeyringLocked(*state, u"keeping this run's secrets in memory"_s, reply.error);
            co_return false;
        }
        Logging::w(
            u"[secrets] the keyring refused the secrets; using the encrypted file for this run"_s,
            reply.error);
        state->useKeyring = false;
    }
    co_return writeFileSet(
        *state, settings_file_text::encodeSecretSet({++state->generation, std::move(values)}));
}

} // namespace ORVIA_UNIT
} // namespace

SecretStore::SecretStore(Options options) : m_state(std::make_shared<State>())
{
    m_state->folder = std::move(options.folder);
    m_state->backend = options.backend;
    m_state->keyringEntry = std::move(options.keyringEntry);
    m_state->keyringTimeout = options.keyringTimeout;
    m_state->keyringRetryInterval = options.keyringRetryInterval;
    Q_ASSERT(options.clock);
    m_state->clock = options.clock;
    m_state->readFile = options.readFile ? std::move(options.readFile)
                                         : OwnerOnlyFile::Reader(&OwnerOnlyFile::read);
    if (m_state->backend == Backend::Automatic)
        m_state->keyring
            = options.keyring ? std::move(options.keyring) : SecretKeyring::desktop(u"OrviaOne"_s);
    m_state->useKeyring = m_state->backend == Backend::Automatic;
}

SecretStore::~SecretStore() = default;

SecretStore::Backend SecretStore::backendFromEnvironment()
{
    return qEnvironmentVariable("ORVIA_SECRET_STORE") == u"file"_s ? Backend::EncryptedFile
                                                                   : Backend::Automatic;
}

QCoro::Task<SecretStore::Values> SecretStore::load()
{
    return ORVIA_UNIT::loadSecrets(m_state);
}

QCoro::Task<bool> SecretStore::save(Values values)
{
    return ORVIA_UNIT::saveSecrets(m_state, std::move(values));
}

SecretStore::Backend SecretStore::backend() const
{
    return m_state->backend;
}

bool SecretStore::lostUnreadableSecrets() const
{
    return m_state->lostUnreadable;
}

bool SecretStore::isKeyringLocked() const
{
    return m_state->keyringLocked;
}

bool SecretStore::isUsingKeyring() const
{
    return m_state->useKeyring;
}

bool SecretStore::fellBackToFile() const
{
    return m_state->backend == Backend::Automatic && !m_state->useKeyring && !m_state->memoryOnly;
}

void SecretStore::setRememberOnThisComputer(bool remember)
{
    m_state->memoryOnly = !remember;
    if (m_state->memoryOnly)
        ORVIA_UNIT::removeFileSet(*m_state);
}

bool SecretStore::remembersOnThisComputer() const
{
    return !m_state->memoryOnly;
}

QString SecretStore::dataFilePath() const
{
    return m_state->dataPath();
}

QString SecretStore::keyFilePath() const
{
    return m_state->keyPath();
}

} // namespace orvia
