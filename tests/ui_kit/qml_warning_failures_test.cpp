/*
 * Checks which log messages count as QML warnings, and that a warning announced beforehand leaves
 * its test passing. The first test hands the classifier a category, a file and a text per row and
 * compares its verdict. The second goes the live way: a real component logs a warning while it is
 * being created.
 */
#include "qml_warnings.h"
#include "test_registry.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The check every test program runs with: which messages count as QML warnings (they fail the
// running test), and a warning a test provokes on purpose.
class QmlWarningFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tellsQmlWarningsApart_data()
    {
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fromQml");
        // This row and the next three have neither category nor file, so the text alone must give
        // them away.
        QTest::newRow("a binding loop")
            << QByteArray() << QByteArray()
            << u"qrc:/Orvia/Shared/ContentModuleSection.qml:93:9: QML SectionHeader: Binding loop "
               "detected for property \"title\""_s
            << true;
        QTest::newRow("a component made out of its context")
            << QByteArray() << QByteArray()
            << u"qrc:/Orvia/Features/NowPlaying/PcPlayerView.qml: Cannot instantiate bound "
               "component outside its creation context"_s
            << true;
        QTest::newRow("a file on disk")
            << QByteArray() << QByteArray() << u"file:///tmp/x/Page.qml:4: TypeError: x is null"_s
            << true;
        QTest::newRow("no place") << QByteArray() << QByteArray()
                                  << u"<Unknown File>: Can't assign to existing role"_s << true;
        QTest::newRow("console.warn")
            << QByteArray("js") << QByteArray("qrc:/a/B.qml") << u"something"_s << true;
        // The category is enough by itself: there is no file, and the text says nothing.
        QTest::newRow("the qml category") << QByteArray("qml") << QByteArray() << u"x"_s << true;
        // Here the file decides: the category is "default", which the last row also has without
        // counting as QML.
        QTest::newRow("a message placed in a QML file")
            << QByteArray("default") << QByteArray("qrc:/a/B.qml") << u"x"_s << true;
        // The category is "js" as in the console.warn row, so that alone must not count; what
        // differs is the file, which is no QML file.
        QTest::newRow("a web page's console")
            << QByteArray("js") << QByteArray("chrome-error://chromewebdata/")
            << u"crbug/1173575, non-JS module files deprecated."_s << false;
        QTest::newRow("the app's own warning")
            << QByteArray("orvia") << QByteArray("app/core/logging.cpp")
            << u"[orvia.W] statusCode: 500"_s << false;
        // The text has colons and a number, much like a QML place, but names no file.
        QTest::newRow("Qt's text warning") << QByteArray("default") << QByteArray()
                                           << u"QString::arg: Argument missing: x, 1"_s << false;
    }
    void tellsQmlWarningsApart()
    {
        QFETCH(QByteArray, category);
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(bool, fromQml);
        // An empty cell becomes a null pointer, since a message's context may come without a
        // category or a file; the classifier has to cope with both being null.
        QCOMPARE(
            QmlWarningFailures::isQmlWarning(category.isEmpty() ? nullptr : category.constData(),
                file.isEmpty() ? nullptr : file.constData(), message),
            fromQml);
    }

    // A warning the test said it provokes neither fails it nor shows.
    void anExpectedWarningPasses()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nItem { Component.onCompleted: console.warn(\"on purpose\") }\n",
            QUrl(u"qrc:/qml_warnings_test/Warns.qml"_s));
        // Has to come before create(), because Component.onCompleted runs inside that call and
        // logs the warning there.
        expectQmlWarning(QRegularExpression(u"on purpose"_s));
        const std::unique_ptr<QObject> made(component.create());
        // A warning is not an error: the component must still yield its object.
        QVERIFY(made);
    }
};

} // namespace orvia::test

using orvia::test::QmlWarningFailuresTest;
ORVIA_TEST(QmlWarningFailuresTest)

#include "qml_warning_failures_test.moc"
