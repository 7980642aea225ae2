#include "orvia_one/features/folder/bloc/folder_style.h"

#include "moc_folder_style.cpp"
