/*
 * Shares Qobuz items as links made by the fake cloud, and opens the item that a shared link names.
 * Sharing sends the cloud a text such as QOBUZ/ALBUM/0060254 with a title and picture, so the
 * tests read that request body back. For playlists the order of lookups matters: one marked as the
 * cloud's own goes out under its cloud id at once, others are looked up at Qobuz first, and the
 * cloud is asked when Qobuz does not know the id.
 */
#include "qobuz_source_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

namespace {
namespace ORVIA_UNIT {

// The first path is the cloud's, where links are made; the second is the Qobuz playlist lookup.
const QString LinkPath = u"/v1/member/link/connect"_s;
const QString PlaylistPath = u"/api.json/0.2/playlist/get"_s;

// The share rig with a member signed in to the maker's cloud.
void signInToTheCloud(QobuzSourceRig &s)
{
    // The cloud playlist case needs this; the other cases share without a member token being set.
    s.memberToken = s.cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s).token;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Sharing Qobuz items through the maker's cloud, and opening what a shared Qobuz link names.
class QobuzShareTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The blanks around the id are trimmed, while its leading zeros stay because it is handled as
    // text. The raw record has picture and description, so no lookup is needed.
    void anAlbumIsSharedByItsQobuzId()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        ContentItem album = qzItem(ContentItemKind::album, u" 0060254 "_s,
            qzJson("{'image': {'large': 'https://img.invalid/qa.jpg'}, 'description': 'Live'}"));
        album.title = u"Kind of Blue"_s;
        const auto link = run(s.source.shareLink(album));
        // The outer value says the call worked, the inner one that there is a link.
        QVERIFY(link.value && *link.value);
        QVERIFY((*link.value)->startsWith(u"https://link.invalid/"_s));
        const QList<TestHttpRequest> asked = s.cloud.requestsTo(LinkPath);
        QCOMPARE(asked.size(), 1);
        const Json body = asked.first().json().value_or(Json());
        QCOMPARE(body["params"].value("param", std::string()), std::string("QOBUZ/ALBUM/0060254"));
        QCOMPARE(body.value("title", std::string()), std::string("Kind of Blue"));
        QCOMPARE(body.value("thumbnail", std::string()), std::string("https://img.invalid/qa.jpg"));
        QCOMPARE(body.value("description", std::string()), std::string("Live"));
        // Nothing is asked of Qobuz for an album.
        QVERIFY(s.r.qobuz.requests().isEmpty());
    }

