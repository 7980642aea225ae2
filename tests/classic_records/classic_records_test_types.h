#pragma once

#include "core/json.h"

#include <QMetaType>
#include <QString>

#include <optional>

// Carried in the test tables of this area.
Q_DECLARE_METATYPE(orvia::Json)
Q_DECLARE_METATYPE(std::optional<QString>)
