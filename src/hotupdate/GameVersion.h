#pragma once
// The update check against the version gate, run at start and after every
// hot-update restart: discards hot-updated files when the package changed,
// posts the check, then goes to the game, shows the force-update alert or
// downloads the changed files and restarts into them. Failed checks are
// retried three times half a second apart, then an alert offers a retry.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hotupdate/FileVersion.h"
#include "platform/Routine.h"

namespace Quor::HotUpdate {

class FileVersionList;

enum class UpdateType { NoUpdate = 0, ForceUpdate = 1, HotUpdate = 2 };

class GameVersion {
 public:
  static inline bool IsWhiteDevice = false;
  static inline std::string forceupdate_url;
  static inline std::string cdn_url;

  static void CheckUpdate();
  // The store address of the last force-update answer (empty: none yet).
  static const std::string& StoreUrl() { return forceupdate_url; }

  static std::string VersionHost();
  static std::string VersionHostUrl(const std::string& remoteVersion);
  static std::string VersionListUrl(const std::string& remoteVersion);
  static void SetLocalVersion(const std::string& content);
  static void CleanHotUpdateRes();
  static void CleanHotUpdateStatus();
  // Moves staged files (sourceFilesDir under the persistent root) into the
  // root. Not part of the update check's own road: the scripts reach it to
  // move a version they staged (FileVersionList with "PreHotUpdate").
  static platform::Routine TransferUpdateFiles(std::shared_ptr<FileVersionList> versionList,
                                               std::vector<FileVersion> files, std::string sourceFilesDir);

 private:
  friend class GameVersionAccess;  // tests

  // What a gate answer says; nullopt when it cannot be read or "code" is not 0.
  struct Answer {
    bool hotfixTester = false;
    std::string resVersion;
    std::string hotfixUrl;
    std::optional<std::string> updateUrl;
    bool approve = false;
  };
  static std::optional<Answer> ReadAnswer(const std::string& rsp);

  static void InstallUrlFunctions();
  static void CheckDelOldRes();
  static void InitVars();
  static void ProcessUpdateCheck();
  static void RequestUpdateInfo(std::function<void(const std::optional<std::string>&)> callback);
  static void OnResult(const std::optional<std::string>& err);
  static void OnRetryClicked();
  static platform::Routine RetryCheck();
  static platform::Routine HotUpdate();
  static void SaveVersionInfo();
  static void FinishUpdate();
  static void SetTransferVersion();
  static void Track(const std::string& event, const std::string& properties);

  static inline UpdateType _updateType = UpdateType::NoUpdate;
  static inline int _retryCount = 0;
  static inline int _request_count = 0;  // answers since the process started
  static const bool _urlFunctionsInstalled;
};

}  // namespace Quor::HotUpdate
