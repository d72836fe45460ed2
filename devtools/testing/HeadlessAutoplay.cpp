#include "devtools/testing/HeadlessAutoplay.h"

#include "board/worlds/ScrollRectSnap.h"
#include "board/worlds/WorldSelectorItemView.h"
#include "board/worlds/WorldSelectorView.h"
#include "devtools/testing/Conditions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

#include <cstddef>

namespace Zoravel::Testing
{

namespace
{
constexpr const char* RootedDayButton = "/CameraCanvas/StartingWorldView/DayPanel/DayButton";
constexpr const char* RootedSelector = "/CameraCanvas/WorldSelectorView";
} // namespace

bool HeadlessAutoplay::StartScreenShown() const
{
    return Kestrix::Testing::IsButtonReady().IsTrueFor(runtime().scenes().Find(RootedDayButton));
}

Engine::GameObject* HeadlessAutoplay::CurrentCardEnter() const
{
    Engine::GameObject* view = runtime().scenes().Find(RootedSelector);
    auto* selector = view != nullptr ? view->GetComponent<Views::WorldSelectorView>() : nullptr;
    if (selector == nullptr || !selector->scrollRect)
        return nullptr;
    const auto& cards = selector->cards();
    const int index = selector->scrollRect->CurrentIndex();
    if (index < 0 || index >= static_cast<int>(cards.size()) || !cards[static_cast<std::size_t>(index)])
        return nullptr;
    Engine::UI::Button* enter = cards[static_cast<std::size_t>(index)]->enterButton.Get();
    Engine::GameObject* object = enter != nullptr ? &enter->gameObject() : nullptr;
    return Kestrix::Testing::IsButtonReady().IsTrueFor(object) ? object : nullptr;
}

Async::Routine HeadlessAutoplay::Play()
{
    // The world chooser opens with one of its two screens once the privacy step is behind it,
    // which takes as long as the player does: no time limit here, and the presses start only
    // once there is something to press.
    co_await Async::WaitUntil([this] { return StartScreenShown() || CurrentCardEnter() != nullptr; });
    if (StartScreenShown())
    {
        // Ready can be pressed only once a world is picked; the press waits for that.
        co_await Await().Button(DayButtonPath).Press();
        co_await Await().Button(ReadyButtonPath).Press();
    }
    else
        co_await Await().Button(CurrentCardEnter()).Press();
}

} // namespace Zoravel::Testing
