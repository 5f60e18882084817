#pragma once
// A parsed version text (major.minor.fix), its order and the hot-update test.

#include <memory>
#include <string>
#include <string_view>

namespace Quor::HotUpdate {

class Version {
 public:
  static constexpr std::string_view VersionFileName = "version.txt";
  static constexpr std::string_view VersionListFileName = "version_list";
  static constexpr std::string_view TransferredVersionFileName = "transfered_version.txt";
  static constexpr std::string_view PreDownloadDir = "PreDownload";  // not used by the host
  static constexpr std::string_view PreHotUpdateDir = "PreHotUpdate";

  // String is the trimmed text; Main, Sub and Fix the first three
  // dot-separated parts as decimal numbers (white space around the digits
  // allowed, an empty part is 0, further parts ignored). A text with fewer
  // than three parts or a part that is no number logs "Invalid version
  // text: ..." and the missing or bad parts count 0.
  explicit Version(std::string_view version);

  std::string String;
  int Main = 0;
  int Sub = 0;
  int Fix = 0;

  // A version text as a server must send it: at least three dot-separated
  // parts, each ASCII digits only (an empty part is 0) and within int
  // range. Anything else ("1.2.3-b", "1.2.3./../x", " 1.2.3") is unreadable.
  static bool IsReadable(std::string_view text);
  // The text without surrounding white space (as String holds it).
  static std::string Trimmed(std::string_view text);

  // The persistent version file, else the packaged one; null (with an
  // error line) when there is none.
  static std::shared_ptr<Version> GetLocalVersion();
  // The packaged version file; null (with an error line) when missing.
  static std::shared_ptr<Version> GetInAppVersion();

  // Whether remote is a hot update for local: same major number, then a
  // higher fix when the minor numbers are equal, else a higher minor.
  // False when either is null.
  static bool NeedUpdate(const Version* local, const Version* remote);
  // (Main, Sub, Fix) of self before that of other.
  static bool Less(const Version& self, const Version& other);
  // self and other are the same object, or Less. Two distinct objects with
  // equal numbers are not LessOrEqual (kept: scripts may rely on it).
  static bool LessOrEqual(const Version& self, const Version& other);
};

}  // namespace Quor::HotUpdate
