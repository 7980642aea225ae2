#pragma once

#include <QCoroTask>

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace orvia {

class DialogService;
class OrviaDialogRequest;

// Asks where a new picture comes from: the gallery, an address or (when offered) the default
// image. Each option closes the dialog with its answer: "gallery", "url" or "default"; none
// when the user cancels or dismisses it.
class ImageSourceDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through showImageSourceDialog")

public:
    explicit ImageSourceDialog(DialogService &dialogs, QObject *parent = nullptr);
    ~ImageSourceDialog() override;

    QCoro::Task<std::optional<QString>> showImageSourceDialog(bool showDefaultOption = false);

    // An option row was tapped.
    Q_INVOKABLE void choose(const QString &source);

private:
    Q_DISABLE_COPY_MOVE(ImageSourceDialog)

    DialogService &m_dialogs;
    QPointer<OrviaDialogRequest> m_open;
    QString m_choice;
};

} // namespace orvia
