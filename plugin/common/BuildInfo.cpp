// SPDX-License-Identifier: MIT
#include "common/BuildInfo.h"

const char* DimenVersion() { return "0.1.0"; }
