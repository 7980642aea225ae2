#pragma once

#include "ui_kit/orvia_dialog_request.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

namespace orvia {

template<typename T>
struct VuruzIridoPickerOption
{
    T value;
    QString label;
};

// The open dialogs as DialogHost draws them, oldest first (role "request"): a dialog's row
// comes when it opens and goes when it closes, so that the others keep their views as they
// stand (what is typed or ticked in them, the focus).
class OpenDialogModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by DialogService")

public:
    enum Role { RequestRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<OrviaDialogRequest *> &requests() const { return m_requests; }
    void append(OrviaDialogRequest *request);
    // False when `request` is not open.
    bool remove(OrviaDialogRequest *request);

private:
    QList<OrviaDialogRequest *> m_requests;
};

// Opens the app's modal dialogs and hands their answers back to C++, so a use case can
// `co_await` a dialog. The QML type DialogHost draws the open dialogs (the newest on top)
// above the screens.
//
//     const std::optional<bool> answer = co_await dialogs->showOrviaDialog(
//         {.title = tr("Delete?"), .confirmText = tr("OK"), .cancelText = tr("Cancel")});
class DialogService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(orvia::OpenDialogModel *dialogs READ dialogs CONSTANT)

public:
    explicit DialogService(QObject *parent = nullptr);
    // Open dialogs close as dismissed, so no waiter is left hanging.
    ~DialogService() override;

    // The open dialogs, oldest first.
    [[nodiscard]] OpenDialogModel *dialogs() { return &m_dialogs; }
    [[nodiscard]] int openCount() const { return m_dialogs.rowCount(); }
    [[nodiscard]] OrviaDialogRequest *topDialog() const;

    // True when closed by the confirm button, false by the cancel button, absent when
    // dismissed (barrier, back or escape).
    QCoro::Task<std::optional<bool>> showOrviaDialog(OrviaDialogOptions options);

    // A single choice among `options`; the value chosen when the user confirms, absent when
    // the user cancels or dismisses. Confirming without a tap gives `initialValue`, even when
    // no option holds it (no row then shows selected).
    template<typename T>
    QCoro::Task<std::optional<T>> showVuruzIridoPickerDialog(QString cancelText,
        QString confirmText, T initialValue, QList<VuruzIridoPickerOption<T>> options,
        QString title, bool focusInitialSelection = false);

    // A picker its caller may keep filling while it shows (setOptionLabels, preselect,
    // setOptionPaging, endReached): `labels` first, `initialIndex` shown selected (and scrolled
    // to with `focusInitialSelection`). Await its answer with pickedRow() at once.
    OrviaDialogRequest *openPicker(QString cancelText, QString confirmText, QString title,
        QStringList labels, int initialIndex, bool focusInitialSelection = false);
    // The answer of a picker opened with openPicker(): absent when not confirmed, else the
    // tapped row, -1 when confirmed without a tap.
    static QCoro::Task<std::optional<int>> pickedRow(OrviaDialogRequest *picker);

    // `message` above a single choice among `labels`, the first shown selected when it opens:
    // the index of the row selected when the user confirms, absent when the user cancels or
    // dismisses. Given `unchosen`, no row is selected when it opens, and a confirm before a row
    // is picked runs it (a toast saying what to do) and keeps the dialog open.
    QCoro::Task<std::optional<int>> showChoiceDialog(QString title, QString message,
        QStringList labels, QString confirmText, QString cancelText,
        std::function<void()> unchosen = {});

    // A wait the caller ends itself with close(): a title, the loading picture and a message,
    // no buttons; neither the barrier nor back closes it.
    OrviaDialogRequest *openBusyDialog(const QString &title, const QString &message);

    // The track-collecting progress, with no buttons. The owner updates the counts with
    // setProgress(loaded, total) and closes it with close(); it is gone after that.
    OrviaDialogRequest *openGetTrackDialog(int total, int loaded);
    // A service sync's progress with one confirm button; await finished() or close it.
    OrviaDialogRequest *openSyncProgressDialog(const QString &title, const QString &confirmText,
        const QString &statusText, const QString &headerText, int done, int total);

Q_SIGNALS:
    // A dialog opened or closed.
    void dialogsChanged();

private:
    Q_DISABLE_COPY_MOVE(DialogService)

    // `prepare` fills in the request before QML first sees it.
    OrviaDialogRequest *open(OrviaDialogRequest::Kind kind, OrviaDialogOptions options,
        const std::function<void(OrviaDialogRequest *)> &prepare = {});
    void remove(OrviaDialogRequest *request);
    // The picker's answer: absent when not confirmed, else the picked row, -1 for "no tap".
    QCoro::Task<std::optional<int>> showPicker(QString cancelText, QString confirmText,
        QString title, QStringList labels, int initialIndex, bool focusInitialSelection);
    static QCoro::Task<int> resultOf(std::shared_ptr<OrviaDialogRequest::Outcome> outcome);

    OpenDialogModel m_dialogs;
};

template<typename T>
QCoro::Task<std::optional<T>> DialogService::showVuruzIridoPickerDialog(QString cancelText,
    QString confirmText, T initialValue, QList<VuruzIridoPickerOption<T>> options, QString title,
    bool focusInitialSelection)
{
    QStringList labels;
    int initialIndex = -1;
    for (qsizetype i = 0; i < options.size(); ++i) {
        labels.append(options.at(i).label);
        if (initialIndex < 0 && options.at(i).value == initialValue)
            initialIndex = int(i);
    }
    const std::optional<int> picked
        = co_await showPicker(std::move(cancelText), std::move(confirmText), std::move(title),
            std::move(labels), initialIndex, focusInitialSelection);
    if (!picked)
        co_return std::nullopt;
    if (*picked < 0)
        co_return initialValue;
    co_return options.at(*picked).value;
}

} // namespace orvia
