/*
 * Checks how the two converters turn an HttpResponse into an OrviaDioResponse: records from
 * readable bodies, absent data or HTTP exceptions from the others, the lines logged on the way,
 * and the thread that does the reading. The answers are built in memory by answer() and json(), so
 * no server takes part. Most tests call a converter member directly; those about worker threads go
 * through convertAnswer, which takes a shared converter and, for successes here, a function that
 * reshapes the JSON before the record is read.
 */
#include "captured_log.h"
#include "services/http/http_exceptions.h"
#include "services/http/orvia_dio_converters.h"
#include "services/records/mute_response.h"
#include "services/records/serializer_registries.h"
#include "services/records/volume_response.h"
#include "test_registry.h"

#include <QTest>
#include <QThread>

#include <atomic>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace converters_test_detail {

// A record whose reader notes the thread it reads on.
struct ThreadProbe
{
    std::optional<int> mute;

    static constexpr std::string_view WireName = "ThreadProbe";
    static constexpr auto fields() { return std::tuple{wireField("mute", &ThreadProbe::mute)}; }
};

// Passes every call on to the ordinary reader of ThreadProbe, so registering it changes nothing
// about the result and only adds the note of the thread.
class ThreadNotingReader final : public RecordReader
{
public:
    explicit ThreadNotingReader(std::atomic<QThread *> *seen) : m_seen(seen) { }
    [[nodiscard]] FullType type() const override { return m_inner.type(); }
    [[nodiscard]] QString wireName() const override { return m_inner.wireName(); }
    [[nodiscard]] std::any read(const Serializers &serializers, const Json &sequence) const override
    {
        // Stored before the inner read, so the thread is known even if that read throws.
        m_seen->store(QThread::currentThread());
        return m_inner.read(serializers, sequence);
    }

private:
    RecordReaderOf<ThreadProbe> m_inner;
    // Not owned: it points at a local of the test, which must wait for the conversion before it
    // looks at the value or leaves. Atomic because the store may happen on a worker while the
    // test's thread owns the variable.
    std::atomic<QThread *> *m_seen;
};

} // namespace converters_test_detail

using namespace converters_test_detail;

class ConvertersTest : public QObject
{
    Q_OBJECT

private:
    // Builds a finished answer with a fixed address and one header. The address comes back in the
    // expected log lines, and the header is set as X-Seen but looked up as x-seen, so the tests
    // also show that it survives conversion and is found in either case.
    static HttpResponse answer(int status, ResponseBody body)
    {
        HttpResponse response;
        response.requestOptions = RequestOptions::get(u"http://192.168.0.5:9283/volume.get"_s);
        response.statusCode = status;
        response.data = std::move(body);
        response.headers.set(u"X-Seen"_s, u"yes"_s);
        return response;
    }
    // The parse result is dereferenced unchecked, so `text` has to be valid JSON.
    static ResponseBody json(const char *text)
    {
        return ResponseBody::fromJson(*parseJson(QByteArray(text)));
    }

    // Lines the logger writes while `run` runs.
    template<class Run>
    static QStringList linesOf(Run run)
    {
        // The lines are taken as soon as run() returns, so `run` has to wait for its coroutine
        // itself; a task merely started there could log too late to be seen.
        const CapturedLog log;
        run();
        return log.lines();
    }

    // What the error converter throws for `failed`. (QCoro::waitFor never returns for a task
    // that throws, so the catching happens here.)
    static QCoro::Task<std::optional<UnauthorisedException>> unauthorisedFrom(
        const OrviaDioExceptionConverter *converter, HttpResponse failed)
    {
        // The task is both made and awaited inside the try, because the exception comes out of the
        // co_await. Only UnauthorisedException is turned into a value; any other exception leaves
        // this coroutine as well.
        try {
            auto reading = converter->convertJsonResponse<MuteResponse>(std::move(failed));
            co_await std::move(reading);
        } catch (const UnauthorisedException &error) {
            co_return error;
        }
        // Reached only when the conversion came back normally, so an empty result means that
        // nothing was thrown.
        co_return std::nullopt;
    }

