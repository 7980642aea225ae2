/*
 * Checks that readBody hands its reader the JSON tree the body already holds, on the calling
 * thread for a small body and on another one above OffThreadBodyBytes, and that a body without
 * JSON reads as an empty object. Each _data slot feeds its rows to the test of the same name,
 * which waits for the coroutine with QCoro::waitFor.
 */
#include "services/http/body_reading.h"
#include "test_registry.h"

#include <QTest>
#include <QThread>

namespace orvia::test {

class BodyReadingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheBodysOwnValue_data()
    {
        QTest::addColumn<qsizetype>("wireBytes");
        QTest::addColumn<bool>("onWorker");
        QTest::addRow("small, read here") << qsizetype(2'000) << false;
        QTest::addRow("large, read on a worker") << OffThreadBodyBytes + 1 << true;
    }

    // The reader is handed the body's own tree, not a copy of it: a copy of an answer of a
    // hundred thousand entries costs several times the answer at once.
    void readsTheBodysOwnValue()
    {
        QFETCH(qsizetype, wireBytes);
        QFETCH(bool, onWorker);
        ResponseBody body
            = ResponseBody::fromJson(Json{{"list", Json::array({1, 2, 3})}}, wireBytes);
        // Taken before the body is moved into readBody: the addresses can match later only if the
        // tree itself stays put while its owner moves.
        const Json *held = body.json();
        QThread *caller = QThread::currentThread();
        const auto reading = [held, caller](const Json &value) {
            return std::pair{&value == held, QThread::currentThread() != caller};
        };
        const auto [same, elsewhere] = QCoro::waitFor(readBody(std::move(body), reading));
        QVERIFY(same);
        QCOMPARE(elsewhere, onWorker);
    }

    void readsAnEmptyObjectWhenTheBodyIsNoJson_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addRow("text") << int(ResponseBody::Kind::Text);
        QTest::addRow("bytes") << int(ResponseBody::Kind::Bytes);
        QTest::addRow("nothing") << int(ResponseBody::Kind::None);
    }

    void readsAnEmptyObjectWhenTheBodyIsNoJson()
    {
        QFETCH(int, kind);
        // The text and the bytes would both parse as JSON, so getting an empty object shows that
        // the body's kind decides and that nothing is parsed on the way.
        const ResponseBody body = kind == int(ResponseBody::Kind::Text)
            ? ResponseBody::fromText(QStringLiteral("{\"list\": []}"))
            : kind == int(ResponseBody::Kind::Bytes) ? ResponseBody::fromBytes("[1]")
                                                     : ResponseBody();
        const Json read = QCoro::waitFor(readBody(body, [](const Json &value) { return value; }));
        QVERIFY2(read == Json::object(), read.dump().c_str());
    }
};

} // namespace orvia::test

using orvia::test::BodyReadingTest;
ORVIA_TEST(BodyReadingTest)
#include "body_reading_test.moc"
