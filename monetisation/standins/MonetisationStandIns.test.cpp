/*
 * Walks one dialog through three offers in a row: gems granted, hearts granted, then hearts closed
 * without a claim. The recorder keeps each celebration in order, so the checks read them back by
 * index.
 */
#include "board/celebrations/RecordingCelebrations.test.h"
#include "board/economy/FreeCurrencyOffer.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "monetisation/standins/FreeCurrencyViewStandIn.h"

#include <gtest/gtest.h>

namespace Zoravel::Views::StandIns
{
namespace
{

// The stand-in dialog celebrates a granted award as the dialog will: the title of its currency,
// gems as a whole number, hearts in the short form.
TEST(MonetisationStandIns, TheFreeCurrencyDialogCelebratesTheGrantedAward)
{
    // The formatter takes its thousands suffix from these texts as well, so without THOUSAND_SHORT
    // the "6K" check below would have no K to find.
    Kestrix::Localization::Tests::FakeTextProvider texts(
        {{"FREE_GEMS_TITLE", "Free gems!"}, {"FREE_HEARTS_TITLE", "Free hearts!"}, {"THOUSAND_SHORT", "K"}});
    Kestrix::Util::NumberFormatter formatter(texts);
    Commands::Tests::RecordingCelebrations celebrations;
    FreeCurrencyViewStandIn view(celebrations, texts, formatter);
    auto link = std::make_shared<Game::FreeCurrencyOffer::Link>();

    view.Show(std::make_shared<Game::FreeCurrencyOffer>(Game::FreeCurrencyType::Gems, 3.0f, link));
    EXPECT_TRUE(view.IsShowing());
    view.AwardGranted();
    EXPECT_FALSE(view.IsShowing());
    // The same view is used again, which also shows that a granted award leaves it ready for the
    // next offer.
    view.Show(std::make_shared<Game::FreeCurrencyOffer>(Game::FreeCurrencyType::Hearts, 6000.0f, link));
    view.AwardGranted();
    ASSERT_EQ(celebrations.shown().size(), 2u);
    EXPECT_EQ(celebrations.shown()[0].title, "Free gems!");
    EXPECT_EQ(celebrations.shown()[0].description, "3");
    EXPECT_EQ(celebrations.shown()[0].icon, "icon_gem");
    EXPECT_EQ(celebrations.shown()[1].title, "Free hearts!");
    EXPECT_EQ(celebrations.shown()[1].description, "6K");

    view.Show(std::make_shared<Game::FreeCurrencyOffer>(Game::FreeCurrencyType::Hearts, 1.0f, link));
    view.Close();
    EXPECT_FALSE(view.IsShowing());
    // Close has already taken the offer, so this late award finds none and the count stays at the
    // two earlier celebrations.
    view.AwardGranted();
    EXPECT_EQ(celebrations.shown().size(), 2u) << "nothing to celebrate once closed";
}

} // namespace
} // namespace Zoravel::Views::StandIns
