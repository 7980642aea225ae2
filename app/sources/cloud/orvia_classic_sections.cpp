/*
 * Builds the rows of a classical home and the items of a catalogue entity from the cloud's classic
 * service. Both reads first wait for the member token through tokenOrWait, then send one request
 * and hand the reply to the mapper given at construction. They part ways without a token:
 * modules() throws, while entity() answers an empty list. The genre row needs no request and comes
 * from a fixed table.
 */
#include "sources/cloud/orvia_classic_sections.h"

#include "core/clock.h"
#include "core/error_value.h"
#include "core/logging.h"
#include "services/cloud/orvia_classic_dio_service.h"

#include <chrono>
#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace classic_sections_detail {

constexpr auto TokenPollInterval = 200ms;
constexpr int TokenPolls = 25;

struct Genre
{
    const char *key;
    const char *g1;
    const char *g2;
};

// The order here is the order of the tiles. A key becomes part of both the tile's id and its
// title, so changing one changes both.
constexpr Genre Genres[] = {
    {"composer", "#FFE998", "#57370D"},
    {"conductor", "#92E1E2", "#0D4671"},
    {"orchestra", "#FAEE9E", "#E21C34"},
    {"choirs", "#A468E3", "#371F51"},
    {"ensemble", "#E8F5C8", "#6E8633"},
    {"soloist", "#C3CEE5", "#AF6480"},
};

bool hasText(const std::optional<QString> &token)
{
    return token && !token->isEmpty();
}

// A catalogue path the service may put into its request: no empty or dot segments, no query or
// fragment.
bool isSafeReference(const QString &reference)
{
    if (reference.contains(u'?') || reference.contains(u'#'))
        return false;
    // Empty segments are kept by the split, so "a//b", "/a" and an empty reference are all
    // refused, as is "a/../b".
    const QStringList segments = reference.split(u'/');
    for (const QString &segment : segments) {
        if (segment.isEmpty() || segment == u"."_s || segment == u".."_s)
            return false;
    }
    return true;
}

} // namespace classic_sections_detail

OrviaClassicSections::OrviaClassicSections(EntityItemsMapper entityItems,
    CategoriesMapper categories, TokenGetter memberToken, OrviaClassicDioService &service,
    Clock &clock)
    : m_entityItems(std::move(entityItems))
    , m_categories(std::move(categories))
    , m_memberToken(std::move(memberToken))
    , m_service(&service)
    , m_clock(&clock)
{ }

QCoro::Task<std::optional<QString>> OrviaClassicSections::tokenOrWait()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Local copies of the getter and the clock, so the loop reads no member after a delay.
    const TokenGetter read = m_memberToken;
    Clock *clock = m_clock;
    // A token present on the first read returns at once, without a delay. Each failed read is
    // followed by one delay, also when no getter was given.
    for (int i = 0; i < classic_sections_detail::TokenPolls; ++i) {
        std::optional<QString> token = read ? read() : std::nullopt;
        if (classic_sections_detail::hasText(token))
            co_return token;
        co_await clock->delay(classic_sections_detail::TokenPollInterval);
        alive.check();
    }
    // The last read is returned unchecked and may be none or empty, which is why both callers test
    // it with hasText again.
    co_return read ? read() : std::nullopt;
}

QCoro::Task<QList<ContentModule>> OrviaClassicSections::modules()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> token = co_await tokenOrWait();
    alive.check();
    if (!classic_sections_detail::hasText(token))
        throw std::logic_error("orvia classic: token missing");
    const CategoriesMapper map = m_categories;
    std::exception_ptr failure;
    QList<ContentModule> modules;
    try {
        const Json reply = co_await m_service->categories(*token);
        alive.check();
        if (map)
            modules = map(reply);
        // The genre row goes second, or first when the mapper gave no rows: with 3 rows the index
        // is 1, with none it is 0. Without the minimum, an empty list would be asked to insert
        // past its end.
        modules.insert(std::min<qsizetype>(1, modules.size()), genreModule());
    } catch (...) {
        // If the object went meanwhile, OwnerGone leaves from here and the failure is neither
        // logged nor passed on.
        alive.check();
        failure = std::current_exception();
    }
    if (failure) {
        Logging::w(
            u"orvia classic categories fetch failed"_s, ErrorValue::fromException(failure).message);
        std::rethrow_exception(failure);
    }
    co_return modules;
}

QCoro::Task<QList<ContentItem>> OrviaClassicSections::entity(QString reference)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> token = co_await tokenOrWait();
    alive.check();
    // The reference is tested only after the token wait, so a refused one can take as long as a
    // missing token.
    if (!classic_sections_detail::hasText(token)
        || !classic_sections_detail::isSafeReference(reference))
        co_return QList<ContentItem>{};
    const EntityItemsMapper map = m_entityItems;
    const Json entries = co_await m_service->entity(std::move(reference), *token);
    alive.check();
    // Nothing is caught in this method; without a mapper the entries are dropped and the list is
    // empty.
    co_return map ? map(entries) : QList<ContentItem>{};
}

ContentModule OrviaClassicSections::genreModule()
{
    ContentModule module;
    module.rawTitle = true;
    module.layout = ContentModuleLayout::genreGrid;
    for (const auto &genre : classic_sections_detail::Genres) {
        const QString key = QString::fromLatin1(genre.key);
        // The key "choirs" gives the id "classic-genre:choirs" and the title
        // "classic_genre_choirs".
        ContentItem item{.kind = ContentItemKind::category,
            .id = GenreIdPrefix + key,
            .title = u"classic_genre_"_s + key};
        item.raw["g1"] = genre.g1;
        item.raw["g2"] = genre.g2;
        module.items.append(item);
    }
    return module;
}

} // namespace orvia
