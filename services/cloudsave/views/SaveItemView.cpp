/*
 * Shows one bundle as a row in two stages. Construct fills the labels and icon and decides whether
 * the row is compatible; Start, which has to come later, overwrites two labels and greys the row
 * if it is not, then binds the tap. Taps leave through an event carrying the bundle's id and the
 * row, and the selected look comes back in through SetSelected.
 */
#include "services/cloudsave/views/SaveItemView.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/WorldId.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/engine/Color.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/cloudsave/LoggedId.h"

namespace Kestrix::CloudSave::Views
{

namespace
{
constexpr float IncompatibleAlpha = 0.5f;

// A template may lack a label, in which case its text is dropped.
void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

// A bundle without the key gives an empty text, so the row shows a blank and no null pointer is
// read.
std::string MetadataOf(const CloudSaveBundle& bundle, std::string_view key)
{
    const std::string* value = bundle.FindMetadata(key);
    return value != nullptr ? *value : std::string();
}
} // namespace

void SaveItemView::Construct(Services services, std::shared_ptr<const CloudSaveBundle> bundle)
{
    // Services holds references and so cannot be assigned; emplace builds it in place.
    services_.emplace(services);
    data_ = std::move(bundle);
    const Localization::ILocalizedTextProvider& textProvider = services.texts;
    compatible_ = data_->IsCompatible();
    Engine::Debug::Log(Engine::Format("CloudSaveBundle Id: {0}", LoggedId(data_->Identifier())));

    SetText(xpLevelLabel, textProvider.GetLocalString("LEVEL") + " " + MetadataOf(*data_, "xpLevel"));
    // Abbreviated in the language of the device that wrote it.
    SetText(heartBalanceLabel, MetadataOf(*data_, "hearts"));
    SetText(dateLabel, data_->ModifiedDate().ToString());
    // A bundle of this device may carry either the player's id or the analytics instance id, so
    // both are compared.
    const bool thisDevice = data_->Identifier() == services.saveManager.Settings().PlayerId ||
                            data_->Identifier() == services.analytics.InstanceId();
    SetText(deviceLabel, thisDevice ? textProvider.GetLocalString("THIS_DEVICE") : data_->DeviceDescription());

    // A missing or unknown world name falls back to World1: "NoSuchWorld" gets the first world's
    // icon.
    const Zoravel::Game::WorldId world = Engine::EnumParse<Zoravel::Game::WorldId>(MetadataOf(*data_, "world"))
                                             .value_or(Zoravel::Game::WorldId::World1);
    const std::string worldIcon = services.worlds.GetWorldIcon(world);
    if (icon && !worldIcon.empty())
        icon->SetSprite(Kestrix::Views::IconSprite(worldIcon));
}

void SaveItemView::Start()
{
    // compatible_ starts as true, so a row that was never constructed skips this styling, and the
    // check of data_ below leaves it without a tap.
    if (!compatible_)
    {
        if (services_)
        {
            const Localization::ILocalizedTextProvider& textProvider = services_->texts;
            if (deviceLabel)
            {
                deviceLabel->SetText(textProvider.GetLocalString("INCOMPATIBLE_DATA"));
                deviceLabel->SetColor(Engine::Color::red());
            }
            if (dateLabel)
            {
                dateLabel->SetText(textProvider.GetLocalString("UPGRADE_GAME") + " " +
                                   MetadataOf(*data_, CloudSaveBundle::VersionKey));
                dateLabel->SetColor(Engine::Color::red());
            }
        }
        if (mainButton)
            mainButton->SetInteractable(false);
        if (buttonImage)
            buttonImage->SetColor(Engine::Color::grey());
        if (auto* group = GetComponent<Engine::UI::CanvasGroup>())
            group->SetAlpha(IncompatibleAlpha);
    }
    // Bound for incompatible rows too: the disabled button is what keeps their taps from being
    // reported.
    if (mainButton && data_)
        tap_ = mainButton->onClick().Add([this] { onSaveSelected_.Invoke(data_->Identifier(), *this); });
}

void SaveItemView::SetSelected(bool selected)
{
    // Changes the sprite and not the colour, so the grey of an incompatible row survives a change
    // of selection.
    if (buttonImage)
        buttonImage->SetSprite(selected ? activeButton : inactiveButton);
}

} // namespace Kestrix::CloudSave::Views
