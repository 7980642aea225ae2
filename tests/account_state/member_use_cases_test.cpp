#include "account_state_rig.h"
#include "dio_services_rig.h"
#include "repositories/member_device_repository.h"
#include "test_registry.h"
#include "usecases/member_device_use_cases.h"
#include "usecases/member_use_cases.h"

#include <QCryptographicHash>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_state;

namespace member_use_cases_test_detail {

// The member use cases over the rig's cloud, signed in as `token` (nothing: nobody).
struct MemberRig : AccountRig
{
    MemberUseCases members{MemberUseCases::Inputs{.members = memberRepository,
        .clock = clock,
        .accessToken = [this] { return token; },
        .cloudBase = [this] { return env.orviaApiBase(); }}};
    MemberDeviceRepository deviceRepository{services.orviaMemberDevice};
    MemberDeviceUseCases devices{MemberDeviceUseCases::Inputs{.devices = deviceRepository,
        .accessToken = [this] { return token; },
        .cloudBase = [this] { return env.orviaApiBase(); }}};
    std::optional<QString> token;
};

} // namespace member_use_cases_test_detail

using namespace member_use_cases_test_detail;

class MemberUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Without a signed-in member nothing reaches the cloud.
    void nothingIsSentWithoutAMember_data()
    {
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addRow("nobody signed in") << std::optional<QString>();
        QTest::addRow("an empty token") << std::optional(QString());
    }

    void nothingIsSentWithoutAMember()
    {
        QFETCH(std::optional<QString>, token);
        MemberRig rig;
        QVERIFY(rig.started);
        rig.token = token;
        rig.cloud.clearRequests();
        QVERIFY(!rig.await(rig.members.updateProfile(
            u"hi"_s, rig.mina->email, rig.mina->id, u"Mina"_s, QString(), u"ALL"_s)));
        QVERIFY(!rig.await(rig.members.uploadProfileImage("jpeg")));
        QVERIFY(!rig.await(rig.members.deleteGalleryImage(u"a.jpg"_s)));
        QVERIFY(!rig.await(rig.members.deleteAccount()));
        QVERIFY(!rig.await(rig.devices.fetchMemberDevices()));
        QVERIFY(!rig.await(rig.devices.fetchMemberRcDevices()));
        QVERIFY(!rig.await(rig.devices.deleteDevice(u"ORVIA1"_s)));
        QVERIFY(!rig.await(rig.devices.deleteRc(4)));
        QVERIFY(rig.cloud.requests().isEmpty());
    }

    // A new password goes out only as its digest; an empty one is not sent at all.
    void updateProfileSendsOnlyAPasswordDigest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addRow("password kept") << QString();
        QTest::addRow("new password") << u"new-Secret-9"_s;
    }

    void updateProfileSendsOnlyAPasswordDigest()
    {
        QFETCH(QString, password);
        MemberRig rig;
        QVERIFY(rig.started);
        rig.token = rig.mina->token;
        QVERIFY(rig.await(rig.members.updateProfile(
            u"hello"_s, rig.mina->email, rig.mina->id, u"Mina"_s, password, u"ALL"_s)));
        const TestHttpRequest sent = rig.cloud.lastRequest().value_or(TestHttpRequest{});
        QVERIFY(sent.json());
        if (password.isEmpty()) {
            QVERIFY(!sent.body.contains("password"));
        } else {
            QVERIFY(!sent.body.contains(password.toUtf8()));
            QVERIFY(sent.body.contains(
                QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex()));
        }
    }

    void fetchProfileReadsTheMember()
    {
        MemberRig rig;
        QVERIFY(rig.started);
        rig.token = rig.mina->token;
        const std::optional<Member> member = rig.await(rig.members.fetchProfile(rig.joon->id));
        QVERIFY(member);
        QCOMPARE(member->id, rig.joon->id);
        QCOMPARE(member->name, rig.joon->name);
        QVERIFY(!rig.await(rig.members.fetchProfile(999'999)));
    }

    void uploadsAnswerThePictureAddress()
    {
        MemberRig rig;
        QVERIFY(rig.started);
        rig.token = rig.mina->token;
        rig.cloud.answer("POST", u"/v1/member/member/file/MEMBER_IMAGE"_s, 200,
            "{\"code\":\"200\",\"file\":{\"url\":\"https://images.invalid/g.jpg\"}}");
        const std::optional<QString> url = rig.await(rig.members.uploadGalleryImage("jpeg-bytes"));
        QCOMPARE(url, std::optional(u"https://images.invalid/g.jpg"_s));
        // The file is named after the upload time in milliseconds.
        const TestHttpRequest sent = rig.cloud.lastRequest().value_or(TestHttpRequest{});
        QVERIFY(sent.body.contains(QByteArray::number(rig.clock.nowMSecsSinceEpoch()) + ".jpg"));

        rig.cloud.answer("POST", u"/v1/member/member/file/MEMBER_PROFILE"_s, 500, "{}");
        QVERIFY(!rig.await(rig.members.uploadProfileImage("jpeg-bytes")));
    }

    void uploadedImageUrlTakesTheFirstAddress_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<std::optional<QString>>("url");

        const auto url = [](const char *text) { return std::optional(QString::fromLatin1(text)); };
        QTest::addRow("data first") << "{\"url\":\"b\",\"data\":\"a\"}"_ba << url("a");
        QTest::addRow("url") << "{\"imageUrl\":\"c\",\"url\":\"b\"}"_ba << url("b");
        QTest::addRow("imageUrl") << "{\"imageUrl\":\"c\"}"_ba << url("c");
        QTest::addRow("inside file") << "{\"file\":{\"url\":\"d\"}}"_ba << url("d");
        QTest::addRow("file not a map") << "{\"file\":\"d\"}"_ba << std::optional<QString>();
        QTest::addRow("nothing") << "{\"code\":\"200\"}"_ba << std::optional<QString>();
        QTest::addRow("not a map") << "[\"a\"]"_ba << std::optional<QString>();
    }

    void uploadedImageUrlTakesTheFirstAddress()
    {
        QFETCH(QByteArray, reply);
        QFETCH(std::optional<QString>, url);
        QCOMPARE(MemberUseCases::uploadedImageUrl(parseJson(reply).value_or(Json())), url);
    }

    void deviceListsAndDeletesNeedTheCloudsYes()
    {
        MemberRig rig;
        QVERIFY(rig.started);
        rig.token = rig.mina->token;
        QVERIFY(rig.await(rig.devices.fetchMemberDevices()));
        QVERIFY(rig.await(rig.devices.fetchMemberRcDevices()));
        QVERIFY(rig.await(rig.devices.deleteRc(7)));
        rig.cloud.answer("DELETE", u"/v1/member/device"_s, 500, "{\"code\":\"500\"}");
        QVERIFY(!rig.await(rig.devices.deleteDevice(u"ORVIA1"_s)));
        QVERIFY(rig.await(rig.members.deleteAccount()));
    }
};

ORVIA_TEST(MemberUseCasesTest)

} // namespace orvia::test

#include "member_use_cases_test.moc"
