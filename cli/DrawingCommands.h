// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

// print and render draw through Qt Gui. dimen-cli-draw, a second program built from the
// same sources, runs them in-process; dimen-cli runs that program in its place for them
// (DrawingProgram.cpp), so that its other commands start without Qt Gui's libraries.
int RunPrint(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);

// The command line that main was given, kept for running dimen-cli-draw with it.
void RememberCommandLine(int argc, char** argv);
const std::vector<std::string>& RememberedCommandLine();
