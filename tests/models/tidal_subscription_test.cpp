/*
 * Checks how subscription and sync-state answers of differing shape are read into flat records.
 * Fields may sit on the outer object or on a nested one, be spelled in camel or snake case, and
 * hold numbers as text; the tables pin down which source wins. Each row's JSON is parsed,
 * converted and compared as a whole record, and for sync states the running flag derived from the
 * record is checked as well.
 */
#include "models/tidal_subscription.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class TidalSubscriptionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void subscription_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<TidalSubscription>("expected");

        // The nested type HIFI_PLUS wins over the outer USER, and the time is cut from validUntil,
        // leaving 2026-02-01.
        QTest::addRow("nested answer")
            << R"({"startDate":"2024-01-01T00:00:00.000+0000","validUntil":"2026-02-01T10:11:12.000+0000",
                  "status":"ACTIVE","subscription":{"type":"HIFI_PLUS","offlineGracePeriod":30},
                  "highestSoundQuality":"HI_RES_LOSSLESS","type":"USER"})"_ba
            << TidalSubscription{.type = u"HIFI_PLUS"_s,
                   .validUntil = u"2026-02-01"_s,
                   .highestSoundQuality = u"HI_RES_LOSSLESS"_s,
                   .status = u"ACTIVE"_s};
        // With nothing outside, all four fields come from the nested object, and the spaces around
        // LOSSLESS are trimmed.
        QTest::addRow("everything inside, snake case")
            << R"({"subscription":{"type":"HIFI","validUntil":"2025-12-31","status":"ACTIVE",
                  "highest_sound_quality":" LOSSLESS "}})"_ba
            << TidalSubscription{.type = u"HIFI"_s,
                   .validUntil = u"2025-12-31"_s,
                   .highestSoundQuality = u"LOSSLESS"_s,
                   .status = u"ACTIVE"_s};
        // Two spaces count as no quality, so the nested HIGH is used. The nested object has no
        // type here, so the outer FREE is taken.
        QTest::addRow("blank outer quality falls through")
            << R"({"highestSoundQuality":"  ","subscription":{"highestSoundQuality":"HIGH"},"type":"FREE"})"_ba
            << TidalSubscription{.type = u"FREE"_s, .highestSoundQuality = u"HIGH"_s};
        // A plain text under subscription is not taken as the type, and the outer status is still
        // read.
        QTest::addRow("subscription not an object")
            << R"({"subscription":"HIFI","status":"EXPIRED"})"_ba
            << TidalSubscription{.status = u"EXPIRED"_s};
        QTest::addRow("not an object") << "[]"_ba << TidalSubscription{};
    }

    void subscription()
    {
        QFETCH(QByteArray, json);
        QFETCH(TidalSubscription, expected);
        QCOMPARE(TidalSubscription::fromJson(Json::parse(json.toStdString())), expected);
    }

    void syncState_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<TidalSyncState>("expected");
        QTest::addColumn<bool>("running");

        // The position "12" is text and total 40 a number; both end up as numbers.
        QTest::addRow("wrapped in data")
            << R"({"code":"200","data":{"syncType":"FAVORITE","syncingName":"Albums","curPos":"12","totalPos":40}})"_ba
            << TidalSyncState{.syncType = u"FAVORITE"_s,
                   .syncingName = u"Albums"_s,
                   .curPos = 12,
                   .totalPos = 40}
            << true;
        // A name on the outer object makes that object the source, so the nested "other" is never
        // used.
        QTest::addRow("name on top wins over data")
            << R"({"syncing_name":"Tracks","sync_type":"PLAYLIST","cur_pos":3,"total_pos":"9","data":{"syncingName":"other"}})"_ba
            << TidalSyncState{.syncType = u"PLAYLIST"_s,
                   .syncingName = u"Tracks"_s,
                   .curPos = 3,
                   .totalPos = 9}
            << true;
        // The name "none" means nothing is running, although it is kept in the record. The
        // position 2.5 is not whole and leaves curPos at its default.
        QTest::addRow("none in lower case")
            << R"({"syncType":"FAVORITE","syncingName":"none","curPos":2.5})"_ba
            << TidalSyncState{.syncType = u"FAVORITE"_s, .syncingName = u"none"_s} << false;
        QTest::addRow("empty name") << R"({"data":{"syncType":"FAVORITE","syncingName":""}})"_ba
                                    << TidalSyncState{.syncType = u"FAVORITE"_s} << false;
        // The presence of the key decides, not its value: null on top still keeps the nested
        // "Albums" from being read, so the state is empty and not running.
        QTest::addRow("null top-level name still counts as on top")
            << R"({"syncingName":null,"data":{"syncingName":"Albums"}})"_ba << TidalSyncState{}
            << false;
    }

    void syncState()
    {
        QFETCH(QByteArray, json);
        QFETCH(TidalSyncState, expected);
        QFETCH(bool, running);
        const TidalSyncState state = TidalSyncState::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(state, expected);
        QCOMPARE(state.isRunning(), running);
    }
};

} // namespace orvia::test

using orvia::test::TidalSubscriptionTest;
ORVIA_TEST(TidalSubscriptionTest)
#include "tidal_subscription_test.moc"
