#include "core/resource_text.h"

#include "core/logging.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Logging::w(u"No resource "_s + path);
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace orvia
