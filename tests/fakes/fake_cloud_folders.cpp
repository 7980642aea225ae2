/*
 * Keeps the member's folders and favourites in memory and serves reading, creating, editing,
 * ordering and filling them. Each change route first asks refusedFolderChange(), then checks its
 * input and only then touches m_folders. Folder reads first ask failedFolderRead(), then pass
 * through answerFolderRead(), which can keep the answer back until releaseFolderReads(). A refused
 * change is answered with HTTP 200 and the error in the body's "code", so a client has to look
 * there and not at the status.
 */
#include "fakes/fake_cloud.h"

#include "fakes/fake_cloud_replies.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace fake_cloud_replies;
using Exchange = std::shared_ptr<TestHttpExchange>;
using Match = QRegularExpressionMatch;

// Written in capitals to match typeOf(), which raises what the body gives. A folder holds items of
// one of these types only.
const QStringList FolderTypes{u"TRACK"_s, u"ALBUM"_s, u"ARTIST"_s, u"PLAYLIST"_s};

Json folderRefusal()
{
    return failure("400.30", "The change was refused");
}

// A body that cannot be parsed counts as an empty object, so the routes meet it as missing fields.
Json folderBodyOf(const Exchange &e)
{
    return e->request().json().value_or(Json::object());
}

// Only a JSON true counts; the number 1 or the text "true" reads as false.
bool folderFlagOf(const Json &body, const char *key)
{
    const Json value = body.value(key, Json());
    return value.is_boolean() && value.get<bool>();
}

// An entry that is no integer becomes -1 and is not dropped, so the add route can turn the whole
// request down over it. Digits given as text also become -1 here, unlike in idOf(). A value that
// is no array gives an empty list, which both callers refuse.
QList<qint64> idListOf(const Json &value)
{
    QList<qint64> ids;
    if (!value.is_array())
        return ids;
    for (const Json &id : value)
        ids.append(id.is_number_integer() ? id.get<qint64>() : -1);
    return ids;
}

int indexOfId(const Json &list, qint64 id)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].value("id", qint64(-1)) == id)
            return int(i);
    }
    return -1;
}

// Moves the entry `selected` right after `target` (first for isTop); false when either is
// unknown or they are the same.
bool moveEntry(Json &list, qint64 selected, qint64 target, bool isTop)
{
    const int from = indexOfId(list, selected);
    // With isTop the target is not looked at, so it may be missing or unknown.
    if (from < 0 || (!isTop && (target == selected || indexOfId(list, target) < 0)))
        return false;
    Json moved = list[size_t(from)];
    list.erase(list.begin() + from);
    // The target is looked up again after the erase, since its index may have shifted. Moving 1
    // after 3 in [1, 2, 3, 4] leaves [2, 3, 4], finds 3 at index 1 and inserts at 2, giving [2, 3,
    // 1, 4].
    const int at = isTop ? 0 : indexOfId(list, target) + 1;
    list.insert(list.begin() + at, std::move(moved));
    return true;
}

// The loop takes each folder by value, so the stored ones keep their contents.
Json withoutContents(const Json &folders)
{
    Json list = Json::array();
    for (Json folder : folders) {
        folder.erase("contents");
        list.push_back(std::move(folder));
    }
    return list;
}

