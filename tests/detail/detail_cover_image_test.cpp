/*
 * Checks, against HTTP servers started inside the test, which further pictures of an album cover
 * DetailCoverProbe finds and how DetailCoverImage takes them over. A MusicDatabase answers for the
 * numbered variants and records the requests, so a test can compare both the covers found and the
 * addresses asked. The probe learns the streamer's base address from a callback, and the image
 * gets its probe before its URL. The asking is asynchronous, so waitForProbe waits until the image
 * is done.
 */
#include "orvia_one/features/detail/bloc/detail_cover_image.h"
#include "test_registry.h"

#include "fakes/test_http_server.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A streamer's music database whose album art "77" has the variants that answer `statuses`
// in turn (variants past the list are 404).
struct MusicDatabase
{
    TestHttpServer server;

    // Routes for variants 0 to 4 are set up front, and a short list is filled with 404: {200, 200}
    // answers 200 for 0 and 1 and 404 for 2, 3 and 4.
    explicit MusicDatabase(QList<int> statuses)
    {
        server.listen();
        for (int n = 0; n < 5; ++n) {
            const int status = n < statuses.size() ? statuses.at(n) : 404;
            // The handler runs after this loop has ended, so it takes the status by value; a
            // reference would outlive the variable.
            server.route("GET", u"/v1/albumarts/77/%1"_s.arg(n),
                [status](const std::shared_ptr<TestHttpExchange> &exchange) {
                    exchange->respond(status, "img");
                });
        }
    }

    [[nodiscard]] QString cover() const { return server.url(u"/v1/albumarts/77/0"_s); }
    [[nodiscard]] QStringList asked() const
    {
        QStringList paths;
        for (const TestHttpRequest &request : server.requests())
            paths.append(request.path);
        return paths;
    }
};

