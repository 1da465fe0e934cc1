#pragma once

/// The status words of a conversion progress string ("status#done/total").
namespace ConvertStatus {
inline constexpr char NOT_FOUND[] = "not_found";
inline constexpr char WAITING[] = "waiting";
inline constexpr char ERROR[] = "error";
inline constexpr char CONVERTING_TO_PDF[] = "converting_to_pdf";
inline constexpr char CONVERTING_TO_SWF[] = "converting_to_swf";
inline constexpr char INITIALIZING[] = "initializing";
inline constexpr char FINALIZING[] = "finalizing";
inline constexpr char FINISHED[] = "finished";
inline constexpr char NOT_SUPPORTED[] = "not_supported";
inline constexpr char UPLOADING[] = "uploading";
} // namespace ConvertStatus
