#include "richtext/TweenRunner.h"

#include "platform/Log.h"

namespace RichText::Extend {

void WarnNoRoutineHost() { platform::Debug::LogWarning("TweenRunner: no routine host; call Init first."); }

}  // namespace RichText::Extend
