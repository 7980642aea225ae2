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
    return image.save(QDir(folder).filePath(name + u".png"_s));
}

} // namespace orvia::test
