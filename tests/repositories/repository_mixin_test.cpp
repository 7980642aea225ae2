/*
 * Exercises RepositoryMixin's static conversions from thrown exceptions, error bodies and typed
 * replies to ErrorValue and ResultValue, with no server involved. The helpers in
 * repository_mixin_detail supply the input: exception pointers shaped like client failures, and
 * coroutines that throw, answer or come back with nothing. Awaitable conversions are driven by
 * run(), whose outcome holds either a value or the exception that escaped. The conversion table
 * stores factories, so a row's exception is only built when its test body runs.
 */
#include "core/app_error.h"
#include "repositories/repository_mixin.h"
#include "services/http/http_exceptions.h"
#include "services/http/http_response.h"
#include "services/records/mute_response.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"

#include <QTest>

#include <functional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace repository_mixin_detail {

using MakeError = std::function<std::exception_ptr()>;

// A failed request as the HTTP client throws it; `body` absent means no answer at all.
std::exception_ptr requestFailure(std::optional<Json> body, int status, QString message,
    QString errorText = {}, bool textBody = false)
{
    // Stays empty unless a JSON or text body was asked for, and that alone picks the failure kind
    // below. Without an answer the status argument is ignored, which is why such rows pass 0.
    std::optional<HttpResponse> answer;
    if (body || textBody) {
        answer.emplace();
        answer->statusCode = status;
        // With textBody true, body may be nullopt: the conditional then takes the first branch and
        // never dereferences it.
        answer->data = textBody ? ResponseBody::fromText(u"Service Unavailable"_s)
                                : ResponseBody::fromJson(*body);
    }
    const HttpFailureKind kind = answer ? HttpFailureKind::BadResponse : HttpFailureKind::Cancel;
    return std::make_exception_ptr(HttpFailure(RequestOptions::post(u"http://127.0.0.1/x"_s), kind,
        std::move(message), std::move(answer), std::move(errorText)));
}

// The login reply's shape as far as error conversion reads it.
struct LoginReplyStandIn
{
    // Marks the type as a login reply at compile time. convertsErrorBodies expects different
    // results for it than for MuteResponse: the message is trimmed, a blank one becomes
    // login_failed, and the code is carried over.
    static constexpr bool IsLoginReply = true;
    std::optional<QString> message;
    std::optional<QString> code;
};

// The exception pointer is taken by value so that it lives in the coroutine frame. A reference to
// the caller's temporary could dangle if the body ran after that expression had ended.
QCoro::Task<> failingCall(std::exception_ptr error)
{
    // The co_return after this line is never reached, but it makes the function a coroutine. The
    // exception is therefore stored in the task and surfaces where the task is awaited, not at the
    // call.
    std::rethrow_exception(error);
    co_return;
}

QCoro::Task<OrviaDioResponse<MuteResponse>> answeredCall(OrviaDioResponse<MuteResponse> response)
{
    co_return response;
}

QCoro::Task<std::optional<MuteResponse>> nothingCall()
{
    co_return std::nullopt;
}

} // namespace repository_mixin_detail

} // namespace orvia::test

// The macro specialises a Qt template and has to stand at global scope, so the namespace is closed
// before it and opened again after it.
Q_DECLARE_METATYPE(orvia::test::repository_mixin_detail::MakeError)

namespace orvia::test {

using namespace streamer_test_support;
namespace detail = repository_mixin_detail;

// Qt Test runs each private slot as a test function of its own. A slot ending in _data fills the
// table for the slot of the same name without that ending.
class RepositoryMixinTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsCaughtExceptions_data()
    {
        QTest::addColumn<detail::MakeError>("error");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status");
        QTest::addColumn<std::optional<QString>>("code");
        // True where the ErrorValue must still hold the original exception, false where only
        // message, status and code are taken from it.
        QTest::addColumn<bool>("keepsException");

