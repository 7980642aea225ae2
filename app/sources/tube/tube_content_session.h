#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "models/content_item.h"
#include "sources/content_repository.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class NewpipeDioService;
class OrviaPlayerDioService;
class OrviaPlaylistDioService;
class OrviaShareDioService;
class ZiruzIruzMemberDioService;
class ZiruzIruzPlayDioService;

// What the video service's content source reads the streamer and the member with
// (TubeSource::Inputs).
struct TubeContentInputs
{
    using DeviceGetter = std::function<DeviceConnection()>;
    using TextGetter = std::function<std::optional<QString>()>;

    DeviceGetter device;
    TextGetter memberToken;
    BusyController *busy = nullptr;
};

// The services it calls (TubeSource::Services).
struct TubeContentServices
{
    NewpipeDioService &newpipe;
    ZiruzIruzMemberDioService &member;
    OrviaPlaylistDioService &playlist;
    OrviaPlayerDioService &player;
    OrviaShareDioService &share;
    // The streamer's queue of video-service items, reached through the queue sender.
    ZiruzIruzPlayDioService &play;
};

// What every part of the video service's source shares: the streamer, the member's token
// (read on every call) and the services.
class TubeContentSession
{
public:
    TubeContentSession(TubeContentInputs inputs, TubeContentServices services);
    ~TubeContentSession();
    TubeContentSession(const TubeContentSession &) = delete;
    TubeContentSession &operator=(const TubeContentSession &) = delete;

    [[nodiscard]] const TubeContentInputs &in() const { return m_in; }
    [[nodiscard]] const TubeContentServices &services() const { return m_services; }
    // The member token; none when it is absent or empty.
    [[nodiscard]] std::optional<QString> token() const;

private:
    TubeContentInputs m_in;
    TubeContentServices m_services;
};

// The rules the parts share; TubeSource tells their contracts.
namespace tube_content {

[[nodiscard]] ContentPage pageOf(QList<ContentItem> items, std::optional<int> total);

[[nodiscard]] int collectionTotal(const Json &reply, int count, int size, int page);
[[nodiscard]] QString absoluteDeviceImage(const QString &value, const QString &address);
[[nodiscard]] QString playlistApiId(const ContentItem &item);
[[nodiscard]] bool isYoutubePlaylistUrl(const QString &text);
[[nodiscard]] QList<Json> trackItems(const Json &reply);

} // namespace tube_content

} // namespace orvia
