#pragma once

#include "board/accessories/AnimalBrowserItemView.h"
#include "board/economy/CurrencyTracker.h"
#include "board/purchases/IConfirmPurchaseCommand.h"
#include "board/purchases/IPurchasesView.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/testing/NoDynamicLinks.h"
#include "core/views/ViewsFixture.test.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/testing/FakeSocialSdk.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"
#include "progression/accessories/AccessoryBrowserItemView.h"
#include "progression/accessories/AccessoryBrowserView.h"
#include "progression/accessories/AccessoryFixture.test.h"
#include "progression/accessories/AnimalBrowserView.h"
#include "progression/accessories/ApplyAccessoryCommand.h"
#include "progression/accessories/BuyButtonView.h"

#include <functional>
#include <optional>
#include <vector>

namespace Zoravel::Accessories::Testing
{

// The purchase question: each ask is kept with its answer to give.
class RecordingConfirmation final : public Commands::IConfirmPurchaseCommand
{
public:
    // One question as it was put, holding its own copies, so a test can check the name and cost
    // long after the call returned.
    struct Ask
    {
        std::string name;
        Data::CostData cost;
        std::function<void()> yes;
    };
    // Only stores the question, so the purchase stays pending until the test calls Yes. A test
    // that never does covers the declined or unanswered case. The sprite is dropped.
    void Invoke(const std::string& purchaseName, Engine::SpritePtr, const Data::CostData& cost,
                std::function<void()> yesCallback) override
    {
        asks.push_back({purchaseName, cost, std::move(yesCallback)});
    }
    // Satisfies the interface only; nothing in this class raises the event, because no popup is
    // ever made.
    Engine::Sink<Kestrix::Views::QuestionPopupView&> OnInvoke() override { return invoked_; }
    // Answers the latest question and needs at least one to have been asked. The entry stays in
    // asks, so a second call runs the same callback again.
    void Yes() { asks.back().yes(); }

    std::vector<Ask> asks;

private:
    Engine::Event<Kestrix::Views::QuestionPopupView&> invoked_;
};

// Records, in call order, when the gem store is filtered to gems and queued for display. The other
// calls do nothing and leave no trace, so a test can compare the whole list.
class RecordingGemStore final : public Kestrix::Views::IPurchasesView
{
public:
    void ClearItems() override {}
    void UpdateCatalog() override {}
    void FilterGems() override { calls.push_back("FilterGems"); }
    void QueueForDisplay() override { calls.push_back("QueueForDisplay"); }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
    std::vector<std::string> calls;
};

// The two browsers of the journal's hats tab over the accessory fixture's records, with the
// command, the wallet and cells made from small templates. The world has twelve animals.
class DressingTest : public Kestrix::Views::Tests::ViewsFixture
{
protected:
    DressingTest()
    {
        // Levels start at 1 while positions in the set start at 0, so "Animal1" with level 1 sits
        // at index 0 and "Animal12" at index 11.
        for (int level = 1; level <= 12; ++level)
        {
            Data::AnimalData animal;
            animal.AnimalName = "Animal" + std::to_string(level);
            animal.Sprite = "animal_" + std::to_string(level);
            animal.Level = level;
            animals.Animals.push_back(animal);
        }
        world.texts.Set("REMOVE", "Remove");
        world.texts.Set("APPLY", "Apply");
        world.texts.Set("LOCKED", "Locked");
        world.texts.Set("REQUIRE_XP_LEVEL", "Reach level {0}");
        world.texts.Set("ANY_WORLD", "any world");
        world.gameData.CurrencyIcons[CurrencyType::Gems] = "icon_gem";
        world.gameData.CurrencyIcons[CurrencyType::Hearts] = "icon_heart";
        world.saves.settings.GemBalance = 100;
        world.saves.playerData.CoinBalance = 10000.0f;
        // Levels 1 to 4 are within the player's reach and levels 5 to 12 are above it, so the set
        // has animals on both sides of the limit.
        world.saves.playerData.MaxUnlockLevel = 4;
    }
    // Runs before any member is destroyed, so the pooled cells go while the world, the wallet, the
    // command and the harness they may refer to still exist.
    ~DressingTest() override { cells.Dispose(); }

