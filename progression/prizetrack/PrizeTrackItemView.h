#pragma once

#include "core/data/PrizeTrackItem.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/di/Pool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

#include <optional>
#include <string>

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class Button;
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

namespace Zoravel::Views
{

class IInfoView;

// One step of the prize track: its free and premium accessories, greyed and locked until the
// world's highest animal reaches it; the premium one stays locked until the pass is bought.
class PrizeTrackItemView final : public Engine::Behaviour, public Di::IInjectable
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlPrizeTrackItem";
    static constexpr const char* Group = "PrizeTrackItems";
    static constexpr int InitialPoolSize = 6;
    static constexpr float UnreachedAlpha = 0.3f;
    static constexpr float LockedPremiumAlpha = 0.5f;

    // A step and its 0-based position in the track.
    class Pool final : public Di::Pool<PrizeTrackItemView, const Data::PrizeTrackItem*, int>
    {
    };

    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
        const Data::GameData& gameData;
        IInfoView& infoView;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
    };
    using InjectConstruct = Di::Deps<Kestrix::SaveData::ISaveManager&, const Data::GameData&, IInfoView&,
                                     const Kestrix::Localization::ILocalizedTextProvider&>;
    void Construct(Services services);

    // Set by the template.
    Engine::Ref<Engine::UI::Image> FreeImage;
    Engine::Ref<Engine::UI::Image> FreeBackground;
    Engine::Ref<Engine::GameObject> FreeLock;
    Engine::Ref<Engine::UI::Image> PremiumImage;
    Engine::Ref<Engine::UI::Image> PremiumBackground;
    Engine::Ref<Engine::GameObject> PremiumLock;
    Engine::Ref<Engine::GameObject> PremiumPrizeMask;
    Engine::Ref<Engine::UI::Image> LevelImage;
    Engine::Ref<Engine::UI::Text> PrizeLevelText;
    Engine::Ref<Engine::UI::Button> PremiumButton;

    void OnSpawned(const Data::PrizeTrackItem* data, int position) { SetData(data, position); }
    void SetData(const Data::PrizeTrackItem* data, int position);
    void Refresh();
    void PremiumButtonClick();
    // The accessory's sprite; none, with the error logged, for an id the game data lacks.
    Engine::SpritePtr GetAccessoryData(const std::string& id) const;

    const Data::PrizeTrackItem* Data() const { return data_; }

protected:
    void Start() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    std::optional<Services> services_;
    const Data::PrizeTrackItem* data_ = nullptr;
    int position_ = 0;
    Engine::ScopedConnection premium_;
};

} // namespace Zoravel::Views
