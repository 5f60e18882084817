#pragma once
// Standard app-event and parameter names of the social SDK's analytics.
// Nothing in the host reads them; the remaining names join when the
// published list is at hand.

namespace DorvishMobileSDK {

struct AppEventsConstants {
  static constexpr const char* EVENT_NAME_ACTIVATED_APP = "fb_mobile_activate_app";
  static constexpr const char* EVENT_PARAM_CURRENCY = "fb_currency";
  static constexpr const char* EVENT_PARAM_VALUE_YES = "1";
  static constexpr const char* EVENT_PARAM_VALUE_NO = "0";
};

}  // namespace DorvishMobileSDK
