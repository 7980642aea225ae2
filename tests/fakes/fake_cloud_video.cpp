// The fake cloud's video-service member data: genres, the genre preference and the channel
// subscriptions.

#include "fakes/fake_cloud.h"

#include "fakes/fake_cloud_replies.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace fake_cloud_replies;
using Exchange = std::shared_ptr<TestHttpExchange>;
using Match = QRegularExpressionMatch;

// A genre's id is its place in this list counted from 1, so "Pop" is 1 and "Live" is 8; reordering
// the names changes the ids that a preference refers to.
constexpr const char *GenreNames[]
    = {"Pop", "Rock", "Jazz", "Classical", "Hip hop", "Electronic", "Soundtrack", "Live"};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Works on the answers queued by the genre route while m_holdGenreReads was set; a held read gets
// no reply until its queued answer runs.
void FakeCloud::releaseGenreReads()
{
    fake_cloud_replies::releaseHeld(m_holdGenreReads, m_heldGenreReads);
}

void FakeCloud::addVideoMemberRoutes()
{
    qint64 id = 0;
    for (const char *name : GenreNames) {
        ++id;
        m_videoGenres.push_back(Json{{"genreId", id}, {"genreName", name},
            {"imageUrl", "https://img.invalid/genre/" + std::to_string(id) + ".jpg"}});
    }
    addRoute("GET", "/v1/member/(genres|genres/preference)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            const bool preference = m.captured(1) == u"genres/preference"_s;
            // The answer reads the member data when it runs, not when the request arrives, so a
            // held read shows a preference saved in the meantime. It keeps its own copy of the
            // shared exchange, and the path choice is taken beforehand because the match is only
            // borrowed from the caller.
            auto answer = [this, e, preference] {
                Json data = Json::array();
                if (preference) {
                    for (const qint64 genre : std::as_const(m_genrePreference))
                        data.push_back(Json{{"genreId", genre}});
                } else {
                    data = m_videoGenres;
                }
                Json body = ok();
                body["data"] = std::move(data);
                e->respondJson(200, body);
            };
            if (m_holdGenreReads)
                m_heldGenreReads.append(std::move(answer));
            else
                answer();
        });
    addRoute("POST", "/v1/member/genres/preference", true,
        [this](const Exchange &e, const Match &, Account *) {
            // Refusals count down: with 2 set, two saves get a 500 and leave the preference as it
            // was, and the third is stored.
            if (m_refusedGenreSaves > 0) {
                --m_refusedGenreSaves;
                e->respondJson(500, failure("500.1", "The preference was not saved"));
                return;
            }
            // A body that yields no JSON counts as {}, which has no "genreIds" and so saves an
            // empty preference.
            const Json body = e->request().json().value_or(Json::object());
            QList<qint64> ids;
            // Entries that are not integers are passed over: [1, "2", 3] saves 1 and 3.
            for (const Json &genre : body.value("genreIds", Json::array())) {
                if (genre.is_number_integer())
                    ids.append(genre.get<qint64>());
            }
            m_genrePreference = std::move(ids);
            e->respondJson(200, ok());
        });
    addRoute("GET", "/v1/member/youtube/channel", true,
        [this](const Exchange &e, const Match &, Account *) {
            const QUrlQuery &query = e->request().query;
            // Pages count from 0. A missing or non-numeric "page" reads as 0, and such a "size" as
            // 1.
            const int page = qMax(0, query.queryItemValue(u"page"_s).toInt());
            const int size = qMax(1, query.queryItemValue(u"size"_s).toInt());
            Json content = Json::array();
            // With 5 channels and size 2, page 1 lists indexes 2 and 3, and page 2 only index 4. A
            // page past the end has empty content.
            for (qsizetype i = qsizetype(page) * size;
                 i < qMin(m_subscribedChannels.size(), qsizetype(page + 1) * size); ++i) {
                const std::string channel = m_subscribedChannels.at(i).toStdString();
                content.push_back(Json{{"channelId", channel}, {"name", "Channel " + channel}});
            }
            Json body = ok();
            body["data"] = Json{{"content", std::move(content)}};
            // True once the page reaches the end: for 5 channels and size 2, page 1 gives 4 >= 5,
            // false, and page 2 gives 6 >= 5, true.
            body["last"] = qsizetype(page + 1) * size >= m_subscribedChannels.size();
            e->respondJson(200, body);
        });
    addRoute("GET", "/v1/member/youtube/channel/(.+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            Json body = ok();
            body["subscribe"] = m_subscribedChannels.contains(m.captured(1));
            e->respondJson(200, body);
        });
    for (const char *method : {"POST", "DELETE"}) {
        const bool subscribing = QByteArrayView(method) == "POST";
        addRoute(method, "/v1/member/youtube/channel", true,
            [this, subscribing](const Exchange &e, const Match &, Account *) {
                const Json body = e->request().json().value_or(Json::object());
                const QString channel = QString::fromStdString(body.value("channelId", ""));
                if (channel.isEmpty()) {
                    e->respondJson(400, failure("400.1", "No channel"));
                    return;
                }
                // Removing first keeps a channel in the list once and moves a repeated
                // subscription to the front: posting B to [A, B] gives [B, A]. Deleting an unknown
                // channel still succeeds.
                m_subscribedChannels.removeAll(channel);
                if (subscribing)
                    m_subscribedChannels.prepend(channel);
                e->respondJson(200, ok());
            });
    }
}

} // namespace orvia::test