// A missing key gives empty text, which matches no entry of FolderTypes.
QString typeOf(const Json &body, const char *key)
{
    return fromStd(body.value(key, std::string())).toUpper();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Makes the list on first use, so callers can count on an array. The reference is to the stored
// list itself, and changes through it last.
Json &FakeCloud::favorites(const QString &kind)
{
    Json &list = m_favoriteItems[toStd(kind)];
    if (!list.is_array())
        list = Json::array();
    return list;
}

// True means the exchange has been answered and the caller must not answer again. Each failure
// uses up one of the count, and the status is the one set along with it.
bool FakeCloud::failedFolderRead(const Exchange &exchange)
{
    if (m_folderReadFailures.count < 1)
        return false;
    --m_folderReadFailures.count;
    exchange->respondJson(m_folderReadFailures.status, failure("500.2", "The read failed"));
    return true;
}

// Same contract as failedFolderRead(), but the refusal goes out with HTTP 200.
bool FakeCloud::refusedFolderChange(const Exchange &exchange)
{
    if (m_refusedFolderChanges < 1)
        return false;
    --m_refusedFolderChanges;
    exchange->respondJson(200, folderRefusal());
    return true;
}

// A held answer is the whole closure, not a finished body. It looks up its data when it runs, so
// it shows changes made while it was waiting. The closure's copy of the shared exchange keeps that
// alive until then.
void FakeCloud::answerFolderRead(std::function<void()> answer)
{
    if (m_holdFolderReads)
        m_heldFolderReads.append(std::move(answer));
    else
        answer();
}

void FakeCloud::releaseFolderReads()
{
    // The flag is cleared and the list emptied before the answers run, so a read that arrives
    // during the release is answered at once.
    fake_cloud_replies::releaseHeld(m_holdFolderReads, m_heldFolderReads);
}

void FakeCloud::addFolderRoutes()
{
    // Favourite tracks, albums and artists.
    addRoute("GET", "/v1/member/(track|album|artist)/favorite", true,
        [this](const Exchange &e, const Match &m, Account *) {
            const QString kind = m.captured(1);
            const char *key = kind == u"track"_s ? "tracks"
                : kind == u"album"_s             ? "albums"
                                                 : "artistDtos";
            // The key can be captured as a bare pointer because it points to a string literal.
            answerFolderRead([this, e, kind, key] {
                e->respondJson(200, pageOf(favorites(kind), e->request(), key));
            });
        });

    addRoute(
        "GET", "/v1/member/folders", true, [this](const Exchange &e, const Match &, Account *) {
            // The failure is checked ahead of the hold, so a failing read is answered at once even
            // while reads are being held.
            if (!failedFolderRead(e)) {
                answerFolderRead([this, e] {
                    e->respondJson(
                        200, pageOf(withoutContents(m_folders), e->request(), "folderList"));
                });
            }
        });
    addRoute(
        "POST", "/v1/member/folders", true, [this](const Exchange &e, const Match &, Account *) {
            if (refusedFolderChange(e))
                return;
            const Json body = folderBodyOf(e);
            // Trimmed before the check, so a name made of spaces is refused as an empty one.
            const QString name = fromStd(body.value("name", std::string())).trimmed();
            const QString type = typeOf(body, "dataType");
            if (name.isEmpty() || !FolderTypes.contains(type)) {
                e->respondJson(200, folderRefusal());
                return;
            }
            Json folder = Json::object();
            folder["id"] = nextId();
            folder["name"] = toStd(name);
            folder["thumbnailIndex"] = body.value("thumbnailIndex", 1);
            folder["type"] = toStd(type);
            folder["contents"] = Json::array();
            m_folders.push_back(folder);
            Json answer = ok();
            answer["id"] = folder["id"];
            e->respondJson(200, answer);
        });
    addRoute(
        "PUT", "/v1/member/folders", true, [this](const Exchange &e, const Match &, Account *) {
            if (refusedFolderChange(e))
                return;
            const Json change = folderBodyOf(e);
            // Points into m_folders, so nothing may be added to or erased from the list while it
            // is in use.
            Json *stored = findById(m_folders, idOf(change.value("id", Json())));
            const QString name = fromStd(change.value("name", std::string())).trimmed();
            if (!stored || name.isEmpty()) {
                // Tells an unknown folder (404.5) from a known one with an empty name (400.30). On
                // success a missing thumbnailIndex sets it back to 1.
                e->respondJson(200, stored ? folderRefusal() : failure("404.5", "No such folder"));
                return;
            }
            (*stored)["name"] = toStd(name);
            (*stored)["thumbnailIndex"] = change.value("thumbnailIndex", 1);
            e->respondJson(200, ok());
        });
    addRoute("PUT", "/v1/member/folders/order", true,
        [this](const Exchange &e, const Match &, Account *) {
            if (refusedFolderChange(e))
                return;
            const Json body = folderBodyOf(e);
            // Goes through idOf(), so both ids may be numbers or digits as text.
            const bool moved = moveEntry(m_folders, idOf(body.value("selectedFolderId", Json())),
                idOf(body.value("targetFolderId", Json())), folderFlagOf(body, "isTop"));
            e->respondJson(200, moved ? ok() : folderRefusal());
        });
    addRoute("DELETE", "/v1/member/folders/(\\d+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            if (refusedFolderChange(e))
                return;
            const qint64 id = m.captured(1).toLongLong();
            // Checked here because eraseIds() passes over unknown ids without a sign.
            if (!findById(m_folders, id)) {
                e->respondJson(200, failure("404.5", "No such folder"));
                return;
            }
            eraseIds(m_folders, {id});
            e->respondJson(200, ok());
        });
    addRoute("GET", "/v1/member/folders/(\\d+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            if (failedFolderRead(e))
                return;
            // The id is taken out of the match now, since the closure may run long after the
            // handler has returned.
            answerFolderRead([this, e, id = m.captured(1).toLongLong()] {
                const Json *stored = findById(m_folders, id);
                if (!stored) {
                    // A real HTTP 404, unlike the change routes. The lookup happens when the
                    // answer runs, so a folder deleted while the read was held ends here.
                    e->respondJson(404, failure("404.5", "No such folder"));
                    return;
                }
                Json answer
                    = pageOf(stored->value("contents", Json::array()), e->request(), "contents");
                // The folder's own fields join the page's "code", "totalCount" and "last" in one
                // object; one the folder lacks is sent as null.
                for (const char *key : {"id", "name", "thumbnailIndex", "type"})
                    answer[key] = stored->value(key, Json());
                e->respondJson(200, answer);
            });
        });
    // Items are added from the member's favourites (playlists: from playlists()) of the
    // folder's type; one already in the folder is left where it is.
    addRoute("POST", "/v1/member/folders/(\\d+)/add", true,
        [this](const Exchange &e, const Match &m, Account *) {
            if (refusedFolderChange(e))
                return;
            Json *folder = findById(m_folders, m.captured(1).toLongLong());
            const Json body = folderBodyOf(e);
            const QString type = typeOf(body, "dataType");
            const QList<qint64> ids = idListOf(body.value("targetIds", Json()));
            // The null check has to stay first, as the type comparison reads through the pointer.
            if (!folder || ids.isEmpty()
                || type != fromStd(folder->value("type", std::string())).toUpper()) {
                e->respondJson(200, folder ? folderRefusal() : failure("404.5", "No such folder"));
                return;
            }
            // The type in lower case is the same key the favourites route uses: "TRACK" reads
            // favorites("track").
            Json &source = type == u"PLAYLIST"_s ? m_playlists : favorites(type.toLower());
            // Records are gathered first and stored afterwards, so one unknown id leaves the
            // folder as it was, even when the ids before it were found.
            Json added = Json::array();
            for (const qint64 id : ids) {
                const Json *record = findById(source, id);
                if (!record) {
                    e->respondJson(200, failure("404.6", "No such item"));
                    return;
                }
                added.push_back(*record);
            }
            Json &contents = (*folder)["contents"];
            for (Json &record : added) {
                // Checked against the growing list, so an id given twice, as in [5, 5], is added
                // once.
                if (indexOfId(contents, record.value("id", qint64(-1))) < 0)
                    contents.push_back(std::move(record));
            }
            e->respondJson(200, ok());
        });
    addRoute("DELETE", "/v1/member/folders/(\\d+)/remove", true,
        [this](const Exchange &e, const Match &m, Account *) {
            if (refusedFolderChange(e))
                return;
            Json *folder = findById(m_folders, m.captured(1).toLongLong());
            const QList<qint64> ids = idListOf(folderBodyOf(e).value("targetIds", Json()));
            if (!folder || ids.isEmpty()) {
                e->respondJson(200, folder ? folderRefusal() : failure("404.5", "No such folder"));
                return;
            }
            // Ids the folder does not hold are passed over, and the answer is still a success.
            eraseIds((*folder)["contents"], ids);
            e->respondJson(200, ok());
        });
    addRoute("PUT", "/v1/member/folders/(\\d+)/order", true,
        [this](const Exchange &e, const Match &m, Account *) {
            if (refusedFolderChange(e))
                return;
            Json *folder = findById(m_folders, m.captured(1).toLongLong());
            const Json body = folderBodyOf(e);
            // An unknown folder gets the general refusal here, not 404.5, because it falls into
            // the same false as a failed move.
            const bool moved = folder
                && moveEntry((*folder)["contents"], idOf(body.value("selectedContentId", Json())),
                    idOf(body.value("targetContentId", Json())), folderFlagOf(body, "isTop"));
            e->respondJson(200, moved ? ok() : folderRefusal());
        });
}

} // namespace orvia::test
