// The one JSON parse of the app: answers, settings and stored records all go through it.
#include "core/json.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<orvia::Json> value = orvia::parseJson(bytes);
    if (!value)
        return 0;
    // Whatever is read writes out as text that reads again, to the same text; and a copy (a
    // recursive walk) stays within the stack.
    const QByteArray text = orvia::toJsonBytes(*value);
    const orvia::Json copy = *value;
    const std::optional<orvia::Json> again = orvia::parseJson(text);
    if (!again || orvia::toJsonBytes(*again) != text || orvia::toJsonBytes(copy) != text)
        std::abort();
    return 0;
}
