/*
 * Turns a picked picture into an upload-ready avatar and sends it, with a changed nickname, to the
 * Kugou account. Picking goes from a file chooser through a name check and
 * KugouAvatarImage::prepare on a worker thread, and ends in m_avatar; saving reads m_avatar and
 * m_nickname, runs saveSteps and closes the screen. The long steps are static coroutines that hold
 * the editor by QPointer, since it may be destroyed while they wait, and test the pointer before
 * touching members again.
 */
#include "orvia_one/features/kugou/bloc/kugou_profile_editor.h"

#include "core/detach.h"
#include "core/error_value.h"
#include "core/logging.h"

#include <QCoroFuture>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Notes the chooser's answer before the picker sees it. A free coroutine with arguments by value
// keeps them in its own frame; a lambda coroutine would lose its captures once the lambda object
// is gone.
QCoro::Task<QString> rememberChoice(LegacyGalleryPick::FileChooser chooser,
    ImageFileRequest request, std::shared_ptr<QString> chosen)
{
    QCoro::Task<QString> choosing = chooser(std::move(request));
    QString path = co_await std::move(choosing);
    *chosen = path;
    co_return path;
}

QCoro::Task<QString> noChoice()
{
    co_return QString();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool isKugouAvatarPath(const QString &path)
{
    const QString lower = path.toLower();
    for (const QString &end : {u".jpg"_s, u".jpeg"_s, u".png"_s, u".webp"_s, u".heic"_s}) {
        if (lower.endsWith(end))
            return true;
    }
    return !lower.contains(u'.');
}

// Runs on a worker thread, so it touches no editor state. The cheap checks on file size and header
// come before the decoding, whose memory grows with the pixel count.
std::variant<KugouAvatarImage, KugouAvatarImage::Refusal> KugouAvatarImage::prepare(
    const QString &path, const Limits &limits)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return Refusal::NotAnImage;
    if (info.size() > limits.maxFileBytes)
        return Refusal::TooLarge;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return Refusal::NotAnImage;
    const QSize size = reader.size();
    // Multiplied in 64 bits: 50000 x 50000 is 2.5 billion, past a 32-bit int. With the default
    // limit 8000 x 6000 (48 million) passes and 10000 x 6000 (60 million) is refused.
    if (size.isValid() && qint64(size.width()) * size.height() > limits.maxPixels)
        return Refusal::TooLarge;
    QImage image = reader.read();
    if (image.isNull())
        return Refusal::NotAnImage;
    if (qint64(image.width()) * image.height() > limits.maxPixels)
        return Refusal::TooLarge;
    // Without this test a small image would be enlarged. With a maxSide of 1000, 4000 x 3000
    // becomes 1000 x 750.
    if (std::max(image.width(), image.height()) > limits.maxSide)
        image = image.scaled(
            limits.maxSide, limits.maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const bool alpha = image.hasAlphaChannel();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, alpha ? "PNG" : "JPEG", alpha ? -1 : 90))
        return Refusal::NotAnImage;
    // QTemporaryFile deletes its file when destroyed, so the file lives until the last copy of the
    // returned value lets go of it.
    auto file = std::make_shared<QTemporaryFile>(
        QDir::tempPath() + (alpha ? u"/orvia_avatar_XXXXXX.png"_s : u"/orvia_avatar_XXXXXX.jpg"_s));
    // Permissions are narrowed before the picture is written, and the flush lets a reader who
    // opens the file by name see the bytes.
    if (!file->open() || !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file->write(bytes) != bytes.size() || !file->flush()) {
        Logging::w(u"kugou avatar: the temporary file could not be written"_s);
        return Refusal::NotAnImage;
    }
    return KugouAvatarImage{.file = std::move(file), .bytes = std::move(bytes)};
}

