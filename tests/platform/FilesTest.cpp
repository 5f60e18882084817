#include "platform/Files.h"

#include <gtest/gtest.h>

#include <numeric>

#include <sys/stat.h>

#include "platform/Log.h"
#include "support/TempFolder.h"

using namespace platform;
using platform::testing::TempFolder;

namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> v) {
  std::vector<std::uint8_t> out;
  for (int b : v) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

std::vector<std::string> Names(const std::vector<fs::path>& paths, const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(p.lexically_relative(root).generic_string());
  return out;
}

}  // namespace

TEST(JoinUnderRoot, RefusesEveryPathThatCouldLeaveOrAliasTheRoot) {
  const std::string hostile[] = {
      "",           "/etc/passwd", "//server/share", "C:/Windows", "c:evil",   "Z:",
      "a\\b",       "..\\x",       "\\\\server\\s",   "..",         "../x",     "a/../b",
      "a/..",       ".",           "./a",            "a/./b",      "a/.",      std::string("a\0b", 3),
      std::string("\0", 1), "a//b", "dir/",
  };
  for (const auto& rel : hostile) {
    LogCapture cap;
    EXPECT_FALSE(JoinUnderRoot("/data/root", rel).has_value()) << "accepted: " << rel;
    EXPECT_TRUE(cap.Contains(LogType::Error, "JoinUnderRoot refused")) << rel;
  }
}

TEST(JoinUnderRoot, JoinsOrdinaryNamesIncludingDotsInsideNames) {
  struct Case {
    const char* rel;
    const char* joined;
  } cases[] = {
      {"version.txt", "/r/version.txt"},
      {"Bundles/Android/ab.unity3d", "/r/Bundles/Android/ab.unity3d"},
      {"..a", "/r/..a"},
      {"a..", "/r/a.."},
      {".hidden", "/r/.hidden"},
      {"ab:c", "/r/ab:c"},  // only a leading drive letter is special
      {"中文/文件.txt", "/r/中文/文件.txt"},
  };
  LogCapture cap;
  for (const auto& c : cases) {
    auto p = JoinUnderRoot("/r", c.rel);
    ASSERT_TRUE(p.has_value()) << c.rel;
    EXPECT_EQ(p->generic_string(), c.joined);
  }
  EXPECT_EQ(cap.Count(LogType::Error), 0u);
}

TEST(JoinUnderRoot, AnUnsetRootIsRefusedAndHostileNamesAreLoggedEscaped) {
  LogCapture cap;
  EXPECT_FALSE(JoinUnderRoot("", "version.txt").has_value());
  EXPECT_FALSE(JoinUnderRoot("/r", "x\n[error] forged/../y").has_value());
  for (const auto& text : cap.Texts(LogType::Error)) EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  EXPECT_TRUE(cap.Contains("x\\x0a[error] forged"));
}

TEST(Files, ExistsTellsFilesFromDirectories) {
  TempFolder t;
  ASSERT_TRUE(Files::WriteAllText(t / "f.txt", "x"));
  EXPECT_TRUE(Files::FileExists(t / "f.txt"));
  EXPECT_FALSE(Files::FileExists(t.path()));  // the root itself is no file
  EXPECT_FALSE(Files::FileExists(""));
  EXPECT_TRUE(Files::DirectoryExists(t.path()));
  EXPECT_FALSE(Files::DirectoryExists(t / "f.txt"));
  EXPECT_FALSE(Files::FileExists(t / "missing"));
}

TEST(Files, CreateDirectoriesIsRecursiveAndANoOpForAnEmptyFolder) {
  TempFolder t;
  EXPECT_TRUE(Files::CreateDirectories(""));
  EXPECT_TRUE(Files::EnsureParentDirectory("bare-name.txt"));
  EXPECT_TRUE(Files::CreateDirectories(t / "a/b/c"));
  EXPECT_TRUE(Files::DirectoryExists(t / "a/b/c"));
  ASSERT_TRUE(Files::WriteAllText(t / "file", "x"));
  LogCapture cap;
  EXPECT_FALSE(Files::CreateDirectories(t / "file/sub"));
  EXPECT_TRUE(cap.Contains(LogType::Error, "CreateDirectories failed"));
}

TEST(Files, WriteReplacesWholeAndLeavesNoTemporaryFileBehind) {
  for (auto mode : {Files::WriteMode::Durable, Files::WriteMode::Unflushed}) {
    TempFolder t;
    auto f = t / "data.bin";
    ASSERT_TRUE(Files::WriteAllBytes(f, Bytes({1, 2, 3, 4, 5}), mode));
    ASSERT_TRUE(Files::WriteAllBytes(f, Bytes({9}), mode));
    EXPECT_EQ(*Files::ReadAllBytes(f), Bytes({9}));
    EXPECT_EQ(Names(Files::ListFiles(t.path()), t.path()), std::vector<std::string>{"data.bin"});
    ASSERT_TRUE(Files::WriteAllBytes(f, {}, mode));
    EXPECT_EQ(Files::FileLength(f), 0u);
    EXPECT_FALSE(Files::WriteAllBytes(t.path(), Bytes({1}), mode));  // a directory stays
  }
}

