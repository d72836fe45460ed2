#pragma once

#include "monetisation/store/MTXItemView.h"

namespace Zoravel::Views
{

// A daily gem delivery's row: the gems at once, the gems a day and what it comes to in all.
class MTXDailyGemsItemView final : public MTXItemView
{
public:
    Engine::Ref<Engine::UI::Text> InstantGemAmount;
    Engine::Ref<Engine::UI::Text> DailyGemAmount;
    Engine::Ref<Engine::UI::Text> TotalGems;
    Engine::Ref<Engine::UI::Text> Title;
    Engine::Ref<Engine::UI::Text> Description;

    void SetGems(int instant, int daily, int days)
    {
        instant_ = instant;
        daily_ = daily;
        days_ = days;
    }

protected:
    void SetupView(const Kestrix::Store::ICatalogItem& item) override;

private:
    int instant_ = 0;
    int daily_ = 0;
    int days_ = 0;
};

} // namespace Zoravel::Views