KugouProfileEditor::KugouProfileEditor(Inputs inputs, KugouUser user, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_initialAvatar(user.avatar)
    , m_initialNickname(user.nickname)
    , m_nickname(user.nickname)
{ }

KugouProfileEditor::~KugouProfileEditor()
{
    if (m_dialog)
        m_dialog->safeComplete(QString());
}

QUrl KugouProfileEditor::pickedAvatar() const
{
    return m_avatar ? QUrl::fromLocalFile(m_avatar->file->fileName()) : QUrl();
}

QByteArray KugouProfileEditor::pickedBytes() const
{
    return m_avatar ? m_avatar->bytes : QByteArray();
}

void KugouProfileEditor::blocToEditNickname(const QString &text)
{
    m_nickname = text;
}

void KugouProfileEditor::blocToPickAvatar()
{
    detach(pickAvatar(), u"kugou.profile.pick"_s);
}

void KugouProfileEditor::blocToSave()
{
    detach(save(), u"kugou.profile.save"_s);
}

void KugouProfileEditor::blocToFileChosen(const QUrl &file)
{
    // An answer nobody asked for is dropped. An address that is not a local file counts as a
    // cancel, passed on as an empty path.
    if (m_dialog)
        m_dialog->safeComplete(file.isLocalFile() ? file.toLocalFile() : QString());
}

QCoro::Task<> KugouProfileEditor::pickAvatar()
{
    return pickIn(QPointer(this));
}

QCoro::Task<> KugouProfileEditor::save()
{
    return saveIn(QPointer(this));
}

QCoro::Task<QString> KugouProfileEditor::chooseWithScreen(ImageFileRequest request)
{
    QStringList patterns;
    for (const QString &extension : request.extensions)
        patterns.append(u"*."_s + extension);
    m_dialog.emplace();
    // The completer is in place before the signal goes out, so a slot that answers at once finds
    // it.
    const Completer<QString> dialog = *m_dialog;
    Q_EMIT fileRequested({request.typeGroup + u" ("_s + patterns.join(u' ') + u")"_s});
    return dialog.future();
}

// A QCoro task starts running when it is called, so `self` is still set up to the first co_await;
// after that it must be tested.
QCoro::Task<> KugouProfileEditor::pickIn(QPointer<KugouProfileEditor> self)
{
    if (self->m_saving || self->m_picking || !self->m_inputs.clock)
        co_return;
    self->m_picking = true;
    // What the member chose, so that a shrunk copy the picker made can be told apart and
    // removed once read.
    auto chosen = std::make_shared<QString>();
    LegacyGalleryPick::FileChooser chooser = self->m_inputs.chooser;
    if (!chooser) {
        chooser = [self](ImageFileRequest request) {
            return self ? self->chooseWithScreen(std::move(request)) : noChoice();
        };
    }
    LegacyGalleryPick::FileChooser remembering = [chooser, chosen](ImageFileRequest request) {
        return rememberChoice(chooser, std::move(request), chosen);
    };
    QCoro::Task<std::optional<QString>> picking
        = LegacyGalleryPick::pickOne(self->m_inputs.clock, remembering);
    const std::optional<QString> path = co_await std::move(picking);
    // A returned path unlike the chosen one is the picker's copy and may be deleted; an equal path
    // is the member's own file and must stay. Choosing /a/p.jpg and getting /tmp/q.jpg sets the
    // flag.
    const bool shrunkCopy = path && !chosen->isEmpty() && *path != *chosen;
    if (!self) {
        if (shrunkCopy)
            QFile::remove(*path);
        co_return;
    }
    self->m_picking = false;
    if (!path)
        co_return;
    using Prepared = std::variant<KugouAvatarImage, KugouAvatarImage::Refusal>;
    std::optional<Prepared> prepared;
    if (isKugouAvatarPath(*path)) {
        // Read, scaled and encoded on a worker: a large picture would hold the window.
        QFuture<Prepared> preparing
            = QtConcurrent::run(&KugouAvatarImage::prepare, *path, self->m_inputs.limits);
        prepared = co_await preparing;
    }
    // The worker has finished reading by now. The copy goes before the test of `self`, so it is
    // not left behind when the editor is gone.
    if (shrunkCopy)
        QFile::remove(*path);
    if (!self)
        co_return;
    if (!prepared || std::holds_alternative<KugouAvatarImage::Refusal>(*prepared)) {
        const bool tooLarge = prepared
            && std::get<KugouAvatarImage::Refusal>(*prepared)
                == KugouAvatarImage::Refusal::TooLarge;
        if (self->m_inputs.toastKey)
            self->m_inputs.toastKey(
                tooLarge ? u"kugou_avatar_too_large"_s : u"kugou_avatar_image_only"_s);
        co_return;
    }
    self->m_avatar = std::get<KugouAvatarImage>(std::move(*prepared));
    Q_EMIT self->changed();
}

QCoro::Task<> KugouProfileEditor::saveIn(QPointer<KugouProfileEditor> self)
{
    if (self->m_saving)
        co_return;
    const Inputs &in = self->m_inputs;
    const QString base
        = in.services ? in.services->controlApiBase().value_or(QString()) : QString();
    // Compared after trimming: " Star " against an initial "Star" is no change, and an emptied
    // field sends no name.
    const QString nickname = self->m_nickname.trimmed();
    std::optional<QString> picture;
    if (self->m_avatar)
        picture = QString::fromLatin1(self->m_avatar->bytes.toBase64());
    std::optional<QString> newNickname;
    if (!nickname.isEmpty() && nickname != self->m_initialNickname)
        newNickname = nickname;
    if (!picture && !newNickname) {
        if (in.close) {
            // Called through a copy, as closing may destroy the editor and the function stored in
            // it.
            const std::function<void(bool)> close = in.close;
            close(false);
        }
        co_return;
    }
    // Set before the first wait, so a second "done" meanwhile returns at the top.
    self->m_saving = true;
    Q_EMIT self->changed();
    std::exception_ptr failure;
    try {
        if (in.services) {
            QCoro::Task<> running = in.services->underBusy([self, base, picture, newNickname] {
                return saveSteps(self, base, picture, newNickname);
            });
            co_await std::move(running);
        } else {
            QCoro::Task<> running = saveSteps(self, base, picture, newNickname);
            co_await std::move(running);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        self->toastFailure(failure);
    } else if (self->m_inputs.close) {
        const std::function<void(bool)> close = self->m_inputs.close;
        // Cleared before closing, because the members may be gone once close(true) returns.
        self->m_saving = false;
        close(true);
        co_return;
    }
    self->m_saving = false;
    Q_EMIT self->changed();
}

// The first step that throws ends the rest: a failed upload leaves the nickname unsent. If only
// the renaming fails, the next "done" uploads the picture again, as m_avatar is still set.
QCoro::Task<> KugouProfileEditor::saveSteps(QPointer<KugouProfileEditor> self, QString base,
    std::optional<QString> picture, std::optional<QString> nickname)
{
    // A copy: the account outlives the editor, which may go while a step runs.
    KugouAccount *account = self->m_inputs.account.account;
    if (!account)
        co_return;
    if (picture) {
        QCoro::Task<> uploading = account->updateAvatar(*picture);
        co_await std::move(uploading);
        // Stored at Kugou: the temporary goes, the bytes stay for another "done".
        if (self && self->m_avatar)
            self->m_avatar->file->remove();
    }
    if (nickname) {
        QCoro::Task<> renaming = account->updateNickname(*nickname);
        co_await std::move(renaming);
    }
    if (!self)
        co_return;
    QCoro::Task<> refreshing = account->refreshProfile(base);
    co_await std::move(refreshing);
}

void KugouProfileEditor::toastFailure(std::exception_ptr failure) const
{
    QString text;
    try {
        // Rethrown to be sorted by type: a std::runtime_error saying "busy" shows "Exception:
        // busy", anything else takes ErrorValue's message.
        std::rethrow_exception(failure);
    } catch (const std::runtime_error &refused) {
        // Kugou's refusals carry its message.
        text = u"Exception: "_s + QString::fromStdString(refused.what());
    } catch (...) {
        text = ErrorValue::fromException(std::current_exception()).message;
    }
    if (m_inputs.toastText)
        m_inputs.toastText(text);
}

} // namespace orvia

#include "moc_kugou_profile_editor.cpp"
