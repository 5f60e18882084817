#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "resource/NameMap.h"

namespace {

using Quor::Resource::NameMap;

std::map<std::string, int> Contents(const NameMap<int>& m) {
  std::map<std::string, int> out;
  for (const auto& [key, value] : m) EXPECT_TRUE(out.emplace(key, value).second) << "twice: " << key;
  return out;
}

// Random inserts, overwrites and erases over a small key space, so probe runs
// grow, wrap around the table and are cut in the middle, checked against
// std::map after every step. Keys of every length from 0 to 40, many sharing
// long prefixes. Entries are erased by key and through a found iterator.
TEST(NameMapTest, AgreesWithAnOrderedMapThroughInsertsAndErases) {
  std::mt19937 rng(20240611);
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) {
    std::string k = (i % 3 == 0 ? "assets/bundleresources/ui/" : "") + std::to_string(i);
    keys.push_back(k.substr(0, i % 41));
  }
  keys.push_back("");
  NameMap<int> m;
  std::map<std::string, int> expected;
  for (int step = 0; step < 20000; ++step) {
    const std::string& k = keys[rng() % keys.size()];
    switch (rng() % 4) {
      case 0:
      case 1: {
        auto [it, fresh] = m.try_emplace(k);
        EXPECT_EQ(fresh, expected.count(k) == 0) << k;
        it->second = step;
        expected[k] = step;
        break;
      }
      case 2:
        EXPECT_EQ(m.erase(k), expected.erase(k)) << k;
        break;
      default: {
        auto it = m.find(k);
        auto e = expected.find(k);
        ASSERT_EQ(it == m.end(), e == expected.end()) << k;
        if (e != expected.end()) {
          EXPECT_EQ(it->first, k);
          EXPECT_EQ(it->second, e->second) << k;
          // Another key looked up between finding and erasing: the erase
          // cannot take its slot from that lookup.
          if (step % 2) m.find(keys[rng() % keys.size()]);
          m.erase(it);
          expected.erase(e);
        }
      }
    }
    ASSERT_EQ(m.size(), expected.size()) << step;
    if (step % 500 == 0) {
      ASSERT_EQ(Contents(m), expected) << step;
    }
    if (step == 10000) {
      m.clear();
      expected.clear();
      EXPECT_TRUE(m.empty());
    }
  }
  ASSERT_EQ(Contents(m), expected);
  for (const auto& [k, v] : expected) EXPECT_EQ(m.count(k), 1u) << k;
}

TEST(NameMapTest, EmplaceKeepsAnEntryAndIndexingMakesOne) {
  NameMap<std::string> m;
  EXPECT_EQ(m.find("absent"), m.end());
  EXPECT_EQ(m.erase("absent"), 0u);
  EXPECT_TRUE(m.emplace("a", std::string("first")).second);
  EXPECT_FALSE(m.emplace("a", std::string("second")).second);
  EXPECT_EQ(m.find("a")->second, "first");
  m["b"] = "made";
  EXPECT_EQ(m.size(), 2u);
  EXPECT_EQ(m.find("b")->second, "made");
  EXPECT_EQ(m.count("c"), 0u);
}

// A hint only saves a lookup: stale, out of range or pointing at another
// entry, the answer is the same; a found entry leaves the hint on it.
TEST(NameMapTest, FindWithAHintAnswersAsFindDoes) {
  NameMap<int> m;
  for (int i = 0; i < 40; ++i) m["key" + std::to_string(i)] = i;
  for (size_t hint : {size_t(0), size_t(7), size_t(39), size_t(40), size_t(1000)}) {
    for (int i = 0; i < 40; i += 13) {
      size_t h = hint;
      auto it = m.find("key" + std::to_string(i), h);
      ASSERT_NE(it, m.end());
      EXPECT_EQ(it->second, i);
      EXPECT_EQ(h, static_cast<size_t>(it - m.begin()));
      EXPECT_EQ(m.find("key" + std::to_string(i), h), it);  // now from the hint
    }
    size_t h = hint;
    EXPECT_EQ(m.find("absent", h), m.end());
    EXPECT_EQ(h, hint);
  }
  size_t h = 0;
  ASSERT_NE(m.find("key5", h), m.end());
  m.erase("key5");  // the last entry moves into its place, under the hint
  EXPECT_EQ(m.find("key5", h), m.end());
  EXPECT_EQ(m.find("key39", h)->second, 39);
}

}  // namespace
