#pragma once
// Keeps its scene object across scene loads (the name is kept as authored
// data spells it).

#include "platform/MonoBehaviour.h"

class DontDestory : public platform::MonoBehaviour {
  QUOR_OBJECT(DontDestory, "DontDestory", platform::MonoBehaviour)
 protected:
  void Awake() override;
};
