#include "orvia_one/features/remote/bloc/amp_current_status_view.h"

#include "core/detach.h"
#include "orvia_one/router/url_router.h"
#include "usecases/amp_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

void AmpArtworkModel::setArtwork(amp_setting::Artwork artwork)
{
    beginResetModel();
    m_artwork = std::move(artwork);
    endResetModel();
    Q_EMIT artworkChanged();
}

int AmpArtworkModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_artwork.layers.size());
}

QVariant AmpArtworkModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const amp_setting::ArtLayer &layer = m_artwork.layers.at(index.row());
    switch (role) {
    case XRole:
        return layer.x;
    case YRole:
        return layer.y;
    case WidthRole:
        return layer.width;
    case HeightRole:
        return layer.height;
    case ImageRole:
        return layer.image;
    case AngleRole:
        return layer.angle;
    default:
        return {};
    }
}

QHash<int, QByteArray> AmpArtworkModel::roleNames() const
{
    return {{XRole, "layerX"}, {YRole, "layerY"}, {WidthRole, "layerWidth"},
        {HeightRole, "layerHeight"}, {ImageRole, "image"}, {AngleRole, "angle"}};
}

AmpCurrentStatusView::AmpCurrentStatusView(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    using amp_setting::ArtBox;
    const std::pair<QString, ArtBox> boxes[]
        = {{u"preamp"_s, ArtBox::Preamp}, {u"crossover"_s, ArtBox::Crossover},
            {u"phono"_s, ArtBox::Phono}, {u"mmmc"_s, ArtBox::Mmmc}, {u"pure"_s, ArtBox::Pure},
            {u"btl"_s, ArtBox::Btl}, {u"speaker"_s, ArtBox::Speaker}, {u"dimmer"_s, ArtBox::Dimmer},
            {u"subsonic"_s, ArtBox::Subsonic}, {u"attenuator"_s, ArtBox::Attenuator},
            {u"tb290Preamp"_s, ArtBox::Tb290Preamp}, {u"tb290Dimmer"_s, ArtBox::Tb290Dimmer}};
    for (const auto &[name, box] : boxes)
        m_artworks.insert(name, {box, new AmpArtworkModel(this)});
    if (m_inputs.ampAll.metaType() == QMetaType::fromType<AmpAllData>())
        show(m_inputs.ampAll.value<AmpAllData>());
    detach(checkCurrentStatus(), u"ampStatus.check"_s);
}

void AmpCurrentStatusView::show(std::optional<AmpAllData> status)
{
    m_status = std::move(status);
    m_pictures = amp_setting::panelPictures(m_status.value_or(AmpAllData{}));
    for (const auto &[box, model] : std::as_const(m_artworks))
        model->setArtwork(amp_setting::artwork(box, m_pictures));
}

AmpArtworkModel *AmpCurrentStatusView::artwork(const QString &name) const
{
    const auto found = m_artworks.constFind(name);
    return found == m_artworks.constEnd() ? nullptr : found->second;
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
