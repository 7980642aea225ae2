/*
 * Checks the video tab's logic without a network, a browser view or real time, in three groups:
 * URL rules against tables, the state holder through events and the effects it answers with, and
 * the cookie store through a recording channel. For the state holder, a test fills the fake proxy,
 * adds an event or page message, settles the event loop and the fake clock, and then compares the
 * collected effects and the state. The effects are compared as data; one is carried out only where
 * a test does so itself. The fake proxy answers by exact URL, so a request under another spelling
 * of the same page finds nothing and shows up as a missing queue.
 */
#include "co_test.h"
#include "core/logging.h"
#include "core/orvia_preferences.h"
#include "fake_clock.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_cookie_store.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_utils.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// One constant instance serves both URL tables, since the rules tested here depend on nothing but
// their arguments and the public site's values.
const ZiruzIruzYoutubeUtils urls{ZiruzIruzYoutubeSite::publicSite()};

// Gives an absent value its own text, so that a table row can tell "no result" from a result that
// is an empty string.
QString opt(const std::optional<QString> &value)
{
    return value ? *value : u"<none>"_s;
}

// A track map as the video proxy answers it.
Json track(const char *id)
{
    // The id is stored under "videoId" here, while queues() reads "id" from the queued entries. A
    // matching id in a test therefore also shows that the state holder translated the track into
    // the queue's own form.
    return Json{{"videoId", id}, {"title", std::string("Video ") + id}, {"channelId", "ch"},
        {"duration", "3:05"}, {"thumbnailUrl", "https://img.invalid/a.jpg"}};
}

// The video proxy and the streamer's queue as the state holder sees them: the playlists and
// watch pages it knows, every request and every queue sent recorded.
struct FakeTube
{
    // Keyed by the full URL that is asked for, as is the map of watch pages; the map of shorts
    // below is keyed by the bare video id.
    QMap<QString, QList<Json>> playlists;
    QMap<QString, QList<Json>> watches;
    QMap<QString, Json> shorts;
    QStringList asked;
    QList<ZiruzIruzYoutubePlayQueueEffect> sent;

    // The callbacks hold a pointer to this object, so it must stay where it is and outlive
    // whatever uses the returned set.
    ZiruzIruzYoutubeBloc::Tube tube()
    {
        return {
            .playlistItems = [this](QString url) { return answer(playlists, url, u"playlist "_s); },
            .trackItems = [this](QString url) { return answer(watches, url, u"watch "_s); },
            .shortTrack = [this](QString id) { return shortOf(this, id); },
            .setQueue
            = [this](ZiruzIruzYoutubePlayQueueEffect effect) { return send(this, effect); }};
    }
    // A plain function, not a coroutine: it notes the request and copies the tracks before it
    // returns, so the map reference is not needed once a caller starts waiting. An unknown URL
    // gives an empty list, which is how a test plays "nothing found".
    QCoro::Task<QList<Json>> answer(
        const QMap<QString, QList<Json>> &from, QString url, QString kind)
    {
        asked.append(kind + url);
        return listOf(from.value(url));
    }
    // Takes the list by value so that the coroutine owns its tracks, whatever happens to the map
    // they came from.
    static QCoro::Task<QList<Json>> listOf(QList<Json> tracks) { co_return tracks; }
    // Static, with the object passed in, so that what the coroutine uses sits in its own
    // parameters and not in the captures of the lambda that called it. The request is noted before
    // the lookup, so an unknown id is recorded too and then answered with no value.
    static QCoro::Task<std::optional<Json>> shortOf(FakeTube *self, QString id)
    {
        self->asked.append(u"short "_s + id);
        if (!self->shorts.contains(id))
            co_return std::nullopt;
        co_return self->shorts.value(id);
    }
    static QCoro::Task<> send(FakeTube *self, ZiruzIruzYoutubePlayQueueEffect effect)
    {
        self->sent.append(std::move(effect));
        co_return;
    }
};

// A connected device, with both its address and its token set. The "no streamer" case uses a
// default-constructed session instead.
const ZiruzIruzYoutubeSession streamer{
    .controlApiBase = u"https://127.0.0.2:9283"_s, .orviaToken = u"dev"_s};

