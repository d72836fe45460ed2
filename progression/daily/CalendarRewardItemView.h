#pragma once

#include "core/data/CalendarDay.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class Image;
class LayoutElement;
class Text;
} // namespace Engine::UI

namespace Zoravel::Views
{

// One day tile of the reward calendar: its prize's icons and amount, a tick once collected and
// a frame on today's day. A wide tile spans several columns, highlighted.
class CalendarRewardItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlCalendarItem";
    static constexpr float GapPerColumn = 4.0f;
    static constexpr float SelectorGrowth = 15.0f;
    static constexpr float AmountPadding = 12.0f;

    struct Factory final : Di::Factory<CalendarRewardItemView, const Data::CalendarDay*>
    {
    };

    // Set by the template.
    Engine::Ref<Engine::UI::Text> AmountText;
    Engine::Ref<Engine::UI::Text> DayText;
    Engine::Ref<Engine::UI::Image> TopBarImage;
    Engine::Ref<Engine::UI::Image> LargeIcon;
    Engine::Ref<Engine::UI::Image> SmallIcon;
    Engine::Ref<Engine::UI::Image> BackgroundImage;
    Engine::Ref<Engine::GameObject> CheckBoxPanel;
    Engine::Ref<Engine::GameObject> SelectedPanel;
    Engine::Ref<Engine::GameObject> AmountBG;
    Engine::Ref<Engine::GameObject> Starburst;
    Engine::Ref<Engine::UI::LayoutElement> Layout;
    Engine::Color TopBarColor = Engine::Color::white();
    Engine::Color TopBarTextColor = Engine::Color::white();
    Engine::Color TopBarBGColor = Engine::Color::white();
    Engine::Color TopBarColor2 = Engine::Color::white();
    Engine::Color TopBarTextColor2 = Engine::Color::white();
    Engine::Color TopBarBGColor2 = Engine::Color::white();

    using InjectConstruct = Di::Deps<>;
    // The day must outlive the tile (it is one of the game data's).
    void Construct(const Data::CalendarDay* data);
    const Data::CalendarDay& Data() const { return *data_; }

    // The tile's width for a day of that many columns.
    static float TileWidth(float columnWidth, int tileSize);

protected:
    void Start() override;
    void Update() override;

private:
    const Data::CalendarDay* data_ = nullptr;
};

} // namespace Zoravel::Views
