#pragma once

#include "models/radio_records.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_edit_rules.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class DialogService;
class PlayerAwareGoRouter;
class SearchedArtworkDownload;
class ToastBloc;
class VuruzIridoBloc;
class VuruzIridoCloud;

// What the channel editor is given by the composition root. Each may be missing: that picture
// source, picker or message is then not offered.
struct VuruzIridoChannelEditorServices
{
    DialogService *dialogs = nullptr;
    ToastBloc *toasts = nullptr;
    BusyController *busy = nullptr;
    // The category pickers' source (it reads the member's token).
    VuruzIridoCloud *cloud = nullptr;
    // Fetches a searched picture safely (https, limits, decoded and written anew).
    std::function<SearchedArtworkDownload *()> download = {};
    // A picture file's path chosen by the user (shrunk when large); nothing when cancelled.
    std::function<QCoro::Task<std::optional<QString>>()> pickFile = {};
    // The web image search: the addresses chosen (at most `max`); empty when cancelled.
    std::function<QCoro::Task<QStringList>(QString query, int max)> searchImages = {};
};

// The full-screen editor of one of the member's own VuruzIrido channels (a new one without
// `editing`): picture, name, stream URL, genre, region and language, saved through the
// screen's VuruzIridoBloc, which it shares and does not close. Every wait is followed by a
// check that the page is still open; a late answer changes nothing.
class VuruzIridoChannelEditController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by openVuruzIridoChannelEditScreen")

    Q_PROPERTY(bool isEdit READ isEdit CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY formChanged)
    Q_PROPERTY(QString genreName READ genreName NOTIFY formChanged)
    Q_PROPERTY(QString regionName READ regionName NOTIFY formChanged)
    Q_PROPERTY(QString languageName READ languageName NOTIFY formChanged)
    // What the picture box shows: the new picture, the stored or chosen address, or nothing
    // (the placeholder).
    Q_PROPERTY(QString pictureSource READ pictureSource NOTIFY formChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    struct Inputs
    {
        QPointer<VuruzIridoBloc> bloc;
        std::optional<RadioChannel> editing = {};
        VuruzIridoChannelEditorServices services = {};
        // Closes the page.
        std::function<void()> close = {};
    };

    explicit VuruzIridoChannelEditController(Inputs inputs, QObject *parent = nullptr);
    ~VuruzIridoChannelEditController() override;

    [[nodiscard]] bool isEdit() const { return m_in.editing.has_value(); }
    [[nodiscard]] QString name() const { return m_form.name; }
    void setName(const QString &name);
    [[nodiscard]] QString url() const { return m_form.url; }
    void setUrl(const QString &url);
    [[nodiscard]] QString genreName() const;
    [[nodiscard]] QString regionName() const;
    [[nodiscard]] QString languageName() const;
    [[nodiscard]] QString pictureSource() const;
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] const VuruzIridoChannelForm &form() const { return m_form; }

    // The picture box: gallery, image search or the default picture.
    Q_INVOKABLE QCoro::QmlTask changeImage();
    // A category row: "genre", "region" or "language".
    Q_INVOKABLE QCoro::QmlTask pickCategory(const QString &kind);
    // Done: checks, then saves; true when the editor closed.
    Q_INVOKABLE QCoro::QmlTask submit();
    Q_INVOKABLE void back();

    // What done runs: false when nothing was saved or a save already runs.
    QCoro::Task<bool> save();
    // The three picture sources, also for tests.
    QCoro::Task<> takeGalleryPicture();
    QCoro::Task<> takeSearchedPicture();
    void takeDefaultPicture();

Q_SIGNALS:
    void formChanged();
    void savingChanged();

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoChannelEditController)

    QCoro::Task<> runChangeImage();
    QCoro::Task<> runPickCategory(QString kind);
    void showToast(const QString &key) const;
    void setSaving(bool saving);

    Inputs m_in;
    VuruzIridoChannelForm m_form;
    bool m_saving = false;
};

// Pushes the channel editor for `editing` (none: a new channel) onto the shown branch's
// stack, over `bloc` (the calling screen's, which must outlive the page). `page` is the
// calling page (its "pageKey" names the context). Nothing without a router.
void openVuruzIridoChannelEditScreen(PlayerAwareGoRouter *router, QObject *page,
    VuruzIridoBloc &bloc, std::optional<RadioChannel> editing,
    VuruzIridoChannelEditorServices services);

} // namespace orvia
