/*
 * Runs the profile editing form: it keeps the texts, the picked avatar and the gallery, and sends
 * them to the member and auth services. Most blocTo methods start a coroutine through detach(),
 * and a coroutine that needs the screen again after an await first checks a QPointer to it. Name,
 * comment, password and avatar wait for save(), while gallery pictures are uploaded and deleted at
 * once. The flags `saving` and `busy` keep some of these actions from starting while another runs,
 * and each change of them emits stateChanged().
 */
#include "orvia_one/features/home/bloc/edit_profile_screen.h"

#include "core/detach.h"
#include "orvia_one/app_state/util/picture_file.h"
#include "orvia_one/features/home/bloc/edit_profile_rules.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/image_source_dialog.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/member_use_cases.h"
#include "usecases/meta_artwork_download.h"

#include <QPointer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString EditFailed = u"profile_edit_failed"_s;

// Takes the place of a file picker that was not given, so callers have a task to await either way;
// its empty answer reads like a cancelled pick.
QCoro::Task<std::optional<QString>> noPath()
{
    co_return std::nullopt;
}

QCoro::Task<QStringList> noAddresses()
{
    co_return QStringList();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

EditProfileGalleryModel::EditProfileGalleryModel(QStringList images, QObject *parent)
    : QAbstractListModel(parent), m_images(std::move(images))
{ }

int EditProfileGalleryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_images.size());
}

QVariant EditProfileGalleryModel::data(const QModelIndex &index, int role) const
{
    // Turns away an index of another model, one out of range and one with a parent, so at() below
    // gets a valid row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == UrlRole)
        return m_images.at(index.row());
    return {};
}

QHash<int, QByteArray> EditProfileGalleryModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{UrlRole, "url"}};
    return names;
}

void EditProfileGalleryModel::append(const QString &url)
{
    const int row = int(m_images.size());
    beginInsertRows({}, row, row);
    m_images.append(url);
    endInsertRows();
    Q_EMIT countChanged();
}

void EditProfileGalleryModel::removeAll(const QString &url)
{
    bool removed = false;
    // Goes from the last row up, so a removal does not shift the rows still to be looked at:
    // taking "b" out of a, b, b removes row 2, then row 1. Each match has its own begin and end
    // pair, as the matches need not be adjacent.
    for (int row = int(m_images.size()) - 1; row >= 0; --row) {
        if (m_images.at(row) != url)
            continue;
        beginRemoveRows({}, row, row);
        m_images.removeAt(row);
        endRemoveRows();
        removed = true;
    }
    if (removed)
        Q_EMIT countChanged();
}

