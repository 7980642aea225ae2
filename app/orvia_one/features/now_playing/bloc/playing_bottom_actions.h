#pragma once

#include "models/playback_state.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// Which per-track buttons the now-playing screen has at all, by play type. The first four
// upper-case the play type as it is; the heart and more rules trim it first, and an empty
// play type has neither.
[[nodiscard]] bool playingIsLocalVideo(const QString &playType);
[[nodiscard]] bool playingIsVideoPlayType(const QString &playType);
[[nodiscard]] bool playingShowsHdmiButton(const QString &playType);
// Radio stations from the radio lists ("RADIO", "ORVIA_RADIO"), not the FM tuner.
[[nodiscard]] bool isRadioPlayType(const QString &playType);
[[nodiscard]] bool playingSupportsMore(const QString &playType);
[[nodiscard]] bool playingSupportsHeart(const QString &playType);

// One button of the now-playing action bar.
struct PlayingActionButton
{
    enum class Kind { SignalPath, Hdmi, Recognition, RemotePlayView, Ratio, VlcOptions };

    Kind kind = Kind::SignalPath;
    QString asset = {};
    bool enabled = true;
    bool highlighted = false;

    friend bool operator==(const PlayingActionButton &, const PlayingActionButton &) = default;
};

// The bar's own buttons, in order, before the caller's trailing controls. `vlc`: a local video
// plays through the streamer's VLC player; `recognitionShown`: a recognised song is shown.
// Without a connected streamer the bar is empty.
[[nodiscard]] QList<PlayingActionButton> playingBottomActions(
    const PlaybackState &playback, bool connected, bool vlc, bool recognitionShown);

// The bar's buttons for its QML row.
class PlayingActionListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the now-playing tab")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // LabelRole: the translation key of what the button does, which a screen reader reads.
    enum Role { KindRole = Qt::UserRole + 1, AssetRole, EnabledRole, HighlightedRole, LabelRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_buttons.size()); }
    [[nodiscard]] const QList<PlayingActionButton> &buttons() const { return m_buttons; }

    // The bar is a handful of buttons: a changed list is swapped whole.
    void setButtons(QList<PlayingActionButton> buttons);

    // The name QML compares a row's kind with ("signalPath", "hdmi", …).
    [[nodiscard]] static QString kindName(PlayingActionButton::Kind kind);
    [[nodiscard]] static QString labelKey(PlayingActionButton::Kind kind);

Q_SIGNALS:
    void countChanged();

private:
    QList<PlayingActionButton> m_buttons;
};

} // namespace orvia