        // The default text own plays the client's own message, so a row that expects own shows
        // that no text from the body was used.
        const auto failure = [](std::optional<Json> body, int status, QString message = u"own"_s,
                                 QString errorText = {}) {
            // Captures by copy: the factory is called long after this lambda's arguments are gone.
            return detail::MakeError(
                [=] { return detail::requestFailure(body, status, message, errorText); });
        };
        QTest::addRow("answer names message and code")
            << failure(Json::parse(R"({"message":"device busy","code":"E12"})"), 503)
            << u"device busy"_s << 503 << std::optional(u"E12"_s) << false;
        QTest::addRow("error stands in for a missing message")
            << failure(Json::parse(R"({"error":"denied"})"), 403) << u"denied"_s << 403
            << std::optional<QString>() << false;
        QTest::addRow("an empty message does not consult error")
            << failure(Json::parse(R"({"message":"","error":"denied"})"), 400) << u"own"_s << 400
            << std::optional<QString>() << false;
        // A null message counts as missing, so error supplies x; a present but empty one, as in
        // the row above, does not. The number 12 is delivered as the text 12.
        QTest::addRow("a numeric code as text")
            << failure(Json::parse(R"({"code":12,"message":null,"error":"x"})"), 500) << u"x"_s
            << 500 << std::optional(u"12"_s) << false;
        // The object inside the list has both keys, yet neither is read, because the lookup
        // applies to a body that is itself an object.
        QTest::addRow("a list body gives no code")
            << failure(Json::parse(R"([{"code":"E1","message":"m"}])"), 500) << u"own"_s << 500
            << std::optional<QString>() << false;
        QTest::addRow("a text body gives no code") << detail::MakeError([] {
            return detail::requestFailure(std::nullopt, 503, u"own"_s, {}, true);
        }) << u"own"_s << 503 << std::optional<QString>()
                                                   << false;
        QTest::addRow("no answer: the underlying error")
            << failure(std::nullopt, 0, QString(), u"Connection refused"_s)
            << u"Connection refused"_s << 0 << std::optional<QString>() << false;
        QTest::addRow("no answer and no text at all")
            << failure(std::nullopt, 0, QString()) << u"Unknown DioErrorMessage"_s << 0
            << std::optional<QString>() << false;
        // The code expected here is an engaged optional holding an empty string, not nullopt as in
        // the rows without a code. The comparison tells the two apart.
        QTest::addRow("an HTTP exception") << detail::MakeError([] {
            return std::make_exception_ptr(NotFoundException(404, u"Not Found"_s));
        }) << u"Not Found"_s << 404 << std::optional(QString())
                                           << false;
        QTest::addRow("a use-case error keeps its key and itself") << detail::MakeError([] {
            return std::make_exception_ptr(AppError(u"no_playable_tracks"_s));
        }) << u"no_playable_tracks"_s << 0 << std::optional<QString>()
                                                                   << true;
        QTest::addRow("any other exception") << detail::MakeError([] {
            return std::make_exception_ptr(std::runtime_error("disk full"));
        }) << u"disk full"_s << 0 << std::optional<QString>()
                                             << true;
    }

    void convertsCaughtExceptions()
    {
        QFETCH(detail::MakeError, error);
        QFETCH(QString, message);
        QFETCH(int, status);
        QFETCH(std::optional<QString>, code);
        QFETCH(bool, keepsException);

        const ErrorValue value = RepositoryMixin::errorException(error());
        QCOMPARE(value.message, message);
        QCOMPARE(value.statusCode, status);
        QCOMPARE(value.code, code);
        QCOMPARE(bool(value.exception), keepsException);
    }

    // errorException throws an UnauthorisedException on instead of converting it, and command lets
    // it escape to whoever awaits the task, where errorAs() finds it.
    void unauthorisedLeavesEveryShapeAsItself()
    {
        const auto unauthorised
            = [] { return std::make_exception_ptr(UnauthorisedException(401, u"expired"_s)); };
        QVERIFY_THROWS_EXCEPTION(
            UnauthorisedException, (void)RepositoryMixin::errorException(unauthorised()));
        QVERIFY(run(RepositoryMixin::command(detail::failingCall(unauthorised())))
                    .errorAs<UnauthorisedException>());
        // A programming error is not a failed request either.
        const auto logicError = [] { return std::make_exception_ptr(std::logic_error("bug")); };
        QVERIFY(run(RepositoryMixin::command(detail::failingCall(logicError())))
                    .errorAs<std::logic_error>());
    }

