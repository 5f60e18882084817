// The memory page: its byte strings, its button and its fourteen rows as the
// GUI recording shows them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "devtools/MemoryProfiler.h"
#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"
#include "platform/Gui.h"
#include "platform/Runtime.h"

using platform::GuiDrawCall;
using platform::GuiDrawKind;

TEST(MemoryProfilerBytes, ByteStringsUseTheLargestUnitWithTwoDecimals) {
  const std::pair<std::int64_t, const char*> rows[] = {
      {0, "0 Bytes"},
      {1023, "1023 Bytes"},
      {-5, "-5 Bytes"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      {1152, "1.13 KB"},  // 1.125: ties away from zero
      {1048575, "1024.00 KB"},  // just under 1 MB, rounded up as a float
      {1048576, "1.00 MB"},
      {std::int64_t{1} << 30, "1.00 GB"},
      {(std::int64_t{1} << 40) * 3 / 2, "1.50 TB"},
      {std::int64_t{1} << 50, "1.00 PB"},
      {std::int64_t{1} << 60, "1.00 EB"},
      {std::numeric_limits<std::int64_t>::max(), "8.00 EB"},
  };
  for (const auto& [bytes, text] : rows) EXPECT_EQ(MemoryProfiler::GetByteLengthString(bytes), text) << bytes;
}

namespace {

class MemoryProfilerTest : public ::testing::Test {
 protected:
  MemoryProfilerTest() : profile(Phone()) {}
  static platform::DeviceProfile Phone() {
    platform::DeviceProfile p = platform::DeviceProfile::Current();
    p.screen.width = 1080;
    p.screen.height = 1920;
    auto& c = p.profiler;
    c.supported = true;
    c.enabled = false;
    c.enableBinaryLog = true;
    c.logFile = "/data/profile.raw";
    c.enableAllocationCallstacks = false;
    c.areaCount = 12;
    c.maxUsedMemory = 1 << 29;
    c.managedRuntimeName = "Script";
    c.managedUsedSize = 1536;
    c.managedHeapSize = 1048576;
    c.usedHeapSize = 1152;
    c.totalAllocatedMemory = 1023;
    c.totalReservedMemory = std::int64_t{3} << 30;
    c.totalUnusedReservedMemory = 0;
    c.allocatedMemoryForGraphicsDriver = 2048;
    c.tempAllocatorSize = 4 << 20;
    return p;
  }
  void Frame() { rt.Tick(0.02f); }
  std::vector<GuiDrawCall> Drawn(GuiDrawKind kind) {
    std::vector<GuiDrawCall> out;
    for (const auto& c : rt.Gui().DrawCalls())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  platform::ScopedDeviceProfile profile;
  platform::Runtime rt;
  std::shared_ptr<MemoryProfiler> page = platform::GameObject::Create("Diagnostics")->AddComponent<MemoryProfiler>();
};

TEST_F(MemoryProfilerTest, TheButtonOpensAndClosesThePageAndFlipsItsCaption) {
  Frame();
  auto buttons = Drawn(GuiDrawKind::Button);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].rect, (platform::Rect{40, 160, 200, 70}));
  EXPECT_EQ(buttons[0].text, "开启内存分析");
  EXPECT_EQ(buttons[0].fontSize, 30);
  EXPECT_EQ(buttons[0].style, "button");
  EXPECT_TRUE(Drawn(GuiDrawKind::Label).empty());
  // The copy at size 30 leaves the skin's own button style alone.
  EXPECT_EQ(rt.Gui().skin().button.fontSize, 0);

  rt.Gui().Click({140, 195});
  Frame();
  EXPECT_TRUE(page->_isOpenGM);
  EXPECT_EQ(Drawn(GuiDrawKind::Button).at(0).text, "关闭内存分析");
  EXPECT_EQ(Drawn(GuiDrawKind::Label).size(), 28u);

  rt.Gui().Click({140, 195});
  Frame();
  EXPECT_FALSE(page->_isOpenGM);
  EXPECT_EQ(page->_gmBtnName, "开启内存分析");
  EXPECT_TRUE(Drawn(GuiDrawKind::Label).empty());
  // A click beside it does nothing.
  rt.Gui().Click({250, 195});
  Frame();
  EXPECT_FALSE(page->_isOpenGM);
}

TEST_F(MemoryProfilerTest, ThePageListsFourteenRowsOnItsDarkBackground) {
  page->_isOpenGM = true;
  Frame();
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Supported", "True"},
      {"Enabled", "False"},
      {"Enable Binary Log", "True, /data/profile.raw"},
      {"Enable Allocation Callstacks", "False"},
      {"Area Count", "12"},
      {"Max Used Memory", "512.00 MB"},
      {"Script Used Size", "1.50 KB"},
      {"Script Heap Size", "1.00 MB"},
      {"Used Heap Size", "1.13 KB"},
      {"Total Allocated Memory", "1023 Bytes"},
      {"Total Reserved Memory", "3.00 GB"},
      {"Total Unused Reserved Memory", "0 Bytes"},
      {"Allocated Memory For Graphics Driver", "2.00 KB"},
      {"Temp Allocator Size", "4.00 MB"},
  };
  auto labels = Drawn(GuiDrawKind::Label);
  ASSERT_EQ(labels.size(), 2 * want.size());
  auto boxes = Drawn(GuiDrawKind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  const platform::Rect group = boxes[0].rect;
  // The area starts at (40, 240); the group (box margin 4) is 535 wide.
  EXPECT_EQ(group.x, 44);
  EXPECT_EQ(group.y, 244);
  EXPECT_EQ(group.width, 535);
  float lastY = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].first);
    const auto& name = labels[2 * i];
    const auto& value = labels[2 * i + 1];
    EXPECT_EQ(name.text, want[i].first);
    EXPECT_EQ(value.text, want[i].second);
    EXPECT_EQ(name.fontSize, 24);
    // Name at the left, value pushed to the right edge, one row below the last.
    EXPECT_EQ(name.rect.x, group.x + 4 + 4);
    EXPECT_EQ(value.rect.xMax(), group.xMax() - 4 - 4);
    EXPECT_EQ(name.rect.y, value.rect.y);
    EXPECT_GT(name.rect.y, lastY);
    lastY = name.rect.y;
  }
  // The box style is a copy carrying the one-pixel background; the skin's stays bare.
  ASSERT_TRUE(boxes[0].background);
  EXPECT_EQ(boxes[0].background, page->_texBackground);
  EXPECT_EQ(boxes[0].style, "box");
  EXPECT_EQ(page->_texBackground->format(), platform::TextureFormat::RGBAFloat);
  EXPECT_EQ(page->_texBackground->SampledPixel(0, 0), (platform::Color{0, 0, 0, 0.9f}));
  EXPECT_FALSE(rt.Gui().skin().box.normal.background);
  // Made once, not per pass.
  Frame();
  EXPECT_EQ(page->_texBackground->ApplyCount(), 1);
}

TEST_F(MemoryProfilerTest, TheLayoutFollowsTheScreenOnEveryEnable) {
  EXPECT_EQ(page->gui_width, 1080 - 80);
  EXPECT_EQ(page->gui_height, 1920 - 240);
  page->gui_left = 0;
  profile->screen.width = 2400;
  profile->screen.height = 1080;
  page->SetEnabled(false);
  Frame();
  EXPECT_EQ(rt.Gui().DrawCalls().size(), 0u);  // disabled: no pass
  page->SetEnabled(true);
  EXPECT_EQ(page->gui_left, 40);
  EXPECT_EQ(page->gui_top, 240);
  EXPECT_EQ(page->gui_width, 2400 - 80);
  EXPECT_EQ(page->gui_height, 1080 - 240);
  Frame();
  EXPECT_EQ(Drawn(GuiDrawKind::Button).size(), 1u);
}

}  // namespace
