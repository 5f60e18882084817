#include "core/utils/SystemExtend.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "core/utils/Errors.h"
#include "platform/NumberFormat.h"

namespace {

enum class Hue { None = 0, Red = 1, Green = 2 };
constexpr std::pair<std::string_view, Hue> kHues[] = {
    {"None", Hue::None}, {"Red", Hue::Red}, {"Green", Hue::Green}};

enum class Want { Value, Parse, Overflow };

TEST(SystemExtendTest, IntegerConversions) {
  struct Case {
    const char* text;
    Want want;
    std::int64_t value;
  } cases[] = {
      {"", Want::Value, 0},           {"12", Want::Value, 12},
      {" +12 ", Want::Value, 12},     {"-7", Want::Value, -7},
      {"0012", Want::Value, 12},      {"1.5", Want::Parse, 0},
      {"1,000", Want::Parse, 0},      {"12a", Want::Parse, 0},
      {"+", Want::Parse, 0},          {"0x10", Want::Parse, 0},
      {"2147483647", Want::Value, 2147483647},
      {"2147483648", Want::Overflow, 0},
      {"99999999999999999999", Want::Overflow, 0},
  };
  for (const auto& c : cases) {
    switch (c.want) {
      case Want::Value:
        EXPECT_EQ(SystemExtend::ToInt32(c.text), c.value) << c.text;
        EXPECT_EQ(SystemExtend::ToInt64(c.text), c.value) << c.text;
        break;
      case Want::Parse:
        EXPECT_THROW(SystemExtend::ToInt32(c.text), Quor::ParseError) << c.text;
        EXPECT_THROW(SystemExtend::ToInt64(c.text), Quor::ParseError) << c.text;
        break;
      case Want::Overflow:
        EXPECT_THROW(SystemExtend::ToInt32(c.text), Quor::OverflowError) << c.text;
        break;
    }
  }
  EXPECT_EQ(SystemExtend::ToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(SystemExtend::ToByte("255"), 255);
  EXPECT_EQ(SystemExtend::ToByte(""), 0);
  EXPECT_THROW(SystemExtend::ToByte("256"), Quor::OverflowError);
  EXPECT_THROW(SystemExtend::ToByte("-1"), Quor::OverflowError);
}

TEST(SystemExtendTest, FloatConversionIgnoresCulture) {
  // A comma-decimal culture and C locale must not change what "1.5" means.
  platform::SetCurrentCulture(platform::NumberCulture{',', '.'});
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  std::string savedLocale = saved ? saved : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be missing; the culture switch still counts

  EXPECT_FLOAT_EQ(SystemExtend::ToFloat("1.5"), 1.5f);
  EXPECT_FLOAT_EQ(SystemExtend::ToFloat(" -2.5e2 "), -250.0f);
  EXPECT_FLOAT_EQ(SystemExtend::ToFloat("+.5"), 0.5f);
  EXPECT_EQ(SystemExtend::ToFloat(""), 0.0f);
  for (const char* bad : {"1,5", "1,000.0", "abc", "Infinity", "NaN", "1.5f", "."})
    EXPECT_THROW(SystemExtend::ToFloat(bad), Quor::ParseError) << bad;
  EXPECT_THROW(SystemExtend::ToFloat("1e999"), Quor::OverflowError);

  std::setlocale(LC_NUMERIC, savedLocale.c_str());
  platform::SetCurrentCulture(platform::NumberCulture::Invariant());
}

TEST(SystemExtendTest, FileRelativePathWalk) {
  struct Case {
    const char* file;
    const char* dir;
    const char* want;
  } cases[] = {
      {"/a/b/c/d.txt", "b", "c/d.txt"},
      {"/a/b/c/d.txt", "/x/y/b", "c/d.txt"},  // only the name counts
      {"/a/b/c/d.txt", "/a/b/", "c/d.txt"},
      {"/a/b/c/d.txt", "c", "d.txt"},
      {"/a/b/b/d.txt", "b", "d.txt"},  // the nearest ancestor of that name
      {"/a/b/c/d.txt", "x", "a/b/c/d.txt"},  // ends at the root
      {"\\a\\b\\c\\d.txt", "b", "c/d.txt"},
      {"/a/my dir/c/d e.txt", "a", "my dir/c/d e.txt"},
      {"", "b", ""},
      {"/a/b/c/d.txt", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SystemExtend::GetFileRelativePath(c.file, c.dir), c.want) << c.file << " / " << c.dir;
}

TEST(SystemExtendTest, DirRelativePathWalk) {
  struct Case {
    const char* dir;
    const char* rel;
    const char* want;
  } cases[] = {
      {"/a/b/c", "/a", "b/c/"},
      {"/a/b/c/", "/a/", "b/c/"},
      {"/a/b/c", "/a/b/c", ""},
      {"/a/b/c", "/", "a/b/c/"},
      {"/a/b/c", "/q", ""},  // not contained: empty
      {"", "/a", ""},
      {"/a/b", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SystemExtend::GetDirRelativePath(c.dir, c.rel), c.want) << c.dir << " / " << c.rel;
  // Contained as text only, and no ancestor of that name: a defined error at
  // the root, not an endless walk.
  EXPECT_THROW(SystemExtend::GetDirRelativePath("/a/bc/d", "/a/b"), Quor::InvalidOperationError);
}

TEST(SystemExtendTest, RelativeReference) {
  struct Case {
    const char* full;
    const char* root;
    const char* want;
  } cases[] = {
      {"/data/game/Bundles/a.ab", "/data/game", "Bundles/a.ab"},
      {"/data/game/Bundles/a.ab", "/data/game/", "Bundles/a.ab"},
      {"/data/other/x.txt", "/data/game", "../other/x.txt"},
      {"/x/y.txt", "/data/game/deep", "../../../x/y.txt"},
      {"/data/game", "/data/game", "../game"},
      {"/data/game/", "/data/game", ""},
      {"/data/my game/a b.txt", "/data", "my game/a b.txt"},  // no escaping
      {"C:\\proj\\Assets\\a.lua", "C:\\proj", "Assets/a.lua"},
      {"c:/proj/a.lua", "C:/proj", "a.lua"},
      {"D:\\other\\a.lua", "C:\\proj", "D:/other/a.lua"},  // another drive
      {"/data/game/./sub/../a.txt", "/data/game", "a.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SystemExtend::GetRelativePath(c.full, c.root), c.want) << c.full << " / " << c.root;
}

TEST(SystemExtendTest, ArrayHelpers) {
  EXPECT_EQ(SystemExtend::Connect({"a", "b"}, {"c"}), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SystemExtend::Connect({"a"}, {}), (std::vector<std::string>{"a"}));

  const std::vector<int> xs{1, 4, 6, 7};
  EXPECT_EQ(SystemExtend::Find(xs, [](int x) { return x > 3; }), 4);
  EXPECT_EQ(SystemExtend::Find(xs, [](int x) { return x > 9; }), 0);
  EXPECT_EQ(SystemExtend::Find(std::vector<int>{}, [](int) { return true; }), 0);
  EXPECT_EQ(SystemExtend::FindAll(xs, [](int x) { return x % 2 == 0; }), (std::vector<int>{4, 6}));

  std::queue<std::string> q;
  q.push("first");
  std::string out = "junk";
  EXPECT_TRUE(SystemExtend::TryDequeue(q, out));
  EXPECT_EQ(out, "first");
  EXPECT_FALSE(SystemExtend::TryDequeue(q, out));
  EXPECT_EQ(out, "");

  EXPECT_EQ(SystemExtend::ToEnumArray<Hue>({"Red", "bogus", "2", "red", " Green "}, kHues),
            (std::vector<Hue>{Hue::Red, Hue::None, Hue::Green, Hue::None, Hue::Green}));
  EXPECT_TRUE(SystemExtend::ToEnumArray<Hue>({}, kHues).empty());

  XmlAttributeCollection attrs{{"id", "1"}, {"name", "x"}};
  EXPECT_TRUE(SystemExtend::HaveAttr(attrs, "name"));
  EXPECT_FALSE(SystemExtend::HaveAttr(attrs, "Name"));
}

TEST(SystemExtendTest, NullTestTreatsDestroyedObjectsAsNull) {
  auto o = std::make_shared<platform::Object>("thing");
  EXPECT_FALSE(SystemExtend::IsNull(o));
  o->MarkDestroyed();
  EXPECT_TRUE(SystemExtend::IsNull(o));  // a reference still exists
  EXPECT_TRUE(SystemExtend::IsNull(o.get()));
  EXPECT_TRUE(SystemExtend::IsNull(std::shared_ptr<platform::Object>()));
  EXPECT_TRUE(SystemExtend::IsNull(nullptr));
  auto plain = std::make_shared<std::string>("not an engine object");
  EXPECT_FALSE(SystemExtend::IsNull(plain));
}

}  // namespace
