#include "orvia_one/features/shell/bloc/shell_tabs.h"
#include "orvia_one/router/content_all_route.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/stack_view_follower.h"
#include "orvia_one/shared/shell/music_service.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Extras of every shape the routes' builders read: none, a record with the fields the
// builders look for, a view-all list's route and a bare text. A builder that takes an extra
// names its arguments for at least one of them.
QList<QVariant> probeExtras()
{
    const QVariantMap record{{u"source"_s, u"TIDAL"_s}, {u"item"_s, QVariantMap{}},
        {u"memberId"_s, 1}, {u"themes"_s, QVariantList{QVariantMap{}}}, {u"selectedId"_s, u"1"_s},
        {u"url"_s, u"http://127.0.0.1/"_s}, {u"title"_s, u"t"_s}, {u"basePath"_s, u"b"_s},
        {u"query"_s, u"q"_s}, {u"service"_s, u"tidal"_s}, {u"modelCode"_s, u"m"_s},
        {u"ampAddress"_s, u"127.0.0.1"_s}};
    return {QVariant(), QVariant(record), QVariant::fromValue(ContentAllRoute{}), QVariant(u"x"_s)};
}

// The properties the root object of a QML file declares and a creator may set: those of its
// nested objects and inline components are left out, and so are read-only ones.
QStringList settableRootProperties(const QString &file)
{
    QFile source(file.startsWith(u"qrc:"_s) ? file.mid(3) : file);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(source.readAll());
    text.remove(
        QRegularExpression(u"(?:^|(?<=\\s))//[^\\n]*"_s, QRegularExpression::MultilineOption));
    static const QRegularExpression declaration(
        u"^\\s*(?:required\\s+|default\\s+)*property\\s+[\\w.<>]+\\s+(\\w+)"_s);
    static const QRegularExpression rootType(u"^\\s*(\\w+)\\s*\\{"_s);
    QStringList names;
    int depth = 0;
    for (const QString &line : text.split(u'\n')) {
        if (depth == 0) {
            // A root made of another of the app's QML files declares that file's properties
            // too.
            if (const auto match = rootType.match(line); match.hasMatch()) {
                QDirIterator files(QStringLiteral(ORVIA_TESTS_SOURCE_DIR) + u"/../app"_s,
                    {match.captured(1) + u".qml"_s}, QDir::Files, QDirIterator::Subdirectories);
                if (files.hasNext())
                    names += settableRootProperties(files.next());
            }
        } else if (depth == 1) {
            if (const auto match = declaration.match(line); match.hasMatch())
                names.append(match.captured(1));
        }
        depth += int(line.count(u'{')) - int(line.count(u'}'));
    }
    return names;
}

// What the router sets on a routed screen as it is made: the screen's own properties, and
// which page it is and where.
QStringList propertiesTheRouterSets(const UrlRouter::ScreenPage &page)
{
    QStringList names = page.properties.keys();
    names.removeAll(QString::fromLatin1(ScreenRouteArgumentsKey));
    return names
        + QStringList{u"screen"_s, u"route"_s, u"location"_s, u"parametersText"_s, u"pageKey"_s};
}