// The state holder on its fakes, already started and standing on the desktop home page. The clock,
// the proxy and the site come before the state holder because its initializer uses them, and
// members are built in order of declaration and destroyed in reverse.
struct BlocRig
{
    FakeClock clock;
    FakeTube fake;
    ZiruzIruzYoutubeSite site = ZiruzIruzYoutubeSite::publicSite();
    ZiruzIruzYoutubeBloc bloc{{.tube = fake.tube(), .clock = &clock, .site = site}};
    QList<ZiruzIruzYoutubeEffect> effects;

    BlocRig()
    {
        // A state carries at most one effect, so reading the state after settling would show just
        // the last one. Each is copied into the list as the state changes, which lets a test count
        // several effects from one step. A state may also carry none, hence the test before the
        // dereference.
        QObject::connect(&bloc, &BlocBase::stateChanged, &bloc, [this] {
            const ZiruzIruzYoutubeState &state = bloc.state();
            if (state.effect && state.effectSeq > int(effects.size()))
                effects.append(*state.effect);
        });
        // The start-up events leave the desktop home as the first history entry, which the back
        // tests build on. The effects they cause are dropped afterwards, so a test begins with an
        // empty list.
        bloc.add(ZiruzIruzYoutubeStarted{});
        bloc.add(ZiruzIruzYoutubeControllerReady{site.desktopHome()});
        settle();
        effects.clear();
    }
    // Alternates between Qt's event queue and the fake clock, because work done by one can leave
    // work for the other. The number of rounds is fixed and does not wait for idleness, so a
    // longer chain of steps would need more of them. Time itself moves only when a test advances
    // the clock.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            clock.settle();
        }
    }
    // The effects of one kind seen since the last clear; the play effects also carried out.
    template<typename Effect>
    [[nodiscard]] QList<Effect> seen() const
    {
        // Copies the matching effects in their order of arrival, so positions such as at(1) in a
        // test mean the second effect of that kind, not the second effect overall.
        QList<Effect> found;
        for (const ZiruzIruzYoutubeEffect &effect : effects) {
            if (const auto *one = std::get_if<Effect>(&effect))
                found.append(*one);
        }
        return found;
    }
    [[nodiscard]] QStringList toasts() const
    {
        // These are message keys, not translated text, so the comparisons do not depend on a
        // language.
        QStringList keys;
        for (const auto &toast : seen<ZiruzIruzYoutubeShowToastEffect>())
            keys.append(toast.messageKey);
        return keys;
    }
    [[nodiscard]] QList<QStringList> queues() const
    {
        // One inner list for each queue effect, with the ids in playing order. An entry without an
        // id shows as an empty string rather than vanishing, so the lengths still match.
        QList<QStringList> lists;
        for (const auto &play : seen<ZiruzIruzYoutubePlayQueueEffect>()) {
            QStringList ids;
            for (const Json &entry : play.tracks)
                ids.append(QString::fromStdString(entry.value("id", "")));
            lists.append(ids);
        }
        return lists;
    }
    // Sends what the page's script would report and settles at once, so a test can read the result
    // on its next line. Calls made without a device act as if a streamer were connected.
    void message(const char *type, const QString &url, ZiruzIruzYoutubeSession device = streamer)
    {
        bloc.add(ZiruzIruzYoutubeBridgeMessage{
            Json{{"type", type}, {"data", {{"url", url.toStdString()}, {"shouldBlock", true}}}},
            device});
        settle();
    }
};

// A cookie channel that records what it is asked.
struct FakeCookies
{
    // Stands for a web view being up. The store asks through the channel, so a test can change
    // this between two calls on the same store.
    bool live = true;
    QStringList planted;
    QList<QStringList> cleared;
    int restores = 0;
    // Holds back the planting of cookies while gated is set, which keeps a restore unfinished long
    // enough for a second one to arrive.
    Completer<> gate;
    bool gated = false;

