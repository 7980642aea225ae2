#pragma once

#include <QStringList>

namespace orvia {

// Shows `paths` selected in the desktop's file manager (org.freedesktop.FileManager1's
// ShowItems on the session bus); without that service, or when it refuses, opens the folder of
// the first path. Returns at once.
void revealInFileManager(const QStringList &paths);

} // namespace orvia
