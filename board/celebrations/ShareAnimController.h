#pragma once

#include "board/accessories/AnimalBrowserItemView.h"
#include "core/data/GameData.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/ISaveManager.h"
#include "core/util/images/ScreenShot.h"
#include "core/views/celebration/PlayableDirectorController.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Zoravel::Game
{

// The share card: the animal with its accessory on the world's colour and logo. As soon as it is
// shown it captures the screen, hides again and hands the picture on.
class ShareAnimController final : public Kestrix::Views::PlayableDirectorController,
                                  public Di::Injectable<ShareAnimController>
{
public:
    struct Parameters
    {
        // The animal's data (Data::AnimalData).
        static constexpr const char* AnimalNum = "AnimalNum";
    };

    // The card's parts under the share timeline.
    static void BuildParts(Engine::GameObject& timeline);

    struct Services
    {
        Views::AnimalBrowserItemView::Pool& figures;
        Kestrix::SaveData::ISaveManager& saveManager;
        Data::WorldSet& worlds;
        Data::GameData& gameData;
        Kestrix::Util::ScreenShot& screenShot;
    };
    using InjectConstruct = Di::Deps<Views::AnimalBrowserItemView::Pool&, Kestrix::SaveData::ISaveManager&,
                                     Data::WorldSet&, Data::GameData&, Kestrix::Util::ScreenShot&>;
    void Construct(Services services);

    // Editor references.
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Image> background;
    Engine::Ref<Engine::UI::Image> titleImage;
    Engine::Ref<Engine::GameObject> animalHolder;

    // The captured picture's path; empty when the capture failed.
    std::string ScreenShotFile;
    // Runs once per share, after the capture, with ScreenShotFile.
    std::function<void(const std::string&)> onCaptured;

    void PrepareToPlay(Engine::PlayableDirector& director, Kestrix::Views::IFancyUnlockView& view) override;

protected:
    void OnDestroy() override;

private:
    void Capture();
    void CleanUp();

    std::optional<Services> services_;
    Engine::Ref<Views::AnimalBrowserItemView> figure_;
    Engine::ScopedConnection show_;
    Engine::ScopedConnection hide_;
};

} // namespace Zoravel::Game
