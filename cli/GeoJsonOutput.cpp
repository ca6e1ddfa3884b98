// SPDX-License-Identifier: MIT
#include "GeoJsonOutput.h"

#include "FileNames.h"

#include "shared/SafeFileWriter.h"
#include "measures/ObjectBoundary.h"

#include <charconv>

namespace {

// Streams objects into a GeoJSON file, building one feature at a time in memory. WriteGeoJson
// opens the writer, sends the head, each feature and the tail, and then commits. AppendRings turns
// an object's corner rings into nested coordinate arrays, with AppendNumber for each coordinate.
// The JSON is put together by hand, so separators depend on the position in each loop.
void AppendNumber(std::string& out, int32_t value)
{
    char buffer[16];
    // The longest value, -2147483648, has 11 characters, so the buffer always suffices. to_chars
    // writes no terminating NUL, hence the append by end pointer.
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Points are written just as the rings hold them; none is added here to close a ring, so they must
// arrive closed. No rings at all give [].
void AppendRings(std::string& out, const std::vector<CornerRing>& rings)
{
    out += '[';
    for (size_t r = 0; r < rings.size(); ++r) {
        out += r ? ", [" : "[";
        for (size_t i = 0; i < rings[r].size(); ++i) {
            out += i ? ", [" : "[";
            AppendNumber(out, rings[r][i].x);
            out += ", ";
            AppendNumber(out, rings[r][i].y);
            out += ']';
        }
        out += ']';
    }
    out += ']';
}

}  // namespace

bool WriteGeoJson(const std::string& path, const ObjectList& objects, const std::vector<size_t>* kept,
                  int32_t imageHeight, const std::function<std::string(size_t)>& properties, std::string& error)
{
    SafeFileWriter writer;
    auto failed = [&](int reason) {
        error = "cannot write the GeoJSON file " + ShownName(path) + ": " + WriteFailureText(reason);
        return false;
    };
    if (const int reason = writer.Open(path)) return failed(reason);
    const std::string head = "{\"type\": \"FeatureCollection\", \"features\": [";
    writer.Write(head.data(), head.size());
    std::string feature;
    const size_t count = kept ? kept->size() : objects.size();
    // Stops early once a write has failed; the reason is then reported through Commit below.
    for (size_t k = 0; k < count && !writer.Error(); ++k) {
        // The id stays the index in the full list: with `kept` holding 2 and 5 the features have
        // ids 2 and 5, not 0 and 1.
        const size_t i = kept ? (*kept)[k] : k;
        feature = k ? ",\n" : "\n";
        feature += "{\"type\": \"Feature\", \"id\": ";
        feature += std::to_string(i);
        feature += ", \"geometry\": {\"type\": \"Polygon\", \"coordinates\": ";
        AppendRings(feature, ObjectBoundaryRings(objects[i], imageHeight));
        feature += "}, \"properties\": {" + properties(i) + "}}";
        writer.Write(feature.data(), feature.size());
    }
    // An empty collection closes on the same line as its head, as "features": []}.
    const std::string tail = count ? "\n]}\n" : "]}\n";
    writer.Write(tail.data(), tail.size());
    if (const int reason = writer.Commit()) return failed(reason);
    return true;
}
