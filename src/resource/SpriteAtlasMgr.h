#pragma once
// Serves late-bound sprite atlases; atlas requests come with the asset loader.

#include "platform/MonoBehaviour.h"

class SpriteAtlasMgr : public platform::MonoBehaviour {
  QUOR_OBJECT(SpriteAtlasMgr, "SpriteAtlasMgr", platform::MonoBehaviour)
};
