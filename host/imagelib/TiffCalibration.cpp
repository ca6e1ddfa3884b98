// SPDX-License-Identifier: MIT
#include "TiffCalibration.h"

#include "Resolution.h"
#include "shared/U16Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace imagelib {
namespace {

// Turns the calibration text in a TIFF description into pixels per metre. ImageJScale looks for
// "key=value" lines, while OmeScale finds the Pixels tag and its attributes by plain text search,
// without building an XML tree. Both resolve unit names through MetresPerUnit, bring each axis to
// metres per pixel and end in FromSizes. An unknown unit or unusable number gives an empty
// optional, on which ReadResolution tries its next source. No state is kept between calls, and the
// views passed between the helpers point into the caller's description.
constexpr std::string_view kMicro[] = {"micron",    "microns", "um",       "\xC2\xB5m",
                                       "\xCE\xBCm", "\xB5m",   "\\u00B5m", "\\u00b5m"};

// A decimal number, the whole text, whatever the process locale.
std::optional<double> Number(std::string_view text)
{
    // std::from_chars takes a minus sign but no plus, so "+0.5" would be refused without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "0.5 um"; isfinite is needed because from_chars
    // also parses "inf" and "nan".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Carriage returns count as blanks because ImageJValue splits at '\n' alone: "unit=um\r" must
// still give "um".
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The value of a "key=value" line of an ImageJ description.
std::optional<std::string_view> ImageJValue(std::string_view description, std::string_view key)
{
    size_t start = 0;
    while (start < description.size()) {
        size_t end = description.find('\n', start);
        if (end == std::string_view::npos) end = description.size();
        const std::string_view line = description.substr(start, end - start);
        // The size test keeps line[key.size()] in range, and the '=' right after the key stops
        // "unit" from matching a longer key. The key must start the line, so "yunit=" is no match
        // for "unit" either. The first match wins.
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=')
            return Trim(line.substr(key.size() + 1));
        start = end + 1;
    }
    return std::nullopt;
}

// Inverts metres per pixel: 5e-7 m (0.5 µm) becomes 2,000,000 pixels per metre.
PelsPerMeter FromSizes(double xMetres, double yMetres)
{
    return {RoundPelsPerMeter(1.0 / xMetres), RoundPelsPerMeter(1.0 / yMetres)};
}

// An attribute value with XML's five entities and character references decoded.
std::string XmlText(std::string_view raw)
{
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        const size_t semi = raw[i] == '&' ? raw.find(';', i) : std::string_view::npos;
        // An ampersand with no semicolon within ten characters is plain text. The longest Unicode
        // reference, "&#x10FFFF;", has its semicolon nine characters on and still fits.
        if (semi == std::string_view::npos || semi - i > 10) {
            out += raw[i];
            continue;
        }
        const std::string_view name = raw.substr(i + 1, semi - i - 1);
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(hex ? 2 : 1));
            char* end = nullptr;
            const unsigned long c = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
            // Empty digits ("&#x;") or leftover characters leave the reference as written;
            // "&#xB5;" is parsed as 0xB5, the micro sign.
            if (digits.empty() || *end) out.append(raw.substr(i, semi - i + 1));
            else AppendUtf8(out, static_cast<char32_t>(c));
        } else {
            out.append(raw.substr(i, semi - i + 1));
        }
        // Moves to the semicolon; the loop's own step then passes it.
        i = semi;
    }
    return out;
}

// The attributes of the first element named `name` (with or without a namespace
// prefix), as the text between its name and its closing '>'.
std::optional<std::string_view> ElementAttributes(std::string_view xml, std::string_view name)
{
    for (size_t at = xml.find(name); at != std::string_view::npos; at = xml.find(name, at + 1)) {
        if (at == 0 || (xml[at - 1] != '<' && xml[at - 1] != ':')) continue;
        const size_t after = at + name.size();
        // The name must end here, so a longer element name that merely begins with `name` is
        // passed over.
        if (after >= xml.size() || !(xml[after] == ' ' || xml[after] == '\t' || xml[after] == '\n' ||
                                     xml[after] == '\r' || xml[after] == '>' || xml[after] == '/'))
            continue;
        if (xml[at - 1] == ':') {  // a prefix: it must follow '<'
            // Walks back over the prefix: "<OME:Pixels " reaches '<' and is accepted, while
            // ":Pixels" inside an attribute value stops at a blank and is skipped.
            size_t open = at - 1;
            while (open > 0 && xml[open - 1] != '<' && xml[open - 1] != ' ' && xml[open - 1] != '>') --open;
            if (open == 0 || xml[open - 1] != '<') continue;
        }
        const size_t close = xml.find('>', after);
        if (close == std::string_view::npos) return std::nullopt;
        return xml.substr(after, close - after);
    }
    return std::nullopt;
}

