#pragma once
// Shared base of the SDK bridge family: the debug-log switch, the hub
// objects, and the enumerations the bridge sends to Java as integers.

#include <optional>
#include <string>

class DorvishMobileBase {
 public:
  enum class AdPosition { TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, BottomLeft = 4, BottomCenter = 5, BottomRight = 6 };
  enum class AdSize { H_50 = 50, H_90 = 90, H_250 = 250, H_280 = 280 };
  enum class TimeSpan { TIME_SPAN_DAILY = 0, TIME_SPAN_WEEKLY = 1, TIME_SPAN_ALL_TIME = 2 };

  static inline bool isDebug = false;

  // Creates "DorvishMobile" (the callback hub) and "DorvishMobileServices"
  // for each hub whose Instance is unset (null or destroyed).
  static void InitManager();
  // With isDebug: "Dorvish->" + the text at information level.
  static void DorvishLog(const std::optional<std::string>& log);
  static void _LoginUseAppleSign() {}

  // The member's name ("BottomCenter"); the number for other values.
  static std::string Name(AdPosition p);
};
