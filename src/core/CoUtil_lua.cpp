#include "core/CoUtil.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorCoUtil) {
  using Quor::CoUtil;
  Class<CoUtil>("Quor.CoUtil")
      .Static("StartCoroutine",
              [](std::shared_ptr<platform::IRoutine> i, std::shared_ptr<platform::Object> owner,
                 CoUtil::Action errCb) { return CoUtil::StartCoroutine(std::move(i), std::move(owner), std::move(errCb)); },
              Defaults(std::shared_ptr<platform::Object>(), CoUtil::Action()))
      .Static("StopCoroutine", &CoUtil::StopCoroutine)
      .Static("StopAllCoroutines", &CoUtil::StopAllCoroutines)
      .Static("SuspendCoroutine", &CoUtil::SuspendCoroutine)
      .Static("ResumeCoroutine", &CoUtil::ResumeCoroutine)
      .Static("HasCoroutine", &CoUtil::HasCoroutine)
      .Static("DelayCall", &CoUtil::DelayCall)
      .Field("coCount", &CoUtil::coCount);
}
