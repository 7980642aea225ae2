#pragma once

// The metatypes of the value types that tests of many areas put in data tables, signal spies
// and variants. Every test unit sees this header first (it is part of the tests' precompiled
// header), so a unity batch never uses one of these types before its declaration: declared
// after a first use, a metatype is a compile error ("specialization after instantiation"),
// and which file of a batch comes first depends on the batching. A type that only one area
// uses stays declared next to that area's tests.

#include "core/json.h"

#include <QMetaType>
#include <QString>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(orvia::Json)
Q_DECLARE_METATYPE(std::optional<orvia::Json>)
