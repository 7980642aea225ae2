// The settings file and the secrets file as read back from disk. The first byte picks the
// settings text, the decrypted secrets set, or the encrypted secrets file under a fixed key.
// A secrets set that reads writes back to a text that reads as the same set.
#include "core/secret_store_file.h"
#include "core/settings_file_text.h"
#include "fuzz_check.h"

#include <cstdint>

namespace {
namespace ORVIA_UNIT {

void readSecretSet(const QByteArray &bytes)
{
    namespace s = orvia::settings_file_text;
    const std::optional<s::SecretSet> set = s::decodeSecretSet(bytes);
    if (!set)
        return;
    const std::optional<s::SecretSet> again = s::decodeSecretSet(s::encodeSecretSet(*set));
    require(again && again->generation == set->generation && again->values == set->values);
}

} // namespace ORVIA_UNIT
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0: {
        const auto read = orvia::settings_file_text::readPreferenceText(bytes);
        require(read.values || read.skipped == 0);
        break;
    }
    case 1:
        ORVIA_UNIT::readSecretSet(bytes);
        break;
    default: {
        static const QByteArray key(orvia::secret_file::KeySize, '\x5a');
        if (const std::optional<QByteArray> plain = orvia::secret_file::decrypt(key, bytes))
            ORVIA_UNIT::readSecretSet(*plain);
        break;
    }
    }
    return 0;
}
