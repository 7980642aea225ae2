#include "captured_log.h"
#include "core/clock.h"
#include "core/orvia_preferences.h"
#include "core/preference_keys.h"
#include "core/secret_store.h"
#include "fakes/fake_secret_service.h"
#include "required_tool.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace secret_keyring_test_detail {

const QString Service = u"OrviaOne"_s;
const QString Entry = u"preferences"_s;
// What QtKeychain's libsecret backend files a binary entry under.
const QMap<QString, QString> EntryAttributes{{u"user"_s, Entry}, {u"server"_s, Service},
    {u"type"_s, u"base64"_s}, {u"xdg:schema"_s, u"org.qt.keychain"_s}};
// The desktop environment variables that steer QtKeychain away from libsecret.
const QList<QByteArray> DesktopVariables{"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
    "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION", "KDE_SESSION_VERSION"};

QByteArray savedSet(qint64 generation, const QJsonObject &values)
{
    return QJsonDocument(QJsonObject{{u"generation"_s, generation}, {u"values"_s, values}})
        .toJson(QJsonDocument::Compact);
}

QJsonObject valuesIn(const QByteArray &base64Entry)
{
    return QJsonDocument::fromJson(QByteArray::fromBase64(base64Entry))
        .object()
        .value(u"values"_s)
        .toObject();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs one keyring call to its answer (a real peer on a real bus: real time).
template<typename Start>
std::optional<SecretKeyring::Reply> answerOf(Start start)
{
    QObject context;
    std::optional<SecretKeyring::Reply> answer;
    start(&context, [&answer](SecretKeyring::Reply reply) { answer = std::move(reply); });
    (void)QTest::qWaitFor([&answer] { return answer.has_value(); }, 20'000);
    return answer;
}

} // namespace secret_keyring_test_detail

using namespace secret_keyring_test_detail;

// The desktop keyring as the app reaches it, QtKeychain over libsecret, against a fake Secret
// Service on a bus of the test's own.
class SecretKeyringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLibrary libsecret(u"secret-1"_s, 0);
        if (!libsecret.load())
            ORVIA_REQUIRE_TOOL(u"libsecret (libsecret-1-0) is not installed"_s);
        m_service = std::make_unique<FakeSecretService>();
        if (m_service->failure() == u"dbus-daemon is not installed"_s)
            ORVIA_REQUIRE_TOOL(m_service->failure());
        QVERIFY2(m_service->failure().isEmpty(), qPrintable(m_service->failure()));
        for (const QByteArray &name : DesktopVariables) {
            if (qEnvironmentVariableIsSet(name.constData()))
                m_desktop.insert(name, qgetenv(name.constData()));
            qunsetenv(name.constData());
        }
        m_service->becomeTheSessionBus();
        m_keyring = SecretKeyring::desktop(Service);
    }
    void cleanupTestCase()
    {
        m_keyring.reset();
        m_service.reset();
        for (auto it = m_desktop.cbegin(); it != m_desktop.cend(); ++it)
            qputenv(it.key().constData(), it.value());
    }
    void init() { m_service->clear(); }

    // Locked is not "nothing stored": libsecret answers a dismissed unlock with no value and no
    // error, which QtKeychain reports as EntryNotFound.
    void readTellsLockedFromNotFound_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<FakeSecretService::UnlockAnswer>("unlock");
        QTest::addColumn<SecretKeyring::Status>("expected");
        using Status = SecretKeyring::Status;
        const auto dismissed = FakeSecretService::UnlockAnswer::DismissedPrompt;
        const auto refused = FakeSecretService::UnlockAnswer::IsLockedError;
        QTest::addRow("open, holds it") << true << true << false << dismissed << Status::Ok;
        QTest::addRow("open, nothing stored")
            << true << false << false << dismissed << Status::NotFound;
        QTest::addRow("locked, unlock prompt dismissed")
            << true << true << true << dismissed << Status::Locked;
        QTest::addRow("locked, unlock refused")
            << true << true << true << refused << Status::Locked;
        QTest::addRow("locked, nothing stored")
            << true << false << true << dismissed << Status::NotFound;
        QTest::addRow("no keyring service")
            << false << false << false << dismissed << Status::NoBackend;
    }
    void readTellsLockedFromNotFound()
    {
        QFETCH(bool, offered);
        QFETCH(bool, stored);
        QFETCH(bool, locked);
        QFETCH(FakeSecretService::UnlockAnswer, unlock);
        QFETCH(SecretKeyring::Status, expected);
        const QByteArray data = savedSet(3, {{u"device.orviaToken"_s, u"dev-TOKEN-42"_s}});
        if (stored)
            m_service->addItem(EntryAttributes, data.toBase64());
        m_service->setLocked(locked);
        m_service->setUnlockAnswer(unlock);
        m_service->setOffered(offered);

        const auto reply = answerOf([this](QObject *context, SecretKeyring::Callback done) {
            m_keyring->read(Entry, context, std::move(done));
        });
        QVERIFY2(reply, "the keyring did not answer");
        QCOMPARE(reply->status, expected);
        QCOMPARE(reply->data, expected == SecretKeyring::Status::Ok ? data : QByteArray());
        if (locked && stored)
            QVERIFY2(m_service->calls().contains(u"org.freedesktop.Secret.Service.Unlock"_s),
                qPrintable(m_service->calls().join(u", "_s)));
    }

    void writeReachesAnOpenKeyringOnly_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addRow("open") << false;
        QTest::addRow("locked") << true;
    }
    void writeReachesAnOpenKeyringOnly()
    {
        QFETCH(bool, locked);
        const QByteArray before = savedSet(1, {}).toBase64();
        m_service->addItem(EntryAttributes, before);
        m_service->setLocked(locked);
        const QByteArray data = savedSet(2, {{u"k"_s, u"v"_s}});

        const auto written = answerOf([&](QObject *context, SecretKeyring::Callback done) {
            m_keyring->write(Entry, data, context, std::move(done));
        });
        QVERIFY2(written, "the keyring did not answer");
        QCOMPARE(
            written->status, locked ? SecretKeyring::Status::Locked : SecretKeyring::Status::Ok);
        QCOMPARE(m_service->itemCount(), 1);
        QCOMPARE(m_service->secretOf(Entry, Service), locked ? before : data.toBase64());
        if (locked)
            return;
        const auto read = answerOf([this](QObject *context, SecretKeyring::Callback done) {
            m_keyring->read(Entry, context, std::move(done));
        });
        QVERIFY(read);
        QCOMPARE(read->status, SecretKeyring::Status::Ok);
        QCOMPARE(read->data, data);
    }

    // The whole way from the keyring to the start-up notice: a locked keyring is said once,
    // its sign-ins and the encrypted file stay as they were while it is locked, and the run's
    // sign-in reaches the keyring, beside what it held, once it opens.
    void lockedKeyringAtStartIsToldOnceAndKeptWhole()
    {
        CapturedLog log;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A set an earlier run without a keyring left in the encrypted file.
        {
            SecretStore fallback({.folder = folder.path(),
                .backend = SecretStore::Backend::EncryptedFile,
                .clock = &Clock::instance()});
            QVERIFY(QCoro::waitFor(fallback.save({{u"services.accessToken"_s, u"old"_s}})));
        }
        const QString dataFile = folder.filePath(u"secrets.bin"_s);
        const QByteArray fileBefore = readBytes(dataFile);
        QVERIFY(!fileBefore.isEmpty());
        const QByteArray inKeyring
            = savedSet(4, {{u"tidal.authToken"_s, u"tidal-TOKEN-77"_s}}).toBase64();
        m_service->addItem(EntryAttributes, inKeyring);
        m_service->setLocked(true);

        // Asked again at every save: the unlock below is seen without waiting minutes.
        auto secrets = desktopSecrets(folder.path(), std::chrono::milliseconds(0));
        OrviaPreferences prefs({.folder = folder.path(), .secretStore = secrets});
        QCoro::waitFor(prefs.init());
        QCOMPARE(prefs.takeStartUpNotices(), (StartUpNotices{.keyringLocked = true}));
        QCOMPARE(prefs.takeStartUpNotices(), StartUpNotices{});

        QVERIFY(!QCoro::waitFor(prefs.setString(PreferenceKeys::DeviceOrviaToken, u"dev-NEW"_s)));
        QCOMPARE(readBytes(dataFile), fileBefore);
        QCOMPARE(m_service->secretOf(Entry, Service), inKeyring);
        QCOMPARE(log.lines().filter(u"locked or refused"_s).size(), 1);
        QVERIFY(!log.lines().join(u'\n').contains(u"TOKEN"_s));

        m_service->setLocked(false);
        QVERIFY(QCoro::waitFor(prefs.setString(PreferenceKeys::DeviceOrviaToken, u"dev-NEW"_s)));
        const QJsonObject saved = valuesIn(m_service->secretOf(Entry, Service));
        QCOMPARE(saved.value(u"tidal.authToken"_s).toString(), u"tidal-TOKEN-77"_s);
        QCOMPARE(saved.value(u"device.orviaToken"_s).toString(), u"dev-NEW"_s);
        QVERIFY(!secrets->isKeyringLocked());
        // The file's set was older than the keyring's and is in the keyring now.
        QVERIFY(!QFile::exists(dataFile));
    }

    // No Secret Service on the bus: the opening says once that the sign-ins go to the
    // encrypted file, and the next start of the same profile says nothing.
    void noSecretServiceIsToldOncePerProfile()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        m_service->setOffered(false);
        const auto restore = qScopeGuard([this] { m_service->setOffered(true); });
        const QList<bool> told{true, false};
        for (const bool expected : told) {
            CapturedLog log;
            auto secrets = desktopSecrets(folder.path());
            OrviaPreferences prefs({.folder = folder.path(), .secretStore = secrets});
            QCoro::waitFor(prefs.init());
            QVERIFY(secrets->fellBackToFile());
            QCOMPARE(prefs.takeStartUpNotices(), (StartUpNotices{.secretsInFile = expected}));
            QVERIFY(QCoro::waitFor(prefs.setString(PreferenceKeys::DeviceOrviaToken, u"dev-1"_s)));
            QVERIFY(QCoro::waitFor(prefs.flush()));
            QVERIFY(QFile::exists(folder.filePath(u"secrets.bin"_s)));
        }
    }

private:
    // The app's secret store in `folder`, over the desktop keyring; a keyring found shut is
    // asked again no sooner than `retry` later.
    static std::shared_ptr<SecretStore> desktopSecrets(
        const QString &folder, std::chrono::milliseconds retry = std::chrono::minutes(5))
    {
        return std::make_shared<SecretStore>(SecretStore::Options{
            .folder = folder,
            .backend = SecretStore::Backend::Automatic,
            .keyring = SecretKeyring::desktop(Service),
            .keyringRetryInterval = retry,
            .clock = &Clock::instance(),
        });
    }

    std::unique_ptr<FakeSecretService> m_service;
    std::unique_ptr<SecretKeyring> m_keyring;
    QMap<QByteArray, QByteArray> m_desktop;
};

} // namespace orvia::test

using orvia::test::SecretKeyringTest;
ORVIA_TEST(SecretKeyringTest)
#include "secret_keyring_test.moc"
