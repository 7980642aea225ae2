/*
 * Checks how the sections pick seeds from the recent lists and turn them into rows of artists,
 * tracks and video channels. The rig's seed method fills the cloud, Tidal and video proxy fakes
 * with one fixed set, including seeds that fail or repeat, and the tests vary the logins, the
 * filter or the providers before they run modules. Rows come out as artists, then tracks, then
 * channels. The static helpers for seed keys, channel ids and slots are tested alone, without a
 * rig.
 */
#include "test_registry.h"

#include "fakes/fake_tidal.h"
#include "services/tidal/tidal_services.h"
#include "sources/cloud/orvia_relation_sections.h"
#include "tube/tube_test_support.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tube_test_support;

namespace {
namespace ORVIA_UNIT {

const QString ChannelOne = QString::fromLatin1(FakeVideoProxy::ChannelId);
const QString ChannelTwo = u"UCbbbbbbbbbbbbbbbbbbbbbb"_s;

// The related rows over the fake cloud's recent lists, Tidal's fake and the video proxy's.
struct RelationRig
{
    // The callbacks read the rig's fields on each call, so a test may reset tidalUser, clear
    // signedIn or add a provider afterwards. The providers start empty: until a test adds one, a
    // seed from Qobuz has nobody to ask.
    RelationRig()
    {
        started = tube.started && tidal.start();
        configureTidalServices(tube.rig.services, TidalBases::allAt(tidal.origin()),
            {.clientId = FakeTidal::clientId(),
                .clientSecret = FakeTidal::clientSecret(),
                .redirectUri = FakeTidal::redirectUri()});
        const FakeTidal::User user{.id = 5, .username = u"mina"_s};
        tidalUser = TidalUser{.authToken = tidal.signIn(user).access, .countryCode = u"US"_s};
        sections = std::make_unique<OrviaRelationSections>(
            OrviaRelationSections::Inputs{.device = [this] { return tube.connection; },
                .memberToken
                = [this] { return tube.signedIn ? std::optional(tube.rig.token()) : std::nullopt; },
                .tidalUser = [this] { return tidalUser; },
                .providers = [this](QString source) -> const OrviaRelationSections::Provider * {
                    return providers.contains(source) ? &providers[source] : nullptr;
                }},
            OrviaRelationSections::Services{.recent = tube.rig.services.orviaRecent,
                .tidal = tube.rig.services.tidalContent,
                .newpipe = tube.rig.services.newpipe});
    }

