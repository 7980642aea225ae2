#pragma once

#include "models/content_item.h"
#include "models/content_module.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_actions/track_progress.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_all_source.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <functional>

namespace orvia {

class ContentAllBloc;
class ContentAllViewController;
class ContentNavigator;
class ServiceLoginGuard;
class PlayCommands;
struct TappedItemPlace;

// What the content list screen does when the user acts on it: a tap on any item opens its
// page, its category or its list, or plays it (through the item's own service when the list
// mixes services); play-all and shuffle load what is missing behind the progress dialog and
// play what the screen shows; a grouped section's view-all and a history month open their
// lists. Each play that goes through content actions makes a holder of its own and closes it
// when the play ends. Taps are not serialised: two quick taps are two plays.
//
// A sign-in check that says no, or a screen that went meanwhile, ends the action without a
// message of the list's own (the check shows its own). Failures of play-all are swallowed.
// The item a QML call hands over: a row's "item" role (a ContentItem) or a card's face (a
// ContentItemFace); none for anything else.
[[nodiscard]] std::optional<ContentItem> contentAllItemOf(const QVariant &value);

class ContentAllTapController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its list's state holder")

public:
    // What the taps use of the app, made once by the composition root; every pointer must
    // outlive the controller.
    struct Services
    {
        // Where the provider of an item's own service is found; null: every item is the list's.
        const ContentSources *sources = nullptr;
        // Opens detail pages and categories; null: nothing opens.
        const ContentNavigator *navigator = nullptr;
        // The streaming services' sign-in check; null: every item passes.
        ServiceLoginGuard *guard = nullptr;
        // The play commands; null: nothing is played through them (the list's own plays still
        // go).
        const PlayCommands *actions = nullptr;
        // Where the track-loading progress of play-all shows; its `isShown` defaults to the
        // controller being alive.
        TrackProgressHost progress = {};
    };

    struct Inputs
    {
        // The screen's list; must outlive the controller.
        ContentAllBloc &bloc;
        // The list's provider: its source, detail route and view-all route.
        ContentProvider provider;
        // The disc the screen shows, for play-all; null: every disc.
        const ContentAllViewController *view = nullptr;
        Services services = {};
        // The screen's place for navigation; empty: nothing opens.
        std::function<NavigationContext()> context = {};
    };

    explicit ContentAllTapController(Inputs inputs, QObject *parent = nullptr);
    ~ContentAllTapController() override;

    // The tap handler of every body (cards, rows, grid cells, category rows, sections).
    QCoro::Task<> tap(ContentItem item);
    // Play-all (`shuffle` off) and shuffle.
    QCoro::Task<> playAllWithProgress(bool shuffle);
    void openSectionViewAll(const ContentModule &module);
    void openHistoryMonth(const ContentItem &item);
    // The play button over a card: once the item's service is signed in, the item is played
    // as a tap in a list would play it, through the list's provider when the item is of the
    // list's own source (or of none), else through its own service's.
    QCoro::Task<> playItem(ContentItem item);

    // `item` is a row's "item" role or a card's face, `module` a section's module.
    Q_INVOKABLE QCoro::QmlTask blocToTap(const QVariant &item);
    Q_INVOKABLE QCoro::QmlTask blocToPlayAll(bool shuffle = false);
    Q_INVOKABLE void blocToOpenSectionViewAll(const orvia::ContentModule &module);
    Q_INVOKABLE void blocToOpenHistoryMonth(const QVariant &item);

private:
    Q_DISABLE_COPY_MOVE(ContentAllTapController)

    [[nodiscard]] NavigationContext navigationContext() const;
    void push(const QString &route, QVariant extra) const;
    void pushViewAll(const ContentAllSource &source, const QString &title) const;
    QCoro::Task<bool> guardItemOrProvider(ContentItem item);
    QCoro::Task<> playSingle(ContentItem item);
    QCoro::Task<> playNative(ContentItem item, QueuePlayMode mode);

    static QCoro::Task<bool> playTapped(ContentProvider provider, const PlayCommands *services,
        ContentItem item, TappedItemPlace place);
    static QCoro::Task<bool> playListThrough(ContentProvider provider, const PlayCommands *services,
        QList<ContentItem> items, bool shuffle);

    Inputs m_inputs;
};

} // namespace orvia
