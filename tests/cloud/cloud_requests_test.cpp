/*
 * Checks, row by row, what each service call writes on the wire, without looking at what the call
 * returns. The data function stores one callable per row next to the request it should produce;
 * the test function then builds a new rig for that row, runs the callable and compares. Services
 * of different types fit in one table because small wrappers turn their calls into the same
 * callable type. Method, target, body and Authorization are read from the server that received the
 * request, either the cloud or the streamer, while extras and time-outs are read from the options
 * recorded on the sending side.
 */
#include "cloud_test_support.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace cloud_test_support;
using CloudCall = std::function<QCoro::Task<Done>(CloudRig &)>;

} // namespace orvia::test

// The macro specialises a Qt template, so it has to stand at global scope with the fully qualified
// type name. That is why the namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(orvia::test::CloudCall)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Who the "Authorization" of a row goes to: nobody, the signed-in member, or an empty bearer.
enum class Bearer { None, Member, Empty };

// Builds a small channel by parsing JSON, so channel(1) comes from an object with id 1 and title
// C1. The radio-cloud play row expects exactly these two keys back in the request, so a key added
// here can change that row's body. Plain concatenation is enough because a number needs no JSON
// escaping.
RadioChannel channel(qint64 id)
{
    return RadioChannel::fromJson(Json::parse(
        "{\"id\":" + std::to_string(id) + ",\"title\":\"C" + std::to_string(id) + "\"}"));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

} // namespace orvia::test

// The enum lives two namespaces deeper, but the unnamed namespace and the using directive above
// let orvia::test::Bearer find it. Without that directive this line would not compile.
Q_DECLARE_METATYPE(orvia::test::Bearer)

