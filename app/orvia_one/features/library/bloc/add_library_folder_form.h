#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class ToastBloc;

// What the add-folder dialog asks for: one of the 20 pictures (of the set "a", whatever the
// type), the type and the name; the folder is created only after the dialog closed with it.
struct AddLibraryFolderRecord
{
    int imageIndex = 1;
    QString name = {}; // trimmed, not empty
    QString type = {};

    friend bool operator==(const AddLibraryFolderRecord &, const AddLibraryFolderRecord &)
        = default;
};

// The fields of the add-folder dialog: the picture (1 at first), the type ("TRACK" at first)
// and the name (empty, no length limit). Confirming with a blank name says
// "folder_name_placeholder" and keeps the dialog open.
class AddLibraryFolderForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LibraryScreens for the add-folder dialog")

    Q_PROPERTY(QStringList thumbnails READ thumbnails CONSTANT)
    Q_PROPERTY(int thumbnailIndex READ thumbnailIndex NOTIFY changed)
    // The type choices' label keys, in their order.
    Q_PROPERTY(QStringList typeLabelKeys READ typeLabelKeys CONSTANT)
    Q_PROPERTY(int typeIndex READ typeIndex NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)

public:
    explicit AddLibraryFolderForm(ToastBloc *toasts, QObject *parent = nullptr);
    ~AddLibraryFolderForm() override;

    [[nodiscard]] static QStringList thumbnails();
    [[nodiscard]] int thumbnailIndex() const { return m_thumbnailIndex; }
    [[nodiscard]] static QStringList typeLabelKeys();
    [[nodiscard]] int typeIndex() const { return m_typeIndex; }
    [[nodiscard]] QString type() const;
    [[nodiscard]] QString name() const { return m_name; }

    // Picture `number` (1 to 20).
    Q_INVOKABLE void chooseThumbnail(int number);
    // Type choice `index`; one outside the choices is ignored.
    Q_INVOKABLE void chooseType(int index);
    Q_INVOKABLE void editName(const QString &text);

    // The confirm button: true (the dialog closes) with a name that is not blank.
    [[nodiscard]] bool submit();
    // The record to create; none while the name is blank.
    [[nodiscard]] std::optional<AddLibraryFolderRecord> record() const;

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(AddLibraryFolderForm)

    ToastBloc *m_toasts;
    int m_thumbnailIndex = 1;
    int m_typeIndex = 0;
    QString m_name;
};

} // namespace orvia
