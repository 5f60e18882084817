#pragma once
// The publisher's Java SDK as data: every class and method the SDK bridge
// calls (argument order and Java types, names as the SDK spells them), and
// every message name its Java side sends to "DorvishMobile".

#include <string>
#include <vector>

#include "platform/JavaContract.h"

namespace DorvishJava {

inline constexpr const char* kAdManager = "com.kavrel.advert.KavrelAdManager";
inline constexpr const char* kSdk = "com.kavrel.core.KavrelSdk";
inline constexpr const char* kStatistics = "com.kavrel.statistics.StatisticsManager";
inline constexpr const char* kNotification = "com.kavrel.notification.local.NotificationUtil";
inline constexpr const char* kPay = "com.kavrel.googlepay.PayNew";
inline constexpr const char* kGameManager = "com.kavrel.google.GoogleGameManager";
inline constexpr const char* kLoginActivity = "com.kavrel.login.LoginActivity";
inline constexpr const char* kLoginUtils = "com.kavrel.login.LoginUtils";
inline constexpr const char* kReviewManager = "com.kavrel.google.GoogleReviewManager";
inline constexpr const char* kShareUtil = "com.kavrel.core.utils.ShareUtil";
inline constexpr const char* kWebView = "com.kavrel.webview.WebViewUtil";
inline constexpr const char* kPhoneUtils = "com.kavrel.core.utils.PhoneUtils";
inline constexpr const char* kApiManager = "com.kavrel.api.ApiManager";

// Registers the methods with the Java contract (idempotent).
void Register();
std::vector<platform::JavaMethodSpec> Methods();
// Message names the Java side sends to the hub object "DorvishMobile".
const std::vector<std::string>& HubMessages();

}  // namespace DorvishJava
