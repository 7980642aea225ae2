#include "captured_log.h"
#include "core/orvia_preferences.h"
#include "core/owner_only_file.h"
#include "core/preference_keys.h"
#include "core/secret_store.h"
#include "core/secret_store_file.h"
#include "fake_clock.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <utility>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace secret_store_test_detail {

int fileMode(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A keyring that answers at once from memory, is gone, refuses, or never answers.
class FakeKeyring final : public SecretKeyring
{
public:
    enum class Mode { Answer, Gone, Silent };
    Mode mode = Mode::Answer;
    // Reads answer, writes fail.
    bool refuseWrites = false;
    // Answers every read and write with this instead (Locked, Failed, NoBackend).
    std::optional<Status> refusal;
    QHash<QString, QByteArray> entries;
    int writes = 0;
    // Every read and write asked of it.
    int calls = 0;

    void read(const QString &entry, QObject *, Callback done) override
    {
        ++calls;
        if (mode == Mode::Silent)
            return;
        if (refusal)
            done({*refusal, {}, u"refused"_s});
        else if (mode == Mode::Gone)
            done({Status::NoBackend, {}, u"gone"_s});
        else if (entries.contains(entry))
            done({Status::Ok, entries.value(entry), {}});
        else
            done({Status::NotFound, {}, {}});
    }

    void write(const QString &entry, const QByteArray &data, QObject *, Callback done) override
    {
        ++calls;
        if (mode == Mode::Silent)
            return;
        if (refusal) {
            done({*refusal, {}, u"refused"_s});
            return;
        }
        if (mode == Mode::Gone || refuseWrites) {
            done({mode == Mode::Gone ? Status::NoBackend : Status::Failed, {}, u"gone"_s});
            return;
        }
        ++writes;
        entries.insert(entry, data);
        done({Status::Ok, {}, {}});
    }
};

// The values of a saved set as the keyring holds it.
SecretStore::Values valuesIn(const QByteArray &entry)
{
    SecretStore::Values values;
    const QJsonObject saved = QJsonDocument::fromJson(entry).object().value(u"values"_s).toObject();
    for (auto it = saved.begin(); it != saved.end(); ++it)
        values.insert(it.key(), it.value().toString());
    return values;
}

QByteArray savedSet(qint64 generation, const SecretStore::Values &values)
{
    QJsonObject saved;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        saved.insert(it.key(), it.value());
    return QJsonDocument(QJsonObject{{u"generation"_s, generation}, {u"values"_s, saved}})
        .toJson(QJsonDocument::Compact);
}

void setWritten(const QString &path, const QDateTime &written)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

const QDateTime DamagedAt(QDate(2025, 3, 1), QTime(8, 15, 30), Qt::UTC);

const SecretStore::Values SampleSecrets{
    {u"tidal.authToken"_s, u"tidal-TOKEN-77"_s}, {u"device.orviaToken"_s, u"dev-TOKEN-42"_s}};

} // namespace secret_store_test_detail

class SecretStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_log.emplace();
    }
    void cleanup() { m_log.reset(); }

    void fileBackendRoundTripsEncryptedAndOwnerOnly()
    {
        const QString folder = m_folder->path() + u"/nested/config"_s;
        {
            SecretStore store(fileOptions(folder));
            QVERIFY(QCoro::waitFor(store.load()).isEmpty());
            // A first start has lost nothing.
            QVERIFY(!store.lostUnreadableSecrets());
            QVERIFY(QCoro::waitFor(store.save(secret_store_test_detail::SampleSecrets)));
            QCOMPARE(secret_store_test_detail::fileMode(store.dataFilePath()), 0600);
            QCOMPARE(secret_store_test_detail::fileMode(store.keyFilePath()), 0600);
            QCOMPARE(secret_store_test_detail::fileMode(folder), 0700);
            QCOMPARE(secret_store_test_detail::readBytes(store.keyFilePath()).size(),
                secret_file::KeySize);
            const QByteArray onDisk = secret_store_test_detail::readBytes(store.dataFilePath());
            QVERIFY(!onDisk.contains("TOKEN"));
            QVERIFY(!onDisk.contains("tidal.authToken"));
        }
        SecretStore reopened(fileOptions(folder));
        QCOMPARE(QCoro::waitFor(reopened.load()), secret_store_test_detail::SampleSecrets);
        QVERIFY(!reopened.lostUnreadableSecrets());
        QVERIFY(m_log->lines().isEmpty());

        // A key with nothing encrypted under it holds nothing to lose either.
        QVERIFY(QFile::remove(reopened.dataFilePath()));
        SecretStore keyOnly(fileOptions(folder));
        QVERIFY(QCoro::waitFor(keyOnly.load()).isEmpty());
        QVERIFY(!keyOnly.lostUnreadableSecrets());
        QVERIFY(m_log->lines().isEmpty());
    }

    void unreadableFileStartsEmptyWithAWarning_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addRow("another key") << 0;
        QTest::addRow("key file missing") << 1;
        QTest::addRow("key of the wrong size") << 2;
        QTest::addRow("a flipped byte") << 3;
        QTest::addRow("truncated") << 4;
        QTest::addRow("not ours at all") << 5;
    }
    void unreadableFileStartsEmptyWithAWarning()
    {
        QFETCH(int, damage);
        SecretStore store(fileOptions(m_folder->path()));
        QVERIFY(QCoro::waitFor(store.save(secret_store_test_detail::SampleSecrets)));
        QByteArray data = secret_store_test_detail::readBytes(store.dataFilePath());
        switch (damage) {
        case 0:
            secret_store_test_detail::writeBytes(store.keyFilePath(), secret_file::newKey());
            break;
        case 1:
            QVERIFY(QFile::remove(store.keyFilePath()));
            break;
        case 2:
            secret_store_test_detail::writeBytes(store.keyFilePath(), "short");
            break;
        case 3:
            data[data.size() / 2] = char(data[data.size() / 2] ^ 0x01);
            break;
        case 4:
            data.chop(20);
            break;
        case 5:
            data = "{\"tidal.authToken\":\"x\"}";
            break;
        }
        if (damage >= 3)
            secret_store_test_detail::writeBytes(store.dataFilePath(), data);
        secret_store_test_detail::setWritten(
            store.dataFilePath(), secret_store_test_detail::DamagedAt);
        const QByteArray key = secret_store_test_detail::readBytes(store.keyFilePath());

        SecretStore reopened(fileOptions(m_folder->path()));
        QVERIFY(QCoro::waitFor(reopened.load()).isEmpty());
        QCOMPARE(m_log->lines().size(), 1);
        QVERIFY(m_log->lines().first().contains(u"[secrets]"_s));
        QVERIFY(reopened.lostUnreadableSecrets());

        // The file is kept as it was, with the key it may still open with, under one stamp.
        const QString dataAside = reopened.dataFilePath() + u".damaged-20250301-081530"_s;
        const QString keyAside = reopened.keyFilePath() + u".damaged-20250301-081530"_s;
        QStringList expected{QFileInfo(dataAside).fileName()};
        if (!key.isEmpty())
            expected.append(QFileInfo(keyAside).fileName());
        QCOMPARE(secret_store_test_detail::filesIn(m_folder->path()), expected);
        QCOMPARE(secret_store_test_detail::readBytes(dataAside), data);
        QCOMPARE(secret_store_test_detail::fileMode(dataAside), 0600);
        if (!key.isEmpty())
            QCOMPARE(secret_store_test_detail::readBytes(keyAside), key);

        // The next save makes a readable file again, with a sound key, beside the copies.
        QVERIFY(QCoro::waitFor(reopened.save({{u"k"_s, u"v"_s}})));
        QCOMPARE(secret_store_test_detail::readBytes(dataAside), data);
        if (!key.isEmpty())
            QCOMPARE(secret_store_test_detail::readBytes(keyAside), key);
        SecretStore third(fileOptions(m_folder->path()));
        QCOMPARE(QCoro::waitFor(third.load()), (SecretStore::Values{{u"k"_s, u"v"_s}}));
        QVERIFY(!third.lostUnreadableSecrets());
    }

    // Another run saving or removing the encrypted file while this one reads it (between the
    // reads of the data and of its key) is no damage: the load takes what the folder holds once
    // the other run is through, loses nothing, sets nothing aside and saves as before.
    void aPairSavedOrRemovedWhileItIsReadIsNoDamage_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::addColumn<SecretStore::Values>("loaded");
        // Its save reached the keyring, and it removes the file: the data first, then the key.
        QTest::addRow("removed by a run that saved to its keyring")
            << true << SecretStore::Values{};
        // It replaces a key of the wrong size, then writes the data under the new one.
        QTest::addRow("saved by a run over a pair whose key was damaged")
            << false << secret_store_test_detail::SampleSecrets;
    }
    void aPairSavedOrRemovedWhileItIsReadIsNoDamage()
    {
        QFETCH(bool, removed);
        QFETCH(SecretStore::Values, loaded);
        QTemporaryDir other;
        {
            SecretStore elsewhere(fileOptions(other.path()));
            QVERIFY(QCoro::waitFor(elsewhere.save(secret_store_test_detail::SampleSecrets)));
        }
        const QString data = m_folder->filePath(u"secrets.bin"_s);
        const QString key = m_folder->filePath(u"secrets.key"_s);
        QVERIFY(QFile::copy(QDir(other.path()).filePath(u"secrets.bin"_s), data));
        QVERIFY(QFile::copy(QDir(other.path()).filePath(u"secrets.key"_s), key));
        if (!removed) {
            // What is there before: a set under a key that was lost since.
            QTemporaryDir earlier;
            SecretStore lost(fileOptions(earlier.path()));
            QVERIFY(QCoro::waitFor(lost.save({{u"k"_s, u"before"_s}})));
            secret_store_test_detail::writeBytes(data,
                secret_store_test_detail::readBytes(
                    QDir(earlier.path()).filePath(u"secrets.bin"_s)));
            secret_store_test_detail::writeBytes(key, "short");
        }
        const auto otherRun = [&] {
            if (removed) {
                QVERIFY(QFile::remove(data));
                QVERIFY(QFile::remove(key));
                return;
            }
            QVERIFY(OwnerOnlyFile::write(key,
                secret_store_test_detail::readBytes(
                    QDir(other.path()).filePath(u"secrets.key"_s))));
            QVERIFY(OwnerOnlyFile::write(data,
                secret_store_test_detail::readBytes(
                    QDir(other.path()).filePath(u"secrets.bin"_s))));
        };
        SecretStore::Options options = fileOptions(m_folder->path());
        bool otherRunDone = false;
        options.readFile = [&](const QString &path, QString *error) {
            std::optional<QByteArray> bytes = OwnerOnlyFile::read(path, error);
            if (path == data && !std::exchange(otherRunDone, true))
                otherRun();
            return bytes;
        };
        SecretStore store(std::move(options));

        QCOMPARE(QCoro::waitFor(store.load()), loaded);
        QVERIFY(otherRunDone);
        QVERIFY(!store.lostUnreadableSecrets());
        QVERIFY(m_log->lines().isEmpty());
        const QStringList left
            = removed ? QStringList{} : QStringList{u"secrets.bin"_s, u"secrets.key"_s};
        QCOMPARE(secret_store_test_detail::filesIn(m_folder->path()), left);

        QVERIFY(QCoro::waitFor(store.save({{u"k"_s, u"v"_s}})));
        SecretStore reopened(fileOptions(m_folder->path()));
        QCOMPARE(QCoro::waitFor(reopened.load()), (SecretStore::Values{{u"k"_s, u"v"_s}}));
    }

    void keyringThatNeverAnswersIsGivenUpAfterTheTimeout()
    {
        FakeClock clock;
        // What an earlier run without a keyring left.
        {
            SecretStore fallback(fileOptions(m_folder->path()));
            QVERIFY(QCoro::waitFor(fallback.save(secret_store_test_detail::SampleSecrets)));
        }
        auto keyring = std::make_unique<secret_store_test_detail::FakeKeyring>();
        keyring->mode = secret_store_test_detail::FakeKeyring::Mode::Silent;
        SecretStore store(keyringOptions(std::move(keyring), &clock));

        auto loading = store.load();
        clock.advance(2'999);
        QVERIFY(!loading.isReady());
        clock.advance(1);
        QVERIFY(loading.isReady());
        QCOMPARE(QCoro::waitFor(std::move(loading)), secret_store_test_detail::SampleSecrets);
        QVERIFY(!store.isUsingKeyring());
        QCOMPARE(m_log->lines().filter(u"keyring is unavailable"_s).size(), 1);

        // The rest of the run saves to the file, without waiting for the keyring again.
        QVERIFY(QCoro::waitFor(store.save({{u"k"_s, u"v"_s}})));
        SecretStore reopened(fileOptions(m_folder->path()));
        QCOMPARE(QCoro::waitFor(reopened.load()), (SecretStore::Values{{u"k"_s, u"v"_s}}));
    }

    void keyringHoldsTheSecretsWhenItAnswers()
    {
        FakeClock clock;
        auto owned = std::make_unique<secret_store_test_detail::FakeKeyring>();
        secret_store_test_detail::FakeKeyring *keyring = owned.get();
        SecretStore store(keyringOptions(std::move(owned), &clock));
        QVERIFY(QCoro::waitFor(store.load()).isEmpty());
        QVERIFY(store.isUsingKeyring());
        QVERIFY(QCoro::waitFor(store.save(secret_store_test_detail::SampleSecrets)));
        QCOMPARE(keyring->writes, 1);
        QVERIFY(!QFile::exists(store.dataFilePath()));
        QVERIFY(!QFile::exists(store.keyFilePath()));

        auto again = std::make_unique<secret_store_test_detail::FakeKeyring>();
        again->entries = keyring->entries;
        SecretStore reopened(keyringOptions(std::move(again), &clock));
        QCOMPARE(QCoro::waitFor(reopened.load()), secret_store_test_detail::SampleSecrets);
        QVERIFY(m_log->lines().isEmpty());
    }

    void newerSetWinsBetweenKeyringAndFile()
    {
        FakeClock clock;
        auto owned = std::make_unique<secret_store_test_detail::FakeKeyring>();
        secret_store_test_detail::FakeKeyring *keyring = owned.get();
        SecretStore store(keyringOptions(std::move(owned), &clock));
        QVERIFY(QCoro::waitFor(store.load()).isEmpty());
        QVERIFY(QCoro::waitFor(store.save({{u"k"_s, u"keyring, first"_s}})));
        // The keyring service goes before the next save, so it lands in the file, one
        // generation later.
        keyring->mode = secret_store_test_detail::FakeKeyring::Mode::Gone;
        QVERIFY(QCoro::waitFor(store.save({{u"k"_s, u"file, second"_s}})));
        QVERIFY(QFile::exists(store.dataFilePath()));
        QCOMPARE(m_log->lines().filter(u"keyring refused"_s).size(), 1);

        auto later = std::make_unique<secret_store_test_detail::FakeKeyring>();
        later->entries = keyring->entries;
        SecretStore reopened(keyringOptions(std::move(later), &clock));
        QCOMPARE(
            QCoro::waitFor(reopened.load()), (SecretStore::Values{{u"k"_s, u"file, second"_s}}));
    }

    void secretsNeverReachTheLog()
    {
        FakeClock clock;
        auto keyring = std::make_unique<secret_store_test_detail::FakeKeyring>();
        keyring->entries.insert(
            u"preferences"_s, "{\"generation\":1,\"values\":{\"a\":\"tidal-TOKEN-77\"");
        SecretStore store(keyringOptions(std::move(keyring), &clock));
        QVERIFY(QCoro::waitFor(store.load()).isEmpty());
        QCOMPARE(m_log->lines().size(), 1);
        QVERIFY(!m_log->lines().join(u'\n').contains(u"TOKEN"_s));
    }

    // The keyring's entry is copied aside before anything is saved over it; while no copy can
    // be made, the run keeps to the encrypted file and leaves the entry as it is.
    void unreadableKeyringEntryIsKeptAside_data()
    {
        QTest::addColumn<bool>("copyRefused");
        QTest::addRow("copied") << false;
        QTest::addRow("copy refused") << true;
    }
    void unreadableKeyringEntryIsKeptAside()
    {
        QFETCH(bool, copyRefused);
        FakeClock clock;
        const QByteArray garbage = "{\"generation\":3,\"values\":[";
        auto owned = std::make_unique<secret_store_test_detail::FakeKeyring>();
        secret_store_test_detail::FakeKeyring *keyring = owned.get();
        keyring->entries.insert(u"preferences"_s, garbage);
        keyring->refuseWrites = copyRefused;
        SecretStore store(keyringOptions(std::move(owned), &clock));
        QVERIFY(QCoro::waitFor(store.load()).isEmpty());
        QVERIFY(store.lostUnreadableSecrets());
        QCOMPARE(m_log->lines().size(), 1);

        const QString aside = u"preferences.damaged-20260115-120000"_s;
        QCOMPARE(keyring->entries.value(aside), copyRefused ? QByteArray() : garbage);
        QCOMPARE(store.isUsingKeyring(), !copyRefused);

        QVERIFY(QCoro::waitFor(store.save({{u"k"_s, u"v"_s}})));
        if (copyRefused) {
            QCOMPARE(keyring->entries.value(u"preferences"_s), garbage);
            QVERIFY(QFile::exists(store.dataFilePath()));
        } else {
            QCOMPARE(keyring->entries.value(aside), garbage);
            QVERIFY(keyring->entries.value(u"preferences"_s) != garbage);
        }
        auto again = std::make_unique<secret_store_test_detail::FakeKeyring>();
        again->entries = keyring->entries;
        SecretStore reopened(keyringOptions(std::move(again), &clock));
        QCOMPARE(QCoro::waitFor(reopened.load()), (SecretStore::Values{{u"k"_s, u"v"_s}}));
        QCOMPARE(reopened.lostUnreadableSecrets(), copyRefused);
    }

    // What the keyring answers the load decides where the run's secrets come from and go to:
    // the file only when there is no keyring at all; a locked or refusing one keeps what it
    // holds and leaves the file as it was.
    void keyringAnswerDecidesWhereSecretsGo_data()
    {
        // -1: the keyring answers with what it holds; else the status it answers instead.
        QTest::addColumn<int>("refusal");
        QTest::addColumn<bool>("fromKeyring");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("savesToFile");
        using Status = SecretKeyring::Status;
        QTest::addRow("holds the set") << -1 << true << false << false;
        QTest::addRow("locked") << int(Status::Locked) << false << true << false;
        QTest::addRow("refusing") << int(Status::Failed) << false << true << false;
        QTest::addRow("no keyring service") << int(Status::NoBackend) << false << false << true;
    }
    void keyringAnswerDecidesWhereSecretsGo()
    {
        QFETCH(int, refusal);
        QFETCH(bool, fromKeyring);
        QFETCH(bool, locked);
        QFETCH(bool, savesToFile);
        FakeClock clock;
        // An earlier run without a keyring left a file; the keyring holds a newer set.
        const SecretStore::Values inFile{{u"k"_s, u"from the file"_s}};
        {
            SecretStore fallback(fileOptions(m_folder->path()));
            QVERIFY(QCoro::waitFor(fallback.save(inFile)));
        }
        const QByteArray fileBefore
            = secret_store_test_detail::readBytes(m_folder->filePath(u"secrets.bin"_s));
        const QByteArray inKeyring
            = secret_store_test_detail::savedSet(5, secret_store_test_detail::SampleSecrets);
        auto owned = std::make_unique<secret_store_test_detail::FakeKeyring>();
        secret_store_test_detail::FakeKeyring *keyring = owned.get();
        keyring->entries.insert(u"preferences"_s, inKeyring);
        if (refusal >= 0)
            keyring->refusal = SecretKeyring::Status(refusal);
        SecretStore store(keyringOptions(std::move(owned), &clock));

        QCOMPARE(QCoro::waitFor(store.load()),
            fromKeyring ? secret_store_test_detail::SampleSecrets : inFile);
        QCOMPARE(store.isKeyringLocked(), locked);
        QCOMPARE(store.isUsingKeyring(), !savesToFile);

        const SecretStore::Values next{{u"k"_s, u"this run"_s}};
        QCOMPARE(QCoro::waitFor(store.save(next)), !locked);
        QCOMPARE(QCoro::waitFor(store.save(next)), !locked);
        QCOMPARE(store.isKeyringLocked(), locked);
        if (locked) {
            // Nothing written anywhere, one warning for the whole run, and the keyring asked
            // once: the load's question.
            QCOMPARE(keyring->calls, 1);
            QCOMPARE(keyring->entries.value(u"preferences"_s), inKeyring);
            QCOMPARE(secret_store_test_detail::readBytes(store.dataFilePath()), fileBefore);
            QCOMPARE(m_log->lines().filter(u"locked or refused"_s).size(), 1);
            return;
        }
        if (savesToFile) {
            QCOMPARE(keyring->entries.value(u"preferences"_s), inKeyring);
            SecretStore reopened(fileOptions(m_folder->path()));
            QCOMPARE(QCoro::waitFor(reopened.load()), next);
        } else {
            QCOMPARE(
                secret_store_test_detail::valuesIn(keyring->entries.value(u"preferences"_s)), next);
            QVERIFY(!QFile::exists(store.dataFilePath()));
        }
    }

    // A run that started on a locked keyring knows only what it changed: once the keyring
    // opens, those changes are carried into what it holds, and the rest is kept.
    void keyringThatOpensLaterGetsOnlyTheRunsChanges()
    {
        FakeClock clock;
        auto owned = std::make_unique<secret_store_test_detail::FakeKeyring>();
        secret_store_test_detail::FakeKeyring *keyring = owned.get();
        keyring->entries.insert(u"preferences"_s,
            secret_store_test_detail::savedSet(
                7, {{u"kept"_s, u"k1"_s}, {u"changed"_s, u"old"_s}, {u"removed"_s, u"r1"_s}}));
        keyring->refusal = SecretKeyring::Status::Locked;
        SecretStore store(keyringOptions(std::move(owned), &clock));
        QVERIFY(QCoro::waitFor(store.load()).isEmpty());
        QVERIFY(store.isKeyringLocked());
        // The run signs in to a service and learns nothing else.
        QVERIFY(!QCoro::waitFor(store.save({{u"added"_s, u"a1"_s}})));

        keyring->refusal.reset();
        // Not asked again at once.
        QVERIFY(!QCoro::waitFor(store.save({{u"added"_s, u"a1"_s}})));
        QCOMPARE(keyring->calls, 1);
        clock.advance(SecretStore::Options{}.keyringRetryInterval);
        QVERIFY(QCoro::waitFor(store.save({{u"added"_s, u"a1"_s}, {u"changed"_s, u"new"_s}})));
        QVERIFY(!store.isKeyringLocked());
        QCOMPARE(secret_store_test_detail::valuesIn(keyring->entries.value(u"preferences"_s)),
            (SecretStore::Values{{u"added"_s, u"a1"_s}, {u"changed"_s, u"new"_s},
                {u"kept"_s, u"k1"_s}, {u"removed"_s, u"r1"_s}}));
        // Later saves still change only what the run changed, removals and going back included.
        QVERIFY(QCoro::waitFor(store.save({{u"changed"_s, u"new"_s}})));
        QVERIFY(QCoro::waitFor(store.save({{u"changed"_s, u"new"_s}, {u"removed"_s, u"r2"_s}})));
        QCOMPARE(secret_store_test_detail::valuesIn(keyring->entries.value(u"preferences"_s)),
            (SecretStore::Values{
                {u"changed"_s, u"new"_s}, {u"kept"_s, u"k1"_s}, {u"removed"_s, u"r2"_s}}));
        QVERIFY(!QFile::exists(store.dataFilePath()));

        // The next run reads it whole.
        auto again = std::make_unique<secret_store_test_detail::FakeKeyring>();
        again->entries = keyring->entries;
        SecretStore reopened(keyringOptions(std::move(again), &clock));
        QCOMPARE(QCoro::waitFor(reopened.load()).value(u"kept"_s), u"k1"_s);
    }

    // A keyring that locks during the run keeps its last set; the run's secrets wait in memory
    // and reach it with the next save after it opens.
    void keyringThatLocksDuringTheRunIsNotReplacedByTheFile()
    {
        FakeClock clock;
        auto owned = std::make_unique<secret_store_test_detail::FakeKeyring>();
        secret_store_test_detail::FakeKeyring *keyring = owned.get();
        SecretStore store(keyringOptions(std::move(owned), &clock));
        QVERIFY(QCoro::waitFor(store.load()).isEmpty());
        QVERIFY(QCoro::waitFor(store.save({{u"k"_s, u"first"_s}})));
        keyring->refusal = SecretKeyring::Status::Locked;
        QVERIFY(!QCoro::waitFor(store.save({{u"k"_s, u"second"_s}})));
        QVERIFY(!QFile::exists(store.dataFilePath()));
        QCOMPARE(secret_store_test_detail::valuesIn(keyring->entries.value(u"preferences"_s)),
            (SecretStore::Values{{u"k"_s, u"first"_s}}));
        keyring->refusal.reset();
        clock.advance(SecretStore::Options{}.keyringRetryInterval);
        QVERIFY(QCoro::waitFor(store.save({{u"k"_s, u"second"_s}})));
        QCOMPARE(secret_store_test_detail::valuesIn(keyring->entries.value(u"preferences"_s)),
            (SecretStore::Values{{u"k"_s, u"second"_s}}));
        QVERIFY(store.isUsingKeyring());
    }

    // Without a keyring service the user is told once per profile that the sign-ins are kept
    // in the encrypted file; choosing not to remember them removes the file and keeps them in
    // memory for the session, and later starts neither read nor write one.
    void fileFallbackIsToldOnceAndCanBeForgotten()
    {
        FakeClock clock;
        const QString token = PreferenceKeys::DeviceOrviaToken.name();
        auto open = [&] {
            auto keyring = std::make_unique<secret_store_test_detail::FakeKeyring>();
            keyring->mode = secret_store_test_detail::FakeKeyring::Mode::Gone;
            auto prefs = std::make_unique<OrviaPreferences>(
                OrviaPreferences::Options{.folder = m_folder->path(),
                    .secretStore
                    = std::make_shared<SecretStore>(keyringOptions(std::move(keyring), &clock))});
            QCoro::waitFor(prefs->init());
            return prefs;
        };
        {
            std::unique_ptr<OrviaPreferences> first = open();
            QVERIFY(first->takeStartUpNotices().secretsInFile);
            QVERIFY(QCoro::waitFor(first->setString(token, u"dev-TOKEN"_s)));
            QVERIFY(QFile::exists(m_folder->filePath(u"secrets.bin"_s)));
        }
        {
            // Said once: the next start of the same profile is quiet, and keeps the file.
            std::unique_ptr<OrviaPreferences> second = open();
            QCOMPARE(second->takeStartUpNotices(), StartUpNotices{});
            QCOMPARE(second->getString(token), u"dev-TOKEN"_s);

            QVERIFY(QCoro::waitFor(second->forgetSignInsOnThisComputer()));
            QVERIFY(!QFile::exists(m_folder->filePath(u"secrets.bin"_s)));
            QVERIFY(!QFile::exists(m_folder->filePath(u"secrets.key"_s)));
            // The session keeps what it holds, and a sign-in made now is not written down.
            QCOMPARE(second->getString(token), u"dev-TOKEN"_s);
            QVERIFY(QCoro::waitFor(second->setString(token, u"dev-TOKEN-2"_s)));
            QCOMPARE(second->getString(token), u"dev-TOKEN-2"_s);
            QVERIFY(QCoro::waitFor(second->flush()));
            QVERIFY(!QFile::exists(m_folder->filePath(u"secrets.bin"_s)));
        }
        std::unique_ptr<OrviaPreferences> third = open();
        QCOMPARE(third->takeStartUpNotices(), StartUpNotices{});
        QVERIFY(!third->getString(token));
        QVERIFY(!third->getBool(PreferenceKeys::SecretsRememberOnThisComputer, true));
        QVERIFY(QCoro::waitFor(third->setString(token, u"dev-TOKEN-3"_s)));
        QVERIFY(!QFile::exists(m_folder->filePath(u"secrets.bin"_s)));
        // Nothing of it reached the settings file.
        QVERIFY(!secret_store_test_detail::readBytes(m_folder->filePath(u"preferences.json"_s))
                     .contains("dev-TOKEN"));
    }

    // A keyring that answers is no fallback: nothing to tell.
    void keyringThatAnswersIsNotAFallback()
    {
        FakeClock clock;
        SecretStore store(
            keyringOptions(std::make_unique<secret_store_test_detail::FakeKeyring>(), &clock));
        (void)QCoro::waitFor(store.load());
        QVERIFY(!store.fellBackToFile());
        SecretStore file(fileOptions(m_folder->path()));
        (void)QCoro::waitFor(file.load());
        QVERIFY(!file.fellBackToFile());
    }

    void backendComesFromTheEnvironment()
    {
        qputenv("ORVIA_SECRET_STORE", "file");
        QCOMPARE(SecretStore::backendFromEnvironment(), SecretStore::Backend::EncryptedFile);
        qputenv("ORVIA_SECRET_STORE", "keyring");
        QCOMPARE(SecretStore::backendFromEnvironment(), SecretStore::Backend::Automatic);
        qunsetenv("ORVIA_SECRET_STORE");
    }

private:
    SecretStore::Options fileOptions(const QString &folder)
    {
        return {.folder = folder,
            .backend = SecretStore::Backend::EncryptedFile,
            .clock = &m_fileClock};
    }
    SecretStore::Options keyringOptions(std::unique_ptr<SecretKeyring> keyring, Clock *clock) const
    {
        return {.folder = m_folder->path(),
            .backend = SecretStore::Backend::Automatic,
            .keyring = std::move(keyring),
            .keyringTimeout = std::chrono::seconds(3),
            .clock = clock};
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    // The encrypted file never asks it; the keyring cases bring their own.
    FakeClock m_fileClock;
    std::optional<CapturedLog> m_log;
};

} // namespace orvia::test

using orvia::test::SecretStoreTest;
ORVIA_TEST(SecretStoreTest)
#include "secret_store_test.moc"
