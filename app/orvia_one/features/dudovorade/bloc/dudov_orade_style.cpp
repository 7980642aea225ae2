#include "orvia_one/features/dudovorade/bloc/dudov_orade_style.h"

#include "moc_dudov_orade_style.cpp"
