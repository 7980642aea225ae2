/*
 * Feeds HTTP requests to NotiRequestReader without any socket and checks the state it ends in.
 * Each row of the table is one request with the progress, target, body and count of unread body
 * bytes expected from it. The same bytes go in whole and then in small pieces through a fresh
 * reader each time, so a result that depends on where the reads fall shows up as a failure.
 */
#include "data/noti/noti_request_reader.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Stands outside the namespaces because the macro specialises a Qt template, and ahead of the test
// that uses the type as a table column.
Q_DECLARE_METATYPE(orvia::NotiRequestReader::Progress)

namespace orvia::test {

namespace noti_request_reader_detail {

using Progress = NotiRequestReader::Progress;

// A reader with a 64-byte head cap and a 16-byte body cap, fed `bytes` in pieces of `piece`
// bytes (0: at once).
NotiRequestReader readIn(const QByteArray &bytes, qsizetype piece)
{
    NotiRequestReader reader(64, 16);
    if (piece == 0) {
        reader.append(bytes);
        return reader;
    }
    // The last piece is cut to what is left, since slicing past the end is not allowed. The 41
    // bytes of "a post" in pieces of 7 make five full pieces and one of 6.
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        reader.append(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
    return reader;
}

} // namespace noti_request_reader_detail

using namespace noti_request_reader_detail;

class NotiRequestReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // However the reads cut the bytes, a request ends the same way.
    void readsARequest_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Progress>("progress");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("unread");

        QTest::addRow("a post") << "POST /n HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}"_ba
                                << Progress::Complete << "/n"_ba
                                << "{}"_ba << qint64(0);
        QTest::addRow("bytes past the body are not kept")
            << "POST /n HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}{}"_ba << Progress::Complete
            << "/n"_ba
            << "{}"_ba << qint64(0);
        // Without a Content-Length the request is complete at the blank line. The target keeps its
        // query here.
        QTest::addRow("no length, no body")
            << "GET /g?x HTTP/1.0\r\n\r\n"_ba << Progress::Complete << "/g?x"_ba
            << ""_ba << qint64(0);
        // Of 9 announced bytes 4 have come, so 5 are unread; the part received is already visible
        // in the body.
        QTest::addRow("body still coming")
            << "POST /n HTTP/1.1\r\nContent-Length: 9\r\n\r\n{\"a\""_ba << Progress::Body << "/n"_ba
            << "{\"a\""_ba << qint64(5);
        // The target stays empty until the head has ended, even though the request line is already
        // complete.
        QTest::addRow("head still coming")
            << "POST /n HTTP/1.1\r\nContent-Len"_ba << Progress::Head << ""_ba
            << ""_ba << qint64(0);
        // The cap is on the head, not on what one read happened to bring.
        QTest::addRow("a head over its cap")
            << "POST /n HTTP/1.1\r\nX-Padding: " + "x"_ba.repeated(40) + "\r\n\r\n"_ba
            << Progress::Refused << ""_ba
            << ""_ba << qint64(0);
        // 18 bytes of request line, 11 of header name, 29 of padding and 4 of line ends make 62,
        // under the cap of 64. The row above, with 40 bytes of padding, comes to 73.
        QTest::addRow("a head just within its cap")
            << "POST /n HTTP/1.1\r\nX-Padding: " + "x"_ba.repeated(29) + "\r\n\r\n"_ba
            << Progress::Complete << "/n"_ba
            << ""_ba << qint64(0);
        // Refused at its head; the rest still has to be taken before the connection closes.
        QTest::addRow("a body over its cap")
            << "POST /n HTTP/1.1\r\nContent-Length: 17\r\n\r\n0123"_ba << Progress::Refused
            << "/n"_ba
            << ""_ba << qint64(13);
        // This head is 48 bytes long, well within the cap, so it is the transfer encoding that
        // gets the request refused. No length is known, hence nothing is counted as unread.
        QTest::addRow("a chunked body")
            << "POST /n HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"_ba
            << Progress::Refused << ""_ba
            << ""_ba << qint64(0);
        // A negative length is refused, not taken for an empty body. Unlike the body over its cap,
        // it leaves neither a target nor an unread count.
        QTest::addRow("a negative length")
            << "POST /n HTTP/1.1\r\nContent-Length: -1\r\n\r\n"_ba << Progress::Refused << ""_ba
            << ""_ba << qint64(0);
        QTest::addRow("not HTTP") << "HELLO\r\n\r\n"_ba << Progress::Refused << ""_ba
                                  << ""_ba << qint64(0);
    }
    void readsARequest()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Progress, progress);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        QFETCH(qint64, unread);
        // 0 gives everything at once. Pieces of 1 split every line end and the blank line that
        // closes the head, and 3 and 7 move the cuts to other places. Refused requests go through
        // this too, so bytes appended after a refusal must not change the outcome.
        for (const qsizetype piece : {0, 1, 3, 7}) {
            const NotiRequestReader reader = readIn(bytes, piece);
            QCOMPARE(reader.progress(), progress);
            QCOMPARE(reader.target(), target);
            QCOMPARE(reader.body(), body);
            QCOMPARE(reader.unreadBodyBytes(), unread);
        }
    }
};

ORVIA_TEST(NotiRequestReaderTest)

} // namespace orvia::test

#include "noti_request_reader_test.moc"
