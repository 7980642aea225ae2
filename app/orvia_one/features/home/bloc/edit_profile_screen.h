#pragma once

#include "models/member.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class AuthBloc;
class DialogService;
class MemberUseCases;
class SearchedArtworkDownload;
class ToastBloc;

// The gallery strip of the profile editor: one row per picture address, in order. Rows are
// appended one at a time and removed by address, never reset.
class EditProfileGalleryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by EditProfileScreen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { UrlRole = Qt::UserRole + 1 };
    Q_ENUM(Role)

    explicit EditProfileGalleryModel(QStringList images, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_images.size()); }
    [[nodiscard]] const QStringList &images() const { return m_images; }

    void append(const QString &url);
    // Removes every row of `url`.
    void removeAll(const QString &url);

Q_SIGNALS:
    void countChanged();

private:
    QStringList m_images;
};

// What the profile editor works with, from the composition root. Null or empty entries turn
// their actions off: without dialogs nothing that asks first runs, without a file picker or an
// image search those sources give nothing, without a downloader every web picture fails.
struct EditProfileServices
{
    MemberUseCases *members = nullptr;
    // Checks nicknames and signs the member out after a withdrawal.
    AuthBloc *auth = nullptr;
    DialogService *dialogs = nullptr;
    ToastBloc *toasts = nullptr;
    // Fetches a searched picture safely (https, size and time limits, decoded and written
    // anew on a worker).
    std::function<SearchedArtworkDownload *()> download = {};
    // A picture file's path chosen by the user (shrunk when large); nothing when cancelled.
    std::function<QCoro::Task<std::optional<QString>>()> pickFile = {};
    // The web image search: the addresses chosen, at most `max`; empty when cancelled.
    std::function<QCoro::Task<QStringList>(QString query, int max)> searchImages = {};
};

// The editor's state. The password is the field's text as typed; it lives only as long as the
// page and goes on the wire only as its digest (the use case makes it).
struct EditProfileScreenState
{
    QString name;
    QString comment;
    QString password;
    // The avatar shown while no new one is picked; an upload on save replaces it.
    QString profileImage;
    // A newly picked avatar, uploaded on save.
    std::optional<QByteArray> pickedAvatar;
    bool saving = false;
    // A gallery upload or delete, or the withdrawal, runs.
    bool busy = false;

    friend bool operator==(const EditProfileScreenState &, const EditProfileScreenState &)
        = default;
};

// The signed-in member's profile editor: nickname (with an on-demand check), comment, avatar,
// gallery pictures and password, and the withdrawal. The nickname, comment, password and a
// picked avatar take effect on save; gallery pictures are added and removed on the cloud at
// once. Texts are limited in user-perceived characters: the nickname to 100, the comment to 60
// and 3 lines.
//
// Every step after a wait first checks that the editor still exists: a page closed meanwhile
// changes nothing. A picked file is read and decoded on a worker; one that cannot be read
// changes nothing but a "profile_edit_failed" toast.
class EditProfileScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by EditProfileScreens")

    Q_PROPERTY(QString name READ name NOTIFY textsChanged)
    Q_PROPERTY(QString comment READ comment NOTIFY textsChanged)
    Q_PROPERTY(QString nameCounter READ nameCounter NOTIFY textsChanged)
    Q_PROPERTY(QString commentCounter READ commentCounter NOTIFY textsChanged)
    Q_PROPERTY(QString profileImage READ profileImage NOTIFY stateChanged)
    Q_PROPERTY(bool hasPickedAvatar READ hasPickedAvatar NOTIFY stateChanged)
    // The picked avatar as a data address for the image element; empty without one.
    Q_PROPERTY(QString pickedAvatarSource READ pickedAvatarSource NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(orvia::EditProfileGalleryModel *gallery READ gallery CONSTANT)

public:
    static constexpr int NameMax = 100;
    static constexpr int CommentMax = 60;
    static constexpr int CommentLines = 3;
    static constexpr int GalleryMax = 10;

    struct Inputs
    {
        // The member being edited: the one the profile page shows.
        Member member;
        EditProfileServices services = {};
        // Closes the page: true after a successful save, nothing on back.
        std::function<void(std::optional<bool> saved)> close = {};
        // Closes every page above the first of the editor's stack (after a withdrawal).
        std::function<void()> popToFirst = {};
    };

    explicit EditProfileScreen(Inputs inputs, QObject *parent = nullptr);
    // Forgets the typed password.
    ~EditProfileScreen() override;

    [[nodiscard]] const EditProfileScreenState &state() const { return m_state; }
    [[nodiscard]] QString name() const { return m_state.name; }
    [[nodiscard]] QString comment() const { return m_state.comment; }
    [[nodiscard]] QString nameCounter() const;
    [[nodiscard]] QString commentCounter() const;
    [[nodiscard]] QString profileImage() const { return m_state.profileImage; }
    [[nodiscard]] bool hasPickedAvatar() const { return m_state.pickedAvatar.has_value(); }
    [[nodiscard]] QString pickedAvatarSource() const;
    [[nodiscard]] bool saving() const { return m_state.saving; }
    [[nodiscard]] bool busy() const { return m_state.busy; }
    [[nodiscard]] EditProfileGalleryModel *gallery() const { return m_gallery; }
    [[nodiscard]] QStringList images() const { return m_gallery->images(); }

    // The fields' edits, each clipped to its limit; a clipped text is told back to the field.
    Q_INVOKABLE void blocToEditName(const QString &text);
    Q_INVOKABLE void blocToEditComment(const QString &text);
    Q_INVOKABLE void blocToEditPassword(const QString &text);

    // The page's buttons; each runs the action below and shows its own toasts.
    Q_INVOKABLE void blocToSave();
    Q_INVOKABLE void blocToCheckNickname();
    Q_INVOKABLE void blocToPickAvatar();
    Q_INVOKABLE void blocToAddGalleryImage();
    Q_INVOKABLE void blocToRemoveGalleryImage(const QString &url);
    Q_INVOKABLE void blocToWithdraw();
    Q_INVOKABLE void blocToBack();

    // Asks first; uploads a picked avatar (its failure sends no update), then the profile.
    QCoro::Task<> save();
    QCoro::Task<> checkNickname();
    QCoro::Task<> pickAvatar();
    // The add tile: the gallery or the web image search.
    QCoro::Task<> pickAndUploadGalleryImage();
    QCoro::Task<> uploadGalleryImageFromDevice();
    // Downloads and uploads each in order; every failure is counted, one toast for the batch.
    QCoro::Task<> uploadGalleryImagesFromUrls(QStringList urls);
    QCoro::Task<> removeGalleryImage(QString url);
    QCoro::Task<> withdraw();

Q_SIGNALS:
    void textsChanged();
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(EditProfileScreen)

    void takeText(QString &kept, const QString &typed, const QString &clipped);
    void setBusy(bool busy);
    void setSaving(bool saving);
    void toast(const QString &key);
    QCoro::Task<bool> confirm(QString title, QString message);
    // Uploads `bytes` to the gallery and appends the address; false without one, nothing when
    // the editor went meanwhile.
    QCoro::Task<std::optional<bool>> addToGallery(QByteArray bytes);

    Inputs m_in;
    EditProfileScreenState m_state;
    EditProfileGalleryModel *m_gallery = nullptr;
};

} // namespace orvia
