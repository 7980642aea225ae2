/*
 * Declares the icon item to Qt's meta-type system, so QVariant can hold it.
 */
#pragma once

#include "models/in_out_icon.h"

#include <QMetaType>

Q_DECLARE_METATYPE(orvia::InOutIconItem)
