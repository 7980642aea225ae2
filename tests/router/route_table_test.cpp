/*
 * Checks the app's route table from location text to finished screen. A location is parsed into a
 * RouteState, its path picks a RouteDefinition, and the route's build function turns the query and
 * the extra into a ScreenBuild with a screen name and arguments. The first cases pin the number of
 * routes, their branches, page kinds and transitions; the later ones follow what each route
 * accepts as an extra and when it gives the empty box instead. All of them read one shared
 * constant table, so the order of the cases does not matter.
 */
#include "orvia_one/router/content_all_route.h"
#include "orvia_one/router/folder_file_extensions.h"
#include "orvia_one/router/route_builders.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/shell_branches.h"
#include "test_registry.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Stand-ins for the types other parts of the app pass as extras. The routes know them by their
// type name only.
struct InputSubSettingArgs
{
    int port = 0;
};
// It has the same layout as InputSubSettingArgs but is a distinct type, so a route that tests the
// type of its extra must refuse one in place of the other. typeTestedExtras relies on this.
struct OutputSubSettingArgs
{
    int port = 0;
};
struct AmpAllData
{
    int volume = 0;
};

} // namespace orvia::test

// The macro specialises a Qt template and has to stand at global scope after the complete types,
// which is why the namespace is closed above and opened again below.
Q_DECLARE_METATYPE(orvia::test::InputSubSettingArgs)
Q_DECLARE_METATYPE(orvia::test::OutputSubSettingArgs)
Q_DECLARE_METATYPE(orvia::test::AmpAllData)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Takes a location the whole way to its screen: the path alone chooses the route, while the query
// and the extra reach the builder through the state. A location without a route yields a marker
// screen name, so a mistyped location fails the comparison instead of dereferencing null.
ScreenBuild buildAt(const RouteTable &table, const QString &location, const QVariant &extra = {})
{
    const RouteState state = parseLocation(location, extra);
    const RouteDefinition *route = table.match(state.path);
    if (!route)
        return {u"<no route>"_s, {}};
    return route->build(state);
}

