// The version list parser and the download plan against a temporary
// persistent root, a packaged list and a loopback list server.
#include "hotupdate/FileVersionList.h"

#include <gtest/gtest.h>

#include "core/CoUtil.h"
#include "platform/Log.h"
#include "UpdateFixture.h"

using Quor::CoUtil;
using Quor::HotUpdate::Downloader;
using Quor::HotUpdate::FileVersion;
using Quor::HotUpdate::FileVersionList;
using Quor::Utils::FileUtils;
using platform::LogCapture;
using platform::LogType;
namespace fs = std::filesystem;

namespace {

// Parse reads no file contents, so any digest of the right form will do.
const std::string kMd5A = "0123456789abcdef0123456789abcdef";

// Keeps the order of the entries, so comparisons against it also check the order.
std::vector<std::string> Names(const std::vector<FileVersion>& files) {
  std::vector<std::string> out;
  for (const auto& f : files) out.push_back(f.Name);
  return out;
}

TEST(FileVersionListParse, KeepsWellFormedLinesAndSaysWhyOthersAreSkipped) {
  const std::string content =
      "Bundles/Windows/a=" + kMd5A + "=12\n"
      "\n"
      "noequals\n"
      "two=parts\n"
      "four=a=b=c\n"
      "../escape=" + kMd5A + "=1\n"
      "/etc/passwd=" + kMd5A + "=1\n"
      "C:/x=" + kMd5A + "=1\n"
      "a\\b=" + kMd5A + "=1\n"
      "a/./b=" + kMd5A + "=1\n"
      "sz/bad=" + kMd5A + "=12x\n"
      "sz/neg=" + kMd5A + "=-1\n"
      "sz/huge=" + kMd5A + "=1000000000000000000\n"
      "sz/max=" + kMd5A + "=1099511627776\n"
      "sz/over=" + kMd5A + "=1099511627777\n"
      "sz/crlf=" + kMd5A + "= 42 \r\n"
      "sz/empty=" + kMd5A + "=\n"
      "dup=11111111111111111111111111111111=1\n"
      "later=22222222222222222222222222222222=2\n"
      "dup=33333333333333333333333333333333=3\n";
  LogCapture log;
  auto entries = FileVersionList::Parse("http://h/u/1.0.1", content);

  ASSERT_EQ(Names(entries.List()),
            (std::vector<std::string>{"Bundles/Windows/a", "sz/max", "sz/crlf", "sz/empty", "dup", "later"}));
  const FileVersion* a = entries.Find("Bundles/Windows/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Url, "http://h/u/1.0.1/Bundles/Windows/a." + kMd5A);
  EXPECT_EQ(a->MD5, kMd5A);
  EXPECT_EQ(a->Size, 12);
  EXPECT_EQ(entries.Find("sz/crlf")->Size, 42);
  EXPECT_EQ(entries.Find("sz/empty")->Size, 0);
  EXPECT_EQ(entries.Find("dup")->MD5, "33333333333333333333333333333333");  // the later line wins
  EXPECT_EQ(entries.Find("dup")->Size, 3);

  EXPECT_TRUE(log.Contains(LogType::Log, "file Name: Bundles/Windows/a,Url:http://h/u/1.0.1/Bundles/Windows/a." +
                                             kMd5A + ",MD5:" + kMd5A + ",Size:12"));
  EXPECT_TRUE(log.Contains(LogType::Log, "Duplicate file info: dup"));
  std::vector<std::string> skipped;
  for (const auto& t : log.Texts(LogType::Log))
    if (t.starts_with("Invalid file info: ")) skipped.push_back(t.substr(19));
  EXPECT_EQ(skipped, (std::vector<std::string>{"noequals", "two", "four", "../escape", "/etc/passwd", "C:/x", "a\\b",
                                                "a/./b", "sz/bad", "sz/neg", "sz/huge", "sz/over"}));
}

TEST(FileVersionListParse, EmptyAndBlankTextsHaveNoEntriesAndNoComplaints) {
  // A final line break must not count as an invalid line, or every normal list would log a
  // complaint.
  for (const char* text : {"", "\n", "\n\n\n"}) {
    LogCapture log;
    EXPECT_TRUE(FileVersionList::Parse("h", text).empty());
    EXPECT_EQ(log.Count(LogType::Log), 0u) << text;
  }
}

class FileVersionListTest : public hotupdatetest::UpdateFixture {
 protected:
  // The list is gzip data both on the server and in the package, so both helpers below go through
  // here.
  static std::string Gzip(const std::string& text) {
    auto bytes = FileUtils::Zip(std::string_view(text));
    return std::string(bytes.begin(), bytes.end());
  }
  // The list sits under the version folder on the server and at the same relative path, without
  // the version, in the package.
  std::string ListPath(const std::string& version) const {
    return version + "/" + ResPathMgr::BundlePathRelative + "version_list";
  }
  void ServeList(const std::string& version, const std::string& text) { server.Put(ListPath(version), Gzip(text)); }
  void PackageList(const std::string& text) {
    WriteText(package / (ResPathMgr::BundlePathRelative + "version_list"), Gzip(text));
  }
  // Takes digest and size from the body, so an entry for "new" lists size 3. A file with the same
  // bytes then counts as current.
  static std::string Line(const std::string& name, const std::string& body) {
    return name + "=" + FileUtils::md5(body) + "=" + std::to_string(body.size()) + "\n";
  }

  // Prepare stepped by hand: HTTP waits are pumped, frame and second waits
  // counted; `onSecondWait` runs at each retry wait.
  struct Waits {
    int frames = 0;
    int seconds = 0;
  };
  // Steps the routine directly instead of starting it as a coroutine. That makes each wait
  // countable, and a one-second wait is passed without advancing any clock.
  Waits Prepare(const std::shared_ptr<FileVersionList>& list, const std::function<void()>& onSecondWait = {}) {
    Waits w;
    platform::Routine r = list->Prepare();
    while (r.Step()) {
      auto cur = r.Current();
      // Web operations need real pumping before the next step, since the routine reads their
      // result when it resumes.
      if (auto* op = std::get_if<std::shared_ptr<platform::AsyncOperation>>(&cur)) {
        EXPECT_TRUE(PumpUntil([&] { return (*op)->IsDone(); }));
      } else if (std::holds_alternative<platform::WaitForSeconds>(cur)) {
        ++w.seconds;
        // Called before the next Step, so a test can change what the server offers just ahead of
        // the retry.
        if (onSecondWait) onSecondWait();
      } else if (platform::IsNullWait(cur)) {
        ++w.frames;
      }
    }
    return w;
  }
};

// Each remote entry against the persistent copy and the packaged list.
TEST_F(FileVersionListTest, PlansOnlyWhatIsNotAlreadyCurrent) {
  struct Case {
    const char* name;
    const char* copy;      // persistent copy: nullptr none, else its bytes
    const char* packaged;  // packaged entry's bytes: nullptr none
    bool planned;
  };
  // A persistent copy decides alone when there is one, and the packaged list counts only without
  // it. That is why the sixth case is not planned although its package entry differs.
  const Case cases[] = {
      {"copy_same", "new", nullptr, false},
      {"copy_differs", "old", nullptr, true},
      {"package_same", nullptr, "new", false},
      {"package_differs", nullptr, "old", true},
      {"nowhere", nullptr, nullptr, true},
      {"copy_same_package_differs", "new", "old", false},
      {"copy_differs_package_same", "old", "new", true},  // the stale copy would shadow the package
  };
  std::string remote, packaged;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    std::string name = "Bundles/" + std::string(c.name);
    remote += Line(name, "new");
    if (c.copy) WriteText(persistent / name, c.copy);
    if (c.packaged) packaged += Line(name, c.packaged);
    if (c.planned) expected.push_back(name);
  }
  // An upper-case MD5 still matches the current copy.
  std::string upper = FileUtils::md5("new");
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  remote += "Bundles/upper=" + upper + "=3\n";
  WriteText(persistent / "Bundles/upper", "new");
  // Names that could leave the root are no entries at all.
  remote += "../outside=" + FileUtils::md5("new") + "=3\n";
  // The file outside the root has matching bytes, so a check that followed the name would find it
  // current. The name must be dropped by the parser instead.
  WriteText(dir.path() / "outside", "new");
  ServeList("1.0.1", remote);
  PackageList(packaged);

  auto list = std::make_shared<FileVersionList>("1.0.1", "", false);
  Prepare(list);
  EXPECT_EQ(Names(list->NeedDownloadFiles), expected);
  // Without a staging folder nothing can be staged already, so both lists hold the same files.
  EXPECT_EQ(Names(list->AllDownloadFiles), expected);
  EXPECT_EQ(list->RemoteVersionListContent, remote);
  ASSERT_FALSE(list->NeedDownloadFiles.empty());
  EXPECT_EQ(list->NeedDownloadFiles[0].Url,
            server.HostUrl() + "/1.0.1/Bundles/copy_differs." + FileUtils::md5("new"));
}

TEST_F(FileVersionListTest, StagingComparesTheStagedAndOptionallyTheHotUpdatedCopy) {
  std::string remote;
  // The names tell where a copy lies and whether it matches the remote bytes "new".
  for (const char* n : {"staged_same", "staged_differs", "root_same", "root_differs", "package_same"})
    remote += Line(std::string("B/") + n, "new");
  ServeList("1.0.2", remote);
  PackageList(Line("B/package_same", "new"));
  WriteText(persistent / "PreHotUpdate/B/staged_same", "new");
  WriteText(persistent / "PreHotUpdate/B/staged_differs", "old");
  WriteText(persistent / "B/root_same", "new");
  WriteText(persistent / "B/root_differs", "old");

  struct Case {
    bool compare;
    std::vector<std::string> need, all;
  };
  // The second list holds what belongs in the staging folder, the first what must still be
  // fetched. "staged_same" is therefore in the second alone, and "package_same" in neither. With
  // the comparison on, "root_same" is dropped from both; with it off, the copy in the root is
  // ignored and the file is fetched.
  const Case cases[] = {
      {true, {"B/staged_differs", "B/root_differs"}, {"B/staged_same", "B/staged_differs", "B/root_differs"}},
      {false,
       {"B/staged_differs", "B/root_same", "B/root_differs"},
       {"B/staged_same", "B/staged_differs", "B/root_same", "B/root_differs"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.compare);
    auto list = std::make_shared<FileVersionList>("1.0.2", "PreHotUpdate", c.compare);
    Prepare(list);
    EXPECT_EQ(Names(list->NeedDownloadFiles), c.need);
    EXPECT_EQ(Names(list->AllDownloadFiles), c.all);
  }
}

TEST_F(FileVersionListTest, YieldsAFrameBeforeEveryFortiethEntry) {
  // The yields come at indexes 0, 40, 80 and so on: 40 entries end at index 39 and yield once, 41
  // reach index 40 and yield twice, and 100 yield three times.
  const std::pair<int, int> cases[] = {{1, 1}, {40, 1}, {41, 2}, {100, 3}};
  for (auto [entries, frames] : cases) {
    std::string remote;
    for (int i = 0; i < entries; ++i) remote += Line("f" + std::to_string(i), "x");
    // A version of its own gives each case a separate list path on the server.
    std::string version = "2.0." + std::to_string(entries);
    ServeList(version, remote);
    auto list = std::make_shared<FileVersionList>(version, "", false);
    EXPECT_EQ(Prepare(list).frames, frames) << entries;
    EXPECT_EQ(list->NeedDownloadFiles.size(), static_cast<size_t>(entries));
  }
}

// A failed fetch, a body that is not gzip and a list without entries are
// all retried one second apart; only a real list ends the fetch.
TEST_F(FileVersionListTest, RetriesTheListUntilOneWithEntriesArrives) {
  const std::string version = "1.0.3";
  const std::string url = server.HostUrl() + "/" + ListPath(version);
  // Nothing is served at first, so the first try gets a 404. Each retry wait then puts the next
  // body in place: plain text, a gzip of one blank line, and at last a list with an entry. That
  // makes three waits and four requests.
  std::vector<std::function<void()>> next{
      [&] { server.Put(ListPath(version), "this is not gzip"); },
      [&] { server.Put(ListPath(version), Gzip("\n")); },
      [&] { ServeList(version, Line("only", "x")); },
  };
  LogCapture log;
  auto list = std::make_shared<FileVersionList>(version, "", false);
  size_t step = 0;
  Waits w = Prepare(list, [&] {
    if (step < next.size()) next[step++]();
  });
  EXPECT_EQ(w.seconds, 3);
  EXPECT_EQ(Names(list->NeedDownloadFiles), (std::vector<std::string>{"only"}));
  std::vector<std::string> failures;
  for (const auto& t : log.Texts(LogType::Log))
    if (t.starts_with("Get remote version list failed: ")) failures.push_back(t);
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_EQ(failures[0], "Get remote version list failed: " + url + " HTTP/1.1 404 Not Found");
  // Only the start is compared, because the rest is the error text from unpacking.
  EXPECT_TRUE(failures[1].starts_with("Get remote version list failed: " + url + " ")) << failures[1];
  EXPECT_EQ(failures[2], "Get remote version list failed: " + url + " empty version list");
  // The server records a request just after answering it.
  EXPECT_TRUE(PumpUntil([&] { return server.http.Requests().size() >= 4; }));
  EXPECT_EQ(server.http.Requests().size(), 4u);
}

TEST_F(FileVersionListTest, DownloadsThePlanIntoTheDownloadFolder) {
  const std::string version = "1.1.0";
  FileVersion a = Serve(version, "Bundles/a", std::string(3000, 'a'));
  FileVersion b = Serve(version, "Bundles/b", std::string(20, 'b'));
  // The listed digests are built from the same bodies that are served, so the finished files pass
  // their md5 check.
  ServeList(version, Line(a.Name, std::string(3000, 'a')) + Line(b.Name, std::string(20, 'b')));
  // This file is already staged with the right bytes, which leaves one file to plan.
  WriteText(persistent / "PreHotUpdate/Bundles/b", std::string(20, 'b'));

  auto list = std::make_shared<FileVersionList>(version, "PreHotUpdate", false);
  // Here Prepare runs as a normal coroutine, since Download works from the plan it leaves in the
  // list.
  auto prepared = CoUtil::StartCoroutine(list->Prepare());
  ASSERT_TRUE(PumpUntil([&] { return !prepared || prepared->IsFinished(); }));
  ASSERT_EQ(Names(list->NeedDownloadFiles), (std::vector<std::string>{"Bundles/a"}));

  int finished = 0;
  // Starts at a value no total can have, so the check below also shows that the progress callback
  // ran.
  std::int64_t total = -1;
  auto run = CoUtil::StartCoroutine(list->Download([&](Downloader& d) { total = d.TotalSize; }, [&] { ++finished; }, 5));
  ASSERT_TRUE(PumpUntil([&] { return finished > 0; }));
  EXPECT_EQ(finished, 1);
  // The total covers the planned file alone: 3000, not 3020 with the staged one.
  EXPECT_EQ(total, 3000);
  EXPECT_EQ(ReadText(persistent / "PreHotUpdate/Bundles/a"), std::string(3000, 'a'));
  // The file must stay in the staging folder and not appear in the persistent root.
  EXPECT_FALSE(fs::exists(persistent / "Bundles/a"));
  (void)run;
}

}  // namespace