    // Recent artists and tracks of several services, and videos of two channels.
    void seed()
    {
        Json &artists = tube.rig.cloud.recent(u"artist"_s);
        // Artist 11 gets no albums below, so asking for it fails. The order matters: 12 and 14 are
        // the first two that can fill a row, and 15 is a spare that should not be asked.
        for (const auto &[id, name, type] : {std::tuple{11, "Fails", "TIDAL"},
                 std::tuple{12, "Second", "TIDAL"}, std::tuple{13, "Elsewhere", "QOBUZ"},
                 std::tuple{14, "Fourth", "TIDAL"}, std::tuple{15, "Fifth", "TIDAL"}})
            artists.push_back(Json{{"id", id}, {"name", name}, {"type", type}});
        for (const int id : {12, 14, 15}) {
            Json albums = Json::array();
            // The size is read before the album is added, so artist 12 gets 1200 and 1201, both
            // titled "One", and 1202, titled "Two". The repeated title should leave two items in
            // the row.
            for (const char *title : {"One", "One", "Two"})
                albums.push_back(Json{{"id", id * 100 + int(albums.size())}, {"title", title}});
            // Tidal's fake keeps no artist albums of its own.
            tidal.host().answerJson(
                "GET", u"/v1/artists/%1/albums"_s.arg(id), 200, Json{{"items", albums}});
        }
        Json &tracks = tube.rig.cloud.recent(u"track"_s);
        tracks.push_back(js("{'id': 21, 'title': 'Song', 'type': 'TIDAL',"
                            " 'album': {'id': 210, 'title': 'The Album'}}"));
        // The same track id as above: it has to count as the same seed and not give a second row.
        tracks.push_back(js("{'id': 21, 'title': 'Song again', 'type': 'TIDAL'}"));
        // The three videos differ only in their uploader. The first two name the same channel,
        // which should give one row.
        for (const QString &channel : {ChannelOne, ChannelOne, ChannelTwo}) {
            Json video = videoRecord(VideoA);
            video["type"] = "YOUTUBE";
            video["uploaderUrl"] = (u"https://www.youtube.com/channel/"_s + channel).toStdString();
            video["uploaderName"] = channel == ChannelOne ? "Channel One" : "Channel Two";
            tracks.push_back(std::move(video));
        }
        // The second entry has no track and is dropped, so the row holds one item.
        tidal.setRecord(u"/v1/tracks/21/recommendations"_s,
            js("{'items': [{'track': {'id': 31, 'title': 'Near'}}, {'other': 1}]}"));
        Json related = Json::array({videoRecord(VideoA), videoRecord(VideoB)});
        tube.proxy.answerJson("GET", u"/newpipe/v1/channel/"_s + ChannelOne, 200,
            Json{{"avatarUrl", "https://img.invalid/one.jpg"}, {"relatedItems", related}});
        // An empty object is a successful answer without videos, so the second channel gives no
        // row.
        tube.proxy.answerJson("GET", u"/newpipe/v1/channel/"_s + ChannelTwo, 200, Json::object());
    }

