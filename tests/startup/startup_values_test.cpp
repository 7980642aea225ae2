/*
 * Checks the small values the start-up derives before it talks to a streamer: the version to
 * display, the version sent when connecting, and the client's kind and name. They are plain
 * functions of their input, so each slot runs over a table of rows and needs neither a rig nor a
 * network.
 */
#include "orvia_one/app/app_version.h"
#include "orvia_one/app/orvia_client_identity.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class StartupValuesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("buildNumber");
        QTest::addColumn<QString>("shown");

        QTest::addRow("four parts cut to three") << u"3.0.12.1081"_s << u"9"_s << u"3.0.12"_s;
        QTest::addRow("three parts stay") << u"3.0.12"_s << u"9"_s << u"3.0.12"_s;
        QTest::addRow("five parts cut to three") << u"2.1.7.345.1"_s << u""_s << u"2.1.7"_s;
        // Parts are separated by dots alone, so "7-beta" is one part and three parts remain.
        // Cutting at the dash is left to connectVerOf().
        QTest::addRow("suffix stays whole") << u"2.1.7-beta"_s << u""_s << u"2.1.7-beta"_s;
        QTest::addRow("blanks around trimmed") << u" 1.2 "_s << u""_s << u"1.2"_s;
        // The build number steps in when the version is empty after trimming, and is itself
        // trimmed: "  57  " gives "57".
        QTest::addRow("empty version gives build number") << u""_s << u"  57  "_s << u"57"_s;
        QTest::addRow("blank version gives build number") << u"   "_s << u"57"_s << u"57"_s;
        QTest::addRow("nothing at all") << u""_s << u""_s << u""_s;
    }

    void displayVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, buildNumber);
        QFETCH(QString, shown);
        QCOMPARE(
            displayAppVersion(PackageInfo{.version = version, .buildNumber = buildNumber}), shown);
    }

    // Takes the output of displayAppVersion() one step further: what follows the first dash is
    // dropped, so 1.4.2-rc1-x gives 1.4.2.
    void connectVersion_data()
    {
        QTest::addColumn<QString>("appVersion");
        QTest::addColumn<QString>("connectVer");

        QTest::addRow("release candidate") << u"1.4.2-rc1"_s << u"1.4.2"_s;
        QTest::addRow("plain version") << u"3.0.12"_s << u"3.0.12"_s;
        QTest::addRow("only the first dash counts") << u"1.4.2-rc1-x"_s << u"1.4.2"_s;
        QTest::addRow("blanks trimmed first") << u"  2.0.1-b  "_s << u"2.0.1"_s;
        // Unlike the displayed version, this one is never blank: an empty or blank input gives
        // 1.0.0.
        QTest::addRow("empty") << u""_s << u"1.0.0"_s;
        QTest::addRow("blank") << u"  "_s << u"1.0.0"_s;
    }

    void connectVersion()
    {
        QFETCH(QString, appVersion);
        QFETCH(QString, connectVer);
        QCOMPARE(OrviaClientIdentity::connectVerOf(appVersion), connectVer);
    }

    // The streamer always learns which kind of client this is, and never gets a blank name.
    void clientIdentity_data()
    {
        QTest::addColumn<OrviaClientIdentity::ComputerNameReader>("reader");
        QTest::addColumn<QString>("name");

        QTest::addRow("trimmed name")
            << OrviaClientIdentity::ComputerNameReader([] { return u"  studio-pc \n"_s; })
            << u"studio-pc"_s;
        QTest::addRow("blank name") << OrviaClientIdentity::ComputerNameReader(
            [] { return u"   "_s; }) << OrviaClientIdentity::FallbackClientName;
        // An exception from the reader must not get out of read(), which falls back to the same
        // name as for a blank one.
        QTest::addRow("unreadable name") << OrviaClientIdentity::ComputerNameReader(
            []() -> QString { throw std::runtime_error("no computer name"); })
                                         << OrviaClientIdentity::FallbackClientName;
    }

    void clientIdentity()
    {
        QFETCH(OrviaClientIdentity::ComputerNameReader, reader);
        QFETCH(QString, name);
        // A default-made identity has kind 0, so the 4 below is known to come from read().
        QCOMPARE(OrviaClientIdentity{}.clientKind, 0);
        const OrviaClientIdentity identity = OrviaClientIdentity::read(reader);
        QCOMPARE(identity.clientKind, 4);
        QCOMPARE(identity.clientName, name);
    }
};

ORVIA_TEST(StartupValuesTest)

} // namespace orvia::test

#include "startup_values_test.moc"
