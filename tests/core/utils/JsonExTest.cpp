#include "core/utils/JsonEx.h"

#include <gtest/gtest.h>

#include "core/utils/SerializableDictionary.h"
#include "platform/Log.h"

namespace {

TEST(JsonExTest, DeserializeJsonGivesArrayElementsOnly) {
  auto list = JsonEx::DeserializeJson(R"([1, "two", {"b": 1, "a": 2}, null])");
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[1], "two");
  EXPECT_EQ(list[2].begin().key(), "b");  // member order kept
  EXPECT_TRUE(list[3].is_null());

  platform::LogCapture log;
  for (const char* text : {"", "   \n\t", "{\"a\":1}", "42"})
    EXPECT_TRUE(JsonEx::DeserializeJson(text).empty()) << text;
  EXPECT_EQ(log.Count(platform::LogType::Error), 0u);  // blank or another shape: quiet

  EXPECT_TRUE(JsonEx::DeserializeJson("[1, 2").empty());
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "malformed JSON"));
}

TEST(JsonExTest, DeserializeToDictTypesAndShapes) {
  auto d = JsonEx::DeserializeToDict<std::string>(R"({"z": "last", "k": "v", "n": null})");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d.begin()->first, "z");
  EXPECT_EQ(d["k"], "v");
  EXPECT_FALSE(d["n"].has_value());  // null stays null

  EXPECT_TRUE(JsonEx::DeserializeToDict<int>("[1,2]").empty());
  EXPECT_TRUE(JsonEx::DeserializeToDict<int>("  ").empty());
  {
    platform::LogCapture log;
    EXPECT_TRUE(JsonEx::DeserializeToDict<int>("{\"a\": }").empty());
    EXPECT_EQ(log.Count(platform::LogType::Error), 1u);
  }

  EXPECT_THROW(JsonEx::DeserializeToDict<std::string>(R"({"a": 1})"), Quor::InvalidCastError);
  EXPECT_THROW(JsonEx::DeserializeToDict<int>(R"({"a": 1.5})"), Quor::InvalidCastError);
  EXPECT_THROW(JsonEx::DeserializeToDict<std::uint8_t>(R"({"a": 300})"), Quor::InvalidCastError);
  EXPECT_EQ(JsonEx::DeserializeToDict<double>(R"({"a": 2})")["a"], 2.0);

  auto any = JsonEx::DeserializeToDict<JsonEx::Value>(R"({"a": [1], "b": null})");
  EXPECT_TRUE(any["a"].is_array());
  EXPECT_TRUE(any["b"].is_null());
}

TEST(JsonExTest, DeserializeToListForEachElementType) {
  const char* mixed = R"([1, "a"])";
  EXPECT_EQ(JsonEx::DeserializeToList<JsonEx::Value>(mixed).size(), 2u);
  EXPECT_TRUE(JsonEx::DeserializeToList<int>(mixed).empty());
  EXPECT_EQ(JsonEx::DeserializeToList<int>("[1, -2, 3]"), (std::vector<int>{1, -2, 3}));
  EXPECT_EQ(JsonEx::DeserializeToList<std::int64_t>("[9007199254740993]"),
            (std::vector<std::int64_t>{9007199254740993}));
  EXPECT_EQ(JsonEx::DeserializeToList<std::string>(R"(["a", "b"])"),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(JsonEx::DeserializeToList<bool>("[true, false]"), (std::vector<bool>{true, false}));
  EXPECT_EQ(JsonEx::DeserializeToList<float>("[1, 2.5]"), (std::vector<float>{1.0f, 2.5f}));
  EXPECT_TRUE(JsonEx::DeserializeToList<std::string>(R"(["a", null])").empty());
  EXPECT_TRUE(JsonEx::DeserializeToList<int>(R"({"a": 1})").empty());
  EXPECT_TRUE(JsonEx::DeserializeToList<int>("").empty());
}

TEST(JsonExTest, TextNestedDeeperThanTheLimitIsRefused) {
  auto nested = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
  platform::LogCapture log;
  EXPECT_EQ(JsonEx::DeserializeJson(nested(JsonEx::kMaxDepth)).size(), 1u);
  EXPECT_EQ(log.Count(platform::LogType::Error), 0u);
  for (int depth : {JsonEx::kMaxDepth + 1, 200000}) {
    EXPECT_TRUE(JsonEx::DeserializeJson(nested(depth)).empty()) << depth;
    EXPECT_TRUE(JsonEx::DeserializeToList<JsonEx::Value>(nested(depth)).empty()) << depth;
  }
  EXPECT_TRUE(JsonEx::DeserializeToDict<JsonEx::Value>("{\"a\": " + nested(200000) + "}").empty());
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "nested deeper than 128 levels"));
}

