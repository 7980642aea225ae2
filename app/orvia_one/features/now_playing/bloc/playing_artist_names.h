#pragma once

#include "core/device_connection.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

namespace orvia {

class MusicRepository;

// The names the streamer's media library gives the artists `ids` (id → name), read in one
// request from the music database of `connection`. An artist is known by its artist id, else
// its row index; artists answered without either, or without a name, are left out. No ids, a
// streamer that is not connected and a failed read give none. `library` must outlive the task.
QCoro::Task<QHash<QString, QString>> libraryArtistNames(
    const MusicRepository *library, DeviceConnection connection, QStringList ids);

} // namespace orvia
