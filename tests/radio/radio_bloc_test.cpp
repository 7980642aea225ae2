/*
 * Drives the radio state holder against a fake streamer and a fake station directory, and checks
 * both the state it shows and the requests it sends. Each test builds its own RadioRig, fills the
 * fake lists, usually calls fetch() to reach the loaded state, and then awaits a method of the
 * bloc or adds an event to it. Changes made elsewhere in the app arrive as events published on the
 * rig, and need a turn of the event loop before they count. Delays run on the rig's clock, so a
 * delayed reload happens when the test advances it and not before.
 */
#include "core/capped_text.h"
#include "orvia_one/app_state/events/app_events.h"
#include "radio_rig.h"
#include "test_registry.h"

#include <QTest>

// Lets RadioTab be the type of a test data column. The macro specialises a template of Qt's, so it
// has to stand outside the orvia namespace.
Q_DECLARE_METATYPE(orvia::RadioTab)

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using radio_rig::RadioRig;

namespace {
namespace ORVIA_UNIT {

// The numbers count from 1 while list indexes count from 0: the channel at index 2 of the country
// list has the URL kr(3).
QString kr(int number)
{
    return u"https://stream.invalid/radio/KR-"_s + QString::number(number);
}

// An empty URL is allowed and makes a record that the lists are expected to leave out.
Json own(const QString &key, const QString &name, const QString &url)
{
    return FakeRadioList::channel(key, name, url);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class RadioBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The directory is asked with the streamer's own radio token; the first load opens the
    // favourites only when there are some, a later load keeps the tab the user is on.
    void theFirstLoadPicksTheTabAndALaterOneKeepsIt_data()
    {
        QTest::addColumn<bool>("withFavorites");
        QTest::addColumn<RadioTab>("firstTab");
        QTest::newRow("favourites") << true << RadioTab::Favorite;
        QTest::newRow("none") << false << RadioTab::Country;
    }
    void theFirstLoadPicksTheTabAndALaterOneKeepsIt()
    {
        QFETCH(bool, withFavorites);
        RadioRig rig;
        QVERIFY(rig.started);
        // The favourite has the name of the second Korean channel, which is why index 1 of the
        // country list is expected to carry the mark below.
        if (withFavorites)
            rig.list().favorites.append(
                FakeRadioList::channel(u"f1"_s, u"Han River Jazz"_s, kr(2), {}, true));
        QVERIFY(rig.state().isInitialLoading());
        QVERIFY(rig.fetch());
        QCOMPARE(rig.state().status, RadioStatus::Loaded);
        QTEST(rig.state().selectedTab, "firstTab");
        QCOMPARE(rig.state().selectedCountryId, u"KR"_s);
        QCOMPARE(rig.state().countryChannels.size(), 12);
        QCOMPARE(rig.state().countryChannels.at(1).favorite(), withFavorites);
        QCOMPARE(rig.state().countryChannels.at(0).country(), u"Korea"_s);
        QCOMPARE(rig.state().deviceToken, std::optional(rig.streamer.state().deviceToken));
        // The first request fetches the countries, the second the channels of the chosen one. Each
        // must be sent once and carry the token read from the streamer.
        for (const char *rest : {"IF_VURUZIRIDO_002", "IF_VURUZIRIDO_001"}) {
            const QList<Json> bodies = rig.cloudBodies(rest);
            QCOMPARE(bodies.size(), 1);
            QCOMPARE(memberText(bodies.first(), "orviaToken"), rig.streamer.state().deviceToken);
        }
        QCOMPARE(rig.cloud.requestsTo(u"/v2/rest/orvia/IF_VURUZIRIDO_001"_s)
                     .first()
                     .header("authorization"),
            "Bearer member-token"_ba);

        // Moves to a tab that the first load picks in neither row. If the reload chose a tab
        // again, the last check would see it.
        QVERIFY(rig.answer(rig.bloc->refreshTab(RadioTab::My)) == true);
        QCOMPARE(rig.state().selectedTab, RadioTab::My);
        // The loading state may pass within one turn of the loop: every state is recorded.
        bool loadingShown = false;
        const QMetaObject::Connection watch
            = QObject::connect(rig.bloc.get(), &BlocBase::stateChanged,
                [&] { loadingShown = loadingShown || rig.state().status == RadioStatus::Loading; });
        rig.events.publish(DeviceChangedEvent{.sameDevice = false});
        // The old state is Loaded too, so waiting for that alone could end before the reload has
        // begun. The loading state and the second device request show that it ran.
        QVERIFY(waitForFake([&] {
            return loadingShown && rig.state().status == RadioStatus::Loaded
                && rig.streamer.requestsTo(u"/device_get_info"_s).size() == 2;
        }));
        // The handler refers to local variables that are destroyed before the rig, so it must not
        // stay connected while the rig is torn down.
        QObject::disconnect(watch);
        QCOMPARE(rig.streamer.requestsTo(u"/device_get_info"_s).size(), 2);
        QCOMPARE(rig.state().selectedTab, RadioTab::My);
    }

    // A re-read of the same streamer is not a change.
    void theSameStreamerDoesNotReload()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.fetch());
        // The resync flag is set as well, and still the same streamer alone decides that nothing
        // is reloaded.
        rig.events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        // Gives the event a turn to be delivered. Without it the checks below would pass merely
        // because nothing had happened yet.
        QCoreApplication::processEvents();
        QCOMPARE(rig.state().status, RadioStatus::Loaded);
        QCOMPARE(rig.streamer.requestsTo(u"/device_get_info"_s).size(), 1);
    }

