/*
 * Holds the opener's virtual destructor, so the interface has one home.
 */
#include "orvia_one/shared/content_actions/library_folder_screen_opener.h"

namespace orvia {

LibraryFolderScreenOpener::~LibraryFolderScreenOpener() = default;

} // namespace orvia
