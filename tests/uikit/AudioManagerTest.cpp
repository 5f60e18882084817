// The audio manager and the clip players over the real resource front end
// and the stored settings database, read through the sources' recorders.
#include <gtest/gtest.h>

#include "UikitFixture.h"
#include "core/utils/Errors.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"
#include "resource/ResourceManager.h"
#include "support/LuaText.h"
#include "uikit/AudioManager.h"
#include "uikit/AudioPlayer.h"
#include "uikit/EnableAudioPlayer.h"

namespace {

using Oskrel::AudioManager;
using platform::AudioSource;
using platform::PlayerPrefs;
using Call = AudioSource::Call;

class AudioManagerTest : public uikit_test::UikitFixture {
 protected:
  void TearDown() override {
    if (auto am = AudioManager::Peek()) platform::DestroyImmediate(am->gameObject());
    UikitFixture::TearDown();
  }
  // A new run of the game: the manager's object is gone and the settings
  // database is opened again from its file.
  std::shared_ptr<AudioManager> Restart() {
    platform::DestroyImmediate(AudioManager::Inst()->gameObject());
    PlayerPrefs::Close();
    OpenSettings();
    return AudioManager::Inst();
  }
  static const AudioSource::Record& Last(const std::shared_ptr<AudioSource>& s) { return s->Recorded().back(); }
};

TEST_F(AudioManagerTest, MakesMissingSourcesAndKeepsAssignedOnes) {
  auto am = AudioManager::Inst();
  ASSERT_TRUE(am->MusicSource);
  ASSERT_TRUE(am->AudioSource);
  EXPECT_EQ(am->MusicSource->gameObject()->Name(), "MusicSource");
  EXPECT_EQ(am->AudioSource->gameObject()->Name(), "AudioSource");
  EXPECT_EQ(am->MusicSource->transform()->parent(), am->transform());
  EXPECT_TRUE(am->MusicSource->loop);
  EXPECT_FALSE(am->AudioSource->loop);
  EXPECT_TRUE(am->EnableMusic());
  EXPECT_TRUE(am->EnableAudio());

  auto go = platform::GameObject::Create("Sound");
  go->SetActive(false);
  auto own = go->AddComponent<AudioSource>();
  auto placed = go->AddComponent<AudioManager>();
  placed->MusicSource = own;
  go->SetActive(true);
  EXPECT_EQ(placed->MusicSource, own);
  EXPECT_FALSE(own->loop);  // used unchanged
  EXPECT_EQ(go->transform()->childCount(), 1);  // only the one-shot source was made
  platform::DestroyImmediate(go);
}

TEST_F(AudioManagerTest, MusicSwitchIsStoredAndActsAfterARestart) {
  auto am = AudioManager::Inst();
  am->PlayMusic("bgm");  // nothing stored: unmuted
  EXPECT_TRUE(am->MusicSource->isPlaying());
  EXPECT_EQ(Last(am->MusicSource).clip, "bgm");
  EXPECT_FALSE(Last(am->MusicSource).mute);

  am->SetEnableMusic(false);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolMute", -1), 1);
  EXPECT_FALSE(am->EnableMusic());
  EXPECT_FALSE(am->MusicSource->isPlaying());

  am = Restart();
  EXPECT_TRUE(am->EnableMusic());  // enabled at creation whatever was stored
  am->PlayMusic("bgm");
  EXPECT_TRUE(Last(am->MusicSource).mute);
  EXPECT_TRUE(am->MusicSource->mute);

  am->SetEnableMusic(true);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolMute", -1), 0);
  auto replay = Last(am->MusicSource);  // the last music again, unmuted
  EXPECT_EQ(replay.call, Call::Play);
  EXPECT_EQ(replay.clip, "bgm");
  EXPECT_FALSE(replay.mute);
  EXPECT_TRUE(replay.heard);

  am->StopMusic();
  EXPECT_FALSE(am->MusicSource->isPlaying());
  am->PlayMusic();  // the current clip from the start
  EXPECT_TRUE(am->MusicSource->isPlaying());
  EXPECT_EQ(am->MusicSource->time(), 0);
}

TEST_F(AudioManagerTest, SoundsMixAndFollowTheirStoredSwitch) {
  auto am = AudioManager::Inst();
  am->PlayAudio("click");
  am->PlayAudio("click");
  EXPECT_EQ(am->AudioSource->OneShotsPlaying(), 2);
  EXPECT_FALSE(Last(am->AudioSource).mute);

  am->SetEnableAudio(false);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundVolMute", -1), 1);
  EXPECT_FALSE(am->EnableAudio());
  am = Restart();
  EXPECT_TRUE(am->EnableAudio());
  am->PlayAudio("click");
  EXPECT_EQ(Last(am->AudioSource).call, Call::OneShot);
  EXPECT_TRUE(Last(am->AudioSource).mute);
  am->SetEnableAudio(true);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundVolMute", -1), 0);
  EXPECT_EQ(am->AudioSource->Recorded().size(), 1u);  // no replay for sounds
}

TEST_F(AudioManagerTest, MissingAndWrongClips) {
  auto am = AudioManager::Inst();
  am->PlayAudio("nowhere");
  EXPECT_TRUE(am->AudioSource->Recorded().empty());
  am->PlayMusic("nowhere");
  EXPECT_FALSE(am->MusicSource->isPlaying());
  EXPECT_EQ(am->MusicSource->clip(), nullptr);

  EXPECT_THROW(am->PlayAudio("notaclip"), Quor::InvalidCastError);
  platform::lua::LuaEnv env;
  EXPECT_EQ(quortest::FirstText(env, R"(
    local ok, e = pcall(function() CS.Oskrel.AudioManager.Inst:PlayAudio('notaclip') end)
    return tostring(ok) .. ' ' .. tostring(e))"),
            "false Unable to cast object of type 'TextAsset' to type 'Engine.AudioClip'.");
}

TEST_F(AudioManagerTest, ScriptsDriveTheManager) {
  platform::lua::LuaEnv env;
  EXPECT_EQ(quortest::FirstText(env, R"(
    local am = CS.Oskrel.AudioManager.Inst
    am:PlayMusic('bgm')
    am.EnableAudio = false
    return tostring(am.EnableMusic) .. ' ' .. tostring(am.EnableAudio) .. ' ' ..
           tostring(am.MusicSource.isPlaying) .. ' ' .. tostring(am.AudioSource.loop))"),
            "true false true false");
  EXPECT_EQ(PlayerPrefs::GetInt("SoundVolMute", -1), 1);
}

TEST_F(AudioManagerTest, ClipPlayers) {
  auto clip = AudioManager::LoadClip("click");
  ASSERT_TRUE(clip);
  auto sounds = AudioManager::Inst()->AudioSource;

  auto go = platform::GameObject::Create("Button");
  go->SetActive(false);
  auto onEnable = go->AddComponent<Oskrel::EnableAudioPlayer>();
  onEnable->Clip = clip;
  auto plain = go->AddComponent<Oskrel::AudioPlayer>();
  plain->Clip = clip;
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(sounds->Recorded().size(), 2u);  // once per enable; the plain player stays quiet

  plain->Play(false);
  onEnable->Play(false);
  EXPECT_EQ(sounds->Recorded().size(), 2u);
  plain->Play(true);
  onEnable->Play();
  EXPECT_EQ(sounds->Recorded().size(), 4u);

  plain->Clip = nullptr;  // a missing clip plays nothing
  plain->Play();
  EXPECT_EQ(sounds->Recorded().size(), 4u);
  platform::DestroyImmediate(go);
}

}  // namespace
