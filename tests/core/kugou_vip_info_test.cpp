/*
 * Checks how a VIP entitlement is read from loosely shaped JSON and written back: which of several
 * names supplies a field, what survives a round trip, and what an input without members gives.
 */
#include "core/kugou_vip_info.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class KugouVipInfoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheFirstPresentNames()
    {
        // Both type names are present, so "type" is seen to win; "end_time" is null and passed
        // over, and the number 20261231 under "endTime" becomes text.
        const Json received = *parseJson(QByteArray(
            R"({"type":"svip","product_type":"vip","end_time":null,"endTime":20261231})"));
        const KugouVipInfo info = KugouVipInfo::fromJson(received);
        QCOMPARE(info.productType, u"svip"_s);
        QCOMPARE(info.endTime, u"20261231"_s);
        QVERIFY(info.raw == received);
    }

    void writesTheReceivedMembersBack()
    {
        const Json received
            = *parseJson(QByteArray(R"({"type":"svip","product_type":"vip","level":3})"));
        // "product_type" is first set to "svip", then overwritten in place by "vip", so it stays
        // in front; "end_time" was not received and stays empty.
        const Json written = KugouVipInfo::fromJson(received).toJson();
        // The received "product_type" wins over the one read from "type"; order of first insertion.
        QCOMPARE(toJsonText(written),
            uR"({"product_type":"vip","end_time":"","type":"svip","level":3})"_s);
    }

    void nonObjectsGiveTheEmptyEntitlement()
    {
        QCOMPARE(KugouVipInfo::fromJson(Json("svip")), KugouVipInfo{});
        QCOMPARE(KugouVipInfo::fromJson(Json::array()), KugouVipInfo{});
        QCOMPARE(toJsonText(KugouVipInfo{}.toJson()), uR"({"product_type":"","end_time":""})"_s);
    }
};

} // namespace orvia::test

using orvia::test::KugouVipInfoTest;
ORVIA_TEST(KugouVipInfoTest)
#include "kugou_vip_info_test.moc"
