/*
 * Declares a scene button that receives its services through Construct rather than a constructor,
 * and so must cope with being clicked before they arrive.
 */
#pragma once

#include "board/purchases/IPurchasesView.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Enum.h"

#include <optional>

namespace Engine::UI
{
class Button;
}

namespace Zoravel::UI
{

// Opens the shop limited as the remote UpgradeStoreFilter says.
class UpgradesButton final : public Engine::Behaviour, public Di::Injectable<UpgradesButton>
{
public:
    // The remote setting is matched by these names, so renaming one here makes the old text fall
    // back to UpgradesAndGems.
    enum class FilterMode
    {
        UpgradesOnly = 0,
        UpgradesAndGems = 1,
        GemsOnly = 2,
    };
    KX_NESTED_ENUM(FilterMode, "Zoravel.UI.UpgradesButton+FilterMode", UpgradesOnly, UpgradesAndGems, GemsOnly)

    struct Services
    {
        Kestrix::Views::IPurchasesView& shop;
        Kestrix::Util::IServerSettings& remote;
    };
    using InjectConstruct = Di::Deps<Kestrix::Views::IPurchasesView&, Kestrix::Util::IServerSettings&>;
    // Emplace is needed because Services holds references and so cannot be assigned.
    void Construct(Services services) { services_.emplace(services); }

    // Set on the scene.
    Engine::Ref<Engine::UI::Button> button;

    void ShowUpgrades();

protected:
    void Start() override;

private:
    // Empty until Construct runs; ShowUpgrades tests it before use.
    std::optional<Services> services_;
    Engine::ScopedConnection click_;
};

} // namespace Zoravel::UI