    ZiruzIruzYoutubeCookieStore::Channel channel()
    {
        return {.isLive = [this] { return live; },
            .setCookie =
                [this](QString domain, QString name, QString value) {
                    return set(this, std::move(domain), std::move(name), std::move(value));
                },
            .clearCookiesForHosts
            = [this](QStringList hosts) { return clear(this, std::move(hosts)); }};
    }
    static QCoro::Task<> set(FakeCookies *self, QString domain, QString name, QString value)
    {
        // The cookie is recorded after the wait, so the planted list shows what got through the
        // gate, not what was merely asked for. The flag is read when the call begins; changing it
        // later does not release a call that is already waiting.
        if (self->gated) {
            QCoro::Task<> waiting = self->gate.future();
            co_await std::move(waiting);
        }
        self->planted.append(domain + u' ' + name + u'=' + value);
    }
    static QCoro::Task<> clear(FakeCookies *self, QStringList hosts)
    {
        self->cleared.append(hosts);
        co_return;
    }
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs the private slots. One whose name ends in _data fills the table for the slot with
// the same stem, so the two names must change together, and the column names must match those
// given to QFETCH. Tests that need state build their own rig or store, so no history, effects or
// cookies carry over between them.
class ZiruzIruzYoutubeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flags_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("expected");
        const auto row = [](const char *name, const char *rule, const char *url, bool expected) {
            QTest::newRow(name) << QString::fromLatin1(rule) << QString::fromUtf8(url) << expected;
        };
        // No address at all counts as home, and so does the mobile feed in the next row; a channel
        // on the same site does not.
        row("home of nothing", "home", "", true);
        row("mobile feed", "home", "https://m.youtube.com/feed/", true);
        row("channel page", "home", "https://www.youtube.com/@someone", false);
        row("other site", "home", "https://example.org/", false);
        row("unparsed mobile", "home", "https://m.youtube.com/x y", false);
        row("short link host", "host", "https://youtu.be/abc", true);
        // The site's name in the path is not enough: the host decides.
        row("foreign host", "host", "https://example.org/youtube.com", false);
        row("sign-in", "auth", "https://accounts.google.com/ServiceLogin", true);
        row("clear sid", "auth", "https://www.youtube.com/logout/clearsid?x", true);
        row("android store", "store", "https://play.google.com/store/apps/details?id=x", true);
        row("market", "store", "market://details?id=x", true);
        row("intent", "block", "intent://watch#Intent;end", true);
        // Refusing to load does not follow from an app scheme alone. The intent link above is
        // refused, but this one names a page of the site, and the appScheme rows in the other
        // table turn such a link into an https address.
        row("app-scheme site link", "block", "youtube://www.youtube.com/watch?v=abc", false);
        // The same path ending is let through on the sign-in host and refused on a foreign one in
        // the next row. Refusing both would break the sign-in on its way back.
        row("sign-in oauthredirect", "block",
            "https://accounts.google.com/o/oauth2/oauthredirect?youtube", false);
        row("bare oauthredirect", "block", "https://example.org/oauthredirect", true);
        row("channel switcher", "block", "https://m.youtube.com/channel_switcher", true);
        row("studio", "warn", "https://studio.youtube.com/", true);
        row("premium", "warn", "https://www.youtube.com/premium", true);
        row("watch", "warn", "https://www.youtube.com/watch?v=a", false);
        // The shorts rule is wider on the site than elsewhere. There the bare prefix is enough, so
        // even "/shortsale" counts; on a foreign host "/shorts" followed by a query counts, but
        // "/shortsale" does not.
        row("shorts without slash", "shorts", "https://www.youtube.com/shorts", true);
        row("shorts before a query", "shorts", "https://example.org/shorts?feature=x", true);
        row("site shorts prefix", "shorts", "https://www.youtube.com/shortsale", true);
        row("other shorts", "shorts", "https://example.org/shortsale", false);
        // The feed is the shorts page without an id, with or without the closing slash; an id
        // after it makes it one short and no longer the feed.
        row("shorts feed", "feed", "https://www.youtube.com/shorts", true);
        row("shorts feed slash", "feed", "https://m.youtube.com/shorts/", true);
        row("one short", "feed", "https://m.youtube.com/shorts/abc", false);
        row("watch url", "play", "https://m.youtube.com/watch?v=abc", true);
        row("short link", "play", "https://youtu.be/abc", true);
        // A playlist page is not itself a playable video; the next row shows it recognised by its
        // own rule.
        row("playlist", "play", "https://www.youtube.com/playlist?list=PL1", false);
        row("playlist page", "playlistPage", "https://www.youtube.com/playlist?list=PL1", true);
        // A mix needs a list id of the "RD" kind and neither "index" nor "pp" in the query. The
        // three rows after this one each break one of these conditions.
        row("mix", "mix", "https://www.youtube.com/watch?v=abc&list=RDabc", true);
        row("mix with index", "mix", "https://www.youtube.com/watch?v=abc&list=RDabc&index=2",
            false);
        row("mix with pp", "mix", "https://www.youtube.com/watch?v=abc&list=RDabc&pp=x", false);
        row("list not a mix", "mix", "https://www.youtube.com/watch?v=abc&list=PL1", false);
    }
    void flags()
    {
        QFETCH(QString, rule);
        QFETCH(QString, url);
        QFETCH(bool, expected);
        // Maps the names in the rule column to the functions under test. A misspelt name yields an
        // empty std::function, and calling that throws std::bad_function_call, so a new rule needs
        // an entry here as well as its rows.
        const QMap<QString, std::function<bool(const QString &)>> rules{
            {u"home"_s, [](const QString &u) { return urls.isYoutubeHome(u); }},
            {u"host"_s, [](const QString &u) { return urls.isYoutubeHost(u); }},
            {u"auth"_s, [](const QString &u) { return urls.isGoogleAuthFlow(u); }},
            {u"store"_s, [](const QString &u) { return urls.isExternalStoreUrl(u); }},
            {u"block"_s, [](const QString &u) { return urls.shouldBlockLoad(u); }},
            {u"warn"_s, [](const QString &u) { return urls.shouldWarnBlockedPath(u); }},
            {u"shorts"_s, [](const QString &u) { return urls.isShortsUrl(u); }},
            {u"feed"_s, [](const QString &u) { return urls.isShortsFeedUrl(u); }},
            {u"play"_s, [](const QString &u) { return urls.isVideoPlayUrl(u); }},
            {u"playlistPage"_s, [](const QString &u) { return urls.isPlaylistDetailUrl(u); }},
            {u"mix"_s, [](const QString &u) { return urls.hasMixPlaylist(u); }}};
        QCOMPARE(rules.value(rule)(url), expected);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("url");
        // The page currently shown, which only the "nav" rows use; the others leave it empty.
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *rule, const char *url, const char *second,
                             const char *expected) {
            QTest::newRow(name) << QString::fromLatin1(rule) << QString::fromUtf8(url)
                                << QString::fromUtf8(second) << QString::fromUtf8(expected);
        };
        row("short id", "shortId", "https://m.youtube.com/shorts/abc123", "", "abc123");
        row("feed has no id", "shortId", "https://m.youtube.com/shorts/", "", "<none>");
        row("short link id", "videoId", "https://youtu.be/Xy12?t=3", "", "Xy12");
        // The first "v" is empty, so the search goes on to the watch address inside "next" and
        // takes "later", stopping before the "#".
        row("empty v then watch text", "videoId",
            "https://www.youtube.com/redirect?v=&next=/watch?v=later#t", "", "later");
        row("watch without v", "watchId", "https://www.youtube.com/feed", "", "<none>");
        row("watch v", "watchId", "https://www.youtube.com/watch?v=abc&list=PL", "", "abc");
        // The canonical form moves the mobile host to the desktop one and keeps the video id,
        // dropping the list and the position in it.
        row("canonical watch", "canonical", "https://m.youtube.com/watch?v=abc&list=PL1&index=3",
            "", "https://www.youtube.com/watch?v=abc");
        // Unrelated parameters survive: from x, pp, list and index only x=1 is left. The list goes
        // even on a playlist page, so this form cannot be used to open the list again.
        row("canonical playlist", "canonical",
            "https://www.youtube.com/playlist?x=1&pp=z&list=PL1&index=2", "",
            "https://www.youtube.com/playlist?x=1");
        row("list id", "listId", "https://www.youtube.com/watch?v=a&list=PL1", "", "PL1");
        row("no list", "listId", "https://www.youtube.com/watch?v=a", "", "<none>");
        // This link and the next are the same and differ in the page being shown. With list PL1
        // already open there is nowhere to go; from the home page the answer is that list's
        // desktop page.
        row("nav same list with index", "nav", "https://www.youtube.com/watch?v=a&list=PL1&index=2",
            "https://www.youtube.com/playlist?list=PL1", "<none>");
        row("nav elsewhere", "nav", "https://www.youtube.com/watch?v=a&list=PL1&index=2",
            "https://www.youtube.com/", "https://www.youtube.com/playlist?app=desktop&list=PL1");
        // A radio link is not sent to a playlist page, even when the page shown is a different
        // one.
        row("nav radio", "nav", "https://www.youtube.com/watch?v=a&list=RDa&start_radio=1",
            "https://www.youtube.com/", "<none>");
        row("mix url", "mixUrl", "https://www.youtube.com/watch?v=abc&list=RDabc", "",
            "https://youtube.com/playlist?list=RDabc&index=1");
        // An empty "q" ends the matter: the usable target in "url" is not taken in its place.
        row("redirect empty q", "redirect",
            "https://www.youtube.com/redirect?q=&url=https%3A%2F%2Fexample.org", "", "<none>");
        // The target comes back percent-decoded, ready to load.
        row("redirect q", "redirect",
            "https://www.youtube.com/redirect?q=https%3A%2F%2Fexample.org%2Fa", "",
            "https://example.org/a");
        row("app scheme site", "appScheme", "youtube://www.youtube.com/watch?v=a", "",
            "https://www.youtube.com/watch?v=a");
        row("app scheme path", "appScheme", "vnd.youtube://watch?v=a", "",
            "https://m.youtube.com?v=a");
        row("app scheme other", "appScheme", "intent://watch", "", "<none>");
    }
    void texts()
    {
        QFETCH(QString, rule);
        QFETCH(QString, url);
        QFETCH(QString, second);
        QFETCH(QString, expected);
        // The lambdas capture the fetched values by reference, which holds because the chosen one
        // is called before this function returns.
        const QMap<QString, std::function<QString()>> rules{
            {u"shortId"_s, [&] { return opt(urls.shortsVideoId(url)); }},
            {u"videoId"_s, [&] { return opt(urls.videoIdFromUrl(url)); }},
            {u"watchId"_s, [&] { return opt(urls.watchVideoId(url)); }},
            {u"canonical"_s, [&] { return urls.canonicalWatchUrl(url); }},
            {u"listId"_s, [&] { return opt(urls.playlistListId(url)); }},
            {u"nav"_s, [&] { return opt(urls.playlistDetailNavUrl(url, second)); }},
            {u"mixUrl"_s, [&] { return urls.mixPlaylistUrl(url); }},
            {u"redirect"_s, [&] { return opt(urls.unwrapYoutubeRedirect(url)); }},
            {u"appScheme"_s, [&] { return opt(urls.httpsUrlFromAppScheme(url)); }}};
        QCOMPARE(rules.value(rule)(), expected);
    }

    // Back on the home page releases the back button and closes; with three entries and a web
    // view that cannot go back, the second entry loads and back stays taken.
    void backFollowsTheTabsHistory()
    {
        BlocRig r;
        // The flag says whether the web view can step back by itself. Here it cannot and home is
        // the only entry, so the screen closes while the history keeps that entry.
        r.bloc.add(ZiruzIruzYoutubeBackRequested{false});
        r.settle();
        QCOMPARE(r.seen<ZiruzIruzYoutubeCloseScreenEffect>().size(), 1);
        QVERIFY(!r.bloc.state().interceptBack);
        QCOMPARE(r.bloc.state().urlHistory, QList<QString>{r.site.desktopHome()});

        const QString channel = u"https://www.youtube.com/@someone"_s;
        const QString video = u"https://www.youtube.com/@someone/videos"_s;
        r.bloc.add(ZiruzIruzYoutubePageFinished{channel});
        r.bloc.add(ZiruzIruzYoutubePageFinished{video});
        // The web view reports that it cannot go back, yet back stays taken, because the tab's own
        // history now holds home, channel and videos.
        r.bloc.add(ZiruzIruzYoutubeBackInterceptSync{false});
        r.settle();
        QVERIFY(r.bloc.state().interceptBack);
        QCOMPARE(r.bloc.state().urlHistory.size(), 3);
        r.effects.clear();
        r.bloc.add(ZiruzIruzYoutubeBackRequested{false});
        r.settle();
        QCOMPARE(
            r.seen<ZiruzIruzYoutubeLoadUrlEffect>(), QList{ZiruzIruzYoutubeLoadUrlEffect{channel}});
        // The videos page has been dropped, leaving home and channel. Home is still underneath, so
        // back must stay taken for one more step.
        QCOMPARE(r.bloc.state().currentUrl, channel);
        QCOMPARE(r.bloc.state().prevUrl, r.site.desktopHome());
        QVERIFY(r.bloc.state().interceptBack);
        // A web view with its own history steps back itself.
        r.effects.clear();
        r.bloc.add(ZiruzIruzYoutubeBackRequested{true});
        r.settle();
        QCOMPARE(r.seen<ZiruzIruzYoutubeGoBackWebViewEffect>().size(), 1);
    }

    // A page already in the history trims it back; two homes in a row do not grow it.
    void historyTrimsAndKeepsOneHome()
    {
        BlocRig r;
        const QString a = u"https://www.youtube.com/@a"_s;
        const QString b = u"https://www.youtube.com/@b"_s;
        QList<QString> history{r.site.desktopHome()};
        // The mobile feed counts as home, so it does not become a second entry after the desktop
        // home.
        history = r.bloc.pushOrTrimHistory(history, r.site.mobileHome() + u"feed/"_s);
        QCOMPARE(history.size(), 1);
        history = r.bloc.pushOrTrimHistory(history, a);
        history = r.bloc.pushOrTrimHistory(history, b);
        // Before this call the list is home, a, b. Since a is already in it, everything after a is
        // cut and a is not added again, which leaves home, a.
        history = r.bloc.pushOrTrimHistory(history, a);
        QCOMPARE(history, (QList<QString>{r.site.desktopHome(), a}));
    }

    // Shuffle and play-all on one list within 800 ms both queue; two play-alls queue once,
    // and again once 800 ms have passed.
    void playAllRepeatsAreGuarded()
    {
        BlocRig r;
        const QString page = u"https://www.youtube.com/playlist?list=PLx"_s;
        // Stored under the bare playlist address, although the page address is what the message
        // carries; the state holder has to make the one from the other to find the tracks.
        r.fake.playlists.insert(
            r.site.barePlaylistUrl(u"PLx"_s), {track("plVideo0001"), track("plVideo0002")});
        r.message("PLAY_ALL_CLICKED", page);
        // On the clock: play-all queues at 0 ms and is refused at 500 ms, while shuffle queues at
        // 500 ms because the two buttons are guarded apart.
        r.clock.advance(500ms);
        r.message("PLAY_ALL_CLICKED", page);
        r.message("SHUFFLE_CLICKED", page);
        QCOMPARE(r.queues(),
            (QList<QStringList>{
                {u"plVideo0001"_s, u"plVideo0002"_s}, {u"plVideo0001"_s, u"plVideo0002"_s}}));
        // Shuffle sends the tracks in their original order and sets this flag; the list itself is
        // not mixed here.
        QCOMPARE(r.seen<ZiruzIruzYoutubePlayQueueEffect>().at(1).shuffle, 1);
        // Now at 800 ms, 300 ms after the accepted shuffle, so the next one is refused. At 1300 ms
        // exactly 800 ms have passed and it queues. The refused press did not restart the wait, or
        // that last one would come too early as well.
        r.clock.advance(300ms);
        r.message("SHUFFLE_CLICKED", page);
        QCOMPARE(r.queues().size(), 2);
        r.clock.advance(500ms);
        r.message("SHUFFLE_CLICKED", page);
        QCOMPARE(r.queues().size(), 3);
        const ZiruzIruzYoutubePlayQueueEffect play
            = r.seen<ZiruzIruzYoutubePlayQueueEffect>().constFirst();
        QCOMPARE(play.controlApiBase, *streamer.controlApiBase);
        QCOMPARE(play.playType, 15);
        QCOMPARE(play.orviaToken, streamer.orviaToken);
        // Queue effects are not sent by the state holder on its own: three were produced above,
        // but the fake receives just the one handed over here, unchanged.
        QCoro::waitFor(r.bloc.handlePlayQueueEffect(play));
        QCOMPARE(r.fake.sent, QList{play});
    }

    // A watch link with "list=" and no "pp=" plays the video's radio mix; with "pp=" only the
    // video; one that finds nothing, or no streamer, queues nothing and says so once.
    void watchLinksPlay_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<QStringList>("toasts");
        const QStringList none;
        QTest::newRow("radio mix") << u"https://www.youtube.com/watch?v=vid1&list=PLq"_s << true
                                   << QStringList{u"mixVideo001"_s, u"mixVideo002"_s} << none;
        QTest::newRow("pp keeps the video")
            << u"https://www.youtube.com/watch?v=vid1&list=PLq&pp=z"_s << true
            << QStringList{u"watchVid001"_s} << none;
        QTest::newRow("plain video") << u"https://m.youtube.com/watch?v=vid1"_s << true
                                     << QStringList{u"watchVid001"_s} << none;
        QTest::newRow("nothing found") << u"https://www.youtube.com/watch?v=gone"_s << true << none
                                       << QStringList{u"tidal_play_failed"_s};
        QTest::newRow("no streamer") << u"https://m.youtube.com/watch?v=vid1"_s << false << none
                                     << QStringList{u"tidal_play_failed"_s};
    }
    void watchLinksPlay()
    {
        QFETCH(QString, url);
        QFETCH(bool, connected);
        QFETCH(QStringList, queued);
        QFETCH(QStringList, toasts);
        BlocRig r;
        // The mix is looked up as "RD" plus the video id, so the PLq in the link plays no part in
        // finding the tracks.
        r.fake.playlists.insert(
            r.site.barePlaylistUrl(u"RDvid1"_s), {track("mixVideo001"), track("mixVideo002")});
        // The watch page answers with two tracks but a single video is to play, so "next" must not
        // appear in the queue. The address is the desktop one, although one of the links tested
        // uses the mobile host.
        r.fake.watches.insert(
            r.site.desktopWatchUrl(u"vid1"_s), {track("watchVid001"), track("next")});
        r.bloc.add(ZiruzIruzYoutubePlayUrl{url, connected ? streamer : ZiruzIruzYoutubeSession{}});
        r.settle();
        QCOMPARE(r.queues().isEmpty() ? QStringList() : r.queues().constFirst(), queued);
        QCOMPARE(r.queues().size(), queued.isEmpty() ? 0 : 1);
        QCOMPARE(r.toasts(), toasts);
        // Both loading flags must be down after failures too, or the tab would stay covered by its
        // loading state.
        QVERIFY(!r.bloc.state().loading && !r.bloc.state().pageLoading);
    }

    // A short plays alone; one whose id cannot be read reloads with the refused-path toast; a
    // playlist link opens the playlist page; a foreign link does nothing.
    void interceptedLinks()
    {
        BlocRig r;
        // Known to the fake under its id, so the link below is played by looking up that one track
        // instead of loading the page.
        r.fake.shorts.insert(u"shortVid001"_s, track("shortVid001"));
        r.message("BLOCKED_CLICK", u"https://www.youtube.com/shorts/shortVid001"_s);
        QCOMPARE(r.queues(), QList<QStringList>{{u"shortVid001"_s}});
        r.effects.clear();
        r.message("BLOCKED_CLICK", u"https://m.youtube.com/shorts/"_s);
        QCOMPARE(r.toasts(), QStringList{u"str_warning_youtubePath"_s});
        QCOMPARE(r.seen<ZiruzIruzYoutubeReloadEffect>().size(), 1);
        r.effects.clear();
        r.message("BLOCKED_CLICK", u"https://www.youtube.com/playlist?list=PLz"_s);
        QCOMPARE(r.seen<ZiruzIruzYoutubeLoadUrlEffect>(),
            QList{ZiruzIruzYoutubeLoadUrlEffect{r.site.desktopPlaylistUrl(u"PLz"_s)}});
        r.effects.clear();
        r.message("BLOCKED_CLICK", u"https://example.org/page"_s);
        QVERIFY(r.effects.isEmpty());
        // A watch link with a list while another page shows opens the list's page.
        r.message("BLOCKED_CLICK", u"https://www.youtube.com/watch?v=v&list=PLw&index=2"_s);
        QCOMPARE(r.seen<ZiruzIruzYoutubeLoadUrlEffect>(),
            QList{ZiruzIruzYoutubeLoadUrlEffect{r.site.desktopPlaylistUrl(u"PLw"_s)}});
        // A type that is not text changes nothing.
        const ZiruzIruzYoutubeState before = r.bloc.state();
        r.bloc.add(ZiruzIruzYoutubeBridgeMessage{Json{{"type", 7}}, streamer});
        r.settle();
        QCOMPARE(r.bloc.state(), before);
    }

    // A backup with "SID" alone is deleted and nothing is planted; invalid JSON stays and
    // restores nothing; a good one is planted with its domains mended, and no value is logged.
    void cookieBackups_data()
    {
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QStringList>("planted");
        QTest::addColumn<bool>("kept");
        // The dark theme cookie is planted in each of these rows, whatever becomes of the backup;
        // with a refused or unreadable backup it is the only one.
        const QString dark = u".youtube.com PREF=f6=400"_s;
        QTest::newRow("sid alone")
            << uR"({"SID":{"value":"s3cr3t-sid"}})"_s << QStringList{dark} << false;
        QTest::newRow("invalid json") << u"{not json"_s << QStringList{dark} << true;
        // Both spellings of the domain, a full address and a bare host, end as ".youtube.com". The
        // entry with an empty value is left out. The expected lists are in sorted order because
        // the test sorts what was planted.
        QTest::newRow("signed in")
            << uR"({"SID":{"value":"s3cr3t-sid","domain":"https://www.youtube.com"},"SAPISID":{"value":"s3cr3t-api","domain":"youtube.com"},"NID":{"value":""}})"_s
            << QStringList{u".youtube.com PREF=f6=400"_s, u".youtube.com SAPISID=s3cr3t-api"_s,
                   u".youtube.com SID=s3cr3t-sid"_s}
            << true;
    }
    void cookieBackups()
    {
        QFETCH(QString, backup);
        QFETCH(QStringList, planted);
        QFETCH(bool, kept);
        TempPreferences prefs;
        QVERIFY(QCoro::waitFor(prefs->setString(u"youtubeCookies"_s, backup)));
        FakeCookies cookies;
        ZiruzIruzYoutubeCookieStore store(
            ZiruzIruzYoutubeSite::publicSite(), cookies.channel(), *prefs);
        QStringList lines;
        // The sink is shared by the whole process and refers to a local list. It is reset before
        // the checks, because a failing check returns from the function at once and would leave
        // the sink pointing at a destroyed list.
        Logging::setSink([&lines](const QString &line) { lines.append(line); });
        QCoro::waitFor(store.warm());
        Logging::setSink({});
        cookies.planted.sort();
        QCOMPARE(cookies.planted, planted);
        QCOMPARE(prefs->getString(u"youtubeCookies"_s).has_value(), kept);
        // Searches for the beginning that both secret values share, so one test covers either of
        // them leaking into the log.
        QVERIFY2(!lines.join(u'\n').contains(u"s3cr3t"_s), qPrintable(lines.join(u'\n')));
    }

    // Two warm-ups while a live web view restores share one; without a live view each
    // restores; after clearAll the dark theme is back and the next warm restores anew.
    void warmUpsShareOneSlot()
    {
        TempPreferences prefs;
        FakeCookies cookies;
        ZiruzIruzYoutubeCookieStore store(
            ZiruzIruzYoutubeSite::publicSite(), cookies.channel(), *prefs);
        cookies.gated = true;
        QCoro::Task<> first = store.warm();
        QCoro::Task<> second = store.warm();
        // The slot counts as warm as soon as a restore has begun, while its cookie still waits at
        // the gate. That is what lets the second call join the first instead of planting again.
        QVERIFY(store.isWarm());
        cookies.gate.complete();
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        // One theme cookie for two calls; a third call after completion adds none while the view
        // is live.
        QCOMPARE(cookies.planted.size(), 1);
        QCoro::waitFor(store.warm());
        QCOMPARE(cookies.planted.size(), 1);

        // From here cookies are recorded without passing the gate.
        cookies.gated = false;
        QCoro::waitFor(store.clearAll());
        QCOMPARE(cookies.cleared,
            (QList<QStringList>{
                {u"youtube.com"_s, u"youtu.be"_s, u"google.com"_s, u"google.co.kr"_s}}));
        // Clearing plants the theme cookie again itself, making two, but leaves the slot cold, so
        // the next warm-up plants a third.
        QCOMPARE(cookies.planted.size(), 2);
        QVERIFY(!store.isWarm());
        QCoro::waitFor(store.warm());
        QCOMPARE(cookies.planted.size(), 3);

        // Without a live view the finished warm-up above is not reused: each of the two calls
        // plants once more, taking the count from three to five.
        cookies.live = false;
        QCoro::waitFor(store.warm());
        QCoro::waitFor(store.warm());
        QCOMPARE(cookies.planted.size(), 5);
    }
};

ORVIA_TEST(ZiruzIruzYoutubeTest)

} // namespace orvia::test

#include "ziruz_iruz_youtube_test.moc"
