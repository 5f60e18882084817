#pragma once
// Standard app-event and parameter names of the social SDK's analytics, as
// its Android SDK publishes them. Nothing in the host reads them; they are
// kept so event code written against the SDK's names finds them here.

#include <array>
#include <string_view>
#include <utility>

namespace DorvishMobileSDK {

struct AppEventsConstants {
  using Entry = std::pair<std::string_view, std::string_view>;

  // Event names.
  static constexpr const char* EVENT_NAME_ACTIVATED_APP = "fb_mobile_activate_app";
  static constexpr const char* EVENT_NAME_DEACTIVATED_APP = "fb_mobile_deactivate_app";
  static constexpr const char* EVENT_NAME_SESSION_INTERRUPTIONS = "fb_mobile_app_interruptions";
  static constexpr const char* EVENT_NAME_TIME_BETWEEN_SESSIONS = "fb_mobile_time_between_sessions";
  static constexpr const char* EVENT_NAME_COMPLETED_REGISTRATION = "fb_mobile_complete_registration";
  static constexpr const char* EVENT_NAME_VIEWED_CONTENT = "fb_mobile_content_view";
  static constexpr const char* EVENT_NAME_SEARCHED = "fb_mobile_search";
  static constexpr const char* EVENT_NAME_RATED = "fb_mobile_rate";
  static constexpr const char* EVENT_NAME_COMPLETED_TUTORIAL = "fb_mobile_tutorial_completion";
  static constexpr const char* EVENT_NAME_PUSH_TOKEN_OBTAINED = "fb_mobile_obtain_push_token";
  static constexpr const char* EVENT_NAME_ADDED_TO_CART = "fb_mobile_add_to_cart";
  static constexpr const char* EVENT_NAME_ADDED_TO_WISHLIST = "fb_mobile_add_to_wishlist";
  static constexpr const char* EVENT_NAME_INITIATED_CHECKOUT = "fb_mobile_initiated_checkout";
  static constexpr const char* EVENT_NAME_ADDED_PAYMENT_INFO = "fb_mobile_add_payment_info";
  static constexpr const char* EVENT_NAME_PURCHASED = "fb_mobile_purchase";
  static constexpr const char* EVENT_NAME_ACHIEVED_LEVEL = "fb_mobile_level_achieved";
  static constexpr const char* EVENT_NAME_UNLOCKED_ACHIEVEMENT = "fb_mobile_achievement_unlocked";
  static constexpr const char* EVENT_NAME_SPENT_CREDITS = "fb_mobile_spent_credits";
  static constexpr const char* EVENT_NAME_CONTACT = "Contact";
  static constexpr const char* EVENT_NAME_CUSTOMIZE_PRODUCT = "CustomizeProduct";
  static constexpr const char* EVENT_NAME_DONATE = "Donate";
  static constexpr const char* EVENT_NAME_FIND_LOCATION = "FindLocation";
  static constexpr const char* EVENT_NAME_SCHEDULE = "Schedule";
  static constexpr const char* EVENT_NAME_START_TRIAL = "StartTrial";
  static constexpr const char* EVENT_NAME_SUBMIT_APPLICATION = "SubmitApplication";
  static constexpr const char* EVENT_NAME_SUBSCRIBE = "Subscribe";
  static constexpr const char* EVENT_NAME_AD_IMPRESSION = "AdImpression";
  static constexpr const char* EVENT_NAME_AD_CLICK = "AdClick";
  static constexpr const char* EVENT_NAME_LIVE_STREAMING_START = "fb_sdk_live_streaming_start";
  static constexpr const char* EVENT_NAME_LIVE_STREAMING_STOP = "fb_sdk_live_streaming_stop";
  static constexpr const char* EVENT_NAME_LIVE_STREAMING_PAUSE = "fb_sdk_live_streaming_pause";
  static constexpr const char* EVENT_NAME_LIVE_STREAMING_RESUME = "fb_sdk_live_streaming_resume";
  static constexpr const char* EVENT_NAME_LIVE_STREAMING_ERROR = "fb_sdk_live_streaming_error";
  static constexpr const char* EVENT_NAME_LIVE_STREAMING_UPDATE_STATUS = "fb_sdk_live_streaming_update_status";
  static constexpr const char* EVENT_NAME_PRODUCT_CATALOG_UPDATE = "fb_mobile_catalog_update";

