#include "orvia_one/features/kugou/bloc/kugou_tab_metrics.h"

#include "moc_kugou_tab_metrics.cpp"
