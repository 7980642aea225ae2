#pragma once

#include "models/content_item.h"
#include "models/member.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class ContentNavigator;
class DetailBloc;
class DetailViewBase;
class DialogService;
class MemberProfiles;

// What the top of a detail page draws (QML: DetailContainerHeader, DetailArtistHeader, the
// track-count row, the play rows and the Kugou chips, over the screen's `header`), read from
// the page's state and the window's width on every change: the cover or artist picture and its
// size, the title and its size step, the quality badge, the artists, the cloud playlist's owner
// and tags, the release or Kugou meta line, the count with its duration, the sort and view
// controls' labels and which play row shows. A tap on the artists opens the artist (a choice
// first when there are several), one on a tag the playlists with that tag, one on the owner
// the owner's profile. The owner's profile is asked for once, when the owner is first known;
// until it arrives (and when it fails) the row shows the playlist's own owner name and no
// picture. Texts are the page's, shown plain.
class DetailHeaderView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the detail screen")

    Q_PROPERTY(bool wide READ isWide NOTIFY changed)
    Q_PROPERTY(bool artistHeader READ isArtistHeader NOTIFY changed)
    Q_PROPERTY(bool kugouCategory READ isKugouCategory NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int titleSize READ titleSize NOTIFY changed)
    Q_PROPERTY(int titleLines READ titleLines NOTIFY changed)
    Q_PROPERTY(int coverSize READ coverSize NOTIFY changed)
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY changed)
    Q_PROPERTY(bool coverPending READ isCoverPending NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(bool hires READ isHires NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)
    Q_PROPERTY(QString qualityBadge READ qualityBadge NOTIFY changed)
    Q_PROPERTY(QString artistsText READ artistsText NOTIFY changed)
    Q_PROPERTY(bool ownerShown READ isOwnerShown NOTIFY changed)
    Q_PROPERTY(QString ownerName READ ownerName NOTIFY changed)
    Q_PROPERTY(QString ownerAvatar READ ownerAvatar NOTIFY changed)
    Q_PROPERTY(QString shareLabel READ shareLabel NOTIFY changed)
    Q_PROPERTY(QStringList tags READ tags NOTIFY changed)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
    Q_PROPERTY(QString infoLine READ infoLine NOTIFY changed)
    Q_PROPERTY(QString sourceIcon READ sourceIcon NOTIFY changed)
    // A playlist's cover pages through its pictures (DetailCoverImage); any other shows one.
    Q_PROPERTY(bool playlistCover READ isPlaylistCover NOTIFY changed)
    // The cover that pager shows: coverUrl while playlistCover holds, else "" (nothing probed).
    Q_PROPERTY(QString playlistCoverUrl READ playlistCoverUrl NOTIFY changed)
    // What a tap on a one-picture cover opens the viewer on.
    Q_PROPERTY(QStringList coverImages READ coverImages NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString totalDuration READ totalDuration NOTIFY changed)
    Q_PROPERTY(bool kugouForm READ isKugouForm NOTIFY changed)
    Q_PROPERTY(bool showsTrailing READ showsTrailing NOTIFY changed)
    Q_PROPERTY(QString albumTrackSortLabel READ albumTrackSortLabel NOTIFY changed)
    Q_PROPERTY(QString sortIcon READ sortIcon NOTIFY changed)
    Q_PROPERTY(QString videoModeIcon READ videoModeIcon NOTIFY changed)
    Q_PROPERTY(QString kugouAlgorithmLabel READ kugouAlgorithmLabel NOTIFY changed)
    Q_PROPERTY(bool showsKugouArtistChips READ showsKugouArtistChips NOTIFY changed)
    Q_PROPERTY(QStringList kugouArtistChips READ kugouArtistChips NOTIFY changed)
    Q_PROPERTY(bool showsNarrowPlayRow READ showsNarrowPlayRow NOTIFY changed)

public:
    struct Inputs
    {
        // Upper case.
        QString providerId;
        bool musicLibrary = false;
        // The signed-in member, the owner's profile and the member profile pages; null: no
        // member, the row keeps the playlist's own owner name and opens nothing.
        MemberProfiles *profiles = nullptr;
        // Several artists: the choice among them; null: the first one opens.
        DialogService *dialogs = nullptr;
        // Where an artist opens; null or empty: nothing opens.
        const ContentNavigator *navigator = nullptr;
        std::function<NavigationContext()> context = {};
    };

    DetailHeaderView(
        DetailBloc &bloc, DetailViewBase &base, Inputs inputs, QObject *parent = nullptr);
    ~DetailHeaderView() override;

    [[nodiscard]] bool isWide() const;
    [[nodiscard]] bool isArtistHeader() const;
    [[nodiscard]] bool isKugouCategory() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] int titleSize() const;
    [[nodiscard]] int titleLines() const;
    [[nodiscard]] int coverSize() const;
    [[nodiscard]] QString coverUrl() const;
    [[nodiscard]] bool isCoverPending() const;
    [[nodiscard]] QString placeholder() const;
    [[nodiscard]] bool isHires() const;
    [[nodiscard]] QString badge() const;
    [[nodiscard]] QString qualityBadge() const;
    [[nodiscard]] QString artistsText() const;
    [[nodiscard]] bool isOwnerShown() const;
    [[nodiscard]] QString ownerName() const;
    [[nodiscard]] QString ownerAvatar() const;
    [[nodiscard]] QString shareLabel() const;
    [[nodiscard]] QStringList tags() const;
    [[nodiscard]] QString dateLine() const;
    [[nodiscard]] QString infoLine() const;
    [[nodiscard]] QString sourceIcon() const;
    [[nodiscard]] bool isPlaylistCover() const;
    [[nodiscard]] QString playlistCoverUrl() const;
    [[nodiscard]] QStringList coverImages() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString totalDuration() const;
    [[nodiscard]] bool isKugouForm() const;
    [[nodiscard]] bool showsTrailing() const;
    [[nodiscard]] QString albumTrackSortLabel() const;
    [[nodiscard]] QString sortIcon() const;
    [[nodiscard]] QString videoModeIcon() const;
    [[nodiscard]] QString kugouAlgorithmLabel() const;
    [[nodiscard]] bool showsKugouArtistChips() const;
    [[nodiscard]] QStringList kugouArtistChips() const;
    [[nodiscard]] bool showsNarrowPlayRow() const;

    // The window's width, for the wide rules.
    Q_INVOKABLE void setWindowWidth(qreal width);
    // The artists' name line was tapped.
    Q_INVOKABLE QCoro::QmlTask blocToTapArtists();
    // Tag `index` of `tags` was tapped.
    Q_INVOKABLE void blocToOpenTag(int index);
    // The owner row was tapped.
    Q_INVOKABLE void blocToOpenOwner();
    // Opens artist `artistId` named `name` of this page (nothing for an empty id).
    QCoro::Task<> onArtistTap(QString artistId, QString name);

Q_SIGNALS:
    void changed();

protected:
    // Another language: the texts are read again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(DetailHeaderView)

    QCoro::Task<> tapArtists();
    void askOwnerProfile();
    QCoro::Task<> loadOwnerProfile(qint64 ownerId);

    QPointer<DetailBloc> m_bloc;
    DetailViewBase &m_base;
    Inputs m_in;
    qreal m_width = 0;
    // The owner whose profile was asked for, and its answer once it came.
    std::optional<qint64> m_profileOwner;
    std::optional<Member> m_profile;
};

} // namespace orvia
