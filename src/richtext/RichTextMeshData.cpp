#include "richtext/RichTextMeshData.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/RichMeshText.h"
#include "resource/ResourceManager.h"

namespace RichText {

namespace {
// Bundled draw animations name their type; it must be known before the
// first bundle load reads them.
void RegisterAssetTypes() {
  platform::DataAssetTypes::EnsureRegistered<platform::RichMeshRendererData>();
  platform::DataAssetTypes::EnsureRegistered<platform::RichMeshDrawAnim>();
}
}  // namespace

void RichTextMeshData::Awake() { RegisterAssetTypes(); }

void RichTextMeshData::InstallRendererHooks() {
  RegisterAssetTypes();
  platform::RichMeshText::SetDataHook([] { return Inst()->data(); });
  platform::RichMeshText::SetDrawAnimHook([](const std::string& name) { return Inst()->GetDrawAnim(name); });
}

std::shared_ptr<RichTextMeshData::RendererData> RichTextMeshData::data() {
  if (!platform::IsNull(_data)) return _data;
  _data.reset();
  auto loaded = platform::Resources::Load<RendererData>(kRendererDataPath);
  if (platform::IsNull(loaded)) {
    platform::Debug::Log(
        "Rich-text renderer data is not initialized. This can happen when the renderer is first imported or "
        "updated; leave the renderer's resource folders where they were imported.");
    return nullptr;
  }
  loaded->RebuildLookupDictionaries();
  _data = std::move(loaded);
  return _data;
}

void RichTextMeshData::SetData(std::shared_ptr<RendererData> d) { _data = std::move(d); }

std::shared_ptr<RichTextMeshData::DrawAnim> RichTextMeshData::GetDrawAnim(const std::string& drawName) {
  if (auto it = _drawAnims.find(drawName); it != _drawAnims.end()) return it->second;
  auto found = FindDrawAnim(drawName);
  _drawAnims.emplace(drawName, found);
  return found;
}

std::shared_ptr<RichTextMeshData::DrawAnim> RichTextMeshData::FindDrawAnim(const std::string& drawName) {
  // The name comes from text tags anyone may write: it must stay one name
  // under the folder. A refused name (logged by the join) is found nowhere
  // by name and falls through to the fallback.
  std::shared_ptr<DrawAnim> found;
  if (auto rel = platform::JoinUnderRoot(kBuiltInFolder, drawName)) {
    const std::string builtIn = rel->generic_string();
    const std::string bundlePath = "RichText/" + builtIn;
    if (Quor::Resource::ResourceManager::ExistFile(bundlePath, "asset")) {
      auto o = Quor::Resource::ResourceManager::LoadAsset(bundlePath);
      if (!platform::IsNull(o) && o->GetType().IsA(DrawAnim::StaticType()))
        found = std::static_pointer_cast<DrawAnim>(o);
    }
    if (!found) found = platform::Resources::Load<DrawAnim>(builtIn);
  }
  if (platform::IsNull(found)) {
    found.reset();
    auto all = platform::Resources::LoadAll<DrawAnim>(kBuiltInFolder);
    if (!all.empty()) found = all.front();
  }
  return found;
}

void RichTextMeshData::ClearDrawAnimCache() {
  _drawAnims.clear();
  _data.reset();
}

}  // namespace RichText
