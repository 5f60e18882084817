#pragma once
// The language codes the application accepts. Only the member names count.

#include <array>
#include <string_view>

enum class SupportLanguage { zh = 0, cht = 1, en = 2, pt = 3, rom = 4, jp = 5, kor = 6 };

inline constexpr std::array<std::string_view, 7> kSupportLanguageNames = {"zh", "cht", "en", "pt",
                                                                           "rom", "jp", "kor"};

// Ordinal, case-sensitive.
inline bool IsSupportLanguage(std::string_view code) {
  for (auto name : kSupportLanguageNames)
    if (name == code) return true;
  return false;
}
