/*
 * Holds the out-of-line destructor and moc output of the page interface.
 */
#include "orvia_one/features/detail/bloc/detail_view_page.h"

namespace orvia {

DetailViewPage::~DetailViewPage() = default;

} // namespace orvia

#include "moc_detail_view_page.cpp"
