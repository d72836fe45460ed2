#pragma once

#include "board/celebrations/FancyUnlockView.h"
#include "board/celebrations/IShareAnimalCommand.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "platform/services/share/IShareSheet.h"

namespace Zoravel::Commands
{

// Shares a picture of an animal: its share card is shown, captured and handed to the system
// share sheet. The sheet opens and the share is reported only once the picture was written,
// however late the card comes on screen; a failed capture shares and reports nothing.
class ShareAnimalCommand final : public IShareAnimalCommand
{
public:
    using Interfaces = Di::Implements<IShareAnimalCommand>;
    using Inject = Di::Deps<Game::FancyUnlockView::Pool&, Kestrix::SaveData::ISaveManager&, Data::GameData&,
                            Data::IAnimalSet&, Kestrix::Analytics::IAnalyticsProvider&, Services::IShareSheet&>;
    ShareAnimalCommand(Game::FancyUnlockView::Pool& pool, Kestrix::SaveData::ISaveManager& saveManager,
                       Data::GameData& gameData, Data::IAnimalSet& animals,
                       Kestrix::Analytics::IAnalyticsProvider& analytics, Services::IShareSheet& shareSheet)
        : pool_(pool), saveManager_(saveManager), gameData_(gameData), animals_(animals), analytics_(analytics),
          shareSheet_(shareSheet)
    {
    }

    // Raised once per share, whether it was shared or not.
    Engine::Sink<> FinishedCallback() override { return finished_; }

    void Invoke(int animalIndex) override;

private:
    void Share(int animalIndex, const std::string& picture);

    Game::FancyUnlockView::Pool& pool_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Data::GameData& gameData_;
    Data::IAnimalSet& animals_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Services::IShareSheet& shareSheet_;
    Engine::Event<> finished_;
};

} // namespace Zoravel::Commands
