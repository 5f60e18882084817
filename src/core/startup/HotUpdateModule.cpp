#include "core/startup/HotUpdateModule.h"

#include "hotupdate/GameVersion.h"
#include "hotupdate/HotUpdateLoading.h"

namespace Quor {

using Quor::HotUpdate::HotUpdateLoading;

void HotUpdateModule::OpenLoading() { HotUpdateLoading::Open(); }
void HotUpdateModule::CloseLoading() { HotUpdateLoading::Close(); }
void HotUpdateModule::SetLoadingTipUp(const std::string& tip) { HotUpdateLoading::SetLoadingTipUp(tip); }
void HotUpdateModule::SetLoadingTip(const std::string& key) { HotUpdateLoading::SetLoadingTip(key); }
void HotUpdateModule::SetFXVisible(bool visible) { HotUpdateLoading::SetFXVisible(visible); }
void HotUpdateModule::SetProgress(float percent) { HotUpdateLoading::SetProgress(percent); }
void HotUpdateModule::SetLoadingPercent(float percent, int64_t finishedSize, int64_t totalSize) {
  HotUpdateLoading::SetLoadingPercent(percent, finishedSize, totalSize);
}
void HotUpdateModule::SetTransferPercent(int transferred, int total) {
  HotUpdateLoading::SetTransferPercent(transferred, total);
}
void HotUpdateModule::SetFileCheckPercent(int transferred, int total) {
  HotUpdateLoading::SetFileCheckPercent(transferred, total);
}
void HotUpdateModule::AlertRetry(const std::string& tips, std::function<void()> action) {
  HotUpdateLoading::AlertRetry(tips, std::move(action));
}
void HotUpdateModule::AlertUpdateApp() { HotUpdateLoading::AlertUpdateApp(Quor::HotUpdate::GameVersion::StoreUrl()); }

}  // namespace Quor
