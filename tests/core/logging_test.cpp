#include "captured_log.h"
#include "core/http_exception.h"
#include "core/logging.h"
#include "test_registry.h"

#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {
const QString Esc(QChar(27));
} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class LoggingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_log.emplace();
    }
    void cleanup() { m_log.reset(); }

    void writesOnlyWarningsAndErrors_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("expected");
        QTest::addRow("debug") << 0 << QString();
        QTest::addRow("info") << 1 << QString();
        QTest::addRow("warning, message only")
            << 2 << Esc + u"[33m[orvia.W] [noti] bound"_s + Esc + u"[0m"_s;
        QTest::addRow("error with error text")
            << 3 << Esc + u"[31m[orvia.E] [noti] bound | refused"_s + Esc + u"[0m"_s;
        QTest::addRow("error with stack, no error")
            << 4 << Esc + u"[31m[orvia.E] [noti] bound\n#0 main"_s + Esc + u"[0m"_s;
        QTest::addRow("caught")
            << 5 << Esc + u"[31m[orvia.E] [caught] [noti] bound | boom\n#0 main"_s + Esc + u"[0m"_s;
    }
    void writesOnlyWarningsAndErrors()
    {
        QFETCH(int, call);
        QFETCH(QString, expected);
        const QString message = QStringLiteral("[noti] bound");
        switch (call) {
        case 0: Logging::d(message); break;
        case 1: Logging::i(message); break;
        case 2: Logging::w(message); break;
        case 3: Logging::e(message, QStringLiteral("refused")); break;
        case 4: Logging::e(message, std::nullopt, QStringLiteral("#0 main")); break;
        case 5: Logging::caught(message, QStringLiteral("boom"), QStringLiteral("#0 main")); break;
        }
        QCOMPARE(m_log->lines(), expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    void filterRunsOverEveryLine()
    {
        Logging::setFilter([](const QString &line) {
            return QString(line).replace(u"secret"_s, u"***"_s);
        });
        Logging::w(QStringLiteral("token=secret"));
        Logging::setFilter({});
        QCOMPARE(m_log->lines().size(), 1);
        QVERIFY(!m_log->lines().first().contains(u"secret"));
    }

    void httpExceptionHasThreeLabelledLines_data()
    {
        QTest::addColumn<std::optional<Json>>("value");
        QTest::addColumn<QString>("valueText");
        QTest::addRow("no body") << std::optional<Json>() << u"null"_s;
        QTest::addRow("object") << std::optional<Json>(Json{{"code", "E1"}})
                                << u"{\"code\":\"E1\"}"_s;
        QTest::addRow("text") << std::optional<Json>(Json("busy")) << u"busy"_s;
    }
    void httpExceptionHasThreeLabelledLines()
    {
        QFETCH(std::optional<Json>, value);
        QFETCH(QString, valueText);
        const HTTPException error(503, QStringLiteral("Service Unavailable"), value);
        QCOMPARE(error.toString(), u"\n[*] statusCode: 503\n[*] message: Service Unavailable"
                                   u"\n[*] value: "_s + valueText);
        QCOMPARE(QString::fromUtf8(error.what()), error.toString());
    }

private:
    std::optional<CapturedLog> m_log;
};

} // namespace orvia::test

using orvia::test::LoggingTest;
ORVIA_TEST(LoggingTest)
#include "logging_test.moc"
