/*
 * Attaches an awarder to the prizes of its type when it is made and detaches it when it goes,
 * using one shared walk over the bonus settings and the calendar days.
 */
#include "progression/daily/DailyBonusAwarder.h"

#include "core/data/DailyBonusSettings.h"
#include "core/data/GameData.h"

namespace Kestrix::Util::DailyBonus
{

template <class Visit>
void DailyBonusAwarder::ForEachPrize(Visit visit) const
{
    for (const Data::DailyBonusData& bonus : prizes_.bonusSettings.bonuses)
        visit(bonus);
    for (const Zoravel::Data::CalendarDay& day : prizes_.gameData.CalendarItems)
        visit(day.Award.AwardData);
}

DailyBonusAwarder::DailyBonusAwarder(Data::DailyBonusType type, Prizes prizes) : type_(type), prizes_(prizes)
{
    // If two awarders share a type, the later one replaces the earlier on each prize, which is why
    // the destructor compares before clearing.
    ForEachPrize(
        [this](const Data::DailyBonusData& bonus)
        {
            if (bonus.bonusType == type_)
                bonus.SetAwarder(this);
        });
}

DailyBonusAwarder::~DailyBonusAwarder()
{
    // The next scene's awarder of the type may have registered already: only this one's go.
    ForEachPrize(
        [this](const Data::DailyBonusData& bonus)
        {
            if (bonus.Awarder() == this)
                bonus.SetAwarder(nullptr);
        });
}

} // namespace Kestrix::Util::DailyBonus
