#include "failing_read_rows.h"
#include "test_registry.h"
#include "tube_test_support.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tube_test_support;

// The videos the streamer keeps, whose first page the streamer does not answer, fail as a list
// (it then says so with a retry) instead of showing no videos; asked again, they load. The
// member's lists of the video service let their failures through already.
class TubeListFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theStreamersVideosFailTheirFirstPage_data() { addReadFailureRows(unansweredReads()); }
    void theStreamersVideosFailTheirFirstPage()
    {
        QFETCH(ReadFailure, failure);
        TubeRig s;
        QVERIFY(s.started);
        Json data = Json::object();
        data["arr"] = Json::array({Json{{"clientKey", VideoA.toStdString()}, {"title", "A"}}});
        data["isLast"] = true;
        s.rig.streamer.route(
            "POST", u"/tube_cache_contents_get"_s, TestHttpServer::json(200, {{"data", data}}));
        const ContentViewAll cache{.path = u"my/cache"_s};
        QVERIFY(failReads(s.rig.streamer, u"/tube_cache_contents_get"_s, failure));
        std::exception_ptr error;
        (void)run(s.tube->viewAllPage(cache, 10, 0), &error);
        QVERIFY(error);
        // A later page's failure ends the list at the rows it has.
        const auto later = run(s.tube->viewAllPage(cache, 10, 10));
        QVERIFY(later && later->items.isEmpty());

        QVERIFY(healReads(s.rig.streamer, failure));
        const auto loaded = run(s.tube->viewAllPage(cache, 10, 0));
        QVERIFY(loaded);
        QCOMPARE(idsOf(loaded->items), QStringList{VideoA});
    }
};

} // namespace orvia::test

using orvia::test::TubeListFailuresTest;
ORVIA_TEST(TubeListFailuresTest)

#include "tube_list_failures_test.moc"
