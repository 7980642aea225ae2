/*
 * Turns a type's ABI name into readable text, falling back to the raw name when demangling fails.
 */
#include "core/demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace orvia {

QString demangledTypeName(const std::type_info &type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so std::free has to release it.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

} // namespace orvia
