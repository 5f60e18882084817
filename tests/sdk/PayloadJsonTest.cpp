// The JSON payload readers: event properties as text, restored orders.
#include <gtest/gtest.h>

#include "sdk/PayloadJson.h"
#include "sdk/SDKAgent.h"

using DorvishPayload::TextDict;

TEST(PayloadJsonTest, DeserializeToDictKeepsMembersAsText) {
  struct Row {
    std::optional<std::string> json;
    std::string sent;  // the dictionary as the bridge writes it
  };
  const std::vector<Row> rows = {
      {R"({"n":3,"ok":true,"sub":{}})", R"({"n":"3","ok":"True"})"},
      {R"({"b":false,"neg":-12,"big":18446744073709551615,"f":0.1,"e":1e300})",
       R"({"b":"False","neg":"-12","big":"18446744073709551615","f":"0.1","e":"1e+300"})"},
      {R"({"s":"text","z":null,"arr":[1,2],"o":{"x":1}})", R"({"s":"text","z":null})"},
      {R"({"z":"last","a":"first"})", R"({"z":"last","a":"first"})"},
      {R"({"u":"\u00e9\u4e2d"})", "{\"u\":\"\xC3\xA9\xE4\xB8\xAD\"}"},
      {R"([1,2])", "{}"},
      {R"("text")", "{}"},
      {"42", "{}"},
      {"", "{}"},
      {"  \n ", "{}"},
      {std::nullopt, "{}"},
      {"{broken", "{}"},
      {R"({"a":1} trailing)", "{}"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(DorvishPayload::WriteObject(SDKAgent::DeserializeToDict(row.json)), row.sent)
        << (row.json ? *row.json : "null");
}

TEST(PayloadJsonTest, OrdersNeedAnArrayOfObjectsWithTextOrNullMembers) {
  std::string error;
  auto ok = DorvishPayload::ParseOrders(
      std::string(R"([{"orderId":"o","purchaseTime":null,"productId":"p","extra":5}])"), &error);
  ASSERT_TRUE(ok);
  ASSERT_EQ(ok->size(), 1u);
  EXPECT_EQ((*ok)[0], (OrderiOS{"o", std::nullopt, "p"}));
  EXPECT_TRUE(DorvishPayload::ParseOrders(std::string("[]"), &error)->empty());
  for (const char* bad : {"{}", "null", R"([{"orderId":"o","purchaseTime":"t","productId":true}])", "[[]]"}) {
    error.clear();
    EXPECT_FALSE(DorvishPayload::ParseOrders(std::string(bad), &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}
