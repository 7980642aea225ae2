/*
 * Registers one QML page for this feature and builds the objects that page works with.
 * screenPages() gives the page this object under the name rerovoveScreens, so its QML can call
 * createScreen and createGate.
 */
#include "orvia_one/features/rerovove/bloc/rerovove_screens.h"

#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/stack_view_follower.h"
#include "orvia_one/shared/shell/desktop_zoom.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RerovoveScreens::RerovoveScreens(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

RerovoveScreens::~RerovoveScreens() = default;

QHash<QString, UrlRouter::ScreenPage> RerovoveScreens::screenPages()
{
    return {{u"RerovoveScreen"_s,
        {u"qrc:/Orvia/Features/Rerovove/RerovoveScreenPage.qml"_s,
            {{u"rerovoveScreens"_s, QVariant::fromValue<QObject *>(this)},
                {QString::fromLatin1(ScreenRouteArgumentsKey), QStringList{u"entity"_s}}}}}};
}

RerovoveScreen *RerovoveScreens::createScreen(
    QObject *page, const QString &entity, const QString &route)
{
    // The match needs the trailing slash: "/services/rerovove" picks the Services branch, while
    // "/rerovove", "/dovarude_vozezav" or a bare "/services" falls to the other one.
    const int branch = route.startsWith(u"/services/"_s) ? ShellBranchIndex::Services
                                                         : ShellBranchIndex::DovarudeVozezav;
    return new RerovoveScreen(rerovoveEntityOf(entity), m_inputs.screen, branch, page);
}

RerovoveInstallGate *RerovoveScreens::createGate(QObject *page)
{
    return new RerovoveInstallGate(m_inputs.gate, page);
}

} // namespace orvia

#include "moc_rerovove_screens.cpp"
