#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Kestrix::Views
{

// A button with a gift badge on it, shown while its gift is still to be had.
class RewardButton final : public Engine::Behaviour
{
public:
    Engine::Ref<Engine::GameObject> RewardPanel;

    void ShowReward(bool show)
    {
        if (RewardPanel)
            RewardPanel->SetActive(show);
    }
};

} // namespace Kestrix::Views
