// SPDX-License-Identifier: MIT
#include "common/U16Format.h"

#include "shared/U16Text.h"

#include <cctype>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace {

// Switches this thread to the C locale for the lifetime of the object.
class CLocaleScope {
public:
    // The locale object is created once and shared by every scope. uselocale changes only the
    // calling thread, so other threads keep their locale meanwhile.
    CLocaleScope()
    {
        static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        previous_ = uselocale(cLocale);
    }
    // Puts back the locale found at construction, so nested scopes unwind correctly.
    ~CLocaleScope() { uselocale(previous_); }

private:
    locale_t previous_;
};

// One kind for each alternative of FormatArg; KindOf maps between them.
enum class ArgKind { Integer, Real, Text };

// One conversion as found by ParseConversions; Expand copies the text between these ranges and
// replaces the ranges themselves.
struct Conversion {
    size_t start = 0, end = 0;  // [start, end) in the format
    std::string pattern;        // e.g. "%5.2f" with the length modifier dropped
    ArgKind kind = ArgKind::Integer;
};

// Parses the conversions of a format. Returns false on one it doesn't know
// (or a '*' width, which would take an argument of its own).
bool ParseConversions(const std::u16string& f, std::vector<Conversion>& out)
{
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != u'%') continue;
        Conversion c;
        c.start = i;
        size_t j = i + 1;
        // "%%" takes no argument and is left to the literal text. The index moves to the second
        // "%", so that it isn't taken for the start of a conversion.
        if (j < f.size() && f[j] == u'%') {
            i = j;
            continue;
        }
        std::string pattern = "%";
        while (j < f.size() && (f[j] == u'-' || f[j] == u'+' || f[j] == u' ' || f[j] == u'#' || f[j] == u'0'))
            pattern.push_back(static_cast<char>(f[j++]));
        while (j < f.size() && f[j] >= u'0' && f[j] <= u'9') pattern.push_back(static_cast<char>(f[j++]));
        if (j < f.size() && f[j] == u'.') {
            pattern.push_back('.');
            ++j;
            while (j < f.size() && f[j] >= u'0' && f[j] <= u'9') pattern.push_back(static_cast<char>(f[j++]));
        }
        while (j < f.size() && (f[j] == u'l' || f[j] == u'h' || f[j] == u'L' || f[j] == u'z' || f[j] == u'j')) ++j;
        // Rejects a format that ends inside a conversion, and one with more than 12 characters
        // before the conversion letter. Length modifiers don't count, as they were skipped:
        // "%5.2lf" is stored as "%5.2f".
        if (j >= f.size() || pattern.size() > 12) return false;
        const char16_t conv = f[j];
        switch (conv) {
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
        case u'c': c.kind = ArgKind::Integer; break;
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G': c.kind = ArgKind::Real; break;
        case u's':
        case u'S': c.kind = ArgKind::Text; break;
        // Positional forms such as "%1$s" end here too, at the "$", so a translation can't reorder
        // its arguments.
        default: return false;
        }
        // Both spellings mean a UTF-16 text here, so only one is stored.
        pattern.push_back(static_cast<char>(conv == u'S' ? u's' : conv));
        c.pattern = pattern;
        c.end = j + 1;
        out.push_back(c);
        i = j;
    }
    return true;
}

ArgKind KindOf(const FormatArg& a)
{
    if (std::holds_alternative<int64_t>(a)) return ArgKind::Integer;
    if (std::holds_alternative<double>(a)) return ArgKind::Real;
    return ArgKind::Text;
}

// Arguments are matched by position: the counts must agree and each kind must be equal. An integer
// is not accepted for "%f".
bool Matches(const std::vector<Conversion>& convs, const std::vector<FormatArg>& args)
{
    if (convs.size() != args.size()) return false;
    for (size_t k = 0; k < convs.size(); ++k)
        if (convs[k].kind != KindOf(args[k])) return false;
    return true;
}

