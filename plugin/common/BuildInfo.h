// SPDX-License-Identifier: MIT
#pragma once

// Version of the plug-in and its programs, for --version and the about texts.
const char* DimenVersion();
