/*
 * Makes the hosts that hold the state behind the content list and genre pages. The pages are
 * registered with this object as a property, and a page's key leads to its route arguments and its
 * place for navigation. The create methods check the inputs they depend on, pick the content
 * provider and return a new host parented to the page, or null when something required is absent.
 * They read the stored inputs, so setInputs() has to run first.
 */
#include "orvia_one/features/content_list/bloc/content_list_screens.h"

#include "models/list_view_store.h"
#include "orvia_one/features/content_list/bloc/genre_detail_screen_host.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "resource/app_text_style.h"
#include "ui_kit/text_styles.h"
#include "ui_kit/theme.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The cache belongs to this object and not to a screen, so screens opened one after another can
// share it.
ContentListScreens::ContentListScreens(QObject *parent)
    : QObject(parent), m_genreFilters(std::make_unique<GenreFilterCache>())
{ }

ContentListScreens::~ContentListScreens() = default;

// `services` refers into m_inputs, so the defaults filled in here reach the hosts made later. A
// listView or cache from the caller wins; without preferences listView stays null. A second call
// that again brings preferences but no listView replaces the store made before, so nothing may
// still be using the old one by then.
void ContentListScreens::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
    ContentAllScreenServices &services = m_inputs.services;
    if (!services.listView && services.preferences) {
        m_listView = std::make_unique<ListViewStore>(*services.preferences);
        services.listView = m_listView.get();
    }
    if (!services.genreFilterCache)
        services.genreFilterCache = m_genreFilters.get();
}

// Both genre screens use the same QML page; createGenreScreen() tells them apart by their
// arguments. The property holds a plain pointer to this object, which must therefore outlive the
// pages.
QHash<QString, UrlRouter::ScreenPage> ContentListScreens::screenPages()
{
    const QVariantMap properties{{u"contentListScreens"_s, QVariant::fromValue<QObject *>(this)}};
    return {{u"ContentAllScreen"_s,
                {u"qrc:/Orvia/Features/ContentList/ContentAllPage.qml"_s, properties}},
        {u"GenreDetailScreen"_s,
            {u"qrc:/Orvia/Features/ContentList/GenreDetailPage.qml"_s, properties}},
        {u"MusicGenreDetailScreen"_s,
            {u"qrc:/Orvia/Features/ContentList/GenreDetailPage.qml"_s, properties}}};
}

IdleWarmUp::Work ContentListScreens::warmUpWork()
{
    // The styles' sizes as QML asks for them; TextStyles scales them as the screens' fonts are.
    const auto scaled = [](qreal size) { return size * TextStyles::DefaultTextScale; };
    const QString folder = u"qrc:/Orvia/Features/ContentList/"_s;
    // ContentAllPage.qml is also named in screenPages(), so a renamed file has to be changed in
    // both places. The weights and sizes need to match what the pages draw, or the prepared fonts
    // are not the ones they ask for.
    return {.files
        = {QUrl(folder + u"ContentAllPage.qml"_s), QUrl(folder + u"ContentAllTogglableBody.qml"_s),
            QUrl(folder + u"ContentAllCardGrid.qml"_s)},
        .fonts = {AppTextStyle::semiBold(scaled(Theme::appBarTitleSize())).font(),
            AppTextStyle::regular(scaled(18)).font(), AppTextStyle::regular(scaled(14)).font(),
            AppTextStyle::bold(scaled(22)).font(), AppTextStyle::medium(scaled(11)).font(),
            AppTextStyle::regular(scaled(12)).font(), AppTextStyle::semiBold(scaled(14)).font()}};
}

// No value means that there is no router, no navigator for the key or no page with it; a page that
// was opened without arguments gives an empty map instead.
std::optional<QVariantMap> ContentListScreens::argumentsOf(int pageKey) const
{
    PageStackNavigator *navigator
        = m_inputs.router ? m_inputs.router->navigatorOf(pageKey) : nullptr;
    if (!navigator)
        return std::nullopt;
    for (const RoutePage &page : navigator->pages()) {
        if (page.key == pageKey)
            return page.screen.arguments;
    }
    return std::nullopt;
}

// The context is looked up when the function is called, not when the screen is made. It captures a
// guarded router pointer and the key but not this object, so a call after the router has gone
// yields an empty context.
std::function<NavigationContext()> ContentListScreens::contextOf(int pageKey) const
{
    return [router = QPointer<PlayerAwareGoRouter>(m_inputs.router), pageKey] {
        return router ? router->contextOf(pageKey) : NavigationContext{};
    };
}

