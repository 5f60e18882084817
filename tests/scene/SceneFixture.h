#pragma once
// A runtime stepped frame by frame on the default 0.02 s physics step, with
// helpers to place objects and an optional main camera.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"

namespace scenetest {

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  std::shared_ptr<platform::GameObject> Obj(const std::string& name, platform::Vector3 at = platform::Vector3(0)) {
    auto go = platform::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go;
  }
  // A perspective main camera at `at`, looking along +z unless turned.
  std::shared_ptr<platform::Camera> MainCamera(platform::Vector3 at = {0, 0, -10}) {
    auto go = Obj("Main Camera", at);
    go->SetTag(platform::Camera::kMainCameraTag);
    return go->AddComponent<platform::Camera>();
  }
  // One frame of exactly one physics step.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) rt.Tick(kStep);
  }

  platform::Runtime rt;
  platform::LogCapture logs;
};

}  // namespace scenetest
