#include "failing_read_rows.h"
#include "orvia_one/features/radio/bloc/radio_list_models.h"
#include "radio_screen_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using radio_rig::ScreenRig;

namespace {
namespace ORVIA_UNIT {

const QString CountryChannels = u"/v2/rest/orvia/IF_VURUZIRIDO_001"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A country's channels that the radio directory does not give, on the first load or for a
// country the user chooses, leave the country tab saying so with a Retry rather than "The list
// is empty."; the Retry loads them.
class RadioCountryFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countryChannelsThatFailSaySoAndTheRetryLoads_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<ReadFailure>("failure");
        for (const auto &[name, failure] : readFailures()) {
            // A refused connection fails the countries of a first load too, which says so
            // already.
            if (failure != ReadFailure::refused)
                QTest::addRow("first load, %s", name) << false << failure;
            QTest::addRow("a chosen country, %s", name) << true << failure;
        }
    }
    void countryChannelsThatFailSaySoAndTheRetryLoads()
    {
        QFETCH(bool, chosen);
        QFETCH(ReadFailure, failure);
        ScreenRig s;
        QVERIFY(s.r.started);
        TestHttpServer &cloud = s.r.cloud.server();
        // A connection that cannot be made is tried again after pauses on the test's clock.
        const auto waitAdvancing = [&](const std::function<bool()> &condition) {
            return waitForFakePassingPauses(s.r.clock, condition);
        };
        std::optional<QCoro::Task<ResultValue<bool>>> choosing;
        if (chosen) {
            QVERIFY2(s.open(), qPrintable(s.screen.errors));
            QVERIFY(failReads(cloud, CountryChannels, failure));
            choosing.emplace(s.controller()->bloc().selectCountry(u"DE"_s));
        } else {
            QVERIFY(failReads(cloud, CountryChannels, failure));
            QVERIFY(s.screen.loadScreenPage(
                s.screens.screenPages(), u"RadioScreen"_s, {}, {1200, 800}));
            QVERIFY(waitAdvancing([&] { return s.state().status == RadioStatus::Loaded; }));
        }
        s.controller()->chooseTab(1);
        QVERIFY(waitAdvancing([&] { return s.controller()->countryFailed(); }));
        QVERIFY(!s.state().countryLoading);
        QVERIFY(!s.state().countries.isEmpty());
        QmlScreenFixture::settle();
        QVERIFY(s.shown(u"loadFailedRetry"_s));
        QCOMPARE(s.shown(u"radioEmptyView"_s), nullptr);

        QVERIFY(healReads(cloud, failure));
        s.click(s.shown(u"loadFailedRetry"_s));
        QVERIFY(waitAdvancing([&] { return s.controller()->countryChannels()->count() > 0; }));
        QmlScreenFixture::settle();
        QVERIFY(!s.controller()->countryFailed());
        QCOMPARE(s.shown(u"loadFailedRetry"_s), nullptr);
        QCOMPARE(s.state().selectedCountryId, chosen ? u"DE"_s : u"KR"_s);
    }

    // A country whose directory answer holds no channels is empty, not failed.
    void aCountryWithoutChannelsIsEmpty()
    {
        ScreenRig s;
        QVERIFY(s.r.started);
        QVERIFY2(s.open(), qPrintable(s.screen.errors));
        s.r.cloud.server().failRequests(CountryChannels,
            TestHttpServer::json(200, Json{{"data", Json{{"country_ch_set", Json::array()}}}}));
        QVERIFY(s.r.answer(s.controller()->bloc().selectCountry(u"DE"_s)) == true);
        s.controller()->chooseTab(1);
        QmlScreenFixture::settle();
        QVERIFY(!s.controller()->countryFailed());
        QCOMPARE(s.controller()->countryChannels()->count(), 0);
        QVERIFY(s.shown(u"radioEmptyView"_s));
        QCOMPARE(s.shown(u"loadFailedRetry"_s), nullptr);
    }
};

} // namespace orvia::test

using orvia::test::RadioCountryFailuresTest;
ORVIA_TEST(RadioCountryFailuresTest)

#include "radio_country_failures_test.moc"
