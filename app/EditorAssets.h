#pragma once
// In editor mode the engine's asset database serves authoring files by path
// ("Assets/BundleResources/i18n/en.json"); headless, this stands in for it.

#include <filesystem>

namespace Quor::App {

// Installs the loader the asset loader uses for authoring paths, relative to
// the project root.
void InstallEditorAssets(const std::filesystem::path& projectRoot);
void UninstallEditorAssets();

}  // namespace Quor::App
