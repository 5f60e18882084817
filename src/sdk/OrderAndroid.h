#pragma once
// A component the SDK family declares; it does nothing.

#include "platform/MonoBehaviour.h"

class OrderAndroid : public platform::MonoBehaviour {
  QUOR_OBJECT(OrderAndroid, "OrderAndroid", platform::MonoBehaviour)
};
