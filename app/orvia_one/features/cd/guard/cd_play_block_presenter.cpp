/*
 * Keeps one visible flag and mirrors it in the suppression registry: present() adds the key and
 * dismiss() removes it. Both return early when the flag already has the wanted value, so adds and
 * removes stay paired.
 */
#include "orvia_one/features/cd/guard/cd_play_block_presenter.h"

#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

CdPlayBlockPresenter::CdPlayBlockPresenter(OverlaySuppressionRegistry *suppression, QObject *parent)
    : QObject(parent), m_suppression(suppression)
{ }

CdPlayBlockPresenter::~CdPlayBlockPresenter() = default;

void CdPlayBlockPresenter::present()
{
    if (m_visible)
        return;
    m_visible = true;
    if (m_suppression)
        m_suppression->add(u"cd_play_dialog"_s);
    // Sent after the flag and the registry are both updated, so a handler sees them agree.
    Q_EMIT changed();
}

void CdPlayBlockPresenter::dismiss()
{
    if (!m_visible)
        return;
    m_visible = false;
    if (m_suppression)
        m_suppression->remove(u"cd_play_dialog"_s);
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_cd_play_block_presenter.cpp"