// The initialisers of m_state and m_gallery read m_in, so the class must declare m_in before them.
// The member's name and comment are clipped here as well, so a longer stored text is already
// shortened when the form opens.
EditProfileScreen::EditProfileScreen(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_state{.name = clipToLimits(m_in.member.name, NameMax),
          .comment = clipToLimits(m_in.member.comment, CommentMax, CommentLines),
          .password = {},
          .profileImage = m_in.member.profileImage,
          .pickedAvatar = std::nullopt,
          .saving = false,
          .busy = false}
    , m_gallery(new EditProfileGalleryModel(m_in.member.images, this))
{ }

EditProfileScreen::~EditProfileScreen()
{
    m_state.password.clear();
}

QString EditProfileScreen::nameCounter() const
{
    return characterCounter(m_state.name, NameMax);
}

QString EditProfileScreen::commentCounter() const
{
    return characterCounter(m_state.comment, CommentMax);
}

QString EditProfileScreen::pickedAvatarSource() const
{
    if (!m_state.pickedAvatar)
        return {};
    // The bytes go inline in a data URL, so the picture can be shown before it has been uploaded
    // and has an address.
    return u"data:image;base64,"_s + QString::fromLatin1(m_state.pickedAvatar->toBase64());
}

void EditProfileScreen::blocToEditName(const QString &text)
{
    takeText(m_state.name, text, clipToLimits(text, NameMax));
}

void EditProfileScreen::blocToEditComment(const QString &text)
{
    takeText(m_state.comment, text, clipToLimits(text, CommentMax, CommentLines));
}

// With a limit of 3 and "abc" kept, typing "abcd" clips to "abc": nothing changes in `kept`, yet
// `typed` differs, so the signal goes out and the field drops the "d".
void EditProfileScreen::takeText(QString &kept, const QString &typed, const QString &clipped)
{
    // Told also when the clipped text equals the one kept, so that a field that went past its
    // limit is set back; a field that shows the kept text already is not told again.
    if (kept == clipped && typed == clipped)
        return;
    kept = clipped;
    Q_EMIT textsChanged();
}

void EditProfileScreen::blocToEditPassword(const QString &text)
{
    // Neither clipped nor signalled, unlike the other two texts.
    m_state.password = text;
}

void EditProfileScreen::blocToSave()
{
    detach(save(), u"profile.save"_s);
}

void EditProfileScreen::blocToCheckNickname()
{
    detach(checkNickname(), u"profile.checkNickname"_s);
}

void EditProfileScreen::blocToPickAvatar()
{
    detach(pickAvatar(), u"profile.pickAvatar"_s);
}

void EditProfileScreen::blocToAddGalleryImage()
{
    detach(pickAndUploadGalleryImage(), u"profile.addGalleryImage"_s);
}

void EditProfileScreen::blocToRemoveGalleryImage(const QString &url)
{
    detach(removeGalleryImage(url), u"profile.removeGalleryImage"_s);
}

void EditProfileScreen::blocToWithdraw()
{
    detach(withdraw(), u"profile.withdraw"_s);
}

void EditProfileScreen::blocToBack()
{
    // An empty result tells this apart from a finished save, which closes with true.
    if (m_in.close)
        m_in.close(std::nullopt);
}

void EditProfileScreen::setBusy(bool busy)
{
    if (m_state.busy == busy)
        return;
    m_state.busy = busy;
    Q_EMIT stateChanged();
}

void EditProfileScreen::setSaving(bool saving)
{
    if (m_state.saving == saving)
        return;
    m_state.saving = saving;
    Q_EMIT stateChanged();
}

void EditProfileScreen::toast(const QString &key)
{
    if (m_in.services.toasts)
        m_in.services.toasts->showKey(key);
}

// Takes translation ids, not finished texts. The strings are passed by value because the coroutine
// uses its own copies. Without a dialog service the answer is no, so an action that needs consent
// does not run.
QCoro::Task<bool> EditProfileScreen::confirm(QString title, QString message)
{
    if (!m_in.services.dialogs)
        co_return false;
    OrviaDialogOptions options{.title = qtTrId(title.toUtf8().constData()),
        .message = qtTrId(message.toUtf8().constData()),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    QCoro::Task<std::optional<bool>> asking
        = m_in.services.dialogs->showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(asking);
    // A dismissed dialog gives an empty optional, which counts as no.
    co_return answer == std::optional<bool>(true);
}

QCoro::Task<> EditProfileScreen::save()
{
    if (m_state.saving || !m_in.services.members)
        co_return;
    // Becomes null when the screen is destroyed. The coroutine can outlive the screen while it
    // waits, so `self` is tested after each await and before any member is touched.
    QPointer self(this);
    QCoro::Task<bool> asking = confirm(u"notice"_s, u"profile_edit_confirm_message"_s);
    const bool confirmed = co_await std::move(asking);
    // `saving` is tested a second time because another save may have been confirmed while this
    // question was open.
    if (!self || !confirmed || m_state.saving)
        co_return;
    setSaving(true);
    // The avatar goes first: if its upload fails, the profile update is not sent and the picked
    // picture stays for another try.
    if (m_state.pickedAvatar) {
        QCoro::Task<std::optional<QString>> uploading
            = m_in.services.members->uploadProfileImage(*m_state.pickedAvatar);
        const std::optional<QString> url = co_await std::move(uploading);
        if (!self)
            co_return;
        if (!url) {
            setSaving(false);
            toast(EditFailed);
            co_return;
        }
        // Stored now: a retry after a failed update does not upload it again.
        m_state.profileImage = *url;
        m_state.pickedAvatar.reset();
        Q_EMIT stateChanged();
    }
    // m_state is read only now, so text edited during the upload is sent too. Name and comment are
    // trimmed for sending but stay as typed in the form, the password is sent as typed, and email,
    // id and share type are passed on as they came in.
    const Member &member = m_in.member;
    QCoro::Task<bool> updating = m_in.services.members->updateProfile(m_state.comment.trimmed(),
        member.email, member.id, m_state.name.trimmed(), m_state.password, member.shareType);
    const bool updated = co_await std::move(updating);
    if (!self)
        co_return;
    setSaving(false);
    if (!updated) {
        toast(EditFailed);
        co_return;
    }
    // The last step, so nothing of the screen is used after the callback, which may lead to its
    // destruction.
    if (m_in.close)
        m_in.close(true);
}

QCoro::Task<> EditProfileScreen::checkNickname()
{
    // A name of spaces only is empty after trimming and asks nothing. It is trimmed as save()
    // does, so the name checked is the name that would be sent.
    const QString name = m_state.name.trimmed();
    if (name.isEmpty() || !m_in.services.auth)
        co_return;
    QPointer self(this);
    QCoro::Task<CloudCodeMessage> checking = m_in.services.auth->blocToCheckNickname(name);
    const CloudCodeMessage answer = co_await std::move(checking);
    if (!self || !m_in.services.toasts)
        co_return;
    const NicknameCheckToast shown = nicknameCheckToast(answer);
    if (!shown.key.isEmpty())
        m_in.services.toasts->showKey(shown.key);
    else if (!shown.message.isEmpty())
        m_in.services.toasts->show(shown.message);
}

QCoro::Task<> EditProfileScreen::pickAvatar()
{
    // Only reads the picture into m_state; save() uploads it. A new pick replaces an earlier one
    // that was not yet saved.
    if (m_state.busy || m_state.saving)
        co_return;
    QPointer self(this);
    QCoro::Task<std::optional<QString>> picking
        = m_in.services.pickFile ? m_in.services.pickFile() : noPath();
    const std::optional<QString> path = co_await std::move(picking);
    if (!self || !path || path->isEmpty())
        co_return;
    QCoro::Task<std::optional<QByteArray>> reading = readPictureFileOffThread(*path);
    std::optional<QByteArray> bytes = co_await std::move(reading);
    if (!self)
        co_return;
    if (!bytes) {
        toast(EditFailed);
        co_return;
    }
    m_state.pickedAvatar = std::move(bytes);
    Q_EMIT stateChanged();
}

QCoro::Task<> EditProfileScreen::pickAndUploadGalleryImage()
{
    if (m_state.busy)
        co_return;
    // Tested before the source is asked for, so a full gallery gets a toast and no dialog.
    if (m_gallery->count() >= GalleryMax) {
        toast(u"profile_edit_photo_title"_s);
        co_return;
    }
    if (!m_in.services.dialogs)
        co_return;
    QPointer self(this);
    // Lives in the coroutine's frame, so it is still there when the answer arrives.
    ImageSourceDialog sources(*m_in.services.dialogs);
    QCoro::Task<std::optional<QString>> asking = sources.showImageSourceDialog();
    const std::optional<QString> source = co_await std::move(asking);
    if (!self || !source)
        co_return;
    if (*source == u"gallery"_s) {
        QCoro::Task<> uploading = uploadGalleryImageFromDevice();
        co_await std::move(uploading);
    } else if (*source == u"url"_s) {
        // The free places left: 7 pictures under a limit of 10 would ask the search for 3. The
        // list that comes back is cut to the same number below, in case it is longer.
        const int room = GalleryMax - m_gallery->count();
        QCoro::Task<QStringList> searching
            = m_in.services.searchImages ? m_in.services.searchImages({}, room) : noAddresses();
        const QStringList urls = co_await std::move(searching);
        if (!self || urls.isEmpty())
            co_return;
        QCoro::Task<> uploading = uploadGalleryImagesFromUrls(urls.mid(0, room));
        co_await std::move(uploading);
    }
}

QCoro::Task<> EditProfileScreen::uploadGalleryImageFromDevice()
{
    // The count is tested again because the source dialog was open since the first test.
    if (m_gallery->count() >= GalleryMax || !m_in.services.members)
        co_return;
    QPointer self(this);
    QCoro::Task<std::optional<QString>> picking
        = m_in.services.pickFile ? m_in.services.pickFile() : noPath();
    const std::optional<QString> path = co_await std::move(picking);
    if (!self || !path || path->isEmpty())
        co_return;
    // Set only once a file is chosen, so the early returns above have no flag to reset. From here
    // on, each way out with the screen still alive must clear it.
    setBusy(true);
    QCoro::Task<std::optional<QByteArray>> reading = readPictureFileOffThread(*path);
    const std::optional<QByteArray> bytes = co_await std::move(reading);
    if (!self)
        co_return;
    if (!bytes) {
        setBusy(false);
        toast(EditFailed);
        co_return;
    }
    QCoro::Task<std::optional<bool>> adding = addToGallery(*bytes);
    const std::optional<bool> added = co_await std::move(adding);
    // An empty `added` means the screen is gone, so there is no flag left to clear and no toast to
    // show.
    if (!self || !added)
        co_return;
    setBusy(false);
    if (!*added)
        toast(EditFailed);
}

// Three answers: true when the picture was uploaded and added, false when the upload failed, empty
// when the screen was destroyed meanwhile. The member service is used without a test, so callers
// must have made sure it is there.
QCoro::Task<std::optional<bool>> EditProfileScreen::addToGallery(QByteArray bytes)
{
    QPointer self(this);
    QCoro::Task<std::optional<QString>> uploading
        = m_in.services.members->uploadGalleryImage(std::move(bytes));
    const std::optional<QString> url = co_await std::move(uploading);
    if (!self)
        co_return std::nullopt;
    // The gallery keeps the address the upload returned, not the bytes.
    if (url)
        m_gallery->append(*url);
    co_return url.has_value();
}

QCoro::Task<> EditProfileScreen::uploadGalleryImagesFromUrls(QStringList urls)
{
    if (!m_in.services.members)
        co_return;
    QPointer self(this);
    // Stays set for the whole batch. A picture that fails does not stop the others: of three
    // addresses with a bad second one, two are added and a single toast follows at the end.
    setBusy(true);
    bool failed = false;
    for (const QString &address : std::as_const(urls)) {
        // Asked for anew for each address. Without a downloader `bytes` stays empty and the
        // address counts as failed.
        SearchedArtworkDownload *download
            = m_in.services.download ? m_in.services.download() : nullptr;
        std::optional<QByteArray> bytes;
        if (download) {
            QCoro::Task<std::optional<QByteArray>> fetching = download->fetch(QUrl(address));
            bytes = co_await std::move(fetching);
            if (!self)
                co_return;
        }
        if (!bytes) {
            failed = true;
            continue;
        }
        QCoro::Task<std::optional<bool>> adding = addToGallery(*bytes);
        const std::optional<bool> added = co_await std::move(adding);
        if (!self || !added)
            co_return;
        failed = failed || !*added;
    }
    setBusy(false);
    if (failed)
        toast(EditFailed);
}

// `url` is taken by value, since the caller's reference may be gone by the time the deletion has
// answered.
QCoro::Task<> EditProfileScreen::removeGalleryImage(QString url)
{
    if (m_state.busy || !m_in.services.members)
        co_return;
    QPointer self(this);
    setBusy(true);
    QCoro::Task<bool> deleting = m_in.services.members->deleteGalleryImage(url);
    const bool deleted = co_await std::move(deleting);
    if (!self)
        co_return;
    setBusy(false);
    // The row goes only after the service has confirmed, so a failed deletion leaves the gallery
    // as it was. Every row with this address is removed.
    if (deleted)
        m_gallery->removeAll(url);
    else
        toast(EditFailed);
}

QCoro::Task<> EditProfileScreen::withdraw()
{
    if (!m_in.services.members)
        co_return;
    QPointer self(this);
    QCoro::Task<bool> asking
        = confirm(u"profile_edit_withdraw"_s, u"profile_edit_withdraw_confirm_message"_s);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    // Set only after the user agreed, so a declined question leaves the state untouched.
    setBusy(true);
    QCoro::Task<bool> deleting = m_in.services.members->deleteAccount();
    const bool deleted = co_await std::move(deleting);
    if (!self)
        co_return;
    setBusy(false);
    // A failed deletion ends here: no logout event is sent and the user stays on the screen.
    if (!deleted) {
        toast(u"profile_edit_withdraw_failed"_s);
        co_return;
    }
    // The logout follows the confirmed deletion and is marked as one, and leaving for the first
    // page comes last, once the screen's members are no longer needed.
    if (m_in.services.auth)
        m_in.services.auth->add(AuthLogoutEvent{.isUserDelete = true});
    toast(u"profile_edit_withdraw_success"_s);
    if (m_in.popToFirst)
        m_in.popToFirst();
}

} // namespace orvia

#include "moc_edit_profile_screen.cpp"
