#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

Q_MOC_INCLUDE("orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_choice.h")
Q_MOC_INCLUDE("orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_views.h")
Q_MOC_INCLUDE("orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h")
Q_MOC_INCLUDE("orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_surface.h")
Q_MOC_INCLUDE("orvia_one/shared/auth/orvia_auth_identity.h")
Q_MOC_INCLUDE("orvia_one/app_state/util/tab_index_bloc.h")

namespace orvia {

class CurrentServiceTracker;
class OrviaAuthIdentity;
class OrviaTubeScreens;
class TabIndexBloc;
class ZiruzIruzClassicTab;
class ZiruzIruzGenreBloc;
class ZiruzIruzGenreChoice;
class ZiruzIruzMyTab;
class ZiruzIruzSubscribeTab;
class ZiruzIruzWebSurface;
class ZiruzIruzYoutubeCookieStore;
class ZiruzIruzYoutubeSurface;

// The video service's screen for one signed-in member, made by the login gate's content:
// the genre holder (a first fetch at once), the onboarding while the member has genres to
// choose from and none chosen, else the six tabs with their state holders. Pages change only
// through the tab bar; re-tapping the video-site tab adds one to its reload counter, and a
// tab that is shown loads its native list when it has none yet.
class ZiruzIruzShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ZiruzIruzScreen")

    // 0: the genres are loading (the spinner), 1: the onboarding, 2: the tabs.
    Q_PROPERTY(int mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QStringList tabKeys READ tabKeys CONSTANT)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(int reloadCount READ reloadCount NOTIFY reloadCountChanged)
    // The tab on screen: the selected one while the tabs show, NoTab while the onboarding or
    // the spinner does (so no web view is made behind them).
    Q_PROPERTY(int shownTab READ shownTab NOTIFY shownTabChanged)
    Q_PROPERTY(orvia::ZiruzIruzGenreChoice *onboarding READ onboarding CONSTANT)
    Q_PROPERTY(orvia::ZiruzIruzGenreChoice *myGenres READ myGenres CONSTANT)
    Q_PROPERTY(orvia::ZiruzIruzWebSurface *home READ home CONSTANT)
    Q_PROPERTY(orvia::ZiruzIruzWebSurface *explore READ explore CONSTANT)
    Q_PROPERTY(orvia::ZiruzIruzYoutubeSurface *youtube READ youtube CONSTANT)
    Q_PROPERTY(orvia::ZiruzIruzClassicTab *classic READ classic CONSTANT)
    Q_PROPERTY(orvia::ZiruzIruzSubscribeTab *subscribe READ subscribe CONSTANT)
    Q_PROPERTY(orvia::ZiruzIruzMyTab *my READ my CONSTANT)
    Q_PROPERTY(orvia::TabIndexBloc *tabIndex READ tabIndex CONSTANT)

public:
    enum Tab { Home = 0, Youtube = 1, Classic = 2, Explore = 3, Subscribe = 4, My = 5, NoTab = 6 };
    enum Mode { Loading = 0, Onboarding = 1, Tabs = 2 };
    Q_ENUM(Mode)

    ZiruzIruzShell(OrviaTubeScreens &screens, QObject *parent = nullptr);
    ~ZiruzIruzShell() override;

    [[nodiscard]] int mode() const;
    [[nodiscard]] static QStringList tabKeys();
    [[nodiscard]] int currentTab() const { return m_currentTab; }
    [[nodiscard]] int reloadCount() const { return m_reloadCount; }
    [[nodiscard]] int shownTab() const { return mode() == Tabs ? m_currentTab : NoTab; }
    [[nodiscard]] ZiruzIruzGenreChoice *onboarding() const { return m_onboarding; }
    [[nodiscard]] ZiruzIruzGenreChoice *myGenres() const { return m_myGenres; }
    [[nodiscard]] ZiruzIruzWebSurface *home() const { return m_home; }
    [[nodiscard]] ZiruzIruzWebSurface *explore() const { return m_explore; }
    [[nodiscard]] ZiruzIruzYoutubeSurface *youtube() const { return m_youtube; }
    [[nodiscard]] ZiruzIruzClassicTab *classic() const { return m_classic; }
    [[nodiscard]] ZiruzIruzSubscribeTab *subscribe() const { return m_subscribe; }
    [[nodiscard]] ZiruzIruzMyTab *my() const { return m_my; }
    [[nodiscard]] TabIndexBloc *tabIndex() const { return m_tabIndex; }
    [[nodiscard]] ZiruzIruzGenreBloc *genres() const { return m_genres; }

    // A tap on the tab bar: another tab is selected; the selected one again is a re-tap.
    Q_INVOKABLE void blocToTapTab(int index);

Q_SIGNALS:
    void modeChanged();
    void currentTabChanged();
    void reloadCountChanged();
    void shownTabChanged();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzShell)

    void loadRule(int index);

    ZiruzIruzGenreBloc *m_genres = nullptr;
    ZiruzIruzGenreChoice *m_onboarding = nullptr;
    ZiruzIruzGenreChoice *m_myGenres = nullptr;
    ZiruzIruzWebSurface *m_home = nullptr;
    ZiruzIruzWebSurface *m_explore = nullptr;
    ZiruzIruzYoutubeSurface *m_youtube = nullptr;
    ZiruzIruzClassicTab *m_classic = nullptr;
    ZiruzIruzSubscribeTab *m_subscribe = nullptr;
    ZiruzIruzMyTab *m_my = nullptr;
    TabIndexBloc *m_tabIndex = nullptr;
    int m_currentTab = Home;
    int m_reloadCount = 0;
};

// The video service's screen (the root of "/orvia_tube" and the hub's copy): marks the video
// service current while it lives, warms the video site's cookies when it opens, and shows
// its shell only to a signed-in member (the login prompt otherwise).
class ZiruzIruzScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OrviaTubeScreens")

    Q_PROPERTY(orvia::OrviaAuthIdentity *identity READ identity CONSTANT)

public:
    static constexpr auto ServiceId = "ZIRUZIRUZ";

    struct Inputs
    {
        CurrentServiceTracker *services = nullptr;
        ZiruzIruzYoutubeCookieStore *cookies = nullptr;
        OrviaAuthIdentity *identity = nullptr;
    };

    ZiruzIruzScreen(OrviaTubeScreens &screens, Inputs inputs, QObject *parent = nullptr);
    ~ZiruzIruzScreen() override;

    [[nodiscard]] OrviaAuthIdentity *identity() const { return m_in.identity; }

    // The shell of the signed-in member, a child of `owner` (the gate's content).
    Q_INVOKABLE orvia::ZiruzIruzShell *createShell(QObject *owner);

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzScreen)

    OrviaTubeScreens &m_screens;
    Inputs m_in;
};

} // namespace orvia
