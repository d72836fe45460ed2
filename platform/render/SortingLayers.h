#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// The project's sorting layers, back to front. A layer's value is its place relative to
// "Default" (0), so layers listed before it sort behind everything on it. Renderers and canvases
// name their layer; an unknown name sorts as "Default", as the engine does.
class SortingLayers
{
public:
    SortingLayers();

    // Replaces the list; "Default" is added at the front when missing. Duplicates are an error.
    void SetLayers(std::vector<std::string> namesBackToFront);
    const std::vector<std::string>& names() const { return names_; }

    int ValueOf(std::string_view name) const;
    bool Contains(std::string_view name) const;

private:
    std::vector<std::string> names_;
    int defaultIndex_ = 0;
};

} // namespace Engine
