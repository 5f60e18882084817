#include "core/EngineSetting.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

std::shared_ptr<EngineSetting>& Cached() {
  static std::shared_ptr<EngineSetting> inst;
  return inst;
}

std::shared_ptr<EngineSetting> LoadBuiltIn();

EngineSetting::Loader& CurrentLoader() {
  static EngineSetting::Loader loader = LoadBuiltIn;
  return loader;
}

std::shared_ptr<EngineSetting> LoadBuiltIn() {
  static const bool registered = [] {
    platform::DataAssetTypes::Register<EngineSetting>(
        [](EngineSetting& s, const nlohmann::json& doc) { s.ReadJson(doc); });
    return true;
  }();
  (void)registered;
  return platform::Resources::Load<EngineSetting>(EngineSetting::kResourcePath);
}

}  // namespace

std::shared_ptr<EngineSetting> EngineSetting::Inst() {
  auto& inst = Cached();
  if (platform::IsNull(inst)) {
    inst = CurrentLoader() ? CurrentLoader()() : nullptr;
    if (platform::IsNull(inst)) {
      inst = std::make_shared<EngineSetting>();
      inst->assetBundleStripEngineVersion_ = true;
      inst->assetBundleEncrypt_ = true;
      inst->fallback_ = true;
    }
  }
  return inst;
}

void EngineSetting::SetLoader(Loader loader) {
  CurrentLoader() = loader ? std::move(loader) : Loader(LoadBuiltIn);
  Cached().reset();
}

void EngineSetting::Changed() {
  // A loaded asset is loaded again (the same object while the engine keeps
  // it); the in-memory fallback has nothing to reload from, so dropping it
  // would lose the change and hand callers a second object.
  if (!fallback_) Cached().reset();
  if (OnValueChange) OnValueChange();
}

void EngineSetting::ReadJson(const nlohmann::json& doc) {
  platform::ReadField(doc, "usedAssetBundle", usedAssetBundle_);
  platform::ReadField(doc, "openGameUpdate", openGameUpdate_);
  platform::ReadField(doc, "assetBundleStripEngineVersion", assetBundleStripEngineVersion_);
  platform::ReadField(doc, "assetBundleEncrypt", assetBundleEncrypt_);
  platform::ReadField(doc, "androidTargetArchitectures", androidTargetArchitectures_);
  platform::ReadField(doc, "androidIdentifier", androidIdentifier_);
}
