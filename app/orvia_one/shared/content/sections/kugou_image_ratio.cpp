/*
 * Holds the card's ratio between pictures and leaves the decision whether a reported size counts
 * to the kugouImageRatio function.
 */
#include "orvia_one/shared/content/sections/kugou_image_ratio.h"

#include "orvia_one/shared/content/sections/kugou_section_rules.h"

namespace orvia {

KugouImageRatio::KugouImageRatio(QObject *parent) : QObject(parent)
{ }

KugouImageRatio::~KugouImageRatio() = default;

void KugouImageRatio::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
}

void KugouImageRatio::pictureLoaded(qreal width, qreal height)
{
    if (m_url.isEmpty())
        return;
    const qreal next = kugouImageRatio(m_ratio, width, height);
    // An ignored size returns the current ratio itself, so the exact comparison is enough to
    // suppress the signal.
    if (next == m_ratio)
        return;
    m_ratio = next;
    Q_EMIT ratioChanged();
}

} // namespace orvia

#include "moc_kugou_image_ratio.cpp"
