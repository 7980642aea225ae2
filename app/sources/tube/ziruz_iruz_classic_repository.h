#pragma once

#include "core/lifetime.h"
#include "sources/content_repository.h"

#include <QString>

namespace orvia {

class TubeSource;

// The maker's classical catalogue as a Tidal source reads it, every item it hands out marked
// as an item of the video service: its record's "source" becomes "ZIRUZIRUZ", the previous
// value kept under "_ziruzIruzTagOriginalSource" (an item already marked comes back as it was).
// Artist pictures come unchanged. The catalogue source must outlive it.
class ZiruzIruzSourceTaggedRepository : public ContentRepository, public ClassicEntities
{
public:
    static inline const QString OriginalSourceKey = QStringLiteral("_ziruzIruzTagOriginalSource");

    // `catalogue`: the Tidal source (its classic entities through ClassicEntities).
    explicit ZiruzIruzSourceTaggedRepository(ContentRepository &catalogue);
    ~ZiruzIruzSourceTaggedRepository() override;

    [[nodiscard]] QString providerId() const override;

    [[nodiscard]] QCoro::Task<QList<ContentItem>> classicEntity(QString reference) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;
    // Always from the first result: the catalogue's search at offset 0.
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override;

    // The item marked as the video service's.
    [[nodiscard]] static ContentItem tagged(ContentItem item);
    [[nodiscard]] static QList<ContentItem> tagged(QList<ContentItem> items);

private:
    ContentRepository *m_catalogue;
};

// The classic tab's content source: the tagged catalogue answers what it lists (entities,
// view-all lists, recent plays, artist pictures, the pages of works), and the video service
// answers the rest. An album, playlist or artist opens and plays as the videos a search of the
// video service finds for it (its title without " Playlist", and its artist's name; an artist
// by its name alone), one page only; an artist page shows them as one track-list section.
// Favourites change nothing. Both sources must outlive it.
class ZiruzIruzClassicRepository : public ContentRepository,
                                   public ClassicEntities,
                                   public ProgressPlayable
{
public:
    static constexpr int DefaultLimit = 50;

    ZiruzIruzClassicRepository(ZiruzIruzSourceTaggedRepository &tagged, TubeSource &tube);
    ~ZiruzIruzClassicRepository() override;

    [[nodiscard]] QString providerId() const override;

    [[nodiscard]] QCoro::Task<QList<ContentItem>> classicEntity(QString reference) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override;

    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist) override;
    // The item itself.
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem album) override;
    // The video service's own search.
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item) override;

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;

    // The search text of an item: an artist's title; anything else its title without
    // " Playlist" and its artist's name, joined by one space. Both trimmed.
    [[nodiscard]] static QString searchQuery(const ContentItem &item);
    // The artist name of an item's record ("artist": a list's first entry, a map or a text),
    // else its subtitle.
    [[nodiscard]] static QString artistName(const ContentItem &item);
    // Albums, playlists and artists open and play as videos.
    [[nodiscard]] static bool playsAsVideos(const ContentItem &item);

private:
    [[nodiscard]] QCoro::Task<QList<ContentItem>> videosOf(ContentItem item, int limit);

    ZiruzIruzSourceTaggedRepository *m_tagged;
    TubeSource *m_tube;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
