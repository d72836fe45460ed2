/*
 * Looks up the grid template name and the animal set path for a world's board. The table is built
 * on the first call and doesn't change afterwards, and a world with no row gives an empty
 * optional, so a caller has to test the result before using it.
 */
#include "board/grid/WorldBoards.h"

#include <map>

namespace Zoravel::Game
{

std::optional<WorldBoardAssets> BoardAssetsOf(WorldId worldId)
{
    // The rows hold views of string literals, which live as long as the program, so a returned
    // entry stays valid; a view of a temporary string would dangle. The names are written out
    // because they don't follow from the ids: EventArtsCrafts uses "EventCrafty2020-Grid". Keep
    // one row per id, since a map built from a list ignores a second row with the same key without
    // any error.
    static const std::map<WorldId, WorldBoardAssets> boards = {
        {WorldId::World1, {"World1Grid", "Assets/Data/Animals/AnimalSets/DayAnimalSet.asset"}},
        {WorldId::World2, {"World2Grid", "Assets/Data/Animals/AnimalSets/NightAnimalSet.asset"}},
        {WorldId::World3, {"World3Grid", "Assets/Data/Animals/AnimalSets/WaterAnimalSet.asset"}},
        {WorldId::World4, {"World4Grid", "Assets/Data/Animals/AnimalSets/DinoAnimalSet.asset"}},
        {WorldId::World5HousePets,
         {"World5HousePetsGrid", "Assets/Data/Animals/AnimalSets/HousePetsAnimalSet.asset"}},
        {WorldId::EventStPats,
         {"EventStPattys2020-Grid", "Assets/Events/EventStPattys2020/EventStPattys2020 AnimalSet.asset"}},
        {WorldId::EventSpring,
         {"EventSpring2020-Grid", "Assets/Events/EventSpring2020/EventSpring2020 AnimalSet.asset"}},
        {WorldId::EventArtsCrafts,
         {"EventCrafty2020-Grid", "Assets/Events/EventCrafty2020/EventCrafty2020 AnimalSet.asset"}},
        {WorldId::EventSummer,
         {"EventSummer2020-Grid", "Assets/Events/EventSummer2020/EventSummer2020 AnimalSet.asset"}},
        {WorldId::EventHalloween,
         {"EventHalloween2020-Grid", "Assets/Events/EventHalloween2020/EventHalloween2020 AnimalSet.asset"}},
        {WorldId::EventHoliday2020,
         {"EventHoliday2020-Grid", "Assets/Events/EventHoliday2020/EventHoliday2020 AnimalSet.asset"}},
        {WorldId::EventFantasy2021,
         {"EventFantasy-Grid", "Assets/Events/EventFantasy/EventFantasy AnimalSet.asset"}},
        {WorldId::EventSweet2021, {"EventSweet-Grid", "Assets/Events/EventSweet/EventSweet AnimalSet.asset"}},
        {WorldId::EventBlooming2021,
         {"EventBlooming-Grid", "Assets/Events/EventBlooming/EventBlooming AnimalSet.asset"}},
        {WorldId::EventMythic2021,
         {"EventMythic-Grid", "Assets/Events/EventMythic/EventMythic AnimalSet.asset"}},
        {WorldId::EventGlowing2021,
         {"EventGlowing2021-Grid", "Assets/Events/EventGlowing2021/EventGlowing2021 AnimalSet.asset"}},
        {WorldId::EventArtsCrafts2021,
         {"EventArtsCrafts2021-Grid",
          "Assets/Events/EventArtsCrafts2021/EventArtsCrafts2021 AnimalSet.asset"}},
        {WorldId::EventHalloween2021,
         {"EventHalloween2021-Grid", "Assets/Events/EventHalloween2021/EventHalloween2021 AnimalSet.asset"}},
        {WorldId::EventHoliday2021,
         {"EventHoliday2021-Grid", "Assets/Events/EventHoliday2021/EventHoliday2021 AnimalSet.asset"}},
    };
    const auto found = boards.find(worldId);
    // The end iterator must not be dereferenced, so an id with no row leaves here.
    if (found == boards.end())
        return std::nullopt;
    // Copies two views, not the text they point to.
    return found->second;
}

} // namespace Zoravel::Game
