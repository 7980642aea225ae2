#include "bugs_source_rig.h"
#include "failing_read_rows.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace bugs_source_rig;

// A Bugs track search whose first page Bugs does not answer fails, so that its list says so with a
// retry instead of showing no results; searched again with Bugs answering, it finds. The
// view-all lists let their failures through already.
class BugsListFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFirstSearchPageThatFailsFailsTheList_data() { addReadFailureRows(); }
    void aFirstSearchPageThatFailsFailsTheList()
    {
        QFETCH(ReadFailure, failure);
        const ContentItemKind kind = ContentItemKind::track;
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        QVERIFY(failReads(s.r.bugs.host().server(), QString(), failure));
        QVERIFY(run(s.source.search(u"song"_s, kind, 20, 0)).failed());

        QVERIFY(healReads(s.r.bugs.host().server(), failure));
        const auto found = run(s.source.search(u"song"_s, kind, 20, 0));
        QVERIFY(found.value);
        QVERIFY(!found.value->items.isEmpty());
    }

    void aTabWhoseEveryRequestFailsFails_data()
    {
        addTabFailureRows<BugsFeedKind>({{"home", BugsFeedKind::home},
            {"explore", BugsFeedKind::explore}, {"my", BugsFeedKind::my}});
    }
    // A tab whose every request Bugs does not answer fails, so that it says so with a retry
    // instead of showing an empty page.
    void aTabWhoseEveryRequestFailsFails()
    {
        QFETCH(int, kind);
        QFETCH(ReadFailure, failure);
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        QVERIFY(failReads(s.r.bugs.host().server(), QString(), failure));
        QVERIFY(run(s.source.feed(BugsFeedKind(kind))).failed());
    }
};

} // namespace orvia::test

using orvia::test::BugsListFailuresTest;
ORVIA_TEST(BugsListFailuresTest)

#include "bugs_list_failures_test.moc"
