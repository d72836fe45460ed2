#pragma once

#include "monetisation/store/MTXItemView.h"

namespace Zoravel::Views
{

// A gem pack's cell on a shelf: its gems and an optional banner.
class MTXGemItemView final : public MTXItemView
{
public:
    Engine::Ref<Engine::UI::Text> GemAmount;
    Engine::Ref<Engine::GameObject> Banner;
    Engine::Ref<Engine::UI::Text> BannerText;

    void SetGems(int gems) { gems_ = gems; }

protected:
    void SetupView(const Kestrix::Store::ICatalogItem& item) override;

private:
    int gems_ = 0;
};

} // namespace Zoravel::Views