    // A failed action carries both data false and an error, so a caller that only looks at data
    // still sees that it did not succeed.
    void commandReportsAFailedRequestAsFalse()
    {
        const auto outcome = run(RepositoryMixin::command(detail::failingCall(
            detail::requestFailure(Json::parse(R"({"message":"refused"})"), 500, u"own"_s))));
        QVERIFY(outcome.value);
        QCOMPARE(outcome.value->data, std::optional(false));
        QCOMPARE(outcome.value->error->message, u"refused"_s);
        QCOMPARE(outcome.value->error->statusCode, 500);
    }

    void convertsErrorBodies()
    {
        using Body = std::optional<std::variant<MuteResponse, OrviaHttpExceptionObject>>;
        const ErrorValue wrapped = RepositoryMixin::failedError<MuteResponse>(
            Body(OrviaHttpExceptionObject{std::make_shared<const ServiceUnavailableException>(
                503, u"[ConvertError] bad"_s)}));
        QCOMPARE(wrapped,
            (ErrorValue{.message = u"[ConvertError] bad"_s, .statusCode = 503, .code = QString()}));

        // A record in the error position has no message to offer, so its text form with the fields
        // that are set becomes the message. The status stays 0, since failedError is given none.
        const ErrorValue record
            = RepositoryMixin::failedError<MuteResponse>(Body(MuteResponse{.mute = 1}));
        QCOMPARE(record, ErrorValue{.message = u"MuteResponse {mute=1}"_s});

        QCOMPARE(RepositoryMixin::failedError<MuteResponse>(Body()),
            ErrorValue{.message = u"Unknown error"_s});

        using LoginBody
            = std::optional<std::variant<detail::LoginReplyStandIn, OrviaHttpExceptionObject>>;
        // Two spaces trim to nothing, so the message falls back to login_failed while the code
        // L401 is kept.
        const ErrorValue blank = RepositoryMixin::failedError<detail::LoginReplyStandIn>(
            LoginBody(detail::LoginReplyStandIn{u"  "_s, u"L401"_s}));
        QCOMPARE(blank, (ErrorValue{.message = u"login_failed"_s, .code = u"L401"_s}));
        const ErrorValue named = RepositoryMixin::failedError<detail::LoginReplyStandIn>(
            LoginBody(detail::LoginReplyStandIn{u" wrong password "_s, std::nullopt}));
        QCOMPARE(named, ErrorValue{.message = u"wrong password"_s});
    }

    void convertedReplyOnlySucceedsWithARecord()
    {
        // A mute of 0 is still a record, so the reply succeeds. Success depends on a record being
        // present, not on its value.
        OrviaDioResponse<MuteResponse> readable;
        readable.statusCode = 200;
        readable.data = MuteResponse{.mute = 0};
        QCOMPARE(run(RepositoryMixin::convertedReply(detail::answeredCall(readable))).value,
            std::optional(ResultValue<MuteResponse>::fromSuccess(MuteResponse{.mute = 0})));

        // A 2xx answer whose body did not read is a failure that keeps its status, not an
        // empty success.
        OrviaDioResponse<MuteResponse> unreadable;
        unreadable.statusCode = 204;
        const auto failed = run(RepositoryMixin::convertedReply(detail::answeredCall(unreadable)));
        QVERIFY(failed.value && !failed.value->data);
        QCOMPARE(failed.value->error,
            std::optional(ErrorValue{.message = u"load_failed"_s, .statusCode = 204}));

        // Here the error slot holds a record with no field set, and its text form is the bare type
        // name with empty braces.
        OrviaDioResponse<MuteResponse> refused;
        refused.statusCode = 500;
        refused.error = MuteResponse{};
        const auto refusedOutcome
            = run(RepositoryMixin::convertedReply(detail::answeredCall(refused)));
        QCOMPARE(refusedOutcome.value->error->message, u"MuteResponse {}"_s);
    }

    void optionalValueWithNothingIsUnknownError()
    {
        const auto outcome = run(RepositoryMixin::optionalValue(detail::nothingCall()));
        QVERIFY(outcome.value && !outcome.value->data);
        QCOMPARE(outcome.value->error, std::optional(ErrorValue{.message = u"Unknown error"_s}));
    }
};

} // namespace orvia::test

using orvia::test::RepositoryMixinTest;
// The class is defined in a .cpp file, so the moc output has to be included here, after the
// definition it refers to.
ORVIA_TEST(RepositoryMixinTest)
#include "repository_mixin_test.moc"
