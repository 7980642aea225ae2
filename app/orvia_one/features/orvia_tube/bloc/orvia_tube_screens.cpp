#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"

#include "core/clock.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_screen.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

void ZiruzIruzTabRefresh::refreshAll() const
{
    if (my)
        my();
    if (classic)
        classic();
    if (subscribe)
        subscribe();
}

OrviaTubeScreens::OrviaTubeScreens(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{ }

OrviaTubeScreens::~OrviaTubeScreens() = default;

QHash<QString, UrlRouter::ScreenPage> OrviaTubeScreens::screenPages()
{
    const QVariantMap properties{{u"orviaTubeScreens"_s, QVariant::fromValue<QObject *>(this)}};
    return {{u"ZiruzIruzChannelDetailScreen"_s,
                {u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzChannelDetailPage.qml"_s, properties}},
        {u"ZiruzIruzWebScreen"_s,
            {u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzWebScreenPage.qml"_s, properties}}};
}

ZiruzIruzWebScreen *OrviaTubeScreens::createWebScreen(QObject *page, int pageKey)
{
    PlayerAwareGoRouter *router = m_in.web.router;
    PageStackNavigator *navigator = router ? router->navigatorOf(pageKey) : nullptr;
    if (!navigator)
        return nullptr;
    for (const RoutePage &routePage : navigator->pages()) {
        if (routePage.key != pageKey)
            continue;
        const QVariantMap &arguments = routePage.screen.arguments;
        auto *screen = new ZiruzIruzWebScreen(m_in.web,
            {.url = arguments.value(u"url"_s).toString(),
                .title = arguments.value(u"title"_s).toString(),
                .fullPage = arguments.value(u"fullPage"_s).toBool(),
                .pageKey = pageKey},
            navigator, page);
        QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
        return screen;
    }
    return nullptr;
}

ZiruzIruzWebSurface *OrviaTubeScreens::createWebTab(QObject *owner, int tabIndex)
{
    QString path;
    if (tabIndex == 0)
        path = u"home"_s;
    else if (tabIndex == 3)
        path = u"explore"_s;
    else
        return nullptr;
    auto *surface = new ZiruzIruzWebSurface(m_in.web,
        {.startUrl = ziruzIruzWebV2Url(m_in.web.webBase, path),
            .tabIndex = tabIndex,
            .keepAlive = true,
            .pageKey = -1},
        nullptr, owner);
    QQmlEngine::setObjectOwnership(surface, QQmlEngine::CppOwnership);
    return surface;
}

ZiruzIruzChannelDetailScreen *OrviaTubeScreens::createChannelScreen(QObject *page, int pageKey)
{
    PlayerAwareGoRouter *router = m_in.channel.router;
    PageStackNavigator *navigator = router ? router->navigatorOf(pageKey) : nullptr;
    if (!navigator)
        return nullptr;
    for (const RoutePage &routePage : navigator->pages()) {
        if (routePage.key == pageKey)
            return createChannelScreenFor(
                page, routePage.screen.arguments.value(u"channelId"_s).toString(), pageKey);
    }
    return nullptr;
}

ZiruzIruzChannelDetailScreen *OrviaTubeScreens::createChannelScreenFor(
    QObject *page, const QString &channelId, int pageKey)
{
    if (!m_in.channel.tube)
        return nullptr;
    auto *screen = new ZiruzIruzChannelDetailScreen(m_in.channel, channelId, pageKey, page);
    QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    return screen;
}

ZiruzIruzGenreBloc *OrviaTubeScreens::createGenreBloc(QObject *owner) const
{
    if (!m_in.channel.tube || !m_in.clock)
        return nullptr;
    return new ZiruzIruzGenreBloc({.tube = *m_in.channel.tube, .clock = *m_in.clock}, owner);
}

ZiruzIruzGenreChoice *OrviaTubeScreens::createGenreChoice(
    QObject *page, ZiruzIruzGenreBloc &bloc, ZiruzIruzGenreChoice::Mode mode)
{
    auto *choice = new ZiruzIruzGenreChoice({.bloc = bloc,
                                                .mode = mode,
                                                .tablet = m_in.tablet,
                                                .toasts = m_in.channel.toasts,
                                                .onApplied = [this] { m_tabRefresh.refreshAll(); }},
        page);
    QQmlEngine::setObjectOwnership(choice, QQmlEngine::CppOwnership);
    return choice;
}

} // namespace orvia

#include "moc_orvia_tube_screens.cpp"