    // Has to stay the first member, since the Tidal fake below is built from a part of it.
    TubeRig tube;
    FakeTidal tidal{&tube.rig.ca};
    std::optional<TidalUser> tidalUser;
    QHash<QString, OrviaRelationSections::Provider> providers;
    std::unique_ptr<OrviaRelationSections> sections;
    bool started = false;
};

// Another service's provider: one album for any artist; a failure for any track.
QCoro::Task<QList<ContentItem>> oneAlbum(ContentItem artist)
{
    co_return QList<ContentItem>{
        ContentItem{.kind = ContentItemKind::album, .id = artist.id + u"-a"_s, .title = u"A"_s}};
}

// Takes its arguments by value, as a coroutine may still use them after the caller's own are gone.
QCoro::Task<QList<ContentItem>> failingTrack(ContentItem, Json)
{
    throw std::runtime_error("provider down");
    // Never reached, but co_return is what makes this function a coroutine. Without it the
    // exception would leave the call itself instead of being kept in the task and thrown when it
    // is awaited.
    co_return QList<ContentItem>{};
}

QStringList titlesOf(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Each test that runs modules builds and seeds its own rig, so changed logins and recorded
// requests stay within one test.
class OrviaRelationSectionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Artist 11 fails and 13 has no provider, so 12 and 14 fill the two artist rows. The two
    // entries of track 21 give one row, and so do the three videos.
    void laterSeedsFillInForOnesThatGiveNothing()
    {
        RelationRig s;
        QVERIFY(s.started);
        s.seed();
        const auto modules = run(s.sections->modules(QString()));
        QVERIFY(modules);
        QCOMPARE(titlesOf(*modules),
            (QStringList{u"Second"_s, u"Fourth"_s, u"The Album"_s, u"Channel One"_s}));
        // The first artist's albums were asked for and failed; the fifth was never needed.
        QCOMPARE(s.tidal.requestsTo(u"/v1/artists/11/albums"_s).size(), 1);
        QCOMPARE(s.tidal.requestsTo(u"/v1/artists/15/albums"_s).size(), 0);

        const ContentModule &artist = modules->at(0);
        QVERIFY(artist.rawTitle && artist.headerCircle);
        QCOMPARE(artist.items.size(), 2); // the first album of each title
        QCOMPARE(artist.headerItem.value_or(ContentItem{}).id, u"12"_s);

        // The row of a track is named after its album, and the album is also its header item, with
        // the id 210 from the recent record.
        const ContentModule &track = modules->at(2);
        QCOMPARE(track.layout, std::optional(ContentModuleLayout::carousel));
        QVERIFY(track.orviaRecentTrack);
        QCOMPARE(track.items.size(), 1);
        const ContentItem header = track.headerItem.value_or(ContentItem{});
        QCOMPARE(header.kind, ContentItemKind::album);
        QCOMPARE(header.id, u"210"_s);

        const ContentModule &channel = modules->at(3);
        QCOMPARE(channel.layout, std::optional(ContentModuleLayout::videoCarousel));
        QCOMPARE(channel.headerImageUrl, std::optional(u"https://img.invalid/one.jpg"_s));
        QCOMPARE(channel.items.size(), 2);
        QVERIFY(channel.items.first().raw.value("orviaHomeChannelRelated", false));
        const ContentItem channelItem = channel.headerItem.value_or(ContentItem{});
        QCOMPARE(channelItem.kind, ContentItemKind::artist);
        QCOMPARE(channelItem.id, ChannelOne);
        QCOMPARE(memberText(channelItem.raw, "source"), u"ZIRUZIRUZ"_s);
    }

    // With a provider for Qobuz, artist 13 comes before 14 in the list and takes the second row,
    // so "Fourth" is no longer shown.
    void otherServicesRowsComeFromTheirProviders()
    {
        RelationRig s;
        QVERIFY(s.started);
        s.seed();
        s.providers.insert(u"QOBUZ"_s, {.artistAlbums = oneAlbum, .trackRelated = failingTrack});
        Json qobuzTrack = js("{'id': 41, 'title': 'Q', 'type': 'QOBUZ'}");
        // Placed at the front so that the failing track is tried before the Tidal one. The
        // iterator is valid because recent gives a reference to the stored list, so both calls
        // reach the same array.
        s.tube.rig.cloud.recent(u"track"_s)
            .insert(s.tube.rig.cloud.recent(u"track"_s).begin(), std::move(qobuzTrack));
        const auto modules = run(s.sections->modules(QString()));
        QVERIFY(modules);
        // The Qobuz artist fills the second artist row; its failing track leaves its row to
        // the Tidal one.
        QCOMPARE(titlesOf(*modules),
            (QStringList{u"Second"_s, u"Elsewhere"_s, u"The Album"_s, u"Channel One"_s}));
        QCOMPARE(modules->at(1).items.first().id, u"13-a"_s);
    }

    // A filter that names just one library leaves the channel row alone. Blanks and the empty part
    // after a comma do not count as a second name, so " YOUTUBE , " is still a single one, while
    // "MUSIC,TIDAL" gives all four rows.
    void filtersOfOneLibraryShowOnlyChannels_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("rows");
        QTest::newRow("music alone") << u"music"_s << 1;
        QTest::newRow("the video service with blanks") << u" YOUTUBE , "_s << 1;
        QTest::newRow("music and Tidal") << u"MUSIC,TIDAL"_s << 4;
    }
    void filtersOfOneLibraryShowOnlyChannels()
    {
        QFETCH(QString, filter);
        QFETCH(int, rows);
        RelationRig s;
        QVERIFY(s.started);
        s.seed();
        const auto modules = run(s.sections->modules(filter));
        QVERIFY(modules);
        QCOMPARE(modules->size(), rows);
        // The channel row is the last one in each case, whether it stands alone or follows three
        // others.
        QCOMPARE(modules->last().title, u"Channel One"_s);
    }

