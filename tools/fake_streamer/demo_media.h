#pragma once

#include <QString>

namespace orvia::test {

// Writes the demo's small media folder under `folder`: "Music/<artist>/<album>/" with a few
// short silent WAV tracks and a cover.jpg drawn here, "Videos/Clips/" with folder.jpg beside a
// file without artwork of its own. The demo's Samba share and MiniDLNA server serve it. False,
// with `error` set, when a file cannot be written.
bool writeDemoMedia(const QString &folder, QString *error);

} // namespace orvia::test
