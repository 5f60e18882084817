/*
 * Checks that the recorder keeps analytics calls in the order they were made, with the properties
 * text untouched, and that Track turns away text that is not a JSON object.
 */
#include "platform/AnalyticsRecorder.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

using namespace platform;

TEST(AnalyticsRecorder, KeepsCallsInOrderWithTheExactPropertiesText) {
  AnalyticsRecorder rec;
  rec.Start("app-1", "https://collector.example");
  rec.Identify("device-7");
  rec.ClearSuperProperties();
  rec.EnableAutoTrack(243);
  const std::string props = R"({"use_time":1.25,"lang":"en", "a" : 1})";  // spacing kept as given
  ASSERT_TRUE(rec.Track("gt_app_run", props, "app-1"));
  rec.Flush("app-1");
  ASSERT_TRUE(rec.Track("gt_hotupdate", "{}", "app-2"));
  rec.Flush("app-2");

  auto calls = rec.Calls();
  // Start, Identify, ClearSuperProperties and EnableAutoTrack take indexes 0 to 3; the two Track
  // and Flush pairs take 4 to 7.
  ASSERT_EQ(calls.size(), 8u);
  using K = AnalyticsRecorder::CallKind;
  EXPECT_EQ(calls[0].kind, K::Start);
  EXPECT_EQ(calls[0].text, "https://collector.example");
  EXPECT_EQ(calls[1].text, "device-7");
  EXPECT_EQ(calls[3].flags, 243);
  EXPECT_EQ(calls[4].kind, K::Track);
  EXPECT_EQ(calls[4].properties, props);
  EXPECT_EQ(calls[5].kind, K::Flush);
  auto tracks = rec.Tracks();
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[1].event, "gt_hotupdate");
  EXPECT_EQ(tracks[1].appId, "app-2");
  // Flushes are counted for one app when its id is given, otherwise for both apps together.
  EXPECT_EQ(rec.FlushCount("app-1"), 1);
  EXPECT_EQ(rec.FlushCount(), 2);
  rec.Clear();
  EXPECT_TRUE(rec.Calls().empty());
}

TEST(AnalyticsRecorder, PropertiesThatAreNotAJsonObjectAreRefused) {
  AnalyticsRecorder rec;
  LogCapture cap;
  for (const char* bad : {"[1]", "{\"a\":", "\"text\"", "null"}) EXPECT_FALSE(rec.Track("e", bad, "app")) << bad;
  EXPECT_TRUE(rec.Track("e", "", "app"));  // no properties at all
  EXPECT_EQ(rec.Tracks().size(), 1u);
  // One error for each refused text, none for the empty one.
  EXPECT_EQ(cap.Count(LogType::Error), 4u);
}
