#include "sdk/AppEventsConstants.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

using DorvishMobileSDK::AppEventsConstants;

std::string_view Lookup(std::string_view name) {
  for (const auto& [n, v] : AppEventsConstants::EventNames)
    if (n == name) return v;
  for (const auto& [n, v] : AppEventsConstants::ParameterNames)
    if (n == name) return v;
  return {};
}

// The published names the SDK's servers key on: a typo here would send an
// event the analytics backend files under a custom name.
TEST(AppEventsConstants, PublishedNamesAndValues) {
  struct Case {
    const char* name;
    const char* value;
  } const cases[] = {
      {"EVENT_NAME_ACTIVATED_APP", "fb_mobile_activate_app"},
      {"EVENT_NAME_TIME_BETWEEN_SESSIONS", "fb_mobile_time_between_sessions"},
      {"EVENT_NAME_UNLOCKED_ACHIEVEMENT", "fb_mobile_achievement_unlocked"},
      {"EVENT_NAME_SUBMIT_APPLICATION", "SubmitApplication"},
      {"EVENT_NAME_AD_CLICK", "AdClick"},
      {"EVENT_NAME_LIVE_STREAMING_UPDATE_STATUS", "fb_sdk_live_streaming_update_status"},
      {"EVENT_NAME_PRODUCT_CATALOG_UPDATE", "fb_mobile_catalog_update"},
      {"EVENT_PARAM_CURRENCY", "fb_currency"},
      {"EVENT_PARAM_SOURCE_APPLICATION", "fb_mobile_launch_source"},
      {"EVENT_PARAM_VALUE_YES", "1"},
      {"EVENT_PARAM_VALUE_NO", "0"},
      {"EVENT_PARAM_AD_TYPE", "ad_type"},
      {"EVENT_PARAM_VALUE_TO_SUM", "_valueToSum"},
      {"EVENT_PARAM_PRODUCT_CUSTOM_LABEL_4", "fb_product_custom_label_4"},
      {"EVENT_PARAM_PRODUCT_APPLINK_WINDOWS_PHONE_APP_ID", "fb_product_applink_windows_phone_app_id"},
  };
  for (const auto& c : cases) EXPECT_EQ(Lookup(c.name), c.value) << c.name;
  EXPECT_STREQ(AppEventsConstants::EVENT_PARAM_CONTENT_ID, "fb_content_id");
}

// 35 event names and 44 parameter names and values, each name and each value
// once: a pasted line that repeats a neighbour's value shows here.
TEST(AppEventsConstants, EveryNameAndValueOnce) {
  std::set<std::string_view> names, values;
  for (const auto& [n, v] : AppEventsConstants::EventNames) {
    EXPECT_TRUE(n.starts_with("EVENT_NAME_")) << n;
    names.insert(n);
    values.insert(v);
  }
  for (const auto& [n, v] : AppEventsConstants::ParameterNames) {
    EXPECT_TRUE(n.starts_with("EVENT_PARAM_")) << n;
    names.insert(n);
    values.insert(v);
  }
  EXPECT_EQ(names.size(), 79u);
  EXPECT_EQ(values.size(), 79u);
}

}  // namespace
