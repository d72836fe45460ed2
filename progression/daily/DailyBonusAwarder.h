#pragma once

#include "core/data/DailyBonusData.h"
#include "platform/render/Sprite.h"

#include <string>

namespace Kestrix::Data
{
struct DailyBonusSettings;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Data
{
class GameData;
}

namespace Kestrix::Util::DailyBonus
{

// Turns a daily prize of its type into an amount, a picture, a caption and the grant; the cards
// and the calendar never look at the type themselves. It registers itself on every prize of its
// type in the run-wide assets when it is made, and takes the registrations back when it goes with
// its scene, so that no prize points at a dead awarder.
class DailyBonusAwarder
{
public:
    // The assets whose prizes it serves.
    struct Prizes
    {
        const Data::DailyBonusSettings& bonusSettings;
        SaveData::ISaveManager& saveManager;
        const Zoravel::Data::GameData& gameData;
    };

    DailyBonusAwarder(const DailyBonusAwarder&) = delete;
    DailyBonusAwarder& operator=(const DailyBonusAwarder&) = delete;
    virtual ~DailyBonusAwarder();

    Data::DailyBonusType BonusType() const { return type_; }
    // The amount, for awarders with a numeric prize.
    virtual double CalculateAward(const Data::DailyBonusData& data) = 0;
    // Whether screens show the amount or the description.
    virtual bool AwardHasNumericalValue(const Data::DailyBonusData& data) = 0;
    // Gives the prize; true when given.
    virtual bool GrantAward(const Data::DailyBonusData& data) = 0;
    virtual Engine::SpritePtr AwardSprite(const Data::DailyBonusData& data) = 0;
    virtual std::string AwardDescription(const Data::DailyBonusData& data) = 0;
    // Forgets what was chosen for the cards on show; a new deal starts.
    virtual void Reset() {}

protected:
    DailyBonusAwarder(Data::DailyBonusType type, Prizes prizes);

    SaveData::ISaveManager& saveManager() const { return prizes_.saveManager; }

private:
    template <class Visit>
    void ForEachPrize(Visit visit) const;

    Data::DailyBonusType type_;
    Prizes prizes_;
};

} // namespace Kestrix::Util::DailyBonus
