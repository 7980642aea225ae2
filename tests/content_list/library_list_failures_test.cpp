#include "test_registry.h"

#include "content_list_rig.h"
#include "core/event_controller.h"
#include "fakes/failing_reads.h"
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

    LibraryRig library;
    EventController events;
    std::unique_ptr<ContentAllBloc> bloc;
};

} // namespace ORVIA_UNIT
} // namespace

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
        QTest::addColumn<ReadFailure>("failure");
        const QList<std::pair<QString, QString>> lists{{u"albums"_s, u"/v1/albums"_s},
            {u"tracks"_s, u"/v1/tracks"_s}, {u"artists"_s, u"/v1/artists"_s},
            {u"composers"_s, u"/v1/composers"_s}, {u"genres"_s, u"/v1/genres"_s}};
        for (const auto &[path, dbPath] : lists) {
            for (const auto &[name, failure] : readFailures())
                QTest::addRow("%s: %s", qPrintable(path), name) << path << dbPath << failure;
        }
    }
    void aFirstPageThatFailsFailsTheListAndRetryLoadsIt()
    {
        QFETCH(QString, path);
        QFETCH(QString, dbPath);
        QFETCH(ReadFailure, failure);
        FailingLibraryList list(path);
        QVERIFY(list.library.rig.started);
        QVERIFY(failReads(list.database(), dbPath, failure));

        answerOf(list.bloc->fetch(true));
        const ContentAllState &failed = list.bloc->state();
        QCOMPARE(failed.status, ContentAllStatus::error);
        QVERIFY(list.bloc->isFailed());
        QVERIFY(failed.items.isEmpty());
        QVERIFY(!failed.loadingMore);

        // Retry, with the database answering again.
        QVERIFY(healReads(list.database(), failure));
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