    // Makes the command and the browsers once the test has filled the game data.
    void Open()
    {
        // Build comes first because the command and both browsers take a reference to the
        // inventory it returns.
        inventory = &world.Build();
        command.emplace(world.saves, wallet, world.bus, gemStore, confirmation, world.celebrations, world.texts,
                        *inventory, world.analytics, animals, social);
        Engine::Resources& resources = harness.runtime().resources();
        // The templates are registered under the same paths that the pools are bound to below, so
        // a pool can find its template when it makes a cell. The animal cell brings its own
        // builder; the accessory cell uses BuildCell.
        resources.RegisterTemplate(Views::AnimalBrowserItemView::TemplatePath, &Views::AnimalBrowserItemView::BuildTemplate);
        resources.RegisterTemplate(Views::AccessoryBrowserItemView::TemplatePath, BuildCell);
        cells.AttachScene(harness.runtime(), &harness.activeScene());
        cells.BindPool<Views::AnimalBrowserItemView::Pool>().FromComponentInNewPrefabResource(
            Views::AnimalBrowserItemView::TemplatePath);
        cells.BindPool<Views::AccessoryBrowserItemView::Pool>().FromComponentInNewPrefabResource(
            Views::AccessoryBrowserItemView::TemplatePath);
        // Both pools are bound by now, and they are resolved only after this, when the browsers
        // are constructed.
        cells.Start();

        Engine::GameObject& root = Engine::UI::RectTransform::Create(*cameraCanvas, "Hats").gameObject();
        Engine::GameObject& stripObject = root.CreateChild("AnimalBrowser");
        strip = &stripObject.AddComponent<Views::AnimalBrowserView>();
        auto& viewport = Engine::UI::RectTransform::Create(stripObject, "Viewport");
        // Gives the strip a window of known size, 700 by 300, so that scrolling has fixed
        // measurements to work from.
        viewport.SetSizeDelta({700.0f, 300.0f});
        strip->ScrollContent = Engine::UI::RectTransform::Create(viewport.gameObject(), "ScrollContent");
        Engine::GameObject& apply = root.CreateChild("ApplyButton");
        strip->ApplyButton = apply.AddComponent<Engine::UI::Button>();
        // Sits on the same object as the button that the strip holds as ApplyButton, so one
        // control serves both for applying and for buying.
        buy = &apply.AddComponent<Kestrix::Views::BuyButtonView>();
        buy->ButtonLabel = apply.CreateChild("Label").AddComponent<Engine::UI::Text>();
        Engine::GameObject& panel = apply.CreateChild("CostPanel");
        buy->CostPanel = panel;
        buy->CostLabel = panel.AddComponent<Engine::UI::Text>();
        buy->CostIcon = panel.CreateChild("Icon").AddComponent<Engine::UI::Image>();
        buy->Construct({formatter, wallet, world.texts});
        strip->TryOnText = root.CreateChild("TryOnText");
        strip->RequirementLabel = root.CreateChild("RequirementLabel").AddComponent<Engine::UI::Text>();
        strip->PreviewLabel = root.CreateChild("PreviewLabel");
        strip->ShareButton = root.CreateChild("ShareButton");

        Engine::GameObject& listObject = root.CreateChild("AccessoryBrowser");
        list = &listObject.AddComponent<Views::AccessoryBrowserView>();
        list->AccessoryToggle = listObject.CreateChild("AccessoryToggle").AddComponent<Engine::UI::Toggle>();
        list->CostumeToggle = listObject.CreateChild("CostumeToggle").AddComponent<Engine::UI::Toggle>();
        // Both filters start on. Setting them without a notification keeps handlers from running
        // while the browsers are still half wired.
        list->AccessoryToggle->SetIsOnWithoutNotify(true);
        list->CostumeToggle->SetIsOnWithoutNotify(true);
        list->ScrollviewContent = listObject.CreateChild("Content").transform();
        list->SelectedColor = Engine::Color(1.0f, 1.0f, 0.0f, 1.0f);
        list->DefaultColor = Engine::Color::white();
        // Each browser needs the other, so both components must exist before the two references
        // are set, and both references are set before either Construct call.
        strip->AccessoryBrowser = *list;
        list->AnimalBrowser = *strip;

        // Dereferences the command and the inventory, which is why both were made at the top of
        // Open.
        strip->Construct({animals, world.saves, cells.Resolve<Views::AnimalBrowserItemView::Pool>(), world.gameData,
                          *command, *inventory, world.processors.list(), world.bus, world.texts, tweens, input});
        list->Construct({world.saves, world.gameData, cells.Resolve<Views::AccessoryBrowserItemView::Pool>(), *inventory,
                         world.processors.list(), world.bus, animals});
        // Lets the harness advance once with both browsers constructed, before the strip is asked
        // for its first refresh.
        harness.Step();
        strip->RefreshList();
    }

