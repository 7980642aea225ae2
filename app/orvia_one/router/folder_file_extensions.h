#pragma once

#include <QStringList>

namespace orvia {

// The file extensions that the music folder and share browsers handle, in their fixed order.
const QStringList &folderAudioExtensions();
// The file extensions that the video folder and share browsers handle, in their fixed order.
const QStringList &folderVideoExtensions();

} // namespace orvia
