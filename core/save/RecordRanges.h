#pragma once

namespace Kestrix::SaveData
{

class IPlayerData;
class IPlayerSettings;

// Keeps a loaded player record within the values the game can work with: a balance that is not
// finite, or a count, level or balance below its least value, reads as the record's default for
// that member (an entry of a map or list is left out), each with one warning; a current world
// outside the world set reads as the default world. Slot contents are left to the board, which
// fits them to the world's animals.
void KeepInRange(IPlayerData& record);
void KeepInRange(IPlayerSettings& record);

} // namespace Kestrix::SaveData