TEST(Files, AsideFilesReplaceTheTargetOnlyWhenCommitted) {
  TempFolder t;
  const auto target = t / "v.txt";
  ASSERT_TRUE(Files::WriteAllText(target, "old"));
  EXPECT_EQ(Files::AsidePath(target, ".part7"), t / "v.txt.part7");
  EXPECT_NE(Files::AsidePath(target), Files::AsidePath(target));  // untagged names never collide

  const auto aside = Files::AsidePath(target, ".part1");
  ASSERT_TRUE(Files::WriteAllText(aside, "new"));
  EXPECT_EQ(*Files::ReadAllText(target), "old");  // readers still see the old file
  std::error_code ec;
  ASSERT_TRUE(Files::CommitAside(aside, target, ec));
  EXPECT_EQ(*Files::ReadAllText(target), "new");
  EXPECT_EQ(Names(Files::ListFiles(t.path()), t.path()), std::vector<std::string>{"v.txt"});

  // A commit that cannot rename (the target is a folder) keeps nothing aside.
  std::filesystem::create_directories(t / "dir/inner");
  const auto stray = Files::AsidePath(t / "dir", ".part2");
  ASSERT_TRUE(Files::WriteAllText(stray, "x"));
  EXPECT_FALSE(Files::CommitAside(stray, t / "dir", ec));
  EXPECT_TRUE(ec);
  EXPECT_FALSE(Files::FileExists(stray));
}

TEST(Files, FailuresAreLoggedAndAnswerFalse) {
  TempFolder t;
  LogCapture cap;
  EXPECT_FALSE(Files::WriteAllText(t / "no/such/folder/f.txt", "x"));
  EXPECT_FALSE(Files::WriteAllText(t.path(), "x"));  // a directory
  EXPECT_FALSE(Files::ReadAllBytes(t / "missing").has_value());
  EXPECT_FALSE(Files::ReadAllText(t.path()).has_value());
  EXPECT_FALSE(Files::FileLength(t / "missing").has_value());
  EXPECT_EQ(cap.Count(LogType::Error), 4u);
}

TEST(Files, ReadTextSniffsTheByteOrderMark) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string text;
  } cases[] = {
      {"no BOM", Bytes({'h', 'i'}), "hi"},
      {"UTF-8 BOM", Bytes({0xEF, 0xBB, 0xBF, 'h', 'i'}), "hi"},
      {"UTF-8 BOM only", Bytes({0xEF, 0xBB, 0xBF}), ""},
      {"UTF-16LE", Bytes({0xFF, 0xFE, 'h', 0, 0x2D, 0x4E}), "h\xE4\xB8\xAD"},
      {"UTF-16BE", Bytes({0xFE, 0xFF, 0, 'h', 0x4E, 0x2D}), "h\xE4\xB8\xAD"},
      {"UTF-16LE surrogate pair", Bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), "\xF0\x9F\x98\x80"},
      {"UTF-16LE lone surrogate", Bytes({0xFF, 0xFE, 0x3D, 0xD8, 'a', 0}), "\xEF\xBF\xBD" "a"},
      {"UTF-16BE odd length", Bytes({0xFE, 0xFF, 0, 'a', 0x42}), "a\xEF\xBF\xBD"},
  };
  TempFolder t;
  for (const auto& c : cases) {
    ASSERT_TRUE(Files::WriteAllBytes(t / "t.txt", c.bytes));
    EXPECT_EQ(*Files::ReadAllText(t / "t.txt"), c.text) << c.what;
  }
}

TEST(Files, WriteTextHasNoBomAndAppendCreatesThenAppends) {
  TempFolder t;
  ASSERT_TRUE(Files::WriteAllText(t / "w.txt", "完成"));
  EXPECT_EQ(*Files::ReadAllBytes(t / "w.txt"), Bytes({0xE5, 0xAE, 0x8C, 0xE6, 0x88, 0x90}));
  ASSERT_TRUE(Files::AppendAllText(t / "log.txt", "\na"));
  ASSERT_TRUE(Files::AppendAllText(t / "log.txt", "\nb"));
  EXPECT_EQ(*Files::ReadAllText(t / "log.txt"), "\na\nb");
}

