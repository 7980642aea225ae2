#include "core/event_controller.h"
#include "core/preference_keys.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app/start_up_notice.h"
#include "orvia_one/core/display/app_translations.h"
#include "startup_rig.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// What the stores set aside at start-up reaches the user as one dialog over the first screen,
// in the user's language, and only once.
class StartUpNoticeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_translator.load(AppLocale(u"en"_s, u"US"_s));
        QCoreApplication::installTranslator(&m_translator);
    }
    void cleanupTestCase() { QCoreApplication::removeTranslator(&m_translator); }

    void damagedStoresGiveOneDialog_data()
    {
        QTest::addColumn<bool>("damageSettings");
        QTest::addColumn<bool>("damageSecrets");
        QTest::addColumn<QStringList>("paragraphs");

        const QString settings = u"Your settings could not be read"_s;
        const QString secrets = u"Your saved sign-ins"_s;
        QTest::addRow("nothing damaged") << false << false << QStringList{};
        QTest::addRow("settings") << true << false << QStringList{settings};
        QTest::addRow("secrets") << false << true << QStringList{secrets};
        QTest::addRow("both, in one dialog") << true << true << QStringList{settings, secrets};
    }

    void damagedStoresGiveOneDialog()
    {
        QFETCH(bool, damageSettings);
        QFETCH(bool, damageSecrets);
        QFETCH(QStringList, paragraphs);
        StartupRig rig;
        rig.prefs->setString(PreferenceKeys::DeviceOrviaToken, u"dev-TOKEN"_s);
        QVERIFY(rig.prefs.flush());
        if (damageSettings) {
            QFile file(rig.prefs.preferenceFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(R"({"intro.seen": tr)");
        }
        if (damageSecrets)
            QVERIFY(QFile::remove(rig.prefs.secrets().keyFilePath()));
        rig.prefs.restart();

        AppStartUp &startUp = rig.run();
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
        ScriptedConnectivity connectivity;
        OrviaOneLiteApp app(OrviaOneLiteApp::Inputs{
            .dependencies = startUp.dependencies().get(),
            .events = &rig.serviceLocator.get<EventController>(),
            .connectivity = &connectivity,
            .window = nullptr,
            .clock = &rig.clock,
        });
        rig.clock.settle();
        auto *dialogs = qobject_cast<DialogService *>(
            app.rootProperties().value(u"dialogService"_s).value<QObject *>());
        QVERIFY(dialogs);
        QCOMPARE(dialogs->openCount(), paragraphs.isEmpty() ? 0 : 1);
        // The root took the notices: nothing is left for anyone else to show again.
        QCOMPARE(rig.prefs->takeStartUpNotices(), StartUpNotices{});
        if (paragraphs.isEmpty())
            return;

        OrviaDialogRequest *dialog = dialogs->topDialog();
        QCOMPARE(dialog->title(), u"Saved data could not be read"_s);
        QCOMPARE(dialog->confirmText(), u"OK"_s);
        const QStringList shown = dialog->message().split(u"\n\n"_s);
        QCOMPARE(shown.size(), paragraphs.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            QVERIFY2(shown.at(i).startsWith(paragraphs.at(i)), qPrintable(shown.at(i)));

        dialog->confirm();
        rig.clock.settle();
        QCOMPARE(dialogs->openCount(), 0);
    }

    // A locked keyring lost nothing: its paragraph says so, and how to get the sign-ins back.
    void lockedKeyringIsToldApartFromLostSecrets()
    {
        const OrviaDialogOptions locked = startUpNoticeDialog(StartUpNotices{.keyringLocked = true});
        QCOMPARE(locked.title, u"The keyring is locked"_s);
        const QString message = locked.message.value_or(QString());
        QVERIFY2(message.startsWith(u"The login keyring is locked"_s), qPrintable(message));
        QVERIFY(message.contains(u"restart"_s));
        const OrviaDialogOptions both = startUpNoticeDialog(
            StartUpNotices{.secretsReset = true, .keyringLocked = true});
        QCOMPARE(both.message.value_or(QString()).split(u"\n\n"_s).size(), 2);
        // Something was lost beside it: the title says so.
        QCOMPARE(both.title, u"Saved data could not be read"_s);
    }

private:
    AppTranslator m_translator;
};

ORVIA_TEST(StartUpNoticeTest)

} // namespace orvia::test

#include "start_up_notice_test.moc"
