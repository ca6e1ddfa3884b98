// SPDX-License-Identifier: MIT
#pragma once
// The objects as a GeoJSON FeatureCollection: one Feature per object, its Polygon the
// boundary along the pixels' corners in pixel coordinates (y down), holes as interior
// rings, its properties the object's values as the JSON table gives them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/ObjectModel.h"

// `properties(i)`: the members of object i's properties, without braces. Writes the
// objects named by `kept` (every object when null) by the file write rule; false
// with a one-line reason.
bool WriteGeoJson(const std::string& path, const ObjectList& objects, const std::vector<size_t>* kept,
                  int32_t imageHeight, const std::function<std::string(size_t)>& properties, std::string& error);
