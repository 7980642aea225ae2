/*
 * Installs a Qt message handler in front of the current one and turns QML warnings into failures
 * of the running test. Each message is classified by category, source file and text, checked
 * against a mutex-guarded list of expected patterns, handed to the earlier handler, and only then
 * reported. Unused expectations are dropped when the QmlWarningFailures object is destroyed.
 */
#include "qml_warnings.h"

#include <QMutex>
#include <QTest>

#include <cstring>
#include <vector>

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Still null between the handler's installation and the constructor's body, so handle checks it
// before calling.
QtMessageHandler g_next = nullptr;
QMutex g_mutex;
std::vector<QRegularExpression> g_expected;

// Consumes the first expectation `message` meets.
bool takeExpected(const QString &message)
{
    const QMutexLocker lock(&g_mutex);
    for (auto it = g_expected.begin(); it != g_expected.end(); ++it) {
        if (it->match(message).hasMatch()) {
            // One match uses up one entry: a pattern registered twice covers two warnings, and a
            // third fails the test.
            g_expected.erase(it);
            return true;
        }
    }
    return false;
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool qmlWarning = (type == QtWarningMsg || type == QtCriticalMsg)
        && QmlWarningFailures::isQmlWarning(context.category, context.file, message);
    // takeExpected releases the mutex on return, so a message logged from g_next or qFail cannot
    // deadlock on it.
    const bool expected = qmlWarning && takeExpected(message);
    if (g_next)
        g_next(type, context, message);
    if (qmlWarning && !expected) {
        const QByteArray text = "QML warning: " + message.toUtf8();
        QTest::qFail(text.constData(), context.file ? context.file : __FILE__, context.line);
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QmlWarningFailures::QmlWarningFailures() : m_previous(qInstallMessageHandler(handle))
{
    g_next = m_previous;
}

QmlWarningFailures::~QmlWarningFailures()
{
    qInstallMessageHandler(m_previous);
    g_next = nullptr;
    const QMutexLocker lock(&g_mutex);
    g_expected.clear();
}

bool QmlWarningFailures::isQmlWarning(
    const char *category, const char *file, const QString &message)
{
    // A web page's console (the web engine's views write it under "js") is the page's, not
    // the app's QML.
    static const QRegularExpression webPage(QStringLiteral("^(https?|chrome[a-z-]*|about|data):"));
    // Has to precede the category check, where a page's "js" message would count as QML.
    if (file && webPage.match(QString::fromUtf8(file)).hasMatch())
        return false;
    if (category && (std::strcmp(category, "qml") == 0 || std::strcmp(category, "js") == 0))
        return true;
    if (file && QByteArray(file).endsWith(".qml"))
        return true;
    // The engine's own warnings start with the place in the QML file they are about.
    static const QRegularExpression place(
        QStringLiteral(R"(^((qrc|file):/\S*\.qml(:\d+)*:?|<Unknown File>:|QML ))"));
    return place.match(message).hasMatch();
}

void expectQmlWarning(const QRegularExpression &pattern)
{
    {
        const QMutexLocker lock(&g_mutex);
        g_expected.push_back(pattern);
    }
    QTest::ignoreMessage(QtWarningMsg, pattern);
}

} // namespace orvia::test
