#pragma once

#include "board/celebrations/FancyUnlockView.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Event.h"
#include "platform/render/Sprite.h"

#include <string>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Zoravel::Views
{
class CommonUISprites;
}

namespace Zoravel::Game
{

class ICurrencyGranter;
class ICurrencyTracker;

// The rewards of a merge of two top-level animals, which cannot rise further: hearts worth some
// minutes of the board's income and, on the world's first such merge only, gems, each with a
// celebration. The board fires Award and then Display right after counting the merge, while the
// two merged animals still stand on it.
class MaxLevelMerge final : public Di::IDisposable
{
public:
    struct Award
    {
    };
    struct Display
    {
    };

    using Interfaces = Di::Implements<Di::IDisposable>;
    using Inject = Di::Deps<Di::SignalBus&, ICurrencyTracker&, ICurrencyGranter&,
                            Kestrix::Localization::ILocalizedTextProvider&, Kestrix::Util::IServerSettings&,
                            Views::CommonUISprites&, FancyUnlockView::Pool&, Kestrix::Util::NumberFormatter&,
                            Kestrix::SaveData::ISaveManager&>;
    MaxLevelMerge(Di::SignalBus& signals, ICurrencyTracker& wallet, ICurrencyGranter& income,
                  Kestrix::Localization::ILocalizedTextProvider& texts, Kestrix::Util::IServerSettings& settings,
                  Views::CommonUISprites& sprites, FancyUnlockView::Pool& pool,
                  Kestrix::Util::NumberFormatter& formatter, Kestrix::SaveData::ISaveManager& saveManager);

    void Dispose() override;

    void GrantRewards();
    void ShowPrompts();

    float HeartAward() const { return heartAward_; }
    int GemAward() const { return gemAward_; }

private:
    bool FirstTopLevelMerge() const;
    void ShowFancyAward(const std::string& title, const std::string& description, Engine::SpritePtr icon);

    ICurrencyTracker& wallet_;
    ICurrencyGranter& income_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
    Kestrix::Util::IServerSettings& settings_;
    Views::CommonUISprites& sprites_;
    FancyUnlockView::Pool& pool_;
    Kestrix::Util::NumberFormatter& formatter_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Engine::ScopedConnection award_;
    Engine::ScopedConnection display_;
    float heartAward_ = 0.0f;
    int gemAward_ = 0;
};

} // namespace Zoravel::Game
