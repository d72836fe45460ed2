/*
 * Declares the view for a single pack cell, which a pack screen creates through the nested factory
 * and then places in its own list.
 */
#pragma once

#include "monetisation/packs/IPackView.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Views
{

// One content cell of a pack screen.
class StarterPackItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlNewStarterPackItem";
    // The cell passed to Create is what Construct receives; the empty Deps list below injects
    // nothing besides.
    struct Factory final : Di::Factory<StarterPackItemView, Packs::PackCell>
    {
    };

    using InjectConstruct = Di::Deps<>;
    void Construct(Packs::PackCell cell);

    // Set by the template.
    Engine::Ref<Engine::UI::Text> Title;
    Engine::Ref<Engine::UI::Image> ItemIcon;

    static void BuildTemplate(Engine::GameObject& root);
};

} // namespace Kestrix::Views
