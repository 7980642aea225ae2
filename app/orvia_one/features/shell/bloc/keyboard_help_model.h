#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QStringList>

namespace orvia {

// One shortcut of the help window: its title and description keys, and its key caps on
// Windows and Linux and on macOS (the labels shown as they stand).
struct KeyboardHelpItem
{
    QString sectionKey;
    QString titleKey;
    QString descriptionKey;
    QStringList windowsLinuxKeys;
    QStringList macKeys;
};

// The help window's shortcuts, in section order: four of playback, three of navigation, two of
// volume. Refresh and zoom keys are not listed.
class KeyboardHelpModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        SectionKeyRole = Qt::UserRole + 1,
        TitleKeyRole,
        DescriptionKeyRole,
        WindowsLinuxKeysRole,
        WindowsLinuxNoteRole,
        MacKeysRole,
        MacNoteRole,
        // The Windows and Linux keys as one text ("Ctrl+Space"), for a screen reader.
        WindowsLinuxKeysTextRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] static const QList<KeyboardHelpItem> &items();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace orvia