    // Both converters are set up with the same readers; they differ in what an unreadable body
    // leads to. This one leaves the data absent, while m_failure supplies an exception, carried in
    // the response or thrown for a 401.
    OrviaDioBuiltValueConverter m_success{responseMergedSerializers()};
    OrviaDioExceptionConverter m_failure{responseMergedSerializers()};

private Q_SLOTS:
    void readsSuccessfulBodies()
    {
        // The extra `unknown` entry, itself a nested object, must not keep the record from being
        // read.
        const auto response = QCoro::waitFor(m_success.convertJsonResponse<VolumeResponse>(
            answer(200, json(R"({"volumeValue":42,"unknown":{"x":[1]}})"))));
        QVERIFY(response.data);
        // A number where text is expected reads as its text.
        QCOMPARE(response.data->volumeValue, u"42"_s);
        QCOMPARE(response.statusCode, 200);
        QCOMPARE(response.headers.value(u"x-seen"), u"yes"_s);
        QVERIFY(!response.error);

        // Asking for a QList makes the converter expect an array and read it entry by entry, so
        // text and numbers may be mixed among the entries.
        const auto list = QCoro::waitFor(m_success.convertJsonResponse<QList<VolumeResponse>>(
            answer(200, json(R"([{"volumeValue":"1"},{"volumeValue":2}])"))));
        QVERIFY(list.data);
        QCOMPARE(list.data->size(), 2);
        QCOMPARE(list.data->at(1).volumeValue, u"2"_s);
    }

    // `logged` separates failures that leave an error line from the quiet one: a list where a
    // single record was asked for gives absent data and no line, though the entry inside it would
    // be readable.
    void unreadableSuccessLeavesDataAbsent_data()
    {
        QTest::addColumn<bool>("asText");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("logged");
        QTest::addRow("text body") << true << "volume is 3"_ba << true;
        QTest::addRow("object where text is expected")
            << false << R"({"volumeValue":{}})"_ba << true;
        QTest::addRow("a list for a record") << false << R"([{"volumeValue":"1"}])"_ba << false;
    }

    void unreadableSuccessLeavesDataAbsent()
    {
        QFETCH(bool, asText);
        QFETCH(QByteArray, body);
        QFETCH(bool, logged);
        const ResponseBody value = asText ? ResponseBody::fromText(QString::fromUtf8(body))
                                          : ResponseBody::fromJson(*parseJson(body));
        // Filled from inside the lambda, so that a single conversion yields both the response and
        // its log lines. The optional also shows whether the lambda got as far as assigning it.
        std::optional<OrviaDioResponse<VolumeResponse>> response;
        const QStringList lines = linesOf([&] {
            response
                = QCoro::waitFor(m_success.convertJsonResponse<VolumeResponse>(answer(200, value)));
        });
        QVERIFY(response);
        QVERIFY(!response->data);
        QCOMPARE(response->statusCode, 200);
        QCOMPARE(lines.size(), logged ? 1 : 0);
        if (logged)
            QVERIFY(lines.first().contains(u"[orvia.E]"_s));
    }

