#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "ResourceTestSupport.h"
#include "core/utils/Errors.h"
#include "platform/AssetBundle.h"
#include "platform/BundleFormat.h"
#include "platform/Log.h"
#include "resource/FileUtils.h"

namespace {

using Quor::Utils::FileUtils;
using resource_test::ReadText;
using resource_test::TempDir;
using resource_test::WriteText;
namespace fs = std::filesystem;

std::vector<std::uint8_t> B(std::string_view s) { return {s.begin(), s.end()}; }

TEST(FileUtilsDigestTest, Md5OfTextsAndTheNameCache) {
  struct {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"configbundle@1", "00755cf89f512c13df496578650f53ba"},  // leading zero kept
      {"default@1", "e36f421d1779a95037b8044f73addd4a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileUtils::md5(c.text), c.digest);
    EXPECT_EQ(FileUtils::md5ForBytes(B(c.text)), c.digest);
  }
  EXPECT_EQ(FileUtils::MD5ToPath("0123456789abcdef0123456789abcdef"), "0123456789abcdef0123456789abcdef");
  std::string d = FileUtils::MD5Path("ui_panels@1");
  EXPECT_EQ(d, FileUtils::md5("ui_panels@1"));
  EXPECT_EQ(FileUtils::MD5ToPath(d), "ui_panels@1");
}

TEST(FileUtilsDigestTest, ComputeHashFollowsItsSteps) {
  // The empty value is the offset basis after the final mix.
  struct {
    std::vector<std::uint8_t> data;
    std::int32_t hash;
  } cases[] = {
      {{}, -1494218850}, {B("a"), 649470159}, {B("abc"), -34757373}, {{0xFF}, 206096914}};
  for (const auto& c : cases) EXPECT_EQ(FileUtils::ComputeHash(c.data), c.hash);
}

TEST(FileUtilsDigestTest, Md5FileStreamsAndLogsAMissingFile) {
  TempDir dir;
  std::string big(200000, 'x');
  WriteText(dir / "big", big);
  EXPECT_EQ(FileUtils::md5file((dir / "big").string()), FileUtils::md5(big));
  platform::LogCapture log;
  const std::string missing = (dir / "missing").string();
  EXPECT_EQ(FileUtils::md5file(missing), "");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "md5file() fail, error:Could not find file '" + missing + "'"));
  WriteText(dir / "empty", "");
  EXPECT_EQ(FileUtils::md5file((dir / "empty").string()), FileUtils::md5(std::string()));
  EXPECT_EQ(FileUtils::md5fileIfPresent((dir / "big").string()), FileUtils::md5(big));
  // A folder, or a path through a file, is no file; the "if present" form is quiet about it.
  std::filesystem::create_directories(dir / "folder");
  const size_t before = log.Count(platform::LogType::Error);
  for (const char* name : {"missing", "folder", "big/below"}) {
    EXPECT_FALSE(FileUtils::md5fileIfPresent((dir / name).string())) << name;
    EXPECT_EQ(FileUtils::md5file((dir / name).string()), "") << name;
  }
  EXPECT_EQ(log.Count(platform::LogType::Error), before + 3);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "Could not find file '" + (dir / "folder").string() + "'"));
}

TEST(FileUtilsGzipTest, InflatingStopsAtTheLimitAndNamesTheSource) {
  auto z = FileUtils::Zip(std::string(1000, 'x'));
  EXPECT_EQ(FileUtils::UnzipBytes(z, 1000, "config.json").size(), 1000u);
  for (std::size_t limit : {std::size_t{999}, std::size_t{0}}) {
    try {
      FileUtils::UnzipBytes(z, limit, "config.json");
      ADD_FAILURE() << limit;
    } catch (const Quor::HostError& e) {
      EXPECT_EQ(std::string(e.what()), "gzip: config.json: inflates to more than " + std::to_string(limit) + " bytes");
    }
  }
  // A small stream of a huge document: refused under the default limit.
  auto bomb = FileUtils::Zip(std::string(FileUtils::kDocumentLimit + 1, '\0'));
  EXPECT_LT(bomb.size(), 200u * 1024);
  EXPECT_THROW(FileUtils::Unzip(bomb), Quor::HostError);
  try {
    FileUtils::Unzip(B("not gzip"), FileUtils::kDocumentLimit, "version_list");
    ADD_FAILURE();
  } catch (const Quor::HostError& e) {
    EXPECT_NE(std::string(e.what()).find("version_list"), std::string::npos) << e.what();
  }
}

