#include "orvia_one/features/remote/bloc/amp_current_status_view.h"

#include "core/detach.h"
#include "orvia_one/router/url_router.h"
#include "usecases/amp_interceptor.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AmpCurrentStatusView::AmpCurrentStatusView(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    if (m_inputs.ampAll.metaType() == QMetaType::fromType<AmpAllData>())
        show(m_inputs.ampAll.value<AmpAllData>());
    detach(checkCurrentStatus(), u"ampStatus.check"_s);
}

void AmpCurrentStatusView::show(std::optional<AmpAllData> status)
{
    m_status = std::move(status);
    m_pictures = amp_setting::panelPictures(m_status.value_or(AmpAllData{}));
}

QCoro::Task<> AmpCurrentStatusView::checkCurrentStatus()
{
    if (m_inputs.ip.isEmpty() || !m_inputs.amp) {
        m_loading = false;
        Q_EMIT changed();
        co_return;
    }
    QPointer<AmpCurrentStatusView> self(this);
    std::optional<AmpAllData> answer;
    try {
        QCoro::Task<std::optional<AmpAllData>> read = m_inputs.amp->fetchAmpAll(m_inputs.ip, true);
        answer = co_await std::move(read);
    } catch (...) {
        answer.reset();
    }
    if (!self)
        co_return;
    if (answer)
        show(std::move(answer));
    m_loading = false;
    Q_EMIT changed();
}

double AmpCurrentStatusView::artScale(double available, double designWidth) const
{
    return amp_setting::artScale(available, designWidth);
}

void AmpCurrentStatusView::close()
{
    if (m_inputs.router)
        m_inputs.router->pop();
}

} // namespace orvia

#include "moc_amp_current_status_view.cpp"
