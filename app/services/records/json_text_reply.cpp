#include "services/records/json_text_reply.h"

namespace orvia {

Json decodedTextReply(const Json &value)
{
    if (!value.is_string() || value.get_ref<const std::string &>().empty())
        return value;
    std::optional<Json> parsed
        = parseJson(QByteArray::fromStdString(value.get_ref<const std::string &>()));
    return parsed ? std::move(*parsed) : value;
}

} // namespace orvia
