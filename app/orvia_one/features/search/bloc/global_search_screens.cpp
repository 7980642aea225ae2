/*
 * Registers the two search screens with the router and builds the view behind a search page. The
 * search screen gets this object as a property and asks it for its view by page key; the filter
 * screen gets no properties here. The query and service come from the page itself or, failing
 * both, from its route, and the finished view belongs to the page.
 */
#include "orvia_one/features/search/bloc/global_search_screens.h"

#include "orvia_one/features/search/bloc/global_search_view.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

GlobalSearchScreens::GlobalSearchScreens(GlobalSearchServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{ }

GlobalSearchScreens::~GlobalSearchScreens() = default;

QHash<QString, UrlRouter::ScreenPage> GlobalSearchScreens::screenPages()
{
    const QVariantMap properties{{u"globalSearchScreens"_s, QVariant::fromValue<QObject *>(this)}};
    return {{u"GlobalSearchScreen"_s,
                {u"qrc:/Orvia/Features/Search/GlobalSearchScreen.qml"_s, properties}},
        {u"QobuzSearchFilterScreen"_s,
            {u"qrc:/Orvia/Features/Search/QobuzSearchFilterScreen.qml"_s, {}}}};
}

GlobalSearchView *GlobalSearchScreens::createView(
    QObject *page, const QVariant &query, const QVariant &service, int pageKey)
{
    if (!page)
        return nullptr;
    // Null and undefined both count as not given; an empty string counts as given.
    const auto given = [](const QVariant &value) { return value.isValid() && !value.isNull(); };
    QVariant text = query;
    QVariant source = service;
    // The router hands its pages only their common properties: the route's own values come
    // from the page it built.
    if (!given(text) && !given(source) && m_services.navigation) {
        // One given value is enough to skip the route: with query "abc" and no service, the
        // service stays unset.
        const QVariantMap arguments = m_services.navigation->routeArguments(pageKey);
        text = arguments.value(u"query"_s);
        source = arguments.value(u"service"_s);
    }
    auto *view = new GlobalSearchView(
        {.services = m_services,
            .query = given(text) ? text.toString() : QString(),
            .preselected = searchServiceFromName(given(source) ? source.toString() : QString()),
            .pageKey = pageKey},
        page);
    // C++ ownership keeps the QML engine from collecting the returned view; its parent `page`
    // deletes it.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

} // namespace orvia

#include "moc_global_search_screens.cpp"
