// SPDX-License-Identifier: MIT
#pragma once
// File names on the command line are bytes: they reach the files unchanged and
// are shown escaped, so that an error stays on one line.
#include <cstddef>
#include <string>
#include <vector>

// Length of the well-formed UTF-8 sequence that starts at byte `i`, 0 when there is none
// (a stray byte, a cut sequence, an overlong form, a surrogate, a value past U+10FFFF).
size_t Utf8SequenceAt(const std::string& s, size_t i);
bool IsUtf8(const std::string& s);

// The name as an error shows it: valid UTF-8 as it is; a line break, tab,
// other control character or byte that is no UTF-8 as \n, \t, \xHH; a backslash doubled.
std::string ShownName(const std::string& path);
std::u16string ShownNameU16(const std::string& path);

// A message as one line of standard error shows it: a line break (a catalogue's text
// may hold one) as a blank, another control character or a byte that is no UTF-8 (an
// argument quoted in it) as \xHH. Names escaped by ShownName stay as they are.
std::string OneLineMessage(const std::string& message);

// False, with the one-line error, when `output` is the same file (device and
// inode) as one of `inputs`: writing it would destroy what is being read.
bool OutputIsNoInput(const std::string& output, const std::vector<std::string>& inputs, std::string& error);
