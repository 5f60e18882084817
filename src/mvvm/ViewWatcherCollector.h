#pragma once
// Sits on a view's root and keeps the view's watchers in their authored
// order, each with its key. Collect copies the keys into the watchers and
// caches the list; GetWatcher finds one by its current key.

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "mvvm/ViewWatcher.h"
#include "mvvm/ViewWatcherList.h"
#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace Oskrel::MVVM {

class ViewWatcherCollector : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::MVVM::ViewWatcherCollector, "Oskrel.MVVM.ViewWatcherCollector", platform::MonoBehaviour)
 public:
  // A record shared by reference, as scripts edit entries in place.
  struct WatcherBindField {
    std::shared_ptr<ViewWatcher> Watcher;
    std::string Type;  // full type name of the chosen watcher on that object
    std::string Path;

    static void DescribeRecord(platform::RecordBuilder<WatcherBindField>& b) {
      b.Field("Watcher", &WatcherBindField::Watcher)
          .Field("Type", &WatcherBindField::Type)
          .Field("Path", &WatcherBindField::Path);
    }
  };

  static void Describe(platform::TypeBuilder<ViewWatcherCollector>& b);

  std::vector<std::shared_ptr<WatcherBindField>> WatcherBindList;  // null entries count as missing

  // The cached list unless resetPath; otherwise a new one built from the
  // bind list, first to last, with each entry's key copied into its watcher.
  std::shared_ptr<ViewWatcherList> Collect(bool resetPath = false);
  // First watcher of the (re)collected list whose current Path equals path.
  std::shared_ptr<ViewWatcher> GetWatcher(const std::string& path, bool resetPath = false);

  // Authoring check of the bind list: resolves each entry's watcher from
  // its Type (or the only watcher on the entry's object), trims the keys
  // into entries and watchers, and runs a watcher's "Reset" handler through
  // a zero-delay delayed call. True at once while playing; else true only
  // when every entry is valid.
  bool ValidateWatcherBindList();
  // The watchers on the entry's object as (short, full) type names; null
  // for an entry without a watcher.
  static std::optional<std::vector<std::pair<std::string, std::string>>> WatcherTypeChoices(
      const WatcherBindField& entry);

  void CopyFrom(const platform::Component& original, const platform::CloneMap& map) override;

 private:
  std::shared_ptr<ViewWatcherList> watcherList_;
};

}  // namespace Oskrel::MVVM