TEST(Files, PartialAndStreamedReads) {
  TempFolder t;
  std::vector<std::uint8_t> data(200000);
  std::iota(data.begin(), data.end(), 0);
  ASSERT_TRUE(Files::WriteAllBytes(t / "big", data));

  EXPECT_EQ(Files::ReadAllBytes(t / "big"), data);
  ASSERT_TRUE(Files::WriteAllBytes(t / "empty", std::vector<std::uint8_t>()));
  EXPECT_EQ(Files::ReadAllBytes(t / "empty"), std::vector<std::uint8_t>());
  // A pipe is no file: refused at once, not waited on for a writer.
  ASSERT_EQ(::mkfifo((t / "pipe").c_str(), 0600), 0);
  LogCapture cap;
  EXPECT_FALSE(Files::ReadAllBytes(t / "pipe").has_value());
  EXPECT_TRUE(cap.Contains(LogType::Error, "ReadAllBytes failed: not a file: "));

  std::vector<std::uint8_t> small(10);
  EXPECT_EQ(Files::ReadInto(t / "big", small), 10u);
  EXPECT_TRUE(std::equal(small.begin(), small.end(), data.begin()));
  std::vector<std::uint8_t> large(300000);
  EXPECT_EQ(Files::ReadInto(t / "big", large), data.size());

  std::vector<std::uint8_t> streamed;
  size_t chunks = 0;
  ASSERT_TRUE(Files::ReadChunks(
      t / "big",
      [&](std::span<const std::uint8_t> c) {
        ++chunks;
        streamed.insert(streamed.end(), c.begin(), c.end());
      },
      65536));
  EXPECT_EQ(streamed, data);
  EXPECT_EQ(chunks, 4u);
}

TEST(Files, ListingsAreSortedAndFilter) {
  TempFolder t;
  for (const char* f : {"b.txt", "a.TXT", "c.json", "sub/d.txt", "sub/deep/e.txt", ".hidden.txt"}) {
    ASSERT_TRUE(Files::EnsureParentDirectory(t / f));
    ASSERT_TRUE(Files::WriteAllText(t / f, "x"));
  }
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(Files::ListFiles(t.path()), t.path()), (V{".hidden.txt", "a.TXT", "b.txt", "c.json"}));
  EXPECT_EQ(Names(Files::ListFiles(t.path(), {"*.txt"}), t.path()), (V{".hidden.txt", "b.txt"}));
  EXPECT_EQ(Names(Files::ListFiles(t.path(), {"*.txt", false, true}), t.path()),
            (V{".hidden.txt", "a.TXT", "b.txt"}));
  EXPECT_EQ(Names(Files::ListFiles(t.path(), {"?.txt", true}), t.path()),
            (V{"b.txt", "sub/d.txt", "sub/deep/e.txt"}));
  EXPECT_EQ(Names(Files::ListDirectories(t.path()), t.path()), (V{"sub"}));
  EXPECT_EQ(Names(Files::ListDirectories(t.path(), true), t.path()), (V{"sub", "sub/deep"}));
  EXPECT_TRUE(Files::ListFiles(t / "missing").empty());
  EXPECT_TRUE(Files::IsHidden(t / ".hidden.txt"));
  EXPECT_FALSE(Files::IsHidden(t / "b.txt"));
}

TEST(Files, GlobPatterns) {
  struct Case {
    const char* name;
    const char* pattern;
    bool ignoreCase;
    bool match;
  } cases[] = {
      {"a.txt", "*", false, true},        {"", "*", false, true},
      {"a.txt", "*.txt", false, true},    {"a.txt.bak", "*.txt", false, false},
      {"abc", "a?c", false, true},        {"ac", "a?c", false, false},
      {"A.TXT", "*.txt", false, false},   {"A.TXT", "*.txt", true, true},
      {"aXbXc", "a*b*c", false, true},    {"aXbX", "a*b*c", false, false},
      {"version_list", "version*", false, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Files::MatchesPattern(c.name, c.pattern, c.ignoreCase), c.match) << c.name << " ~ " << c.pattern;
}

TEST(Files, DeletingFilesFoldersAndContents) {
  TempFolder t;
  ASSERT_TRUE(Files::CreateDirectories(t / "tree/sub"));
  ASSERT_TRUE(Files::WriteAllText(t / "tree/sub/f", "x"));
  ASSERT_TRUE(Files::WriteAllText(t / "tree/g", "x"));

  LogCapture cap;
  EXPECT_FALSE(Files::DeleteFile(t / "tree"));  // a folder is not deleted as a file
  EXPECT_TRUE(Files::DirectoryExists(t / "tree"));
  EXPECT_TRUE(Files::DeleteFile(t / "tree/g"));
  EXPECT_FALSE(Files::FileExists(t / "tree/g"));
  EXPECT_TRUE(Files::DeleteFile(t / "tree/g"));  // already gone

  EXPECT_TRUE(Files::EmptyDirectory(t / "tree"));
  EXPECT_TRUE(Files::DirectoryExists(t / "tree"));
  EXPECT_TRUE(Files::ListDirectories(t / "tree").empty());

  ASSERT_TRUE(Files::WriteAllText(t / "tree/h", "x"));
  EXPECT_TRUE(Files::DeleteDirectory(t / "tree"));
  EXPECT_FALSE(Files::DirectoryExists(t / "tree"));
}

TEST(Files, LengthAndLastWriteTime) {
  TempFolder t;
  ASSERT_TRUE(Files::WriteAllText(t / "f", "12345"));
  EXPECT_EQ(Files::FileLength(t / "f"), 5u);
  auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
  ASSERT_TRUE(Files::SetLastWriteTime(t / "f", when));
  EXPECT_EQ(Files::LastWriteTime(t / "f"), when);
  EXPECT_FALSE(Files::LastWriteTime(t / "missing").has_value());
}
