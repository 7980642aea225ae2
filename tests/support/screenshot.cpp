#include "screenshot.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

bool saveScreenshot(const QImage &image, const QString &name)
{
    const QString chosen = qEnvironmentVariable("ORVIA_SCREENSHOT_DIR");
    const QString folder = chosen.isEmpty() ? QDir::temp().filePath(u"orvia-screens"_s) : chosen;
    if (!QDir().mkpath(folder))
        return false;
    // zlib's fastest level (Qt's quality 80 for a PNG): the suite writes some eight hundred of
    // these, and at the default level their encoding took half as long again, for files a
    // quarter smaller.
    constexpr int fastestCompression = 80;
    return image.save(QDir(folder).filePath(name + u".png"_s), "png", fastestCompression);
}

} // namespace orvia::test