  // Parameter names and the two flag values.
  static constexpr const char* EVENT_PARAM_LIVE_STREAMING_PREV_STATUS = "live_streaming_prev_status";
  static constexpr const char* EVENT_PARAM_LIVE_STREAMING_STATUS = "live_streaming_status";
  static constexpr const char* EVENT_PARAM_LIVE_STREAMING_ERROR = "live_streaming_error";
  static constexpr const char* EVENT_PARAM_CURRENCY = "fb_currency";
  static constexpr const char* EVENT_PARAM_REGISTRATION_METHOD = "fb_registration_method";
  static constexpr const char* EVENT_PARAM_CONTENT_TYPE = "fb_content_type";
  static constexpr const char* EVENT_PARAM_CONTENT = "fb_content";
  static constexpr const char* EVENT_PARAM_CONTENT_ID = "fb_content_id";
  static constexpr const char* EVENT_PARAM_SEARCH_STRING = "fb_search_string";
  static constexpr const char* EVENT_PARAM_SUCCESS = "fb_success";
  static constexpr const char* EVENT_PARAM_MAX_RATING_VALUE = "fb_max_rating_value";
  static constexpr const char* EVENT_PARAM_PAYMENT_INFO_AVAILABLE = "fb_payment_info_available";
  static constexpr const char* EVENT_PARAM_NUM_ITEMS = "fb_num_items";
  static constexpr const char* EVENT_PARAM_LEVEL = "fb_level";
  static constexpr const char* EVENT_PARAM_DESCRIPTION = "fb_description";
  static constexpr const char* EVENT_PARAM_SOURCE_APPLICATION = "fb_mobile_launch_source";
  static constexpr const char* EVENT_PARAM_PACKAGE_FP = "fb_mobile_pckg_fp";
  static constexpr const char* EVENT_PARAM_APP_CERT_HASH = "fb_mobile_app_cert_hash";
  static constexpr const char* EVENT_PARAM_VALUE_YES = "1";
  static constexpr const char* EVENT_PARAM_VALUE_NO = "0";
  static constexpr const char* EVENT_PARAM_AD_TYPE = "ad_type";
  static constexpr const char* EVENT_PARAM_ORDER_ID = "fb_order_id";
  static constexpr const char* EVENT_PARAM_VALUE_TO_SUM = "_valueToSum";
  static constexpr const char* EVENT_PARAM_PRODUCT_CUSTOM_LABEL_0 = "fb_product_custom_label_0";
  static constexpr const char* EVENT_PARAM_PRODUCT_CUSTOM_LABEL_1 = "fb_product_custom_label_1";
  static constexpr const char* EVENT_PARAM_PRODUCT_CUSTOM_LABEL_2 = "fb_product_custom_label_2";
  static constexpr const char* EVENT_PARAM_PRODUCT_CUSTOM_LABEL_3 = "fb_product_custom_label_3";
  static constexpr const char* EVENT_PARAM_PRODUCT_CUSTOM_LABEL_4 = "fb_product_custom_label_4";
  static constexpr const char* EVENT_PARAM_PRODUCT_CATEGORY = "fb_product_category";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_IOS_URL = "fb_product_applink_ios_url";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_IOS_APP_STORE_ID = "fb_product_applink_ios_app_store_id";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_IOS_APP_NAME = "fb_product_applink_ios_app_name";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_IPHONE_URL = "fb_product_applink_iphone_url";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_IPHONE_APP_STORE_ID = "fb_product_applink_iphone_app_store_id";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_IPHONE_APP_NAME = "fb_product_applink_iphone_app_name";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_IPAD_URL = "fb_product_applink_ipad_url";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_IPAD_APP_STORE_ID = "fb_product_applink_ipad_app_store_id";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_IPAD_APP_NAME = "fb_product_applink_ipad_app_name";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_ANDROID_URL = "fb_product_applink_android_url";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_ANDROID_PACKAGE = "fb_product_applink_android_package";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_ANDROID_APP_NAME = "fb_product_applink_android_app_name";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_WINDOWS_PHONE_URL = "fb_product_applink_windows_phone_url";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_WINDOWS_PHONE_APP_ID = "fb_product_applink_windows_phone_app_id";
  static constexpr const char* EVENT_PARAM_PRODUCT_APPLINK_WINDOWS_PHONE_APP_NAME = "fb_product_applink_windows_phone_app_name";

#define QUOR_APP_EVENT_ENTRY(name) Entry{#name, name}
  // Every constant by its own name, for tools that list or check them.
  static constexpr std::array<Entry, 35> EventNames{
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_ACTIVATED_APP),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_DEACTIVATED_APP),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_SESSION_INTERRUPTIONS),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_TIME_BETWEEN_SESSIONS),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_COMPLETED_REGISTRATION),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_VIEWED_CONTENT),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_SEARCHED),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_RATED),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_COMPLETED_TUTORIAL),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_PUSH_TOKEN_OBTAINED),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_ADDED_TO_CART),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_ADDED_TO_WISHLIST),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_INITIATED_CHECKOUT),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_ADDED_PAYMENT_INFO),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_PURCHASED),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_ACHIEVED_LEVEL),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_UNLOCKED_ACHIEVEMENT),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_SPENT_CREDITS),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_CONTACT),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_CUSTOMIZE_PRODUCT),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_DONATE),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_FIND_LOCATION),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_SCHEDULE),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_START_TRIAL),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_SUBMIT_APPLICATION),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_SUBSCRIBE),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_AD_IMPRESSION),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_AD_CLICK),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_LIVE_STREAMING_START),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_LIVE_STREAMING_STOP),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_LIVE_STREAMING_PAUSE),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_LIVE_STREAMING_RESUME),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_LIVE_STREAMING_ERROR),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_LIVE_STREAMING_UPDATE_STATUS),
      QUOR_APP_EVENT_ENTRY(EVENT_NAME_PRODUCT_CATALOG_UPDATE),
  };

  static constexpr std::array<Entry, 44> ParameterNames{
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_LIVE_STREAMING_PREV_STATUS),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_LIVE_STREAMING_STATUS),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_LIVE_STREAMING_ERROR),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_CURRENCY),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_REGISTRATION_METHOD),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_CONTENT_TYPE),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_CONTENT),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_CONTENT_ID),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_SEARCH_STRING),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_SUCCESS),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_MAX_RATING_VALUE),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PAYMENT_INFO_AVAILABLE),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_NUM_ITEMS),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_LEVEL),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_DESCRIPTION),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_SOURCE_APPLICATION),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PACKAGE_FP),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_APP_CERT_HASH),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_VALUE_YES),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_VALUE_NO),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_AD_TYPE),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_ORDER_ID),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_VALUE_TO_SUM),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_CUSTOM_LABEL_0),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_CUSTOM_LABEL_1),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_CUSTOM_LABEL_2),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_CUSTOM_LABEL_3),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_CUSTOM_LABEL_4),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_CATEGORY),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_IOS_URL),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_IOS_APP_STORE_ID),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_IOS_APP_NAME),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_IPHONE_URL),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_IPHONE_APP_STORE_ID),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_IPHONE_APP_NAME),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_IPAD_URL),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_IPAD_APP_STORE_ID),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_IPAD_APP_NAME),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_ANDROID_URL),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_ANDROID_PACKAGE),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_ANDROID_APP_NAME),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_WINDOWS_PHONE_URL),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_WINDOWS_PHONE_APP_ID),
      QUOR_APP_EVENT_ENTRY(EVENT_PARAM_PRODUCT_APPLINK_WINDOWS_PHONE_APP_NAME),
  };
#undef QUOR_APP_EVENT_ENTRY
};

}  // namespace DorvishMobileSDK
