/*
 * Checks how a Kugou login is written as a session item, with and without a user, and that
 * copyWith keeps the fields it isn't given.
 */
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
        // The expected text is parsed and written out again, so its spacing has no effect on the
        // comparison.
        QCOMPARE(toJsonBytes(user.toSessionItem()),
            toJsonBytes(Json::parse(
                R"({"KUGOU_LoginUserItem": {"userId": "88123", "token": "kg-token", "expire": 1767225600}})")));
        // Without a login the key stays, but its value is a string instead of an object.
        QCOMPARE(toJsonBytes(KugouUser::emptySessionItem()), R"({"KUGOU_LoginUserItem":""})"_ba);
    }

    void copyWithLeavesTheLoginAlone()
    {
        const KugouUser user{.token = u"t"_s, .userId = u"1"_s, .expire = 5, .nickname = u"old"_s};
        const QList<KugouVipInfo> vip{KugouVipInfo::fromJson(Json{{"type", "svip"}})};
        // Just avatar and vipInfo are given, so token and nickname must come through from user.
        const KugouUser updated = user.copyWith({.avatar = u"a.png"_s, .vipInfo = vip});
        QCOMPARE(updated.token, user.token);
        QCOMPARE(updated.nickname, u"old"_s);
        QCOMPARE(updated.avatar, u"a.png"_s);
        QCOMPARE(updated.vipInfo, vip);
        QVERIFY(updated != user);
    }
};

} // namespace orvia::test

using orvia::test::KugouUserTest;
ORVIA_TEST(KugouUserTest)
#include "kugou_user_test.moc"