// The app's own sources, but the router's, which names every location once in its table.
QString appSources()
{
    const QString root = QStringLiteral(ORVIA_TESTS_SOURCE_DIR) + u"/../app"_s;
    QString text;
    QDirIterator files(
        root, {u"*.cpp"_s, u"*.h"_s, u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (file.contains(u"/orvia_one/router/"_s))
            continue;
        QFile source(file);
        if (source.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(source.readAll()) + u'\n';
    }
    // A location named in a comment opens nothing ("https://" keeps its slashes).
    text.remove(
        QRegularExpression(u"(?:^|(?<=\\s))//[^\\n]*"_s, QRegularExpression::MultilineOption));
    return text;
}

// Whether the sources navigate to `path` by its text: the whole location, alone or with a
// query.
bool namedAsLocation(const QString &sources, const QString &path)
{
    return sources.contains(u'"' + path + u'"') || sources.contains(u'"' + path + u'?');
}

// The branch of a branch's first route; -1 for any other.
int rootBranchOf(const RouteTable &table, const RouteDefinition &route)
{
    for (int branch = 0; branch < table.branchCount(); ++branch) {
        if (table.branchRoot(branch) == &route)
            return branch;
    }
    return -1;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The route table as the app's own pages meet it.
class RouteTableWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A route's argument reaches its screen: the screen's page is given it (it lists the
    // argument), or the page declares no property of that name and reads it from its route
    // page. A page that declares the property but is not given it would silently show its
    // default, as the amplifier's status page once said "no amplifier" beside a linked one.
    void everyArgumentARouteGivesReachesItsScreen()
    {
        ShownApp shown(u"route_arguments_"_s);
        QVERIFY(shown.started);
        const UrlRouter &router = shown.router();
        // Pages that take these as properties only where a screen test makes them, and read
        // them from their route page (by its key) where the router does.
        const QStringList readFromTheirRoutePage{u"GlobalSearchScreen.query"_s,
            u"GlobalSearchScreen.service"_s, u"FolderUsbBrowserScreen.root"_s,
            u"FolderUsbBrowserScreen.mediaType"_s, u"FolderUsbBrowserScreen.fileExtensions"_s};
        QStringList dropped;
        QStringList undeclared;
        int checked = 0;
        for (const RouteDefinition *route : router.routeTable().allRoutes()) {
            for (const QVariant &extra : probeExtras()) {
                const ScreenBuild build = route->build(parseLocation(route->path, extra));
                const UrlRouter::ScreenPage page = router.screenPage(build.screen);
                if (build.isEmptyBox() || page.file.isEmpty())
                    continue;
                const QStringList given = routeArgumentsGivenTo(page.properties);
                const QStringList declared = settableRootProperties(page.file);
                QVERIFY2(!declared.isEmpty(), qPrintable(page.file));
                ++checked;
                // The stack creates a page with every property the router sets on it, and
                // each one the page does not declare is a QML error at every opening. A framed
                // page's frame loads the screen itself.
                if (route->kind != PageKind::ShellContent
                    && route->kind != PageKind::RemoteControlOverlay) {
                    for (const QString &name : propertiesTheRouterSets(page)) {
                        const QString entry
                            = u"%1 (%2) declares no %3"_s.arg(route->path, page.file, name);
                        if (!declared.contains(name) && !undeclared.contains(entry))
                            undeclared.append(entry);
                    }
                }
                for (auto argument = build.arguments.cbegin(); argument != build.arguments.cend();
                     ++argument) {
                    const QString name = argument.key();
                    if (declared.contains(name) && !given.contains(name)
                        && !readFromTheirRoutePage.contains(build.screen + u'.' + name)) {
                        const QString entry = u"%1 (%2): %3"_s.arg(route->path, build.screen, name);
                        if (!dropped.contains(entry))
                            dropped.append(entry);
                    }
                }
            }
        }
        QVERIFY(checked > 50);
        QVERIFY2(dropped.isEmpty(), qPrintable(dropped.join(u"; "_s)));
        QVERIFY2(undeclared.isEmpty(), qPrintable(undeclared.join(u"; "_s)));
    }

    // Every route some control opens. The sources are read for the ways the app navigates:
    // a location by its whole text; a branch's first page through the side navigation of the
    // desktop layout, whose entries are read off the shown app; a branch's own copy of a page
    // every branch carries, by the suffix the sources add to the branch's root; and the hub's
    // copies of a service's pages, by the "/services" the sources put before a service's
    // location. A route whose page is the empty box for every extra exists only to be matched.
    void everyRouteIsOpenedBySomeControl()
    {
        ShownApp shown(u"route_openers_"_s);
        QVERIFY(shown.started);
        const RouteTable &table = shown.router().routeTable();
        const QString sources = appSources();
        QVERIFY(sources.size() > 100000);

        // The desktop layout's side navigation with every service shown.
        QStringList services;
        for (MusicService service : allMusicServices())
            services.append(musicServiceName(service));
        QSet<int> tabbed;
        const QStringList order = QStringList{u"music"_s, u"video"_s, u"cd"_s} + services;
        for (const ShellTabItem &tab : ShellTabs::tabsFor({order, false, services, {}}))
            tabbed.insert(tab.branchIndex);
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return !shown.visibleNamed(u"sideNavItem"_s).isEmpty();
        }));
        if (shown.sideNavEntry(u"tab_service"_s))
            tabbed.insert(ShellBranchIndex::Services);

        QSet<QString> rootStarts;
        for (int branch = 0; branch < table.branchCount(); ++branch)
            rootStarts.insert(shellBranchRootPath(branch));
        // Locations a route hands its screen to open (a browser's share page, say).
        QSet<QString> handedToScreens;
        for (const RouteDefinition *route : table.allRoutes()) {
            for (const QVariant &extra : probeExtras()) {
                const ScreenBuild build = route->build(parseLocation(route->path, extra));
                for (const QVariant &value : build.arguments) {
                    if (value.metaType() == QMetaType::fromType<QString>()
                        && table.match(value.toString()))
                        handedToScreens.insert(value.toString());
                }
            }
        }

        const auto opened = [&](const RouteDefinition &route, const auto &self) -> bool {
            const QString &path = route.path;
            // A branch's first page opens when its branch is shown, from its entry.
            if (const int branch = rootBranchOf(table, route); branch >= 0)
                return tabbed.contains(branch);
            if (namedAsLocation(sources, path))
                return true;
            // A location put together: a known start (a location of the sources or a branch's
            // root) and the rest the sources append to it.
            for (qsizetype cut = path.indexOf(u'/', 1); cut > 0;
                 cut = path.indexOf(u'/', cut + 1)) {
                const QString start = path.left(cut);
                const bool knownStart
                    = namedAsLocation(sources, start) || rootStarts.contains(start);
                if (knownStart && sources.contains(u"+ u\""_s + path.mid(cut) + u"\"_s"_s))
                    return true;
            }
            if (handedToScreens.contains(path))
                return true;
            if (route.branch == ShellBranchIndex::Services && path.startsWith(u"/services/"_s)
                && sources.contains(u"u\"/services\"_s + "_s)) {
                const QString rest = path.mid(QStringView(u"/services").size());
                if (const RouteDefinition *copied = table.match(rest))
                    return self(*copied, self);
                // A page outside its service root's folder is copied under that root.
                for (int branch = 0; branch < table.branchCount(); ++branch) {
                    const QString root = shellBranchRootPath(branch);
                    if (!rest.startsWith(root + u'/'))
                        continue;
                    if (const RouteDefinition *copied = table.match(rest.mid(root.size())))
                        return self(*copied, self);
                }
            }
            return false;
        };

        // Routes no control opens yet, each to be given one or dropped. The free
        // classical-music app: only its premium entry is a service of the hub.
        const QStringList awaitingAnOpener{u"/rerovove"_s, u"/services/rerovove"_s};
        QStringList unopened;
        for (const RouteDefinition *route : table.allRoutes()) {
            if (awaitingAnOpener.contains(route->path))
                continue;
            bool emptyBox = true;
            for (const QVariant &extra : probeExtras())
                emptyBox = emptyBox && route->build(parseLocation(route->path, extra)).isEmptyBox();
            if (emptyBox || opened(*route, opened))
                continue;
            unopened.append(route->path);
        }
        QVERIFY2(unopened.isEmpty(), qPrintable(unopened.join(u", "_s)));
    }
};

} // namespace orvia::test

using orvia::test::RouteTableWiringTest;
ORVIA_TEST(RouteTableWiringTest)
#include "route_table_wiring_test.moc"