    // `kind` names the exception class expected for a status. HTTP stands for the plain
    // HTTPException, which is what 502 and an answer without a status get.
    void failuresCarryTheExceptionOfTheirStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("kind");
        QTest::addRow("400") << 400 << u"BadRequest"_s;
        QTest::addRow("404") << 404 << u"NotFound"_s;
        QTest::addRow("408") << 408 << u"TimeoutRequest"_s;
        QTest::addRow("500") << 500 << u"InternalServer"_s;
        QTest::addRow("502") << 502 << u"HTTP"_s;
        QTest::addRow("503") << 503 << u"ServiceUnavailable"_s;
        QTest::addRow("no status") << 0 << u"HTTP"_s;
    }

    void failuresCarryTheExceptionOfTheirStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, kind);
        HttpResponse failed = answer(status, ResponseBody::fromText(u"not here"_s));
        // Zero in the table stands for an answer with no status at all; the exception is then
        // expected to report 0.
        if (status == 0)
            failed.statusCode.reset();
        const auto response = QCoro::waitFor(m_failure.convertJsonResponse<VolumeResponse>(failed));
        QVERIFY(!response.data);
        const HTTPException *exception = response.errorException();
        QVERIFY(exception);
        QCOMPARE(exception->statusCode(), status);
        QVERIFY(exception->message().startsWith(u"[ConvertError] "_s));
        // Text is kept as a JSON string, so the body can be found again in the exception as it was
        // sent.
        QCOMPARE(exception->value(), std::optional<Json>(Json("not here")));
        // typeid gives the dynamic type of the object behind the pointer, so `plain` is true for
        // an exact HTTPException and false for a subclass. For 502 this would expose a subclass
        // that a dynamic_cast to the base would let through.
        const bool plain = typeid(*exception) == typeid(HTTPException);
        QCOMPARE(plain, kind == u"HTTP"_s);
        if (kind == u"BadRequest"_s)
            QVERIFY(dynamic_cast<const BadRequestException *>(exception));
        if (kind == u"NotFound"_s)
            QVERIFY(dynamic_cast<const NotFoundException *>(exception));
        if (kind == u"TimeoutRequest"_s)
            QVERIFY(dynamic_cast<const TimeoutRequestException *>(exception));
        if (kind == u"InternalServer"_s)
            QVERIFY(dynamic_cast<const InternalServerException *>(exception));
        if (kind == u"ServiceUnavailable"_s)
            QVERIFY(dynamic_cast<const ServiceUnavailableException *>(exception));
    }

    // A failed status does not by itself mean an exception: when the body reads as the requested
    // record, the record is returned as the error, even for a 401.
    void readableErrorBodiesComeBackAsRecords()
    {
        const auto response = QCoro::waitFor(
            m_failure.convertJsonResponse<MuteResponse>(answer(401, json(R"({"mute":1})"))));
        QVERIFY(response.errorRecord());
        QCOMPARE(response.errorRecord()->mute, 1);
        QCOMPARE(response.statusCode, 401);
    }

    // Unlike the statuses above, whose exception travels inside the response, a 401 with an
    // unreadable body makes the conversion throw, so callers have to catch it around their
    // co_await.
    void unreadableUnauthorisedIsThrown()
    {
        const std::optional<UnauthorisedException> thrown = QCoro::waitFor(
            unauthorisedFrom(&m_failure, answer(401, ResponseBody::fromText(u"login first"_s))));
        QVERIFY(thrown);
        QCOMPARE(thrown->statusCode(), 401);
        QVERIFY(thrown->message().startsWith(u"[ConvertError] "_s));
    }

    void logsFailuresWithTheBodyCut()
    {
        const QString longText(3000, u'x');
        const QStringList lines = linesOf([&] {
            QCoro::waitFor(m_failure.convertJsonResponse<VolumeResponse>(
                answer(500, ResponseBody::fromText(longText))));
        });
        // One line: the status, the record type, the address, and the body written as JSON (a
        // quoted text here) cut after 2024 characters.
        QCOMPARE(lines.size(), 1);
        // The opening quote counts towards the 2024 characters, which leaves room for 2023 of the
        // 3000 x's; the ellipsis follows the cut, so the closing quote is not there.
        QVERIFY2(lines.first().contains(u"statusCode: 500 for VolumeResponse from "
                                        "http://192.168.0.5:9283/volume.get | body: \""_s
                     + longText.left(2023) + u" …"_s),
            qPrintable(lines.first()));
        QVERIFY(!lines.first().contains(u'\n'));
    }

    // The bound is exclusive: a body of exactly that size is read on the caller's thread and one
    // byte more goes to a worker, for successes and failures alike. The list page rows take
    // ListPageOffThreadBodyBytes as their bound, so the 210'000 bytes of a 1,000-row page must lie
    // above it. A size of 0 stays on the caller's thread.
    void largeAnswersAreReadIntoRecordsOnAWorker_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<qsizetype>("wireBytes");
        QTest::addColumn<qsizetype>("bound"); // the request's RequestOptions::offThreadBodyBytes
        QTest::addColumn<bool>("onWorker");
        const qsizetype page = ListPageOffThreadBodyBytes;
        QTest::addRow("small success") << 200 << qsizetype(2'000) << OffThreadBodyBytes << false;
        QTest::addRow("success at the bound")
            << 200 << OffThreadBodyBytes << OffThreadBodyBytes << false;
        QTest::addRow("large success")
            << 200 << OffThreadBodyBytes + 1 << OffThreadBodyBytes << true;
        QTest::addRow("large failure") << 500 << qsizetype(7'000'000) << OffThreadBodyBytes << true;
        QTest::addRow("body made here") << 200 << qsizetype(0) << OffThreadBodyBytes << false;
        QTest::addRow("small list page") << 200 << page << page << false;
        QTest::addRow("list page of 1,000 rows") << 200 << qsizetype(210'000) << page << true;
        QTest::addRow("list page's failure") << 500 << page + 1 << page << true;
    }

    // The records of a large answer are read off the caller's thread, reshaped first where the
    // same worker reads them; the answer comes back as a small one's does.
    void largeAnswersAreReadIntoRecordsOnAWorker()
    {
        QFETCH(int, status);
        QFETCH(qsizetype, wireBytes);
        QFETCH(qsizetype, bound);
        QFETCH(bool, onWorker);
        std::atomic<QThread *> read = nullptr;
        std::atomic<QThread *> reshaped = nullptr;
        // Each row has a registry of its own, since the reader added to it points at this row's
        // `read`.
        Serializers registry = responseMergedSerializers();
        registry.addReader(std::make_shared<ThreadNotingReader>(&read));
        // The size is stated, not measured: the tree has one entry whatever the row says, so even
        // the 7'000'000 byte row needs no large body.
        const HttpResponse sent
            = answer(status, ResponseBody::fromJson(Json{{"mute", 7}}, wireBytes, bound));

        OrviaDioResponse<ThreadProbe> response;
        if (status == 200) {
            response = QCoro::waitFor(convertAnswer<ThreadProbe>(
                std::make_shared<const OrviaDioBuiltValueConverter>(registry), sent,
                [&reshaped](const Json &body) {
                    reshaped.store(QThread::currentThread());
                    return Json{{"mute", body.at("mute").get<int>() + 1}};
                }));
            QVERIFY(response.data);
            // 7 was sent and the reshaping adds 1, so 8 shows that the record was read from the
            // reshaped tree and not from the one sent.
            QCOMPARE(response.data->mute, 8);
            // Both steps must share one thread, be it the caller's or a worker's.
            QCOMPARE(reshaped.load(), read.load());
        } else {
            // Failures are given no reshaping function, so the error record keeps the 7 that was
            // sent.
            response = QCoro::waitFor(convertAnswer<ThreadProbe>(
                std::make_shared<const OrviaDioExceptionConverter>(registry), sent));
            QVERIFY(response.errorRecord());
            QCOMPARE(response.errorRecord()->mute, 7);
        }
        QCOMPARE(response.statusCode, status);
        QCOMPARE(response.headers.value(u"x-seen"), u"yes"_s);
        // Without this check a reader that never ran would leave null, which differs from the
        // current thread and would pass for a worker in the comparison below.
        QVERIFY(read.load());
        QCOMPARE(read.load() != QThread::currentThread(), onWorker);
    }

    // What a worker's reading threw comes back as the same reading at once would have.
    void aLargeAnswerThatDoesNotReadFailsAsASmallOneDoes()
    {
        // `loud` stands where a number is read, which makes the record unreadable, and four times
        // the bound sends the reading to a worker. With status 401 the exception then has to cross
        // from that worker to the awaiting coroutine.
        const HttpResponse sent = answer(
            401, ResponseBody::fromJson(Json{{"mute", "loud"}, {"x", 1}}, OffThreadBodyBytes * 4));
        const auto converter
            = std::make_shared<const OrviaDioExceptionConverter>(responseMergedSerializers());
        // Captures nothing and takes both arguments by value: a coroutine's parameters are copied
        // into its frame and last through every suspension, while captures would stay in the
        // lambda object.
        const auto thrown = [](std::shared_ptr<const OrviaDioExceptionConverter> converter,
                                HttpResponse failed) -> QCoro::Task<std::optional<QString>> {
            try {
                auto reading = convertAnswer<MuteResponse>(std::move(converter), std::move(failed));
                co_await std::move(reading);
            } catch (const UnauthorisedException &error) {
                co_return error.message();
            }
            co_return std::nullopt;
        };
        const std::optional<QString> message = QCoro::waitFor(thrown(converter, sent));
        QVERIFY(message);
        QVERIFY2(message->startsWith(u"[ConvertError] "_s), qPrintable(*message));
    }

    // The query may carry the device token or an account's keys; the log shows the address only.
    void loggedAddressesLeaveTheQueryOut()
    {
        HttpResponse failed = answer(500, ResponseBody::fromText(u"bad"_s));
        // One value is appended to the path itself and the other given as a query parameter, so
        // both ways for a query to reach the logged address are covered.
        failed.requestOptions.path += u"?orviaToken=tok-secret"_s;
        failed.requestOptions.queryParameters = Json{{"sessionKey", "key-secret"}};
        const QStringList lines = linesOf(
            [&] { QCoro::waitFor(m_failure.convertJsonResponse<VolumeResponse>(failed)); });
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains(u"from http://192.168.0.5:9283/volume.get | "_s));
        // Both planted values contain `secret`, so one search finds either; the question mark
        // would betray a query whose values had merely been masked.
        for (const QString &line : lines) {
            QVERIFY2(!line.contains(u"secret"_s) && !line.contains(u'?'), qPrintable(line));
        }
    }
};

} // namespace orvia::test

using orvia::test::ConvertersTest;
ORVIA_TEST(ConvertersTest)
#include "converters_test.moc"
