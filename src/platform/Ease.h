#pragma once
// The standard easing curves, shared by the tweening library and the
// components that step their own values. The numbering is the one scripts
// and authored components store: Linear 0, then In, Out, InOut of Quad,
// Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce.

namespace platform {

enum class Ease {
  Linear = 0,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = 31;

// f(t) for t in [0, 1] (t outside is evaluated as the formula gives, so Back
// and Elastic overshoot and Circ may give NaN past 1). Values outside the
// list are linear. Single precision, as the engine's curves.
float Evaluate(Ease ease, float t);

}  // namespace platform
