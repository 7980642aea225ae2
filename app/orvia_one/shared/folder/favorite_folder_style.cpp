#include "orvia_one/shared/folder/favorite_folder_style.h"

#include "moc_favorite_folder_style.cpp"
