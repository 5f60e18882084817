#include "platform/SpriteAtlasManager.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {

struct SpriteAtlasManager::State {
  std::vector<std::pair<int, Handler>> handlers;
  std::unordered_map<std::string, std::weak_ptr<SpriteAtlas>> bound;
  std::vector<Event> events;
  int nextId = 1;
};

SpriteAtlasManager::State& SpriteAtlasManager::state() {
  // Never destroyed: components unsubscribe during exit-time teardown.
  static auto* s = new State;
  return *s;
}

int SpriteAtlasManager::SubscribeAtlasRequested(Handler handler) {
  auto& s = state();
  int id = s.nextId++;
  s.handlers.emplace_back(id, std::move(handler));
  return id;
}

void SpriteAtlasManager::UnsubscribeAtlasRequested(int id) {
  auto& h = state().handlers;
  h.erase(std::remove_if(h.begin(), h.end(), [id](const auto& e) { return e.first == id; }), h.end());
}

int SpriteAtlasManager::SubscriberCount() { return static_cast<int>(state().handlers.size()); }

void SpriteAtlasManager::RequestLateAtlases(const Asset& asset) {
  for (const auto& tag : asset.LateAtlasTags()) Request(tag);
}

void SpriteAtlasManager::Request(const std::string& tag) {
  if (tag.empty() || Bound(tag)) return;
  auto& s = state();
  s.events.push_back({tag, true, false});
  // A copy: handlers may subscribe or unsubscribe while they run.
  auto handlers = s.handlers;
  for (auto& [id, fn] : handlers) {
    Callback cb = [tag](std::shared_ptr<SpriteAtlas> atlas) {
      auto& st = state();
      bool live = atlas && !atlas->IsDestroyed();
      st.events.push_back({tag, false, live});
      if (live) st.bound[tag] = atlas;
    };
    try {
      fn(tag, std::move(cb));
    } catch (const std::exception& e) {
      Debug::LogError(e.what());
    }
  }
}

std::shared_ptr<SpriteAtlas> SpriteAtlasManager::Bound(const std::string& tag) {
  auto& b = state().bound;
  auto it = b.find(tag);
  if (it == b.end()) return nullptr;
  auto atlas = it->second.lock();
  if (!atlas || atlas->IsDestroyed()) {
    b.erase(it);
    return nullptr;
  }
  return atlas;
}

const std::vector<SpriteAtlasManager::Event>& SpriteAtlasManager::Events() { return state().events; }

int SpriteAtlasManager::Requests(const std::string& tag) {
  int n = 0;
  for (const auto& e : state().events)
    if (e.request && e.tag == tag) ++n;
  return n;
}

void SpriteAtlasManager::ResetForTests() {
  auto& s = state();
  s.handlers.clear();
  s.bound.clear();
  s.events.clear();
}

}  // namespace platform
