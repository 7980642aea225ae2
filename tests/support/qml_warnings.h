#pragma once

#include <QRegularExpression>
#include <QtGlobal>

namespace orvia::test {

// While a test class runs, a warning that QML prints (a binding loop, a failed lookup, a
// component that cannot be made, a console.warn) fails the test function that was running.
// The handler sits in front of the test library's own: the message is still printed, and a
// message the test expects with QTest::ignoreMessage is still swallowed there, but a QML
// warning fails unless the test said it expects it with expectQmlWarning.
class QmlWarningFailures
{
public:
    QmlWarningFailures();
    ~QmlWarningFailures();
    QmlWarningFailures(const QmlWarningFailures &) = delete;
    QmlWarningFailures &operator=(const QmlWarningFailures &) = delete;

    // Whether a message with this category, file and text came from QML.
    static bool isQmlWarning(const char *category, const char *file, const QString &message);

private:
    QtMessageHandler m_previous = nullptr;
};

// The next QML warning that matches `pattern` is one the running test provokes on purpose: it
// neither fails the test nor shows (QTest::ignoreMessage), and it must come.
void expectQmlWarning(const QRegularExpression &pattern);

} // namespace orvia::test
