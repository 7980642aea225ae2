/*
 * Checks which settings programs are proposed for a desktop name, in which order, and which of
 * them is really started. The launch tests fill a temporary folder with small scripts named after
 * the real programs and pass it as the only search path, so what the machine has installed plays
 * no part. Each script leaves a record of its arguments, which the test waits for and reads back.
 */
#include "orvia_one/app_state/util/network_settings.h"

#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class NetworkSettingsTest : public QObject
{
    Q_OBJECT

private:
    // A program in `dir` that writes its arguments, one per line, to "<name>.ran" beside it.
    static void addRecordingProgram(const QTemporaryDir &dir, const QString &name)
    {
        QFile program(dir.filePath(name));
        QVERIFY(program.open(QIODevice::WriteOnly));
        // Writes to a temporary name and renames it afterwards, so the .ran file appears only once
        // it is complete; the test starts reading as soon as that file exists.
        program.write(
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.ran.tmp\" && mv \"$0.ran.tmp\" \"$0.ran\"\n");
        // Closing flushes the script to disk before it is made executable and started.
        program.close();
        QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

private Q_SLOTS:
    void commandsFollowTheDesktop_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QStringList>("programs");

        // Order is preference, and it is compared as such. nm-connection-editor closes each list
        // as the common fallback.
        const QStringList kde{
            u"kcmshell6"_s, u"kcmshell5"_s, u"systemsettings"_s, u"nm-connection-editor"_s};
        const QStringList gnome{u"gnome-control-center"_s, u"nm-connection-editor"_s};
        const QStringList other{u"nm-connection-editor"_s};
        QTest::newRow("KDE Plasma") << u"KDE"_s << kde;
        QTest::newRow("GNOME") << u"GNOME"_s << gnome;
        // The desktop value may hold several names separated by colons; one known name among them
        // is enough.
        QTest::newRow("Ubuntu's GNOME, one of several names") << u"ubuntu:GNOME"_s << gnome;
        QTest::newRow("names in any case") << u"gnome"_s << gnome;
        QTest::newRow("Xfce") << u"XFCE"_s << other;
        QTest::newRow("no desktop named") << QString() << other;
    }

    void commandsFollowTheDesktop()
    {
        QFETCH(QString, desktop);
        QFETCH(QStringList, programs);

        QStringList found;
        for (const SettingsCommand &command : networkSettingsCommands(desktop))
            found << command.program;
        QCOMPARE(found, programs);
    }

    // The desktop's own settings when installed, else the next that is: never a shell, the
    // arguments as given.
    void opensTheFirstInstalledProgram_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("started"); // empty: none, and the call says so
        QTest::addColumn<QStringList>("arguments");

        // kcmshell6 comes first for KDE but is not installed here, so the next program is started
        // with its own argument.
        QTest::newRow("Plasma 5") << u"KDE"_s
                                  << QStringList{u"kcmshell5"_s, u"nm-connection-editor"_s}
                                  << u"kcmshell5"_s << QStringList{u"kcm_networkmanagement"_s};
        QTest::newRow("GNOME") << u"GNOME"_s
                               << QStringList{u"gnome-control-center"_s, u"nm-connection-editor"_s}
                               << u"gnome-control-center"_s << QStringList{u"wifi"_s};
        QTest::newRow("GNOME without its settings")
            << u"GNOME"_s << QStringList{u"nm-connection-editor"_s} << u"nm-connection-editor"_s
            << QStringList{};
        // The only installed program is not on the list for XFCE, so nothing starts and the call
        // returns false.
        QTest::newRow("another desktop's settings are not used")
            << u"XFCE"_s << QStringList{u"gnome-control-center"_s} << QString() << QStringList{};
    }

    void opensTheFirstInstalledProgram()
    {
        QFETCH(QString, desktop);
        QFETCH(QStringList, installed);
        QFETCH(QString, started);
        QFETCH(QStringList, arguments);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString &name : installed)
            addRecordingProgram(dir, name);

        QCOMPARE(openNetworkSettings(desktop, {dir.path()}), !started.isEmpty());
        if (started.isEmpty())
            return;
        QFile ran(dir.filePath(started + u".ran"_s));
        // The program runs as a separate process and may finish after the call returns, hence the
        // repeated check.
        QTRY_VERIFY(ran.exists());
        QVERIFY(ran.open(QIODevice::ReadOnly));
        // With no arguments printf still writes one empty line; skipping empty parts turns it into
        // the empty list the row expects.
        QCOMPARE(QString::fromUtf8(ran.readAll()).split(u'\n', Qt::SkipEmptyParts), arguments);
        // The other installed programs must have left no record, since just one may be started.
        for (const QString &name : installed) {
            if (name != started)
                QVERIFY2(!QFile::exists(dir.filePath(name + u".ran"_s)), qPrintable(name));
        }
    }
};

} // namespace orvia::test

using orvia::test::NetworkSettingsTest;
ORVIA_TEST(NetworkSettingsTest)
#include "network_settings_test.moc"
