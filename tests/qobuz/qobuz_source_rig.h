/*
 * Runs a QobuzSource against fakes of Qobuz, the streamer, the cloud and the video proxy, so a
 * test can call the source and then look at the requests it sent. The source gets lambdas that
 * read the rig's connection, user and member token at the moment of each call, so a test changes
 * those fields to change the state, without building a new source. The cloud playlist hooks
 * contact no server: they record their arguments and return one preset page. A failed start is
 * only noted in r.started, so a test has to check that before it trusts any answer.
 */
#pragma once

#include "qobuz_test_support.h"

#include "fakes/fake_cloud.h"
#include "fakes/fake_video_proxy.h"

#include "core/busy_controller.h"
#include "core/device_connection.h"
#include "core/lenient_json.h"
#include "repositories/music_repository.h"
#include "services/cloud/cloud_services.h"
#include "sources/cloud/orvia_share.h"
#include "sources/qobuz/qobuz_source.h"

#include <QStringList>

// The Qobuz content source over the fake Qobuz and the fake streamer, and the small builders
// of the items its tests play and open.
namespace orvia::test::qobuz_test_support {

// bodies() looks only at this streamer path; what goes to other paths does not show up there.
inline const QString QueuePath = u"/qobuz_set_queue"_s;
// The fake Qobuz's member, the rig's user and page() share this token, so the source's calls match
// a member the fake knows.
inline const QString MemberToken = u"qz-member-token"_s;

// Text that does not parse gives a null Json instead of a failure, so a slip in a literal shows
// only later, as missing data.
inline Json qzJson(const char *text)
{
    return parseJson(sq(text)).value_or(Json());
}

// An entry with a "source" of its own keeps it, so a test can pass an item of another origin;
// otherwise it is marked QOBUZ.
inline ContentItem qzItem(ContentItemKind kind, const QString &id, Json raw = Json::object())
{
    if (!raw.contains("source"))
        raw["source"] = "QOBUZ";
    return ContentItem{
        .kind = kind, .id = id, .title = {}, .subtitle = {}, .imageUrl = {}, .raw = std::move(raw)};
}

// Writes the id into the raw data too, replacing one already there, so that the item and its raw
// data agree.
inline ContentItem qzTrack(const QString &id, Json raw)
{
    raw["id"] = toStd(id);
    return qzItem(ContentItemKind::track, id, std::move(raw));
}

// Track rows with a picture of their own ("album"."image") or none.
inline Json qzRows(const QString &prefix, int count, bool withImage = false)
{
    Json list = Json::array();
    // Ids count from 1: prefix "t" with count 2 gives "t1" and "t2". Title and isrc are the same
    // in each row, so only the id tells rows apart. A count of 0 gives an empty array, not null.
    for (int i = 1; i <= count; ++i) {
        Json row{{"id", toStd(prefix + QString::number(i))}, {"title", "T"}, {"isrc", "X"}};
        if (withImage)
            row["album"] = Json{{"image", {{"large", "https://img.invalid/own.jpg"}}}};
        list.push_back(std::move(row));
    }
    return list;
}

// The Qobuz source over the fake Qobuz and the fake streamer, signed in unless a test says
// otherwise; the cloud's playlist reads answer `cloudPage` and are recorded, and the cloud rows
// and the classical tab come from a fake of the maker's cloud.
struct QobuzSourceRig
{
    // The source is built first, while the cloud and video fakes have no running server yet; the
    // body then starts them and sets the services' bases from their origins.
    QobuzSourceRig()
        : source({.busy = busy,
            .device = [this] { return connection; },
            .sessionCheck = [this](QString) { return countCheck(); },
            .currentUser = [this] { return user; },
            .memberToken = [this] { return memberToken; },
            .services = {.content = r.services.qobuzContent,
                .play = r.services.qobuzPlay,
                .ziruzIruzPlay = r.services.ziruzIruzPlay,
                .device = r.services.qobuzDevice,
                .newpipe = r.services.newpipe},
            .cloud = {.tracksPage =
                          [this](QobuzSource::CloudPlaylists::PageRequest request) {
                              return cloudRead(std::move(request));
                          },
                .feedTracks = [this](ContentItem entry) { return cloudFeed(std::move(entry)); },
                .albumTracks = [this](ContentItem album,
                                   int pageSize) { return cloudAlbum(std::move(album), pageSize); },
                .sharedPlaylist = shares.sharedPlaylist,
                .shareLink = shares.shareLink},
            .genreIds = {},
            .sections = QobuzSource::SectionServices{.recent = r.services.orviaRecent,
                .playlist = r.services.orviaPlaylist,
                .member = r.services.orviaMember,
                .classic = r.services.orviaClassic,
                .music = music,
                .clock = Clock::instance()}})
    {
        // The && stops at the first failure, so started stays true only if the Qobuz, streamer,
        // cloud and video fakes are all up.
        r.started = r.started && cloud.start();
        configureCloudServices(
            r.services, CloudBases::of(Env(BuildType::Production, cloud.origin())));
        // The related videos come from a fake of the video-search proxy, never the real one.
        r.started = r.started && videos.start();
        // The watch base lies in the reserved .invalid domain, which never resolves, so a watch
        // link can be compared as text but not opened.
        r.services.newpipe.setBases({.proxy = videos.origin() + u"/newpipe/v1"_s,
            .web = videos.origin() + u"/pc"_s,
            .watch = u"https://video.invalid"_s});
        videos.answerJson("GET", u"/newpipe/v1/search"_s, 200,
            qzJson("{'info': [{'videoId': 'vidAAAAAAA1', 'title': 'Live'}, {'videoId': "
                   "'vidAAAAAAA2', 'title': 'Studio'}]}"));
        // The token is replaced by the fixed one, and the user below carries the same id and
        // token, so the fake and the source agree on who is signed in.
        r.qobuz.addMember(4711, u"mina@mail.invalid"_s, u"code-1"_s).token = MemberToken;
        connection = DeviceConnection{.ip = r.streamer.host(), .orviaToken = u"tok-1"_s};
        user = QobuzUser{.authToken = MemberToken, .userId = u"4711"_s};
    }

