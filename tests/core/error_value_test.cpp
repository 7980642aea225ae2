/*
 * Checks how a thrown exception becomes an ErrorValue, how that value turns back into something
 * that can be thrown, and how ResultValue carries data and errors. An ErrorValue holds a message,
 * a status code, a code and, where it could be had, the original exception. The last of these
 * serves rethrowing only and plays no part in equality.
 */
#include "core/app_error.h"
#include "core/error_value.h"
#include "core/http_exception.h"
#include "core/result_value.h"
#include "test_registry.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class ErrorValueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageComesFromTheKindOfException_data()
    {
        QTest::addColumn<std::exception_ptr>("thrown");
        QTest::addColumn<QString>("message");

        QTest::addRow("state error keeps its key") << std::make_exception_ptr(
            AppError(u"no_connected_device"_s)) << u"no_connected_device"_s;
        QTest::addRow("other exception gives its text")
            << std::make_exception_ptr(std::runtime_error("socket closed")) << u"socket closed"_s;
        // An int has no what() to ask, so a fixed message stands in.
        QTest::addRow("not a std::exception")
            << std::make_exception_ptr(42) << u"Unknown exception"_s;
    }

    void messageComesFromTheKindOfException()
    {
        QFETCH(std::exception_ptr, thrown);
        QFETCH(QString, message);
        const ErrorValue value = ErrorValue::fromException(thrown);
        QCOMPARE(value.message, message);
        QCOMPARE(value.statusCode, 0);
        QCOMPARE(value.code, std::nullopt);
        // Two exception_ptr are equal only when they refer to the same exception object, so this
        // rules out a copy rebuilt from the message.
        QVERIFY(value.exception == thrown);
    }

    void caughtReferenceKeepsTheWholeException()
    {
        ErrorValue value;
        try {
            throw HTTPException(503, u"busy"_s);
        } catch (const std::exception &error) {
            // The reference is typed std::exception, so the call has to stay inside the handler,
            // where the current exception can still be captured with its real type. Compare the
            // next test, which has no handler around it.
            value = ErrorValue::fromException(error);
        }
        QVERIFY(value.message.contains(u"statusCode: 503"_s));
        // Rethrown as what it was, not sliced to std::exception.
        QVERIFY_THROWS_EXCEPTION(HTTPException, std::rethrow_exception(value.toException()));
    }

    void referenceOutsideACatchKeepsOnlyTheMessage()
    {
        // Never thrown, so there is no current exception to capture and only the text can be kept.
        const AppError error(u"login_required"_s);
        const ErrorValue value = ErrorValue::fromException(error);
        QCOMPARE(value.message, u"login_required"_s);
        QVERIFY(!value.exception);
        try {
            // Even without a stored exception toException() must give one that can be thrown,
            // built from the message.
            std::rethrow_exception(value.toException());
        } catch (const std::runtime_error &plain) {
            QCOMPARE(QString::fromUtf8(plain.what()), u"login_required"_s);
            return;
        }
        QFAIL("no plain exception thrown");
    }

    void equalityLeavesTheExceptionOut()
    {
        ErrorValue a = ErrorValue::fromException(std::make_exception_ptr(AppError(u"x"_s)));
        // Same message "x", no status and no code, but a different exception type than a.
        ErrorValue b = ErrorValue::fromException(std::make_exception_ptr(std::runtime_error("x")));
        QCOMPARE(a, b);
        b.code = u"E42"_s;
        QVERIFY(a != b);
        // Makes the two equal again, so the next inequality can come from the status code alone.
        b = a;
        b.statusCode = 404;
        QVERIFY(a != b);
    }

    void resultFactoriesFillTheirFields()
    {
        const ErrorValue failure{.message = u"load_failed"_s, .statusCode = 500};
        QCOMPARE(ResultValue<bool>::fromSuccess(true), (ResultValue<bool>{true, std::nullopt}));
        QCOMPARE(ResultValue<bool>::fromError(failure), (ResultValue<bool>{std::nullopt, failure}));
        // Data and error may be present together: the error does not clear the 3.
        const auto both = ResultValue<int>::fromValue(failure, 3);
        QCOMPARE(both.data, 3);
        QCOMPARE(both.error, failure);
        QCOMPARE(ResultValue<int>::fromValue(std::nullopt), ResultValue<int>());
        QVERIFY(ResultValue<int>::fromSuccess(3) != ResultValue<int>::fromSuccess(4));
    }
};

} // namespace orvia::test

using orvia::test::ErrorValueTest;
ORVIA_TEST(ErrorValueTest)
#include "error_value_test.moc"
