#include "test_registry.h"

#include "cloud/cloud_home_rig.h"
#include "fakes/failing_reads.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace cloud_test_support;
using cloud_home_rig::CloudHomeRig;

// The cloud reads of the home's first set (its recent rows and the member's playlists) and of
// its second set (the banner and the public playlists).
const QStringList FirstSetPaths{u"/v1/member/album/recent"_s, u"/v1/member/playlist/recent"_s,
    u"/v1/member/track/recent"_s, u"/v1/member/artist/recent"_s, u"/v1/member/playlist"_s};
const QStringList SecondSetPaths{u"/v1/member/banner"_s, u"/v1/member/recommend"_s,
    u"/v1/member/playlist/all"_s, u"/v1/member/playlist/latest/filteredByLanguage"_s};

enum class Seed { nothing, recentTrack, banner };

void seed(CloudHomeRig &s, Seed what)
{
    if (what == Seed::recentTrack) {
        s.rig.cloud.recent(u"track"_s)
            .push_back(Json{{"id", "801"}, {"title", "Blue"}, {"type", "TIDAL"}});
    }
    if (what == Seed::banner) {
        s.rig.cloud.banners().push_back(
            Json{{"imageUrl", "https://pictures.example.invalid/b.png"}, {"title", "Spring"}});
    }
}

// The items the cloud gave the modules, all sections together (the listening history's entries
// are the app's own).
qsizetype itemsOf(const QList<ContentModule> &modules)
{
    qsizetype count = 0;
    for (const ContentModule &module : modules) {
        if (module.layout != ContentModuleLayout::historyBanner)
            count += module.items.size();
    }
    return count;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The cloud home's sets against a cloud that fails some or all of their reads, loaded as the
// home's state holder loads them: the second set started, then the first beside it.
class OrviaHomeFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aHomeWhoseEveryRowFailsFails_data()
    {
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<ReadFailure>("failure");
        QTest::addColumn<int>("seeded");
        QTest::addColumn<bool>("fails");
        for (const auto &[name, failure] : readFailures()) {
            QTest::newRow(qPrintable(u"every read %1"_s.arg(QString::fromUtf8(name))))
                << QStringList{QString()} << failure << int(Seed::nothing) << true;
        }
        QTest::newRow("every read 500, rows the cloud holds")
            << QStringList{QString()} << ReadFailure::serverError << int(Seed::recentTrack) << true;
        QTest::newRow("the recent rows fail, the banner shows")
            << FirstSetPaths << ReadFailure::serverError << int(Seed::banner) << false;
        QTest::newRow("the second set fails, a recent track shows")
            << SecondSetPaths << ReadFailure::serverError << int(Seed::recentTrack) << false;
        QTest::newRow("the cloud holds nothing")
            << QStringList{} << ReadFailure::serverError << int(Seed::nothing) << false;
    }
    void aHomeWhoseEveryRowFailsFails()
    {
        QFETCH(QStringList, failing);
        QFETCH(ReadFailure, failure);
        QFETCH(int, seeded);
        QFETCH(bool, fails);
        CloudHomeRig s;
        QVERIFY(s.rig.started);
        seed(s, Seed(seeded));
        for (const QString &path : failing)
            QVERIFY(failReads(s.rig.cloud.server(), path, failure));

        const OrviaHomeSource::ModuleSetOptions options{.bannerResolution = u"PC"_s};
        auto second = s.home->homeSecondaryModules(options);
        std::exception_ptr failed;
        const auto first = run(s.home->homePrimaryModules(options), &failed);
        const auto secondShown = run(std::move(second));
        QCOMPARE(bool(failed), fails);
        if (fails)
            return;
        QVERIFY(first && secondShown);
        // A home that loaded in part shows what loaded; an empty cloud shows no items.
        const qsizetype shown = itemsOf(*first) + itemsOf(*secondShown);
        QCOMPARE(shown > 0, Seed(seeded) != Seed::nothing);
    }

    // A quiet refresh of the recent rows that the cloud answered none of fails, so the shown
    // rows stay; answered empty, it gives the empty rows.
    void aRecentRefreshTheCloudFailsFails_data()
    {
        QTest::addColumn<ReadFailure>("failure");
        for (const auto &[name, failure] : unansweredReads())
            QTest::newRow(name) << failure;
    }
    void aRecentRefreshTheCloudFailsFails()
    {
        QFETCH(ReadFailure, failure);
        CloudHomeRig s;
        QVERIFY(s.rig.started);
        const auto answered = run(s.home->homeRecentModules(std::nullopt));
        QVERIFY(answered);
        QVERIFY(!answered->isEmpty());

        QVERIFY(failReads(s.rig.cloud.server(), QString(), failure));
        std::exception_ptr failed;
        QVERIFY(!run(s.home->homeRecentModules(std::nullopt), &failed));
        QVERIFY(failed);
    }
};

} // namespace orvia::test

using orvia::test::OrviaHomeFailuresTest;
ORVIA_TEST(OrviaHomeFailuresTest)
#include "orvia_home_failures_test.moc"
