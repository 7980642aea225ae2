#include "core/json.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Builds the value with the library's own DOM builder and refuses containers nested deeper
// than MaximumJsonDepth. Stopping in the pass that builds the value costs nothing measurable,
// where the library's parser callback (a std::function call per value) or a separate scan
// before the parse would slow every answer.
class DepthLimitedBuilder
{
public:
    explicit DepthLimitedBuilder(Json &root) : m_dom(root, false) { }

    bool null() { return m_dom.null(); }
    bool boolean(bool value) { return m_dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return m_dom.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return m_dom.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t &text)
    {
        return m_dom.number_float(value, text);
    }
    bool string(Json::string_t &value) { return m_dom.string(value); }
    bool binary(Json::binary_t &value) { return m_dom.binary(value); }
    bool key(Json::string_t &name) { return m_dom.key(name); }
    bool start_object(std::size_t size) { return enter() && m_dom.start_object(size); }
    bool end_object()
    {
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t size) { return enter() && m_dom.start_array(size); }
    bool end_array()
    {
        --m_depth;
        return m_dom.end_array();
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &)
    {
        return false;
    }

private:
    bool enter() { return ++m_depth <= MaximumJsonDepth; }

    nlohmann::detail::json_sax_dom_parser<Json> m_dom;
    int m_depth = 0;
};

} // namespace ORVIA_UNIT
} // namespace

std::optional<Json> parseJson(const QByteArray &bytes)
{
    Json value;
    ORVIA_UNIT::DepthLimitedBuilder builder(value);
    if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder))
        return std::nullopt;
    return value;
}

std::optional<Json> parseJson(const QString &text)
{
    return parseJson(text.toUtf8());
}

QByteArray toJsonBytes(const Json &value)
{
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString toJsonText(const Json &value)
{
    return QString::fromUtf8(toJsonBytes(value));
}

const Json *member(const Json &value, std::string_view key)
{
    if (!value.is_object())
        return nullptr;
    const auto it = value.find(std::string(key));
    return it == value.end() ? nullptr : &*it;
}

std::optional<QString> stringValue(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    return QString::fromStdString(value.get_ref<const std::string &>());
}

} // namespace orvia
