#include <gtest/gtest.h>

#include "RuntimeFixture.h"

using namespace platform;
using testrt::Events;
using testrt::Rec;
using testrt::Recorder;

namespace {

class Messages : public testrt::RuntimeTest {
 protected:
  std::vector<std::string> Pings() const {
    std::vector<std::string> out;
    for (const auto& e : Events())
      if (e.find("Ping") != std::string::npos || e.find("Say") != std::string::npos) out.push_back(e);
    return out;
  }
};

class Silent : public MonoBehaviour {
  QUOR_OBJECT(Silent, "Test.Silent", MonoBehaviour)
};

TEST_F(Messages, SendMessageRunsEveryComponentThatHasTheOperation) {
  auto go = GameObject::Create("G");
  Rec(go, "a");
  go->AddComponent<Silent>();
  auto b = Rec(go, "b");
  std::string text = "hi";
  EXPECT_TRUE(go->SendMessage("Ping"));
  EXPECT_TRUE(b->SendMessage("Say", &text));
  EXPECT_TRUE(go->SendMessage("Say"));  // a text operation called without text gets ""
  EXPECT_FALSE(go->SendMessage("Nobody"));  // dropped silently
  go->SetActive(false);
  EXPECT_FALSE(go->SendMessage("Ping"));
  EXPECT_EQ(Pings(), (std::vector<std::string>{"a:Ping", "b:Ping", "a:Say(hi)", "b:Say(hi)", "a:Say()", "b:Say()"}));
}

TEST_F(Messages, InvokeRunsOnGameTimeAndCanBeCancelled) {
  auto go = GameObject::Create("G");
  auto r = Rec(go, "r");
  r->Invoke("Ping", 0.5f);
  r->Invoke("Unknown", 0.1f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  std::vector<size_t> counts;
  for (int i = 0; i < 4; ++i) {
    rt.Tick(0.25f);
    counts.push_back(Pings().size());
  }
  EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 1, 1}));
  EXPECT_FALSE(r->IsInvoking());

  r->Invoke("Ping", 0.1f);
  Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i) rt.Tick(0.25f);
  EXPECT_EQ(Pings().size(), 1u) << "never at time scale 0";
  r->CancelInvoke("Ping");
  Time::SetTimeScale(1);
  rt.Tick(0.25f);
  EXPECT_EQ(Pings().size(), 1u);

  r->InvokeRepeating("Ping", 0, 0.5f);
  for (int i = 0; i < 4; ++i) rt.Tick(0.25f);
  EXPECT_EQ(Pings().size(), 4u);  // three more: 0, 0.5 and 1.0 seconds after the call
  go->SetActive(false);
  EXPECT_FALSE(r->IsInvoking()) << "deactivation cancels delayed calls";
}

}  // namespace
