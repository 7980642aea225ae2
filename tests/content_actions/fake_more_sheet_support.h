#pragma once

// What the item sheet and its handlers ask of the app, in the tests: what the sheet reads, the
// clipboard, sessions, pages, the tag editor and the sources' requests, answered as the test
// sets them and written down.

#include "core/completer.h"
#include "core/lenient_json.h"
#include "models/tidal_user.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_support.h"

#include <QStringList>

#include <optional>

namespace orvia::test {

// No one signed in, no key toward Bugs and sync off, until the test says otherwise.
class FakeServiceSessions final : public ServiceSessions
{
public:
    [[nodiscard]] std::optional<TidalUser> tidalUser() const override { return tidalSignIn; }
    [[nodiscard]] std::optional<QString> qobuzToken() const override { return qobuzSignIn; }
    [[nodiscard]] std::optional<QString> bugsToken() const override { return bugsSignIn; }
    [[nodiscard]] QString bugsDeviceId() const override { return bugsKey; }
    QCoro::Task<bool> syncMode() override { co_return syncing; }

    std::optional<TidalUser> tidalSignIn;
    std::optional<QString> qobuzSignIn;
    std::optional<QString> bugsSignIn;
    QString bugsKey;
    bool syncing = false;
};

// Pages that close at once, written down as they open ("fileInfo t1", "lyrics"); the feed
// compose screens as "<item> <source> <1 when it has tracks>"; the channels checked, shown as
// `channelShown` says.
class FakeMoreSheetPages final : public MoreSheetPages
{
public:
    QCoro::Task<> openFileInfo(NavigationContext, ContentItem item) override
    {
        opened.append(QStringLiteral("fileInfo ") + item.id);
        co_return;
    }
    QCoro::Task<> openTrackDetails(
        NavigationContext, ContentItem item, std::optional<QList<ContentItem>>) override
    {
        opened.append(QStringLiteral("trackDetails ") + item.id);
        co_return;
    }
    QCoro::Task<> openBugsMvs(NavigationContext, ContentItem item) override
    {
        opened.append(QStringLiteral("bugsMvs ") + item.id);
        co_return;
    }
    void openLyrics(NavigationContext) override { opened.append(QStringLiteral("lyrics")); }
    QCoro::Task<> openFeedCompose(
        NavigationContext, bool hasTracks, ContentItem item, QString source) override
    {
        composed.append(QStringLiteral("%1 %2 %3").arg(item.id, source).arg(hasTracks));
        co_return;
    }
    QCoro::Task<bool> channelAvailable(QString channelId) override
    {
        channels.append(channelId);
        co_return channelShown;
    }

    QStringList opened;
    QStringList composed;
    QStringList channels;
    bool channelShown = true;
};

// The editor answers `edit` (none: left unsaved) and the libraries `saveAnswer`, each at once
// unless the test holds it; saves are written down as "<library> <item>", evicted covers by
// address.
class FakeMetaInfoEditing final : public MetaInfoEditing
{
public:
    QCoro::Task<std::optional<music_meta_info::MetaInfoEdit>> openMetaInfo(
        NavigationContext, ContentItem) override
    {
        return heldEdit ? heldEdit->future() : answerEdit(edit);
    }
    QCoro::Task<bool> saveMusicMeta(ContentItem item, music_meta_info::MetaInfoEdit) override
    {
        return heldSave ? heldSave->future() : noteSave(QStringLiteral("music"), item);
    }
    QCoro::Task<bool> saveVideoMeta(ContentItem item, music_meta_info::MetaInfoEdit) override
    {
        return heldSave ? heldSave->future() : noteSave(QStringLiteral("video"), item);
    }
    void evictAlbumArt(const QString &url) override { evicted.append(url); }

    std::optional<music_meta_info::MetaInfoEdit> edit;
    // When set, the editor's answer and the saves wait for these.
    std::optional<Completer<std::optional<music_meta_info::MetaInfoEdit>>> heldEdit;
    std::optional<Completer<bool>> heldSave;
    bool saveAnswer = true;
    QStringList saves;
    QStringList evicted;

private:
    static QCoro::Task<std::optional<music_meta_info::MetaInfoEdit>> answerEdit(
        std::optional<music_meta_info::MetaInfoEdit> edit)
    {
        co_return edit;
    }
    QCoro::Task<bool> noteSave(QString library, ContentItem item)
    {
        saves.append(library + u' ' + item.id);
        co_return saveAnswer;
    }
};

// Playlist deletions answered `deletes` and written down as "<kind> <playlist>"; downloads
// written down as "<album>:<track>,<track>"; a track's album record read as the album
// "from-<its id>".
class FakeServiceSourceActions final : public ServiceSourceActions
{
public:
    QCoro::Task<bool> deleteServicePlaylist(ContentProviderKind kind, ContentItem playlist) override
    {
        deletedPlaylists.append(QStringLiteral("%1 %2").arg(int(kind)).arg(playlist.id));
        co_return deletes;
    }
    QCoro::Task<> downloadQobuz(ContentItem album, QList<ContentItem> tracks) override
    {
        QStringList ids;
        for (const ContentItem &track : tracks)
            ids.append(track.id);
        downloads.append(album.id + u':' + ids.join(u','));
        co_return;
    }
    [[nodiscard]] std::optional<ContentItem> qobuzAlbumOf(const Json &album) const override
    {
        return ContentItem{.kind = ContentItemKind::album,
            .id = QStringLiteral("from-") + memberText(album, "id"),
            .title = {},
            .subtitle = {},
            .imageUrl = {},
            .raw = Json::object()};
    }

    bool deletes = true;
    QStringList deletedPlaylists;
    QStringList downloads;
};

// What the sheet reads, as the test sets it: nobody signed in and no player until then.
class FakeMoreSheetReadings final : public MoreSheetReadings
{
public:
    [[nodiscard]] MoreSheetAccounts accounts() const override { return signedIn; }
    [[nodiscard]] std::optional<PlaybackState> playback() const override { return playing; }

    MoreSheetAccounts signedIn;
    std::optional<PlaybackState> playing;
};

// A clipboard that takes a text while `works`, writing each down.
class FakeTextClipboard final : public TextClipboard
{
public:
    bool copyText(const QString &text) override
    {
        copied.append(text);
        return works;
    }

    QStringList copied;
    bool works = true;
};

} // namespace orvia::test
