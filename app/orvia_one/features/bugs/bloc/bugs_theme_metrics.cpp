#include "orvia_one/features/bugs/bloc/bugs_theme_metrics.h"

#include "moc_bugs_theme_metrics.cpp"
