#pragma once
// Kept for tests that include it by its old place.
#include "support/TempFolder.h"
