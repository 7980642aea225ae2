#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QStringList>

namespace orvia {

struct OrviaFmState;

// The six favourite buttons, slot 0 to 5: the stored frequency with one decimal while the
// tuner is on and the slot holds one above 0, else "M" and the slot number plus 1.
class OrviaFmPresetModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the FM screen")

public:
    static constexpr int SlotCount = 6;

    enum Role { SlotRole = Qt::UserRole + 1, LabelRole };
    Q_ENUM(Role)

    explicit OrviaFmPresetModel(QObject *parent = nullptr);

    [[nodiscard]] static QString labelFor(const OrviaFmState &display, int slot);
    // `display`: the state as the screen shows it (tuner off unless loaded).
    void setState(const OrviaFmState &display);
    [[nodiscard]] QString label(int slot) const { return m_labels.value(slot); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QStringList m_labels;
};

} // namespace orvia
