// The platform's Java side: class handles, typed calls and their log,
// overloads, strict and lenient policies, contract checks, injected
// failures, the activity, and messages to scene objects by name.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/FakeJavaSide.h"
#include "platform/GameObject.h"
#include "platform/JavaContract.h"
#include "platform/Log.h"
#include "platform/MonoBehaviour.h"
#include "platform/Runtime.h"
#include "platform/SharedEvent.h"

using namespace platform;

namespace {
class Receiver : public MonoBehaviour {
  QUOR_OBJECT(Receiver, "Test.JavaReceiver", MonoBehaviour)
 public:
  static void Describe(TypeBuilder<Receiver>& b) {
    b.Message("onText", [](Component& c, const std::string* arg) {
      static_cast<Receiver&>(c).got.push_back(arg ? "\"" + *arg + "\"" : "null");
    });
  }
  std::vector<std::string> got;
};

struct JavaBridgeTest : ::testing::Test {
  JavaBridgeTest() {
    fake = std::make_shared<FakeJavaSide>(FakeJavaSide::Policy::Strict);
    JavaBridge::Install(fake);
  }
  ~JavaBridgeTest() override { JavaBridge::Install(nullptr); }
  Runtime rt;
  LogCapture log;
  std::shared_ptr<FakeJavaSide> fake;
};
}  // namespace

TEST_F(JavaBridgeTest, UndefinedClassesAndUnscriptedMethodsFailInStrictMode) {
  EXPECT_THROW(JavaClass("com.x.Missing"), JavaException);
  fake->DefineClass("com.x.A");
  JavaClass a("com.x.A");
  EXPECT_THROW(a.CallStatic("m"), JavaException);
  fake->SetPolicy(FakeJavaSide::Policy::Lenient);
  EXPECT_EQ(a.CallStatic<int>("count"), 0);
  EXPECT_EQ(a.CallStatic<std::string>("name"), "");
  EXPECT_FALSE(a.CallStatic<JavaObject>("getInstance").IsNull());
  auto calls = fake->CallTexts();
  EXPECT_EQ(calls.front(), "class com.x.Missing !! java.lang.ClassNotFoundException: com.x.Missing");
}

TEST_F(JavaBridgeTest, TheLogKeepsJavaTypesApart) {
  fake->SetPolicy(FakeJavaSide::Policy::Lenient);
  fake->DefineClass("com.x.A");
  JavaClass a("com.x.A");
  std::optional<std::string> none;
  a.CallStatic("m", 0, int64_t{0}, std::string("0"), 0.0, false, none, nullptr);
  EXPECT_EQ(fake->CallTexts().back(),
            "static com.x.A.m(int 0, long 0, String \"0\", double 0, boolean false, null, null) -> void");
  auto args = fake->Calls().back().args;
  EXPECT_NE(args[0], args[1]);
  EXPECT_NE(args[1], args[2]);
}

TEST_F(JavaBridgeTest, OverloadsAreScriptedByParameterTypes) {
  fake->DefineClass("com.x.Ads");
  auto ads = JavaObject::Make("com.x.Ads", "ads");
  fake->OnInstance("com.x.Ads", "has", {}, [](const JavaObject&, const std::vector<JavaValue>&) {
    return JavaValue::Boolean(true);
  });
  fake->OnInstance("com.x.Ads", "has", {JavaType::String}, [](const JavaObject&, const std::vector<JavaValue>& a) {
    return JavaValue::Boolean(*a[0].If<std::string>() == "yes");
  });
  JavaObjectRef ref(ads);
  EXPECT_TRUE(ref.Call<bool>("has"));
  EXPECT_TRUE(ref.Call<bool>("has", std::string("yes")));
  EXPECT_FALSE(ref.Call<bool>("has", std::string("no")));
  EXPECT_THROW(ref.Call<bool>("has", 1), JavaException);  // no overload takes an int
  EXPECT_EQ(fake->CallTexts()[1], "instance ads#" + std::to_string(ads.Id()) + ".has(String \"yes\") -> boolean true");
  // A result of the wrong type is a Java-side failure too.
  EXPECT_THROW(ref.Call<int>("has"), JavaException);
}

