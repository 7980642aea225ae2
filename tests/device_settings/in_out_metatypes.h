/*
 * Lets test data tables carry icons and output settings in QVariant.
 */
#pragma once

#include "models/in_out_icon.h"
#include "services/streamer/local_in_out_setting.h"

#include <QMetaType>

Q_DECLARE_METATYPE(orvia::InOutIconItem)
Q_DECLARE_METATYPE(orvia::LocalOutputSetting)