ContentAllScreenHost *ContentListScreens::createScreen(
    QObject *page, const ContentAllRoute &route, int pageKey)
{
    // Checked first because value() would quietly return a default-made source for a variant of
    // another type.
    if (!route.source.canConvert<ContentAllSource>())
        return nullptr;
    ContentAllList list{.title = route.title,
        .source = route.source.value<ContentAllSource>(),
        .providerKey = route.providerKey,
        .showAppTypeFilter = route.showAppTypeFilter};
    return createScreenFor(page, std::move(list), contextOf(pageKey));
}

ContentAllScreenHost *ContentListScreens::createScreenFor(
    QObject *page, ContentAllList list, std::function<NavigationContext()> context)
{
    if (!m_inputs.sources || !m_inputs.services.clock)
        return nullptr;
    // The key is read here, before `list` is moved into the host.
    std::optional<ContentProvider> provider
        = contentProviderForKey(*m_inputs.sources, list.providerKey);
    if (!provider)
        return nullptr;
    auto *host = new ContentAllScreenHost(
        std::move(list), std::move(*provider), m_inputs.services, std::move(context), page);
    // Keeps the JavaScript garbage collector from deleting the host once QML drops its last
    // reference; the page, as its parent, ends its life.
    QQmlEngine::setObjectOwnership(host, QQmlEngine::CppOwnership);
    return host;
}

// A ContentItem under "item" wins and opens the music form. Otherwise basePath decides: {basePath:
// "rock", title: "Rock"} opens the other form, a map with only a title gives null, and a missing
// title becomes an empty text.
GenreDetailScreenHost *ContentListScreens::createGenreScreen(QObject *page, int pageKey)
{
    const std::optional<QVariantMap> arguments = argumentsOf(pageKey);
    if (!arguments)
        return nullptr;
    const QVariant genre = arguments->value(u"item"_s);
    if (genre.canConvert<ContentItem>())
        return createMusicGenreScreenFor(page, genre.value<ContentItem>(), contextOf(pageKey));
    const QString basePath = arguments->value(u"basePath"_s).toString();
    if (basePath.isEmpty())
        return nullptr;
    return createGenreScreenFor(
        page, basePath, arguments->value(u"title"_s).toString(), contextOf(pageKey));
}

GenreDetailScreenHost *ContentListScreens::createGenreScreenFor(
    QObject *page, QString basePath, QString title, std::function<NavigationContext()> context)
{
    // Unlike the music form, this one still makes its host when the source is absent, with an
    // empty provider.
    std::optional<ContentProvider> tidal;
    if (m_inputs.sources && m_inputs.sources->tidal)
        tidal = tidalContentProvider(*m_inputs.sources->tidal);
    const ContentAllScreenServices &services = m_inputs.services;
    auto *host = new GenreDetailScreenHost({.basePath = std::move(basePath),
                                               .title = std::move(title),
                                               .load = m_inputs.genreModules,
                                               .provider = std::move(tidal),
                                               .actions = services.taps.actions,
                                               .navigator = services.taps.navigator,
                                               .marks = services.marks,
                                               .gridColumns = services.gridColumns,
                                               .context = std::move(context),
                                               .cardHoverActions = services.cardHoverActions},
        page);
    QQmlEngine::setObjectOwnership(host, QQmlEngine::CppOwnership);
    return host;
}

GenreDetailScreenHost *ContentListScreens::createMusicGenreScreenFor(
    QObject *page, ContentItem genre, std::function<NavigationContext()> context)
{
    if (!m_inputs.sources || !m_inputs.sources->music || !m_inputs.musicGenreModules)
        return nullptr;
    const ContentProvider music = musicContentProvider(*m_inputs.sources->music);
    const ContentAllScreenServices &services = m_inputs.services;
    // A copy, because `genre` is captured whole by the loader below and must keep its title.
    QString title = genre.title;
    // The host's loader is called with a path, which is ignored here: the captured genre says what
    // to load. Function and genre are captured by value, so loading does not depend on this
    // object. Designated initialisers must follow the order in which the fields are declared.
    auto *host = new GenreDetailScreenHost(
        {.basePath = genre.id,
            .title = std::move(title),
            .load = [load = m_inputs.musicGenreModules, genre](QString) { return load(genre); },
            .provider = music,
            .actions = services.taps.actions,
            .navigator = services.taps.navigator,
            .marks = services.marks,
            .gridColumns = services.gridColumns,
            .context = std::move(context),
            .detailRoute = music.detailRoute(),
            .viewAllRoute = music.viewAllRoute(),
            .viewAllListsItems = true,
            .titleIsText = true,
            .cardHoverActions = services.cardHoverActions},
        page);
    QQmlEngine::setObjectOwnership(host, QQmlEngine::CppOwnership);
    return host;
}

} // namespace orvia

#include "moc_content_list_screens.cpp"
