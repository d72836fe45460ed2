#pragma once

#include <string>

namespace Zoravel::Views
{

// The shared info popup ("Prefabs/pnlMergePointInfo"): two texts, then shown.
class IInfoView
{
public:
    virtual ~IInfoView() = default;

    virtual void SetText(const std::string& title, const std::string& body) = 0;
    virtual void Show() = 0;
};

} // namespace Zoravel::Views
