/*
 * Builds the app's route table and answers lookups by path. createAppRouteTable collects the
 * routes of each shell branch in index order, adds the top-level ones and hands both to
 * RouteTable, whose constructor indexes every path once. After that, match is a single lookup of
 * the whole path and returns a pointer into the table's own lists. The table only finds a
 * RouteDefinition; the screen is made later, when the definition's builder is run with a
 * RouteState.
 */
#include "orvia_one/router/route_table.h"

#include "orvia_one/router/route_builders.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/shell_branches.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RouteTable::RouteTable(QList<QList<RouteDefinition>> branches, QList<RouteDefinition> topLevel)
    : m_branches(std::move(branches)), m_topLevel(std::move(topLevel))
{
    // Positions, not pointers, so a copied table stays sound. The first route with a path
    // wins, in matching order.
    for (int branch = 0; branch < m_branches.size(); ++branch) {
        for (int index = 0; index < m_branches[branch].size(); ++index) {
            // insert would replace an earlier entry, so this check is what lets the first route
            // win. A path present in branch 0 and at top level keeps its branch 0 position, since
            // branches are indexed first.
            if (!m_firstByPath.contains(m_branches[branch][index].path))
                m_firstByPath.insert(m_branches[branch][index].path, {branch, index});
        }
    }
    for (int index = 0; index < m_topLevel.size(); ++index) {
        if (!m_firstByPath.contains(m_topLevel[index].path))
            m_firstByPath.insert(m_topLevel[index].path, {-1, index});
    }
}

const RouteDefinition *RouteTable::match(QStringView path) const
{
    // The whole path must be equal: "/remote" does not match "/remote/amp_setting", and a trailing
    // slash makes a different path.
    const auto found = m_firstByPath.constFind(path.toString());
    if (found == m_firstByPath.cend())
        return nullptr;
    const auto [branch, index] = *found;
    // A branch of -1 marks the top-level list, so {-1, 3} means m_topLevel[3]. The pointer refers
    // to this table's storage and must not be used after the table is gone or replaced.
    return branch < 0 ? &m_topLevel[index] : &m_branches[branch][index];
}

const QList<RouteDefinition> &RouteTable::branchRoutes(int index) const
{
    // The function returns a reference, so an index out of range needs a list that outlives the
    // call; a local one would dangle.
    static const QList<RouteDefinition> none;
    if (index < 0 || index >= m_branches.size())
        return none;
    return m_branches[index];
}

const RouteDefinition *RouteTable::branchRoot(int index) const
{
    const auto &routes = branchRoutes(index);
    // The first route of a branch serves as its root, so the order within a branch's list matters.
    return routes.isEmpty() ? nullptr : &routes.first();
}

QList<const RouteDefinition *> RouteTable::allRoutes() const
{
    // Routes hidden by an earlier one with the same path are listed too, though match never
    // returns them. The pointers live as long as those from match.
    QList<const RouteDefinition *> routes;
    for (const auto &branch : m_branches) {
        for (const auto &route : branch)
            routes.append(&route);
    }
    for (const auto &route : m_topLevel)
        routes.append(&route);
    return routes;
}

RouteTable createAppRouteTable()
{
    QList<QList<RouteDefinition>> branches;
    // A list's position becomes its branch number in the table, so a list must be appended for
    // every index, even an empty one.
    for (int index = 0; index < ShellBranchCount; ++index) {
        QList<RouteDefinition> routes = shellBranchRoutes(index);
        // The hub's stack routes go behind the branch's own, which keeps the branch's first route
        // as its root and lets its own routes win on equal paths.
        if (index == ShellBranchIndex::Services)
            routes.append(buildServiceHubStackRoutes());
        branches.append(std::move(routes));
    }
    return RouteTable(std::move(branches), topLevelRoutes());
}

