#pragma once
// The host side of the rich-text mesh renderer: a component singleton that
// answers the renderer's two data hooks. The renderer data asset comes from
// the built-in resources (not cached while missing); draw animations are
// looked up by name in the bundles, then the built-in resources, then the
// built-in folder's first one, every answer (null too) cached by name.

#include <memory>
#include <string>
#include <unordered_map>

#include "core/SingletonMono.h"
#include "platform/ui/RichMeshAssets.h"

namespace RichText {

class RichTextMeshData : public SingletonMono<RichTextMeshData> {
  QUOR_OBJECT(RichText::RichTextMeshData, "RichText.RichTextMeshData", SingletonMono<RichTextMeshData>)
 public:
  using RendererData = platform::RichMeshRendererData;
  using DrawAnim = platform::RichMeshDrawAnim;

  static constexpr const char* kRendererDataPath = "RichTextRendererData";
  static constexpr const char* kBundleFolder = "RichText/RichTextDrawAnims";
  static constexpr const char* kBuiltInFolder = "RichTextDrawAnims";

  // Points the renderer's data hooks at the singleton. Start-up calls it;
  // calling it again is harmless.
  static void InstallRendererHooks();

  // Read: the cached asset, else loaded on demand. Write: replaces it.
  std::shared_ptr<RendererData> data();
  void SetData(std::shared_ptr<RendererData> d);

  std::shared_ptr<DrawAnim> GetDrawAnim(const std::string& drawName);
  void ClearDrawAnimCache();
  size_t CachedDrawAnims() const { return _drawAnims.size(); }

  void Awake() override;
  void OnApplicationQuit() override { ClearDrawAnimCache(); }

 private:
  std::shared_ptr<DrawAnim> FindDrawAnim(const std::string& drawName);

  static inline std::shared_ptr<RendererData> _data;
  std::unordered_map<std::string, std::shared_ptr<DrawAnim>> _drawAnims;
};

}  // namespace RichText
