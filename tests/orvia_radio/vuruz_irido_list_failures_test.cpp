#include "failing_read_rows.h"
#include "models/list_view_store.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_all_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_country_detail_bloc.h"
#include "orvia_one/shared/radio/vuruz_irido_category_bloc.h"
#include "test_registry.h"
#include "vuruz_irido_rig.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The lists of the radio cloud that a VuruzIrido page reads straight from the radio service.
enum class CloudList { search, categories, countryRegions, countryChannels };

} // namespace orvia::test

Q_DECLARE_METATYPE(orvia::test::CloudList)

namespace orvia::test {

using vuruz_irido_rig::Rig;

namespace {
namespace ORVIA_UNIT {

// One list page over the rig: `fetch` loads it from its first page; `failed`, `loaded` and
// `rows` read its state.
struct ListPage
{
    std::function<void()> fetch;
    std::function<bool()> failed;
    std::function<bool()> loaded;
    std::function<qsizetype()> rows;
    std::shared_ptr<void> holder;
};

template<class Bloc, class Fetch>
ListPage pageOver(std::shared_ptr<Bloc> bloc, Fetch fetchEvent)
{
    return ListPage{.fetch = [bloc, fetchEvent] { bloc->add(fetchEvent); },
        .failed = [bloc] { return bloc->state().isFailed(); },
        .loaded = [bloc] { return bloc->state().status == decltype(bloc->state().status)::loaded; },
        .rows = [bloc] { return bloc->state().items.size(); },
        .holder = bloc};
}

ListPage openList(Rig &r, CloudList list, ListViewStore &store)
{
    switch (list) {
    case CloudList::search:
        return pageOver(
            std::make_shared<VuruzIridoAllBloc>(VuruzIridoAllBloc::Inputs{.cloud = *r.cloudSide,
                .events = r.events,
                .controlBaseOf = [&r] { return r.connection().controlApiBase(); },
                .filter = VuruzIridoFilter{.genreId = u"3"_s},
                .sectionKey = std::nullopt,
                .sortStore = &store}),
            VuruzIridoAllFetchEvent{});
    case CloudList::categories:
        return pageOver(std::make_shared<VuruzIridoCategoryBloc>(VuruzIridoCategoryBloc::Inputs{
                            .cloud = *r.cloudSide, .parentId = u"KR"_s, .kind = u"region"_s}),
            VuruzIridoCategoryFetchEvent{});
    case CloudList::countryRegions:
    case CloudList::countryChannels:
        break;
    }
    auto bloc = std::make_shared<VuruzIridoCountryDetailBloc>(
        VuruzIridoCountryDetailBloc::Inputs{.cloud = *r.cloudSide,
            .events = r.events,
            .controlBaseOf = [&r] { return r.connection().controlApiBase(); },
            .countryId = u"KR"_s});
    return ListPage{.fetch = [bloc] { bloc->add(VuruzIridoCountryDetailFetchEvent{}); },
        .failed = [bloc] { return bloc->state().isFailed(); },
        .loaded = [bloc] { return bloc->state().status == VuruzIridoCountryDetailStatus::loaded; },
        .rows = [bloc] { return bloc->state().regions.size() + bloc->state().channels.size(); },
        .holder = bloc};
}

QString pathOf(CloudList list)
{
    return list == CloudList::categories || list == CloudList::countryRegions
        ? u"/radio/v2/region"_s
        : u"/radio/v2/channel"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The VuruzIrido pages whose lists come straight from the radio service (a filtered channel
// search, a country's regions, a country's page) fail when the radio cloud does not answer,
// so that they say so with a retry instead of "list_empty"; loaded again with the cloud
// answering, they show their rows.
class VuruzIridoListFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aListTheCloudDoesNotAnswerFailsAndLoadsAgain_data()
    {
        QTest::addColumn<CloudList>("list");
        QTest::addColumn<ReadFailure>("failure");
        const QList<std::pair<const char *, CloudList>> lists{{"search", CloudList::search},
            {"categories", CloudList::categories}, {"country regions", CloudList::countryRegions},
            {"country channels", CloudList::countryChannels}};
        for (const auto &[listName, list] : lists) {
            for (const auto &[failureName, failure] : readFailures())
                QTest::addRow("%s, %s", listName, failureName) << list << failure;
        }
    }
    void aListTheCloudDoesNotAnswerFailsAndLoadsAgain()
    {
        QFETCH(CloudList, list);
        QFETCH(ReadFailure, failure);
        Rig r;
        QVERIFY(r.started);
        Json &channels = r.cloud.radioChannels();
        channels = Json::array();
        for (int i = 1; i <= 4; ++i) {
            channels.push_back(Json{{"id", i}, {"title", "Ch " + std::to_string(i)},
                {"url", "https://stream.invalid/" + std::to_string(i)}, {"favorite", false},
                {"genres", Json::array({Json{{"id", 3}}})},
                {"regions", Json::array({Json{{"id", "KR"}}})}});
        }
        Json regions = Json::array();
        for (int i = 0; i < 3; ++i)
            regions.push_back(
                Json{{"id", std::to_string(100 + i)}, {"name", "Region"}, {"parentId", "KR"}});
        r.cloud.radioCategories()["region"] = std::move(regions);
        ListViewStore store(*r.preferences);
        ListPage page = openList(r, list, store);

        QVERIFY(failReads(r.cloud.server(), pathOf(list), failure));
        page.fetch();
        // A connection that cannot be made is tried again after pauses on the fake clock.
        QVERIFY(waitForFakePassingPauses(r.clock, [&] { return page.failed() || page.loaded(); }));
        QVERIFY(page.failed());
        QCOMPARE(page.rows(), 0);

        QVERIFY(healReads(r.cloud.server(), failure));
        page.fetch();
        QVERIFY(waitForFakePassingPauses(r.clock, [&] { return page.loaded(); }));
        QVERIFY(!page.failed());
        QVERIFY(page.rows() > 0);
    }
};

} // namespace orvia::test

using orvia::test::VuruzIridoListFailuresTest;
ORVIA_TEST(VuruzIridoListFailuresTest)

#include "vuruz_irido_list_failures_test.moc"
