/*
 * Covers the start-up notice from both ends. One test damages preference files on disk, starts the
 * app object over them and reads the dialog from the service in its root properties; the others
 * build the dialog's options from hand-set StartUpNotices flags, or show the dialog and answer it.
 * The flags decide title, paragraphs and buttons, and a blank line joins the paragraphs, which the
 * tests split on to count them. The expected texts are English, so the translator must be
 * installed before the first test runs.
 */
#include "core/event_controller.h"
#include "core/preference_keys.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app/start_up_notice.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "qml_screen_fixture.h"
#include "startup_rig.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"

#include <QCoreApplication>
#include <QCoroTask>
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
        QTest::addColumn<bool>("emptySettings");
        QTest::addColumn<QStringList>("paragraphs");

        const QString settings = u"Your settings could not be read"_s;
        const QString secrets = u"Your saved sign-ins"_s;
        QTest::addRow("nothing damaged") << false << false << false << QStringList{};
        QTest::addRow("settings") << true << false << false << QStringList{settings};
        QTest::addRow("secrets") << false << true << false << QStringList{secrets};
        QTest::addRow("both, in one dialog")
            << true << true << false << QStringList{settings, secrets};
        // A settings file that holds nothing lost nothing: the start is a first one, told
        // nothing.
        QTest::addRow("settings file emptied") << false << false << true << QStringList{};
    }

    void damagedStoresGiveOneDialog()
    {
        QFETCH(bool, damageSettings);
        QFETCH(bool, damageSecrets);
        QFETCH(bool, emptySettings);
        QFETCH(QStringList, paragraphs);
        StartupRig rig;
        // Gives the start something to lose. flush() puts it on disk, as the damage below is done
        // to the files and not to the values in memory.
        rig.prefs->setString(PreferenceKeys::DeviceOrviaToken, u"dev-TOKEN"_s);
        QVERIFY(rig.prefs.flush());
        // The truncation alone makes the emptied case; for the damaged one the JSON then breaks
        // off inside its value, so it cannot be parsed.
        if (damageSettings || emptySettings) {
            QFile file(rig.prefs.preferenceFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (damageSettings)
                file.write(R"({"intro.seen": tr)");
        }
        // The secrets are damaged by taking away only their key file.
        if (damageSecrets)
            QVERIFY(QFile::remove(rig.prefs.secrets().keyFilePath()));
        // Restarting comes after the damage so that the stores meet the files as they now are.
        rig.prefs.restart();

        AppStartUp &startUp = rig.run();
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
        ScriptedConnectivity connectivity;
        // The app object gets pointers to these, so they are declared before it and outlive it.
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
        // Two damaged stores still count as one dialog: the paragraphs grow in number, the dialogs
        // do not.
        QCOMPARE(dialogs->openCount(), paragraphs.isEmpty() ? 0 : 1);
        // The root took the notices: nothing is left for anyone else to show again.
        QCOMPARE(rig.prefs->takeStartUpNotices(), StartUpNotices{});
        if (paragraphs.isEmpty())
            return;

        OrviaDialogRequest *dialog = dialogs->topDialog();
        QCOMPARE(dialog->title(), u"Saved data could not be read"_s);
        QCOMPARE(dialog->confirmText(), u"OK"_s);
        // With both damaged the message splits in two, settings first and secrets second. Only the
        // start of each paragraph is compared, so the rest can be reworded.
        const QStringList shown = dialog->message().split(u"\n\n"_s);
        QCOMPARE(shown.size(), paragraphs.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            QVERIFY2(shown.at(i).startsWith(paragraphs.at(i)), qPrintable(shown.at(i)));

        dialog->confirm();
        rig.clock.settle();
        // Zero also shows that no second dialog was waiting behind the first.
        QCOMPARE(dialogs->openCount(), 0);
    }

    // A locked keyring lost nothing: its paragraph says so, and how to get the sign-ins back.
    void lockedKeyringIsToldApartFromLostSecrets()
    {
        const OrviaDialogOptions locked
            = startUpNoticeDialog(StartUpNotices{.keyringLocked = true});
        QCOMPARE(locked.title, u"The keyring is locked"_s);
        // The message is optional; an empty string in its place makes the checks below fail
        // instead of reading a missing value.
        const QString message = locked.message.value_or(QString());
        QVERIFY2(message.startsWith(u"The login keyring is locked"_s), qPrintable(message));
        QVERIFY(message.contains(u"restart"_s));
        const OrviaDialogOptions both
            = startUpNoticeDialog(StartUpNotices{.secretsReset = true, .keyringLocked = true});
        QCOMPARE(both.message.value_or(QString()).split(u"\n\n"_s).size(), 2);
        // Something was lost beside it: the title says so.
        QCOMPARE(both.title, u"Saved data could not be read"_s);
    }

    // Sign-ins kept in the encrypted file for want of a keyring: the dialog says so, and its
    // cancel button is the choice not to remember them on this computer. Only that button
    // makes the choice; OK and a dismissal keep things as they are.
    void fileStoreNoticeOffersNotToRemember_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("forgets");
        QTest::addRow("keep remembering") << u"confirm"_s << false;
        QTest::addRow("do not remember") << u"cancel"_s << true;
        QTest::addRow("dismissed") << u"dismiss"_s << false;
    }
    void fileStoreNoticeOffersNotToRemember()
    {
        QFETCH(QString, answer);
        QFETCH(bool, forgets);
        const OrviaDialogOptions options
            = startUpNoticeDialog(StartUpNotices{.secretsInFile = true});
        QCOMPARE(options.title, u"Sign-ins are kept in a file"_s);
        QVERIFY(options.message.value_or(QString()).startsWith(u"No keyring service"_s));
        QCOMPARE(options.confirmText, u"Remember"_s);
        QCOMPARE(options.cancelText, u"Forget"_s);

        // Declared before the fixture, so the scene that uses the service is gone first.
        DialogService dialogs;
        QmlScreenFixture fixture(u"startup_notice_"_s);
        QQuickItem *root = fixture.loadText(R"(
import QtQuick
import Ui.Kit
Rectangle {
    id: scene
    color: "black"
    required property DialogService dialogs
    DialogHost { anchors.fill: parent; service: scene.dialogs }
})",
            QUrl(u"qrc:/test/StartUpNoticeScene.qml"_s),
            {{u"dialogs"_s, QVariant::fromValue<QObject *>(&dialogs)}});
        QVERIFY2(root, qPrintable(fixture.errors));
        int forgotten = 0;
        // The task runs at once up to its first wait, so the dialog is open without a turn of the
        // event loop. It ends only after an answer, so it is awaited only once a button was
        // chosen.
        QCoro::Task<> showing = showStartUpNotice(
            StartUpNotices{.secretsInFile = true}, &dialogs, {}, [&forgotten] { ++forgotten; });
        QCOMPARE(dialogs.openCount(), 1);
        if (answer == u"cancel"_s) {
            const QImage shown = fixture.grab(u"secrets_in_file"_s);
            QVERIFY(!shown.isNull());
        }
        OrviaDialogRequest *dialog = dialogs.topDialog();
        if (answer == u"confirm"_s)
            dialog->confirm();
        else if (answer == u"cancel"_s)
            dialog->cancel();
        else
            dialog->dismiss();
        QCoro::waitFor(std::move(showing));
        // Counting tells one call from several: cancel gives 1, confirm and dismiss give 0.
        QCOMPARE(forgotten, forgets ? 1 : 0);
        QCOMPARE(dialogs.openCount(), 0);
    }

    // Beside another notice it is one more paragraph of the same dialog, with the choice.
    void fileStoreNoticeJoinsTheOthers()
    {
        const OrviaDialogOptions both
            = startUpNoticeDialog(StartUpNotices{.settingsReset = true, .secretsInFile = true});
        // The settings flag picks the title, while the file flag still adds its paragraph and the
        // Forget button.
        QCOMPARE(both.title, u"Saved data could not be read"_s);
        QCOMPARE(both.message.value_or(QString()).split(u"\n\n"_s).size(), 2);
        QCOMPARE(both.cancelText, u"Forget"_s);
        // The counterpart: without secretsInFile the cancel text is unset, and the confirm text is
        // the plain OK.
        const OrviaDialogOptions settingsOnly
            = startUpNoticeDialog(StartUpNotices{.settingsReset = true});
        QVERIFY(!settingsOnly.cancelText);
        QCOMPARE(settingsOnly.confirmText, u"OK"_s);
    }

private:
    // QCoreApplication keeps only a pointer to an installed translator, so it has to live as a
    // member until cleanupTestCase() removes it.
    AppTranslator m_translator;
};

ORVIA_TEST(StartUpNoticeTest)

} // namespace orvia::test

#include "start_up_notice_test.moc"
