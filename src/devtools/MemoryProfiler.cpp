#include "devtools/MemoryProfiler.h"

#include "platform/NumberFormat.h"
#include "platform/Profiler.h"
#include "platform/Screen.h"

using platform::GUI;
using platform::GUILayout;
using platform::Profiler;

namespace {
std::string Bool(bool b) { return b ? "True" : "False"; }
}  // namespace

MemoryProfiler::MemoryProfiler() { ComputeLayout(); }

void MemoryProfiler::ComputeLayout() {
  gui_left = 40;
  gui_top = 240;
  gui_width = platform::Screen::width() - 2 * gui_left;
  gui_height = platform::Screen::height() - gui_top;
}

void MemoryProfiler::OnEnable() {
  ComputeLayout();
  gui_.Install([this] { OnGUI(); });
}

void MemoryProfiler::OnDisable() { gui_.Remove(); }

std::string MemoryProfiler::GetByteLengthString(std::int64_t byteLength) {
  if (byteLength < 1024) return std::to_string(byteLength) + " Bytes";
  static const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  int unit = 0;
  while (unit < 5 && byteLength >= (std::int64_t{1} << (10 * (unit + 2)))) ++unit;
  // Scaled as a single-precision float: a power of two keeps it exact.
  const float scaled = static_cast<float>(byteLength) / static_cast<float>(std::int64_t{1} << (10 * (unit + 1)));
  return platform::NumberFormat::Fixed(scaled, 2) + " " + kUnits[unit];
}

std::vector<std::pair<std::string, std::string>> MemoryProfiler::Rows() {
  const std::string managed = Profiler::ManagedRuntimeName();
  return {
      {"Supported", Bool(Profiler::supported())},
      {"Enabled", Bool(Profiler::enabled())},
      {"Enable Binary Log", Profiler::enableBinaryLog() ? "True, " + Profiler::logFile() : "False"},
      {"Enable Allocation Callstacks", Bool(Profiler::enableAllocationCallstacks())},
      {"Area Count", std::to_string(Profiler::areaCount())},
      {"Max Used Memory", GetByteLengthString(Profiler::maxUsedMemory())},
      {managed + " Used Size", GetByteLengthString(Profiler::GetManagedUsedSize())},
      {managed + " Heap Size", GetByteLengthString(Profiler::GetManagedHeapSize())},
      {"Used Heap Size", GetByteLengthString(Profiler::usedHeapSize())},
      {"Total Allocated Memory", GetByteLengthString(Profiler::GetTotalAllocatedMemory())},
      {"Total Reserved Memory", GetByteLengthString(Profiler::GetTotalReservedMemory())},
      {"Total Unused Reserved Memory", GetByteLengthString(Profiler::GetTotalUnusedReservedMemory())},
      {"Allocated Memory For Graphics Driver", GetByteLengthString(Profiler::GetAllocatedMemoryForGraphicsDriver())},
      {"Temp Allocator Size", GetByteLengthString(Profiler::GetTempAllocatorSize())},
  };
}

void MemoryProfiler::OnGUI() {
  if (_isOpenGM) {
    if (!_texBackground) {
      _texBackground = std::make_shared<platform::Texture2D>(1, 1, platform::TextureFormat::RGBAFloat, false);
      _texBackground->SetPixel(0, 0, platform::Color{0, 0, 0, 0.9f});
      _texBackground->Apply();
    }
    if (!_guiStyle) {
      _guiStyle = GUI::skin().box;
      _guiStyle->normal.background = _texBackground;
    }
    GUI::skin().label.fontSize = 24;
    GUILayout::BeginArea(platform::Rect{static_cast<float>(gui_left), static_cast<float>(gui_top),
                                        static_cast<float>(gui_width), static_cast<float>(gui_height)});
    GUILayout::BeginVertical(*_guiStyle, {GUILayout::Width(535)});
    for (const auto& [label, value] : Rows()) {
      GUILayout::BeginHorizontal();
      GUILayout::Label(label);
      GUILayout::FlexibleSpace();
      GUILayout::Label(value);
      GUILayout::EndHorizontal();
    }
    GUILayout::EndVertical();
    GUILayout::EndArea();
  }
  platform::GUIStyle button = GUI::skin().button;
  button.fontSize = 30;
  if (GUI::Button(platform::Rect{40, 160, 200, 70}, _gmBtnName, button)) {
    _isOpenGM = !_isOpenGM;
    _gmBtnName = _isOpenGM ? kCloseCaption : kOpenCaption;
  }
}
