#include <gtest/gtest.h>

#include "platform/engine/log.hpp"
#include "platform/services/settings.hpp"

using hx::Settings;

TEST(Settings, ValuesWithDefaultsAndDottedPaths) {
  Settings s;
  s.LoadText(R"({"links": {"more": "https://example.org/dev"}, "ads": {"sequences": [{"networks": [1, 2]}]},
               "video": {"fullscreen": true, "scale": 1.5}})",
             "settings.json");
  EXPECT_EQ(s.String("links.more", "x"), "https://example.org/dev");
  EXPECT_EQ(s.String("links.rate", "fallback"), "fallback");
  EXPECT_EQ(s.Ints("ads.sequences.0.networks", {}), (std::vector<int>{1, 2}));
  EXPECT_EQ(s.Count("ads.sequences"), 1u);
  EXPECT_TRUE(s.Bool("video.fullscreen", false));
  EXPECT_FLOAT_EQ(s.Float("video.scale", 1), 1.5f);
  EXPECT_EQ(s.Int("video.width", 1280), 1280);
}

TEST(Settings, BadValueNamesFileLineAndFieldOnceAndUsesTheDefault) {
  Settings s;
  s.LoadText("{\n  \"video\": {\n    \"width\": \"wide\"\n  }\n}\n", "/home/p/settings.json");
  hx::LogCapture cap;
  EXPECT_EQ(s.Int("video.width", 1280), 1280);
  EXPECT_EQ(s.Int("video.width", 1280), 1280);
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_EQ(cap.lines()[0],
            "Settings: /home/p/settings.json:3: field 'video.width' should be a whole number; using the default.");
}

TEST(Settings, BrokenFileGivesOneMessageWithItsLineAndEveryDefault) {
  Settings s;
  hx::LogCapture cap;
  s.LoadText("{\n  \"a\": 1,\n  \"b\": \n}\n", "settings.json");
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_EQ(cap.lines()[0], "Settings: settings.json:4: not valid JSON; using the built-in defaults for every field.");
  EXPECT_EQ(s.Int("a", 7), 7);
}

TEST(Settings, MissingFileIsNoError) {
  Settings s;
  hx::LogCapture cap;
  s.Load("/nonexistent/heliops/settings.json");
  EXPECT_TRUE(cap.lines().empty());
  EXPECT_EQ(s.String("x", "d"), "d");
}
