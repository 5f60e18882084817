#pragma once
// Device utilities where no Java side exists: the base's neutral answers.

#include "sdk/DorvishMobileUtilsBase.h"

class DorvishMobileUtilsEditor : public DorvishMobileUtilsBase {};
