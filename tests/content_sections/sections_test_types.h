#pragma once

#include "models/content_module.h"
#include "orvia_one/shared/content/sections/module_section_rules.h"

#include <QMetaType>

#include <optional>

// The values this area's tables carry.
Q_DECLARE_METATYPE(orvia::ContentModuleLayout)
Q_DECLARE_METATYPE(orvia::ContentSectionBody)
Q_DECLARE_METATYPE(orvia::ContentSectionItems)
Q_DECLARE_METATYPE(std::optional<orvia::ContentSectionRow>)