    // Finishes at once and without an error, so the check lets calls through and leaves only its
    // count behind.
    QCoro::Task<> countCheck()
    {
        ++sessionChecks;
        co_return;
    }
    // Gives the same page whatever offset or size is asked; a test reads the paging from the
    // recorded requests.
    QCoro::Task<ContentPage> cloudRead(QobuzSource::CloudPlaylists::PageRequest request)
    {
        cloudRequests.append(request);
        co_return cloudPage;
    }

    QCoro::Task<ContentPage> cloudFeed(ContentItem entry)
    {
        cloudFeedEntries.append(entry);
        co_return cloudPage;
    }
    // Both lists grow together, so the page size at index i belongs to the album at index i.
    QCoro::Task<ContentPage> cloudAlbum(ContentItem album, int pageSize)
    {
        cloudAlbums.append(album);
        cloudAlbumPageSizes.append(pageSize);
        co_return cloudPage;
    }

    // A body that does not parse stays in the list as null, so the size is still the number of
    // requests.
    [[nodiscard]] QList<Json> bodies() const
    {
        QList<Json> sent;
        for (const auto &request : r.streamer.requestsTo(QueuePath))
            sent.append(request.json().value_or(Json()));
        return sent;
    }
    // Null means either that nothing was sent or that the last body did not parse; bodies() tells
    // the two apart.
    [[nodiscard]] Json lastBody() const
    {
        const QList<Json> sent = bodies();
        return sent.isEmpty() ? Json() : sent.last();
    }
    // Repeats are kept: a playlist read in two pages appears twice. A request without the
    // parameter adds an empty string.
    [[nodiscard]] QStringList playlistIdsAsked() const
    {
        QStringList ids;
        for (const TestHttpRequest &request : r.qobuz.requestsTo(u"/playlist/get"_s))
            ids.append(request.query.queryItemValue(u"playlist_id"_s));
        return ids;
    }
    // A failed read comes back with a total of -1, so it cannot be mistaken for an empty page. The
    // token is passed directly, so resetting user does not change this argument.
    [[nodiscard]] ContentPage page(const ContentItem &playlist, int limit = 50, int offset = 0)
    {
        return run(source.qobuzOrviaHomePlaylistTracksPage(playlist, limit, offset, MemberToken))
            .value.value_or(ContentPage{.items = {}, .total = -1});
    }

    // Must stay the first member: the fakes below take its certificate authority, and music and
    // shares take its services.
    QobuzRig r;
    FakeCloud cloud{&r.ca};
    MusicRepository music{r.services.orviaMusic};
    FakeVideoProxy videos{&r.ca};
    BusyController busy{Clock::instance()};
    DeviceConnection connection;
    // Resetting it signs the member out for the following calls of the same source.
    std::optional<QobuzUser> user;
    // The maker's cloud member's token; none: no member is signed in.
    std::optional<QString> memberToken = u"member"_s;
    int sessionChecks = 0;
    // Shared by the three cloud hooks; until a test sets it, they answer an empty page without a
    // total.
    ContentPage cloudPage;
    QList<QobuzSource::CloudPlaylists::PageRequest> cloudRequests;
    QList<ContentItem> cloudFeedEntries;
    QList<ContentItem> cloudAlbums;
    QList<int> cloudAlbumPageSizes;
    // The cloud's shared playlists and share links, as the root hands them the source.
    orvia_share::SourceShareHooks shares = orvia_share::sourceShareHooks(
        &r.services.orviaPlaylist, &r.services.orviaShare, [this] { return memberToken; },
        u"QOBUZ"_s);
    // Declared last, so it is built after all that its inputs refer to and destroyed before any of
    // it.
    QobuzSource source;
};

// The titles of the sections, in order.
inline QStringList titlesOf(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

// Gives the first match, or null when there is none. The pointer leads into the caller's list, so
// that list must outlive it and a temporary must not be passed.
inline const ContentModule *moduleTitled(const QList<ContentModule> &modules, const QString &title)
{
    for (const ContentModule &module : modules) {
        if (module.title == title)
            return &module;
    }
    return nullptr;
}

// Order and duplicates are kept, so one comparison checks both which items came and how they were
// sorted.
inline QStringList qzIds(const QList<ContentItem> &items)
{
    QStringList ids;
    for (const ContentItem &item : items)
        ids.append(item.id);
    return ids;
}

} // namespace orvia::test::qobuz_test_support
