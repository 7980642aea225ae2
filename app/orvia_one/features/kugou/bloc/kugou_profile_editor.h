#pragma once

#include "core/completer.h"
#include "models/kugou_user.h"
#include "orvia_one/app_state/util/legacy_gallery_pick.h"
#include "orvia_one/features/kugou/bloc/kugou_account_port.h"
#include "orvia_one/features/kugou/bloc/kugou_sub_page_support.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QTemporaryFile;

namespace orvia {

class Clock;

// Whether a chosen file may be an avatar by its name (compared in lower case): it ends with
// ".jpg", ".jpeg", ".png", ".webp" or ".heic", or it has no "." at all.
[[nodiscard]] bool isKugouAvatarPath(const QString &path);

// An avatar ready for upload: the picked image decoded (orientation applied), no longer than
// MaxSide on a side, encoded again (PNG with transparency, else JPEG of quality 90) into an
// owner-only temporary file that goes with this value.
struct KugouAvatarImage
{
    enum class Refusal { NotAnImage, TooLarge };

    // What a picked file may be at most before it is decoded: its size in bytes and its
    // pixel count as its header gives them. Anything beyond is refused unread.
    struct Limits
    {
        qint64 maxFileBytes = 20 * 1024 * 1024;
        qint64 maxPixels = 50'000'000;
        int maxSide = LegacyGalleryPick::MaxSide;
    };

    std::shared_ptr<QTemporaryFile> file;
    QByteArray bytes;

    // Reads `path` and recognises an image by its bytes, whatever its name says.
    [[nodiscard]] static std::variant<KugouAvatarImage, Refusal> prepare(
        const QString &path, const Limits &limits);
};

// The Kugou profile editor: a new avatar picked from a file and the nickname, each sent to
// Kugou when changed, then the profile reloaded and the screen closed.
//
// A picked file is used only when an image reader recognises its bytes and it is within the
// limits; what is uploaded is always the image encoded again, never the file's own bytes. The
// picker's shrunk copy is removed once read, and the avatar's temporary file once uploaded.
class KugouProfileEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the profile editor's page")

    Q_PROPERTY(QString initialNickname READ initialNickname CONSTANT)
    Q_PROPERTY(QString initialAvatar READ initialAvatar CONSTANT)
    // The picked avatar's picture; empty until one is picked.
    Q_PROPERTY(QUrl pickedAvatar READ pickedAvatar NOTIFY changed)
    Q_PROPERTY(bool hasPickedAvatar READ hasPickedAvatar NOTIFY changed)
    // No picked avatar, but an address of the member's own.
    Q_PROPERTY(bool showsInitialAvatar READ showsInitialAvatar NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)

public:
    struct Inputs
    {
        KugouAccountPort account = {};
        // The streamer's control API base and the busy overlay a save's steps run under; must
        // outlive the editor. Null: no streamer, and the steps run plainly.
        KugouSubPageServices *services = nullptr;
        // Names the picker's shrunk copies; must outlive the editor.
        Clock *clock = nullptr;
        // The file dialog; empty: the screen's own (fileRequested / blocToFileChosen).
        LegacyGalleryPick::FileChooser chooser = {};
        KugouAvatarImage::Limits limits = {};
        std::function<void(QString key)> toastKey = {};
        std::function<void(QString text)> toastText = {};
        // Closes the screen; `saved` is its result (true after a save, none when nothing was
        // to be saved).
        std::function<void(bool saved)> close = {};
    };

    KugouProfileEditor(Inputs inputs, KugouUser user, QObject *parent = nullptr);
    ~KugouProfileEditor() override;

    [[nodiscard]] QString initialNickname() const { return m_initialNickname; }
    [[nodiscard]] QString initialAvatar() const { return m_initialAvatar; }
    [[nodiscard]] QUrl pickedAvatar() const;
    [[nodiscard]] bool hasPickedAvatar() const { return m_avatar.has_value(); }
    [[nodiscard]] bool showsInitialAvatar() const
    {
        return !m_avatar && !m_initialAvatar.isEmpty();
    }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] QByteArray pickedBytes() const;

    // The nickname field's text as typed.
    Q_INVOKABLE void blocToEditNickname(const QString &text);
    // The avatar tap.
    Q_INVOKABLE void blocToPickAvatar();
    // "done".
    Q_INVOKABLE void blocToSave();
    // The screen's file dialog answered: the chosen file, or an empty address when cancelled.
    Q_INVOKABLE void blocToFileChosen(const QUrl &file);

    // The same steps, awaitable (tests).
    QCoro::Task<> pickAvatar();
    QCoro::Task<> save();

Q_SIGNALS:
    void changed();
    // The screen opens its file dialog for one image of these name filters.
    void fileRequested(const QStringList &nameFilters);

private:
    Q_DISABLE_COPY_MOVE(KugouProfileEditor)

    static QCoro::Task<> pickIn(QPointer<KugouProfileEditor> self);
    static QCoro::Task<> saveIn(QPointer<KugouProfileEditor> self);
    static QCoro::Task<> saveSteps(QPointer<KugouProfileEditor> self, QString base,
        std::optional<QString> picture, std::optional<QString> nickname);
    QCoro::Task<QString> chooseWithScreen(ImageFileRequest request);
    void toastFailure(std::exception_ptr failure) const;

    Inputs m_inputs;
    const QString m_initialAvatar;
    const QString m_initialNickname;
    QString m_nickname;
    std::optional<KugouAvatarImage> m_avatar;
    std::optional<Completer<QString>> m_dialog;
    bool m_saving = false;
    bool m_picking = false;
};

} // namespace orvia
