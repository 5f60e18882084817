#pragma once
// Answers the engine's late-binding atlas requests from the resource layer:
// the atlas named N is the asset "Atlas/N". Names starting with "Async" go
// through the asynchronous request queue; the others load inside the
// request. Atlases bound this way are never released (they stay until
// the resource store is disposed).

#include <functional>
#include <memory>
#include <string>

#include "platform/MonoBehaviour.h"
#include "platform/SpriteAtlas.h"

class SpriteAtlasMgr : public platform::MonoBehaviour {
  QUOR_OBJECT(SpriteAtlasMgr, "SpriteAtlasMgr", platform::MonoBehaviour)
 public:
  using AtlasAction = std::function<void(std::shared_ptr<platform::SpriteAtlas>)>;

  static inline const std::string atlasPath = "Atlas";
  // Retries of an asynchronous atlas after its first failed attempt.
  static constexpr int kAsyncRetries = 3;

  void OnAtlasRequested(const std::string& atlasName, AtlasAction action);
  // Continuation of an asynchronous request: o is what the attempt loaded.
  // attempt counts from 1.
  void LoadAssetAsync(const std::string& atlasName, std::shared_ptr<platform::Object> o, AtlasAction action,
                      int attempt = 1);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Request(const std::string& atlasName, AtlasAction action, int attempt);
  int subscription_ = 0;
};
