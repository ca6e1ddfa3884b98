// SPDX-License-Identifier: MIT
#pragma once
// File names on the command line are bytes: they reach the files unchanged and
// are shown escaped, so that an error stays on one line.
#include <string>
#include <vector>

// The name as an error shows it: valid UTF-8 as it is; a line break, tab,
// other control character or byte that is no UTF-8 as \n, \t, \xHH; a backslash doubled.
std::string ShownName(const std::string& path);
std::u16string ShownNameU16(const std::string& path);

// False, with the one-line error, when `output` is the same file (device and
// inode) as one of `inputs`: writing it would destroy what is being read.
bool OutputIsNoInput(const std::string& output, const std::vector<std::string>& inputs, std::string& error);
