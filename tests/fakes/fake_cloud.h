#pragma once

#include "core/json.h"
#include "fakes/fake_service_host.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <functional>
#include <list>
#include <memory>
#include <optional>

class QRegularExpressionMatch;

namespace orvia::test {

// The maker's cloud for tests and for the fake streamer program: an HTTPS server on a loopback
// address of its own, its certificate from a test CA, serving the account, member, social,
// playlist, favourite, recent, rating, folder, radio, store, share and update paths with a
// small believable state. Members are known by the bearer token the sign-in handed out; a
// member path without a known token answers 401.
//
// Paths: "/v1/…" the API, "/radio/v2/…" the radio cloud, "/v2/…" the radio directory and the
// app store; point Env at origin() to reach them all.
class FakeCloud : public QObject
{
public:
    struct Account
    {
        qint64 id = 0;
        QString email;
        QString name;
        QString passwordHash; // SHA-1 hex, as the app sends it
        QString token;
        QString comment;
        QString shareType = QStringLiteral("ALL");
        QString profileImage;
        int level = 0;
        // The gallery's picture addresses, in upload order.
        QStringList images;
    };

    // `ca` issues the server certificate; without one the cloud makes its own CA.
    explicit FakeCloud(const TestCa *ca = nullptr, QObject *parent = nullptr);
    ~FakeCloud() override;

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0)
    {
        return m_host.start(address, port);
    }
    [[nodiscard]] QString errorString() const { return m_host.errorString(); }
    // The root that the server's chain ends at.
    [[nodiscard]] QSslCertificate caCertificate() const { return m_host.caCertificate(); }
    // "https://<address>:<port>".
    [[nodiscard]] QString origin() const { return m_host.origin(); }
    [[nodiscard]] QHostAddress address() const { return m_host.address(); }

    // A member who can sign in with `password`; the token is made at once.
    Account &addAccount(const QString &email, const QString &name, const QString &password);
    [[nodiscard]] const Account *account(const QString &email) const;

    // Answers `method` `path` (path without the query) with this status and body from now on,
    // ahead of the state: for answer forms and error statuses.
    void answer(const QByteArray &method, const QString &path, int status, QByteArray body,
        QByteArray contentType = "application/json")
    {
        m_host.answer(method, path, status, std::move(body), std::move(contentType));
    }
    void answerJson(const QByteArray &method, const QString &path, int status, const Json &body)
    {
        m_host.answerJson(method, path, status, body);
    }
    void clearAnswers() { m_host.clearAnswers(); }

