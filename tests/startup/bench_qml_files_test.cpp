#include "../../bench/bench_qml_files.h"
#include "test_registry.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The QML files the benchmarks load are where the benchmarks ask for them: each file of their
// table, at the URL its module gives it, is in the app's resources and compiles (the area
// imports the app's QML plugins in root_screen_test.cpp).
class BenchQmlFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachBenchmarksFileLoads_data()
    {
        QTest::addColumn<QUrl>("url");
        for (const bench::BenchQmlFile &file : bench::BenchQmlFiles) {
            QTest::addRow("%.*s: %.*s %.*s", int(file.benchmark.size()), file.benchmark.data(),
                int(file.module.size()), file.module.data(), int(file.file.size()),
                file.file.data())
                << bench::benchQmlUrl(file);
        }
    }
    void eachBenchmarksFileLoads()
    {
        QFETCH(QUrl, url);
        QVERIFY2(QFile::exists(u":"_s + url.path()), qPrintable(url.toString()));
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, url);
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    // The URL follows the modules' layout: the URI's dots become folders.
    void theUrlIsTheModulesFolder()
    {
        QCOMPARE(bench::benchQmlUrl(bench::QueueTabFile),
            QUrl(u"qrc:/Orvia/Features/Queue/QueueTab.qml"_s));
    }
};

ORVIA_TEST(BenchQmlFilesTest)

} // namespace orvia::test

#include "bench_qml_files_test.moc"
