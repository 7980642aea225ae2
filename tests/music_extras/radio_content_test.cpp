/*
 * Drives the radio source against a fake cloud and a fake streamer, from listing and searching
 * channels to favourites and playback. RadioRig holds the connection and the token that the source
 * asks for through functions, so a test can change them after the source is built. Tests either
 * set a canned answer for a path or use the channels the fake cloud already has, then check both
 * the result and the requests that were sent. Failures are read back as error keys.
 */
#include "app_error_key.h"
#include "cloud/cloud_test_support.h"
#include "core/busy_controller.h"
#include "core/lenient_json.h"
#include "services/cloud/vuruz_irido_dio_service.h"
#include "sources/cloud/orvia_radio_source.h"
#include "test_registry.h"

#include <QTest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::radio_content_detail {

using namespace cloud_test_support;

// The radio source over the fake cloud, with the plain-http streamer for its play requests.
struct RadioRig
{
    // The connection is set after `radio` has been built; the source still sees it, because its
    // function reads the member at call time.
    RadioRig()
    {
        connection = DeviceConnection{
            .ip = rig.streamerAddress(), .orviaToken = u"dt"_s, .useHttps = false};
    }

    // Keeps requests of the radio service apart from other calls to the same cloud, so the tests
    // can count them exactly.
    [[nodiscard]] QList<TestHttpRequest> radioRequests() const
    {
        QList<TestHttpRequest> found;
        for (const TestHttpRequest &request : rig.cloud.requests()) {
            if (request.path.startsWith(u"/radio/"_s))
                found.append(request);
        }
        return found;
    }

    // A canned answer of `count` channels (ids from `firstId`) for `path`, with or without a
    // total and a last flag.
    void answerChannels(const QString &path, int count, std::optional<int> total,
        std::optional<bool> last, int firstId = 100)
    {
        // The channels get ids counting up from `firstId`, each with one region and one genre,
        // which together make the subtitle.
        Json channels = Json::array();
        for (int i = 0; i < count; ++i) {
            channels.push_back(Json{{"id", firstId + i}, {"title", "Channel " + std::to_string(i)},
                {"regions", Json::array({Json{{"name", "Seoul"}}})},
                {"genres", Json::array({Json{{"name", "Jazz"}}})}});
        }
        Json body{{"code", "200"}, {"radioChannels", std::move(channels)}};
        // A missing total or last flag is left out of the body, not sent as 0 or false, as the
        // source has to treat absent and given values differently.
        if (total)
            body["totalCount"] = *total;
        if (last)
            body["last"] = *last;
        rig.cloud.answerJson("GET", path, 200, body);
    }

    // Declared first because the token and the radio service below are taken from it during
    // construction.
    CloudRig rig;
    BusyController busy{Clock::instance()};
    DeviceConnection connection;
    std::optional<QString> token = rig.token();
    OrviaRadioSource radio{busy, [this] { return connection; }, [this] { return token; },
        rig.service<VuruzIridoDioService>()};
};

// A key that is not in the query gives empty text.
QString queryOf(const TestHttpRequest &request, const QString &key)
{
    return request.query.queryItemValue(key);
}

} // namespace orvia::test::radio_content_detail

namespace orvia::test {

using namespace radio_content_detail;
using namespace cloud_test_support;

// The radio cloud as a content source: its tabs, the total that keeps a list asking, search,
// favourites and playing on the streamer.
class RadioContentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The reported total tells a list whether to ask on. It must lie above what has been seen
    // while pages may follow, and equal it at the end. What has been seen is the offset plus the
    // channels received.
    void tabsReportTheirTotals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("cloudPath");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("count");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<std::optional<bool>>("last");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("reported");

