#pragma once

#include "core/device_connection.h"
#include "core/lifetime.h"
#include "models/content_module_slots.h"
#include "sources/content_repository.h"
#include "sources/music/music_meta_info.h"
#include "usecases/queue_sender.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class Clock;
class FolderCoverProbe;
class NewpipeDioService;
class OrviaMusicDioService;
class PlayerRepository;
class UsbMountRoots;
class VideoLibrary;
struct MusicTrack;
struct VideoAlbum;

// One page of a view-all list of the video library.
struct VideoViewAllPage
{
    std::optional<int> eof = {};
    QList<ContentItem> items = {};
    std::optional<int> total = {};

    friend bool operator==(const VideoViewAllPage &, const VideoViewAllPage &) = default;
};

// The streamer's video library as a content source (provider "VIDEO"): its view-all lists,
// video album pages with their covers, the related videos of the video service, playability
// and playing through the streamer's file player.
//
// Lists: "video_albums" (newest first), "video_favorite", "video_genres" (the 31 fixed genres,
// whatever the limit and offset) and "video_genre:<key>"; any other path is empty (eof 1).
//
// Covers: a video shows only a picture the streamer serves (an album-art URL on port 8000, a
// file on port 8080); any other picture is dropped. An item left without one takes the art of
// its first video (one request for a whole page), else its folder's cover image, probed one
// folder after another.
//
// Playing hands the streamer file entries through "/external_usb" in one busy send. After a
// send that starts playing from the new queue (replace, direct add, play from here, clean) the
// streamer is told to seek to the start 350 ms later; that step is best effort. Play fails with
// AppError("no_connected_device") without a streamer and AppError("no_playable_tracks") when
// nothing is left to send. Failed database reads reach the caller of the lists, detail pages
// and play; the cover steps and the related videos answer without what failed.
//
// Everything handed to it must outlive its calls (the root keeps them for the whole run).
class VideoSource final : public ContentRepository, public LibraryPagedViewAll
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;
    // The tracks of a feed item of the maker's cloud, read with the streamer's token: the
    // items and their count.
    using FeedTracks = std::function<QCoro::Task<ContentPage>(ContentItem, std::optional<QString>)>;

    struct Services
    {
        OrviaMusicDioService &music;
        NewpipeDioService &newpipe;
        PlayerRepository &player;
        UsbMountRoots &mountRoots;
        Clock &clock;
    };

    // Without `feedTracks` a feed item's page answers ([], 0).
    VideoSource(BusyController &busy, DeviceGetter device, FolderCoverProbe &folders,
        VideoLibrary &videos, Services services, FeedTracks feedTracks = {});

    [[nodiscard]] QString providerId() const override;

    [[nodiscard]] QCoro::Task<VideoViewAllPage> viewAllPage(
        ContentViewAll link, int limit, int offset);
    // viewAllPage() as a library page.
    [[nodiscard]] QCoro::Task<LibraryViewAllPage> libraryViewAllPage(
        ContentViewAll link, int limit, int offset) override;
    // Default limit 50.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;
    // An album's videos (by its track ids, else by album id), a feed item's tracks (first page
    // only; later pages are empty with the total 1); nothing for other items. Default limit 50.
    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem album) override;
    // The related videos of the video service, searched by the item's title: one pending
    // section, none for an item without a title.
    [[nodiscard]] ContentModuleSlots albumModuleSlots(ContentItem album);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> albumModules(ContentItem album) override;
    [[nodiscard]] QCoro::Task<> watchAlbumModules(
        ContentItem album, ContentModulesListener listener) override;

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    // Play type 15 ("directAdd"); folder entries ("type" "Directory" not marked as a file)
    // are left out.
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;

    // Whether the connected streamer can reach the item's file; true without a streamer, false
    // for an item without a path.
    [[nodiscard]] QCoro::Task<bool> isTrackPlayable(ContentItem item);
    // The items with "_isPlayable" set in their records; unchanged without a streamer.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> annotatePlayability(QList<ContentItem> items);

    // Writes the item's own record with the new tags and the device token (only an album is
    // an album edit here; a cover is sent as given). False without a streamer or when the
    // write fails; never throws.
    [[nodiscard]] QCoro::Task<bool> submitMetaInfoEdit(
        ContentItem item, music_meta_info::MetaInfoEdit edit);
    // The streamer's information about the item's file ("VIDEO"); empty on any failure.
    [[nodiscard]] QCoro::Task<Json> fetchFileInfo(ContentItem item);

private:
    [[nodiscard]] ContentItem withVideoArt(const ContentItem &item) const;
    [[nodiscard]] QCoro::Task<ContentItem> withFolderJpegCover(
        ContentItem item, std::optional<QString> pathHint);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> albumsWithArts(QList<VideoAlbum> albums);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> enrichMissingAlbumImages(
        QList<ContentItem> items);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> enrichMissingFolderJpegs(
        QList<ContentItem> items, QHash<qsizetype, MusicTrack> tracksByIndex);
    [[nodiscard]] QCoro::Task<ContentItem> coverFromFirstVideo(ContentItem album, QString firstId);
    [[nodiscard]] QCoro::Task<QList<Json>> tracksFor(ContentItem item);
    [[nodiscard]] QCoro::Task<> setQueue(QList<Json> entries, int playType);

    DeviceGetter m_device;
    FolderCoverProbe &m_folders;
    VideoLibrary &m_videos;
    Services m_services;
    QueueSender m_queue;
    FeedTracks m_feedTracks;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
