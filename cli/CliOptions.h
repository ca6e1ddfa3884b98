// SPDX-License-Identifier: MIT
#pragma once
// Option parsing shared by the subcommands. Numbers are parsed in the C locale.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct IntRange {
    int32_t min = 0;
    int32_t max = 0;
};

struct IntPoint {
    int32_t x = 0;
    int32_t y = 0;
};

enum class OutputFormat { Csv, Json };

// A whole signed 32-bit number, the whole text.
std::optional<int32_t> ParseInt(const std::string& text);
// "MIN:MAX", both whole numbers; the order of the two is not checked.
std::optional<IntRange> ParseRange(const std::string& text);
// "X,Y", both whole numbers.
std::optional<IntPoint> ParsePoint(const std::string& text);
// "csv" or "json".
std::optional<OutputFormat> ParseFormat(const std::string& text);

// Walks a subcommand's arguments: options ("--name VALUE" or "--name=VALUE", and
// flags) and positional arguments. "--" ends the options: every argument after
// it is positional, so a file may be named "-o" or "--x=y". The first problem is
// kept as one line.
class ArgReader {
public:
    explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}

    // Moves to the next argument; false at the end.
    bool Next();
    bool IsOption() const;
    const std::string& Name() const { return name_; }  // "--gray", or the positional text
    // The option's value (from "=VALUE" or the next argument); nullopt and an error when missing.
    std::optional<std::string> Value();

    void Fail(const std::string& message)
    {
        if (error_.empty()) error_ = message;
    }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    const std::vector<std::string>& args_;
    size_t next_ = 0;
    std::string name_;
    std::optional<std::string> inlineValue_;
    bool optionsEnded_ = false;  // a "--" was passed
    bool positional_ = false;    // the current argument came after it
    std::string error_;
};

// Reads a range option's value into `out`, or records a clear error.
void ReadRangeOption(ArgReader& reader, std::optional<IntRange>& out);
void ReadFormatOption(ArgReader& reader, OutputFormat& out);

// "--pair=I,J" and "--pair I,J" become "--pair I J", so the reader takes two values.
std::vector<std::string> SplitPairArguments(const std::vector<std::string>& args);
// Reads --pair's two object indices; false, with an error recorded, unless both are whole numbers.
bool ReadPairOption(ArgReader& reader, int32_t& first, int32_t& second);
