#include "orvia_one/features/kugou/bloc/kugou_pages_metrics.h"

#include "moc_kugou_pages_metrics.cpp"
