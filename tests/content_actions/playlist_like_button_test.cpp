/*
 * Tests the heart button of a playlist over a fake cloud: which items may carry it, how its count
 * is read from raw JSON, and what a tap does to like and count. LikeRig seeds playlist 500 and
 * records the published changes as text. A button made from an item loads its like asynchronously,
 * so the tests wait for isLoaded() before they tap. A tap changes the shown values first; the
 * cloud's answer then leads to an announcement or brings the old values back.
 */
#include "orvia_one/shared/content/cards/playlist_subtitle.h"
#include "orvia_one/shared/content_actions/content_playlist_like_button.h"
#include "playlist_rig.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using playlist_rig::playlistOf;
using playlist_rig::PlaylistRig;

// The property is required, so the scene loads only when theButtonDrawsItsLike passes a button in.
// The QML item draws; the C++ object behind it holds the like.
const QByteArray LikeScene = R"(
import QtQuick
import Orvia.Shared
Row {
    id: scene
    required property ContentPlaylistLikeButton button
    PlaylistLikeButton { button: scene.button }
}
)";

// The id and the title are fixed, so the verdict on a table row hangs on the kind and the JSON
// alone.
ContentItem withRaw(ContentItemKind kind, const char *raw)
{
    return ContentItem{.kind = kind,
        .id = u"500"_s,
        .title = u"Late night"_s,
        .subtitle = {},
        .imageUrl = {},
        .raw = cloud_test_support::js(raw)};
}

// Another member's public playlist (owner 999) on the cloud, liked by nobody yet.
struct LikeRig
{
    // The playlist is on the cloud before a test can make a button, because the button loads its
    // like from there.
    LikeRig()
    {
        started = rig.started;
        rig.cloud().playlists().push_back(cloud_test_support::js(
            "{'id':500,'clientKey':'k500','title':'Late night','isOrvia':true,'ownerId':999,"
            "'thumbup':false,'tracks':[]}"));
        // The lambda writes into this object, and the returned subscription has to be kept in a
        // member for as long as changes are to be heard.
        likes = rig.events.subscribe<PlaylistLikeChangedEvent>(
            [this](const PlaylistLikeChangedEvent &event) {
                // One line for each event: id 500, thumbup true and a count of 5 give "500 liked
                // 5".
                announced.append(u"%1 %2 %3"_s.arg(event.playlistId)
                                     .arg(event.thumbup ? u"liked"_s : u"not liked"_s)
                                     .arg(event.likeCount));
            });
    }

    // The button gets references to the rig's use cases and bus. The tests declare the rig before
    // the button, so the button is destroyed first.
    [[nodiscard]] std::unique_ptr<ContentPlaylistLikeButton> button(const ContentItem &item)
    {
        return std::make_unique<ContentPlaylistLikeButton>(
            ContentPlaylistLikeButton::Services{.playlists = *rig.playlists, .events = rig.events},
            item);
    }

    // The count travels only in the item; the cloud's record of playlist 500 has none. A count
    // shown after loading therefore comes from here.
    [[nodiscard]] static ContentItem playlist(int likes)
    {
        return playlistOf(u"500"_s, u"Late night"_s,
            Json{{"id", 500}, {"isOrvia", true}, {"ownerId", 999}, {"thumbupCount", likes}});
    }

    // Asks the cloud's record and not the button, which proves that a tap got through. A record
    // without the key reads as not liked.
    [[nodiscard]] bool storedLike() { return rig.stored(500).value("thumbup", false); }

    PlaylistRig rig;
    QStringList announced;
    // Declared after the rig and the list, so it ends before the bus it listens to and before the
    // list its lambda appends to.
    EventSubscription likes;
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Tests that tap or load build their own LikeRig, so a like stored by one can't leak into the
// next. The two table tests call plain functions and need no cloud.
class PlaylistLikeButtonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void likeTargets_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("me");
        QTest::addColumn<bool>("target");