    // The two steps differ in depth: without a Tidal login the recent lists are still read and
    // channels still shown, while without a member token not even the cloud is asked.
    void withoutLoginsOnlyChannelsAndWithoutMemberNothing()
    {
        RelationRig s;
        QVERIFY(s.started);
        s.seed();
        s.tidalUser.reset();
        const auto modules = run(s.sections->modules(QString()));
        QVERIFY(modules);
        QCOMPARE(titlesOf(*modules), QStringList{u"Channel One"_s});
        QCOMPARE(s.tidal.requests().size(), 0);

        s.tube.signedIn = false;
        // The first run has already asked the cloud, so its requests are cleared; otherwise the
        // count of zero below could not hold.
        s.tube.rig.cloud.clearRequests();
        const auto signedOut = run(s.sections->modules(QString()));
        // Signed out is not an error: the result is present and holds an empty list.
        QVERIFY(signedOut && signedOut->isEmpty());
        QCOMPARE(s.tube.rig.cloud.requests().size(), 0);
    }

    // The prefix tells what the key was made from. The track's own id wins over its album, then
    // comes the album's id, then the identification key; a track with none of these has an empty
    // key.
    void trackSeedKeys_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("key");
        QTest::newRow("own id") << u"7"_s << sq("{'album': {'id': 3}}") << u"track:7"_s;
        QTest::newRow("album key")
            << QString() << sq("{'album': {'album_id': 'x9'}}") << u"album:x9"_s;
        // The data is JSON kept as text inside JSON. The three backslashes leave one escaped quote
        // in the outer record, so data holds the text {"album": {"id": 4}}, which has to be parsed
        // once more.
        QTest::newRow("album under data text")
            << QString() << sq("{'data': '{\\\"album\\\": {\\\"id\\\": 4}}'}") << u"album:4"_s;
        QTest::newRow("identification key")
            << QString() << sq("{'identificationKey': 'ik'}") << u"ident:ik"_s;
        QTest::newRow("none") << QString() << sq("{}") << QString();
    }
    void trackSeedKeys()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(QString, key);
        const ContentItem track
            = tube_test_support::itemOf(ContentItemKind::track, id, Json::parse(raw.toStdString()));
        QCOMPARE(OrviaRelationSections::relationTrackSeedKey(track), key);
    }

    // The snippet's id is preferred to the record's own and loses its blanks, so ' UC1 ' beats
    // 'UC2' and gives UC1. From a link, the part after /channel/ is taken up to the next slash, on
    // other hosts too.
    void channelIdsOfVideos_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("id");
        QTest::newRow("snippet first")
            << sq("{'data': {'snippet': {'channelId': ' UC1 '}}, 'channelId': 'UC2'}") << u"UC1"_s;
        QTest::newRow("channel page link")
            << sq("{'uploaderUrl': 'https://www.youtube.com/channel/UC3/videos'}") << u"UC3"_s;
        QTest::newRow("any channel link")
            << sq("{'uploaderUrl': 'https://m.site/x/channel/UC4'}") << u"UC4"_s;
        QTest::newRow("own id") << sq("{'channelId': 'UC5'}") << u"UC5"_s;
        // A handle begins with @ and must not be passed on as a channel id, so the result is
        // empty.
        QTest::newRow("a handle is no id") << sq("{'channelId': '@band'}") << QString();
    }
    void channelIdsOfVideos()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, id);
        QCOMPARE(OrviaRelationSections::channelIdFromRaw(Json::parse(raw.toStdString())), id);
    }

    // The values returned are positions in the list of results, not the items. Of the five
    // results, 1, 3 and 4 are filled, and the first two of them win; with nothing filled the list
    // is empty.
    void slotsTakeTheFirstTwoFilledResults()
    {
        const ContentItem item{.kind = ContentItemKind::album, .id = u"a"_s};
        const QList<QList<ContentItem>> results{{}, {item}, {}, {item}, {item}};
        QCOMPARE(OrviaRelationSections::filledSlots(results), (QList<int>{1, 3}));
        QCOMPARE(OrviaRelationSections::filledSlots({{}, {}}), QList<int>());
    }
};

} // namespace orvia::test

using orvia::test::OrviaRelationSectionsTest;
ORVIA_TEST(OrviaRelationSectionsTest)
#include "orvia_relation_sections_test.moc"
