/*
 * Ties the theme page to its screen name and builds the state holder that page shows. The page
 * receives this object as an initial property; createBloc then looks up the route arguments by
 * page key and turns them into typed themes and an optional id, from which createBlocFor makes the
 * holder.
 */
#include "orvia_one/features/bugs/bloc/bugs_theme_screens.h"

#include "models/content_module.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_support.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

BugsThemeScreens::BugsThemeScreens(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

BugsThemeScreens::~BugsThemeScreens() = default;

QHash<QString, UrlRouter::ScreenPage> BugsThemeScreens::screenPages()
{
    return {{u"BugsThemeScreen"_s,
        {u"qrc:/Orvia/Features/Bugs/BugsThemePage.qml"_s,
            {{u"bugsThemeScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

QObject *BugsThemeScreens::createBloc(QObject *page, int pageKey)
{
    const QVariantMap arguments
        = m_inputs.routes ? m_inputs.routes->routeArguments(pageKey) : QVariantMap();
    QList<ContentItem> themes;
    // Entries of another type are skipped, so a list with nothing usable ends up empty and gives
    // null below.
    for (const QVariant &theme : arguments.value(u"themes"_s).toList()) {
        if (theme.canConvert<ContentItem>())
            themes.append(theme.value<ContentItem>());
    }
    if (themes.isEmpty())
        return nullptr;
    const QVariant selected = arguments.value(u"selectedId"_s);
    std::optional<QString> selectedId;
    // An empty string still counts as an id; a missing or null value means none was given.
    if (selected.isValid() && !selected.isNull())
        selectedId = selected.toString();
    return createBlocFor(page, std::move(themes), std::move(selectedId), pageKey);
}

BugsThemeBloc *BugsThemeScreens::createBlocFor(
    QObject *page, QList<ContentItem> themes, std::optional<QString> selectedId, int pageKey)
{
    BugsThemeBloc::Inputs inputs{
        .services = m_inputs.services, .routes = m_inputs.routes, .pageKey = pageKey};
    auto *bloc
        = new BugsThemeBloc(std::move(inputs), std::move(themes), std::move(selectedId), page);
    // The page, as parent, deletes the holder; this keeps QML's garbage collector from doing so.
    QQmlEngine::setObjectOwnership(bloc, QQmlEngine::CppOwnership);
    return bloc;
}

} // namespace orvia

#include "moc_bugs_theme_screens.cpp"
