#pragma once

#include "core/device_connection.h"
#include "models/folder_entry.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class Clock;
class MediaLibraryFolders;
class MockMusicDataSource;
class OrviaMusicDioService;
class OrviaThumbUdp;
class PlayerRepository;

// One page of a storage folder: its entries (filtered by extension) and whether it is the last.
struct FolderListingPage
{
    QList<FolderEntry> entries = {};
    bool isLast = true;

    friend bool operator==(const FolderListingPage &, const FolderListingPage &) = default;
};

// The streamer's saved network shares and the USB devices listed beside them.
struct NetworkFolders
{
    QList<NetworkFolderEntry> shares = {};
    QList<NetworkFolderEntry> usbDevices = {};
    // The entries of the answer past the most that are kept (FolderShares::MaxListedFolders).
    qsizetype omitted = 0;

    friend bool operator==(const NetworkFolders &, const NetworkFolders &) = default;
};

// All must outlive the folder source.
struct FolderSourceServices
{
    OrviaMusicDioService &music;
    MediaLibraryFolders &mediaLibrary;
    OrviaThumbUdp &thumbUdp;
    PlayerRepository &player;
    // The listing shown while no streamer is connected.
    const MockMusicDataSource &demo;
    Clock &clock;
};

// What the parts of the folder source share: the busy sender, the connected streamer as the
// device getter answers it on each call ("no streamer": no control API base) and the services.
struct FolderSourceContext
{
    BusyController &busy;
    std::function<DeviceConnection()> device;
    FolderSourceServices services;

    [[nodiscard]] std::optional<QString> controlBase() const;
    // Throws AppError("no_connected_device") without one.
    [[nodiscard]] QString requireControlBase() const;
    // The connected streamer's address, trimmed; none when there is none.
    [[nodiscard]] std::optional<QString> deviceIp() const;
};

} // namespace orvia