namespace orvia::test {

// Each cloud call as it reaches the wire: method, path and query as written, the JSON body,
// whose bearer it carries, the extras and the receive time-out it is sent with.
class CloudRequestsTest : public QObject
{
    Q_OBJECT

private:
    // The defaults still carry meaning: empty extras require all three known flags to be unset,
    // while receiveSeconds 0 leaves the time-out unchecked. Bodies pass through sq, which lets the
    // rows write them with single quotes instead of escaped double ones.
    static void row(const char *name, CloudCall call, const char *method, QString target,
        const char *body, Bearer bearer, QStringList extras = {}, int receiveSeconds = 0)
    {
        // The values must be streamed in the order of the addColumn calls, since Qt Test matches
        // them by position and type. The method is wrapped in QByteArray because a bare C string
        // would be streamed as a QString and not fit its column. The name goes in as an argument
        // of "%s", so a percent sign in it is not read as a format.
        QTest::addRow("%s", name) << call << QByteArray(method) << target << sq(body) << bearer
                                  << extras << receiveSeconds;
    }
    // S is named by the row and F is deduced from the lambda. The lambda is captured by value,
    // since the row is run long after the statement that built it has ended.
    template<class S, class F>
    static CloudCall on(F f)
    {
        // The service is fetched from the rig when the row runs, not when it is added, as no rig
        // exists while the table is being filled.
        return [f](CloudRig &r) { return dropped(f(r.service<S>(), r)); };
    }
    // Counterpart of on for calls wrapped with done instead of dropped, such as deleteRecent,
    // updateStar, unsubscribe, play and setQueue. The row has to pick the wrapper that suits what
    // its call returns.
    template<class S, class F>
    static CloudCall onVoid(F f)
    {
        return [f](CloudRig &r) { return done(f(r.service<S>(), r)); };
    }

private Q_SLOTS:
    // Qt Test finds this function by the _data suffix and fills the table from it before running
    // the test function for each row, so the two names must change together. Nothing is sent from
    // here; the lambdas are merely stored.
    void requestsAreWrittenAsTheCloudExpects_data()
    {
        // Columns must exist before the first row is added, and their names and types must match
        // the QFETCH lines of the test function, which looks them up by name at run time.
        QTest::addColumn<CloudCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Bearer>("bearer");
        QTest::addColumn<QStringList>("extras");
        QTest::addColumn<int>("receiveSeconds");
        using A = OrviaAuthDioService;
        using M = OrviaMemberDioService;
        using D = OrviaMemberDeviceDioService;
        using F = OrviaFriendDioService;
        using S = OrviaSocialFeedDioService;
        using E = OrviaEventDioService;
        using P = OrviaPlaylistDioService;
        using Fav = OrviaFavoriteDioService;
        using Rec = OrviaRecentDioService;
        using Rat = OrviaRatingDioService;
        using L = OrviaLibraryFolderDioService;
        using Z = ZiruzIruzMemberDioService;
        using V = VuruzIridoDioService;
        // These lists name the flags a row expects to be set; known flags left out are expected to
        // be unset. A new flag must also join the loop at the end of the test function, which is
        // where flags are compared.
        const QStringList exclude{u"networkLogExclude"_s};
        const QStringList bypass{u"authErrorBypass"_s};
        const QStringList noRetry{u"noRetry"_s};

        // The expected digest belongs to the password passed here, so the two change together.
        // Bodies are compared as a whole, which means an additional key such as orviaId would fail
        // the row.
        row("login: only the SHA-1 of the password, no orviaId", on<A>([](A &s, CloudRig &r) {
            return s.login(r.base(), u"mina@example.invalid"_s, u"pw-Mina-1"_s);
        }),
            "POST", u"/v1/member/member/login"_s,
            "{'email':'mina@example.invalid','password':'6980375051bf57cd9f940cfbc3e21a8d6355ca84'"
            "}",
            Bearer::None, exclude);
        // The empty last argument must leave no trace in the body. The shareType and result
        // entries are expected although the caller passes neither.
        row("sign-up without a device id", on<A>([](A &s, CloudRig &r) {
            return s.signUp(r.base(), u"new@example.invalid"_s, u"New"_s, u"pw"_s, {});
        }),
            "POST", u"/v1/member/member"_s,
            "{'member':{'email':'new@example.invalid','name':'New','password':'"
            "1a91d62f7ca67399625a4368a6ab5d4a3baa6073','shareType':'ALL'},'result':false}",
            Bearer::None, exclude);
        // The space becomes + and the ampersand %26. Left as it is, the ampersand would end the
        // name at "a b" and start a second parameter. The missing token must mean no Authorization
        // header at all.
        row("nickname check without a token: encoded as a query component",
            on<A>([](A &s, CloudRig &r) {
                return s.checkNickname(r.base(), u"a b&c"_s, std::nullopt);
            }),
            "GET", u"/v1/member/member/check/name?name=a+b%26c"_s, "", Bearer::None);
        row("nickname check with a token", on<A>([](A &s, CloudRig &r) {
            return s.checkNickname(r.base(), u"Mina"_s, r.token());
        }),
            "GET", u"/v1/member/member/check/name?name=Mina"_s, "", Bearer::Member);
        // The prefix is joined to the typed text without a separator, and the space inside is
        // encoded as in other query values: "12 34" becomes ORVIA12+34.
        row("id recovery: the typed id right behind ORVIA",
            on<A>([](A &s, CloudRig &r) { return s.findId(r.base(), u"12 34"_s); }), "GET",
            u"/v1/member/member/find/email?orviaId=ORVIA12+34"_s, "", Bearer::None);
        row("password renewal without a device id", on<A>([](A &s, CloudRig &r) {
            return s.findPw(r.base(), u"mina@example.invalid"_s, {});
        }),
            "POST", u"/v1/member/member/renew/password"_s,
            "{'member':{'email':'mina@example.invalid'},'result':false}", Bearer::None, exclude);
        // Both slashes turn into %2F, so the id stays one segment. Written raw, 7/../8 could be
        // resolved to the path of member 8. Dots need no encoding and stay.
        row("profile image: the member id is one path segment", on<A>([](A &s, CloudRig &r) {
            return s.fetchProfileImage(r.base(), u"7/../8"_s, r.token());
        }),
            "GET", u"/v1/member/member/7%2F..%2F8"_s, "", Bearer::Member);
        row("profile read bypasses the sign-out on 401",
            on<M>([](M &s, CloudRig &r) { return s.fetchProfile(r.base(), 101, r.token()); }),
            "GET", u"/v1/member/member/101"_s, "", Bearer::Member, bypass);
        // The empty password must drop its key rather than send an empty text. The first text
        // argument, "hi", is the comment, so the argument order differs from the order in the
        // body.
        row("profile update without a password", on<M>([](M &s, CloudRig &r) {
            return s.updateProfile(r.base(), u"hi"_s, u"m@example.invalid"_s, 101, u"Mina"_s, u""_s,
                u"ALL"_s, r.token());
        }),
            "PUT", u"/v1/member/member"_s,
            "{'member':{'id':101,'name':'Mina','email':'m@example.invalid','comment':'hi','"
            "shareType':'ALL'}}",
            Bearer::Member, exclude);
        row("gallery image deletion by name", on<M>([](M &s, CloudRig &r) {
            return s.deleteMemberImage(r.base(), u"a b.jpg"_s, r.token());
        }),
            "DELETE", u"/v1/member/member/file/MEMBER_IMAGE?image=a+b.jpg"_s, "", Bearer::Member);
        row("banners on the service's own base",
            on<M>([](M &s, CloudRig &r) { return s.banner(u"PC"_s, r.token()); }), "GET",
            u"/v1/member/banner?resolutionType=PC"_s, "", Bearer::Member);
        row("device unregistering carries the id in a body",
            on<D>([](D &s, CloudRig &r) { return s.deleteDevice(r.base(), u"ABC"_s, r.token()); }),
            "DELETE", u"/v1/member/device"_s, "{'orviaId':'ABC'}", Bearer::Member);
        row("remote unregistering",
            on<D>([](D &s, CloudRig &r) { return s.deleteRc(r.base(), 5, r.token()); }), "DELETE",
            u"/v1/member/rc/5"_s, "", Bearer::Member);

        // This kind adds nothing to the path, whereas "receive" in the next row becomes its last
        // segment. Paging is written the same way in both.
        row("friends: the friends list has no kind word", on<F>([](F &s, CloudRig &r) {
            return s.fetchFriends(r.base(), u"friendsList"_s, 0, 12, r.token());
        }),
            "GET", u"/v1/member/friend?page=0&size=12"_s, "", Bearer::Member);
        row("friends: received requests", on<F>([](F &s, CloudRig &r) {
            return s.fetchFriends(r.base(), u"receive"_s, 1, 20, r.token());
        }),
            "GET", u"/v1/member/friend/receive?page=1&size=20"_s, "", Bearer::Member);
        row("member search: 20 rows, the nickname encoded", on<F>([](F &s, CloudRig &r) {
            return s.searchFriends(r.base(), u"kim lee"_s, 2, r.token());
        }),
            "GET", u"/v1/member/member/find/nickname?nickname=kim+lee&page=2&size=20"_s, "",
            Bearer::Member);
        row("another member's friends", on<F>([](F &s, CloudRig &r) {
            return s.fetchMemberFriends(r.base(), 9, 0, r.token());
        }),
            "GET", u"/v1/member/member/9/friend?page=0&size=20"_s, "", Bearer::Member, bypass);
        row("withdrawing a request",
            on<F>([](F &s, CloudRig &r) { return s.cancelRequest(r.base(), 9, r.token()); }),
            "DELETE", u"/v1/member/friend/request?memberId=9"_s, "", Bearer::Member);
        row("approving a request",
            on<F>([](F &s, CloudRig &r) { return s.approve(r.base(), 9, r.token()); }), "POST",
            u"/v1/member/friend/approve"_s, "{'member':{'id':9}}", Bearer::Member);
        // The comma stays raw here, while the recent removal and channel deletion rows expect %2C.
        // Targets are compared undecoded, so the two spellings are not interchangeable.
        row("feed: media types written as they are", on<S>([](S &s, CloudRig &r) {
            return s.fetchFeed(r.base(), std::nullopt, u"MUSIC,YOUTUBE"_s, r.token());
        }),
            "GET",
            u"/v1/member/feed/filteredByLanguage/with-top-reply?mediaTypes=MUSIC,YOUTUBE&size=20"_s,
            "", Bearer::Member);
        // Two kinds of "not given" meet here: without a cursor, as in the row above, feedId is
        // absent, but empty media types still send their key with nothing behind it.
        row("feed: the cursor comes first",
            on<S>([](S &s, CloudRig &r) { return s.fetchFeed(r.base(), 55, {}, r.token()); }),
            "GET",
            u"/v1/member/feed/filteredByLanguage/with-top-reply?feedId=55&mediaTypes=&size=20"_s,
            "", Bearer::Member);
        row("reply without a parent and without contents", on<S>([](S &s, CloudRig &r) {
            return s.addReply(r.base(), {}, 3, std::nullopt, r.token());
        }),
            "POST", u"/v1/member/reply"_s, "{'feedId':3}", Bearer::Member);
        // The inner address is encoded completely, with its colon as %3A and its slashes as %2F,
        // so it stays a single query value. An empty expected body means zero bytes, so even an
        // empty JSON object would fail.
        row("image from a URL: a POST without a body", on<S>([](S &s, CloudRig &r) {
            return s.uploadImageFromUrl(
                r.base(), u"a.jpg"_s, u"https://img.invalid/a.jpg"_s, r.token());
        }),
            "POST",
            u"/v1/member/file/image/url?fileName=a.jpg&fileUrl=https%3A%2F%2Fimg.invalid%2Fa.jpg"_s,
            "", Bearer::Member);
        row("events: page 0 of 10, mobile pictures",
            on<E>([](E &s, CloudRig &r) { return s.events(r.token()); }), "GET",
            u"/v1/event?page=0&pageSize=10&resolutionType=MOBILE"_s, "", Bearer::Member, bypass);
        // The device key is the first argument but ends up in the query, while the event key goes
        // into the path, where its slash becomes %2F.
        row("coupon: the event key is one path segment", on<E>([](E &s, CloudRig &r) {
            return s.registerCoupon(u"DK"_s, u"ev/1"_s, r.token());
        }),
            "GET", u"/v1/event/registCoupon/ev%2F1?deviceKey=DK"_s, "", Bearer::Member, bypass);

        // The second argument is the path below /v1/member/. Page 0, the recent sort and
        // isOrvia=false are not passed here, so this row pins the defaults.
        row("playlists: defaults, every key sent", on<P>([](P &s, CloudRig &r) {
            return s.playlists(u"MUSIC"_s, u"playlist"_s, 10, r.token());
        }),
            "GET",
            u"/v1/member/playlist?sortType=PLAYLIST_RECENT&mediaTypes=MUSIC&page=0&size=10&isOrvia=false"_s,
            "", Bearer::Member, noRetry);
        // The two trailing empty arguments act differently. The first replaces the default sort
        // and is still sent, as "sortType=" with no value; the second is the tag, whose key
        // disappears.
        row("playlists: empty texts still sent, the tag only when given",
            on<P>([](P &s, CloudRig &r) {
                return s.playlists({}, u"recommend"_s, 10, r.token(), true, 1, {}, {});
            }),
            "GET", u"/v1/member/recommend?sortType=&mediaTypes=&page=1&size=10&isOrvia=true"_s, "",
            Bearer::Member, noRetry);
        row("playlists by tag", on<P>([](P &s, CloudRig &r) {
            return s.playlists(
                {}, u"playlist/tag"_s, 20, r.token(), false, 0, u"PLAYLIST_RECENT"_s, u"rock"_s);
        }),
            "GET",
            u"/v1/member/playlist/tag?sortType=PLAYLIST_RECENT&mediaTypes=&page=0&size=20&isOrvia=false&tag=rock"_s,
            "", Bearer::Member, noRetry);
        // A space in a path segment is %20, unlike the + used in query values, and the slash is
        // %2F. The optional sort, media type and isOrvia keys are absent because the call does not
        // pass them.
        row("playlist tracks: the id is one segment, 60 s to answer",
            on<P>([](P &s, CloudRig &r) { return s.playlistTracks(u"a/b c"_s, 0, 1, r.token()); }),
            "GET", u"/v1/member/playlist/a%2Fb%20c?page=0&size=1"_s, "", Bearer::Member,
            {u"noRetry"_s, u"authErrorBypass"_s}, 60);
        // isOrvia is passed as false and still appears in the query: being given decides whether
        // the key is sent, not being true.
        row("playlist tracks: optional keys when given", on<P>([](P &s, CloudRig &r) {
            return s.playlistTracks(u"12"_s, 1, 50, r.token(), false, u"UNITED"_s, u"ASC"_s);
        }),
            "GET",
            u"/v1/member/playlist/12?sortType=ASC&mediaTypes=UNITED&page=1&size=50&isOrvia=false"_s,
            "", Bearer::Member, {u"noRetry"_s, u"authErrorBypass"_s}, 60);
        row("user picks: always 20 rows", on<P>([](P &s, CloudRig &r) {
            return s.userPickPlaylists(2, u"friend"_s, u"MEMBER_NAME_ASC"_s, r.token());
        }),
            "GET", u"/v1/member/playlist/userpick/friend?sortType=MEMBER_NAME_ASC&page=2&size=20"_s,
            "", Bearer::Member, noRetry);
        // An empty token is not the same as no token. Here the header must be present with nothing
        // after the scheme, whereas std::nullopt in the nickname row must send no header.
        row("an empty token goes out as an empty bearer",
            on<P>([](P &s, CloudRig &) { return s.latestFilteredByLanguage(u"MUSIC"_s, {}); }),
            "GET", u"/v1/member/playlist/latest/filteredByLanguage?mediaTypes=MUSIC"_s, "",
            Bearer::Empty, noRetry);
        // The caller hands over the bare playlist object and the request wraps it under
        // "playlist". The star update row further down expects its object unwrapped.
        row("create: 60 s", on<P>([](P &s, CloudRig &r) {
            return s.createPlaylist(js("{'title':'T'}"), r.token());
        }),
            "POST", u"/v1/member/playlist"_s, "{'playlist':{'title':'T'}}", Bearer::Member, noRetry,
            60);
        // The same two ids take different shapes: here one playlistId parameter per id, in the
        // next row a list of objects in a POST body.
        row("delete: the id repeated per playlist", on<P>([](P &s, CloudRig &r) {
            return s.deletePlaylist({7, 9}, r.token());
        }),
            "DELETE", u"/v1/member/playlist?playlistId=7&playlistId=9"_s, "", Bearer::Member,
            noRetry);
        row("delete several in one body", on<P>([](P &s, CloudRig &r) {
            return s.deletePlaylistMulti({7, 9}, r.token());
        }),
            "POST", u"/v1/member/playlist/delete/multi"_s, "{'playlists':[{'id':7},{'id':9}]}",
            Bearer::Member, noRetry);
        // The id is a JSON text, so a number 12 in the body would not match.
        row("like: the target id as text",
            on<P>([](P &s, CloudRig &r) { return s.thumbup(u"12"_s, true, r.token()); }), "POST",
            u"/v1/member/playlist/thumbup"_s, "{'targetId':'12','type':'PLAY_LIST','thumbup':true}",
            Bearer::Member, noRetry);

        // Empty media type and sort are left out here, while the playlists rows above expect such
        // keys to be sent empty. The two services must not be made to share one rule for empty
        // texts.
        row("member playlists: only page and size for empty texts, no extra",
            on<Fav>([](Fav &s, CloudRig &r) { return s.myPlaylists({}, u"101"_s, {}, r.token()); }),
            "GET", u"/v1/member/playlist/member/101?page=0&size=10"_s, "", Bearer::Member);
        row("favourites: isFavorite only when asked", on<Fav>([](Fav &s, CloudRig &r) {
            return s.favorites(u"MUSIC"_s, u"track/favorite"_s, u"TRACK_RECENT"_s, r.token(), true);
        }),
            "GET",
            u"/v1/member/track/favorite?sortType=TRACK_RECENT&mediaTypes=MUSIC&page=0&size=10&isFavorite=true"_s,
            "", Bearer::Member);
        row("favourite playlists: the media type twice", on<Fav>([](Fav &s, CloudRig &r) {
            return s.favoritePlaylists(u"MUSIC"_s, 0, 50, u"PLAYLIST_RECENT"_s, r.token());
        }),
            "GET",
            u"/v1/member/playlist?sortType=PLAYLIST_RECENT&mediaTypes=MUSIC&mediaType=MUSIC&page=0&size=50&isFavorite=true"_s,
            "", Bearer::Member);
        row("playlist search: 45 s", on<Fav>([](Fav &s, CloudRig &r) {
            return s.searchPlaylists(0, 10, u"rain"_s, r.token());
        }),
            "GET", u"/v1/member/playlist/search?title=rain&page=0&size=10"_s, "", Bearer::Member,
            noRetry, 45);
        // Only the media type is set in the options, so page 0 and size 10 come from defaults. The
        // second argument gives the path word in front of "recent".
        row("recent videos: the media type travels as type", on<Rec>([](Rec &s, CloudRig &r) {
            return s.recent(r.token(), u"track"_s, {.mediaType = u"YOUTUBE"_s});
        }),
            "GET", u"/v1/member/track/recent?page=0&size=10&type=YOUTUBE"_s, "", Bearer::Member);
        // The last argument is used twice: "album" gives both the path album/recent and the key
        // albumIds. The ids 3 and 4 are joined first and encoded afterwards, which turns the comma
        // into %2C.
        row("recent removal: type + Ids, joined", onVoid<Rec>([](Rec &s, CloudRig &r) {
            return s.deleteRecent({u"3"_s, u"4"_s}, r.token(), u"album"_s);
        }),
            "DELETE", u"/v1/member/album/recent?albumIds=3%2C4"_s, "", Bearer::Member);
        row("member ratings: the id is one segment, page 0 of 20", on<Rat>([](Rat &s, CloudRig &r) {
            return s.getMember(u"album"_s, u"x/y"_s, r.token());
        }),
            "GET", u"/v1/member/album/x%2Fy?page=0&size=20"_s, "", Bearer::Member, bypass);
        row("star update: the type in the query", onVoid<Rat>([](Rat &s, CloudRig &r) {
            return s.updateStar(u"TRACK"_s, js("{'star':4}"), r.token());
        }),
            "POST", u"/v1/member/rating/star?type=TRACK"_s, "{'star':4}", Bearer::Member);
        row("folder content removal: a DELETE with a body", on<L>([](L &s, CloudRig &r) {
            return s.removeFolderContent(u"TRACK"_s, 4, js("[1,2]"), r.token());
        }),
            "DELETE", u"/v1/member/folders/4/remove"_s, "{'targetIds':[1,2],'dataType':'TRACK'}",
            Bearer::Member);
        row("folder detail without a sort",
            on<L>([](L &s, CloudRig &r) { return s.getFolderDetail(4, 0, 500, r.token()); }), "GET",
            u"/v1/member/folders/4?page=0&size=500"_s, "", Bearer::Member);
        // The flag comes first, then the folder being moved, then its target. Using different ids,
        // 3 and 8, lets the row notice if the two are swapped.
        row("folder order",
            on<L>([](L &s, CloudRig &r) { return s.moveFolder(true, 3, 8, r.token()); }), "PUT",
            u"/v1/member/folders/order"_s, "{'selectedFolderId':3,'targetFolderId':8,'isTop':true}",
            Bearer::Member);

        row("video favourites",
            on<Z>([](Z &s, CloudRig &r) { return s.myFavorites(r.token(), 1, 20); }), "GET",
            u"/v1/member/track/favorite?mediaTypes=YOUTUBE&sortType=TRACK_RECENT&page=1&size=20"_s,
            "", Bearer::Member);
        row("subscriptions: 20 per page",
            on<Z>([](Z &s, CloudRig &r) { return s.subscribeChannels(r.token(), 3); }), "GET",
            u"/v1/member/youtube/channel?page=3&size=20"_s, "", Bearer::Member);
        // A raw question mark would start the query and cut the id short, so it must arrive as
        // %3F, and the slash as %2F.
        row("subscription status: the channel id is one segment", on<Z>([](Z &s, CloudRig &r) {
            return s.channelSubscribeStatus(r.token(), u"UC/x?y"_s);
        }),
            "GET", u"/v1/member/youtube/channel/UC%2Fx%3Fy"_s, "", Bearer::Member);
        row("unsubscribing: a DELETE with a body",
            onVoid<Z>([](Z &s, CloudRig &r) { return s.unsubscribe(r.token(), u"UCx"_s); }),
            "DELETE", u"/v1/member/youtube/channel"_s, "{'channelId':'UCx'}", Bearer::Member);
        // Here the slash in the argument separates segments and stays, unlike the rows where an id
        // forms one segment. The space within the second segment becomes %20.
        row("classical entity: each segment encoded",
            on<OrviaClassicDioService>([](OrviaClassicDioService &s, CloudRig &r) {
                return s.entity(u"album/a b"_s, r.token());
            }),
            "GET", u"/v1/utility/apple-music/classic/album/a%20b"_s, "", Bearer::Member);
        // The caller passes the device key first, yet it is last in the query. The value 1.0.9 is
        // not passed at all; the streamer's user channels row expects the same text in its body.
        row("app store: no bearer without a token, 15 s, no retry",
            on<DudovOradeDioService>([](DudovOradeDioService &s, CloudRig &) {
                return s.otaMatch(u"DK"_s, u"2.1"_s, std::nullopt);
            }),
            "GET", u"/v2/store/apps/ota-match?appServerVersion=1.0.9&otaVersion=2.1&deviceKey=DK"_s,
            "", Bearer::None, noRetry, 15);
        row("share link", on<OrviaShareDioService>([](OrviaShareDioService &s, CloudRig &) {
            return s.connectLink(u"d"_s, u"TIDAL/ALBUM/1"_s, u"t"_s, u"T"_s);
        }),
            "POST", u"/v1/member/link/connect"_s,
            "{'thumbnail':'t','description':'d','title':'T','params':{'param':'TIDAL/ALBUM/"
            "1'},'uri':'hifiorvia'}",
            Bearer::None);
        row("update check",
            on<OrviaAppUpdateDioService>([](OrviaAppUpdateDioService &s, CloudRig &r) {
                return s.fetchRcVersion(r.base(), u"2.1"_s);
            }),
            "GET", u"/v1/device/rc/version?otaVersion=2.1&remoteControlName=PC"_s, "",
            Bearer::None);

        row("radio discover",
            on<V>([](V &s, CloudRig &r) { return s.discoverPage(u"popular"_s, 0, r.token(), 30); }),
            "GET", u"/radio/v2/popular?page=0&size=30"_s, "", Bearer::Member);
        row("radio search: the default sort",
            on<V>([](V &s, CloudRig &r) { return s.searchWithTotal(0, r.token(), 20); }), "GET",
            u"/radio/v2/channel?page=0&size=20&sortType=POPULAR"_s, "", Bearer::Member);
        // Leaving the sort argument out, as in the row above, gives POPULAR; passing it empty
        // removes the key altogether.
        row("radio search: an empty sort is left out",
            on<V>([](V &s, CloudRig &r) { return s.searchWithTotal(0, r.token(), 20, {}, {}); }),
            "GET", u"/radio/v2/channel?page=0&size=20"_s, "", Bearer::Member);
        // The size is passed before the page, 30 and then 0, although the query lists the page
        // first.
        row("radio regions of a country", on<V>([](V &s, CloudRig &r) {
            return s.categories(u"region"_s, r.token(), 30, 0, u"5"_s);
        }),
            "GET", u"/radio/v2/region?page=0&size=30&parentId=5"_s, "", Bearer::Member);
        row("radio favourite",
            on<V>([](V &s, CloudRig &r) { return s.setFavorite(12, true, r.token()); }), "POST",
            u"/radio/v2/my/favorite"_s, "{'radioChannel':{'id':12,'favorite':true}}",
            Bearer::Member);
        // With no channel id the request is a POST and carries no id. File id 3 is passed, but the
        // removal flag after it wins and fileId becomes null. The key must be present, since a
        // body without it would not compare equal.
        row("new channel: a removed image sends a null file id", on<V>([](V &s, CloudRig &r) {
            return s.saveChannel(
                u"T"_s, u"u"_s, std::nullopt, 2, std::nullopt, std::nullopt, 3, true, r.token());
        }),
            "POST", u"/radio/v2/my/channel"_s,
            "{'radioChannel':{'title':'T','url':'u','genres':[{'id':2}],'fileId':null}}",
            Bearer::Member);
        // The channel id 5 switches the method to PUT and appears in the body. With the removal
        // flag false, file id 3 is sent as it is, and the genre that was not given leaves no key.
        row("edited channel: PUT with its id and file", on<V>([](V &s, CloudRig &r) {
            return s.saveChannel(
                u"T"_s, u"u"_s, 5, std::nullopt, std::nullopt, 4, 3, false, r.token());
        }),
            "PUT", u"/radio/v2/my/channel"_s,
            "{'radioChannel':{'title':'T','url':'u','id':5,'languages':[{'id':4}],'fileId':3}}",
            Bearer::Member);
        // One ids parameter holds the whole list, unlike playlist deletion, which repeats its
        // parameter for each id.
        row("channel deletion: the ids joined by commas", on<V>([](V &s, CloudRig &r) {
            return s.deleteChannels({4, 9, 12}, r.token());
        }),
            "DELETE", u"/radio/v2/my/channel?ids=4%2C9%2C12"_s, "", Bearer::Member);
        row("radio directory: one country id in a list, no empty device token",
            on<RadioDioService>([](RadioDioService &s, CloudRig &r) {
                return s.getCountryChannels(u"KR"_s, std::nullopt, r.token());
            }),
            "POST", u"/v2/rest/orvia/IF_VURUZIRIDO_001"_s, "{'countryID':['KR']}", Bearer::Member);

        // The streamer's side: never a member token.
        row("streamer account read",
            on<A>([](A &s, CloudRig &r) { return s.getOrviaUserInfo(r.streamerAddress()); }),
            "POST", u"/get_orvia_user_info"_s, "", Bearer::None);
        // This call takes a complete base with scheme and port, whereas the other streamer calls
        // here take the bare address.
        row("listener announcement", on<A>([](A &s, CloudRig &r) {
            return s.registerNotiListener(
                u"http://"_s + r.streamerAddress() + u":9283"_s, u"127.0.0.9"_s, 9001);
        }),
            "POST", u"/device_connected"_s, "{'connectIp':'127.0.0.9','port':9001}", Bearer::None);
        row("radio-cloud play: the channels' own maps", onVoid<V>([](V &s, CloudRig &r) {
            return s.play(r.streamerAddress(), {channel(1), channel(2)}, 1);
        }),
            "POST", u"/orvia_radio_play"_s,
            "{'data':[{'id':1,'title':'C1'},{'id':2,'title':'C2'}],'currentPosition':1}",
            Bearer::None);
        // This request reaches the streamer and is expected to carry the member's bearer, as the
        // token is passed along. The version entry is added without the caller giving it.
        row("user channels of the streamer",
            on<RadioDioService>([](RadioDioService &s, CloudRig &r) {
                return s.getUserChannels(r.streamerAddress(), u"fav"_s, r.token());
            }),
            "POST", u"/get.radio.user.channels.item"_s, "{'filter':'fav','version':'1.0.9'}",
            Bearer::Member);
        row("video queue: no envelope, no device token",
            onVoid<ZiruzIruzPlayDioService>([](ZiruzIruzPlayDioService &s, CloudRig &r) {
                return s.setQueue(r.streamerAddress(), 12, {}, 0, js("[{'id':'v1'}]"));
            }),
            "POST", u"/youtubePlay"_s,
            "{'youtubePlayType':12,'shuffle':0,'youtube':[{'id':'v1'}],'currentPosition':0}",
            Bearer::None);
        // Compared with the row above, more than the path changes: youtubePlayType becomes
        // playType, youtube becomes tracks, currentPosition is gone, and the playlist and device
        // token are added.
        row("video queue: a cloud playlist goes to the total queue",
            onVoid<ZiruzIruzPlayDioService>([](ZiruzIruzPlayDioService &s, CloudRig &r) {
                return s.setQueue(r.streamerAddress(), 13, u"DT"_s, 1, js("[{'id':'v1'}]"),
                    js("{'type':'orvia_playlist'}"));
            }),
            "POST", u"/total_queue_play_list_add"_s,
            "{'playType':13,'shuffle':1,'tracks':[{'id':'v1'}],'playlist':{'type':'orvia_playlist'}"
            ",'orviaToken':'DT'}",
            Bearer::None);
    }