    // Creates the smallest object that fills the cell's references: the button and background
    // share the root, and the images, count text and lock are its children.
    static void BuildCell(Engine::GameObject& root)
    {
        auto& cell = root.AddComponent<Views::AccessoryBrowserItemView>();
        cell.PreviewButton = root.AddComponent<Engine::UI::Button>();
        cell.Background = root.AddComponent<Engine::UI::Image>();
        cell.HatImage = root.CreateChild("Hat").AddComponent<Engine::UI::Image>();
        cell.ShadowImage = root.CreateChild("Shadow").AddComponent<Engine::UI::Image>();
        cell.CountBG = root.CreateChild("CountBG").AddComponent<Engine::UI::Image>();
        cell.CountLabel = root.CreateChild("Count").AddComponent<Engine::UI::Text>();
        cell.LockImage = root.CreateChild("Lock");
    }

    // The id must have a record in the game data, because the lookup result is dereferenced
    // without a check.
    const Data::AccessoryData& Accessory(AccessoryId id) const { return *world.gameData.GetAccessoryData(id); }
    // Returns the first cell showing this accessory, or null when the list doesn't show it, for
    // instance because it is filtered out. Each listed cell must already have its data.
    Views::AccessoryBrowserItemView* CellOf(AccessoryId id) const
    {
        for (Views::AccessoryBrowserItemView* cell : list->items())
            if (cell->Data()->Id == id)
                return cell;
        return nullptr;
    }
    // Keeps the order of the list's items, so a test can check sorting and filtering with one
    // comparison.
    std::vector<AccessoryId> Listed() const
    {
        std::vector<AccessoryId> ids;
        for (Views::AccessoryBrowserItemView* cell : list->items())
            ids.push_back(cell->Data()->Id);
        return ids;
    }
    // Writes to the settings without going through the command, so nothing is charged or
    // announced. An earlier accessory for the same world and index is replaced.
    void Wear(Game::WorldId world_, int index, AccessoryId id) { world.saves.settings.AccessoriesActive[{world_, index}] = id; }
    // Reads the label that matters: the cost text while the button holds a cost, otherwise its
    // plain label such as "Apply" or "Remove".
    std::string ButtonText() const
    {
        return buy->cost() ? buy->CostLabel->text() : buy->ButtonLabel->text();
    }

    AccessoryWorld world;
    Data::AnimalSet animals;
    Kestrix::Testing::NoDynamicLinks links;
    Engine::Testing::FakeSocialSdk socialSdk;
    Kestrix::Analytics::FacebookWrapper social{*settings, world.analytics, links, socialSdk};
    Game::CurrencyTracker wallet{world.analytics, world.saves, world.bus};
    RecordingGemStore gemStore;
    RecordingConfirmation confirmation;
    Tweens::TweenSystem tweens{harness.runtime()};
    Engine::EventSystem input{harness.runtime()};
    Di::Container cells;
    // Borrowed from the world and null until Open has run, like the three view pointers below,
    // which belong to their game objects.
    AccessoryInventory* inventory = nullptr;
    // Optional because its constructor needs the inventory, which doesn't exist until Open builds
    // it.
    std::optional<ApplyAccessoryCommand> command;
    Views::AnimalBrowserView* strip = nullptr;
    Views::AccessoryBrowserView* list = nullptr;
    Kestrix::Views::BuyButtonView* buy = nullptr;
};

} // namespace Zoravel::Accessories::Testing
