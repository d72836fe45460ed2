#pragma once

#include "monetisation/store/MTXItemView.h"

namespace Zoravel::Views
{

// A permanent upgrade's row: title, description, the upsell tag and the free-trial button.
class MTXUpgradeItemView final : public MTXItemView
{
public:
    Engine::Ref<Engine::UI::Text> Title;
    Engine::Ref<Engine::UI::Text> Description;
    Engine::Ref<Engine::GameObject> UpsellTag;
    Engine::Ref<Engine::UI::Button> TrialButton;
    Engine::Ref<Engine::UI::Text> TrialButtonText;

    // What the shop works out for the row before it is set up.
    struct Content
    {
        std::string description;
        bool upsell = false;
    };
    void SetContent(Content content) { content_ = std::move(content); }
    // Shows the trial button with its text and action, or hides it (no action) when text is empty.
    void ConfigureTrial(const std::string& text, std::function<void()> onTrial);

protected:
    std::string PriceText(const Kestrix::Store::ICatalogItem& item) const override;
    void SetupView(const Kestrix::Store::ICatalogItem& item) override;

private:
    Content content_;
    Engine::ScopedConnection trial_;
};

} // namespace Zoravel::Views
