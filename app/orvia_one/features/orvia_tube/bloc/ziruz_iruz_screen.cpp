/*
 * Assembles the tabs of the video screen, decides whether the user sees a spinner, the genre
 * onboarding or the tabs, and starts a tab's load when it is tapped. The shell gets its parts from
 * OrviaTubeScreens and does without those that come back null. The genre holder's state drives the
 * mode, while a tap moves the current tab, the shared tab index and the load rule in that order.
 * The screen object marks the service active for as long as it lives and creates the shells.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_screen.h"

#include "core/detach.h"
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_choice.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_blocs.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_views.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_cookie_store.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_surface.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/content/current_service_tracker.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The shell

ZiruzIruzShell::ZiruzIruzShell(OrviaTubeScreens &screens, QObject *parent)
    : QObject(parent), m_tabIndex(new TabIndexBloc(this))
{
    // Made first, because both genre choices and the web tabs are given this holder.
    m_genres = screens.createGenreBloc(this);
    if (m_genres) {
        m_onboarding
            = screens.createGenreChoice(this, *m_genres, ZiruzIruzGenreChoice::Mode::onboarding);
        m_myGenres
            = screens.createGenreChoice(this, *m_genres, ZiruzIruzGenreChoice::Mode::selection);
        // mode() is computed from the genre state, not stored, so each state change is passed on
        // as a possible mode change.
        connect(m_genres, &BlocBase::stateChanged, this, &ZiruzIruzShell::modeChanged);
        connect(m_genres, &BlocBase::stateChanged, this, &ZiruzIruzShell::shownTabChanged);
        m_genres->add(ZiruzIruzGenreFetchEvent{});
    }
    m_home = screens.createWebTab(this, Home);
    m_explore = screens.createWebTab(this, Explore);
    for (ZiruzIruzWebSurface *surface : {m_home, m_explore}) {
        if (surface)
            surface->setGenreBloc(m_genres);
    }
    m_youtube = screens.createYoutubeTab(this);
    m_classic = screens.createClassicTab(this);
    // Evaluated at each call, so it follows later tab switches. It captures the shell and must not
    // be called once the shell is gone.
    if (m_classic)
        m_classic->setShownCheck([this] { return shownTab() == Classic; });
    m_subscribe = screens.createSubscribeTab(this);
    m_my = screens.createMyTab(this);
    // The index is a child of the shell; this mark keeps the QML engine from garbage-collecting
    // it.
    QQmlEngine::setObjectOwnership(m_tabIndex, QQmlEngine::CppOwnership);
}

ZiruzIruzShell::~ZiruzIruzShell()
{
    // Closed here while it still exists: QObject deletes its children only after this body has
    // run.
    m_tabIndex->close();
}

int ZiruzIruzShell::mode() const
{
    if (!m_genres)
        return Tabs;
    const ZiruzIruzGenreState &state = m_genres->state();
    using Phase = ZiruzIruzGenreState::Phase;
    if (state.phase == Phase::initial || state.phase == Phase::loading)
        return Loading;
    // Needs the loaded phase: while the first picks are being saved `preferred` is still empty,
    // yet the tabs already show. An empty genre list, as after a failed first load, also leads to
    // the tabs, since there would be nothing to pick.
    if (state.isLoaded() && state.preferred.isEmpty() && !state.genres.isEmpty())
        return Onboarding;
    return Tabs;
}

QStringList ZiruzIruzShell::tabKeys()
{
    return {u"orvia_tube_tab_home"_s, u"tab_youtube"_s, u"tab_classic"_s, u"tab_explore"_s,
        u"orvia_tube_subscribe_title"_s, u"orvia_tube_my"_s};
}

void ZiruzIruzShell::blocToTapTab(int index)
{
    if (index < Home || index > My)
        return;
    // A second tap on the current tab raises the reload count for YouTube; for the others it only
    // gives loadRule() another chance, such as after a failed load.
    if (index == m_currentTab) {
        if (index == Youtube) {
            ++m_reloadCount;
            Q_EMIT reloadCountChanged();
        }
        loadRule(index);
        return;
    }
    m_currentTab = index;
    Q_EMIT currentTabChanged();
    Q_EMIT shownTabChanged();
    if (m_tabIndex->index() != index) {
        m_tabIndex->blocToSelectTab(index);
        loadRule(index);
    }
}

void ZiruzIruzShell::loadRule(int index)
{
    if (index == Classic && m_classic && m_classic->bloc()) {
        using Phase = ZiruzIruzClassicState::Phase;
        // `empty` is a finished answer and is not asked for again; any other phase but `loaded`
        // starts a refresh. Tabs without a branch here load nothing on a tap.
        const Phase phase = m_classic->bloc()->state().phase;
        if (phase != Phase::loaded && phase != Phase::empty)
            detach(m_classic->bloc()->blocToRefresh(), u"ziruzIruz.classicTab"_s);
    } else if (index == Subscribe && m_subscribe && m_subscribe->bloc()) {
        if (m_subscribe->bloc()->state().phase != ZiruzIruzSubscribeState::Phase::loaded)
            detach(m_subscribe->bloc()->blocToFetch(true), u"ziruzIruz.subscribeTab"_s);
    } else if (index == My && m_my && m_my->bloc()) {
        if (!m_my->bloc()->state().loaded)
            detach(m_my->bloc()->blocToFetch(true), u"ziruzIruz.myTab"_s);
    }
}

// The screen

ZiruzIruzScreen::ZiruzIruzScreen(OrviaTubeScreens &screens, Inputs inputs, QObject *parent)
    : QObject(parent), m_screens(screens), m_in(inputs)
{
    if (m_in.services)
        m_in.services->markActive(QString::fromLatin1(ServiceId));
    // Detached because a constructor cannot wait; the screen comes up without the result.
    if (m_in.cookies)
        detach(m_in.cookies->warm(), u"ziruzIruz.cookieWarm"_s);
}

ZiruzIruzScreen::~ZiruzIruzScreen()
{
    if (m_in.services)
        m_in.services->markInactive(QString::fromLatin1(ServiceId));
}

ZiruzIruzShell *ZiruzIruzScreen::createShell(QObject *owner)
{
    // `owner` deletes the shell as its QObject parent. With a null owner the caller must delete
    // it, as QML is told below not to.
    auto *shell = new ZiruzIruzShell(m_screens, owner);
    QQmlEngine::setObjectOwnership(shell, QQmlEngine::CppOwnership);
    return shell;
}

} // namespace orvia

#include "moc_ziruz_iruz_screen.cpp"
