#include "core/DontDestory.h"

#include "platform/GameObject.h"

void DontDestory::Awake() { platform::DontDestroyOnLoad(gameObject()); }