        // The signed-in member's id: rows with ownerId 42 are this member's own, rows with 7
        // another's. An empty id means signed out.
        const QString me = u"42"_s;
        QTest::addRow("a public playlist while nobody is signed in")
            << withRaw(ContentItemKind::playlist, "{'orviaPublicPlaylist':true,'ownerId':42}")
            << QString() << true;
        QTest::addRow("a public playlist of another member") << withRaw(ContentItemKind::playlist,
            "{'orviaPublicPlaylist':true,'ownerId':7}") << me << true;
        // The owner stands only in the nested record here, so the lookup has to go one level down
        // to find 7.
        QTest::addRow("the public owner from the nested record") << withRaw(
            ContentItemKind::playlist, "{'orviaPublicPlaylist':true,'playlist':{'ownerId':7}}")
                                                                 << me << true;
        // The expected answer is false: owner 42 is the signed-in member, and the public flag
        // doesn't outweigh that.
        QTest::addRow("my own public cloud playlist gets the heart") << withRaw(
            ContentItemKind::playlist, "{'orviaPublicPlaylist':true,'isOrvia':true,'ownerId':42}")
                                                                     << me << false;
        // The pick flag is enough by itself; the row names no owner at all.
        QTest::addRow("a user pick")
            << withRaw(ContentItemKind::playlist, "{'_userPick':true}") << me << true;
        // The kind outranks the flag: the same JSON makes a playlist a target in the row above.
        QTest::addRow("a mix never, even as a user pick")
            << withRaw(ContentItemKind::mix, "{'_userPick':true}") << me << false;
        QTest::addRow("only the nested record says another member's")
            << withRaw(ContentItemKind::playlist, "{'playlist':{'isOrvia':true,'ownerId':7}}") << me
            << true;
        // A missing owner isn't taken for another member, so the answer is false.
        QTest::addRow("a cloud playlist whose owner is not known")
            << withRaw(ContentItemKind::playlist, "{'isOrvia':true}") << me << false;
        // Owner 7 isn't the signed-in member, so only the flag can cause the false: the string
        // 'true' doesn't count as the boolean.
        QTest::addRow("the flag as text is no flag")
            << withRaw(ContentItemKind::playlist, "{'isOrvia':'true','ownerId':7}") << me << false;
        // Owner 42 is the signed-in member, yet the answer is true: this flag outweighs ownership.
        QTest::addRow("a playlist of the maker's picks") << withRaw(ContentItemKind::playlist,
            "{'isLjPlaylist':true,'ownerId':42}") << me << true;
        QTest::addRow("a service playlist")
            << withRaw(ContentItemKind::playlist, "{'source':'TIDAL'}") << me << false;
    }
    void likeTargets()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, me);
        QFETCH(bool, target);
        QCOMPARE(isOrviaPlaylistLikeTarget(item, me), target);
    }

    void likeCounts_data()
    {
        QTest::addColumn<ContentItem>("item");
        // An optional keeps "no count known" apart from a count of 0.
        QTest::addColumn<std::optional<int>>("count");

        QTest::addRow("a number") << withRaw(ContentItemKind::playlist, "{'thumbupCount':12}")
                                  << std::optional(12);
        // 3.9 becomes 3 and is not rounded to 4. The key differs from the row above in its capital
        // U, and both spellings are read.
        QTest::addRow("a fraction is cut")
            << withRaw(ContentItemKind::playlist, "{'thumbUpCount':3.9}") << std::optional(3);
        // Blanks around the digits are dropped before the text is read as a number.
        QTest::addRow("a text") << withRaw(ContentItemKind::playlist, "{'likeCount':' 7 '}")
                                << std::optional(7);
        // A null is passed over as if absent, and likeCount supplies the 4 although likes is there
        // too with text that is no number.
        QTest::addRow("the first present one counts")
            << withRaw(ContentItemKind::playlist, "{'thumbupCount':null,'likes':'x','likeCount':4}")
            << std::optional(4);
        // Text that is no number gives no count, not 0.
        QTest::addRow("an unreadable first one")
            << withRaw(ContentItemKind::playlist, "{'likes':'many'}") << std::optional<int>();
        QTest::addRow("none") << withRaw(ContentItemKind::playlist, "{}") << std::optional<int>();
    }
    void likeCounts()
    {
        QFETCH(ContentItem, item);
        QFETCH(std::optional<int>, count);
        QCOMPARE(contentItemLikeCount(item), count);
    }

    // A tap shows the like and the count at once; once the cloud took it, every copy hears it.
    void aLikeShowsAtOnceAndIsAnnounced()
    {
        LikeRig like;
        QVERIFY(like.started);
        const auto button = like.button(LikeRig::playlist(4));
        // Checked straight after construction: loading needs the event loop, so it can't have
        // finished yet.
        QVERIFY(!button->isLoaded());
        QVERIFY(like.rig.waitFor([&] { return button->isLoaded(); }));
        QVERIFY(!button->isLiked());
        QCOMPARE(button->likeCount(), 4);
        QCOMPARE(button->icon(), u"assets/images/png/home_like_ico.png"_s);

        button->tap();
        // Read without any waiting, so the like and the count of 4 + 1 = 5 are on show before the
        // cloud has answered.
        QVERIFY(button->isLiked());
        QCOMPARE(button->likeCount(), 5);
        QCOMPARE(button->icon(), u"assets/images/png/home_like_ico_on.png"_s);
        QVERIFY(like.rig.waitFor([&] { return !like.announced.isEmpty(); }));
        // Comparing the whole list also proves that one tap makes exactly one announcement.
        QCOMPARE(like.announced, QStringList{u"500 liked 5"_s});
        QVERIFY(like.storedLike());

        button->tap();
        // The second tap takes the like back: 5 - 1 = 4, announced as a second line.
        QVERIFY(like.rig.waitFor([&] { return like.announced.size() == 2; }));
        QCOMPARE(like.announced.last(), u"500 not liked 4"_s);
        QVERIFY(!like.storedLike());
    }

    // The button takes no room until the like has loaded; then its whole 44 × 35 area takes
    // the tap, and it shows the liked icon at once.
    void theButtonDrawsItsLike()
    {
        LikeRig like;
        QVERIFY(like.started);
        const auto button = like.button(LikeRig::playlist(4));
        // Declared after the button, so the window and its bindings are gone before the button
        // they point to.
        QmlScreenFixture screen{u"content_actions_"_s, like.rig.clock()};
        QVERIFY2(screen.loadText(LikeScene, QUrl(u"qrc:/content_actions_test/Like.qml"_s),
                     {{u"button"_s, QVariant::fromValue<QObject *>(button.get())}}, QSize(120, 60)),
            qPrintable(screen.errors));
        QQuickItem *shown = screen.find(u"playlistLikeButton"_s);
        QVERIFY(shown);
        // Before loading, the item exists but has no width, so a Row gives it no space.
        QCOMPARE(shown->width(), 0.0);
        QVERIFY(like.rig.waitFor([&] { return button->isLoaded(); }));
        // The loaded state changes first and the layout follows, so the size is read only after
        // settling.
        QmlScreenFixture::settle();
        QCOMPARE(shown->size(), QSizeF(44, 35));
        screen.grab(u"playlist_like"_s);
        // A point 2 pixels in from the corner, far from the icon's middle, shows that the whole
        // area takes the tap.
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, shown->mapToScene({2, 2}).toPoint());
        QVERIFY(button->isLiked());
        QVERIFY(like.rig.waitFor([&] { return !like.announced.isEmpty(); }));
        screen.grab(u"playlist_liked"_s);
    }

    // The cloud refusing: the old like and count come back, nothing is announced.
    void aFailedLikeComesBack()
    {
        LikeRig like;
        QVERIFY(like.started);
        const auto button = like.button(LikeRig::playlist(4));
        QVERIFY(like.rig.waitFor([&] { return button->isLoaded(); }));
        // Set after loading, so the refusal meets only the POST sent by the tap.
        like.rig.cloud().answerJson("POST", u"/v1/member/playlist/thumbup"_s, 500,
            cloud_test_support::js("{'code':'500'}"));
        // Made after loading, so only changes caused by the tap are counted.
        QSignalSpy changes(button.get(), &ContentPlaylistLikeButton::changed);

        button->tap();
        QVERIFY(button->isLiked());
        // The first change shows the like, the second takes it back.
        QVERIFY(like.rig.waitFor([&] { return changes.count() == 2; }));
        QVERIFY(!button->isLiked());
        QCOMPARE(button->likeCount(), 4);
        QVERIFY(like.announced.isEmpty());
        // The failure stays silent: no toast is raised either.
        QCOMPARE(like.rig.toast(), QString());
    }

    // Signed out, nothing is liked and a tap comes back without asking the cloud.
    void signedOutATapComesBack()
    {
        LikeRig like;
        QVERIFY(like.started);
        // The rig's use cases ask for the member on each call, so clearing it here is enough to
        // sign out.
        like.rig.user.reset();
        const auto button = like.button(LikeRig::playlist(0));
        QVERIFY(like.rig.waitFor([&] { return button->isLoaded(); }));
        // Drops what loading may have asked, so the empty list at the end speaks for the tap
        // alone.
        like.rig.cloud().clearRequests();
        QSignalSpy changes(button.get(), &ContentPlaylistLikeButton::changed);
        button->tap();
        like.rig.clock().settle();
        // Two changes, on and off again, although the end state equals the start.
        QCOMPARE(changes.count(), 2);
        QVERIFY(!button->isLiked());
        QCOMPARE(button->likeCount(), 0);
        QVERIFY(like.rig.cloud().requests().isEmpty());
    }

    // Unliking at a known count of 0 stays at 0.
    void theCountNeverGoesBelowZero()
    {
        LikeRig like;
        QVERIFY(like.started);
        // Index 0 is playlist 500, the only one seeded. It must be changed before the button
        // exists, since the button loads the like from this record.
        like.rig.cloud().playlists()[0]["thumbup"] = true;
        const auto button = like.button(LikeRig::playlist(0));
        QVERIFY(like.rig.waitFor([&] { return button->isLoaded(); }));
        QVERIFY(button->isLiked());
        button->tap();
        // 0 - 1 is held at 0, and the event below carries the same 0.
        QCOMPARE(button->likeCount(), 0);
        QVERIFY(like.rig.waitFor([&] { return !like.announced.isEmpty(); }));
        QCOMPARE(like.announced, QStringList{u"500 not liked 0"_s});
    }

    // Another screen's change of the same playlist (by id, raw "id" or "clientKey") shows here;
    // another playlist's does not.
    void followsOtherCopiesOfThePlaylist()
    {
        LikeRig like;
        QVERIFY(like.started);
        ContentItem shown = LikeRig::playlist(4);
        // The item now goes by its client key while its raw id stays 500, so the event for 500 can
        // match only through the raw data.
        shown.id = u"k500"_s;
        const auto button = like.button(shown);
        QVERIFY(like.rig.waitFor([&] { return button->isLoaded(); }));

        like.rig.events.publish(
            PlaylistLikeChangedEvent{.playlistId = u"501"_s, .thumbup = true, .likeCount = 9});
        like.rig.clock().settle();
        QVERIFY(!button->isLiked());
        // The blanks around 500 show that ids are trimmed before they are compared.
        like.rig.events.publish(
            PlaylistLikeChangedEvent{.playlistId = u" 500 "_s, .thumbup = true, .likeCount = 9});
        like.rig.clock().settle();
        QVERIFY(button->isLiked());
        // The count is the event's 9, not the item's 4 plus one.
        QCOMPARE(button->likeCount(), 9);
    }

    // A new copy of the same playlist brings its count and keeps the like; another playlist
    // loads its own like again.
    void anotherItemOfTheSameId()
    {
        LikeRig like;
        QVERIFY(like.started);
        like.rig.cloud().playlists()[0]["thumbup"] = true;
        const auto button = like.button(LikeRig::playlist(4));
        QVERIFY(like.rig.waitFor([&] { return button->isLoaded(); }));
        like.rig.cloud().clearRequests();

        // Same id, so the like stays and the count is the new item's 8; no request goes out.
        button->configure(LikeRig::playlist(8));
        QVERIFY(button->isLiked());
        QCOMPARE(button->likeCount(), 8);
        like.rig.clock().settle();
        QVERIFY(like.rig.cloud().requests().isEmpty());

        // A new id drops the old state at once: unloaded, and a count of 0 because this item
        // carries none.
        button->configure(playlistOf(u"600"_s, u"Other"_s, Json{{"id", 600}, {"isOrvia", true}}));
        QVERIFY(!button->isLoaded());
        QCOMPARE(button->likeCount(), 0);
        QVERIFY(like.rig.waitFor([&] { return button->isLoaded(); }));
        // The cloud has no playlist 600: not liked.
        QVERIFY(!button->isLiked());
    }
};

ORVIA_TEST(PlaylistLikeButtonTest)

} // namespace orvia::test

#include "playlist_like_button_test.moc"