void waitForProbe(DetailCoverImage &image)
{
    // Returns at once when no probe runs. The state is read again after each signal, because
    // probingChanged says that the flag moved, not which way.
    while (image.isProbing()) {
        auto changed = qCoro(&image, &DetailCoverImage::probingChanged, scaledBudget(10s));
        QCoro::waitFor(std::move(changed));
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The further pictures of a library album cover, asked of the connected streamer only.
class DetailCoverImageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyAlbumArtUrlsEndingInANumberHaveABase_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("base");
        QTest::addRow("album art") << u"http://10.0.0.2:8000/v1/albumarts/77/0"_s
                                   << u"http://10.0.0.2:8000/v1/albumarts/77"_s;
        QTest::addRow("no number at the end")
            << u"http://10.0.0.2:8000/v1/albumarts/77/x"_s << QString();
        QTest::addRow("a slash at the end")
            << u"http://10.0.0.2:8000/v1/albumarts/77/"_s << QString();
        QTest::addRow("another path") << u"http://10.0.0.2:8000/v1/covers/77/0"_s << QString();
        QTest::addRow("not http") << u"ftp://10.0.0.2/v1/albumarts/77/0"_s << QString();
    }
    void onlyAlbumArtUrlsEndingInANumberHaveABase()
    {
        QFETCH(QString, url);
        QFETCH(QString, base);
        QCOMPARE(DetailCoverProbe::albumArtBase(url).value_or(QString()), base);
    }

    void onlyTheConnectedStreamersMusicBaseIsAsked_data()
    {
        QTest::addColumn<QString>("music");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("probed");
        const QString cover = u"http://10.0.0.2:8000/v1/albumarts/77/0"_s;
        QTest::addRow("its own streamer") << u"http://10.0.0.2:8000"_s << cover << true;
        QTest::addRow("another host") << u"http://10.0.0.3:8000"_s << cover << false;
        QTest::addRow("another port") << u"http://10.0.0.2:9283"_s << cover << false;
        QTest::addRow("no streamer") << QString() << cover << false;
        // As text, this URL does begin with the streamer's address, so a plain prefix comparison
        // would take it; the host is a different one.
        QTest::addRow("a host that only starts alike")
            << u"http://10.0.0.2:8000"_s << u"http://10.0.0.2:8000.evil.example/v1/albumarts/77/0"_s
            << false;
        // Host and port are the streamer's here, yet a user name before them is enough to refuse
        // the URL.
        QTest::addRow("credentials in the URL")
            << u"http://10.0.0.2:8000"_s << u"http://me@10.0.0.2:8000/v1/albumarts/77/0"_s << false;
    }
    void onlyTheConnectedStreamersMusicBaseIsAsked()
    {
        QFETCH(QString, music);
        QFETCH(QString, url);
        QFETCH(bool, probed);
        DetailCoverProbe probe([music]() -> std::optional<QString> {
            return music.isEmpty() ? std::nullopt : std::optional(music);
        });
        QCOMPARE(probe.probeBase(url).has_value(), probed);
    }

    void threeAnsweringVariantsGiveThreeCovers()
    {
        MusicDatabase music({200, 200, 200, 404});
        DetailCoverProbe probe([&music] { return std::optional(music.server.baseUrl()); });
        DetailCoverImage image;
        image.setProbe(&probe);
        // waitForProbe needs the probing flag up by the time setUrl returns; were it raised later,
        // the wait would end at once and the list be compared too early.
        image.setUrl(music.cover());
        waitForProbe(image);
        QCOMPARE(image.variants(),
            (QStringList{music.server.url(u"/v1/albumarts/77/0"_s),
                music.server.url(u"/v1/albumarts/77/1"_s),
                music.server.url(u"/v1/albumarts/77/2"_s)}));
        // The probe stops at the first missing variant.
        QCOMPARE(music.asked(),
            (QStringList{u"/v1/albumarts/77/0"_s, u"/v1/albumarts/77/1"_s, u"/v1/albumarts/77/2"_s,
                u"/v1/albumarts/77/3"_s}));
    }

    void neverMoreThanFiveVariants()
    {
        // With 200 on all five routes no 404 can end the search, so the stop comes from the
        // probe's own limit. The request count shows that no sixth address was tried.
        MusicDatabase music({200, 200, 200, 200, 200});
        DetailCoverProbe probe([&music] { return std::optional(music.server.baseUrl()); });
        const QStringList found = QCoro::waitFor(probe.probeVariants(music.cover()));
        QCOMPARE(found.size(), 5);
        QCOMPARE(music.asked().size(), 5);
    }

    void oneVariantOrAFailureKeepsTheSingleCover_data()
    {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addRow("only variant 0") << QList<int>{200, 404};
        QTest::addRow("variant 0 missing") << QList<int>{404, 200};
        QTest::addRow("a server error on variant 1") << QList<int>{200, 500, 200};
    }
    void oneVariantOrAFailureKeepsTheSingleCover()
    {
        QFETCH(QList<int>, statuses);
        MusicDatabase music(statuses);
        DetailCoverProbe probe([&music] { return std::optional(music.server.baseUrl()); });
        DetailCoverImage image;
        image.setProbe(&probe);
        image.setUrl(music.cover());
        waitForProbe(image);
        QVERIFY(image.variants().isEmpty());
        // {200, 404} and {200, 500, 200} cost two requests, {404, 200} just one: the first answer
        // other than 200 ends the search, so the 200 behind the 500 is not reached.
        QCOMPARE(music.asked().size(), statuses.first() == 200 ? 2 : 1);
    }

    void aCoverElsewhereIsNeverAsked()
    {
        MusicDatabase music({200, 200});
        // This server would give two covers if it were asked, so an empty list below shows that
        // the probe refused, not that the pictures were missing.
        MusicDatabase other({200, 200});
        DetailCoverProbe probe([&music] { return std::optional(music.server.baseUrl()); });
        DetailCoverImage image;
        image.setProbe(&probe);
        image.setUrl(other.cover());
        waitForProbe(image);
        QVERIFY(image.variants().isEmpty());
        QVERIFY(other.asked().isEmpty());
        // Nor a URL that is not album art.
        image.setUrl(music.server.url(u"/v1/albumarts/77/cover.jpg"_s));
        waitForProbe(image);
        QVERIFY(music.asked().isEmpty());
    }

    void anAnswerForAnOldUrlIsDropped()
    {
        MusicDatabase music({200, 200});
        std::shared_ptr<TestHttpExchange> held;
        // Takes the place of the constructor's route for variant 0 and keeps the exchange
        // unanswered, so that the probe stays open until the test answers it.
        music.server.route("GET", u"/v1/albumarts/77/0"_s,
            [&held](const std::shared_ptr<TestHttpExchange> &exchange) { held = exchange; });
        DetailCoverProbe probe([&music] { return std::optional(music.server.baseUrl()); });
        DetailCoverImage image;
        QSignalSpy variants(&image, &DetailCoverImage::variantsChanged);
        image.setProbe(&probe);
        image.setUrl(music.cover());
        // The request may have come in already; waiting for its signal then would use up the whole
        // budget.
        if (!held) {
            auto arrived
                = qCoro(&music.server, &TestHttpServer::requestReceived, scaledBudget(10s));
            QCoro::waitFor(std::move(arrived));
        }
        QVERIFY(held);
        // The header moves on to a cover that is not album art while the probe waits.
        image.setUrl(u"https://img.example.invalid/other.jpg"_s);
        held->respond(200, "img");
        waitForProbe(image);
        // Variant 0 answers 200 late, 1 answers 200 and 2 answers 404, which makes three requests.
        // The old probe thus runs to its end after the cover has changed, and just its result is
        // dropped.
        QCOMPARE(music.asked().size(), 3);
        QVERIFY(image.variants().isEmpty());
        QCOMPARE(variants.count(), 0);
    }
};

ORVIA_TEST(DetailCoverImageTest)

} // namespace orvia::test

#include "detail_cover_image_test.moc"