    // An id of two spaces counts as none. The call succeeds without a link and the cloud is never
    // asked.
    void anItemWithoutIdIsNotShared()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        const auto link = run(s.source.shareLink(qzItem(ContentItemKind::track, u"  "_s)));
        QVERIFY(link.value);
        QCOMPARE(*link.value, std::optional<QString>());
        QVERIFY(s.cloud.requests().isEmpty());
    }

    // A Qobuz playlist is completed from Qobuz first: its link names the Qobuz id and shows
    // Qobuz's title and picture.
    void aPlaylistIsSharedAsQobuzKnowsIt()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Name and picture here differ from what the item carries, so the link body shows which
        // side was used.
        s.r.qobuz.answerJson("GET", PlaylistPath, 200,
            qzJson("{'id': 4411, 'name': 'Road trip', 'owner': {'name': 'Mina'},"
                   " 'images300': ['https://img.invalid/road.jpg']}"));
        ContentItem playlist
            = qzItem(ContentItemKind::playlist, u"4411"_s, qzJson("{'_qobuzMyPlaylist': true}"));
        // This title has to lose against Road trip from the Qobuz answer.
        playlist.title = u"Old title"_s;
        const auto link = run(s.source.shareLink(playlist));
        QVERIFY(link.value && *link.value);
        // Exactly one lookup, with the item's own id.
        QCOMPARE(s.playlistIdsAsked(), QStringList{u"4411"_s});
        const QList<TestHttpRequest> asked = s.cloud.requestsTo(LinkPath);
        QCOMPARE(asked.size(), 1);
        const Json body = asked.first().json().value_or(Json());
        QCOMPARE(body["params"].value("param", std::string()), std::string("QOBUZ/PLAYLIST/4411"));
        QCOMPARE(body.value("title", std::string()), std::string("Road trip"));
        QCOMPARE(
            body.value("thumbnail", std::string()), std::string("https://img.invalid/road.jpg"));
    }

    // The member's own cloud playlist is named by its cloud id; Qobuz is not asked.
    void aCloudPlaylistIsSharedByItsCloudId()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Three ids compete: x on the item, 15 in the record and 4411 as its client key. With
        // isOrvia set, 15 is the one that goes into the link.
        const ContentItem playlist = qzItem(ContentItemKind::playlist, u"x"_s,
            qzJson("{'id': 15, 'isOrvia': true, 'clientKey': '4411'}"));
        const auto link = run(s.source.shareLink(playlist));
        QVERIFY(link.value && *link.value);
        QVERIFY(s.playlistIdsAsked().isEmpty());
        const QList<TestHttpRequest> asked = s.cloud.requestsTo(LinkPath);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().json().value_or(Json())["params"].value("param", std::string()),
            std::string("QOBUZ/PLAYLIST/15"));
    }

    // A playlist Qobuz does not know is the member's cloud playlist of that id: it is what a
    // shared link opens, and what sharing such a playlist names and shows.
    void aPlaylistQobuzDoesNotKnowIsTheClouds()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Done before the lookup, so the cloud playlist is asked for with a member token in place.
        signInToTheCloud(s);
        s.cloud.playlists().push_back(qzJson("{'id': 77, 'title': 'Made here', 'ownerName': 'Ann',"
                                             " 'image_rectangle': 'https://img.invalid/77.jpg',"
                                             " 'tracks': [{'id': 1}]}"));
        const auto found = run(s.source.shareItem(ContentItemKind::playlist, u"77"_s));
        QVERIFY(found.value && *found.value);
        QCOMPARE((*found.value)->title, u"Made here"_s);
        // The record put into the cloud names no source, yet the opened item has to carry QOBUZ.
        QCOMPARE(memberText((*found.value)->raw, "source"), u"QOBUZ"_s);
        // Qobuz was asked first and had no such playlist; the next check shows the single cloud
        // request that followed.
        QCOMPARE(s.playlistIdsAsked(), QStringList{u"77"_s});
        QCOMPARE(s.cloud.requestsTo(u"/v1/member/playlist/77"_s).size(), 1);

        // Nothing in the empty record marks this as a cloud playlist, so sharing has to find that
        // out by the same two lookups. The title Listed must give way to Made here.
        ContentItem listed = qzItem(ContentItemKind::playlist, u"77"_s, qzJson("{}"));
        listed.title = u"Listed"_s;
        const auto link = run(s.source.shareLink(listed));
        QVERIFY(link.value && *link.value);
        const QList<TestHttpRequest> asked = s.cloud.requestsTo(LinkPath);
        QCOMPARE(asked.size(), 1);
        const Json body = asked.first().json().value_or(Json());
        QCOMPARE(body["params"].value("param", std::string()), std::string("QOBUZ/PLAYLIST/77"));
        QCOMPARE(body.value("title", std::string()), std::string("Made here"));
        QCOMPARE(body.value("thumbnail", std::string()), std::string("https://img.invalid/77.jpg"));
    }

    // The kind travels as an int and is cast back in the test. The last two rows expect no Qobuz
    // request, one because of its kind and one because the login is gone.
    void sharedItemsOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path"); // the Qobuz request; empty: none
        QTest::addColumn<bool>("signedIn");

        QTest::addRow("an album") << int(ContentItemKind::album) << u"/album/get"_s << true;
        QTest::addRow("an artist") << int(ContentItemKind::artist) << u"/artist/get"_s << true;
        QTest::addRow("a track") << int(ContentItemKind::track) << u"/track/get"_s << true;
        QTest::addRow("a mix names nothing") << int(ContentItemKind::mix) << QString() << true;
        QTest::addRow("signed out") << int(ContentItemKind::album) << QString() << false;
    }
    void sharedItemsOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(bool, signedIn);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.addAlbum(u"a1"_s, 2);
        // The track gets the same id as the album, so a1 works for both kinds and the request path
        // shows which lookup was chosen.
        s.r.qobuz.setTrack(u"a1"_s, qzJson("{'id': 'a1', 'title': 'One'}"));
        if (!signedIn)
            s.user.reset();
        const auto found = run(s.source.shareItem(ContentItemKind(kind), u"a1"_s));
        QVERIFY(found.value);
        QCOMPARE(s.r.qobuz.requestsTo(path).size(), path.isEmpty() ? 0 : 1);
        // Looks at the whole request list, so a request to some other path would fail these rows
        // too.
        if (path.isEmpty())
            QVERIFY(s.r.qobuz.requests().isEmpty());
        // The fake was given an album and a track but no artist, so the artist row checks the
        // request alone.
        if (path == u"/album/get"_s || path == u"/track/get"_s) {
            QVERIFY(*found.value);
            QCOMPARE((*found.value)->kind, ContentItemKind(kind));
        }
        // A mix or a missing login gives a success without an item, not an error.
        if (path.isEmpty())
            QCOMPARE(*found.value, std::optional<ContentItem>());
    }
};

ORVIA_TEST(QobuzShareTest)

} // namespace orvia::test
#include "qobuz_share_test.moc"
