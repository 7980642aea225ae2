#pragma once

#include "orvia_one/features/home/bloc/social_feed_track_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class ContentMoreSheet;
class PlayCommands;

// What the track card of a shared item plays and opens with, from the composition root.
// Each may be missing: no commands plays nothing, no guard lets every source through, no
// sheet opens no row menu.
struct SocialFeedTrackServices
{
    ContentSources sources = {};
    const PlayCommands *commands = nullptr;
    // The sign-in guard of a source tag (it tells the user itself).
    std::function<QCoro::Task<bool>(QString source)> ensureServiceLoggedIn = {};
    ContentRowMarks *marks = nullptr;
    ContentMoreSheet *itemSheet = nullptr;
};

// The track card of the item a post shares: its first 10 tracks (the shared track itself
// until the source answers), the count in its header and "view_all" when more are there, a
// track tap that plays it under the play-type setting (its own service signed in first), play
// all and shuffled (collected by the holder, sent under the player's one queue play, unplayable
// tracks left out) and the row menus. The card takes no space once it knows there is nothing
// to list. Play buttons do nothing while the first page loads or a play-all runs.
class SocialFeedTrackSection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the post's page")

    Q_PROPERTY(bool shown READ shown NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool playEnabled READ playEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY stateChanged)
    Q_PROPERTY(bool showViewAll READ showViewAll NOTIFY stateChanged)
    Q_PROPERTY(orvia::ContentItemListModel *tracks READ tracks CONSTANT)
    Q_PROPERTY(orvia::ContentRowMarks *marks READ marks CONSTANT)

public:
    static constexpr int ShownTracks = 10;

    struct Inputs
    {
        ContentProvider provider;
        ContentItem item;
        SocialFeedTrackServices services = {};
        // The page's navigation context, asked at each use.
        std::function<NavigationContext()> context = {};
    };

    explicit SocialFeedTrackSection(Inputs inputs, QObject *parent = nullptr);
    // Closes the holder.
    ~SocialFeedTrackSection() override;

    [[nodiscard]] SocialFeedTrackBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] bool shown() const;
    [[nodiscard]] bool loading() const { return m_bloc->state().loading; }
    [[nodiscard]] bool playEnabled() const;
    [[nodiscard]] QString headerText() const;
    [[nodiscard]] bool showViewAll() const;
    [[nodiscard]] ContentItemListModel *tracks() const { return m_tracks.get(); }
    [[nodiscard]] ContentRowMarks *marks() const { return m_in.services.marks; }

    Q_INVOKABLE void playTrack(int row);
    Q_INVOKABLE void playAll(bool shuffle);
    Q_INVOKABLE void openViewAll();
    Q_INVOKABLE void openTrackMore(int row, QPointF anchor);

    // The tasks behind the calls above, for the tests.
    QCoro::Task<> playTrackTask(ContentItem track);
    QCoro::Task<> playAllTask(bool shuffle);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(SocialFeedTrackSection)

    [[nodiscard]] int count() const;
    [[nodiscard]] NavigationContext context() const;
    void follow();

    Inputs m_in;
    std::unique_ptr<SocialFeedTrackBloc> m_bloc;
    std::unique_ptr<ContentItemListModel> m_tracks;
};

} // namespace orvia