    void withoutAStreamerTheDirectoryIsAskedWithTheConnectionsToken()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        // Set before the fetch, so the streamer is never asked for its token and the one of the
        // connection is used for both directory requests.
        rig.connected = false;
        QVERIFY(rig.fetch());
        QCOMPARE(rig.state().status, RadioStatus::Loaded);
        QVERIFY(rig.streamer.requests().isEmpty());
        QCOMPARE(memberText(rig.cloudBodies("IF_VURUZIRIDO_002").value(0), "orviaToken"),
            u"dev-token"_s);
        QCOMPARE(memberText(rig.cloudBodies("IF_VURUZIRIDO_001").value(0), "orviaToken"),
            u"dev-token"_s);
        QCOMPARE(rig.state().selectedCountryId, u"KR"_s);
        QVERIFY(rig.state().favorites.isEmpty() && rig.state().userChannels.isEmpty());
        QCOMPARE(rig.state().selectedTab, RadioTab::Country);
        // Nothing to send to: the streamer's writes answer empty.
        QCOMPARE(rig.answer(rig.bloc->toggleFavorite(rig.state().countryChannels.first())),
            std::optional(false));
        // An answer of false means that there was nothing to do. An error would give an empty
        // optional, as the refused play further down does.
        QCOMPARE(rig.answer(rig.bloc->play(rig.state().countryChannels, 0)), std::optional(false));
        QVERIFY(rig.streamer.requests().isEmpty());
    }

    void thePreferredCountryOrElseTheFirst_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("countries");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("firstChannel");
        QTest::newRow("stored") << u"JP"_s << true << u"JP"_s << u"Tokyo Jazz"_s;
        // A stored country that the directory does not list is passed over, and the first listed
        // one is taken.
        QTest::newRow("not listed") << u"XX"_s << true << u"KR"_s << u"Seoul Classic"_s;
        QTest::newRow("none stored") << QString() << true << u"KR"_s << u"Seoul Classic"_s;
        QTest::newRow("no countries") << u"JP"_s << false << QString() << QString();
    }
    void thePreferredCountryOrElseTheFirst()
    {
        QFETCH(QString, stored);
        QFETCH(bool, countries);
        RadioRig rig;
        QVERIFY(rig.started);
        rig.list().countryId = stored;
        if (!countries)
            rig.cloud.radioCountries() = Json::array();
        QVERIFY(rig.fetch());
        QTEST(rig.state().selectedCountryId, "chosen");
        // With no countries the channel list is empty; value(0) then gives a default item whose
        // empty name fits the expected one.
        QTEST(rig.state().countryChannels.value(0).name(), "firstChannel");
        // Without a country there is nothing to ask channels for, so the second directory request
        // is not sent at all.
        QCOMPARE(rig.cloudBodies("IF_VURUZIRIDO_001").size(), countries ? 1 : 0);
        QCOMPARE(rig.state().countries.isEmpty(), !countries);
    }

    // A failed directory shows empty lists, loaded; pulling the country tab loads it again.
    void aFailedDirectoryIsLoadedAgainByTheCountryTab()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        // Fails the country request. The channels depend on its answer, so both lists stay empty.
        rig.cloud.answer("POST", u"/v2/rest/orvia/IF_VURUZIRIDO_002"_s, 500, "{}");
        QVERIFY(rig.fetch());
        QCOMPARE(rig.state().status, RadioStatus::Loaded);
        // A failed directory still ends the first load, so the screen does not stay in its loading
        // state.
        QVERIFY(!rig.state().isInitialLoading());
        QVERIFY(rig.state().countries.isEmpty() && rig.state().countryChannels.isEmpty());
        QCOMPARE(rig.state().selectedTab, RadioTab::Country);

        rig.cloud.clearAnswers();
        // No country was chosen so far, so this refresh has to fetch the countries, choose one and
        // fetch its channels.
        QVERIFY(rig.answer(rig.bloc->refreshTab(RadioTab::Country)) == true);
        QCOMPARE(rig.state().countries.size(), 6);
        QCOMPARE(rig.state().selectedCountryId, u"KR"_s);
        QCOMPARE(rig.state().countryChannels.size(), 12);
        QCOMPARE(memberText(rig.cloudBodies("IF_VURUZIRIDO_002").last(), "orviaToken"),
            rig.streamer.state().deviceToken);
    }

    // Records without a name or a stream are left out of every list.
    void brokenRecordsAreLeftOut()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        // A reference into the fake directory, so the record pushed below is served as a
        // thirteenth channel.
        Json &korea = rig.cloud.radioCountryChannels()["KR"];
        Json nameless = Json::object();
        nameless["radio_key"] = "KR-x";
        nameless["radio_url"] = "https://stream.invalid/x";
        korea.push_back(nameless);
        rig.list().own = {own(u"o1"_s, u"Mine"_s, u"http://mine.invalid"_s),
            own(u"o2"_s, u"No stream"_s, QString())};
        QVERIFY(rig.fetch());
        // Thirteen records came, and the one without a name is dropped.
        QCOMPARE(rig.state().countryChannels.size(), 12);
        QCOMPARE(RadioRig::names(rig.state().userChannels), QStringList{u"Mine"_s});
    }

    // Favourites are known by name: a channel tapped in any list whose name is a favourite
    // removes it, and every channel of that name shares the mark.
    void favouritesAreKnownByName()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        // A second channel of the same name with another URL, placed last in the country list.
        // With the own channel below there are three of that name.
        rig.cloud.radioCountryChannels()["KR"].push_back(
            FakeRadioList::channel(u"KR-13"_s, u"Seoul Classic"_s, u"https://twin.invalid"_s));
        rig.list().own = {own(u"o1"_s, u"Seoul Classic"_s, u"http://mine.invalid"_s)};
        QVERIFY(rig.fetch());
        // Collects the marks of the channels with the shared name: first those of the country list
        // in their order, then the own one.
        const auto marks = [&rig] {
            QList<bool> out;
            for (const RadioChItem &c : rig.state().countryChannels) {
                if (c.name() == u"Seoul Classic"_s)
                    out.append(c.favorite());
            }
            out.append(rig.state().userChannels.first().favorite());
            return out;
        };
        QCOMPARE(marks(), (QList<bool>{false, false, false}));

        QVERIFY(rig.answer(rig.bloc->toggleFavorite(rig.state().countryChannels.last())) == true);
        QCOMPARE(marks(), (QList<bool>{true, true, true}));
        QCOMPARE(RadioRig::names(rig.state().favorites), QStringList{u"Seoul Classic"_s});
        const Json added = parseJson(rig.streamerBodies(u"/set.radio.fav.url"_s).value(0).toUtf8())
                               .value_or(Json())
                               .value("fav", Json::object());
        // The tapped channel was the twin at the end, yet the URL sent is that of the first
        // country channel with this name.
        QCOMPARE(memberText(added, "radio_url"), kr(1));
        QCOMPARE(memberText(added, "country"), u"Korea"_s);
        QCOMPARE(rig.list().favorites.size(), 1);

        // Tapped in the own list this time: the name is a favourite, so it goes.
        QVERIFY(rig.answer(rig.bloc->toggleFavorite(rig.state().userChannels.first())) == true);
        QCOMPARE(marks(), (QList<bool>{false, false, false}));
        QVERIFY(rig.state().favorites.isEmpty());
        QVERIFY(rig.list().favorites.isEmpty());
        const Json removed
            = parseJson(rig.streamerBodies(u"/set.radio.fav.url"_s).value(1).toUtf8())
                  .value_or(Json())
                  .value("fav", Json::object());
        // Adding and removing use the same request, and the favorite member set to 0 makes it a
        // removal. The default -1 would show that the member was left out.
        QCOMPARE(removed.value("favorite", -1), 0);
        QVERIFY(!removed.contains("_id"));
    }

    // A favourite whose stream moved in the country list shows, plays and is marked again at
    // the country list's URL.
    void aMovedFavouriteUsesTheCountryListsUrl()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        rig.list().favorites = {FakeRadioList::channel(
            u"f1"_s, u"Busan Wave"_s, u"https://old.invalid/busan"_s, {}, true)};
        // An own channel with an outdated URL, to show that the country list's URL is also used
        // when a favourite is made from the own list.
        rig.list().own = {own(u"o1"_s, u"Jeju Breeze"_s, u"https://old.invalid/jeju"_s)};
        QVERIFY(rig.fetch());
        // The name is found at index 2 of the country list, and that channel's URL replaces the
        // stored one.
        QCOMPARE(rig.state().favorites.first().radioUrl(), kr(3));

        QVERIFY(rig.answer(rig.bloc->play(rig.state().favorites, 0)) == true);
        QCOMPARE(rig.list().playedPosition, 0);
        // The list sent for playing carries the current URL too, not just the list on screen.
        QCOMPARE(memberText(rig.list().played.value(0), "radio_url"), kr(3));
        QCOMPARE(rig.streamer.state().titleName, u"Busan Wave"_s);
        QCOMPARE(rig.streamer.state().playType, u"RADIO"_s);

        QVERIFY(rig.answer(rig.bloc->toggleFavorite(rig.state().userChannels.first())) == true);
        // The streamer stores the country list's URL, not the one of the own channel that was
        // tapped.
        QCOMPARE(memberText(rig.list().favorites.last(), "radio_url"), kr(7));
        QCOMPARE(rig.state().favorites.last().radioUrl(), kr(7));
    }

    // One more try of a refused add; none of a refused removal.
    void aRefusedAddIsTriedOnceMore_data()
    {
        QTest::addColumn<int>("refusals");
        QTest::addColumn<bool>("added");
        QTest::newRow("refused once") << 1 << true;
        QTest::newRow("refused twice") << 2 << false;
    }
    void aRefusedAddIsTriedOnceMore()
    {
        QFETCH(int, refusals);
        QFETCH(bool, added);
        RadioRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.fetch());
        // A copy of the whole state, so that a refused change can be shown to leave no trace in
        // any field.
        const RadioState before = rig.state();
        rig.list().refuseNext(u"/set.radio.fav.url"_s, refusals);
        QCOMPARE(rig.answer(rig.bloc->toggleFavorite(before.countryChannels.at(4))),
            std::optional(added));
        // Two requests in both rows: after one refusal the second try succeeds, and after two
        // refusals there is no third.
        QCOMPARE(rig.streamerBodies(u"/set.radio.fav.url"_s).size(), 2);
        if (added)
            QCOMPARE(RadioRig::names(rig.state().favorites), QStringList{u"Morning Calm FM"_s});
        else
            QCOMPARE(rig.state(), before);

        if (!added)
            return;
        rig.list().refuseNext(u"/set.radio.fav.url"_s, 1);
        const RadioState marked = rig.state();
        QCOMPARE(
            rig.answer(rig.bloc->toggleFavorite(marked.favorites.first())), std::optional(false));
        // Two requests came from the add and one from the removal. The single refusal is final,
        // and the favourite stays marked.
        QCOMPARE(rig.streamerBodies(u"/set.radio.fav.url"_s).size(), 3);
        QCOMPARE(rig.state(), marked);
    }

    void playSendsTheWholeListAndAFailureIsAnError()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.fetch());
        QVERIFY(rig.answer(rig.bloc->play(rig.state().countryChannels, 5)) == true);
        // All twelve channels go along with the index of the chosen one, not just the channel to
        // be played.
        QCOMPARE(rig.list().played.size(), 12);
        QCOMPARE(rig.list().playedPosition, 5);
        const Json body
            = parseJson(rig.streamerBodies(u"/radioPlay"_s).value(0).toUtf8()).value_or(Json());
        QCOMPARE(memberText(body.value("channelInfo", Json::object()), "countryID"), u"KR"_s);
        QCOMPARE(memberText(body, "orviaToken"), rig.streamer.state().deviceToken);

        rig.list().refuseNext(u"/radioPlay"_s);
        // A refused play is an error and gives an empty optional, while a refused favourite
        // answers false.
        QCOMPARE(rig.answer(rig.bloc->play(rig.state().countryChannels, 1)), std::nullopt);
    }

    void aChosenCountryIsStoredOnTheStreamer()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.fetch());
        // The call runs up to its first wait before it returns, so the new country and the loading
        // flag can be checked before the task is awaited.
        QCoro::Task<ResultValue<bool>> changing = rig.bloc->selectCountry(u"DE"_s);
        QVERIFY(rig.state().countryLoading);
        QCOMPARE(rig.state().selectedCountryId, u"DE"_s);
        QVERIFY(rig.answer(std::move(changing)) == true);
        QVERIFY(!rig.state().countryLoading);
        // The new list replaces the Korean one in full.
        QCOMPARE(RadioRig::names(rig.state().countryChannels),
            (QStringList{u"Berlin Techno"_s, u"Rhein Klassik"_s}));
        QCOMPARE(rig.state().countryChannels.first().country(), u"Germany"_s);
        // The streamer gets both the id and the name; the id is what a later load reads back to
        // choose the country.
        QCOMPARE(rig.list().countryId, u"DE"_s);
        QCOMPARE(rig.list().countryName, u"Germany"_s);

        // An empty id is turned down with false, and the selection stays where it was.
        QCOMPARE(rig.answer(rig.bloc->selectCountry(QString())), std::optional(false));
        QCOMPARE(rig.state().selectedCountryId, u"DE"_s);
    }

    // An added channel shows under "my"; a refused one changes nothing.
    void addingAnOwnChannel()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.fetch());
        QVERIFY(
            rig.answer(rig.bloc->addChannel(u"Late Show"_s, u"mms://late.invalid/live"_s)) == true);
        QCOMPARE(RadioRig::names(rig.state().userChannels), QStringList{u"Late Show"_s});
        // The address is kept as typed, with a scheme other than http.
        QCOMPARE(rig.state().userChannels.first().radioUrl(), u"mms://late.invalid/live"_s);

        // From here on the next add is refused; the state copied below must then survive
        // unchanged, without the new channel appearing for a moment and staying.
        rig.list().refuseNext(u"/set.radio.channel.item.add"_s);
        const RadioState before = rig.state();
        QCOMPARE(rig.answer(rig.bloc->addChannel(u"Other"_s, u"http://other.invalid"_s)),
            std::optional(false));
        QCOMPARE(rig.state(), before);
    }

    // Deleting the last own channels leaves edit mode; deleting some keeps it with nothing
    // selected.
    void deletingTheSelectedChannels_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("editing");
        QTest::newRow("some") << QStringList{u"http://b.invalid"_s} << QStringList{u"A"_s, u"C"_s}
                              << true;
        QTest::newRow("all") << QStringList{u"http://a.invalid"_s, u"http://b.invalid"_s,
            u"http://c.invalid"_s}
                             << QStringList{} << false;
    }
    void deletingTheSelectedChannels()
    {
        QFETCH(QStringList, selected);
        RadioRig rig;
        QVERIFY(rig.started);
        rig.list().own = {own(u"a"_s, u"A"_s, u"http://a.invalid"_s),
            own(u"b"_s, u"B"_s, u"http://b.invalid"_s), own(u"c"_s, u"C"_s, u"http://c.invalid"_s)};
        QVERIFY(rig.fetch());
        rig.bloc->add(RadioEditModeChanged{.editing = true});
        // Channels are selected by URL. The three URLs differ here, so the number of selected
        // channels equals the number of URLs.
        for (const QString &url : selected)
            rig.bloc->add(RadioSelectionToggled{.url = url});
        QCOMPARE(rig.state().selectedChannels().size(), selected.size());
        QVERIFY(rig.answer(rig.bloc->deleteSelected()) == true);
        QTEST(RadioRig::names(rig.state().userChannels), "left");
        QTEST(rig.state().editing, "editing");
        // The selection is emptied in both rows, or it would keep URLs of channels that no longer
        // exist.
        QVERIFY(rig.state().selectedUrls.isEmpty());
        const Json body
            = parseJson(rig.streamerBodies(u"/set.radio.channel.item.delete"_s).value(0).toUtf8())
                  .value_or(Json());
        // One request carries all selected channels in its array, instead of one request for each.
        QCOMPARE(int(body.value("arr", Json::array()).size()), selected.size());
        // Nothing selected: nothing to send.
        QCOMPARE(rig.answer(rig.bloc->deleteSelected()), std::optional(false));
        QCOMPARE(rig.streamerBodies(u"/set.radio.channel.item.delete"_s).size(), 1);
    }

    // A long own list (read on a worker) keeps every channel; the one deleted goes back to the
    // streamer as it came, with its own members and its whole name, though only a cut name is
    // shown.
    void aLongOwnListGoesBackAsItCame()
    {
        constexpr int Channels = 4'000;
        RadioRig rig;
        QVERIFY(rig.started);
        // 1 << 20 is 1,048,576 characters, given to the last record alone.
        const QString longName(1 << 20, u'W');
        QList<Json> list;
        for (int i = 0; i < Channels; ++i) {
            Json record = own(u"k%1"_s.arg(i), i == Channels - 1 ? longName : u"S%1"_s.arg(i),
                u"http://r.invalid/%1"_s.arg(i));
            // A member that the shown list has no use for. Finding it in the delete request proves
            // that the record itself was sent back.
            record["order"] = i;
            list.append(std::move(record));
        }
        rig.list().own = list;
        QVERIFY(rig.fetch());
        const QList<RadioChItem> kept = rig.state().userChannels;
        QCOMPARE(kept.size(), Channels);
        QCOMPARE(kept.first().name(), u"S0"_s);
        // The name is cut to MaxNameChars for display, which makes it unfit for rebuilding the
        // record.
        QCOMPARE(kept.last().name().size(), MaxNameChars);

        rig.bloc->add(RadioEditModeChanged{.editing = true});
        // The selection goes by URL, so the cut name does not hinder finding the right channel.
        rig.bloc->add(RadioSelectionToggled{.url = kept.last().radioUrl()});
        QVERIFY(rig.answer(rig.bloc->deleteSelected()) == true);
        QCOMPARE(rig.state().userChannels.size(), Channels - 1);
        const Json body
            = parseJson(rig.streamerBodies(u"/set.radio.channel.item.delete"_s).value(0).toUtf8())
                  .value_or(Json());
        const Json sent = body.value("arr", Json::array());
        QCOMPARE(int(sent.size()), 1);
        const Json &gone = sent.front();
        // The last record has the order 3999, the value it was given in the loop above.
        QVERIFY(gone.value("order", Json()) == Json(Channels - 1));
        QCOMPARE(memberText(gone, "radio_nm"), longName);
        QCOMPARE(memberText(gone, "radio_key"), u"k%1"_s.arg(Channels - 1));
    }

    // A refreshed own list of thousands (sifted on a worker) drops the stations without a
    // stream, keeps the order and marks the favourites by name, as a short one does.
    void aLongOwnListRefreshedIsSiftedAsAShortOne()
    {
        constexpr int Channels = 4'000;
        RadioRig rig;
        QVERIFY(rig.started);
        rig.list().favorites.append(
            FakeRadioList::channel(u"f1"_s, u"Han River Jazz"_s, kr(2), {}, true));
        // The first load runs before the long list is set, so that list comes in through the
        // refresh and not through the fetch.
        QVERIFY(rig.fetch());
        QList<Json> list;
        for (int i = 0; i < Channels; ++i) {
            const QString name = i == 10 ? u"Han River Jazz"_s : u"S%1"_s.arg(i);
            // The entries 999, 1999, 2999 and 3999 get no stream, so 3996 of the 4000 remain.
            list.append(own(u"k%1"_s.arg(i), name,
                i % 1'000 == 999 ? QString() : u"http://r.invalid/%1"_s.arg(i)));
        }
        rig.list().own = list;
        QVERIFY(rig.answer(rig.bloc->refreshTab(RadioTab::My)) == true);
        const QList<RadioChItem> kept = rig.state().userChannels;
        QCOMPARE(kept.size(), Channels - 4);
        // One entry before this place was dropped, number 999, so index 1000 holds S1001.
        QCOMPARE(kept.at(1'000).name(), u"S1001"_s);
        // The mark comes from the shared name; the URL differs from the favourite's, and the
        // neighbour without that name stays unmarked.
        QVERIFY(kept.at(10).favorite());
        QVERIFY(!kept.at(11).favorite());
    }

    // Two own channels of one stream: select-all selects both, yet the count of URLs is not the
    // count of channels; a second select-all clears.
    void selectAllCountsUrls()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        rig.list().own = {own(u"a"_s, u"A"_s, u"http://same.invalid"_s),
            own(u"b"_s, u"B"_s, u"http://same.invalid"_s)};
        QVERIFY(rig.fetch());
        rig.bloc->add(RadioSelectAllToggled{});
        // The selection holds one URL that fits two channels. Comparing 1 with 2 is why
        // allSelected() is false although both are selected.
        QCOMPARE(rig.state().selectedChannels().size(), 2);
        QVERIFY(!rig.state().allSelected());
        // The second toggle must not rely on allSelected(), or it would select again and never
        // clear.
        rig.bloc->add(RadioSelectAllToggled{});
        QVERIFY(rig.state().selectedUrls.isEmpty());
        rig.bloc->add(RadioSelectionToggled{.url = u"http://same.invalid"_s});
        // Leaving edit mode empties the selection, so nothing stays selected out of sight.
        rig.bloc->add(RadioEditModeChanged{.editing = false});
        QVERIFY(rig.state().selectedUrls.isEmpty());
    }

    // A favourite changed in the player for a radio item reloads the favourites once, 300 ms
    // after the last change; any other play type, and the holder's own changes, do not.
    void aFavouriteChangedInThePlayerReloadsOnce_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("playType");
        QTest::addColumn<int>("reloads");
        QTest::newRow("radio") << u"player"_s << u"RADIO"_s << 1;
        // The play type is compared without regard to case.
        QTest::newRow("lower case") << u"player"_s << u"radio"_s << 1;
        // A type that merely ends in RADIO does not count; the whole word has to match.
        QTest::newRow("VuruzIrido") << u"player"_s << u"ORVIA_RADIO"_s << 0;
        QTest::newRow("FM") << u"player"_s << u"FM"_s << 0;
        // The source "radio" marks the holder's own announcements. Reacting to them would make it
        // reload after each of its own toggles.
        QTest::newRow("own") << u"radio"_s << u"RADIO"_s << 0;
    }
    void aFavouriteChangedInThePlayerReloadsOnce()
    {
        QFETCH(QString, source);
        QFETCH(QString, playType);
        RadioRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.fetch());
        // Asks for another tab first, so that the favourites tab at the end can be put down to the
        // reload.
        rig.bloc->add(RadioRefreshTabEvent{.tab = RadioTab::My});
        const int before = rig.favoriteReads();
        Json payload = Json::object();
        payload["source"] = toStd(source);
        payload["playType"] = toStd(playType);
        payload["url"] = "https://stream.invalid/radio/KR-1";
        payload["favorite"] = true;
        rig.events.publish(RadioFavoriteEvent{.channel = payload});
        // The event has to be delivered before the clock moves, or the wait would start from the
        // later time.
        QCoreApplication::processEvents();
        rig.clock.advance(200ms);
        // The second change restarts the wait. The first came at 0 ms and this one at 200 ms, so
        // the reload is due at 500 ms: nothing has been read at 499, and the next millisecond
        // starts it.
        rig.events.publish(RadioFavoriteEvent{.channel = payload});
        QCoreApplication::processEvents();
        rig.clock.advance(299ms);
        QCoreApplication::processEvents();
        QCOMPARE(rig.favoriteReads(), before);
        rig.clock.advance(1ms);
        QFETCH(int, reloads);
        if (reloads)
            QVERIFY(waitForFake([&] { return rig.favoriteReads() == before + 1; }));
        // Another second passes without a further read: two changes led to one reload, and the
        // first wait left no timer behind.
        rig.clock.advance(1s);
        QCoreApplication::processEvents();
        QCOMPARE(rig.favoriteReads(), before + reloads);
        if (reloads)
            QVERIFY(waitForFake([&] { return rig.state().selectedTab == RadioTab::Favorite; }));
    }

    void closingStopsThePendingReload()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.fetch());
        const int before = rig.favoriteReads();
        Json payload = Json::object();
        payload["source"] = "player";
        payload["playType"] = "RADIO";
        rig.events.publish(RadioFavoriteEvent{.channel = payload});
        QCoreApplication::processEvents();
        // Makes sure that a reload was really waiting. Without this check the test would also pass
        // if the event had never started one.
        QCOMPARE(rig.clock.pendingTimers() > 0, true);
        rig.bloc->close();
        rig.clock.advance(1s);
        QCoreApplication::processEvents();
        QCOMPARE(rig.favoriteReads(), before);
        // After closing, the holder no longer listens either: a changed streamer triggers no load,
        // and the one device request is that of the first fetch.
        rig.events.publish(DeviceChangedEvent{.sameDevice = false});
        QCoreApplication::processEvents();
        QCOMPARE(rig.streamer.requestsTo(u"/device_get_info"_s).size(), 1);
    }

    // The holder tells the player which channel changed.
    void aToggleTellsTheApp()
    {
        RadioRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.fetch());
        QList<Json> told;
        // The subscription is kept in a variable for the whole test. It is declared after the list
        // its handler writes to, so it is destroyed before that list.
        const EventSubscription listening = rig.events.subscribe<RadioFavoriteEvent>(
            [&told](const RadioFavoriteEvent &event) { told.append(event.channel); });
        QVERIFY(rig.answer(rig.bloc->toggleFavorite(rig.state().countryChannels.at(2))) == true);
        // The event may be delivered after the toggle has answered, so the test waits for it
        // before reading the first entry.
        QVERIFY(waitForFake([&] { return !told.isEmpty(); }));
        // This source is the one by which the holder recognises and skips its own announcements.
        QCOMPARE(memberText(told.first(), "source"), u"radio"_s);
        QCOMPARE(memberText(told.first(), "url"), kr(3));
        QCOMPARE(memberText(told.first(), "title"), u"Busan Wave"_s);
        QCOMPARE(told.first().value("favorite", false), true);
    }
};

} // namespace orvia::test

using orvia::test::RadioBlocTest;
ORVIA_TEST(RadioBlocTest)

#include "radio_bloc_test.moc"
