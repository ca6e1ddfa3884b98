// SPDX-License-Identifier: MIT
#include "CliOptions.h"

#include <charconv>

// Turns argument text into numbers, pairs and formats, and walks the argument list for the
// subcommands. ParseInt is the base of the range, point and --pair readers, so they all refuse an
// empty number, trailing characters ("12x") and values beyond 32 bits. The parsers report failure
// as nullopt, and the Read functions turn that into a message in the ArgReader, leaving their
// output untouched.
std::optional<int32_t> ParseInt(const std::string& text)
{
    int32_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;  // from_chars takes no plus sign
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

namespace {

std::optional<std::pair<int32_t, int32_t>> ParsePair(const std::string& text, char separator)
{
    // Only the first separator splits: "1:2:3" becomes "1" and "2:3", and the second part then
    // fails in ParseInt.
    const size_t at = text.find(separator);
    if (at == std::string::npos) return std::nullopt;
    const auto a = ParseInt(text.substr(0, at));
    const auto b = ParseInt(text.substr(at + 1));
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *b);
}

}  // namespace

std::optional<IntRange> ParseRange(const std::string& text)
{
    const auto pair = ParsePair(text, ':');
    if (!pair) return std::nullopt;
    return IntRange{pair->first, pair->second};
}

std::optional<IntPoint> ParsePoint(const std::string& text)
{
    const auto pair = ParsePair(text, ',');
    if (!pair) return std::nullopt;
    return IntPoint{pair->first, pair->second};
}

std::optional<OutputFormat> ParseFormat(const std::string& text)
{
    if (text == "csv") return OutputFormat::Csv;
    if (text == "json") return OutputFormat::Json;
    return std::nullopt;
}

bool ArgReader::Next()
{
    // Only the first "--" is swallowed; a later one is an ordinary positional argument.
    if (!optionsEnded_ && next_ < args_.size() && args_[next_] == "--") {
        optionsEnded_ = true;
        ++next_;
    }
    if (next_ >= args_.size()) return false;
    const std::string& arg = args_[next_++];
    // Cleared for each argument, or Value() would return the text after an earlier option's equals
    // sign.
    inlineValue_.reset();
    name_ = arg;
    positional_ = optionsEnded_;
    if (!positional_ && arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
        // "--gray=10:20" becomes the name "--gray" and the value "10:20". With "--gray=" the value
        // is present but empty, so Value() does not go on to the next argument.
        const size_t eq = arg.find('=');
        if (eq != std::string::npos) {
            name_ = arg.substr(0, eq);
            inlineValue_ = arg.substr(eq + 1);
        }
    }
    return true;
}

// A lone "-" counts as positional.
bool ArgReader::IsOption() const { return !positional_ && name_.size() > 1 && name_[0] == '-'; }

std::optional<std::string> ArgReader::Value()
{
    if (inlineValue_) return inlineValue_;
    // The next argument is taken whatever it looks like, so a value may begin with a minus sign,
    // as in "--gray -5:10". Moving next_ on keeps Next() from seeing it again.
    if (next_ < args_.size()) return args_[next_++];
    Fail("option " + name_ + " needs a value");
    return std::nullopt;
}

void ReadRangeOption(ArgReader& reader, std::optional<IntRange>& out)
{
    const std::string option = reader.Name();
    const auto value = reader.Value();
    if (!value) return;
    const auto range = ParseRange(*value);
    if (!range) {
        reader.Fail("option " + option + " needs MIN:MAX with whole numbers, not '" + *value + "'");
        return;
    }
    out = range;
}

void ReadFormatOption(ArgReader& reader, OutputFormat& out)
{
    const auto value = reader.Value();
    if (!value) return;
    const auto format = ParseFormat(*value);
    if (!format) {
        reader.Fail("option --format takes csv or json, not '" + *value + "'");
        return;
    }
    out = *format;
}

// Has to run before the ArgReader is built, since Value() returns the same inline text on every
// call: "--pair=3,4" would otherwise yield "3,4" twice. Here it becomes "--pair", "3", "4", while
// "--pair 3 4" passes through unchanged.
std::vector<std::string> SplitPairArguments(const std::vector<std::string>& args)
{
    std::vector<std::string> out;
    for (size_t k = 0; k < args.size(); ++k) {
        std::string value;
        if (args[k].rfind("--pair=", 0) == 0) {
            value = args[k].substr(7);
        } else if (args[k] == "--pair" && k + 1 < args.size() && args[k + 1].find(',') != std::string::npos) {
            value = args[++k];
        } else {
            out.push_back(args[k]);
            continue;
        }
        out.push_back("--pair");
        // Without a comma, "--pair=3" gives "--pair" and "3", and the second index comes from the
        // argument that follows.
        const size_t comma = value.find(',');
        out.push_back(value.substr(0, comma));
        if (comma != std::string::npos) out.push_back(value.substr(comma + 1));
    }
    return out;
}

bool ReadPairOption(ArgReader& reader, int32_t& first, int32_t& second)
{
    const std::optional<std::string> i = reader.Value();
    if (!i) return false;
    const std::optional<std::string> j = reader.Value();
    if (!j) return false;
    const std::optional<int32_t> a = ParseInt(*i);
    const std::optional<int32_t> b = ParseInt(*j);
    if (!a || !b) {
        reader.Fail("--pair needs two whole numbers I J, not '" + *i + " " + *j + "'");
        return false;
    }
    // Assigned only once both numbers have parsed, so a failure never leaves half a pair behind.
    first = *a;
    second = *b;
    return true;
}