// One attribute's value from an element's attribute text.
std::optional<std::string> Attribute(std::string_view attributes, std::string_view name)
{
    for (size_t at = attributes.find(name); at != std::string_view::npos; at = attributes.find(name, at + 1)) {
        // A match inside a longer name is skipped, as "SizeX" within "PhysicalSizeX" would be.
        if (at > 0 && attributes[at - 1] != ' ' && attributes[at - 1] != '\t' && attributes[at - 1] != '\n' &&
            attributes[at - 1] != '\r')
            continue;
        size_t i = at + name.size();
        while (i < attributes.size() && (attributes[i] == ' ' || attributes[i] == '\t')) ++i;
        // Without this, a search for "PhysicalSizeX" could stop at "PhysicalSizeXUnit".
        if (i >= attributes.size() || attributes[i] != '=') continue;
        ++i;
        while (i < attributes.size() && (attributes[i] == ' ' || attributes[i] == '\t')) ++i;
        if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may occur
        // inside.
        const size_t end = attributes.find(attributes[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return XmlText(attributes.substr(i + 1, end - i - 1));
    }
    return std::nullopt;
}

// One axis of an OME Pixels element: its size times its unit, micrometres by default.
std::optional<double> OmeAxisMetres(std::string_view attributes, const char* size, const char* unit)
{
    const std::optional<std::string> value = Attribute(attributes, size);
    const std::optional<double> number = value ? Number(Trim(*value)) : std::nullopt;
    // Zero and negative sizes must go before FromSizes takes the reciprocal.
    if (!number || !(*number > 0)) return std::nullopt;
    const std::optional<std::string> unitName = Attribute(attributes, unit);
    // Only an absent unit means micrometres; one that is present but unknown refuses the axis.
    const std::optional<double> metres = unitName ? MetresPerUnit(Trim(*unitName)) : 1e-6;
    if (!metres) return std::nullopt;
    return *number * *metres;
}

}  // namespace

// Names are compared exactly, case included, so callers trim blanks first.
std::optional<double> MetresPerUnit(std::string_view unit)
{
    for (std::string_view micro : kMicro)
        if (unit == micro) return 1e-6;
    struct Named {
        std::string_view name;
        double metres;
    };
    static const Named kUnits[] = {
        {"nm", 1e-9},
        {"nanometer", 1e-9},
        {"mm", 1e-3},
        {"cm", 1e-2},
        {"m", 1.0},
        {"meter", 1.0},
        {"inch", 0.0254},
        {"in", 0.0254},
        {"pm", 1e-12},
        {"\xC3\x85", 1e-10},
        {"\xE2\x84\xAB", 1e-10},  // the angstrom sign
    };
    for (const Named& u : kUnits)
        if (unit == u.name) return u.metres;
    return std::nullopt;
}

std::optional<PelsPerMeter> ImageJScale(std::string_view description, double xResolution, double yResolution)
{
    if (description.compare(0, 7, "ImageJ=") != 0) return std::nullopt;
    // Written as !(x > 0) so that NaN is refused too, before the divisions below.
    if (!(xResolution > 0) || !(yResolution > 0) || !std::isfinite(xResolution) || !std::isfinite(yResolution))
        return std::nullopt;
    const std::optional<std::string_view> unit = ImageJValue(description, "unit");
    const std::optional<double> metres = unit ? MetresPerUnit(*unit) : std::nullopt;
    if (!metres) return std::nullopt;
    const std::optional<std::string_view> yUnit = ImageJValue(description, "yunit");
    // Without "yunit" the vertical axis shares the horizontal unit; an unknown "yunit" refuses the
    // whole scale.
    const std::optional<double> yMetres = yUnit ? MetresPerUnit(*yUnit) : metres;
    if (!yMetres) return std::nullopt;
    // Metres per unit over pixels per unit: "unit=um" at 2 pixels per unit gives 1e-6 / 2 = 5e-7 m
    // per pixel.
    return FromSizes(*metres / xResolution, *yMetres / yResolution);
}

std::optional<PelsPerMeter> OmeScale(std::string_view description)
{
    // A cheap test for the root element, plain or prefixed, before the tag search.
    if (description.find("<OME") == std::string_view::npos && description.find(":OME") == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::string_view> pixels = ElementAttributes(description, "Pixels");
    if (!pixels) return std::nullopt;
    const std::optional<double> x = OmeAxisMetres(*pixels, "PhysicalSizeX", "PhysicalSizeXUnit");
    const std::optional<double> y = OmeAxisMetres(*pixels, "PhysicalSizeY", "PhysicalSizeYUnit");
    if (!x || !y) return std::nullopt;
    const PelsPerMeter scale = FromSizes(*x, *y);
    // A zero density on either axis counts as no scale, which lets the resolution tags decide.
    if (scale.x == 0 || scale.y == 0) return std::nullopt;
    return scale;
}

}  // namespace imagelib
