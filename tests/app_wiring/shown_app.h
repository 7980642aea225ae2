#pragma once

#include "core/event_controller.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/content_list/bloc/content_all_screen_host.h"
#include "orvia_one/features/content_list/bloc/content_all_tap_controller.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "qml_screen_fixture.h"
#include "startup/startup_rig.h"

#include <QQuickItem>
#include <QTest>

#include <functional>
#include <memory>

namespace orvia::test {

// The running app on a connected streamer with its two-disc library: the root screen
// (Main.qml) with the app object's root properties, past the start-up check, on home. Its
// grabs are named with `prefix`; `arrange` changes the streamer's state before it starts,
// `arrangeSteps` the start-up's steps (the trust of a fake service, say), `arrangeApp` the
// started root and the app object's inputs before it is made (a fake service's addresses, the
// runner's messenger).
struct ShownApp
{
    using AppArrangement = std::function<void(AppDependencies &, OrviaOneLiteApp::Inputs &)>;

    explicit ShownApp(const QString &prefix,
        const std::function<void(FakeStreamerState &)> &arrange = {},
        const std::function<void(AppStartUp::Steps &, const FakeStreamer &)> &arrangeSteps = {},
        const AppArrangement &arrangeApp = {})
    {
        using namespace Qt::Literals::StringLiterals;
        streamer.state() = FakeStreamerState::withMultiDiscLibrary();
        if (arrange)
            arrange(streamer.state());
        if (!streamer.start())
            return;
        AppStartUp::Steps steps = rig.connectedSteps(streamer);
        if (arrangeSteps)
            arrangeSteps(steps, streamer);
        started = !rig.run(std::move(steps)).hasFailed()
            && rig.settleUntil([this] { return root().connection().isConnected(); });
        if (!started)
            return;
        OrviaOneLiteApp::Inputs inputs = rig.appInputs(&root());
        if (arrangeApp)
            arrangeApp(root(), inputs);
        app = std::make_unique<OrviaOneLiteApp>(inputs);
        screen = std::make_unique<QmlScreenFixture>(prefix, rig.clock);
        if (!screen->load(u"Main.qml"_s, app->rootProperties(), {1200, 760})) {
            started = false;
            return;
        }
        // The start-up check runs out on the test clock, then the shell opens on home.
        QObject *splash = app->rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        started = splash && rig.settleUntil([&] {
            rig.clock.advance(50);
            return splash->property("finished").toBool() && router().location() == u"/home"_s;
        });
    }

    [[nodiscard]] AppDependencies &root() { return *rig.startUp->dependencies(); }
    [[nodiscard]] PlayerAwareGoRouter &router() { return app->router(); }

    // An `arrange` whose streamer's home menu is `codes`, each enabled, in that order.
    [[nodiscard]] static std::function<void(FakeStreamerState &)> withMenu(QStringList codes)
    {
        return [codes](FakeStreamerState &state) {
            state.homeMenu.clear();
            int order = 0;
            for (const QString &code : codes)
                state.homeMenu.append(Json{{"menu", code}, {"status", 1}, {"order", order++}});
        };
    }

    // The account sync's hand-over of the streamer's menu, as at every connect: the rig made
    // the shell after the start-up's own sync, so the side navigation waits for this.
    void announceMenu()
    {
        Json menu = Json::array();
        for (const Json &entry : std::as_const(streamer.state().homeMenu))
            menu.push_back(entry);
        rig.serviceLocator.get<EventController>().publish(
            HomeAccountSyncRequestedEvent{.sameDevice = true, .prefetchedMenu = menu});
    }

    // The window's visible items named `name`, in drawing order.
    [[nodiscard]] QList<QQuickItem *> visibleNamed(const QString &name) const
    {
        QList<QQuickItem *> found;
        QmlScreenFixture::findIn(screen->window.contentItem(), [&](QQuickItem *item) {
            if (item->objectName() == name && item->isVisible())
                found.append(item);
            return false;
        });
        return found;
    }

    // The side navigation's entry labelled `label` (a key, or its text); null when not shown.
    [[nodiscard]] QQuickItem *sideNavEntry(const QString &label) const
    {
        using namespace Qt::Literals::StringLiterals;
        for (QQuickItem *entry : visibleNamed(u"sideNavItem"_s)) {
            if (entry->property("tabName").toString() == label)
                return entry;
        }
        return nullptr;
    }

    void click(QQuickItem *item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width(), item->height()) / 2);
        QTest::mouseClick(&screen->window, Qt::LeftButton, {}, centre.toPoint());
    }

    // The page the shell's stack made for the route on top once it shows `screenName` and the
    // push's transition is over (it runs on the animation timer); null when it does not come.
    [[nodiscard]] QQuickItem *shownPage(
        const QString &screenName, const char *holder = "contentListScreens")
    {
        if (!rig.settleUntil([&] { return router().currentPage().screen.screen == screenName; }))
            return nullptr;
        screen->settle();
        QQuickItem *shown = screen->findWhere([&](QQuickItem *item) {
            return item->property("screen").toString() == screenName
                && item->property(holder).isValid() && item->isVisible();
        });
        if (!shown || shown->property("pageKey").toInt() != router().currentPage().key)
            return nullptr;
        QQuickItem *stack = shown->parentItem();
        while (stack && !stack->inherits("QQuickStackView"))
            stack = stack->parentItem();
        if (!stack || !rig.settleUntil([stack] { return !stack->property("busy").toBool(); }))
            return nullptr;
        return shown;
    }

    // The list page the shell's stack made for the route on top, once it shows its items, and
    // its host.
    [[nodiscard]] ContentAllScreenHost *shownList(QQuickItem **page = nullptr)
    {
        using namespace Qt::Literals::StringLiterals;
        QQuickItem *shown = shownPage(u"ContentAllScreen"_s);
        if (!shown)
            return nullptr;
        if (page)
            *page = shown;
        auto *host = shown->property("host").value<ContentAllScreenHost *>();
        if (!host || !rig.settleUntil([&] {
                return host->bloc()->isLoaded() && host->bloc()->count() > 0;
            }))
            return nullptr;
        screen->settle();
        return host;
    }

    // Plays `album` from the list as its cover's play button does; true once the streamer was
    // asked to play its tracks.
    bool playsOnTheStreamer(ContentAllScreenHost *host, const ContentItem &album)
    {
        using namespace Qt::Literals::StringLiterals;
        const auto sent = streamer.requestsTo(u"/music_song"_s).size();
        QCoro::Task<> playing = host->taps()->playItem(album);
        if (!rig.settleUntil([&] { return streamer.requestsTo(u"/music_song"_s).size() > sent; }))
            return false;
        QCoro::waitFor(std::move(playing));
        const std::optional<Json> body = streamer.requestsTo(u"/music_song"_s).last().json();
        return body && body->contains("music") && !(*body)["music"].empty();
    }

    FakeStreamer streamer;
    StartupRig rig;
    std::unique_ptr<OrviaOneLiteApp> app;
    std::unique_ptr<QmlScreenFixture> screen;
    bool started = false;
};

} // namespace orvia::test
