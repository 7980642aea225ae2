#pragma once

#include "orvia_one/features/library/bloc/library_item_list_model.h"
#include "sources/library_folder/library_folder.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

class LibraryFolders;
class ToastBloc;

// The desktop folder edit page: one folder's picture, name (50 characters at most) and first
// 200 items. The folder's record and first page load together when it is made. Moving and
// deleting items go to the cloud at once; the picture and the name only with "done". A move
// the cloud refuses is taken back (or, when other moves came after it, the items are read
// again) and says "folder_move_failed"; a refused delete keeps the items and the selection and
// says "folder_content_delete_failed"; a refused save keeps the page open and says
// "folder_save_failed". Delete and "done" refuse a second start while their request runs.
//
// The page closes with true after a save; the back action closes it with whether anything
// changed (a move, a delete, a picture or a name edit).
class LibraryFolderEditViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LibraryScreens for the folder edit page")

    Q_PROPERTY(orvia::LibraryItemListModel *items READ items CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(int nameLength READ nameLength NOTIFY nameChanged)
    // "<length>/50".
    Q_PROPERTY(QString nameCounter READ nameCounter NOTIFY nameChanged)
    Q_PROPERTY(int thumbnailIndex READ thumbnailIndex NOTIFY changed)
    Q_PROPERTY(QStringList thumbnails READ thumbnails CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool deleting READ isDeleting NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY changed)

public:
    static constexpr int MaximumNameLength = 50;
    static constexpr int ItemPageSize = 200;

    struct Inputs
    {
        // Must outlive the controller.
        const LibraryFolders &folders;
        qint64 folderId = 0;
        // Upper case: "TRACK", "ALBUM", "ARTIST" or "PLAYLIST".
        QString type = {};
        // The name the caller knows.
        QString name = {};
        ToastBloc *toasts = nullptr;
        // Closes the page with its result; may be called once it is gone.
        std::function<void(bool)> close = {};
        // Told of the first change, so that leaving by the shell's own back step (a pop
        // without a result) still counts it.
        std::function<void()> onChanged = {};
    };

    explicit LibraryFolderEditViewController(Inputs inputs, QObject *parent = nullptr);
    ~LibraryFolderEditViewController() override;

    [[nodiscard]] LibraryItemListModel *items() { return &m_rows; }
    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] int nameLength() const { return int(m_name.size()); }
    [[nodiscard]] QString nameCounter() const
    {
        return QString::number(m_name.size()) + u'/' + QString::number(MaximumNameLength);
    }
    [[nodiscard]] int thumbnailIndex() const { return m_thumbnailIndex; }
    [[nodiscard]] static QStringList thumbnails();
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] bool isDeleting() const { return m_deleting; }
    [[nodiscard]] bool hasSelection() const { return !m_selected.isEmpty(); }
    [[nodiscard]] bool hasItems() const { return !m_items.isEmpty(); }
    [[nodiscard]] bool isChanged() const { return m_changed; }
    [[nodiscard]] const QList<ContentItem> &itemList() const { return m_items; }
    [[nodiscard]] const QSet<qint64> &selectedIds() const { return m_selected; }

    // Picture `number` (1 to 20).
    Q_INVOKABLE void chooseThumbnail(int number);
    // Each edit of the name field; the 50th character says "folder_name_max_length".
    Q_INVOKABLE void editName(const QString &text);
    // A tap on row `row`: ticks or unticks its item.
    Q_INVOKABLE void toggle(int row);
    // A row dragged from `from` and dropped at `to` (its place after the move).
    Q_INVOKABLE void reorder(int from, int to);
    Q_INVOKABLE void deleteSelected();
    // "done": saves the trimmed name and the picture.
    Q_INVOKABLE void confirm();
    // The back action.
    Q_INVOKABLE void back();

    QCoro::Task<> load();
    QCoro::Task<> moveAndSend(int from, int to);
    QCoro::Task<> deleteAndApply();
    QCoro::Task<> save();

Q_SIGNALS:
    void nameChanged();
    void changed();

private:
    Q_DISABLE_COPY_MOVE(LibraryFolderEditViewController)

    void setItems(QList<ContentItem> items);
    void updateRows();
    void markChanged();

    Inputs m_in;
    LibraryItemListModel m_rows;
    QString m_name;
    int m_thumbnailIndex = 1;
    bool m_loading = true;
    bool m_saving = false;
    bool m_deleting = false;
    bool m_changed = false;
    QList<ContentItem> m_items;
    QSet<qint64> m_selected;
};

} // namespace orvia
