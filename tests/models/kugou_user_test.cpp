#include "models/kugou_user.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class KugouUserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sessionItems()
    {
        const KugouUser user{.token = u"kg-token"_s, .userId = u"88123"_s, .expire = 1767225600};
        QCOMPARE(toJsonBytes(user.toSessionItem()),
                 toJsonBytes(Json::parse(
                     R"({"KUGOU_LoginUserItem": {"userId": "88123", "token": "kg-token", "expire": 1767225600}})")));
        QCOMPARE(toJsonBytes(KugouUser::emptySessionItem()), R"({"KUGOU_LoginUserItem":""})"_ba);
    }

    void copyWithLeavesTheLoginAlone()
    {
        const KugouUser user{.token = u"t"_s, .userId = u"1"_s, .expire = 5, .nickname = u"old"_s};
        const QList<KugouVipInfo> vip{KugouVipInfo{.productType = u"svip"_s}};
        const KugouUser updated = user.copyWith({.avatar = u"a.png"_s, .vipInfo = vip});
        QCOMPARE(updated.token, user.token);
        QCOMPARE(updated.nickname, u"old"_s);
        QCOMPARE(updated.avatar, u"a.png"_s);
        QCOMPARE(updated.vipInfo, vip);
        QVERIFY(updated != user);
    }

    void vipInfoReadsTheFirstSpellingAndWritesTheRawBack()
    {
        const Json received = Json::parse(
            R"({"type": "svip", "product_type": "vip", "vip_end_time": "2026-05-01 00:00:00", "level": 3})");
        const KugouVipInfo info = KugouVipInfo::fromJson(received);
        QCOMPARE(info.productType, u"svip"_s);
        QCOMPARE(info.endTime, u"2026-05-01 00:00:00"_s);
        QCOMPARE(toJsonBytes(info.toJson()),
                 toJsonBytes(Json::parse(R"({"product_type": "vip", "end_time": "2026-05-01 00:00:00",
                     "type": "svip", "vip_end_time": "2026-05-01 00:00:00", "level": 3})")));

        const KugouVipInfo camel = KugouVipInfo::fromJson(
            Json::parse(R"({"type": null, "productType": 2, "endTime": "2026"})"));
        QCOMPARE(camel.productType, u"2"_s);
        QCOMPARE(camel.endTime, u"2026"_s);
        QCOMPARE(KugouVipInfo::fromJson(Json("svip")), KugouVipInfo());
    }
};

} // namespace orvia::test

using orvia::test::KugouUserTest;
ORVIA_TEST(KugouUserTest)
#include "kugou_user_test.moc"
