/*
 * Checks the parsing of store scripts and catalogues on short JSON texts, without files or a
 * running store. Good texts are compared with the values they should give, and bad ones must throw
 * StoreScriptError. For scripts the start of the message is checked too, since that is where the
 * failing place is named. The catalogue test also covers the choice of a storefront and its
 * fallbacks.
 */
#include "platform/services/store/StoreScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Services
{
namespace
{

TEST(StoreScript, UnscriptedStartsAFrameLaterAndGrantsEverything)
{
    const StoreScript script = StoreScript::Parse("{}");
    // Ties the parser to the struct's defaults: an empty object must change nothing, including the
    // single grant in the list of purchases.
    EXPECT_EQ(script, StoreScript{});
    EXPECT_EQ(script.initFrames, 1);
    EXPECT_FALSE(script.initFailure);
    ASSERT_EQ(script.purchases.size(), 1u);
    EXPECT_TRUE(script.purchases[0].granted);
}

TEST(StoreScript, ReadsStartAndPurchaseOutcomes)
{
    // Mixes the short and the long form of an outcome in one list, to show that entries can differ
    // and that their order is kept.
    const StoreScript script = StoreScript::Parse(R"({"initFrames": 3, "init": {"outcome": "fail", "reason": "AppNotKnown"},
        "purchaseFrames": 5, "purchases": ["grant", "cancel", {"outcome": "decline", "message": "Card refused"}, "unavailable"]})");
    EXPECT_EQ(script.initFrames, 3);
    EXPECT_EQ(script.initFailure, StoreInitFailureReason::AppNotKnown);
    EXPECT_EQ(script.purchaseFrames, 5);
    ASSERT_EQ(script.purchases.size(), 4u);
    EXPECT_TRUE(script.purchases[0].granted);
    EXPECT_EQ(script.purchases[1].code, StoreErrorCode::PaymentCancelled);
    EXPECT_EQ(script.purchases[1].reason, StorePurchaseFailureReason::UserCancelled);
    EXPECT_EQ(script.purchases[2].code, StoreErrorCode::PaymentDeclined);
    // The scripted text replaces the default message, while the code checked above still comes
    // from "decline".
    EXPECT_EQ(script.purchases[2].message, "Card refused");
    EXPECT_EQ(script.purchases[3].code, StoreErrorCode::ProductUnavailable);
    EXPECT_EQ(StoreScript::Parse(R"({"init": {"outcome": "fail"}})").initFailure,
              StoreInitFailureReason::PurchasingUnavailable);
}

TEST(StoreScript, NamesWhatDoesNotFit)
{
    struct Case
    {
        const char* json;
        const char* where;
    };
    // The first two cases fail at different stages: "[" is not JSON at all, while "[]" parses but
    // is not an object. Zero frames falls below the minimum of 1, and "2" is a text where a number
    // is needed. StartsWith pins the place and leaves the rest of the wording free to change.
    for (const Case& c : {Case{"[", "the store script: is not JSON"}, Case{"[]", "the store script: needs an object"},
                          Case{R"({"initFrames": 0})", "initFrames"}, Case{R"({"initFrames": "2"})", "initFrames"},
                          Case{R"({"purchases": []})", "purchases"}, Case{R"({"purchases": ["refund"]})", "purchases[0]"},
                          Case{R"({"purchases": [{"outcome": "grant", "message": "x"}]})", "purchases[0].message"},
                          Case{R"({"init": {"outcome": "fail", "reason": "Sunspots"}})", "init.reason"},
                          Case{R"({"init": "maybe"})", "init"}, Case{R"({"frames": 1})", "the store script: unknown member"}})
        EXPECT_THAT([&] { StoreScript::Parse(c.json); },
                    ::testing::ThrowsMessage<StoreScriptError>(::testing::StartsWith(c.where)))
            << c.json;
}

TEST(StoreCatalogue, ReadsProductsAndPicksTheStorefront)
{
    // The values are written in both accepted ways, as the text "4.99" and as the number 4.99.
    // "Old" has only a French entry, which leaves the last fallback as its one way to a title.
    const StoreCatalogue catalogue = StoreCatalogue::Parse(R"({"products": [
        {"key": "NoAds", "type": "NonConsumable", "storefronts": {
            "en": {"title": "No Ads", "price": "$4.99", "value": "4.99", "currency": "USD"},
            "de": {"title": "Keine Werbung", "price": "4,99 €", "value": 4.99, "currency": "EUR"}}},
        {"key": "Old", "available": false, "storefronts": {"fr": {"title": "Vieux", "value": "1"}}}]})");
    ASSERT_EQ(catalogue.products.size(), 2u);
    const StoreCatalogue::Product& noAds = *catalogue.Find("NoAds");
    EXPECT_EQ(noAds.type, StoreProductType::NonConsumable);
    EXPECT_EQ(StorefrontFor(noAds, "de")->title, "Keine Werbung");
    // Here the value was a JSON number; it must equal the decimal parsed from text exactly, with
    // no rounding error.
    EXPECT_EQ(StorefrontFor(noAds, "de")->value, *Engine::Decimal::Parse("4.99"));
    EXPECT_EQ(StorefrontFor(noAds, "th")->title, "No Ads") << "English when the language has no storefront";
    EXPECT_EQ(StorefrontFor(*catalogue.Find("Old"), "de")->title, "Vieux") << "else the first";
    EXPECT_FALSE(catalogue.Find("Old")->available);

    // In order: a key used twice, a product without a key, a negative price, a decimal comma, and
    // a type the enum does not know.
    for (const char* bad : {R"({"products": [{"key": "A"}, {"key": "A"}]})", R"({"products": [{}]})",
                            R"({"products": [{"key": "A", "storefronts": {"en": {"value": "-1"}}}]})",
                            R"({"products": [{"key": "A", "storefronts": {"en": {"value": "4,99"}}}]})",
                            R"({"products": [{"key": "A", "type": "Rental"}]})"})
        EXPECT_THROW(StoreCatalogue::Parse(bad), StoreScriptError) << bad;
}

} // namespace
} // namespace Services
