/*
 * Holds the words that ContentProgressModel compares with the part of a report before the first
 * "#". The match is exact, case included, and an unlisted word leaves the label as it was.
 */
#pragma once

#include <QLatin1StringView>

/// The status words of a conversion progress string ("status#done/total").
namespace ConvertStatus {
inline constexpr QLatin1StringView NOT_FOUND{"not_found"};
inline constexpr QLatin1StringView WAITING{"waiting"};
inline constexpr QLatin1StringView ERROR{"error"};
inline constexpr QLatin1StringView CONVERTING_TO_PDF{"converting_to_pdf"};
inline constexpr QLatin1StringView CONVERTING_TO_SWF{"converting_to_swf"};
inline constexpr QLatin1StringView INITIALIZING{"initializing"};
inline constexpr QLatin1StringView FINALIZING{"finalizing"};
// Sets no label: the model raises a CheckContentResultEvent carrying the total instead.
inline constexpr QLatin1StringView FINISHED{"finished"};
inline constexpr QLatin1StringView NOT_SUPPORTED{"not_supported"};
inline constexpr QLatin1StringView UPLOADING{"uploading"};
} // namespace ConvertStatus
