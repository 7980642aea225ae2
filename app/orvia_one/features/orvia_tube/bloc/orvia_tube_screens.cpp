#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"

#include "core/clock.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_bloc.h"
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
    return {{u"ZiruzIruzChannelDetailScreen"_s,
        {u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzChannelDetailPage.qml"_s,
            {{u"orviaTubeScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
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
