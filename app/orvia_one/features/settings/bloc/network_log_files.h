#pragma once

#include <QAbstractListModel>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

class DeveloperModeController;
class DialogService;
class NetworkLog;
class ToastBloc;

// One hourly log file as the screen lists it; `size` is -1 when its length cannot be read.
struct NetworkLogFile
{
    QString path;
    qint64 size = -1;
    friend bool operator==(const NetworkLogFile &, const NetworkLogFile &) = default;
};

// "log_file_hour_title" with the date and the hour for a name such as
// "network_log_20250102_07.log"; any other file keeps its name.
[[nodiscard]] QString networkLogFileTitle(const QString &path);
// The length in KB with one decimal ("1024.0KB"), in MB from 1024 KB on ("1.0MB"); empty for
// a length that could not be read.
[[nodiscard]] QString networkLogSizeLabel(qint64 bytes);

// The files the screen opens with, oldest first: the log's hourly files, or, when there is none
// and the log holds exchanges in memory, those written as the file of the hour `now` into the
// log's own folder. A folder that cannot be listed gives none. Lengths are read off the UI
// thread.
QCoro::Task<QList<NetworkLogFile>> collectNetworkLogFiles(NetworkLog &log, QDateTime now);

// The files' rows, newest first: title, size label and whether the row is ticked.
class NetworkLogFileModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by NetworkLogFilesView")

public:
    enum Role { PathRole = Qt::UserRole + 1, TitleRole, SizeLabelRole, SelectedRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setFiles(QList<NetworkLogFile> files);
    [[nodiscard]] const QList<NetworkLogFile> &files() const { return m_files; }
    void setSelection(const QSet<QString> &selection);
    // Takes the rows of `paths` away.
    void remove(const QStringList &paths);

private:
    QList<NetworkLogFile> m_files;
    QSet<QString> m_selection;
};

// The network log files screen: the log switch and detail mode (the controller's), the files
// newest first with their selection (the newest ticked at first), deleting one file after its
// confirmation and showing the ticked files in the file manager. The list is the one it was
// opened with; it only shrinks as files are deleted.
class NetworkLogFilesView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by openNetworkLogFiles")

    Q_PROPERTY(orvia::NetworkLogFileModel *files READ files CONSTANT)
    Q_PROPERTY(bool hasFiles READ hasFiles NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    // "deselect_all" when every file is ticked, else "select_all".
    Q_PROPERTY(QString selectionActionKey READ selectionActionKey NOTIFY changed)
    Q_PROPERTY(bool logEnabled READ logEnabled NOTIFY changed)
    Q_PROPERTY(QString detailModeLabel READ detailModeLabel NOTIFY changed)
    // "network_log_mode_" + the mode's number, which the screen translates.
    Q_PROPERTY(QString detailModeKey READ detailModeKey NOTIFY changed)

public:
    struct Inputs
    {
        // Both must outlive the view.
        NetworkLog &log;
        DeveloperModeController &developerMode;
        // Either may be null: no confirmation (nothing is deleted, no mode picked), no toast.
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        // Shows the files (paths, newest first) in the desktop's file manager.
        std::function<void(const QStringList &paths)> revealFiles = {};
    };

    // `files` oldest first, as collected.
    NetworkLogFilesView(Inputs inputs, QList<NetworkLogFile> files, QObject *parent = nullptr);
    ~NetworkLogFilesView() override;

    [[nodiscard]] NetworkLogFileModel *files() const { return m_model; }
    [[nodiscard]] bool hasFiles() const { return !m_model->files().isEmpty(); }
    [[nodiscard]] int selectedCount() const { return int(m_selection.size()); }
    [[nodiscard]] const QSet<QString> &selection() const { return m_selection; }
    [[nodiscard]] QString selectionActionKey() const;
    [[nodiscard]] bool logEnabled() const;
    [[nodiscard]] QString detailModeLabel() const;
    [[nodiscard]] QString detailModeKey() const;

    Q_INVOKABLE void blocToToggleAll();
    Q_INVOKABLE void blocToSetSelected(const QString &path, bool selected);
    Q_INVOKABLE void blocToToggleLog();
    Q_INVOKABLE void blocToPickDetailMode();
    Q_INVOKABLE void blocToDelete(const QString &path);
    // The ticked files, newest first, to the file manager; nothing when none is ticked.
    Q_INVOKABLE void blocToShare();

    QCoro::Task<> pickDetailMode();
    QCoro::Task<> deleteFile(QString path);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(NetworkLogFilesView)

    void selectionChanged();

    Inputs m_inputs;
    NetworkLogFileModel *m_model;
    QSet<QString> m_selection;
};

} // namespace orvia