TEST(FileUtilsGzipTest, RoundTripsAndFailures) {
  for (const std::string& text : std::vector<std::string>{"a", "汉字 and text", std::string(100000, 'z')}) {
    auto z = FileUtils::Zip(text);
    EXPECT_EQ(z[0], 0x1f);
    EXPECT_EQ(z[1], 0x8b);
    EXPECT_EQ(FileUtils::Unzip(z), text);
  }
  EXPECT_TRUE(FileUtils::Zip(std::string_view()).empty());
  EXPECT_EQ(FileUtils::Unzip({}), "");
  auto z = FileUtils::Zip("some text that compresses");
  auto truncated = std::vector<std::uint8_t>(z.begin(), z.begin() + static_cast<long>(z.size() / 2));
  EXPECT_THROW(FileUtils::Unzip(truncated), Quor::HostError);
  EXPECT_THROW(FileUtils::Unzip(B("not gzip at all")), Quor::HostError);


  TempDir dir;
  std::string file = (dir / "sub/config.json").string();
  ASSERT_TRUE(FileUtils::WriteTextFile(file, "{\"k\":1}", true));
  EXPECT_EQ(FileUtils::GetFileText(file, true), "{\"k\":1}");
  EXPECT_EQ(FileUtils::GetFileText((dir / "none").string(), true), "");
  EXPECT_EQ(FileUtils::fileSize(file), static_cast<std::int64_t>(fs::file_size(file)));
  EXPECT_THROW(FileUtils::fileSize((dir / "none").string()), Quor::HostError);
}

TEST(FileUtilsPrefixTest, PrefixLengthsAndTheOffsetAgree) {
  resource_test::ScopedEngineSetting setting;
  std::string hex32 = FileUtils::md5("x");
  struct {
    std::string name;
    size_t bytes;
  } cases[] = {
      {"Android", 12},          // "Android" + "droid"
      {hex32, 54},              // 32 + 22
      {"ui.v2@1", 7 + 5},       // a dot is part of the name
      {"\U0001F600\U0001F600", 8 + 3 + 4},  // split inside a pair: U+FFFD, then the second
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileUtils::BundlePrefix(c.name).size(), c.bytes) << c.name;
    EXPECT_EQ(FileUtils::FileOffset(c.name), static_cast<int>(c.bytes)) << c.name;
    EXPECT_EQ(FileUtils::FileOffset("Bundles/Android/" + c.name), static_cast<int>(c.bytes)) << c.name;
  }
  auto prefix = FileUtils::BundlePrefix("Android");
  EXPECT_EQ(std::string(prefix.begin(), prefix.end()), "Androiddroid");

  setting->SetAssetBundleEncrypt(false);
  platform::LogCapture log;
  EXPECT_EQ(FileUtils::FileOffset(hex32), 0);
  EXPECT_TRUE(log.Records().empty());
}

TEST(FileUtilsPrefixTest, CopyAndEncryptBundleThenOpenAtFileOffset) {
  resource_test::ScopedEngineSetting setting;
  platform::AssetBundle::ResetForTests();
  TempDir dir;
  for (const std::string& name : std::vector<std::string>{"ui.v2@1", FileUtils::md5("ui@1")}) {
    platform::BundleContents c;
    c.name = name;
    c.assets.push_back({"ui/a", platform::AssetKind::Text, "A", {}, {}});
    WriteText(dir / "plain" / name, platform::EncodeBundle(c));
    platform::LogCapture log;
    FileUtils::CopyAndEncryptBundle((dir / "plain/").string(), (dir / "out/").string(), name);
    EXPECT_TRUE(log.Contains("CopyAndEncryptBundle name:" + name + ",nameByte:"));
    auto b = platform::AssetBundle::OpenBundle((dir / "out" / name).string(),
                                               static_cast<std::uint64_t>(FileUtils::FileOffset(name)));
    ASSERT_TRUE(b) << name;
    EXPECT_TRUE(b->LoadAsset("ui/a"));
    b->Unload(true);
  }
}

