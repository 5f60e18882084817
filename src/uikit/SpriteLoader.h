#pragma once
// Shows one sprite of an atlas, chosen by a key "atlas$sprite", on a sprite
// target (an image, a UI particle emitter) and holds one reference on the
// atlas "Atlas/<atlas>" while it does. Every new key, an empty key and
// destruction give the old reference back first.
//
// The target kind comes in through an adapter:
//   struct Adapter {
//     static void SetSprite(Target&, std::shared_ptr<platform::Sprite>);
//     static void SetEnabled(Target&, bool);
//   };

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MonoBehaviour.h"
#include "platform/SpriteAtlas.h"
#include "resource/ResourceManager.h"

namespace Oskrel {

template <class TargetT, class Adapter>
class SpriteLoader : public platform::MonoBehaviour {
 public:
  using TargetType = TargetT;

  const std::string& SpriteKey() const { return spriteKey_; }
  void SetSpriteKey(const std::string& key) { Apply(key); }

  // Test view.
  const std::shared_ptr<TargetT>& GetTarget() const { return Target; }
  std::optional<std::string> AtlasKey() const {
    return holdsAtlas_ ? std::optional<std::string>(atlasKey_) : std::nullopt;
  }
  bool HasAwaked() const { return hasAwaked_; }

 protected:
  void Awake() override {
    hasAwaked_ = true;
    // Left unset in the template: the required target on this object.
    if (platform::IsNull(Target)) Target = gameObject()->template GetComponent<TargetT>();
    if (spriteKey_.empty()) {
      Show(nullptr, false);
      return;
    }
    std::string key = std::move(spriteKey_);
    spriteKey_.clear();
    Apply(key);
  }

  void OnDestroy() override { Release(); }

  std::shared_ptr<TargetT> Target;
  bool hasAwaked_ = false;
  std::string spriteKey_;
  // The atlas path this loader holds a reference on, when holdsAtlas_; the
  // buffers are kept between keys, so a key change allocates nothing.
  std::string atlasKey_;
  bool holdsAtlas_ = false;

 private:
  void Apply(const std::string& key) {
    if (!hasAwaked_) {
      spriteKey_ = key;
      return;
    }
    if (key.empty()) {
      Release();
      spriteKey_ = key;
      return;
    }
    if (key == spriteKey_) return;
    Release();
    spriteKey_ = key;
    auto split = key.find('$');
    if (split == std::string::npos || key.find('$', split + 1) != std::string::npos) {
      platform::Debug::LogError("图片参数设置错误" + key);
      return;
    }
    std::string_view view(key);
    atlasKey_.assign("Atlas/").append(view.substr(0, split));
    holdsAtlas_ = true;
    spriteName_.assign(view.substr(split + 1));
    Show(Quor::Resource::ResourceManager::LoadSprite(atlasKey_, spriteName_), true);
  }

  // Gives the atlas reference back; the target shows nothing and is hidden.
  void Release() {
    if (holdsAtlas_) {
      // A false answer (nothing held under the key) changes nothing here.
      Quor::Resource::ResourceManager::Release(atlasKey_);
      holdsAtlas_ = false;
    }
    spriteKey_.clear();
    Show(nullptr, false);
  }

  std::string spriteName_;

  void Show(std::shared_ptr<platform::Sprite> sprite, bool enabled) {
    if (platform::IsNull(Target)) return;
    Adapter::SetSprite(*Target, std::move(sprite));
    Adapter::SetEnabled(*Target, enabled);
  }
};

}  // namespace Oskrel
