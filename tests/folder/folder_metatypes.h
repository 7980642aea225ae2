#pragma once

// The folder entry as a value of the area's data tables, declared once for every file that
// puts one in a table (a unity batch cannot hold two declarations).

#include "models/folder_entry.h"

#include <QMetaType>

Q_DECLARE_METATYPE(orvia::NetworkFolderEntry)