// An archive with the given entries, written with libzip directly.
void MakeZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries,
             const char* password = nullptr) {
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_TRUE(z);
  for (const auto& [name, content] : entries) {
    zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);
    zip_int64_t i = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(i, 0) << name;
    if (password) zip_file_set_encryption(z, static_cast<zip_uint64_t>(i), ZIP_EM_AES_256, password);
  }
  ASSERT_EQ(zip_close(z), 0);
}

TEST(FileUtilsZipTest, EntriesThatClimbOrAreAbsoluteFailTheCall) {
  for (std::string hostile : {"../x", "/abs/x", "a\\b", "a/../../x"}) {
    TempDir dir;
    MakeZip(dir / "a.zip", {{"first.txt", "1"}, {hostile, "evil"}, {"later.txt", "2"}});
    platform::LogCapture log;
    EXPECT_FALSE(FileUtils::UnZipFile((dir / "a.zip").string(), (dir / "out/").string())) << hostile;
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "[UnzipFile]: ")) << hostile;
    EXPECT_EQ(ReadText(dir / "out/first.txt"), "1");
    EXPECT_FALSE(fs::exists(dir / "out/later.txt")) << hostile;
    EXPECT_FALSE(fs::exists(dir / "x"));
  }
}

TEST(FileUtilsZipTest, PasswordsAndCorruptArchives) {
  TempDir dir;
  MakeZip(dir / "p.zip", {{"dir/secret.txt", "s3"}}, "right");
  platform::LogCapture log;
  EXPECT_FALSE(FileUtils::UnZipFile((dir / "p.zip").string(), (dir / "out/").string(), "wrong"));
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "[UnZipFile]: "));
  EXPECT_FALSE(log.Contains("wrong"));  // the password never reaches the log
  EXPECT_TRUE(FileUtils::UnZipFile((dir / "p.zip").string(), (dir / "out/").string(), "right"));
  EXPECT_EQ(ReadText(dir / "out/dir/secret.txt"), "s3");

  WriteText(dir / "bad.zip", "PK\x03\x04 not really");
  EXPECT_FALSE(FileUtils::UnZipFile((dir / "bad.zip").string(), (dir / "o2/").string()));
  std::istringstream junk("junk");
  EXPECT_THROW(FileUtils::UnZipFile(junk, (dir / "o3/").string()), Quor::HostError);
  EXPECT_FALSE(FileUtils::UnZipFile("", (dir / "o4/").string()));
  EXPECT_FALSE(FileUtils::UnZipFile(std::span<const std::uint8_t>(), (dir / "o4/").string()));
}

TEST(FileUtilsZipTest, ZipFolderRoundTripsForShortAndLongFolderPaths) {
  TempDir dir;
  auto cwd = fs::current_path();
  fs::current_path(dir.path());
  for (std::string folder : {"abcde", "abcdefghij", "abcdefghij/klmnopqrstuvwxyz/abc"}) {
    WriteText(fs::path(folder) / "a.txt", "A");
    WriteText(fs::path(folder) / "sub/b.txt", "B");
    WriteText(fs::path(folder) / "release.zip", "skipped");
    ASSERT_TRUE(FileUtils::ZipFolder(folder, folder + "/self.zip")) << folder;  // never adds itself
    std::string out = "out-" + std::to_string(folder.size()) + "/";
    ASSERT_TRUE(FileUtils::UnZipFile(folder + "/self.zip", out)) << folder;
    EXPECT_EQ(ReadText(out + "a.txt"), "A");
    EXPECT_EQ(ReadText(out + "sub/b.txt"), "B");
    EXPECT_FALSE(fs::exists(out + "release.zip"));
    EXPECT_FALSE(fs::exists(out + "self.zip"));
  }
  fs::current_path(cwd);
}