// The conversions must come from parsing this same format and must have passed Matches. The
// arguments are fetched by index and by kind without another check, and std::get throws on the
// wrong kind.
std::u16string Expand(const std::u16string& f, const std::vector<Conversion>& convs, const std::vector<FormatArg>& args,
                      char16_t decimalPoint)
{
    // Makes snprintf write "." as the decimal point, which the replacement below relies on.
    CLocaleScope cLocale;
    std::u16string out;
    size_t pos = 0, k = 0;
    auto appendLiteral = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            out.push_back(f[i]);
            if (f[i] == u'%' && i + 1 < to && f[i + 1] == u'%') ++i;  // "%%" prints one "%"
        }
    };
    for (const Conversion& c : convs) {
        appendLiteral(pos, c.start);
        const FormatArg& a = args[k++];
        char buf[512];
        if (c.kind == ArgKind::Text) {
            // Width and precision of %s count UTF-16 units.
            std::string narrow = c.pattern;
            std::u16string text = std::get<std::u16string>(a);
            int width = 0, precision = -1;
            // The parser accepts "-" only as a flag, so finding it anywhere in the pattern means
            // left alignment.
            bool left = narrow.find('-') != std::string::npos;
            size_t p = 1;
            while (p < narrow.size() &&
                   (narrow[p] == '-' || narrow[p] == '+' || narrow[p] == ' ' || narrow[p] == '#' || narrow[p] == '0'))
                ++p;
            while (p < narrow.size() && isdigit(static_cast<unsigned char>(narrow[p])))
                width = width * 10 + (narrow[p++] - '0');
            // A "." without digits is precision 0, which leaves no text; without the "." the
            // precision stays -1 and nothing is cut.
            if (p < narrow.size() && narrow[p] == '.') {
                precision = 0;
                ++p;
                while (p < narrow.size() && isdigit(static_cast<unsigned char>(narrow[p])))
                    precision = precision * 10 + (narrow[p++] - '0');
            }
            // Cutting comes before padding: "%5.2s" with "abcd" gives "ab" after three spaces.
            if (precision >= 0 && text.size() > static_cast<size_t>(precision))
                text.resize(static_cast<size_t>(precision));
            const size_t pad = text.size() < static_cast<size_t>(width) ? static_cast<size_t>(width) - text.size() : 0;
            if (!left) out.append(pad, u' ');
            out += text;
            if (left) out.append(pad, u' ');
        } else if (c.kind == ArgKind::Integer) {
            std::string pattern = c.pattern;
            // The parser dropped the length modifier, and the argument is passed as long long, so
            // "%5d" must become "%5lld" for snprintf to read it correctly.
            pattern.insert(pattern.size() - 1, "ll");
            std::snprintf(buf, sizeof buf, pattern.c_str(), static_cast<long long>(std::get<int64_t>(a)));
            out += U16FromUtf8(buf);
        } else {
            std::snprintf(buf, sizeof buf, c.pattern.c_str(), std::get<double>(a));
            std::u16string number = U16FromUtf8(buf);
            for (char16_t& ch : number)
                if (ch == u'.') ch = decimalPoint;
            out += number;
        }
        pos = c.end;
    }
    // The text after the last conversion, or the whole format when it has none.
    appendLiteral(pos, f.size());
    return out;
}

}  // namespace

bool FormatMatches(const std::u16string& format, const std::vector<FormatArg>& args)
{
    std::vector<Conversion> convs;
    return ParseConversions(format, convs) && Matches(convs, args);
}

std::u16string FormatU16(const std::u16string& format, const std::u16string& fallback,
                         const std::vector<FormatArg>& args, char16_t decimalPoint)
{
    for (const std::u16string* f : {&format, &fallback}) {
        // A fresh list for each format: the parser appends, and may already have added conversions
        // before it fails.
        std::vector<Conversion> convs;
        if (ParseConversions(*f, convs) && Matches(convs, args)) return Expand(*f, convs, args, decimalPoint);
    }
    // Nothing was expanded, so even a "%%" stays doubled.
    return format;
}

std::string FormatC(const char* format, ...)
{
    CLocaleScope cLocale;
    va_list ap;
    va_start(ap, format);
    va_list copy;
    // The measuring pass uses up the list it is given, so it gets a copy and the writing pass the
    // original.
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    // The extra byte is for the terminator, which lands on the string's own null. A failed or
    // empty measurement skips this and returns an empty string.
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, format, ap);
    va_end(ap);
    return out;
}
