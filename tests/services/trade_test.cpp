// The product catalogue (defaults, look-ups, authored lists from untrusted text) and the animated
// currency label.
#include <gtest/gtest.h>
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "services/trade/CurrencyRedraw.h"
#include "services/trade/Products.h"
#include "services/trade/TradeSignal.h"

using namespace Kestrel::Trade;

namespace {

TEST(Products, DefaultsPacksAndLookups) {
    Products p;
    EXPECT_TRUE(p.List.empty());
    EXPECT_EQ(p.DailyReward->Id, "daily_reward");
    EXPECT_EQ(p.AssetsVersion->Quantity, 1);
    ASSERT_EQ(p.CurrencyPacks.size(), 6u);
    // The packs are read by position, so their default order is part of what is checked here.
    EXPECT_EQ(p.CurrencyPacks[5]->Id, "com.coins.70000");
    EXPECT_DOUBLE_EQ(p.CurrencyPacks[5]->Price, 99.99);

    auto pack = p.FindCurrencyPack("com.coins.6000");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->Quantity, 6000);
    // Buyable goes by the identity of the object and not by its id, so a product must come from
    // this catalogue's own packs.
    EXPECT_TRUE(p.Buyable(pack));
    EXPECT_FALSE(p.Buyable(std::make_shared<Product>(*pack))) << "an equal copy is not one of the packs";
    EXPECT_FALSE(p.Buyable(nullptr));
    EXPECT_FALSE(p.FindCurrencyPack("COM.COINS.6000")) << "ids compare exactly";
    EXPECT_FALSE(p.Get("com.coins.6000")) << "Get searches List";

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // The static catalogue follows the same rule: Get looks in List, which holds neither a default
    // product nor a pack.
    EXPECT_FALSE(ProductsStatic::Get("daily_reward"));
    EXPECT_FALSE(ProductsStatic::Get("com.coins.400"));
    auto staticPack = ProductsStatic::FindCurrencyPack("com.coins.400");
    ASSERT_TRUE(staticPack);
    EXPECT_TRUE(ProductsStatic::Buyable(staticPack));
    // A pack from p is refused, because the static catalogue has pack objects of its own.
    EXPECT_FALSE(ProductsStatic::Buyable(pack));
#pragma GCC diagnostic pop
}

TEST(Products, AuthoredCatalogueFromText) {
    // Parsing lays the text over the defaults. Two entries with the same id are both kept, and a
    // left-out Quantity becomes 1.
    auto p = Products::Parse(R"({"List": [{"Id": "hint", "Price": 0.5, "Quantity": 3}, {"Id": "hint", "Price": 9}],
                                 "Currency": {"Id": "gems"}})");
    ASSERT_EQ(p.List.size(), 2u);
    EXPECT_EQ(p.Get("hint"), p.List[0]) << "the first match";
    EXPECT_EQ(p.List[1]->Quantity, 1);
    EXPECT_EQ(p.Currency->Id, "gems");
    EXPECT_EQ(p.CurrencyPacks.size(), 6u) << "what the text leaves out keeps its default";

    // A hundred opening brackets must end in the same exception as other bad text, not in deep
    // recursion.
    std::string deep(100, '[');
    // The cases run from text that isn't a JSON object, through wrong container types and missing,
    // empty or numeric ids, to bad prices and quantities. 3000000000 is above 2147483647, the
    // largest signed 32-bit value, and must be refused rather than wrapped. The last case holds a
    // byte that is invalid in UTF-8.
    const char* bad[] = {
        "", "nope", "[]", R"({"List": {}})", R"({"List": [{"Price": 1}]})", R"({"List": [{"Id": ""}]})",
        R"({"List": [{"Id": 5}]})", R"({"List": [{"Id": "a", "Price": -1}]})", R"({"List": [{"Id": "a", "Price": "1"}]})",
        R"({"List": [{"Id": "a", "Quantity": 1e30}]})", R"({"List": [{"Id": "a", "Quantity": 3000000000}]})",
        R"({"List": [{"Id": "a", "Quantity": -2}]})", R"({"CurrencyPacks": [7]})", "{\"List\": [{\"Id\": \"\xff\"}]}",
    };
    for (const char* text : bad) EXPECT_THROW(Products::Parse(text), std::invalid_argument) << text;
    EXPECT_THROW(Products::Parse(deep), std::invalid_argument);
}

// Keeps the current text and a history of changes. Setting the same text again adds nothing, so a
// tween that repeats one value for many frames leaves a single entry.
struct Label : UI::ILabel {
    std::string text;
    std::vector<std::string> shown;
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override {
        text = t;
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
};

struct RedrawWorld {
    // The scene and the tweens are built on this clock, so it has to be declared before them.
    Platform::Clock clock;
    Platform::Scene scene{clock};
    Platform::Tweens tweens{clock};
    Platform::SignalBus signals;
    std::shared_ptr<Label> label = std::make_shared<Label>();
    std::shared_ptr<UI::CurrencyRedraw> redraw;
    RedrawWorld() {
        // The signal is declared before the component is initialized and before anything is fired,
        // and Construct hands over the label, bus and tweens that Initialize relies on.
        signals.DeclareSignal<TradeSignal::UpdateCurrency>();
        redraw = scene.CreateObject("Balance")->AddComponent<UI::CurrencyRedraw>();
        redraw->Construct(label, signals, tweens);
        redraw->Initialize();
    }
    // Seconds until the label shows `text`, stepping 1/60 s (bounded).
    double RunUntilDone(double limit = 10) {
        // The loop ends when no tween is left, or at the limit; with nothing running it returns 0.
        // The clock moves before the tweens read it, so a 1.5 second count takes about 90 rounds.
        double t = 0;
        while (t < limit && tweens.Count() > 0) {
            clock.Advance(1.0f / 60);
            tweens.Advance();
            t += 1.0 / 60;
        }
        return t;
    }
};

TEST(CurrencyRedraw, CountsToTheNewBalanceWithASineEaseOut) {
    RedrawWorld w;
    w.signals.Fire(TradeSignal::UpdateCurrency{2500});
    const double took = w.RunUntilDone();
    EXPECT_NEAR(took, 1.5, 0.05);
    EXPECT_EQ(w.label->text, "2500");
    EXPECT_FLOAT_EQ(w.redraw->Balance(), 2500);
    // Ten or more different texts show that the label counts up instead of jumping, and give the
    // check at a third of the history something to index.
    ASSERT_GE(w.label->shown.size(), 10u);
    // Fast start: more than half the way within the first third of the time.
    EXPECT_GT(std::stoi(w.label->shown[w.label->shown.size() / 3]), 1250);

    w.redraw->_format = "Coins: {0}";
    // Clears the first count, so the history holds only what this refresh writes.
    w.label->shown.clear();
    w.redraw->Refresh(2500);
    EXPECT_NEAR(w.RunUntilDone(), 0.5, 0.05) << "the same value still runs half a second";
    EXPECT_EQ(w.label->shown, std::vector<std::string>{"Coins: 2500"});

    // A negative value separates rounding down from cutting off the fraction, which would give
    // -10.
    w.redraw->Refresh(-10.5f);
    w.RunUntilDone();
    EXPECT_EQ(w.label->text, "Coins: -11") << "rounded down";

    w.redraw->Dispose();
    // The signal itself stays declared, so firing it is still valid; it just must not start a
    // tween.
    w.signals.Fire(TradeSignal::UpdateCurrency{7});
    EXPECT_EQ(w.tweens.Count(), 0) << "no longer listening";
}

} // namespace