TEST(FileUtilsZipTest, PackZipSkipsIgnoredFilesRelativeToTheSource) {
  TempDir dir;
  fs::path src = dir / ".rbenv/src";  // a dotted parent must not exclude everything
  WriteText(src / "keep.txt", "k");
  WriteText(src / "keep.txt.meta", "m");
  WriteText(src / ".idea/x.xml", "i");
  WriteText(src / "deep/also.txt", "d");
  FileUtils::PackZip(src.string(), (dir / "p.zip").string());
  ASSERT_TRUE(FileUtils::UnZipFile((dir / "p.zip").string(), (dir / "out/").string()));
  EXPECT_EQ(ReadText(dir / "out/keep.txt"), "k");
  EXPECT_EQ(ReadText(dir / "out/deep/also.txt"), "d");
  EXPECT_FALSE(fs::exists(dir / "out/keep.txt.meta"));
  EXPECT_FALSE(fs::exists(dir / "out/.idea"));
}

TEST(FileUtilsFolderTest, CopyDirMirrorsAndSkipsUnchangedSuffixedFiles) {
  TempDir dir;
  std::string src = (dir / "src").string(), dst = (dir / "dst").string();
  WriteText(dir / "src/a.txt", "A");
  WriteText(dir / "src/sub/b.txt", "B");
  WriteText(dir / "src/skip.meta", "M");
  WriteText(dir / "dst/stale.txt", "old");

  FileUtils::CopyDir(src, dst, {".meta"}, false);
  EXPECT_EQ(ReadText(dir / "dst/a.txt"), "A");
  EXPECT_EQ(ReadText(dir / "dst/sub/b.txt"), "B");
  EXPECT_FALSE(fs::exists(dir / "dst/stale.txt"));
  EXPECT_FALSE(fs::exists(dir / "dst/skip.meta"));

  // Without the suffix every file is written again.
  auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(dir / "dst/a.txt", old);
  FileUtils::CopyDir(src, dst, {}, false);
  EXPECT_NE(fs::last_write_time(dir / "dst/a.txt"), old);

  // With it, an unchanged file is left alone and the unsuffixed copies go.
  std::string md = (dir / "md").string();
  FileUtils::CopyDir(src, md, {}, true);
  fs::path suffixed = dir / ("md/a.txt." + FileUtils::md5("A"));
  ASSERT_TRUE(fs::exists(suffixed));
  fs::last_write_time(suffixed, old);
  FileUtils::CopyDir(src, md, {}, true);
  EXPECT_EQ(fs::last_write_time(suffixed), old);
}

TEST(FileUtilsFolderTest, CopyFilesJoinsEveryNameUnderItsRoots) {
  TempDir dir;
  WriteText(dir / "src/Bundles/a", "A");
  WriteText(dir / "secret", "S");
  FileUtils::CopyFiles((dir / "src").string(), (dir / "dst").string(),
                       {"Bundles/a", "../secret", "/etc/passwd", "missing"});
  EXPECT_EQ(ReadText(dir / "dst/Bundles/a"), "A");
  EXPECT_FALSE(fs::exists(dir / "dst/secret"));
  EXPECT_FALSE(fs::exists(dir / "dst/etc"));
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir / "dst"), fs::recursive_directory_iterator()), 2);
}

TEST(FileUtilsFolderTest, SmallFolderOperations) {
  TempDir dir;
  FileUtils::EnsureHaveDir("bare-name");  // no folder part: nothing to create
  FileUtils::EnsureHaveDir((dir / "x/y/file").string());
  EXPECT_TRUE(fs::is_directory(dir / "x/y"));
  WriteText(dir / "x/y/f", "1");
  FileUtils::ClearFiles((dir / "x").string());
  EXPECT_TRUE(fs::is_directory(dir / "x"));
  EXPECT_TRUE(fs::is_empty(dir / "x"));
  EXPECT_TRUE(FileUtils::IsIgnoreFile(".git"));
  EXPECT_TRUE(FileUtils::IsIgnoreFile("a/b.rbxm"));
  EXPECT_FALSE(FileUtils::IsIgnoreFile("ui/panel.txt"));
  EXPECT_THROW(FileUtils::DirectoryCopy((dir / "none").string(), (dir / "d").string(), {}, false), Quor::HostError);
}

}  // namespace
