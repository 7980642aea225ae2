#include "test_registry.h"

#include "content_list_rig.h"
#include "core/event_controller.h"
#include "music_library_rig.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_rig;
using music_library_rig::LibraryRig;

// The ways a first page of the music database fails.
enum class Failure { serverError, forbidden, refused, cutAnswer, notJson };

// What the database answers each list read with while `failure` lasts; nothing for a refused
// connection, which the server itself makes.
TestHttpHandler failingAnswer(Failure failure)
{
    return [failure](const std::shared_ptr<TestHttpExchange> &exchange) {
        switch (failure) {
        case Failure::serverError:
            exchange->respondJson(500, Json{{"error", "database busy"}});
            return;
        case Failure::forbidden:
            exchange->respondJson(403, Json{{"error", "not allowed"}});
            return;
        case Failure::cutAnswer:
            // Half the body the header promises, then the connection ends.
            exchange->sendRaw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: 400\r\n\r\n{\"rows\":[{\"#idx\":\"0\"},");
            exchange->close();
            return;
        case Failure::notJson:
            exchange->respond(
                200, "<html>maintenance</html>", {{"Content-Type", "application/json"}});
            return;
        case Failure::refused:
            return;
        }
    };
}

// A content list of one of the streamer library's lists, its database made to fail.
struct FailingLibraryList
{
    explicit FailingLibraryList(const QString &path)
    {
        bloc = std::make_unique<ContentAllBloc>(ContentAllBloc::Inputs{
            .repository = library.content, .source = viewAllSource(path), .events = &events});
    }

    [[nodiscard]] TestHttpServer &database()
    {
        return library.rig.fake.server(streamer_port::MusicDatabase);
    }

    void fail(Failure failure, const QString &dbPath)
    {
        if (failure == Failure::refused)
            QVERIFY(database().setRefusing(true));
        else
            database().failRequests(dbPath, failingAnswer(failure));
    }

    void heal(Failure failure)
    {
        if (failure == Failure::refused)
            QVERIFY(database().setRefusing(false));
        else
            database().clearFailures();
    }

    LibraryRig library;
    EventController events;
    std::unique_ptr<ContentAllBloc> bloc;
};

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::test

Q_DECLARE_METATYPE(orvia::test::ORVIA_UNIT::Failure)

namespace orvia::test {

using namespace ORVIA_UNIT;

// A library list whose first page fails says that it failed, with the retry that the failed
// state offers, and never shows itself as an empty library; the retry then loads the list.
class LibraryListFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFirstPageThatFailsFailsTheListAndRetryLoadsIt_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("dbPath");
        QTest::addColumn<Failure>("failure");
        const QList<std::pair<QString, QString>> lists{{u"albums"_s, u"/v1/albums"_s},
            {u"tracks"_s, u"/v1/tracks"_s}, {u"artists"_s, u"/v1/artists"_s},
            {u"composers"_s, u"/v1/composers"_s}, {u"genres"_s, u"/v1/genres"_s}};
        const QList<std::pair<const char *, Failure>> failures{
            {"answers 500", Failure::serverError}, {"answers 403", Failure::forbidden},
            {"refuses the connection", Failure::refused}, {"cuts its answer", Failure::cutAnswer},
            {"answers what is not JSON", Failure::notJson}};
        for (const auto &[path, dbPath] : lists) {
            for (const auto &[name, failure] : failures)
                QTest::addRow("%s: %s", qPrintable(path), name) << path << dbPath << failure;
        }
    }
    void aFirstPageThatFailsFailsTheListAndRetryLoadsIt()
    {
        QFETCH(QString, path);
        QFETCH(QString, dbPath);
        QFETCH(Failure, failure);
        FailingLibraryList list(path);
        QVERIFY(list.library.rig.started);
        list.fail(failure, dbPath);

        answerOf(list.bloc->fetch(true));
        const ContentAllState &failed = list.bloc->state();
        QCOMPARE(failed.status, ContentAllStatus::error);
        QVERIFY(list.bloc->isFailed());
        QVERIFY(failed.items.isEmpty());
        QVERIFY(!failed.loadingMore);

        // Retry, with the database answering again.
        list.heal(failure);
        QVERIFY(answerOf(list.bloc->fetch(true)));
        const ContentAllState &loaded = list.bloc->state();
        QCOMPARE(loaded.status, ContentAllStatus::loaded);
        QVERIFY(!loaded.items.isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::LibraryListFailuresTest;
ORVIA_TEST(LibraryListFailuresTest)

#include "library_list_failures_test.moc"
