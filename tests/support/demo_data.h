#pragma once

#include "core/json.h"

#include <QFile>
#include <QLatin1StringView>

#include <optional>

namespace orvia::test {

// One of the demo's data files in tools/fake_streamer/ ("demo_services.json"), as read; none
// when it cannot be read or is not JSON.
inline std::optional<Json> demoData(QLatin1StringView name)
{
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../tools/fake_streamer/") + name);
    return file.open(QIODevice::ReadOnly) ? parseJson(file.readAll()) : std::nullopt;
}

} // namespace orvia::test
