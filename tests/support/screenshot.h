#pragma once

#include <QImage>
#include <QString>

namespace orvia::test {

// Saves a grabbed window as "<name>.png" for a person to look at: into ORVIA_SCREENSHOT_DIR
// when it is set, else "orvia-screens" in the temporary folder (made when missing). False when
// the picture could not be written.
bool saveScreenshot(const QImage &image, const QString &name);

} // namespace orvia::test
