#include "mvvm/ViewWatcherCollector.h"

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Oskrel::MVVM {

namespace {

std::string Trimmed(const std::string& s) {
  const char* ws = " \t\n\r\f\v";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

bool ReadBindList(ViewWatcherCollector& c, const nlohmann::json& j, const platform::FieldContext& ctx) {
  if (j.is_null()) {
    c.WatcherBindList.clear();
    return true;
  }
  return platform::field_codec::Read(j, c.WatcherBindList, ctx);
}

}  // namespace

void ViewWatcherCollector::Describe(platform::TypeBuilder<ViewWatcherCollector>& b) {
  b.DisallowMultiple().Property("WatcherBindList", ReadBindList);
}

std::shared_ptr<ViewWatcherList> ViewWatcherCollector::Collect(bool resetPath) {
  if (watcherList_ && !resetPath) return watcherList_;
  auto list = std::make_shared<ViewWatcherList>();
  for (const auto& entry : WatcherBindList) {
    // A destroyed watcher is as missing as an unset one.
    if (!entry || platform::IsNull(entry->Watcher)) continue;
    entry->Watcher->Path = entry->Path;
    list->Add(entry->Watcher);
  }
  watcherList_ = std::move(list);
  return watcherList_;
}

std::shared_ptr<ViewWatcher> ViewWatcherCollector::GetWatcher(const std::string& path, bool resetPath) {
  auto list = Collect(resetPath);
  for (const auto& w : list->Items())
    if (!platform::IsNull(w) && w->Path == path) return w;
  return nullptr;
}

bool ViewWatcherCollector::ValidateWatcherBindList() {
  if (platform::Application::isPlaying()) return true;
  bool valid = true;
  for (auto& entry : WatcherBindList) {
    if (!entry) entry = std::make_shared<WatcherBindField>();
    if (platform::IsNull(entry->Watcher)) {
      entry->Type.clear();
      valid = false;
      continue;
    }
    auto go = entry->Watcher->gameObject();
    auto watchers = go ? go->GetComponents<ViewWatcher>() : std::vector<std::shared_ptr<ViewWatcher>>{};
    std::shared_ptr<ViewWatcher> named;
    for (const auto& w : watchers)
      if (!entry->Type.empty() && w->GetType().fullName == entry->Type) named = w;
    if (named) {
      entry->Watcher = named;
    } else {
      entry->Type.clear();
      if (watchers.size() != 1) {
        valid = false;  // the author must choose among several
        continue;
      }
      entry->Watcher = watchers.front();
      entry->Type = std::string(entry->Watcher->GetType().fullName);
    }
    // The reset handler of the watcher's own type or a base up to ViewWatcher.
    auto& registry = platform::ComponentRegistry::Instance();
    for (const platform::TypeInfo* t = &entry->Watcher->GetType(); t != nullptr; t = t->base) {
      if (auto* e = registry.Find(*t); e && e->messages.count("Reset")) {
        entry->Watcher->Invoke("Reset", 0);
        break;
      }
      if (t == &ViewWatcher::StaticType()) break;
    }
    std::string path = Trimmed(entry->Path);
    if (path.empty()) {
      valid = false;
      continue;
    }
    entry->Path = path;
    entry->Watcher->Path = path;
  }
  return valid;
}

std::optional<std::vector<std::pair<std::string, std::string>>> ViewWatcherCollector::WatcherTypeChoices(
    const WatcherBindField& entry) {
  if (platform::IsNull(entry.Watcher)) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> out;
  if (auto go = entry.Watcher->gameObject())
    for (const auto& w : go->GetComponents<ViewWatcher>())
      out.emplace_back(std::string(w->GetType().name), std::string(w->GetType().fullName));
  return out;
}

void ViewWatcherCollector::CopyFrom(const platform::Component& original, const platform::CloneMap& map) {
  MonoBehaviour::CopyFrom(original, map);
  const auto& o = static_cast<const ViewWatcherCollector&>(original);
  platform::field_codec::Copy(WatcherBindList, o.WatcherBindList, map);
  watcherList_ = nullptr;  // a copy collects its own watchers
}

}  // namespace Oskrel::MVVM
