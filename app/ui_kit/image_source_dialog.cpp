/*
 * Shows the option dialog and waits for its outcome in a coroutine, while choose() records the
 * picked option and confirms the dialog. m_choice carries the answer between the two.
 */
#include "ui_kit/image_source_dialog.h"

#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ImageSourceDialog::ImageSourceDialog(DialogService &dialogs, QObject *parent)
    : QObject(parent), m_dialogs(dialogs)
{ }

ImageSourceDialog::~ImageSourceDialog() = default;

QCoro::Task<std::optional<QString>> ImageSourceDialog::showImageSourceDialog(bool showDefaultOption)
{
    // The object may be destroyed while the coroutine is suspended, so this guard is tested before
    // any member is read again.
    QPointer self(this);
    m_choice.clear();
    QVariantMap properties{{u"chooser"_s, QVariant::fromValue<QObject *>(this)},
        {u"showDefaultOption"_s, showDefaultOption}};
    OrviaDialogOptions options{.title = qtTrId("feed_image_change_title"),
        .content = QUrl(u"qrc:/Ui/Kit/ImageSourceOptions.qml"_s),
        .contentProperties = std::move(properties),
        .cancelText = qtTrId("cancel")};
    QCoro::Task<std::optional<bool>> showing = m_dialogs.showOrviaDialog(std::move(options));
    // Set before co_await, so that choose() has a request to confirm while the coroutine is
    // suspended.
    m_open = m_dialogs.topDialog();
    const std::optional<bool> closed = co_await std::move(showing);
    if (!self || closed != std::optional<bool>(true) || m_choice.isEmpty())
        co_return std::nullopt;
    co_return std::exchange(m_choice, QString());
}

void ImageSourceDialog::choose(const QString &source)
{
    if (!m_open)
        return;
    // Stored before confirm(), since the resumed coroutine reads it.
    m_choice = source;
    m_open->confirm();
}

} // namespace orvia

#include "moc_image_source_dialog.cpp"
