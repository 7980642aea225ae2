/*
 * Checks which log lines are written, where they go and what form they take, and how an HTTP error
 * describes itself. A fresh capture is set up around every test run and collects the logger's own
 * lines; lines of a named area are caught by a Qt message handler installed for the duration of
 * the calls. Several tests change state of the whole process, such as that handler, the line
 * filter, the message pattern, stderr and NO_COLOR. They undo the change before comparing the
 * outcome, because a failed QCOMPARE leaves the method at once and would skip any later undoing.
 */
#include "captured_log.h"
#include "core/http_exception.h"
#include "core/logging.h"
#include "log_rules.h"
#include "test_registry.h"

#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {
// The escape character that opens a terminal colour sequence: Esc + "[33m" turns the text yellow,
// and Esc + "[0m" goes back to normal.
const QString Esc(QChar(27));

// What reaches Qt's message handler, as "category|message".
QStringList &handled()
{
    // Shared by collect() and the tests. It outlives each row, so it has to be cleared before a
    // new one.
    static QStringList lines;
    return lines;
}

// Qt takes a plain function pointer as message handler, which cannot capture anything; hence the
// static list. The message type is dropped, so the rows check the category and text but not the
// level.
void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    handled().append(QString::fromLatin1(context.category) + u'|' + message);
}
} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class LoggingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after every row of a table, not just once per
    // test, and cleanup() also after a failure. No row therefore sees lines captured by another.
    void init() { m_log.emplace(); }
    void cleanup() { m_log.reset(); }

    void writesOnlyWarningsAndErrors_data()
    {
        // The number picks the branch of the switch in the test itself; a new row needs a matching
        // case there.
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("expected");
        QTest::addRow("debug") << 0 << QString();
        QTest::addRow("info") << 1 << QString();
        QTest::addRow("warning, message only")
            << 2 << Esc + u"[33m[orvia.W] [noti] bound"_s + Esc + u"[0m"_s;
        // The error text follows the message after " | ", and a stack starts on a new line. Each
        // part is left out with its separator when it is not given, as the next row shows for the
        // error text.
        QTest::addRow("error with error text")
            << 3 << Esc + u"[31m[orvia.E] [noti] bound | refused"_s + Esc + u"[0m"_s;
        QTest::addRow("error with stack, no error")
            << 4 << Esc + u"[31m[orvia.E] [noti] bound\n#0 main"_s + Esc + u"[0m"_s;
        // A caught error is an ordinary error line with "[caught]" put before the message; it has
        // the same level letter and colour.
        QTest::addRow("caught") << 5
                                << Esc + u"[31m[orvia.E] [caught] [noti] bound | boom\n#0 main"_s
                + Esc + u"[0m"_s;
    }
    void writesOnlyWarningsAndErrors()
    {
        QFETCH(int, call);
        QFETCH(QString, expected);
        const QString message = QStringLiteral("[noti] bound");
        switch (call) {
        case 0:
            Logging::d(message);
            break;
        case 1:
            Logging::i(message);
            break;
        case 2:
            Logging::w(message);
            break;
        case 3:
            Logging::e(message, QStringLiteral("refused"));
            break;
        case 4:
            Logging::e(message, std::nullopt, QStringLiteral("#0 main"));
            break;
        case 5:
            Logging::caught(message, QStringLiteral("boom"), QStringLiteral("#0 main"));
            break;
        }
        // An empty expectation means that no line was written at all. It has to become an empty
        // list, since a list holding one empty string has size 1 and would not match.
        QCOMPARE(m_log->lines(), expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    // An area's line goes to Qt's message handler under the area's category; a line that names
    // no area is the category "orvia", written by the logger itself. Both write warnings by
    // default, debug and info lines only when the rules turn them on.
    void categoriesWriteWhatTheRulesAllow_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("call");
        // Two separate outlets are watched, the Qt handler and the captured log. In no row do both
        // get a line, so a line going to the wrong one, or to both, fails the comparison.
        QTest::addColumn<QString>("handled");
        QTest::addColumn<QString>("written");
        const QString share = u"orvia.share|[share] bound"_s;
        QTest::addRow("area debug off") << QString() << 0 << QString() << QString();
        QTest::addRow("area info off") << QString() << 1 << QString() << QString();
        QTest::addRow("area warning on") << QString() << 2 << share << QString();
        QTest::addRow("area debug turned on")
            << u"orvia.share.debug=true"_s << 0 << share << QString();
        QTest::addRow("area info turned on")
            << u"orvia.share.info=true"_s << 1 << share << QString();
        QTest::addRow("another area turned on")
            << u"orvia.player.debug=true"_s << 0 << QString() << QString();
        // The star matches the rest of the name, so "orvia*" covers "orvia.share" as well as plain
        // "orvia"; the row for plain info lines relies on the latter.
        QTest::addRow("every category turned on")
            << u"orvia*.debug=true"_s << 0 << share << QString();
        QTest::addRow("area warning turned off")
            << u"orvia.share.warning=false"_s << 2 << QString() << QString();
        // The last part of a rule is the level, so this names the category "orvia" and its debug
        // lines, not an area called "debug".
        QTest::addRow("plain debug turned on")
            << u"orvia.debug=true"_s << 3 << QString()
            << Esc + u"[37m[orvia.D] [share] bound"_s + Esc + u"[0m"_s;
        QTest::addRow("plain info turned on by every category")
            << u"orvia*.info=true"_s << 4 << QString()
            << Esc + u"[36m[orvia.I] [share] bound"_s + Esc + u"[0m"_s;
        // Rules match full category names and are not passed between "orvia.share" and "orvia",
        // although one name begins with the other.
        QTest::addRow("an area's rule leaves the plain lines off")
            << u"orvia.share.debug=true"_s << 3 << QString() << QString();
    }
    void categoriesWriteWhatTheRulesAllow()
    {
        QFETCH(QString, rules);
        QFETCH(int, call);
        QFETCH(QString, handled);
        QFETCH(QString, written);
        const QString message = QStringLiteral("[share] bound");
        // Held in a named variable so that it lives through the calls below; an unnamed temporary
        // would be destroyed at the end of this statement.
        const LogRules turnedOn(rules);
        // The qualified name is needed: QFETCH has just declared a local QString called "handled",
        // which hides the function.
        ORVIA_UNIT::handled().clear();
        const QtMessageHandler previous = qInstallMessageHandler(&ORVIA_UNIT::collect);
        switch (call) {
        case 0:
            Logging::d(LogArea::Share, message);
            break;
        case 1:
            Logging::i(LogArea::Share, message);
            break;
        case 2:
            Logging::w(LogArea::Share, message);
            break;
        case 3:
            Logging::d(message);
            break;
        case 4:
            Logging::i(message);
            break;
        }
        // The previous handler goes back in before the comparisons, so a failing row does not
        // leave collect() installed for later tests.
        qInstallMessageHandler(previous);
        QCOMPARE(ORVIA_UNIT::handled(), handled.isEmpty() ? QStringList() : QStringList{handled});
        QCOMPARE(m_log->lines(), written.isEmpty() ? QStringList() : QStringList{written});
    }

    // Written to a file (stderr redirected, no sink), a line keeps its text and loses the
    // terminal colours; the sink still gets the line as formatted.
    void aStreamThatIsNoTerminalGetsNoColours()
    {
        // While a capture exists it receives the lines, so it has to go before anything can reach
        // stderr.
        m_log.reset();
        QTemporaryFile file;
        QVERIFY(file.open());
        // Text still buffered belongs to the old target; without this flush it could end up in the
        // file and spoil the comparison.
        std::fflush(stderr);
        // Keeps a second descriptor for the real stderr, the only way back once dup2() has
        // replaced it.
        const int saved = ::dup(STDERR_FILENO);
        QVERIFY(saved >= 0);
        QVERIFY(::dup2(file.handle(), STDERR_FILENO) >= 0);
        Logging::w(QStringLiteral("to a file"));
        Logging::e(QStringLiteral("also to a file"));
        // Flushes while stderr still points to the file. After the switch back, buffered lines
        // would go to the original stream and be missing from the file.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        // The duplicated descriptor shares its position with the file, which now stands after the
        // written lines; reading from there would give nothing.
        file.seek(0);
        const QString written = QString::fromUtf8(file.readAll());
        QCOMPARE(written, u"[orvia.W] to a file\n[orvia.E] also to a file\n"_s);

        // Capturing again brings the colours back, although the same call wrote plain text to the
        // file a moment ago.
        m_log.emplace();
        Logging::w(QStringLiteral("to the sink"));
        QCOMPARE(
            m_log->lines(), QStringList{Esc + u"[33m[orvia.W] to the sink"_s + Esc + u"[0m"_s});
    }

    // NO_COLOR, set to anything, takes the colours off a terminal too.
    void noColourIsHonoured_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QByteArray>("noColour");
        QTest::addColumn<bool>("colour");
        // An empty value in the second column means that the variable is not set, not that it is
        // set to nothing.
        QTest::addRow("a terminal") << true << QByteArray() << true;
        QTest::addRow("a terminal, NO_COLOR=1") << true << "1"_ba << false;
        // The value is not interpreted: "0" turns the colours off just like "1", because only the
        // presence of the variable counts.
        QTest::addRow("a terminal, NO_COLOR=0") << true << "0"_ba << false;
        QTest::addRow("a file") << false << QByteArray() << false;
    }

    void noColourIsHonoured()
    {
        QFETCH(bool, terminal);
        QFETCH(QByteArray, noColour);
        QFETCH(bool, colour);
        if (noColour.isEmpty())
            qunsetenv("NO_COLOR");
        else
            qputenv("NO_COLOR", noColour);
        // The answer is kept first, so that the variable can be removed again before a comparison
        // that may leave the method.
        const bool uses = Logging::usesColour(terminal);
        qunsetenv("NO_COLOR");
        QCOMPARE(uses, colour);
    }

    // The areas' lines and Qt's own take the form of the lines that name no area.
    void qtsLinesTakeTheAppsForm_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("line");
        QTest::addRow("debug") << int(QtDebugMsg) << u"[orvia.media.D] seen"_s;
        QTest::addRow("info") << int(QtInfoMsg) << u"[orvia.media.I] seen"_s;
        QTest::addRow("warning") << int(QtWarningMsg) << u"[orvia.media.W] seen"_s;
        QTest::addRow("critical") << int(QtCriticalMsg) << u"[orvia.media.E] seen"_s;
    }

    void qtsLinesTakeTheAppsForm()
    {
        QFETCH(int, type);
        QFETCH(QString, line);
        Logging::useOneLineFormat();
        // Built by hand with no file, line or function, so that the category and the type alone
        // decide the prefix.
        const QMessageLogContext context(nullptr, 0, nullptr, "orvia.media");
        const QString formatted = qFormatLogMessage(QtMsgType(type), context, u"seen"_s);
        qSetMessagePattern(QString());
        QCOMPARE(formatted, line);
        // The logger's own line has the same shape, "[orvia.W]" beside "[orvia.media.W]", but
        // format() adds the colour codes to it, which the Qt pattern does not.
        QCOMPARE(Logging::format(u"W"_s, u"seen"_s, std::nullopt, std::nullopt),
            Esc + u"[33m[orvia.W] seen"_s + Esc + u"[0m"_s);
    }

    void filterRunsOverEveryLine()
    {
        // The line arrives as const and replace() works in place, so the filter changes a copy and
        // returns that.
        Logging::setFilter(
            [](const QString &line) { return QString(line).replace(u"secret"_s, u"***"_s); });
        Logging::w(QStringLiteral("token=secret"));
        // An empty function takes the filter off again; the captured line was already filtered
        // when it was written, so the checks below still hold.
        Logging::setFilter({});
        QCOMPARE(m_log->lines().size(), 1);
        QVERIFY(!m_log->lines().first().contains(u"secret"));
    }

    void httpExceptionHasThreeLabelledLines_data()
    {
        QTest::addColumn<std::optional<Json>>("value");
        QTest::addColumn<QString>("valueText");
        // A missing body is shown as the word "null", so the third line is never left without a
        // value.
        QTest::addRow("no body") << std::optional<Json>() << u"null"_s;
        QTest::addRow("object") << std::optional<Json>(Json{{"code", "E1"}})
                                << u"{\"code\":\"E1\"}"_s;
        // A text body appears without the quotes it would have as JSON, while an object is written
        // as compact JSON.
        QTest::addRow("text") << std::optional<Json>(Json("busy")) << u"busy"_s;
    }
    void httpExceptionHasThreeLabelledLines()
    {
        QFETCH(std::optional<Json>, value);
        QFETCH(QString, valueText);
        const HTTPException error(503, QStringLiteral("Service Unavailable"), value);
        QCOMPARE(error.toString(),
            u"\n[*] statusCode: 503\n[*] message: Service Unavailable"
            u"\n[*] value: "_s
                + valueText);
        // Code that only knows std::exception gets the same three lines from what(), encoded as
        // UTF-8.
        QCOMPARE(QString::fromUtf8(error.what()), error.toString());
    }

private:
    // Optional so that the capture can be replaced for each run and, in the test that writes to a
    // file, be taken away halfway.
    std::optional<CapturedLog> m_log;
};

} // namespace orvia::test

using orvia::test::LoggingTest;
ORVIA_TEST(LoggingTest)
#include "logging_test.moc"