    void requestsAreWrittenAsTheCloudExpects()
    {
        QFETCH(CloudCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(Bearer, bearer);
        QFETCH(QStringList, extras);
        QFETCH(int, receiveSeconds);
        // Each row gets its own rig, so the request lists start empty and the counts of one below
        // hold. If the rig did not start, the row ends here instead of failing later with a
        // misleading mismatch.
        CloudRig rig;
        QVERIFY(rig.started);

        // The error is collected but not examined, because a call may fail on the reply after
        // having sent the right request. A call that fails before sending is caught by the count
        // below.
        std::exception_ptr error;
        std::ignore = run(call(rig), &error);

        // The row does not say which server it addresses: any request at the streamer selects the
        // streamer's list, otherwise the cloud's is used.
        const QList<TestHttpRequest> &received
            = rig.streamer.requests().isEmpty() ? rig.cloud.requests() : rig.streamer.requests();
        // Guards first() against an empty list, since a failed QCOMPARE leaves the function, and
        // also fails a row whose request was repeated.
        QCOMPARE(received.size(), 1);
        const TestHttpRequest &request = received.first();
        QCOMPARE(request.method, method);
        // The raw text is compared, so parameter order and the choice between + and %20 both
        // count. For bodies, both sides are parsed and written out again, which makes whitespace
        // irrelevant.
        QCOMPARE(QString::fromLatin1(request.target), target);
        if (body.isEmpty())
            QVERIFY2(request.body.isEmpty(), request.body.constData());
        else
            QCOMPARE(toJsonText(request.json().value_or(Json())),
                toJsonText(parseJson(body).value_or(Json())));
        const QByteArray expectedBearer = bearer == Bearer::Member
            ? "Bearer " + rig.token().toLatin1()
            : bearer == Bearer::Empty ? QByteArray("Bearer ")
                                      : QByteArray();
        // Both sides are trimmed because trailing whitespace is not part of an HTTP header value:
        // an empty bearer may arrive as "Bearer" without its space.
        QCOMPARE(request.header("Authorization").trimmed(), expectedBearer.trimmed());
        // The comparison of values cannot tell a missing header from an empty one, so presence is
        // checked separately.
        QCOMPARE(request.hasHeader("Authorization"), bearer != Bearer::None);

        // Extras and time-outs are not part of the HTTP message, so they are taken from the
        // recorded options. The count also covers a call that sent requests to both servers.
        QCOMPARE(rig.sent->sent.size(), 1);
        const RequestOptions &sent = rig.sent->sent.first();
        // Flags are checked in both directions: a row listing noRetry alone also requires
        // authErrorBypass and networkLogExclude to be unset.
        for (const QString &flag : {u"noRetry"_s, u"authErrorBypass"_s, u"networkLogExclude"_s})
            QCOMPARE(sent.extra.isTrue(flag), extras.contains(flag));
        // Zero means the row makes no claim about the time-out. Otherwise seconds are converted,
        // 60 to 60000 ms, and compared as an optional, so a time-out that was never set fails too.
        if (receiveSeconds)
            QCOMPARE(sent.receiveTimeout,
                std::optional(std::chrono::milliseconds(receiveSeconds * 1000)));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a source file
// rather than a header; its name has to follow the name of this source file.
ORVIA_TEST(CloudRequestsTest)

} // namespace orvia::test

#include "cloud_requests_test.moc"
