#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::UI
{

// The doubler's countdown in its offer: the time left, how full the cap is, and how much time
// one more advert adds ("XX" in the advert text).
class DoubleCurrencyTimer final : public Engine::Behaviour, public Di::IInjectable
{
public:
    static constexpr const char* AdTextToken = "WATCH_AD_FOR_DOUBLE_PRODUCTION";

    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
        const Data::GameData& gameData;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
    };
    using InjectConstruct = Di::Deps<Kestrix::SaveData::ISaveManager&, const Data::GameData&,
                                     const Kestrix::Localization::ILocalizedTextProvider&>;
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::UI::Text> timerLabel;
    Engine::Ref<Engine::UI::Text> watchAdText;
    Engine::Ref<Engine::UI::Image> progressBar;

    // The time one more purchase adds, as the advert text writes it ("2 HOURS").
    std::string TimeText(std::int64_t seconds) const;

protected:
    void Update() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    std::optional<Services> services_;
    std::string adTextBase_;
    // The whole seconds left and added last shown: the texts change only with them.
    std::int64_t shownLeft_ = -1;
    std::int64_t shownAdded_ = -1;
};

} // namespace Zoravel::UI