        // 60 before and 30 now make 90 seen; with no total and no last flag set, 91 keeps the list
        // asking. Offset 60 in pages of 30 is page 2.
        QTest::addRow("full favourites without a total: one more than seen")
            << u"favorite"_s << u"/radio/v2/my/favorite"_s << 30 << 60 << 30 << std::optional<int>()
            << std::optional<bool>(false) << 2 << 30 << 91;
        QTest::addRow("a known total while pages follow")
            << u"popular"_s << u"/radio/v2/popular"_s << 20 << 0 << 20 << std::optional<int>(75)
            << std::optional<bool>(false) << 0 << 20 << 75;
        // The last flag outweighs the total: 40 and 7 make 47, although the cloud speaks of 75.
        // Reporting 75 would keep the list waiting for channels that do not come.
        QTest::addRow("the last page ends at what was seen")
            << u"recommend"_s << u"/radio/v2/recommend"_s << 20 << 40 << 7 << std::optional<int>(75)
            << std::optional<bool>(true) << 2 << 20 << 47;
        // 90 and 5 reach the total of 95, so the list ends although the last flag is false.
        QTest::addRow("region: a total reached ends the list")
            << u"region"_s << u"/radio/v2/channel"_s << 30 << 90 << 5 << std::optional<int>(95)
            << std::optional<bool>(false) << 3 << 30 << 95;
        // 12 channels on a page of 30 mean there are no more, so the total is 12.
        QTest::addRow("region without a total: a short page ends it")
            << u"region"_s << u"/radio/v2/channel"_s << 30 << 0 << 12 << std::optional<int>()
            << std::optional<bool>() << 0 << 30 << 12;
        // A page filled with 30 may have a successor, so the total is 31, one more than seen.
        QTest::addRow("region without a total: a full page asks on")
            << u"region"_s << u"/radio/v2/channel"_s << 30 << 0 << 30 << std::optional<int>()
            << std::optional<bool>() << 0 << 30 << 31;
        // The size falls back to 30, which makes offset 30 page 1; 30 and 30 seen without a total
        // give 61.
        QTest::addRow("a limit of 0 asks for pages of 30")
            << u"recent"_s << u"/radio/v2/my/recent"_s << 0 << 30 << 30 << std::optional<int>()
            << std::optional<bool>(false) << 1 << 30 << 61;
        // A path that is not one of the tabs goes into the cloud path as it stands: "new" asks
        // /radio/v2/new.
        QTest::addRow("another name is a discover page")
            << u"new"_s << u"/radio/v2/new"_s << 10 << 0 << 3 << std::optional<int>(3)
            << std::optional<bool>(true) << 0 << 10 << 3;
    }
    void tabsReportTheirTotals()
    {
        QFETCH(QString, path);
        QFETCH(QString, cloudPath);
        QFETCH(int, limit);
        QFETCH(int, offset);
        QFETCH(int, count);
        QFETCH(std::optional<int>, total);
        QFETCH(std::optional<bool>, last);
        RadioRig rig;
        QVERIFY(rig.rig.started);
        rig.answerChannels(cloudPath, count, total, last);

        const auto page = run(rig.radio.viewAllPage(ContentViewAll{.path = path}, limit, offset));
        QVERIFY(page);
        QCOMPARE(page->items.size(), count);
        // No row expects -1, so a page without a total fails here.
        QTEST(page->total.value_or(-1), "reported");
        const QList<TestHttpRequest> asked = rig.radioRequests();
        // Working out the total must not cost a second request.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().path, cloudPath);
        QTEST(queryOf(asked.first(), u"page"_s).toInt(), "page");
        QTEST(queryOf(asked.first(), u"size"_s).toInt(), "size");
        // The region list shares its cloud path with the search, so its query has to carry its own
        // sorting and a region id.
        if (path == u"region") {
            QCOMPARE(queryOf(asked.first(), u"sortType"_s), u"NAME_ASC"_s);
            QCOMPARE(queryOf(asked.first(), u"regionId"_s), u"0"_s);
        }
        const ContentItem &first = page->items.first();
        // A listed channel has the kind unknown, while the same channel found by a search is a
        // track.
        QCOMPARE(first.kind, ContentItemKind::unknown);
        QCOMPARE(first.id, u"100"_s);
        QCOMPARE(first.subtitle, u"Seoul · Jazz"_s);
        QCOMPARE(memberText(first.raw, "source"), u"ORVIA_RADIO"_s);
    }

    void theSeededChannelsPageThrough()
    {
        RadioRig rig;
        QVERIFY(rig.rig.started);
        // No canned answer is set, so the fake's own channels are paged: a limit of 2 at offset 2
        // is the second page, starting with the third channel.
        const auto items = run(rig.radio.viewAll(ContentViewAll{.path = u"popular"_s}, 2, 2));
        QVERIFY(items);
        QCOMPARE(items->size(), 2);
        QCOMPARE(items->at(0).title, u"Seoul Classic"_s);
        QVERIFY(!items->at(0).imageUrl);
    }

    // A list or a search the radio cloud does not answer is a failed load, never an empty page.
    void aFailedReadIsAFailedLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("cloudPath");
        QTest::newRow("popular") << u"popular"_s << u"/radio/v2/popular"_s;
        QTest::newRow("favourites") << u"favorite"_s << u"/radio/v2/my/favorite"_s;
        QTest::newRow("regions") << u"region"_s << u"/radio/v2/channel"_s;
        // The empty path selects the search in the test below.
        QTest::newRow("a search") << QString() << u"/radio/v2/channel"_s;
    }
    void aFailedReadIsAFailedLoad()
    {
        QFETCH(QString, path);
        QFETCH(QString, cloudPath);
        RadioRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.cloud.answer("GET", cloudPath, 500, "{}");
        const auto page = path.isEmpty()
            ? run(rig.radio.search(u"jazz"_s, ContentItemKind::track, 0, 20))
            : run(rig.radio.viewAllPage(ContentViewAll{.path = path}, 20, 0));
        // With the status 500 there must be no page at all, and the count that follows shows that
        // the request was not repeated.
        QVERIFY(!page);
        QCOMPARE(rig.radioRequests().size(), 1);
    }

    void searchLooksForChannelsOnly()
    {
        RadioRig rig;
        QVERIFY(rig.rig.started);
        // Albums do not exist on the radio: the answer is an empty page without a total, and the
        // cloud is not asked.
        const auto albums = run(rig.radio.search(u"jazz"_s, ContentItemKind::album));
        QVERIFY(albums && albums->items.isEmpty() && !albums->total);
        QVERIFY(rig.radioRequests().isEmpty());

        rig.answerChannels(u"/radio/v2/channel"_s, 4, std::nullopt, std::nullopt);
        // The limit of 0 falls back to 20 for a search, not to the 30 of the tabs, so offset 40
        // becomes page 2.
        const auto tracks = run(rig.radio.search(u"jazz"_s, ContentItemKind::track, 0, 40));
        QVERIFY(tracks);
        QCOMPARE(tracks->items.size(), 4);
        QCOMPARE(tracks->total, std::nullopt);
        QCOMPARE(tracks->items.first().kind, ContentItemKind::track);
        QCOMPARE(memberText(tracks->items.first().raw, "source"), u"ORVIA_RADIO"_s);
        // Copied, because the list it is taken from lasts only for this statement.
        const TestHttpRequest asked = rig.radioRequests().constLast();
        QCOMPARE(queryOf(asked, u"title"_s), u"jazz"_s);
        QCOMPARE(queryOf(asked, u"page"_s), u"2"_s);
        QCOMPARE(queryOf(asked, u"size"_s), u"20"_s);
        QCOMPARE(queryOf(asked, u"sortType"_s), u"POPULAR"_s);
    }

    void favouritesAreTheMembersChannels()
    {
        RadioRig rig;
        QVERIFY(rig.rig.started);
        // The channel comes from a real listing, so its id is one the fake cloud knows and can add
        // to the favourites.
        const auto listed = run(rig.radio.viewAll(ContentViewAll{.path = u"popular"_s}, 1, 0));
        QVERIFY(listed && listed->size() == 1);
        const ContentItem channel = listed->first();
        QVERIFY(rig.radio.favoriteSupportedFor(channel));
        std::exception_ptr error;
        QVERIFY(run(done(rig.radio.setFavorite(channel, true)), &error));
        const auto favourites = run(rig.radio.viewAll(ContentViewAll{.path = u"favorite"_s}));
        QVERIFY(favourites);
        QCOMPARE(favourites->size(), 1);
        QCOMPARE(favourites->first().id, channel.id);

        // An id that is no positive number sends nothing.
        const qsizetype before = rig.rig.cloud.requests().size();
        // Such an id is passed over without an error, so the calls succeed and the number of
        // requests stays the same.
        QVERIFY(run(done(rig.radio.setFavorite(ContentItem{.id = u"x"_s}, true))));
        QVERIFY(run(done(rig.radio.setFavorite(ContentItem{.id = u"0"_s}, true))));
        QCOMPARE(rig.rig.cloud.requests().size(), before);
    }

    // Unlike an unusable id, a change that the cloud turns down has to fail, under an error key of
    // its own.
    void aRefusedFavouriteIsReported()
    {
        RadioRig rig;
        QVERIFY(rig.rig.started);
        std::exception_ptr error;
        // The fake knows no channel 999999: the cloud refuses the change.
        QVERIFY(!run(done(rig.radio.setFavorite(ContentItem{.id = u"999999"_s}, true)), &error));
        QCOMPARE(appErrorKey(error), u"radio_favorite_failed"_s);
    }

    void playingHandsTheChannelsToTheStreamer_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("position");
        QTest::addRow("one channel") << u"play"_s << 1 << 0;
        QTest::addRow("all from the first") << u"all"_s << 5 << 0;
        // Index 4 is the fifth channel. The whole list of five is still sent and the position
        // marks the start, so the channels before it are not cut off.
        QTest::addRow("all from the fifth") << u"from"_s << 5 << 4;
    }
    void playingHandsTheChannelsToTheStreamer()
    {
        QFETCH(QString, how);
        RadioRig rig;
        QVERIFY(rig.rig.started);
        const auto items = run(rig.radio.viewAll(ContentViewAll{.path = u"popular"_s}, 5, 0));
        QVERIFY(items && items->size() == 5);
        // One of the three calls is made, depending on the row; the task is then moved on to be
        // awaited.
        QCoro::Task<> playing = how == u"play"_s
            ? rig.radio.play(items->at(0), QueuePlayMode::lastAdd)
            : how == u"all"_s ? rig.radio.playAll(*items, true)
                              : rig.radio.playFrom(*items, 4, QueueFromMode::end, std::nullopt);
        QVERIFY(run(done(std::move(playing))));
        QVERIFY(!rig.rig.streamer.requests().isEmpty());
        // The last request is the one of interest, whatever the streamer was asked before it.
        const TestHttpRequest *sent = &rig.rig.streamer.requests().constLast();
        QCOMPARE(sent->path, u"/orvia_radio_play"_s);
        const Json body = sent->json().value_or(Json());
        QTEST(int(body["data"].size()), "channels");
        QTEST(body["currentPosition"].get<int>(), "position");
        // The first channel heads the data in all three cases, also when playing starts at the
        // fifth.
        QCOMPARE(memberText(body["data"][0], "title"), u"Radio Mirae"_s);
    }

    void playingWithoutAStreamerFails()
    {
        RadioRig rig;
        QVERIFY(rig.rig.started);
        // An empty connection stands for no streamer. The play call must fail with its own error
        // key before anything is sent.
        rig.connection = DeviceConnection{};
        std::exception_ptr error;
        QVERIFY(!run(done(rig.radio.play(ContentItem{.id = u"1"_s, .raw = Json{{"id", 1}}},
                         QueuePlayMode::replace)),
            &error));
        QCOMPARE(appErrorKey(error), u"no_connected_device"_s);
        QVERIFY(rig.rig.streamer.requests().isEmpty());
    }
};

ORVIA_TEST(RadioContentTest)

} // namespace orvia::test

#include "radio_content_test.moc"
