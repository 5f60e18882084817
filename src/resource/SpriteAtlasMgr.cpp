#include "resource/SpriteAtlasMgr.h"

#include "platform/Log.h"
#include "platform/SpriteAtlasManager.h"
#include "resource/ResourceManager.h"

#include "platform/ComponentRegistry.h"

namespace {

[[maybe_unused]] const bool kRegistered = (platform::ComponentRegistry::Instance().Ensure<SpriteAtlasMgr>(), true);

using Quor::Resource::ResourceManager;

std::string PathOf(const std::string& atlasName) { return SpriteAtlasMgr::atlasPath + "/" + atlasName; }

// The atlas in o; anything else loaded at the path gives its reference back.
std::shared_ptr<platform::SpriteAtlas> AtlasOrRelease(const std::shared_ptr<platform::Object>& o,
                                                      const std::string& path) {
  auto atlas = std::dynamic_pointer_cast<platform::SpriteAtlas>(o);
  if (atlas && !atlas->IsDestroyed()) return atlas;
  if (o) ResourceManager::Release(path);
  return nullptr;
}

void Answer(const SpriteAtlasMgr::AtlasAction& action, std::shared_ptr<platform::SpriteAtlas> atlas) {
  if (action) action(std::move(atlas));
}

}  // namespace

void SpriteAtlasMgr::Awake() {
  std::weak_ptr<SpriteAtlasMgr> weak = std::static_pointer_cast<SpriteAtlasMgr>(shared_from_this());
  subscription_ = platform::SpriteAtlasManager::SubscribeAtlasRequested(
      [weak](const std::string& tag, platform::SpriteAtlasManager::Callback cb) {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) self->OnAtlasRequested(tag, std::move(cb));
      });
}

void SpriteAtlasMgr::OnDestroy() {
  if (subscription_) platform::SpriteAtlasManager::UnsubscribeAtlasRequested(subscription_);
  subscription_ = 0;
}

void SpriteAtlasMgr::OnAtlasRequested(const std::string& atlasName, AtlasAction action) {
  std::string path = PathOf(atlasName);
  if (atlasName.starts_with("Async")) {
    platform::Debug::Log("OnAtlasRequested Async: " + path);
    Request(atlasName, std::move(action), 1);
    return;
  }
  auto atlas = AtlasOrRelease(ResourceManager::LoadAsset(path), path);
  platform::Debug::Log("OnAtlasRequested: " + path);
  Answer(action, std::move(atlas));
}

void SpriteAtlasMgr::Request(const std::string& atlasName, AtlasAction action, int attempt) {
  std::weak_ptr<SpriteAtlasMgr> weak = std::static_pointer_cast<SpriteAtlasMgr>(shared_from_this());
  ResourceManager::LoadAssetAsync(PathOf(atlasName),
                                  [weak, atlasName, action = std::move(action), attempt](std::shared_ptr<platform::Object> o) {
                                    if (auto self = weak.lock(); self && !self->IsDestroyed())
                                      self->LoadAssetAsync(atlasName, std::move(o), action, attempt);
                                  });
}

void SpriteAtlasMgr::LoadAssetAsync(const std::string& atlasName, std::shared_ptr<platform::Object> o,
                                    AtlasAction action, int attempt) {
  std::string path = PathOf(atlasName);
  auto atlas = AtlasOrRelease(o, path);
  if (!atlas) {
    // A missing atlas would otherwise be asked for on every serving forever.
    if (attempt <= kAsyncRetries)
      Request(atlasName, action, attempt + 1);
    else
      platform::Debug::LogError("OnAtlasRequested Async gave up: " + path);
  }
  Answer(action, std::move(atlas));
}
