#include "orvia_one/features/device_search/bloc/device_screens_trace.h"

#include <QDebug>

namespace orvia {

void deviceScreensTrace(const QString &line)
{
    qDebug().noquote() << line;
}

} // namespace orvia
