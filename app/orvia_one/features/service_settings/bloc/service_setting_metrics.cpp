#include "orvia_one/features/service_settings/bloc/service_setting_metrics.h"

#include "moc_service_setting_metrics.cpp"
