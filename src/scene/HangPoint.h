#pragma once
// The empty base of the hang points: components on the root of an object
// template whose fields name the template's parts for the scripts, so that
// scripts never search the object tree by name.

#include "platform/MonoBehaviour.h"

class HangPoint : public platform::MonoBehaviour {
  QUOR_OBJECT(HangPoint, "HangPoint", platform::MonoBehaviour)
};