// A content item as the routes see it: any value they pass through untouched.
QVariant contentItem(const QString &id)
{
    // The map compares by content, so a check on an argument shows that the item came through
    // unchanged.
    return QVariantMap{{u"id"_s, id}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class RouteTableTest : public QObject
{
    Q_OBJECT

private:
    // Built once for the test object and only read by the cases; const keeps one case from
    // changing what another sees.
    const RouteTable m_table = createAppRouteTable();

private Q_SLOTS:
    void holdsEveryLocationOnce()
    {
        QCOMPARE(m_table.topLevelRoutes().size(), 13);
        QCOMPARE(m_table.branchCount(), ShellBranchCount);
        // The position in the list is the branch index and the value its number of routes. The 17
        // values add up to the 148 checked below, so a new route in a branch changes its entry
        // here, that sum and the total of 161.
        const QList<int> perBranch{6, 4, 41, 5, 5, 5, 4, 8, 2, 5, 2, 3, 7, 10, 9, 2, 30};
        int inShell = 0;
        for (int branch = 0; branch < ShellBranchCount; ++branch) {
            QCOMPARE(m_table.branchRoutes(branch).size(), perBranch[branch]);
            // The table and shellBranchRootPath must name the same root for each branch.
            QCOMPARE(m_table.branchRoot(branch)->path, shellBranchRootPath(branch));
            inShell += int(m_table.branchRoutes(branch).size());
        }
        QCOMPARE(inShell, 148);
        // The hub's routes are counted on their own and not added to inShell, which reaches 148
        // from the branches alone.
        QCOMPARE(buildServiceHubStackRoutes().size(), 35);

        QSet<QString> paths;
        for (const RouteDefinition *route : m_table.allRoutes()) {
            QVERIFY2(route->path.startsWith(u'/'), qPrintable(route->path));
            // match returns a single route for a path, so of two routes with the same path one
            // could not be reached.
            QVERIFY2(!paths.contains(route->path), qPrintable(route->path));
            paths.insert(route->path);
            // An empty build function would fail only when its page is opened; here it shows up
            // for the whole table.
            QVERIFY(route->build);
        }
        // 161 is the 13 top-level routes plus the 148 in the branches, so allRoutes has to cover
        // both groups.
        QCOMPARE(paths.size(), 161);
    }

    void matchesPathsToBranchPageAndScreen_data()
    {
        QTest::addColumn<QString>("location");
        // A branch of -1 marks a route outside the shell's branches, such as /player or /login.
        QTest::addColumn<int>("branch");
        // The kind is held as the text from pageKindName, so a failed row prints a readable name.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("screen");

        QTest::addRow("home root") << u"/home"_s << 0 << u"standard"_s << u"HomeScreen"_s;
        QTest::addRow("library folder order")
            << u"/library/folder_order"_s << 1 << u"branch"_s << u"LibraryFolderOrderScreen"_s;
        // The branch does not follow from the start of the path: /global_search belongs to branch
        // 2, and /dudovorade further down to branch 16.
        QTest::addRow("global search in services")
            << u"/global_search"_s << 2 << u"branch"_s << u"GlobalSearchScreen"_s;
        QTest::addRow("tidal root has no transition")
            << u"/tidal"_s << 3 << u"serviceRoot"_s << u"TidalScreen"_s;
        QTest::addRow("qobuz download")
            << u"/qobuz/download"_s << 4 << u"branch"_s << u"QobuzDownloadScreen"_s;
        QTest::addRow("rerovove root")
            << u"/rerovove"_s << 11 << u"serviceRoot"_s << u"RerovoveScreen"_s;
        QTest::addRow("kugou quality")
            << u"/kugou/quality"_s << 12 << u"branch"_s << u"KugouQualityScreen"_s;
        QTest::addRow("music root") << u"/music"_s << 13 << u"standard"_s << u"MusicBranchRoot"_s;
        QTest::addRow("music dlna")
            << u"/music/folder/dlna"_s << 13 << u"branch"_s << u"DlnaBrowserScreen"_s;
        QTest::addRow("video root") << u"/video"_s << 14 << u"standard"_s << u"VideoTabsScreen"_s;
        QTest::addRow("cd root") << u"/cd"_s << 15 << u"standard"_s << u"CdRootScreen"_s;
        QTest::addRow("device app store in settings")
            << u"/dudovorade"_s << 16 << u"branch"_s << u"DudovOradeScreen"_s;
        QTest::addRow("setting audio")
            << u"/setting/audio"_s << 16 << u"branch"_s << u"AudioSettingScreen"_s;
        // The same service can be reached in two ways. /qobuz is the root of its own branch and
        // appears without a fade, while /services/qobuz lies on branch 2 as an ordinary branch
        // page that fades in over 250 ms and out over 200.
        QTest::addRow("hub qobuz fades")
            << u"/services/qobuz"_s << 2 << u"branch"_s << u"QobuzScreen"_s;
        QTest::addRow("hub radio") << u"/services/radio"_s << 2 << u"branch"_s << u"RadioScreen"_s;
        // On the hub's stack, so the shell's back arrow returns to the hub.
        QTest::addRow("manage stacks on the services hub")
            << u"/services/manage"_s << 2 << u"branch"_s << u"ServiceManageScreen"_s;
        // The query takes no part in matching: /player?tab=1 finds the route of /player.
        QTest::addRow("player overlay")
            << u"/player?tab=1"_s << -1 << u"playerOverlay"_s << u"PlayerScreen"_s;
        QTest::addRow("remote") << u"/remote"_s << -1 << u"remoteControlOverlay"_s
                                << u"RemoteControlScreen"_s;
        QTest::addRow("login in the content area")
            << u"/login"_s << -1 << u"shellContent"_s << u"LoginScreen"_s;
        QTest::addRow("device error")
            << u"/device_error"_s << -1 << u"deviceError"_s << u"DeviceErrorScreen"_s;
        QTest::addRow("device search")
            << u"/search"_s << -1 << u"deviceSearchOverlay"_s << u"DeviceSearchScreen"_s;
        QTest::addRow("intro") << u"/intro"_s << -1 << u"branch"_s << u"IntroScreen"_s;
    }

    void matchesPathsToBranchPageAndScreen()
    {
        QFETCH(QString, location);
        QFETCH(int, branch);
        QFETCH(QString, kind);
        QFETCH(QString, screen);

        const RouteState state = parseLocation(location);
        const RouteDefinition *route = m_table.match(state.path);
        // QVERIFY returns from the method when it fails, so the lines below can use route without
        // another null check.
        QVERIFY(route);
        QCOMPARE(route->branch, branch);
        QCOMPARE(pageKindName(route->kind), kind);
        QCOMPARE(route->build(state).screen, screen);
    }

    void unknownPathsMatchNothing_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addRow("the root") << u"/"_s;
        QTest::addRow("empty") << QString();
        // Paths are compared with regard to case, so /Home is not /home.
        QTest::addRow("other case") << u"/Home"_s;
        QTest::addRow("trailing slash") << u"/home/"_s;
        // /setting/inout/in is the beginning of /setting/inout/input, which does exist; a path has
        // to match as a whole.
        QTest::addRow("a prefix of a route") << u"/setting/inout/in"_s;
        // Read as a URL, //home would have home as its host and an empty path. In neither reading
        // may it open the home page.
        QTest::addRow("host-like") << u"//home"_s;
        // A scheme in front must not be stripped to leave a matching /home.
        QTest::addRow("with a scheme") << u"orviaone:/home"_s;
    }

    void unknownPathsMatchNothing()
    {
        QFETCH(QString, location);
        QCOMPARE(m_table.match(parseLocation(location).path), nullptr);
    }

    void pageTransitionsFollowTheKind()
    {
        // The first two numbers are the milliseconds for coming in and for going away. /home/all
        // takes 250 and 200, /home/profile comes in over 250 but leaves at once, and /qobuz
        // changes with no delay either way.
        QCOMPARE(m_table.match(u"/home/all")->transition(), (PageTransition{250, 200, true}));
        QCOMPARE(m_table.match(u"/home/profile")->transition(), (PageTransition{250, 0, true}));
        QCOMPARE(m_table.match(u"/qobuz")->transition(), (PageTransition{0, 0, true}));
        QCOMPARE(m_table.match(u"/services/qobuz")->transition(), (PageTransition{250, 200, true}));
        QCOMPARE(m_table.match(u"/device_error")->transition(), (PageTransition{0, 0, false}));
        // The remote control fades in 180 ms easing out and away in 150 ms easing in.
        QCOMPARE(m_table.match(u"/remote")->transition(), (PageTransition{180, 150, false, true}));
        // A page name is set for the equaliser route, while an ordinary settings route such as
        // /setting/audio leaves it empty.
        QCOMPARE(m_table.match(u"/setting/hw_equalizer")->pageName, u"/setting/hw_equalizer"_s);
        QCOMPARE(m_table.match(u"/setting/audio")->pageName, QString());
    }

    void decodesQueryParameters_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QVariant>("value");

        QTest::addRow("player tab") << u"/player?tab=2"_s << u"initialTab"_s << QVariant(2);
        QTest::addRow("player tab missing") << u"/player"_s << u"initialTab"_s << QVariant(0);
        QTest::addRow("player tab not a number")
            << u"/player?tab=two"_s << u"initialTab"_s << QVariant(0);
        // A fraction is not cut down to 1: text that is not a whole number counts as missing and
        // gives tab 0.
        QTest::addRow("player tab with a fraction")
            << u"/player?tab=1.5"_s << u"initialTab"_s << QVariant(0);
        // edit is true for the exact lower-case text true only, so 1 and TRUE both give false. dsp
        // below works the other way round: it accepts 1 and refuses true.
        QTest::addRow("search edit") << u"/search?edit=true"_s << u"edit"_s << QVariant(true);
        QTest::addRow("search without edit") << u"/search"_s << u"edit"_s << QVariant(false);
        QTest::addRow("search edit other value")
            << u"/search?edit=1"_s << u"edit"_s << QVariant(false);
        QTest::addRow("search edit other case")
            << u"/search?edit=TRUE"_s << u"edit"_s << QVariant(false);
        QTest::addRow("dsp equaliser")
            << u"/setting/hw_equalizer?dsp=1"_s << u"dsp"_s << QVariant(true);
        QTest::addRow("dsp true is not 1")
            << u"/setting/hw_equalizer?dsp=true"_s << u"dsp"_s << QVariant(false);
        QTest::addRow("hardware equaliser")
            << u"/setting/hw_equalizer"_s << u"dsp"_s << QVariant(false);
        // These two locations carry no query. The route itself sets showBackButton, which is how
        // the same setting differs between the top level and the settings branch.
        QTest::addRow("top-level network test has its own back")
            << u"/network_test"_s << u"showBackButton"_s << QVariant(true);
        QTest::addRow("settings network test has none")
            << u"/setting/network_test"_s << u"showBackButton"_s << QVariant(false);
    }

    void decodesQueryParameters()
    {
        QFETCH(QString, location);
        QFETCH(QString, argument);
        QFETCH(QVariant, value);
        const ScreenBuild built = buildAt(m_table, location);
        // Checked first because looking up a missing argument just gives an invalid QVariant,
        // which would hide that no screen was built.
        QVERIFY(!built.isEmptyBox());
        QCOMPARE(built.arguments.value(argument), value);
    }

    void missingExtraGivesTheEmptyBox_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addRow("view-all list") << u"/home/all"_s;
        QTest::addRow("detail") << u"/qobuz/detail"_s;
        QTest::addRow("home provider's detail") << u"/home/detail"_s;
        QTest::addRow("content detail") << u"/home/content_detail"_s;
        QTest::addRow("feed detail") << u"/home/feed/detail"_s;
        QTest::addRow("profile") << u"/home/profile"_s;
        QTest::addRow("genre") << u"/content/genre"_s;
        QTest::addRow("bugs theme") << u"/bugs/theme"_s;
        QTest::addRow("web page") << u"/orvia_tube/web"_s;
        QTest::addRow("radio category") << u"/vuruzirido/category"_s;
        QTest::addRow("kugou profile editor") << u"/kugou/edit_profile"_s;
        QTest::addRow("music genre") << u"/music/genre_detail"_s;
        QTest::addRow("usb browser") << u"/music/folder/usb"_s;
        QTest::addRow("share browser") << u"/music/folder/network/smb"_s;
        QTest::addRow("event detail") << u"/setting/event/detail"_s;
        QTest::addRow("input settings") << u"/setting/inout/input"_s;
        QTest::addRow("hub view-all list") << u"/services/tidal/content/all"_s;
        QTest::addRow("never navigated: folder content add") << u"/library/folder_content_add"_s;
        QTest::addRow("never navigated: playlist picker") << u"/content/playlist_picker"_s;
        QTest::addRow("never navigated: feed compose") << u"/content/feed_compose"_s;
    }

    void missingExtraGivesTheEmptyBox()
    {
        QFETCH(QString, location);
        QVERIFY(buildAt(m_table, location).isEmptyBox());
        // A QVariant holding nullptr is valid, unlike one made without a value, so a builder that
        // asked only isValid() would go on with nothing to show. Both forms have to count as a
        // missing extra.
        QVERIFY(buildAt(m_table, location, QVariant::fromValue(nullptr)).isEmptyBox());
    }

    void routesWithDefaultsInsteadOfTheEmptyBox()
    {
        const ScreenBuild search = buildAt(m_table, u"/global_search"_s);
        QCOMPARE(search.screen, u"GlobalSearchScreen"_s);
        QVERIFY(search.arguments.value(u"query"_s).isNull());
        QVERIFY(search.arguments.value(u"service"_s).isNull());

        const ScreenBuild channel = buildAt(m_table, u"/services/orvia_tube/channel"_s);
        QCOMPARE(channel.arguments.value(u"channelId"_s), QVariant(u""_s));
        // A plain string extra becomes channelId as it stands, so UC42 arrives unchanged.
        // Comparing the whole map also shows that no other argument is added.
        QCOMPARE(buildAt(m_table, u"/orvia_tube/channel"_s, u"UC42"_s).arguments,
            (QVariantMap{{u"channelId"_s, u"UC42"_s}}));

        // The amplifier search opens its screen without connection data, where the routes in
        // missingExtraGivesTheEmptyBox give up.
        const ScreenBuild amp = buildAt(m_table, u"/search/amp"_s);
        QCOMPARE(amp.screen, u"AmpSearchScreen"_s);
        QVERIFY(amp.arguments.value(u"ampConnectData"_s).isNull());
    }

    void readsRecordExtras()
    {
        // A view-all location carries its typed route, completed with the branch's provider and
        // filter; any other extra opens nothing.
        const QVariant source = QVariantMap{{u"kind"_s, u"history"_s}};
        // Reads the typed route back out of the built arguments. If the location gave the empty
        // box, the lookup yields a default ContentAllRoute, so the comparisons below fail instead
        // of crashing.
        const auto listRouteAt = [this](const QString &location, const QVariant &extra) {
            return buildAt(m_table, location, extra)
                .arguments.value(QString::fromLatin1(route_builders::ContentAllRouteArgument))
                .value<ContentAllRoute>();
        };
        // The extra holds just the source and the title May. The provider key and the app-type
        // filter are added by the route of /library/all.
        QCOMPARE(buildAt(m_table, u"/library/all"_s, viewAllRouteExtra(source, u"May"_s)),
            (ScreenBuild{u"ContentAllScreen"_s,
                {{QString::fromLatin1(route_builders::ContentAllRouteArgument),
                    QVariant::fromValue(ContentAllRoute{.title = u"May"_s,
                        .source = source,
                        .providerKey = u"orviaHome"_s,
                        .showAppTypeFilter = true})}}}));
        // The same extra at another location gives another result: /home/all switches the filter
        // off, and the hub's tidal list below gets tidal as its provider key.
        QCOMPARE(listRouteAt(u"/home/all"_s, viewAllRouteExtra(source, u"May"_s)).showAppTypeFilter,
            false);
        QCOMPARE(listRouteAt(u"/services/tidal/content/all"_s, viewAllRouteExtra(source, u"New"_s))
                     .providerKey,
            u"tidal"_s);
        // A loose map with the same two fields is refused: the extra has to be the value made by
        // viewAllRouteExtra.
        QCOMPARE(buildAt(m_table, u"/home/all"_s,
                     QVariantMap{{u"source"_s, source}, {u"title"_s, u"May"_s}})
                     .screen,
            QString());

        // genreRouteExtra takes the base path first and the title second, so swapped arguments
        // would show up here.
        QCOMPARE(buildAt(m_table, u"/content/genre"_s, genreRouteExtra(u"/genres/7"_s, u"Jazz"_s)),
            (ScreenBuild{u"GenreDetailScreen"_s,
                {{u"title"_s, u"Jazz"_s}, {u"basePath"_s, u"/genres/7"_s}}}));

        const ScreenBuild profile
            = buildAt(m_table, u"/home/profile"_s, profileRouteExtra(77, QVariant()));
        QCOMPARE(profile.screen, u"UserProfileScreen"_s);
        QCOMPARE(profile.arguments.value(u"memberId"_s), QVariant(qint64(77)));

        const QVariantList themes{contentItem(u"t1"_s), contentItem(u"t2"_s)};
        // The whole list goes to the screen together with the id of the chosen theme, here t2.
        QCOMPARE(buildAt(m_table, u"/bugs/theme"_s, themeRouteExtra(u"t2"_s, themes)).arguments,
            (QVariantMap{{u"themes"_s, themes}, {u"selectedId"_s, u"t2"_s}}));
        // An empty list of themes counts as no extra, even though a selected id is given.
        QVERIFY(
            buildAt(m_table, u"/services/bugs/theme"_s, themeRouteExtra(u"t2"_s, {})).isEmptyBox());

        // With a record the two arguments that were null in routesWithDefaultsInsteadOfTheEmptyBox
        // now carry the text and the service.
        const ScreenBuild search
            = buildAt(m_table, u"/global_search"_s, searchRouteExtra(u"miles"_s, u"qobuz"_s));
        QCOMPARE(search.arguments.value(u"query"_s), QVariant(u"miles"_s));
        QCOMPARE(search.arguments.value(u"service"_s), QVariant(u"qobuz"_s));
    }

    // The home provider hands out "/home/detail" as its detail location: it opens the detail
    // page with that provider inside the home tab, not the not-found page.
    void homeProviderDetailIsAHomePage()
    {
        const RouteDefinition *route = m_table.match(u"/home/detail");
        QVERIFY(route);
        QCOMPARE(route->branch, int(ShellBranchIndex::Home));
        QCOMPARE(pageKindName(route->kind), u"branch"_s);
        const QVariant item = contentItem(u"album-7"_s);
        // The bare item is the extra here, with no source beside it. The provider comes from the
        // location itself, unlike /home/content_detail, where the source decides.
        QCOMPARE(buildAt(m_table, u"/home/detail"_s, item),
            (ScreenBuild{u"DetailScreen"_s, {{u"item"_s, item}, {u"provider"_s, u"orviaHome"_s}}}));
    }

    void contentDetailPicksTheProviderOfTheSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("provider");
        // The source is matched without regard to case: tidal in lower case finds the same
        // provider as the upper-case TIDAL_VIDEO below.
        QTest::addRow("lower case tidal") << u"tidal"_s << u"tidal"_s;
        QTest::addRow("tidal video") << u"TIDAL_VIDEO"_s << u"tidal"_s;
        QTest::addRow("bugs music video") << u"BUGS_MV"_s << u"bugs"_s;
        QTest::addRow("maker's united source") << u"UNITED"_s << u"orviaHome"_s;
        // A provider's key need not resemble the source's name, so the pairs listed here are the
        // mapping itself.
        QTest::addRow("video service's foreign videos") << u"YOUTUBE"_s << u"ziruzIruzMy"_s;
        QTest::addRow("device music") << u"MUSIC"_s << u"music"_s;
        // An empty provider in this column means that the empty box is expected, both for a source
        // that no provider serves and for no source at all.
        QTest::addRow("unserved source") << u"SPOTIFY"_s << QString();
        QTest::addRow("no source") << QString() << QString();
    }

    void contentDetailPicksTheProviderOfTheSource()
    {
        QFETCH(QString, source);
        QFETCH(QString, provider);
        const QVariant item = contentItem(u"album-1"_s);
        // The three locations belong to different branches and must choose the same provider,
        // because the source decides and not the branch.
        for (const QString &location :
            {u"/home/content_detail"_s, u"/services/content_detail"_s, u"/cd/content_detail"_s}) {
            const ScreenBuild built = buildAt(m_table, location, detailRouteExtra(item, source));
            if (provider.isEmpty()) {
                QVERIFY(built.isEmptyBox());
                continue;
            }
            QCOMPARE(built,
                (ScreenBuild{u"DetailScreen"_s, {{u"item"_s, item}, {u"provider"_s, provider}}}));
        }
    }

    void webPageMapIsReadLeniently_data()
    {
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("fullPage");
        QTest::addColumn<QVariant>("title");

        const QString url = u"https://tube.example/playlist?id=1"_s;
        QTest::addRow("full page as text")
            << QVariant(QVariantMap{{u"url"_s, url}, {u"fullpage"_s, u"true"_s}}) << false << true
            << QVariant();
        // fullpage may be the boolean true or the text true. The number 1 further down does not
        // count, although a plain conversion to bool would make it true.
        QTest::addRow("full page as bool")
            << QVariant(QVariantMap{{u"url"_s, url}, {u"title"_s, u"Mix"_s}, {u"fullpage"_s, true}})
            << false << true << QVariant(u"Mix"_s);
        QTest::addRow("full page false")
            << QVariant(QVariantMap{{u"url"_s, url}, {u"fullpage"_s, false}}) << false << false
            << QVariant();
        QTest::addRow("full page 1 is not true")
            << QVariant(QVariantMap{{u"url"_s, url}, {u"fullpage"_s, 1}}) << false << false
            << QVariant();
        // A QVariantHash is accepted as well as a QVariantMap, and a missing fullpage means false.
        QTest::addRow("hash map") << QVariant(QVariantHash{{u"url"_s, url}}) << false << false
                                  << QVariant();
        QTest::addRow("no url") << QVariant(QVariantMap{{u"title"_s, u"Mix"_s}}) << true << false
                                << QVariant();
        QTest::addRow("empty url")
            << QVariant(QVariantMap{{u"url"_s, u""_s}}) << true << false << QVariant();
        // The address has to come inside a map under url; the same address as a bare string opens
        // nothing.
        QTest::addRow("not a map") << QVariant(url) << true << false << QVariant();
    }

    void webPageMapIsReadLeniently()
    {
        QFETCH(QVariant, extra);
        QFETCH(bool, empty);
        QFETCH(bool, fullPage);
        QFETCH(QVariant, title);
        for (const QString &location : {u"/orvia_tube/web"_s, u"/services/orvia_tube/web"_s}) {
            const ScreenBuild built = buildAt(m_table, location, extra);
            QCOMPARE(built.isEmptyBox(), empty);
            // The empty box has no arguments to compare, so the remaining checks would fail for
            // the wrong reason.
            if (empty)
                continue;
            QCOMPARE(built.screen, u"ZiruzIruzWebScreen"_s);
            QCOMPARE(built.arguments.value(u"fullPage"_s), QVariant(fullPage));
            // A missing title stays an invalid QVariant and is not replaced by a text, so the
            // screen can tell that none was given.
            QCOMPARE(built.arguments.value(u"title"_s), title);
        }
    }

    void typeTestedExtras()
    {
        const QVariant input = QVariant::fromValue(InputSubSettingArgs{2});
        const QVariant output = QVariant::fromValue(OutputSubSettingArgs{3});
        QCOMPARE(
            buildAt(m_table, u"/setting/inout/input"_s, input).screen, u"InputSubSettingScreen"_s);
        QCOMPARE(buildAt(m_table, u"/setting/inout/output"_s, output).screen,
            u"OutputSubSettingScreen"_s);
        // Both types hold a single int, so the refusal can only come from the type and not from
        // the content.
        QVERIFY(buildAt(m_table, u"/setting/inout/output"_s, input).isEmptyBox());
        QVERIFY(buildAt(m_table, u"/setting/inout/input"_s, u"args"_s).isEmptyBox());

        const QVariant amp = QVariant::fromValue(AmpAllData{12});
        const ScreenBuild status = buildAt(m_table, u"/remote/amp_setting/status"_s,
            ampStatusRouteExtra(amp, u"10.0.0.9"_s, u"A-7"_s));
        QCOMPARE(status.arguments.value(u"modelCode"_s), QVariant(u"A-7"_s));
        QCOMPARE(status.arguments.value(u"ampAddress"_s), QVariant(u"10.0.0.9"_s));
        // The volume of 12 is read back as an AmpAllData, which shows that the record passes the
        // state on in its own type.
        QCOMPARE(status.arguments.value(u"ampAllData"_s).value<AmpAllData>().volume, 12);

        // A missing state is allowed: the address is kept, so the screen still knows which
        // amplifier is meant. This differs from a state of the wrong type below, where the whole
        // record is dropped.
        const ScreenBuild withoutState = buildAt(m_table, u"/remote/amp_setting/status"_s,
            ampStatusRouteExtra({}, u"10.0.0.9"_s, u"A-7"_s));
        QCOMPARE(withoutState.arguments.value(u"ampAddress"_s), QVariant(u"10.0.0.9"_s));

        // No record, or a record whose state is of another type: the screen without an
        // amplifier, which shows its not-connected message.
        const QVariantMap disconnected{
            {u"modelCode"_s, u""_s}, {u"ampAddress"_s, u""_s}, {u"ampAllData"_s, QVariant()}};
        QCOMPARE(buildAt(m_table, u"/remote/amp_setting/status"_s).arguments, disconnected);
        // input is no AmpAllData, so the address and the model code are lost too and the result
        // equals the one without any extra.
        QCOMPARE(buildAt(m_table, u"/remote/amp_setting/status"_s,
                     ampStatusRouteExtra(input, u"10.0.0.9"_s, u"A-7"_s))
                     .arguments,
            disconnected);
    }

    void folderBrowsersGetTheirFileExtensions()
    {
        // The sizes and one end of each list are pinned, so an added, dropped or moved extension
        // shows up here.
        QCOMPARE(folderAudioExtensions().size(), 25);
        QCOMPARE(folderVideoExtensions().size(), 39);
        QCOMPARE(folderAudioExtensions().first(), u"aac"_s);
        QCOMPARE(folderVideoExtensions().last(), u"3g2"_s);

        const QVariant share = QVariantMap{{u"name"_s, u"NAS"_s}};
        const ScreenBuild musicShare = buildAt(m_table, u"/music/folder/network/smb"_s, share);
        // The share browser tells music from video by a boolean and the matching extension list,
        // whereas the USB browser below takes the media type as text.
        QCOMPARE(musicShare.arguments,
            (QVariantMap{{u"share"_s, share}, {u"video"_s, false},
                {u"fileExtensions"_s, folderAudioExtensions()}}));
        const ScreenBuild videoUsb = buildAt(m_table, u"/video/folder/usb"_s, share);
        QCOMPARE(videoUsb.arguments.value(u"mediaType"_s), QVariant(u"VIDEO"_s));
        QCOMPARE(
            videoUsb.arguments.value(u"fileExtensions"_s).toStringList(), folderVideoExtensions());
        // The network page is given the location to open for a chosen share, so one screen can
        // serve several branches. The settings branch passes discoverLocation in the same way.
        QCOMPARE(buildAt(m_table, u"/music/folder/network"_s).arguments,
            (QVariantMap{{u"shareLocation"_s, u"/music/folder/network/smb"_s}}));
        QCOMPARE(buildAt(m_table, u"/setting/medialibrary/network"_s)
                     .arguments.value(u"discoverLocation"_s),
            QVariant(u"/setting/medialibrary/network/discover"_s));
    }

    void playerPathsAreThePlayerAndTheBranchPlayerPages()
    {
        QVERIFY(ShellBranch::isPlayerPath(u"/player"));
        // The path counts as a player path although the table has no route for it: the loop below
        // finds a single player route, and that is /player.
        QVERIFY(ShellBranch::isPlayerPath(u"/setting/player"));
        QVERIFY(ShellBranch::isPlayerPath(u"/dovarude_vozezav/player"));
        // Not each path ending in /player counts: the video and cd branches are excluded, and so
        // are deeper paths such as /services/tidal/player.
        QVERIFY(!ShellBranch::isPlayerPath(u"/video/player"));
        QVERIFY(!ShellBranch::isPlayerPath(u"/cd/player"));
        QVERIFY(!ShellBranch::isPlayerPath(u"/services/tidal/player"));
        // The whole path has to fit, so a further segment after /player or a missing leading slash
        // is refused.
        QVERIFY(!ShellBranch::isPlayerPath(u"/player/x"));
        QVERIFY(!ShellBranch::isPlayerPath(u"player"));
        // The full-window player is the one player route: the desktop opens it from every
        // branch, and no control opens a branch's own player page.
        int playerRoutes = 0;
        for (const RouteDefinition *route : m_table.allRoutes()) {
            if (ShellBranch::isPlayerPath(route->path)) {
                ++playerRoutes;
                // The player needs no extra, so parsing its bare path is enough to build the
                // screen.
                QCOMPARE(route->build(parseLocation(route->path)).screen, u"PlayerScreen"_s);
            }
        }
        QCOMPARE(playerRoutes, 1);
    }
};

} // namespace orvia::test

using orvia::test::RouteTableTest;
ORVIA_TEST(RouteTableTest)
#include "route_table_test.moc"
