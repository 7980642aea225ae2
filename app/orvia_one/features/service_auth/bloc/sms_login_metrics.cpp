#include "orvia_one/features/service_auth/bloc/sms_login_metrics.h"

#include "moc_sms_login_metrics.cpp"
