#pragma once

#include "models/content_module.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <functional>

Q_MOC_INCLUDE("orvia_one/features/content_list/bloc/content_all_sections.h")
Q_MOC_INCLUDE("orvia_one/features/content_list/bloc/genre_detail_bloc.h")
Q_MOC_INCLUDE("orvia_one/shared/content/cards/content_row_marks.h")
Q_MOC_INCLUDE("ui_kit/grid_columns.h")
Q_MOC_INCLUDE("orvia_one/shared/content/action_sheet/card_hover_actions.h")

namespace orvia {

class CardHoverActions;
class ContentAllSectionsModel;
class ContentNavigator;
class ContentRowMarks;
class GenreDetailBloc;
class GridColumns;
class PlayCommands;
struct ContentItem;
struct ContentModule;

// The page of one genre of Tidal or of the streamer's library: its state holder (loading at once),
// its sections as the page draws them (a view-all only where a section links to its list), and what
// its taps do: a category opens its genre page or playlists, an album, playlist, mix or artist its
// Tidal detail page, anything else is queued as the play-type setting says through the page's Tidal
// content actions. Everything here is a child of the host, which is a child of the page.
class GenreDetailScreenHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for a genre page by ContentListScreens")

    Q_PROPERTY(orvia::GenreDetailBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::ContentAllSectionsModel *sections READ sections CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(orvia::ContentRowMarks *marks READ marks CONSTANT)
    Q_PROPERTY(orvia::GridColumns *gridColumns READ gridColumns CONSTANT)
    Q_PROPERTY(orvia::CardHoverActions *cardHoverActions READ cardHoverActions CONSTANT)

public:
    struct Inputs
    {
        QString basePath;
        // A translation key or the text itself.
        QString title;
        // The genre's sections; throws when they cannot be had.
        std::function<QCoro::Task<QList<ContentModule>>(QString basePath)> load;
        // The Tidal source, whose content actions queue the page's tracks; null: nothing is
        // queued.
        std::optional<ContentProvider> provider = {};
        // Must outlive the host when given.
        const PlayCommands *actions = nullptr;
        const ContentNavigator *navigator = nullptr;
        ContentRowMarks *marks = nullptr;
        GridColumns *gridColumns = nullptr;
        std::function<NavigationContext()> context = {};
        // Where albums, playlists, mixes and artists, and the view-all lists open.
        QString detailRoute = QStringLiteral("/content/detail");
        QString viewAllRoute = QStringLiteral("/content/all");
        // Every section offers its view-all, which lists the section's own items (the device
        // library's genre page); otherwise only a section with a list of its own does.
        bool viewAllListsItems = false;
        // `title` is the genre's own text, shown as it is.
        bool titleIsText = false;
        // What the sections' cards show while the pointer is over them; null: no overlay.
        CardHoverActions *cardHoverActions = nullptr;
    };

    explicit GenreDetailScreenHost(Inputs inputs, QObject *parent = nullptr);
    ~GenreDetailScreenHost() override;

    [[nodiscard]] GenreDetailBloc *bloc() const { return m_bloc; }
    [[nodiscard]] ContentAllSectionsModel *sections() const { return m_sections; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] ContentRowMarks *marks() const { return m_inputs.marks; }
    [[nodiscard]] CardHoverActions *cardHoverActions() const { return m_inputs.cardHoverActions; }
    [[nodiscard]] GridColumns *gridColumns() const { return m_inputs.gridColumns; }

    QCoro::Task<> tap(ContentItem item);
    void openViewAll(const ContentModule &module);

    // `item`: a row's "item" role; `module`: a section's "module" role.
    Q_INVOKABLE QCoro::QmlTask blocToTap(const QVariant &item);
    Q_INVOKABLE void blocToOpenViewAll(const orvia::ContentModule &module);

private:
    Q_DISABLE_COPY_MOVE(GenreDetailScreenHost)

    void push(const QString &route, QVariant extra) const;

    Inputs m_inputs;
    GenreDetailBloc *m_bloc = nullptr;
    ContentAllSectionsModel *m_sections = nullptr;
};

} // namespace orvia
