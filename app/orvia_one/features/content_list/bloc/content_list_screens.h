#pragma once

#include "orvia_one/features/content_list/bloc/content_all_screen_host.h"
#include "orvia_one/router/content_all_route.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/content_provider.h"
#include "ui_kit/idle_warm_up.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class GenreDetailScreenHost;
class GenreFilterCache;
class PlayerAwareGoRouter;

// Makes the content list screens for their pages, from what the composition root gave once:
// the view-all list of every branch ("ContentAllScreen", ContentAllPage.qml) and the genre page
// ("GenreDetailScreen", GenreDetailPage.qml; "MusicGenreDetailScreen" for the streamer's library,
// the same page over the genre item of its route). Each page asks once, with its page key, for its
// host; the host reads the page's route (its title, source and provider), is a child of the
// page and goes with it.
class ContentListScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        // The content sources the routes' provider keys name; must outlive the screens.
        const ContentSources *sources = nullptr;
        PlayerAwareGoRouter *router = nullptr;
        ContentAllScreenServices services = {};
        // The Tidal genre's sections, for the genre page (the Tidal source's genreModules).
        std::function<QCoro::Task<QList<ContentModule>>(QString basePath)> genreModules = {};
        // The sections of a genre of the streamer's library, for its genre page
        // (the library source's genreModules).
        std::function<QCoro::Task<QList<ContentModule>>(ContentItem genre)> musicGenreModules = {};
    };

    explicit ContentListScreens(QObject *parent = nullptr);
    ~ContentListScreens() override;

    void setInputs(Inputs inputs);
    // The pages, by their routes' screen names, made with this object as "contentListScreens".
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // What the first list page opened loads beyond a later one, for the app to load while it is
    // idle: the page's files with the bodies most lists draw (a track list is the page's own;
    // the grids and the toggled body come from their files), and the fonts of the bar, the rows
    // and the cards.
    [[nodiscard]] static IdleWarmUp::Work warmUpWork();

    // The host of the list page `pageKey` over its route; null when the route names no list or
    // no provider this build has.
    Q_INVOKABLE orvia::ContentAllScreenHost *createScreen(
        QObject *page, const orvia::ContentAllRoute &route, int pageKey);
    // The host of the genre page `pageKey`, Tidal's or the library's; null when the route names
    // no genre.
    Q_INVOKABLE orvia::GenreDetailScreenHost *createGenreScreen(QObject *page, int pageKey);

    // The same for a route given as it is, placed at `context` (tests and the share intake).
    ContentAllScreenHost *createScreenFor(
        QObject *page, ContentAllList list, std::function<NavigationContext()> context);
    GenreDetailScreenHost *createGenreScreenFor(
        QObject *page, QString basePath, QString title, std::function<NavigationContext()> context);
    GenreDetailScreenHost *createMusicGenreScreenFor(
        QObject *page, ContentItem genre, std::function<NavigationContext()> context);

private:
    Q_DISABLE_COPY_MOVE(ContentListScreens)

    [[nodiscard]] std::optional<QVariantMap> argumentsOf(int pageKey) const;
    [[nodiscard]] std::function<NavigationContext()> contextOf(int pageKey) const;

    Inputs m_inputs;
    std::unique_ptr<ListViewStore> m_listView;
    std::unique_ptr<GenreFilterCache> m_genreFilters;
};

} // namespace orvia
