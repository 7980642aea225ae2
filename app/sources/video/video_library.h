#pragma once

#include "core/device_connection.h"
#include "models/music_library_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class MusicRepository;
struct MusicTrackDTO;
struct VideoAlbumDTO;

// One page of the video library: its albums, the total (absent unless the streamer reports at
// least one) and the streamer's end flag as it came.
struct VideoAlbumPage
{
    QList<VideoAlbum> albums = {};
    std::optional<int> total = {};
    std::optional<int> eof = {};

    friend bool operator==(const VideoAlbumPage &, const VideoAlbumPage &) = default;
};

// The video files the streamer's music database indexes, grouped into video albums: a record
// is one video or, with a playlist marker, a folder whose track ids name its videos.
//
// Every call reads the device getter when it runs. Without a streamer (no music database base)
// the pages answer empty without a request and getVideoTracks answers empty. A failed request
// throws the repository's error.
class VideoLibrary
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;

    // `repository` must outlive the interceptor.
    VideoLibrary(MusicRepository &repository, DeviceGetter device);

    // Newest first.
    [[nodiscard]] QCoro::Task<VideoAlbumPage> getVideoAlbums(int maxCount, int firstIndex);
    // The albums whose `filterType` field matches `filterString` ("filter_option" sent only
    // when given).
    [[nodiscard]] QCoro::Task<VideoAlbumPage> getVideos(QString filterString, QString filterType,
        int maxCount, int firstIndex, std::optional<QString> filterOption = std::nullopt);
    // The video tracks of `ids` as the streamer answers them; empty ids send nothing.
    [[nodiscard]] QCoro::Task<QList<MusicTrack>> getVideoTracks(QStringList ids);

    [[nodiscard]] static VideoAlbum albumFromDto(
        const VideoAlbumDTO &dto, const std::optional<QString> &musicBase);
    [[nodiscard]] static MusicTrack trackFromDto(
        const MusicTrackDTO &dto, const std::optional<QString> &musicBase);

private:
    MusicRepository &m_repository;
    DeviceGetter m_device;
};

} // namespace orvia
