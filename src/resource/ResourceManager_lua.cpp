#include "platform/lua/LuaBind.h"
#include "resource/ResourceManager.h"

QUOR_LUA_BINDING(QuorResourceResourceManager) {
  using Quor::Resource::AsyncResItem;
  using Quor::Resource::ResourceManager;
  Class<AsyncResItem>("Quor.Resource.AsyncResItem")
      .Field("IsDone", &AsyncResItem::IsDone)
      .Field("Result", &AsyncResItem::Result)
      .Field("RelPath", &AsyncResItem::RelPath)
      // The joined callbacks read as one function that calls each in turn;
      // assigning a function replaces them, nil clears them.
      .Property(
          "Callback",
          [](const AsyncResItem& item) -> AsyncResItem::Action {
            if (item.Callback.empty()) return nullptr;
            if (item.Callback.size() == 1) return item.Callback.front();
            return [joined = item.Callback](std::shared_ptr<platform::Object> result) {
              for (const auto& cb : joined) cb(result);
            };
          },
          [](AsyncResItem& item, AsyncResItem::Action cb) {
            item.Callback.clear();
            item.AddCallback(std::move(cb));
          })
      .Field("DownloadedBytes", &AsyncResItem::DownloadedBytes)
      .Field("TotalBytes", &AsyncResItem::TotalBytes)
      .Field("Success", &AsyncResItem::Success);
  Class<ResourceManager>("Quor.Resource.ResourceManager")
      .Constant("StageFileName", std::string(ResourceManager::StageFileName))
      .Constant("CommitRecordName", std::string(ResourceManager::CommitRecordName))
      .Constant("VersionFileName", std::string(ResourceManager::VersionFileName))
      .Static("LoadAsset", &ResourceManager::LoadAsset)
      .Static("LoadAssetAsync", &ResourceManager::LoadAssetAsync)
      .Static("LoadUISound", &ResourceManager::LoadUISound)
      .Static("LoadSprite", &ResourceManager::LoadSprite)
      .Static("LoadSpriteAsync", &ResourceManager::LoadSpriteAsync)
      .Static("Instantiate", &ResourceManager::Instantiate)
      .Static("InstantiateObjAsync", &ResourceManager::InstantiateObjAsync)
      .Static("InstantiateAsync", &ResourceManager::InstantiateAsync)
      .Static("ExistFile", &ResourceManager::ExistFile)
      .Static("Release", &ResourceManager::Release)
      .Static("PreloadManifest", &ResourceManager::PreloadManifest)
      .Static("Load", &ResourceManager::Load)
      .Static("LoadAsync", &ResourceManager::LoadAsync)
      .Static("UnloadBundle", &ResourceManager::UnloadBundle)
      .Static("DisposeAll", &ResourceManager::DisposeAll)
      .Static("LoadBytes", &ResourceManager::LoadBytes)
      .Static("LoadText", &ResourceManager::LoadText)
      .Static("LoadAllLines", &ResourceManager::LoadAllLines)
      .Static("LoadSharedBytes", &ResourceManager::LoadSharedBytes)
      .Static("LoadSharedText", &ResourceManager::LoadSharedText)
      .Static("LoadSharedAllLines", &ResourceManager::LoadSharedAllLines)
      .Static("LoadFileBytes", &ResourceManager::LoadFileBytes)
      .Static("LoadDocFileBytes", &ResourceManager::LoadDocFileBytes)
      .Static("LoadInAppFileBytes", &ResourceManager::LoadInAppFileBytes)
      .Static("LoadAndUnzipFile", &ResourceManager::LoadAndUnzipFile)
      .Static("LoadAndUnzipInAppFile", &ResourceManager::LoadAndUnzipInAppFile)
      .Static("CopyFiles", &ResourceManager::CopyFiles)
      .Static("WriteDocFile", &ResourceManager::WriteDocFile)
      .Static("GetLocalVersion", &ResourceManager::GetLocalVersion)
      .Static("GetPackageVersion", &ResourceManager::GetPackageVersion)
      .Static("GetLocalStage", &ResourceManager::GetLocalStage)
      .Static("GetPackageStage", &ResourceManager::GetPackageStage)
      .Static("GetLocalCommitRecord", &ResourceManager::GetLocalCommitRecord)
      .Static("GetPackageCommitRecord", &ResourceManager::GetPackageCommitRecord)
      .Static("GetLocalConfig", &ResourceManager::GetLocalConfig)
      .Static("IsBiggerThan", &ResourceManager::IsBiggerThan);
}
