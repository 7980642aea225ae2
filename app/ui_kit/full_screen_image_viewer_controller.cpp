#include "ui_kit/full_screen_image_viewer_controller.h"

#include "ui_kit/card_rules.h"

#include <algorithm>

namespace orvia {

FullScreenImageViewerController::FullScreenImageViewerController(QObject *parent) : QObject(parent)
{ }

FullScreenImageViewerController::~FullScreenImageViewerController() = default;

bool FullScreenImageViewerController::open(const QVariantList &candidates, int initialIndex)
{
    const QStringList kept = fullScreenImageUrls(candidates);
    if (kept.isEmpty())
        return false;
    // The pager follows the new pictures first (it starts them at their first page and says
    // so); the index chosen here is set after that.
    m_urls = kept;
    Q_EMIT urlsChanged();
    Q_EMIT arrowsChanged();
    pageTo(std::clamp(initialIndex, 0, int(kept.size()) - 1));
    Q_EMIT opened();
    return true;
}

void FullScreenImageViewerController::pageTo(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT indexChanged();
    Q_EMIT arrowsChanged();
}

int FullScreenImageViewerController::stepTarget(int step) const
{
    const qsizetype target = qsizetype(m_index) + step;
    return target >= 0 && target < m_urls.size() ? int(target) : -1;
}

} // namespace orvia

#include "moc_full_screen_image_viewer_controller.cpp"
