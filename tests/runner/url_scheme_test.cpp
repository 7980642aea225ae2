#include "runner/platform/url_scheme_registration.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using runner::UrlSchemeFiles;

class UrlSchemeTest : public QObject
{
    Q_OBJECT

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void quotesTheProgramForExec_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("value");

        QTest::addRow("plain") << u"/usr/bin/orvia_one"_s << u"\"/usr/bin/orvia_one\""_s;
        QTest::addRow("spaces") << u"/opt/Orvia One/orvia_one"_s
                                << u"\"/opt/Orvia One/orvia_one\""_s;
        QTest::addRow("double quote")
            << u"/opt/a\"b/orvia_one"_s << u"\"/opt/a\\\\\"b/orvia_one\""_s;
        QTest::addRow("dollar") << u"/opt/$HOME/orvia_one"_s << u"\"/opt/\\\\$HOME/orvia_one\""_s;
        QTest::addRow("backtick") << u"/opt/`x`/orvia_one"_s << u"\"/opt/\\\\`x\\\\`/orvia_one\""_s;
        QTest::addRow("backslash")
            << u"/opt/a\\b/orvia_one"_s << u"\"/opt/a\\\\\\\\b/orvia_one\""_s;
        QTest::addRow("percent") << u"/opt/100%/orvia_one"_s << u"\"/opt/100%%/orvia_one\""_s;
        QTest::addRow("single quote and ampersand")
            << u"/opt/it's & more/orvia_one"_s << u"\"/opt/it's & more/orvia_one\""_s;
        QTest::addRow("tab and line feed")
            << u"/opt/a\tb\nc/orvia_one"_s << u"\"/opt/a\\tb\\nc/orvia_one\""_s;
    }

    void quotesTheProgramForExec()
    {
        QFETCH(QString, path);
        QFETCH(QString, value);
        QCOMPARE(runner::desktopExecArgument(path), value);
    }

    void describesTheSchemeHandler()
    {
        QCOMPARE(runner::urlSchemeDesktopEntry(u"/opt/Orvia One/orvia_one"_s),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Orvia One\n"
            "Exec=\"/opt/Orvia One/orvia_one\" %u\n"
            "MimeType=x-scheme-handler/orviaone;\n"
            "NoDisplay=true\n"
            "Terminal=false\n"_ba);
    }

    void setsTheDefaultHandlerKeepingTheRest_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QByteArray>("merged");

        const QByteArray ours = "x-scheme-handler/orviaone=orviaone-handler.desktop"_ba;
        QTest::addRow("no list yet") << QByteArray() << "[Default Applications]\n"_ba + ours + '\n';
        QTest::addRow("other sections only")
            << "[Added Associations]\ntext/plain=gedit.desktop;\n"_ba
            << "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"_ba
                + ours + '\n';
        QTest::addRow("added after the section's last entry")
            << "# mine\n[Default Applications]\ntext/html=firefox.desktop\n\n"
               "[Added Associations]\nx/y=z.desktop;\n"_ba
            << "# mine\n[Default Applications]\ntext/html=firefox.desktop\n"_ba + ours
                + "\n\n[Added Associations]\nx/y=z.desktop;\n"_ba;
        QTest::addRow("another handler replaced in place")
            << "[Default Applications]\nx-scheme-handler/orviaone=old.desktop\n"
               "text/html=firefox.desktop\n"_ba
            << "[Default Applications]\n"_ba + ours + "\ntext/html=firefox.desktop\n"_ba;
        QTest::addRow("a repeated key kept once")
            << "[Default Applications]\nx-scheme-handler/orviaone = a.desktop\n"
               "x-scheme-handler/orviaone=b.desktop\n"_ba
            << "[Default Applications]\n"_ba + ours + '\n';
        QTest::addRow("the key in another section is not ours")
            << "[Added Associations]\nx-scheme-handler/orviaone=a.desktop;\n"
               "[Default Applications]\ntext/html=firefox.desktop"_ba
            << "[Added Associations]\nx-scheme-handler/orviaone=a.desktop;\n"
               "[Default Applications]\ntext/html=firefox.desktop\n"_ba
                + ours + '\n';
    }

    void setsTheDefaultHandlerKeepingTheRest()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QByteArray, merged);
        QCOMPARE(
            runner::mimeAppsListWithSchemeHandler(existing, u"orviaone-handler.desktop"_s), merged);
    }

    void rewritesTheRegistrationAtEveryStart()
    {
        QTemporaryDir home;
        const UrlSchemeFiles files{home.filePath(u"data/applications/orviaone-handler.desktop"_s),
            home.filePath(u"config/mimeapps.list"_s)};
        QVERIFY(QDir().mkpath(home.filePath(u"config"_s)));
        {
            QFile list(files.mimeAppsListPath);
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write("[Default Applications]\ntext/html=firefox.desktop\n");
        }

        runner::registerUrlScheme(u"/opt/first/orvia_one"_s, files);
        QVERIFY(contents(files.desktopEntryPath).contains("Exec=\"/opt/first/orvia_one\" %u\n"));

        runner::registerUrlScheme(u"/opt/moved here/orvia_one"_s, files);
        const QByteArray entry = contents(files.desktopEntryPath);
        QVERIFY(entry.contains("Exec=\"/opt/moved here/orvia_one\" %u\n"));
        QVERIFY(!entry.contains("first"));
        QCOMPARE(contents(files.mimeAppsListPath),
            "[Default Applications]\ntext/html=firefox.desktop\n"
            "x-scheme-handler/orviaone=orviaone-handler.desktop\n"_ba);
    }

    void writesNothingWithoutAProgramPath()
    {
        QTemporaryDir home;
        const UrlSchemeFiles files{
            home.filePath(u"a.desktop"_s), home.filePath(u"mimeapps.list"_s)};
        runner::registerUrlScheme(QString(), files);
        QVERIFY(!QFile::exists(files.desktopEntryPath));
        QVERIFY(!QFile::exists(files.mimeAppsListPath));
    }
};

} // namespace orvia::test

using orvia::test::UrlSchemeTest;
ORVIA_TEST(UrlSchemeTest)
#include "url_scheme_test.moc"