namespace {
namespace ORVIA_UNIT {

using namespace route_builders;

Builder ampStatusPage()
{
    return [](const RouteState &state) {
        QString modelCode;
        QString address;
        QVariant ampState;
        // Anything but a complete record builds the screen without an amplifier; it then shows
        // its not-connected message.
        if (const auto record = route_extra::asMap(state.extra)) {
            const QVariant code = record->value(u"modelCode"_s);
            const QVariant ampAddress = record->value(u"ampAddress"_s);
            const QVariant data = record->value(u"ampAllData"_s);
            // Both must really be texts; a number is not converted, and a missing field has no
            // QString type and fails as well.
            const bool textsPresent = code.metaType() == QMetaType::fromType<QString>()
                && ampAddress.metaType() == QMetaType::fromType<QString>();
            // A missing amplifier state is acceptable, but a value of another type is not.
            const bool stateFits
                = route_extra::isAbsent(data) || route_extra::hasType(data, u"AmpAllData");
            // The record is taken whole or not at all: with good texts but a wrong state type,
            // model code and address stay empty too.
            if (textsPresent && stateFits) {
                modelCode = code.toString();
                address = ampAddress.toString();
                ampState = route_extra::isAbsent(data) ? QVariant() : data;
            }
        }
        return ScreenBuild{u"AmpCurrentStatusScreen"_s,
            {{u"modelCode"_s, modelCode}, {u"ampAddress"_s, address}, {u"ampAllData"_s, ampState}}};
    };
}

Builder deviceSearchPage()
{
    return [](const RouteState &state) {
        // Only the exact text "true" turns editing on; "edit=1", "edit=TRUE" and a missing
        // parameter all give false.
        return ScreenBuild{
            u"DeviceSearchScreen"_s, {{u"edit"_s, state.queryValue(u"edit"_s) == u"true"}}};
    };
}

} // namespace ORVIA_UNIT
} // namespace

QList<RouteDefinition> topLevelRoutes()
{
    using namespace route_builders;
    using namespace ORVIA_UNIT;
    // Matches the RouteDefinition convention that -1 means the root page stack, so isInShell is
    // false for these routes.
    constexpr int Root = -1;
    return {
        makeRoute(u"/network_test"_s, Root, PageKind::Branch,
            fixedScreen(u"NetworkTestScreen"_s, {{u"showBackButton"_s, true}})),
        makeRoute(u"/remote"_s, Root, PageKind::RemoteControlOverlay,
            fixedScreen(u"RemoteControlScreen"_s)),
        makeRoute(u"/remote/amp_setting"_s, Root, PageKind::RemoteControlOverlay,
            fixedScreen(u"AmpSettingScreen"_s)),
        makeRoute(
            u"/remote/amp_setting/status"_s, Root, PageKind::RemoteControlOverlay, ampStatusPage()),
        makeRoute(u"/login"_s, Root, PageKind::ShellContent, fixedScreen(u"LoginScreen"_s)),
        makeRoute(u"/signup"_s, Root, PageKind::ShellContent, fixedScreen(u"SignUpScreen"_s)),
        makeRoute(u"/find"_s, Root, PageKind::ShellContent, fixedScreen(u"FindAccountScreen"_s)),
        makeRoute(
            u"/device_error"_s, Root, PageKind::DeviceError, fixedScreen(u"DeviceErrorScreen"_s)),
        makeRoute(u"/search"_s, Root, PageKind::DeviceSearchOverlay, deviceSearchPage()),
        makeRoute(u"/search/amp"_s, Root, PageKind::DeviceSearchOverlay,
            screenWithOptionalExtra(u"AmpSearchScreen"_s, u"ampConnectData"_s)),
        makeRoute(u"/intro"_s, Root, PageKind::Branch, fixedScreen(u"IntroScreen"_s)),
        makeRoute(u"/player"_s, Root, PageKind::PlayerOverlay, playerPage()),
        makeRoute(u"/library/folder_content_add"_s, Root, PageKind::Branch, alwaysEmpty()),
    };
}

} // namespace orvia