    [[nodiscard]] const QList<TestHttpRequest> &requests() const { return m_host.requests(); }
    [[nodiscard]] std::optional<TestHttpRequest> lastRequest() const
    {
        return m_host.lastRequest();
    }
    void clearRequests() { m_host.clearRequests(); }
    // Its server, whose requestReceived signal tells each request as it comes.
    [[nodiscard]] TestHttpServer &server() { return m_host.server(); }
    // The host itself, for another fake's routes beside the cloud's (the demo's video proxy).
    [[nodiscard]] FakeServiceHost &host() { return m_host; }
    // The requests made to `path` (without the query), in order.
    [[nodiscard]] QList<TestHttpRequest> requestsTo(const QString &path) const
    {
        QList<TestHttpRequest> found;
        for (const TestHttpRequest &request : m_host.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    // The state, for tests to look at and to seed.
    [[nodiscard]] Json &playlists() { return m_playlists; }
    // Other members' playlists by member id (as text), as their playlist list answers them;
    // a member not listed has none.
    [[nodiscard]] Json &memberPlaylists() { return m_memberPlaylists; }
    [[nodiscard]] Json &radioChannels() { return m_radioChannels; }
    // The radio cloud's categories by kind ("genre", "region", "language"), each entry
    // {"id", "name", "parentId"} (no parent: the top level), paged by "page" and "size" and
    // chosen by "parentId". A kind left empty answers one entry ("Jazz", "Seoul", "Korean").
    [[nodiscard]] Json &radioCategories() { return m_radioCategories; }
    // The FM tuner's lists: the countries ({"id", "name"}), the channels of each country by
    // its id as text ({"frequency", "title"}; "" holds those of a request without a country)
    // and the regions of country 2 ({"id", "name"}).
    [[nodiscard]] Json &fmCountries() { return m_fmCountries; }
    [[nodiscard]] Json &fmChannels() { return m_fmChannels; }
    [[nodiscard]] Json &fmRegions() { return m_fmRegions; }
    // The radio directory: its countries ({"countryID", "countryName"}), in its order, and each
    // country's channel records ({"radio_key", "radio_nm", "radio_url",
    // "radio_thumbnail_url"}) by its id. Seeded with six countries, Korea ("KR") first.
    [[nodiscard]] Json &radioCountries() { return m_radioCountries; }
    [[nodiscard]] Json &radioCountryChannels() { return m_radioCountryChannels; }
    // Slow radio-cloud pages: the next `count` GET requests to `path` (e.g.
    // "/radio/v2/my/channel") are kept unanswered until releaseRadioPages(), which answers
    // them (or the first `count` of them) from the state as it is then, in arrival order, and
    // tells how many it answered.
    void holdRadioPages(const QString &path, int count = 1) { m_radioHolds[path] += count; }
    int releaseRadioPages(int count = -1);
    [[nodiscard]] int heldRadioPages() const { return int(m_radioHeld.size()); }
    // The member's library folders in their order: {"id", "name", "thumbnailIndex", "type",
    // "contents": [item records]}. The list answers them without their contents ("folderList"),
    // a folder's page carries its own fields beside one page of "contents". Changes are
    // refused (an error status) for an unknown folder or item, a blank name, an unknown
    // type, items of another type than the folder's, and a move onto itself or an unknown
    // target; reordering places the selected entry right after the target (first for isTop).
    [[nodiscard]] Json &folders() { return m_folders; }
    // The app store's catalogue that "/v2/store/apps/ota-match" answers for any streamer
    // ("applicationInfos": {"packageName", "applicationName", "applicationVersion",
    // "applicationVersionCode", "iconUrl", "descriptions"}). Seeded with TIDAL 2.1.0 (code 3),
    // Qobuz 1.4.2 (code 7), the premium video service 1.0.0 (code 2) and Kugou 3.0.0 (code 1).
    [[nodiscard]] Json &storeApps() { return m_storeApps; }
    // The newest release of the app that "/v1/device/rc/version" tells ("1.0.0" unless set).
    void setLatestAppVersion(const QString &version) { m_latestAppVersion = version; }
    // The member's favourite tracks, albums and artists ("track", "album", "artist"), listed
    // under "tracks", "albums" and "artistDtos" by "page" and "size"; the favourite playlists
    // are playlists(). Folders take their items' records from these by "id".
    [[nodiscard]] Json &favorites(const QString &kind);
    // The next `count` reads of the folder list or of a folder's page answer `status` (401: the
    // client fails the request).
    void failFolderReads(int count, int status = 401) { m_folderReadFailures = {count, status}; }
    // The next `count` folder changes (create, edit, delete, reorder, add, remove) are refused
    // with a code other than 200, whatever they ask.
    void refuseFolderChanges(int count) { m_refusedFolderChanges = count; }
    // While held, reads of the folder list, of a folder's page and of the favourite tracks,
    // albums and artists wait unanswered; releaseFolderReads() answers them in the order they
    // came, from the state at that moment.
    void holdFolderReads(bool hold) { m_holdFolderReads = hold; }
    [[nodiscard]] int heldFolderReads() const { return int(m_heldFolderReads.size()); }
    void releaseFolderReads();
    // The rated albums, artists and tracks: each record as the app made it, with "id",
    // "ratingType" ("album", "artist", "track") and "star". Rated playlists are playlists().
    [[nodiscard]] Json &ratings() { return m_ratings; }
    // The recently played entries of one kind ("album", "playlist", "track", "artist"), as
    // the cloud lists them: albums and playlists under "recentList", tracks under "tracks",
    // artists under "artistDtos". A page is cut by "page" and "size"; filters are recorded in
    // the request, not applied. A deletion removes entries by "id"; clearing empties the kind.
    [[nodiscard]] Json &recent(const QString &kind);
    // The classical catalogue's category reply and entity reply (answered to every entity).
    [[nodiscard]] Json &classicCategories() { return m_classicCategories; }
    [[nodiscard]] Json &classicEntity() { return m_classicEntity; }
    // The public playlists ("playlist/all", newest and popular alike), the recommendations
    // ({"playlist": …} entries) and the home banners.
    [[nodiscard]] Json &publicPlaylists() { return m_publicPlaylists; }
    [[nodiscard]] Json &recommends() { return m_recommends; }
    [[nodiscard]] Json &banners() { return m_banners; }
    // The playlists of every other playlist list the cloud answers (a tag's, …).
    [[nodiscard]] Json &listedPlaylists() { return m_favorites; }
    // The member's registered streamers ({"productName", "orviaId"}) and remote-control apps
    // ({"rcDeviceId", "deviceName", "deviceType", "registDatetime", "lastUsedDatetime"}), as
    // "/member/device" and "/member/rc" list them; a deletion removes the one it names.
    [[nodiscard]] Json &memberDevices() { return m_memberDevices; }
    [[nodiscard]] Json &memberRemotes() { return m_memberRemotes; }
    // The promotion events ({"eventKey", "contentAlias", "eventUrl", "listFile",
    // "detailFile"}) and each event's coupon answer by its key: "200" (with a new coupon key
    // each time), "404.17" (already issued) or "404.18" (used up, also for unknown events); any
    // other code is a server error with that code. `failEvents`: the list answers a server error.
    [[nodiscard]] Json &events() { return m_events; }
    void failEvents(bool fail) { m_eventsFail = fail; }
    void setCouponCode(const QString &eventKey, const QString &code)
    {
        m_couponCodes[eventKey] = code;
    }
    // The tracks behind the member's single-track feed entries, by entry id (as text): each a
    // list of track records, answered under "tracks".
    [[nodiscard]] Json &feedTracks() { return m_feedTracks; }
    // The member's albums, by album id (as text): each an album record with its "tracks",
    // answered as {"album": …} with one page of the tracks (by "page" and "size").
    [[nodiscard]] Json &memberAlbums() { return m_memberAlbums; }
    // From now on the track page `page` (0-based, by "page") of any playlist answers 500.
    void failPlaylistTrackPage(int page) { m_failingTrackPages.insert(page); }
    // The next `count` playlist creations answer `status` with `body` instead of the new id;
    // `stored`: the playlist is kept all the same, as when the cloud failed after saving it.
    // Status 0 answers nothing at all: the request stays open until the client gives up, as
    // when the answer is lost on the way back.
    void failCreates(int count, int status, QByteArray body = {}, bool stored = false)
    {
        for (int i = 0; i < count; ++i)
            m_createFailures.append({status, body, stored});
    }

    // The video service's member data. The genres to choose from ({"genreId", "genreName",
    // "imageUrl"}; eight seeded), the saved preference (genre ids in the order saved, answered
    // as [{"genreId"}]; a save replaces it) and the subscribed channel ids (a subscription adds
    // its "channelId" at the front, an unsubscription removes it; the status of a channel
    // answers {"subscribe"}; the list answers pages of "size" as {"data": {"content": [{
    // "channelId", "name"}]}, "last"}).
    [[nodiscard]] Json &videoGenres() { return m_videoGenres; }
    [[nodiscard]] QList<qint64> &genrePreference() { return m_genrePreference; }
    [[nodiscard]] QStringList &subscribedChannels() { return m_subscribedChannels; }
    // While held, reads of the genre list and of the preference wait unanswered;
    // releaseGenreReads() answers them from the state at that moment.
    void holdGenreReads(bool hold) { m_holdGenreReads = hold; }
    [[nodiscard]] int heldGenreReads() const { return int(m_heldGenreReads.size()); }
    void releaseGenreReads();
    // The next `count` preference saves answer 500 and change nothing.
    void refuseGenreSaves(int count) { m_refusedGenreSaves = count; }

    // The member's friend lists by kind: "friendsList" (the friends), "receive" (requests
    // received), "request" (requests sent) and "recommend" (members to ask), each a list of
    // member records ({"id", "name", "comment", "profileImage"}), answered in pages of "page"
    // and "size" with the relation of the list. The search by nickname looks through all four;
    // another member's friends are the member's own. The actions move a member between lists:
    // a request from recommend to request, an approval from receive to friendsList, a denial
    // out of receive, a cancelled request back to recommend, a removal out of friendsList; an
    // action on a member that is not in its list changes nothing and succeeds.
    [[nodiscard]] Json &friendList(const QString &kind);
    // The record of member `id` as one of the four lists holds it (the first that does), for
    // the member read of someone who has no account here; null when no list holds them.
    [[nodiscard]] Json listedMember(qint64 id) const;
    // While held, reads of the friend lists, of the member search and of the user picks wait
    // unanswered; releaseFriendReads() answers them from the state at that moment, in the
    // order they came or, with `newestFirst`, the other way round (an old answer arriving late).
    void holdFriendReads(bool hold) { m_holdFriendReads = hold; }
    [[nodiscard]] int heldFriendReads() const { return int(m_heldFriendReads.size()); }
    void releaseFriendReads(bool newestFirst = false);
    // The next `count` friend actions are refused, whatever they ask.
    void refuseFriendActions(int count) { m_refusedFriendActions = count; }
    // The user-pick groups in their "PLAYLIST_RECENT" order: {"member": {"id", "name",
    // "profileImage"}, "playlists": [playlist records], "playlistCount"}. Paged by "page" and
    // "size"; "friend" keeps the groups of members in friendList("friendsList").
    [[nodiscard]] Json &userPicks() { return m_userPicks; }

    // The members' social feed, newest first (a member's own feed lists the posts whose
    // "member" is that member, with their number as the total): post records ({"id", "member",
    // "title", "contents", "images": [{"url"}], "mediaType", "registDatetime", "thumbup",
    // "thumbupCount", "replyCount", "tags", "replies"}). Its page answers 20 posts (by "size")
    // of the chosen "mediaTypes" (none chosen: all) after the post "feedId", and "last" once
    // none is left. The new-post count is the number of those posts listed ahead of the one
    // marked last (all of them before a mark); a like sets the post's flag and moves its count.
    [[nodiscard]] Json &feedPosts() { return m_feedPosts; }
    [[nodiscard]] qint64 markedLastFeed() const { return m_markedLastFeed; }
    // The next `count` likes are refused (an error code), changing nothing.
    void refuseThumbups(int count) { m_refusedThumbups = count; }
    // While held, feed pages wait unanswered; releaseFeedReads() answers them from the state
    // at that moment, in the order they came or, with `newestFirst`, the other way round.
    void holdFeedReads(bool hold) { m_holdFeedReads = hold; }
    [[nodiscard]] int heldFeedReads() const { return int(m_heldFeedReads.size()); }
    void releaseFeedReads(bool newestFirst = false);
    // The reply thread of post `postId`: reply records ({"replyId", "memberId", "memberName",
    // "memberProfileImage", "contents", "createdAt", "deleted", "childFeedReplies"}), answers
    // nested under their reply. A reply added by a member gets the next id (from 9001) and goes
    // under its parent ("parentReplyId") or last at the top, and raises the post's
    // "replyCount"; an edit sets its contents, a deletion marks it "deleted". A post's page
    // reads the post ("GET /v1/member/feed/<id>", 404 for an unknown id) and deleting it
    // ("DELETE /v1/member/feed/<id>") takes it out of the feed. A post is one record wherever
    // it is read: its thread starts with the "replies" it was written with, and the feed and
    // the post's page list the thread's top replies as its "replies" from then on.
    [[nodiscard]] Json &feedReplies(qint64 postId);
    // The next `count` reply writes (add, edit, delete) and post deletions are refused with an
    // error code, changing nothing.
    void refuseFeedWrites(int count) { m_refusedFeedWrites = count; }
    // While set, reading a post answers 500 (its replies still answer).
    void failFeedDetail(bool fail) { m_failFeedDetail = fail; }
    // While held, reply-thread reads wait unanswered; releaseReplyReads() answers each with
    // the thread as it was when it came, in the order they came or, with `newestFirst`, the
    // other way round (an old thread arriving late).
    void holdReplyReads(bool hold) { m_holdReplyReads = hold; }
    [[nodiscard]] int heldReplyReads() const { return int(m_heldReplyReads.size()); }
    void releaseReplyReads(bool newestFirst = false);
    // The address of a picture of `width` × `height` served by this cloud ("/feed-images/…"),
    // its colour from `seed`.
    [[nodiscard]] QString feedImageUrl(int seed, int width, int height) const;
    // Posting: a new post ("POST /v1/member/feed") heads feedPosts(), by the member who sent
    // it, with the pictures its image ids name; an edit ("PUT /v1/member/feed/<id>") replaces
    // the post's title, text, tags, share scope and pictures. Pictures are uploaded as files
    // ("/v1/member/file/upload/id/IMAGE", served back by this cloud) or by address
    // ("/v1/member/file/image/url", its "fileUrl" kept).
    // Uploads count from 1 from this call on; the `n`-th of them is refused (an error code),
    // the others are served. 0: none is refused.
    void failImageUploadAt(int n)
    {
        m_failingUpload = n;
        m_uploadsCounted = 0;
    }
    // The next `count` new posts or edits are refused with the code "403.9": this member may
    // not post.
    void refuseFeedPosts(int count) { m_refusedFeedPosts = count; }

private:
    [[nodiscard]] Account *memberOf(const TestHttpRequest &request);
    // The rating record of `type` for the media type and client key (or play path) of
    // `wanted`; nullptr when there is none.
    [[nodiscard]] const Json *findRating(const QString &type, const Json &wanted) const;
    void seed();
    void seedRadioDirectory();
    void addRoutes();
    void addFolderRoutes();
    void addFmRoutes();
    void addFriendRoutes();
    void addFriendActionRoutes();
    void addFeedRoutes();
    void addFeedPostRoutes();
    // A feed page of the posts (of `memberId` alone when given), now or once reads are released.
    void answerFeedPage(
        const std::shared_ptr<TestHttpExchange> &exchange, std::optional<qint64> memberId);
    void addFeedDetailRoutes();
    // `post` as the feed and its page answer it: its "replies" are its thread's top replies.
    [[nodiscard]] Json listedPost(const Json &post);
    void answerSearch(const std::shared_ptr<TestHttpExchange> &exchange);
    void answerUserPicks(const std::shared_ptr<TestHttpExchange> &exchange, const QString &scope);
    using RouteHandler = std::function<void(
        const std::shared_ptr<TestHttpExchange> &, const QRegularExpressionMatch &, Account *)>;
    // A route whose requests without a known member's token answer 401 when `memberOnly`.
    void addRoute(const char *method, const char *pattern, bool memberOnly, RouteHandler handler);
    // Whether the request is one of the failing folder reads (then it has been answered).
    bool failedFolderRead(const std::shared_ptr<TestHttpExchange> &exchange);
    // Whether the change is one of the refused ones (then it has been answered).
    bool refusedFolderChange(const std::shared_ptr<TestHttpExchange> &exchange);
    // Answers a folder read now, or keeps it while reads are held.
    void answerFolderRead(std::function<void()> answer);
    qint64 nextId() { return ++m_lastId; }

    FakeServiceHost m_host;
    std::list<Account> m_accounts; // addAccount hands out references that must stay valid
    QString m_latestAppVersion = QStringLiteral("1.0.0");
    Json m_playlists = Json::array();
    Json m_memberPlaylists = Json::object();
    Json m_storeApps = Json::array();
    Json m_radioChannels = Json::array();
    Json m_fmCountries = Json::array();
    Json m_fmChannels = Json::object();
    Json m_fmRegions = Json::array();
    Json m_radioCountries = Json::array();
    Json m_radioCountryChannels = Json::object();
    QHash<QString, int> m_radioHolds;
    Json m_radioCategories = Json::object();
    QList<std::function<void()>> m_radioHeld;
    Json m_folders = Json::array();
    Json m_favoriteItems = Json::object();
    struct ReadFailures
    {
        int count = 0;
        int status = 401;
    };
    ReadFailures m_folderReadFailures;
    int m_refusedFolderChanges = 0;
    bool m_holdFolderReads = false;
    QList<std::function<void()>> m_heldFolderReads;
    Json m_ratings = Json::array();
    Json m_recent = Json::object();
    Json m_classicCategories = Json::object();
    Json m_classicEntity = Json::array();
    Json m_publicPlaylists = Json::array();
    Json m_recommends = Json::array();
    Json m_banners = Json::array();
    Json m_memberDevices = Json::array();
    Json m_memberRemotes = Json::array();
    Json m_events = Json::array();
    QHash<QString, QString> m_couponCodes;
    int m_couponsIssued = 0;
    bool m_eventsFail = false;
    Json m_favorites = Json::array();
    Json m_feedTracks = Json::object();
    Json m_memberAlbums = Json::object();
    QSet<int> m_failingTrackPages;
    Json m_videoGenres = Json::array();
    QList<qint64> m_genrePreference;
    QStringList m_subscribedChannels;
    bool m_holdGenreReads = false;
    QList<std::function<void()>> m_heldGenreReads;
    int m_refusedGenreSaves = 0;
    void addVideoMemberRoutes();
    struct CreateFailure
    {
        int status;
        QByteArray body;
        bool stored;
    };
    QList<CreateFailure> m_createFailures;
    // Creations left unanswered on purpose.
    QList<std::shared_ptr<TestHttpExchange>> m_unanswered;
    Json m_friendLists = Json::object();
    int m_refusedFriendActions = 0;
    bool m_holdFriendReads = false;
    QList<std::function<void()>> m_heldFriendReads;
    // Answers a friend or pick read now, or keeps it while reads are held.
    void answerFriendRead(std::function<void()> answer);
    Json m_userPicks = Json::array();
    Json m_feedPosts = Json::array();
    qint64 m_markedLastFeed = 0;
    int m_refusedThumbups = 0;
    int m_failingUpload = 0;
    int m_uploadsCounted = 0;
    int m_refusedFeedPosts = 0;
    // The uploaded pictures' addresses by image id.
    QHash<qint64, QString> m_uploadedImages;
    Json m_feedReplies = Json::object();
    qint64 m_nextReplyId = 9001;
    int m_refusedFeedWrites = 0;
    bool m_failFeedDetail = false;
    bool m_holdReplyReads = false;
    QList<std::function<void()>> m_heldReplyReads;
    bool m_holdFeedReads = false;
    QList<std::function<void()>> m_heldFeedReads;
    qint64 m_lastId = 100;
};

} // namespace orvia::test
