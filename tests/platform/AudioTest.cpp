// Audio clips out of bundle payloads and sources that play them on
// unscaled time, with the recorder of every call.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;

class AudioTest : public testrt::RuntimeTest {};

TEST_F(AudioTest, ClipLengthComesFromItsPayload) {
  struct Case {
    const char* payload;
    float length;
  } cases[] = {{R"({"length": 1.5})", 1.5f}, {R"({"length": -2})", 0}, {"RIFF....WAVE", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(AudioClip::FromPayload("c", c.payload)->length(), c.length) << c.payload;
}

TEST_F(AudioTest, PlaybackRunsOnUnscaledTimeAndEnds) {
  auto source = platform::GameObject::Create("S")->AddComponent<AudioSource>();
  source->SetClip(std::make_shared<AudioClip>("bgm", 0.5f));
  platform::Time::SetTimeScale(0);  // paused game: sounds go on
  source->Play();
  rt.Tick(0.2f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 1e-5);
  rt.Tick(0.4f);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  rt.Tick(0.4f);
  rt.Tick(0.4f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3f, 1e-5);

  auto shot = std::make_shared<AudioClip>("click", 0.3f);
  source->PlayOneShot(shot);
  source->PlayOneShot(shot);
  EXPECT_EQ(source->OneShotsPlaying(), 2);  // they mix
  rt.Tick(0.4f);
  EXPECT_EQ(source->OneShotsPlaying(), 0);
  platform::Time::SetTimeScale(1);
}

TEST_F(AudioTest, RecorderKeepsMuteAndWhetherTheCallWasHeard) {
  auto source = platform::GameObject::Create("S")->AddComponent<AudioSource>();
  auto clip = std::make_shared<AudioClip>("click", 1);
  source->mute = true;
  source->PlayOneShot(clip);
  source->mute = false;
  source->SetEnabled(false);
  source->PlayOneShot(clip);
  source->PlayOneShot(nullptr);  // not recorded: nothing to play
  source->SetEnabled(true);
  source->SetClip(clip);
  source->Play();
  source->Stop();
  const auto& r = source->Recorded();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_TRUE(r[0].mute && r[0].heard);
  EXPECT_FALSE(r[1].mute || r[1].heard);
  EXPECT_EQ(r[2].call, AudioSource::Call::Play);
  EXPECT_EQ(r[3].call, AudioSource::Call::Stop);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
