#include "orvia_one/app_state/events/app_events.h"
#include "test_registry.h"
#include "vuruz_irido_rig.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using vuruz_irido_rig::Rig;

// The VuruzIrido state holder against the radio cloud on the fake cloud and the fake
// streamer: who is asked for what, which load wins, and what a change leaves behind.
class VuruzIridoBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Signed out, the member's lists are not asked for and the rest goes without the
    // member's header; signed in, every request carries it.
    void theMemberListsNeedAMember_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addRow("signed out") << false;
        QTest::addRow("signed in") << true;
    }
    void theMemberListsNeedAMember()
    {
        QFETCH(bool, signedIn);
        Rig r;
        QVERIFY(r.started);
        r.signedIn = signedIn;
        QVERIFY(r.fetch());
        QCOMPARE(r.state().status, VuruzIridoStatus::loaded);
        QCOMPARE(r.state().sections.keys(),
            (QStringList{u"favorite"_s, u"popular"_s, u"recent"_s, u"recommend"_s, u"region"_s}));
        for (const QString &path : {u"/my/recent"_s, u"/my/favorite"_s, u"/my/channel"_s})
            QCOMPARE(r.radio(path).size(), signedIn ? 1 : 0);
        const QList<TestHttpRequest> sent = r.radioRequests();
        QCOMPARE(sent.size(), signedIn ? 7 : 4);
        for (const TestHttpRequest &request : sent)
            QCOMPARE(request.header("Authorization").isEmpty(), !signedIn);
        QCOMPARE(r.state().section(u"recent"_s).isEmpty(), !signedIn);
        QCOMPARE(r.state().myChannels.isEmpty(), !signedIn);
        QVERIFY(!r.state().myChannelsHasMore);
        QCOMPARE(r.state().section(u"recommend"_s).size(), 5);
        QCOMPARE(r.state().exploreCategories.size(), 1);
    }

    // The region section lists every region by name, ten to a section.
    void theRegionSectionAsksForEveryRegionByName()
    {
        Rig r;
        QVERIFY(r.started);
        QVERIFY(r.fetch());
        const QList<TestHttpRequest> asked = r.radio(u"/channel"_s);
        QCOMPARE(asked.size(), 1);
        const QUrlQuery &query = asked.first().query;
        QCOMPARE(query.queryItemValue(u"regionId"_s), u"0"_s);
        QCOMPARE(query.queryItemValue(u"sortType"_s), u"NAME_ASC"_s);
        QCOMPARE(query.queryItemValue(u"page"_s), u"0"_s);
        QCOMPARE(query.queryItemValue(u"size"_s), u"10"_s);
        QCOMPARE(r.radio(u"/genre"_s).first().query.queryItemValue(u"size"_s), u"30"_s);
        QCOMPARE(VuruzIridoBloc::specFor(u"region"_s)->titleKey, u"orvia_radio_area"_s);
        QVERIFY(!VuruzIridoBloc::specFor(u"nope"_s));
    }

    // Of two fetches in quick succession only the second applies; the first, answered late
    // (its member's channels page held back), answers empty and changes nothing. (The client
    // shares identical GETs in flight, so the second runs signed out, asking for other pages.)
    void aNewerFetchWins()
    {
        Rig r;
        QVERIFY(r.started);
        r.cloud.holdRadioPages(u"/radio/v2/my/channel"_s);
        QCoro::Task<ResultValue<bool>> first = r.bloc->fetch();
        QVERIFY(waitForFake([&] { return r.cloud.heldRadioPages() == 1; }));
        r.signedIn = false;
        QCoro::Task<ResultValue<bool>> second = r.bloc->fetch();
        QCOMPARE(r.answer(std::move(second)), std::optional<bool>(true));
        const VuruzIridoState applied = r.state();
        QCOMPARE(applied.status, VuruzIridoStatus::loaded);
        QVERIFY(applied.myChannels.isEmpty());

        QCOMPARE(r.cloud.releaseRadioPages(), 1);
        QCOMPARE(r.answer(std::move(first)), std::optional<bool>(false));
        QCOMPARE(r.state(), applied);
    }

    // A load-more whose page comes after a save replaced the list does not append that page
    // (it followed the old list): it asks the page that follows the new one. A second
    // load-more while the first runs is dropped and answered at once.
    void anOvertakenLoadMoreAsksAgain()
    {
        Rig r;
        QVERIFY(r.started);
        r.seedOwnChannels(65);
        QVERIFY(r.fetch());
        QCOMPARE(r.state().myChannels.size(), 30);
        QVERIFY(r.state().myChannelsHasMore);

        r.cloud.holdRadioPages(u"/radio/v2/my/channel"_s);
        QCoro::Task<ResultValue<bool>> more = r.bloc->loadMoreMyChannels();
        QVERIFY(waitForFake([&] { return r.cloud.heldRadioPages() == 1; }));
        QVERIFY(r.state().myChannelsLoadingMore);
        QCOMPARE(r.answer(r.bloc->loadMoreMyChannels()), std::optional<bool>(false));
        QCOMPARE(r.answer(r.bloc->saveChannel(
                     {.title = u"Mine"_s, .url = u"https://stream.invalid/mine"_s})),
            std::optional<bool>(true));
        QCOMPARE(r.state().myChannels.size(), 30);
        r.cloud.clearRequests();
        QCOMPARE(r.cloud.releaseRadioPages(), 1);
        QCOMPARE(r.answer(std::move(more)), std::optional<bool>(true));
        QCOMPARE(r.radio(u"/my/channel"_s).size(), 1);
        QCOMPARE(r.radio(u"/my/channel"_s).first().query.queryItemValue(u"page"_s), u"1"_s);
        QCOMPARE(r.state().myChannels.size(), 60);
        QCOMPARE(r.state().myChannelPage, 2);
        QVERIFY(!r.state().myChannelsLoadingMore);

        // The last page follows; a page whose channels are all shown ends the paging.
        QCOMPARE(r.answer(r.bloc->loadMoreMyChannels()), std::optional<bool>(true));
        QCOMPARE(r.state().myChannels.size(), 66);
        QSet<qint64> ids;
        for (const RadioChannel &channel : r.state().myChannels)
            ids.insert(channel.channelId);
        QCOMPARE(ids.size(), 66);
        while (r.state().myChannelsHasMore)
            QCOMPARE(r.answer(r.bloc->loadMoreMyChannels()), std::optional<bool>(true));
        QCOMPARE(r.state().myChannels.size(), 66);
    }

    // A load-more asked while a fetch runs, whose page comes after the fetch started the list
    // again, does not append that page to the new list (it would skip the pages between): it
    // asks the page that follows the new list, so paging on shows every channel once, in order.
    void aLoadMoreOvertakenByAFetchAsksThePageThatFollows()
    {
        Rig r;
        QVERIFY(r.started);
        r.seedOwnChannels(95);
        QVERIFY(r.fetch());
        QCOMPARE(r.answer(r.bloc->loadMoreMyChannels()), std::optional<bool>(true));
        QCOMPARE(r.state().myChannelPage, 2);

        // The fetch waits for its popular section, the load-more for its page. The fetch's own
        // first page of the member's channels is answered before the hold, which would
        // otherwise keep whichever of the two pages came first.
        const QString ownPages = u"/radio/v2/my/channel"_s;
        const qsizetype ownPagesAsked = r.cloud.requestsTo(ownPages).size();
        r.cloud.holdRadioPages(u"/radio/v2/popular"_s);
        QCoro::Task<ResultValue<bool>> fetch = r.bloc->fetch();
        QVERIFY(waitForFake([&] {
            return r.cloud.heldRadioPages() == 1
                && r.cloud.requestsTo(ownPages).size() == ownPagesAsked + 1;
        }));
        r.cloud.holdRadioPages(ownPages);
        QCoro::Task<ResultValue<bool>> more = r.bloc->loadMoreMyChannels();
        QVERIFY(waitForFake([&] { return r.cloud.heldRadioPages() == 2; }));
        QCOMPARE(r.cloud.releaseRadioPages(1), 1);
        QCOMPARE(r.answer(std::move(fetch)), std::optional<bool>(true));
        QCOMPARE(r.state().myChannels.size(), 30);
        QCOMPARE(r.cloud.releaseRadioPages(), 1);
        QCOMPARE(r.answer(std::move(more)), std::optional<bool>(true));
        QVERIFY(!r.state().myChannelsLoadingMore);

        while (r.state().myChannelsHasMore)
            QCOMPARE(r.answer(r.bloc->loadMoreMyChannels()), std::optional<bool>(true));
        QStringList titles;
        for (const RadioChannel &channel : r.state().myChannels)
            titles.append(channel.title);
        QStringList expected;
        for (int i = 0; i < 95; ++i)
            expected.append(u"Own %1"_s.arg(i));
        QCOMPARE(titles, expected);
    }

    // A favourite accepted by the cloud flips the channel in every section and reloads only
    // the favourite section; one the cloud refuses changes no heart.
    void aFavouriteFlipsEverySectionAndReloadsTheFavourites()
    {
        Rig r;
        QVERIFY(r.started);
        QVERIFY(r.fetch());
        QList<Json> announced;
        EventSubscription listening = r.events.subscribe<RadioFavoriteEvent>(
            [&](const RadioFavoriteEvent &event) { announced.append(event.channel); });
        const RadioChannel channel = r.state().section(u"popular"_s).at(1);
        const QList<RadioChannel> own = r.state().myChannels;
        r.cloud.clearRequests();
        QCOMPARE(r.answer(r.bloc->toggleFavorite(channel)), std::optional<bool>(true));

        for (const QString &key : r.state().sections.keys()) {
            for (const RadioChannel &shown : r.state().section(key)) {
                if (shown.channelId == channel.channelId)
                    QVERIFY2(shown.isFavorite, qPrintable(key));
            }
        }
        QCOMPARE(Rig::titles(r.state().section(u"favorite"_s)), QStringList{channel.title});
        QCOMPARE(r.state().myChannels, own);
        QStringList paths;
        for (const TestHttpRequest &request : r.radioRequests())
            paths.append(QString::fromLatin1(request.method) + u' ' + request.path);
        QCOMPARE(
            paths, (QStringList{u"POST /radio/v2/my/favorite"_s, u"GET /radio/v2/my/favorite"_s}));
        QVERIFY(waitForFake([&] { return !announced.isEmpty(); }));
        QCOMPARE(memberText(announced.first(), "source"), u"orvia_radio"_s);

        // Refused: the fake knows no such channel.
        RadioChannel unknown = channel;
        unknown.channelId = 999999;
        const VuruzIridoState before = r.state();
        QCOMPARE(r.answer(r.bloc->toggleFavorite(unknown)), std::optional<bool>(false));
        QCOMPARE(r.state(), before);
    }

    // Deleting the selection sends one request with every id; deleting the last channels
    // leaves edit mode, a refused delete keeps the selection and edit mode.
    void deletingTheLastChannelsLeavesEditMode()
    {
        Rig r;
        QVERIFY(r.started);
        r.seedOwnChannels(2);
        QVERIFY(r.fetch());
        r.bloc->add(VuruzIridoEditModeChanged{.editing = true});
        r.bloc->add(VuruzIridoSelectAllToggled{});
        QVERIFY(waitForFake([&] { return r.state().allSelected(); }));

        r.cloud.answerJson("DELETE", u"/radio/v2/my/channel"_s, 200, Json{{"code", "500"}});
        QCOMPARE(r.answer(r.bloc->deleteSelected()), std::optional<bool>(false));
        QVERIFY(r.state().editing);
        QCOMPARE(r.state().selectedIds.size(), 2);
        QCOMPARE(r.state().myChannels.size(), 2);

        r.cloud.clearAnswers();
        QCOMPARE(r.answer(r.bloc->deleteSelected()), std::optional<bool>(true));
        const QList<TestHttpRequest> deletes = r.radio(u"/my/channel"_s);
        int deleteCount = 0;
        for (const TestHttpRequest &request : deletes) {
            if (request.method == "DELETE") {
                ++deleteCount;
                QCOMPARE(
                    request.query.queryItemValue(u"ids"_s, QUrl::FullyDecoded), u"1000,1001"_s);
            }
        }
        QCOMPARE(deleteCount, 2);
        QVERIFY(!r.state().editing);
        QVERIFY(r.state().selectedIds.isEmpty());
        QVERIFY(r.state().myChannels.isEmpty());
        // With nothing selected nothing is sent.
        QCOMPARE(r.answer(r.bloc->deleteSelected()), std::optional<bool>(false));
    }

    // A fetch in edit mode keeps the selected channels that are still there.
    void aFetchInEditModeKeepsWhatIsStillThere()
    {
        Rig r;
        QVERIFY(r.started);
        r.seedOwnChannels(3);
        QVERIFY(r.fetch());
        r.bloc->add(VuruzIridoEditModeChanged{.editing = true});
        r.bloc->add(VuruzIridoSelectionToggled{.channelId = 1000});
        r.bloc->add(VuruzIridoSelectionToggled{.channelId = 1002});
        r.cloud.radioChannels().erase(2);
        QVERIFY(r.fetch());
        QCOMPARE(r.state().selectedIds, QSet<qint64>{1000});
        r.bloc->add(VuruzIridoEditModeChanged{.editing = false});
        QVERIFY(r.fetch());
        QVERIFY(r.state().selectedIds.isEmpty());
    }

    // A play hands the whole list and the position to the streamer; without a streamer
    // nothing is sent.
    void playingHandsTheListToTheStreamer()
    {
        Rig r;
        QVERIFY(r.started);
        QVERIFY(r.fetch());
        const QList<RadioChannel> list = r.state().section(u"popular"_s);
        QCOMPARE(r.answer(r.bloc->play(list, 3)), std::optional<bool>(true));
        QCOMPARE(r.streamer.radio().cloudPlayed.size(), list.size());
        QCOMPARE(r.streamer.radio().cloudPlayedPosition, 3);
        QCOMPARE(memberText(r.streamer.radio().cloudPlayed.at(3), "title"), list.at(3).title);

        r.connected = false;
        const int sent = int(r.streamer.requestsTo(u"/orvia_radio_play"_s).size());
        QCOMPARE(r.answer(r.bloc->play(list, 0)), std::optional<bool>(false));
        QCOMPARE(int(r.streamer.requestsTo(u"/orvia_radio_play"_s).size()), sent);
    }

    // Another streamer reloads everything; the same one again does not.
    void anotherStreamerReloadsEverything()
    {
        Rig r;
        QVERIFY(r.started);
        QVERIFY(r.fetch());
        const int before = int(r.radio(u"/recommend"_s).size());
        r.events.publish(DeviceChangedEvent{.sameDevice = true});
        r.events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        QVERIFY(waitForFake([&] { return int(r.radio(u"/recommend"_s).size()) == before + 1; }));
        QVERIFY(waitForFake([&] { return r.state().status == VuruzIridoStatus::loaded; }));
        QCoreApplication::processEvents();
        QCOMPARE(int(r.radio(u"/recommend"_s).size()), before + 1);
    }

    // A new picture is uploaded first; when the upload gives no id nothing is saved.
    void aFailedUploadSavesNothing()
    {
        Rig r;
        QVERIFY(r.started);
        QVERIFY(r.fetch());
        r.cloud.answerJson("POST", u"/radio/v2/my/file"_s, 200, Json{{"code", "500"}});
        QCOMPARE(r.answer(r.bloc->saveChannel({.title = u"Mine"_s,
                     .url = u"https://stream.invalid/mine"_s,
                     .imageBytes = QByteArray("picture")})),
            std::optional<bool>(false));
        for (const TestHttpRequest &request : r.radio(u"/my/channel"_s))
            QVERIFY(request.method == "GET");
        r.cloud.clearAnswers();
        QCOMPARE(r.answer(r.bloc->saveChannel({.title = u"Mine"_s,
                     .url = u"https://stream.invalid/mine"_s,
                     .imageBytes = QByteArray("picture")})),
            std::optional<bool>(true));
        Json saved;
        for (const TestHttpRequest &request : r.radio(u"/my/channel"_s)) {
            if (request.method == "POST")
                saved = request.json().value_or(Json());
        }
        QVERIFY(saved["radioChannel"]["fileId"].is_number_integer());
        QCOMPARE(Rig::titles(r.state().myChannels).constLast(), u"Mine"_s);
    }

    // Own channels the cloud does not answer fail on their own: the home loads its sections and
    // the own list says it failed instead of being empty, until a fetch reads it. A change that
    // went through, after which the list cannot be read again, is done and leaves the list
    // failed rather than showing what is no longer so.
    void ownChannelsThatFailAreNoEmptyList()
    {
        Rig r;
        QVERIFY(r.started);
        r.signedIn = true;
        r.seedOwnChannels(3);
        const QString own = u"/radio/v2/my/channel"_s;
        r.cloud.answerJson("GET", own, 500, Json{{"error", "busy"}});
        QVERIFY(r.fetch());
        QCOMPARE(r.state().status, VuruzIridoStatus::loaded);
        QCOMPARE(r.state().sections.size(), 5);
        QVERIFY(r.state().myChannelsFailed);
        QVERIFY(r.state().myChannels.isEmpty());

        r.cloud.clearAnswers();
        QVERIFY(r.fetch());
        QVERIFY(!r.state().myChannelsFailed);
        QCOMPARE(r.state().myChannels.size(), 3);

        // A refresh that fails keeps the channels shown.
        r.cloud.answerJson("GET", own, 500, Json{{"error", "busy"}});
        QVERIFY(r.fetch());
        QCOMPARE(r.state().myChannels.size(), 3);

        r.bloc->add(VuruzIridoEditModeChanged{.editing = true});
        QCOMPARE(r.answer(r.bloc->saveChannel(
                     {.title = u"Mine"_s, .url = u"https://stream.invalid/mine"_s})),
            std::optional<bool>(true));
        QVERIFY(r.state().myChannelsFailed);
        QVERIFY(r.state().myChannels.isEmpty());
        QVERIFY(!r.state().editing);
    }
};

} // namespace orvia::test

using orvia::test::VuruzIridoBlocTest;
ORVIA_TEST(VuruzIridoBlocTest)

#include "vuruz_irido_bloc_test.moc"
