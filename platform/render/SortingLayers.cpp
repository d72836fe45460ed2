/*
 * Keeps the layer names in drawing order and turns a name into a signed sort value, its distance
 * from "Default". SetLayers checks the list, stores it and remembers where "Default" landed, which
 * ValueOf then subtracts.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{

SortingLayers::SortingLayers() : names_{"Default"} {}

void SortingLayers::SetLayers(std::vector<std::string> namesBackToFront)
{
    // Runs before any member changes, so a duplicate leaves the old list in force.
    for (std::size_t i = 0; i < namesBackToFront.size(); ++i)
        for (std::size_t j = i + 1; j < namesBackToFront.size(); ++j)
            if (namesBackToFront[i] == namesBackToFront[j])
                throw std::invalid_argument("SortingLayers: '" + namesBackToFront[i] + "' is listed twice");
    if (std::find(namesBackToFront.begin(), namesBackToFront.end(), "Default") == namesBackToFront.end())
        namesBackToFront.insert(namesBackToFront.begin(), "Default");
    names_ = std::move(namesBackToFront);
    // Must follow every change of the list, or all values would shift.
    defaultIndex_ = static_cast<int>(std::find(names_.begin(), names_.end(), "Default") - names_.begin());
}

int SortingLayers::ValueOf(std::string_view name) const
{
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end())
        return 0;
    // For Background, Default, Animals the values are -1, 0 and 1.
    return static_cast<int>(it - names_.begin()) - defaultIndex_;
}

bool SortingLayers::Contains(std::string_view name) const
{
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

} // namespace Engine
