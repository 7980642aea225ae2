/*
 * Checks how members, their registered remotes and devices, and user pick groups are read from
 * JSON that may have missing, mistyped or oddly written values. The fixtures go through
 * memberTestJson and then into the fromJson under test. Members, remotes and devices yield a value
 * even for the wrong kind of JSON, with defaults in place of what can't be read. UserPickGroup
 * instead gives an empty optional when its member is missing or has no id.
 */
#include "models/member.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The JSON fixtures write "https:\/\/": moc reads a "//" inside a raw string as a comment.
Json memberTestJson(const QByteArray &text)
{
    // The JSON parser turns the escaped "\/" of the fixtures back into "/", so the expected links
    // are written plainly.
    return Json::parse(text.toStdString());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class MemberTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsACloudProfile()
    {
        // profileImage has spaces around it that must be trimmed, and since it isn't blank, image
        // is ignored. The number 2 among the images becomes the text "2" instead of being dropped.
        const Member member = Member::fromJson(memberTestJson(R"({
            "id": 1042, "name": "Mina", "email": "mina@example.com", "comment": "Jazz on Sundays",
            "profileImage": " https:\/\/cdn.example/p/1042.jpg ", "image": "https:\/\/cdn.example/old.jpg",
            "level": 3, "levelName": "Gold", "shareType": "PUBLIC", "friendStatus": "FRIEND_RECEIVED",
            "images": ["https:\/\/cdn.example/g/1.jpg", 2]
        })"));
        const Member expected{.id = 1042,
            .name = u"Mina"_s,
            .email = u"mina@example.com"_s,
            .comment = u"Jazz on Sundays"_s,
            .profileImage = u"https://cdn.example/p/1042.jpg"_s,
            .level = 3,
            .levelName = u"Gold"_s,
            .shareType = u"PUBLIC"_s,
            .friendStatus = FriendStatus::friendReceived,
            .images = {u"https://cdn.example/g/1.jpg"_s, u"2"_s}};
        QCOMPARE(member, expected);
    }

    void lenientFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("friendStatus");
        QTest::addColumn<QString>("profileImage");

        // The enum goes through the table as an int and is cast back to int for the comparison.
        const int none = int(FriendStatus::noRelationship);
        // An array is not searched for a member: the id 1 inside it is ignored and the result has
        // id -1 and level 0.
        QTest::addRow("array is the empty member")
            << R"([{"id":1}])"_ba << qint64(-1) << 0 << none << QString();
        // Digits in a text are read as numbers, with spaces around them allowed: " 2 " gives level
        // 2.
        QTest::addRow("id and level as digit texts")
            << R"({"id":"77","level":" 2 "})"_ba << qint64(77) << 2 << none << QString();
        // Reals are refused here, even the whole 77.0: the id falls back to -1 and the level to 0,
        // without rounding 1.5.
        QTest::addRow("real id is unknown")
            << R"({"id":77.0,"level":1.5})"_ba << qint64(-1) << 0 << none << QString();
        QTest::addRow("id missing") << R"({"name":"x"})"_ba << qint64(-1) << 0 << none << QString();
        // Status names are matched with their case; an unknown one counts as no relationship.
        QTest::addRow("friend in lower case")
            << R"({"id":1,"friendStatus":"friend"})"_ba << qint64(1) << 0 << none << QString();
        QTest::addRow("friend") << R"({"id":1,"friendStatus":"FRIEND"})"_ba << qint64(1) << 0
                                << int(FriendStatus::friend_) << QString();
        QTest::addRow("request sent")
            << R"({"id":1,"friendStatus":"FRIEND_REQUESTED"})"_ba << qint64(1) << 0
            << int(FriendStatus::friendRequested) << QString();
        // Two spaces are blank after trimming, so image takes over, just as it does for null in
        // the next row.
        QTest::addRow("blank profile image falls back to image")
            << R"({"id":1,"profileImage":"  ","image":"https:\/\/cdn.example/i.png"})"_ba
            << qint64(1) << 0 << none << u"https://cdn.example/i.png"_s;
        QTest::addRow("null profile image falls back to image")
            << R"({"id":1,"profileImage":null,"image":"b.png"})"_ba << qint64(1) << 0 << none
            << u"b.png"_s;
    }

    void lenientFields()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, id);
        QFETCH(int, level);
        QFETCH(int, friendStatus);
        QFETCH(QString, profileImage);
        const Member member = Member::fromJson(memberTestJson(json));
        QCOMPARE(member.id, id);
        QCOMPARE(member.level, level);
        QCOMPARE(int(member.friendStatus), friendStatus);
        QCOMPARE(member.profileImage, profileImage);
    }

    void readsRegisteredRemotesAndDevices()
    {
        const MemberRcItem remote = MemberRcItem::fromJson(memberTestJson(
            R"({"rcDeviceId": 12.6, "deviceName": "Living room", "deviceType": "ANDROID",
                "registDatetime": "2025-03-01 10:00:00", "lastUsedDatetime": null})"));
        // Unlike a member's id, this one accepts a real and rounds it: 12.6 becomes 13.
        QCOMPARE(remote.id, 13);
        QCOMPARE(remote.deviceName, u"Living room"_s);
        QCOMPARE(remote.lastUsedDatetime, QString());
        // Hexadecimal text is accepted too: "0x10" is 16.
        QCOMPARE(MemberRcItem::fromJson(memberTestJson(R"({"rcDeviceId":"0x10"})")).id, 16);
        // JSON that isn't an object gives id 0 here, not the -1 of an empty member.
        QCOMPARE(MemberRcItem::fromJson(memberTestJson(R"("x")")).id, 0);

        const MemberDeviceItem device = MemberDeviceItem::fromJson(
            memberTestJson(R"({"productName": "N30", "orviaId": 5521})"));
        QCOMPARE(device.productName, u"N30"_s);
        // The fixture has the number 5521, but the id is kept as text.
        QCOMPARE(device.orviaId, u"5521"_s);
        QCOMPARE(MemberDeviceItem::fromJson(memberTestJson("[]")).productName, QString());
    }

    void userPickGroups_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("playlistCount");
        QTest::addColumn<int>("playlists");

        // "junk" and null are dropped, leaving 2 playlists, while playlistCount keeps the 3 it was
        // sent: it isn't recounted from the list.
        QTest::addRow("whole group") << R"({"member":{"id":9,"name":"Jun"},"playlistCount":"3",
                  "playlists":[{"id":1},"junk",{"id":2},null]})"_ba
                                     << true << 3 << 2;
        QTest::addRow("member missing")
            << R"({"playlistCount":3,"playlists":[]})"_ba << false << 0 << 0;
        // A name alone isn't enough; without an id the whole group is refused.
        QTest::addRow("member without id") << R"({"member":{"name":"Jun"}})"_ba << false << 0 << 0;
        // An object in place of the list gives no playlists but doesn't cost the group, and the id
        // may be the text "9".
        QTest::addRow("playlists not a list")
            << R"({"member":{"id":"9"},"playlists":{}})"_ba << true << 0 << 0;
        QTest::addRow("not an object") << R"([1])"_ba << false << 0 << 0;
    }

    void userPickGroups()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, kept);
        QFETCH(int, playlistCount);
        QFETCH(int, playlists);
        const auto group = UserPickGroup::fromJson(memberTestJson(json));
        QCOMPARE(group.has_value(), kept);
        // Refused groups end here, so the zero counts in their rows are not compared with
        // anything.
        if (!group)
            return;
        // The kept rows all use member id 9, as a number or as text, so it needs no column.
        QCOMPARE(group->member.id, 9);
        QCOMPARE(group->playlistCount, playlistCount);
        QCOMPARE(group->playlists.size(), playlists);
    }
};

} // namespace orvia::test

using orvia::test::MemberTest;
ORVIA_TEST(MemberTest)
#include "member_test.moc"