TEST_F(JavaBridgeTest, TheContractRefusesUnknownMethodsAndWrongTypes) {
  JavaContract::Register("bridge-test", {{"com.x.C", "put", true, {JavaType::Object, JavaType::Int}, JavaType::Void}},
                         true);
  fake->DefineContractClasses();
  fake->CheckContract(true);
  fake->SetPolicy(FakeJavaSide::Policy::Lenient);
  JavaClass c("com.x.C");
  EXPECT_NO_THROW(c.CallStatic("put", CurrentActivity(), 3));
  EXPECT_NO_THROW(c.CallStatic("put", nullptr, 3));  // null fits an object
  EXPECT_THROW(c.CallStatic("put", CurrentActivity(), int64_t{3}), JavaException);
  EXPECT_THROW(c.CallStatic("get"), JavaException);
  EXPECT_NE(fake->Calls().back().error.find("method not found"), std::string::npos);
}

TEST_F(JavaBridgeTest, InjectedFailuresAndTheActivity) {
  fake->SetPolicy(FakeJavaSide::Policy::Lenient);
  fake->DefineClass("com.x.A");
  fake->Throw("com.x.A", "m", "java.io.IOException: disk");
  try {
    JavaClass("com.x.A").CallStatic("m");
    FAIL();
  } catch (const JavaException& e) {
    EXPECT_STREQ(e.what(), "java.io.IOException: disk");
  }
  fake->StopThrowing("com.x.A", "m");
  EXPECT_NO_THROW(JavaClass("com.x.A").CallStatic("m"));
  EXPECT_EQ(CurrentActivity(), fake->Activity());
  CurrentActivity();
  EXPECT_EQ(fake->StaticReads(kJavaPlayerClass, "currentActivity"), 2);
}

TEST_F(JavaBridgeTest, MessagesArriveInTheNextFrameAtTheFirstActiveObjectOfTheName) {
  auto inactive = GameObject::Create("Target");
  auto r0 = inactive->AddComponent<Receiver>();
  inactive->SetActive(false);
  auto first = GameObject::Create("Target")->AddComponent<Receiver>();
  auto second = GameObject::Create("Target")->AddComponent<Receiver>();
  std::thread worker([&] {
    fake->Post("Target", "onText", std::string("a"));
    fake->Post("Target", "onText", std::nullopt);
  });
  worker.join();
  EXPECT_TRUE(first->got.empty());
  rt.Tick(0.1f);
  EXPECT_EQ(first->got, (std::vector<std::string>{"\"a\"", "null"}));
  EXPECT_TRUE(second->got.empty());
  EXPECT_TRUE(r0->got.empty());
  fake->Post("Nobody", "onText", std::string("x"));
  fake->Post("Target", "unknown", std::string("x"));
  EXPECT_EQ(Runtime::Current().RunJobsNow(), 2u);
  EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST_F(JavaBridgeTest, PackageAssetsBackTheAssetHelper) {
  EXPECT_THROW(JavaClass("QuorAndroidHelper"), JavaException);
  fake->SetAsset("data/a.txt", {'h', 'i'});
  JavaClass helper("QuorAndroidHelper");
  EXPECT_TRUE(helper.CallStatic<bool>("isAssetExists", std::string("data/a.txt")));
  EXPECT_FALSE(helper.CallStatic<bool>("isAssetExists", std::string("data/b.txt")));
  EXPECT_EQ(helper.CallStatic<std::string>("getAssetString", std::string("data/a.txt")), "hi");
  EXPECT_EQ(helper.CallStatic<std::vector<uint8_t>>("getAssetBytes", std::string("data/a.txt")).size(), 2u);
}

TEST(SharedEventTest, ConcurrentAddsAndRemovesLoseNothingWhileRaising) {
  SharedEvent<void(int)> ev;
  std::atomic<int> sum{0};
  auto adder = [&] {
    for (int i = 0; i < 500; ++i) ev.Add([&sum](int v) { sum.fetch_add(v); });
  };
  Delegate<void(int)> removable([](int) {});
  for (int i = 0; i < 100; ++i) ev.Add(removable);
  std::thread a(adder), b(adder), c([&] {
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(ev.Remove(removable));
  });
  for (int i = 0; i < 1000; ++i) ev(0);
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(ev.Count(), 1000u);
  ev(1);
  EXPECT_EQ(sum.load(), 1000);
  EXPECT_FALSE(ev.Remove(removable));
}
