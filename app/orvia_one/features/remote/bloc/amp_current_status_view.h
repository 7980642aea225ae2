#pragma once

#include "orvia_one/features/remote/bloc/amp_setting_maths.h"
#include "services/records/amp_all_data.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class AmpUseCases;
class UrlRouter;

// The layers of one panel artwork, in its design units, and its design size.
class AmpArtworkModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the amplifier status")

    Q_PROPERTY(double designWidth READ designWidth NOTIFY artworkChanged)
    Q_PROPERTY(double designHeight READ designHeight NOTIFY artworkChanged)

public:
    enum Role { XRole = Qt::UserRole + 1, YRole, WidthRole, HeightRole, ImageRole, AngleRole };

    using QAbstractListModel::QAbstractListModel;

    void setArtwork(amp_setting::Artwork artwork);
    [[nodiscard]] const amp_setting::Artwork &artwork() const { return m_artwork; }
    [[nodiscard]] double designWidth() const { return m_artwork.width; }
    [[nodiscard]] double designHeight() const { return m_artwork.height; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void artworkChanged();

private:
    amp_setting::Artwork m_artwork;
};

// The amplifier status ("/remote/amp_setting/status"): the pictures of its switches and knobs
// from the state the opener handed over, shown at once, then from one fresh read of the
// amplifier. A failed read keeps what there was. Made per page by RemoteScreens.
class AmpCurrentStatusView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per page by RemoteScreens")

    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY changed)
    Q_PROPERTY(bool isTb290 READ isTb290 CONSTANT)
    Q_PROPERTY(bool preampOn READ preampOn NOTIFY changed)
    Q_PROPERTY(bool tweeterOn READ tweeterOn NOTIFY changed)
    Q_PROPERTY(bool phonoOn READ phonoOn NOTIFY changed)
    Q_PROPERTY(double bassAngle READ bassAngle NOTIFY changed)
    Q_PROPERTY(double trebleAngle READ trebleAngle NOTIFY changed)
    Q_PROPERTY(QString mmmcImage READ mmmcImage NOTIFY changed)
    Q_PROPERTY(double pureAngle READ pureAngle NOTIFY changed)
    Q_PROPERTY(QString btlImage READ btlImage NOTIFY changed)
    Q_PROPERTY(double speakerAngle READ speakerAngle NOTIFY changed)
    Q_PROPERTY(QString dimmerImage READ dimmerImage NOTIFY changed)
    Q_PROPERTY(QString subsonicImage READ subsonicImage NOTIFY changed)
    Q_PROPERTY(QString attenuatorImage READ attenuatorImage NOTIFY changed)

public:
    struct Inputs
    {
        AmpUseCases *amp = nullptr;
        UrlRouter *router = nullptr;
        QString model = {};
        QString ip = {};
        // An AmpAllData, or anything else for none.
        QVariant ampAll = {};
    };

    explicit AmpCurrentStatusView(Inputs inputs, QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasStatus() const { return m_status.has_value(); }
    [[nodiscard]] bool isTb290() const { return m_inputs.model == u"TB290"; }
    // The pre-amplifier switch: on unless 0 on the full panel, unless 1 on the TB290's.
    [[nodiscard]] bool preampOn() const
    {
        return isTb290() ? m_pictures.tb290PreampOn : m_pictures.preampOn;
    }
    [[nodiscard]] bool tweeterOn() const { return m_pictures.tweeterOn; }
    [[nodiscard]] bool phonoOn() const { return m_pictures.phonoOn; }
    [[nodiscard]] double bassAngle() const { return m_pictures.bassAngle; }
    [[nodiscard]] double trebleAngle() const { return m_pictures.trebleAngle; }
    [[nodiscard]] QString mmmcImage() const { return m_pictures.mmmcImage; }
    [[nodiscard]] double pureAngle() const { return m_pictures.pureAngle; }
    [[nodiscard]] QString btlImage() const { return m_pictures.btlImage; }
    [[nodiscard]] double speakerAngle() const { return m_pictures.speakerAngle; }
    [[nodiscard]] QString dimmerImage() const { return m_pictures.dimmerImage; }
    [[nodiscard]] QString subsonicImage() const { return m_pictures.subsonicImage; }
    [[nodiscard]] QString attenuatorImage() const { return m_pictures.attenuatorImage; }

    // The artwork "preamp", "crossover", "phono", "mmmc", "pure", "btl", "speaker", "dimmer",
    // "subsonic", "attenuator", "tb290Preamp" or "tb290Dimmer"; null for another name.
    Q_INVOKABLE orvia::AmpArtworkModel *artwork(const QString &name) const;

    // The scale of an artwork `designWidth` wide in `available`: never above 1.
    Q_INVOKABLE double artScale(double available, double designWidth) const;
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(AmpCurrentStatusView)

    QCoro::Task<> checkCurrentStatus();
    void show(std::optional<AmpAllData> status);

    Inputs m_inputs;
    std::optional<AmpAllData> m_status;
    amp_setting::AmpPanelPictures m_pictures;
    QHash<QString, std::pair<amp_setting::ArtBox, AmpArtworkModel *>> m_artworks;
    bool m_loading = true;
};

} // namespace orvia