// Brackets inside strings (escaped quotes among them) are no nesting; a
// text broken after a deep start is still refused as deep, one broken
// before it as malformed.
TEST(JsonExTest, NestingIsCountedOutsideStringsUpToTheFirstError) {
  const std::string brackets(300, '[');
  auto d = JsonEx::DeserializeToDict<std::string>("{\"a\": \"" + brackets + "\\\"" + brackets + "\"}");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(*d["a"], brackets + "\"" + brackets);
  {
    platform::LogCapture log;
    EXPECT_TRUE(JsonEx::DeserializeJson(brackets + "x").empty());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "nested deeper"));
  }
  platform::LogCapture log;
  EXPECT_TRUE(JsonEx::DeserializeJson("[x" + brackets).empty());
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "malformed JSON"));
  EXPECT_FALSE(log.Contains(platform::LogType::Error, "nested deeper"));
}

// Documents read as the JSON library reads them: member order, repeated
// names (first place, last value) in small and large objects, sibling and
// nested large objects, every scalar kind.
TEST(JsonExTest, ValuesMatchTheLibrarysOwnParse) {
  auto object = [](int n, const std::string& repeat) {
    std::string s = "{";
    for (int i = 0; i < n; ++i) s += "\"k" + std::to_string((i * 7919) % 1000) + "\":" + std::to_string(i) + ",";
    return s + repeat + "\"k0\":\"again\"}";
  };
  const std::string docs[] = {
      R"({"b": 1, "a": 2, "b": 3})",
      object(15, ""),
      object(16, ""),
      object(100, R"("k7919": [1, {"x": 1, "x": 2}],)"),
      "[" + object(40, "") + "," + object(20, "") + "," + object(3, "") + "]",
      "{\"outer\":" + object(50, "\"inner\":" + object(30, "") + ",") + ",\"n\": [null, true, false, -5, "
          "18446744073709551615, 1.5e300, \"\\u00e9\"]}",
  };
  for (const std::string& doc : docs) {
    JsonEx::Value expected = JsonEx::Value::parse(doc);
    JsonEx::Value got = expected.is_object() ? JsonEx::Value(JsonEx::DeserializeToDict<JsonEx::Value>(doc))
                                             : JsonEx::Value(JsonEx::DeserializeJson(doc));
    EXPECT_EQ(got.dump(), expected.dump()) << doc.substr(0, 80);
  }
}

TEST(JsonExTest, DeserializeToListDictSkipsNonObjects) {
  auto l = JsonEx::DeserializeToListDict<std::string, int>(R"([{"a": 1}, 5, {"b": 2, "c": null}])");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0]["a"], 1);
  EXPECT_FALSE(l[1]["c"].has_value());
}

TEST(SerializableDictionaryTest, DuplicateKeysAndFirstOccurrence) {
  SerializableDictionary<std::string, int> d;
  d.Add("a", 1);
  d.Add("a", 2);
  d.Add("b", 3);
  EXPECT_EQ(d.Count(), 3u);
  EXPECT_EQ(d.GetValue("a"), 1);
  EXPECT_EQ(d["a"], 1);

  d.Set("a", 10);  // replaces the first occurrence only
  EXPECT_EQ(d.Values, (std::vector<int>{10, 2, 3}));
  d.Set("c", 4);  // missing: added
  EXPECT_EQ(d.Keys.back(), "c");

  d.Remove("a");
  EXPECT_EQ(d.Keys, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(d.GetValue("a"), 2);
  EXPECT_TRUE(d.ContainsValue(3));
  EXPECT_FALSE(d.ContainsValue(10));

  int v = -1;
  EXPECT_TRUE(d.TryGetValue("b", v));
  EXPECT_EQ(v, 3);
  EXPECT_FALSE(d.TryGetValue("zz", v));
  EXPECT_EQ(v, 0);

  try {
    d.GetValue("missing");
    FAIL() << "no error";
  } catch (const Quor::KeyNotFoundError& e) {
    EXPECT_EQ(e.Key(), "missing");
  }
  EXPECT_THROW(d.Remove("missing"), Quor::KeyNotFoundError);
  SerializableDictionary<int, std::string> byNumber;
  try {
    byNumber.GetValue(42);
  } catch (const Quor::KeyNotFoundError& e) {
    EXPECT_EQ(e.Key(), "42");
  }

  d.Clear();
  EXPECT_EQ(d.Length(), 0u);
  EXPECT_TRUE(d.Values.empty());
}

}  // namespace
