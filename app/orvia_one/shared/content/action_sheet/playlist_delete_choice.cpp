#include "orvia_one/shared/content/action_sheet/playlist_delete_choice.h"

#include "moc_playlist_delete_choice.cpp"
