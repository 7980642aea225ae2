#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

namespace orvia::test {

// The member names of a JSON object in their stored order; none for anything else.
[[nodiscard]] inline QStringList jsonKeys(const Json &object)
{
    QStringList keys;
    if (!object.is_object())
        return keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

} // namespace orvia::test
