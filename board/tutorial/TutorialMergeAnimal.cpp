/*
 * Puts the picture of the animal at index 0 of the injected set on the Image beside this
 * behaviour, once, when Start runs; Construct has to come before that.
 */
#include "board/tutorial/TutorialMergeAnimal.h"

#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "platform/di/Container.h"
#include "platform//render/Sprite.h"
#include "platform/ui/Image.h"

#include <memory>

namespace Zoravel::Tutorial
{

void TutorialMergeAnimal::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

namespace
{
// Animal art as the store and the journal draw it.
constexpr Engine::Vector2 AnimalArtSize{128.0f, 128.0f};
} // namespace

void TutorialMergeAnimal::Start()
{
    auto* image = GetComponent<Engine::UI::Image>();
    // An empty set, a missing Image or a Start ahead of Construct leaves the image as it was.
    if (image == nullptr || !services_ || services_->animals.Size() < 1)
        return;
    image->SetSprite(std::make_shared<const Engine::Sprite>(services_->animals.GetAnimal(0).Sprite, AnimalArtSize));
}

} // namespace Zoravel::Tutorial
