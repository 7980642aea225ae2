#pragma once

#include "services/records/library_count_dto.h"
#include "services/records/wire_record.h"

#include <QList>

#include <optional>

namespace orvia {

// The library scanner's state ("/v1/scanner"): one entry per scanned folder and one whose
// `dir` is "ALL" for the whole library.
struct ScannerResponse
{
    std::optional<QList<LibraryCountDTO>> status = {};

    static constexpr std::string_view WireName = "ScannerResponse";
    static constexpr auto fields()
    {
        using R = ScannerResponse;
        return std::tuple{wireField("status", &R::status)};
    }

    friend bool operator==(const ScannerResponse &, const ScannerResponse &) = default;
};

} // namespace orvia
