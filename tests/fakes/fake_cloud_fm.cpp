/*
 * Seeds fixed tuner data and serves it through three read-only routes. The handlers read the
 * member lists when a request comes, not when the route is added, so a later change to those lists
 * shows in the next reply. Each reply is a plain object with one list in it and carries no "code"
 * field.
 */
#include "fakes/fake_cloud.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Exchange = std::shared_ptr<TestHttpExchange>;
using Match = QRegularExpressionMatch;

// Builds the id and name pair that countries and regions share.
Json entry(qint64 id, const char *name)
{
    Json value = Json::object();
    value["id"] = id;
    value["name"] = name;
    return value;
}

// The frequency stays a JSON number, so 80.0 is sent as a number and not as text.
Json channel(double frequency, const char *title)
{
    Json value = Json::object();
    value["frequency"] = frequency;
    value["title"] = title;
    return value;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The FM tuner's lists (under the API's "/v1"): three countries (3 tunes the low band), the
// channels of each, and the regions of country 2.
void FakeCloud::addFmRoutes()
{
    m_fmCountries = Json::array({entry(1, "Korea"), entry(2, "China"), entry(3, "Japan")});
    // Channels are keyed by the country's id as text, because the lookup uses the raw query value.
    // These keys have to agree with the ids given to entry() above: country 3 finds its channels
    // under "3".
    m_fmChannels["1"] = Json::array(
        {channel(89.1, "Classic FM"), channel(91.9, "Jazz Harbour"), channel(95.1, "Radio Mirae"),
            channel(101.3, "Blue Night FM"), channel(107.7, "Morning Calm")});
    m_fmChannels["2"] = Json::array(
        {channel(88.7, "Pearl Radio"), channel(97.4, "River FM"), channel(103.9, "Harbour Light")});
    m_fmChannels["3"] = Json::array(
        {channel(76.1, "Tokyo Wave"), channel(80.0, "Bay FM"), channel(82.5, "Sakura Classic")});
    m_fmChannels[""] = m_fmChannels["1"];
    m_fmRegions
        = Json::array({entry(11, "Beijing"), entry(12, "Shanghai"), entry(13, "Guangzhou")});

    addRoute("GET", "/v1/radio/member/country", false,
        [this](const Exchange &e, const Match &, Account *) {
            Json body = Json::object();
            body["countries"] = m_fmCountries;
            e->respondJson(200, body);
        });
    addRoute("GET", "/v1/radio/member/channel/classic", false,
        [this](const Exchange &e, const Match &, Account *) {
            // The value is not parsed as a number, so "1" finds a list while "01" does not.
            const std::string country
                = e->request().query.queryItemValue(u"countryId"_s).toStdString();
            Json body = Json::object();
            // A country without a list gets an empty array and still status 200.
            body["radioChannels"] = m_fmChannels.value(country, Json::array());
            e->respondJson(200, body);
        });
    addRoute("GET", "/v1/radio/member/region", false,
        [this](const Exchange &e, const Match &, Account *) {
            // The reply takes no notice of a country in the query; the same regions go to each
            // caller.
            Json body = Json::object();
            body["regions"] = m_fmRegions;
            e->respondJson(200, body);
        });
}

} // namespace orvia::test
