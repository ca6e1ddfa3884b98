// SPDX-License-Identifier: MIT
#include "SettingsDocument.h"

#include "shared/U16Text.h"

namespace {

// GLib's ASCII white space: blank, tab, line feed, vertical tab, form feed, carriage return.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Pure ASCII passes without a conversion; the first byte from 0x80 up has the whole text converted
// once, and that result decides.
bool IsUtf8(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80) {
            // Bytes that are no UTF-8 come back as U+DC80 to U+DCFF, which no UTF-8 encodes.
            for (char16_t u : U16FromPath(s))
                if (u >= 0xDC80 && u <= 0xDCFF) return false;
            return true;
        }
    return true;
}

// "[name]" with blanks or tabs after it; the name non-empty, without brackets or control characters.
bool ParseGroupHeader(std::string_view line, std::string& name)
{
    if (line.empty() || line[0] != '[') return false;
    const size_t close = line.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    for (size_t i = close + 1; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t') return false;
    const std::string_view inner = line.substr(1, close - 1);
    // `close` is the first "]", so the name can't hold one and only "[" and control characters are
    // left to test.
    for (unsigned char c : inner)
        if (c == '[' || c < 0x20 || c == 0x7F) return false;
    name.assign(inner);
    return true;
}

}  // namespace

std::string SettingsDocument::IndexKey(const std::string& group, const std::string& key)
{
    // A group name holds no "]", so this joins the two without ambiguity.
    return group + "]" + key;
}

// Later lines overwrite earlier ones, so with ascending calls the last of duplicate keys wins, and
// groupEnds_ stops at the group's last header or key line. Comments and blank lines don't move it.
void SettingsDocument::Index(size_t i)
{
    const Line& line = lines_[i];
    if (line.header) groupEnds_[line.group] = i;
    if (line.key.empty()) return;
    values_[IndexKey(line.group, line.key)] = i;
    groupEnds_[line.group] = i;
}

SettingsDocument::SettingsDocument(std::string_view text)
{
    std::string group;  // the current group; empty before the first and after a broken header
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        Line line;
        line.text.assign(text.substr(start, end - start));
        start = end + 1;

        std::string_view t(line.text);
        // Only the view loses the carriage return; line.text keeps it, so that Text() gives the
        // line back unchanged.
        if (!t.empty() && t.back() == '\r') t.remove_suffix(1);
        size_t lead = 0;
        while (lead < t.size() && IsBlank(t[lead])) ++lead;
        const std::string_view body = t.substr(lead);
        const size_t i = lines_.size();
        if (!IsUtf8(t) || body.empty() || body[0] == '#') {
            // A comment, a blank line, or bytes that are no text: kept, never read.
        } else if (body[0] == '[') {
            std::string name;
            // A broken header clears the group, so the keys below it are kept as text and not
            // counted to the group before.
            group = ParseGroupHeader(body, name) ? name : std::string();
            line.header = !group.empty();
            line.group = group;
        } else if (const size_t eq = body.find('='); eq != std::string_view::npos && eq > 0 && !group.empty()) {
            // The body starts with a non-blank and eq is above 0, so trimming can't leave an empty
            // key, which Index takes for a line without one.
            size_t keyEnd = eq;
            while (keyEnd > 0 && IsBlank(body[keyEnd - 1])) --keyEnd;
            size_t value = eq + 1;
            while (value < body.size() && IsBlank(body[value])) ++value;
            line.group = group;
            line.key.assign(body.substr(0, keyEnd));
            // Counted from the start of line.text, indentation included: "  a = 5" has lead 2 and
            // value 4, so the value starts at 6.
            line.valueStart = lead + value;
        }
        lines_.push_back(std::move(line));
        // Index reads lines_[i], so the line must be stored first.
        Index(i);
    }
}

// Gives the value still escaped, with its trailing blanks; rawValue stays as it was when nothing
// is found.
bool SettingsDocument::Find(const std::string& group, const std::string& key, std::string& rawValue) const
{
    const auto at = values_.find(IndexKey(group, key));
    if (at == values_.end()) return false;
    std::string_view t(lines_[at->second].text);
    if (!t.empty() && t.back() == '\r') t.remove_suffix(1);
    rawValue.assign(t.substr(lines_[at->second].valueStart));
    return true;
}

void SettingsDocument::Set(const std::string& group, const std::string& key, const std::string& rawValue)
{
    Line line;
    // The value must come escaped: a raw line feed would split the line at the next parse, and
    // leading blanks would be skipped.
    line.text = key + "=" + rawValue;
    line.group = group;
    line.key = key;
    line.valueStart = key.size() + 1;
    if (const auto at = values_.find(IndexKey(group, key)); at != values_.end()) {
        // The new line takes the old one's index, so both maps stay right without a rebuild.
        lines_[at->second] = std::move(line);
        return;
    }
    size_t position = lines_.size();
    if (const auto end = groupEnds_.find(group); end != groupEnds_.end()) {
        // Right after the group's last header or key line: with "[a]" at 0, "x=1" at 1 and a blank
        // line at 2, the new key goes to 2 and the blank line moves below it.
        position = end->second + 1;
    } else {
        // A blank line sets the new group off, unless the document is empty or already ends in
        // one.
        if (!lines_.empty() && !lines_.back().text.empty()) lines_.push_back(Line{});
        Line header;
        header.text = "[" + group + "]";
        header.group = group;
        header.header = true;
        lines_.push_back(std::move(header));
        position = lines_.size();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), std::move(line));
    // The lines after the insertion moved down by one.
    values_.clear();
    groupEnds_.clear();
    for (size_t i = 0; i < lines_.size(); ++i) Index(i);
}

// Every line gets a line feed, so a text that lacked the final one gains it.
std::string SettingsDocument::Text() const
{
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += '\n';
    }
    return out;
}

// Blanks and tabs are escaped only before the first other character, because the parser skips
// those after "=": "  a b" becomes "\s\sa b". Line feeds and carriage returns are escaped
// everywhere, which keeps the value on one line.
std::string EscapeSettingsText(std::string_view text)
{
    std::string out;
    bool leading = true;
    for (char c : text) {
        switch (c) {
        case ' ': out += leading ? "\\s" : " "; break;
        case '\t': out += leading ? "\\t" : "\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\':
            out += "\\\\";
            leading = false;
            break;
        default: out += c; leading = false;
        }
    }
    return out;
}

bool UnescapeSettingsText(std::string_view raw, std::string& text)
{
    text.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            text += raw[i];
            continue;
        }
        // Steps to the character after the backslash; a backslash at the very end has none, and
        // the value is refused.
        if (++i == raw.size()) return false;
        switch (raw[i]) {
        case 's': text += ' '; break;
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case 'r': text += '\r'; break;
        case '\\': text += '\\'; break;
        default: return false;
        }
    }
    // Tested after decoding; on false, `text` may still hold what was decoded so far.
    return IsUtf8(text);
}
