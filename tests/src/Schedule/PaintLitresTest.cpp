// The litres a painted area needs and the cans bought for them; the product
// attributes they come from, as the loader reads them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/Catalogue/PaintQuantities.hpp"
#include "src/Schedule/PaintLitres.hpp"
#include "tests/support/CatalogueFixture.hpp"

namespace {

using vinra::CansToBuy;
using vinra::LitresNeeded;

TEST(PaintLitresTest, WorkedCaseOfAnOrder) {
    // 33.4 m² at 10 m²/l and 2 coats need 6.68 l; with the usual 10 % waste 7.348 l,
    // bought as two 4 l cans when the cans hold 1 and 4 l.
    EXPECT_NEAR(LitresNeeded(33.4, 10, 2, 0), 6.68, 1e-9);
    const double litres = LitresNeeded(33.4, 10, 2, vinra::defaultWaste);
    EXPECT_NEAR(litres, 7.348, 1e-9);
    const vinra::Purchase purchase = CansToBuy(litres, {1, 4});
    ASSERT_EQ(purchase.cans.size(), 1u);
    EXPECT_DOUBLE_EQ(purchase.cans[0].size, 4);
    EXPECT_EQ(purchase.cans[0].count, 2u);
    EXPECT_DOUBLE_EQ(purchase.litres, 8);
    EXPECT_EQ(purchase.count, 2u);
}

struct CansCase {
    const char* name;
    double litres;
    std::vector<double> sizes;
    double bought;  // litres in the cans
    unsigned cans;  // how many
};

class CansTest : public ::testing::TestWithParam<CansCase> {};

TEST_P(CansTest, FewestLitresThenFewestCans) {
    const CansCase& c = GetParam();
    const vinra::Purchase purchase = CansToBuy(c.litres, c.sizes);
    EXPECT_NEAR(purchase.litres, c.bought, 1e-9);
    EXPECT_EQ(purchase.count, c.cans);
    double sum = 0;
    unsigned count = 0;
    for (std::size_t i = 0; i < purchase.cans.size(); ++i) {
        sum += purchase.cans[i].size * purchase.cans[i].count;
        count += purchase.cans[i].count;
        if (i > 0) EXPECT_GT(purchase.cans[i - 1].size, purchase.cans[i].size) << "largest first";
    }
    EXPECT_NEAR(sum, purchase.litres, 1e-9);
    EXPECT_EQ(count, purchase.count);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CansTest,
    ::testing::Values(
        // 6.68 l fits in 7 l as 4 + 1 + 1 + 1, fewer litres than two 4 l cans.
        CansCase{"FewerLitresBeforeFewerCans", 6.68, {1, 4}, 7, 4},
        CansCase{"ExactFit", 8, {1, 4}, 8, 2},
        // 5.4 l: two 2.7 l cans hold it exactly.
        CansCase{"SizesWithDecimals", 5.4, {0.68, 2.7, 10}, 5.4, 2},
        // 3 l: 2.7 + 0.68 = 3.38 l beats 5 x 0.68 = 3.4 l and 2 x 2.7 = 5.4 l.
        CansCase{"MixOfSizes", 3, {0.68, 2.7, 10}, 3.38, 2},
        CansCase{"SizesInAnyOrder", 3, {10, 0.68, 2.7}, 3.38, 2},
        CansCase{"SizeGivenTwice", 8, {4, 4, 1}, 8, 2},
        // A large order is mostly the largest cans, and still exact: 998 x 10 + 5 x 2.7 + 10 x 0.68.
        CansCase{"LargeOrder", 10000.3, {0.68, 2.7, 10}, 10000.3, 1013},
        CansCase{"NothingNeeded", 0, {1, 4}, 0, 0},
        CansCase{"NoSizes", 5, {}, 0, 0},
        CansCase{"SizesUnderACentilitre", 5, {0.001}, 0, 0}),
    [](const ::testing::TestParamInfo<CansCase>& info) { return std::string(info.param.name); });

struct QuantityTextCase {
    const char* name;
    const char* text;
    std::optional<double> spread;
    std::optional<unsigned> coats;
    std::optional<std::vector<double>> packs;
};

class QuantityTextTest : public ::testing::TestWithParam<QuantityTextCase> {};

TEST_P(QuantityTextTest, ReadsOnlyPlainValuesWithinTheLimits) {
    const QuantityTextCase& c = GetParam();
    EXPECT_EQ(vinra::ParseSpread(c.text), c.spread);
    EXPECT_EQ(vinra::ParseCoats(c.text), c.coats);
    EXPECT_EQ(vinra::ParsePacks(c.text), c.packs);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuantityTextTest,
    ::testing::Values(QuantityTextCase{"Whole", "2", 2.0, 2u, std::vector<double>{2}},
                      QuantityTextCase{"Decimal", "10.5", 10.5, std::nullopt, std::vector<double>{10.5}},
                      QuantityTextCase{"CanSizes", "0.68 2.7  10", std::nullopt, std::nullopt,
                                       std::vector<double>{0.68, 2.7, 10}},
                      QuantityTextCase{"Empty", "", std::nullopt, std::nullopt, std::nullopt},
                      QuantityTextCase{"Zero", "0", std::nullopt, std::nullopt, std::nullopt},
                      QuantityTextCase{"Negative", "-8", std::nullopt, std::nullopt, std::nullopt},
                      QuantityTextCase{"DecimalComma", "8,5", std::nullopt, std::nullopt, std::nullopt},
                      QuantityTextCase{"Exponent", "1e1", std::nullopt, std::nullopt, std::nullopt},
                      QuantityTextCase{"NotANumber", "inf", std::nullopt, std::nullopt, std::nullopt},
                      QuantityTextCase{"Unit", "10 l", std::nullopt, std::nullopt, std::nullopt},
                      QuantityTextCase{"BeyondLimits", "1000.5", std::nullopt, std::nullopt, std::nullopt},
                      QuantityTextCase{"TenCoats", "10", 10.0, std::nullopt, std::vector<double>{10}}),
    [](const ::testing::TestParamInfo<QuantityTextCase>& info) { return std::string(info.param.name); });

// The product attributes as the loader reads them: a missing or bad one leaves the
// product without it (coats without a value of their own are 2), and the catalogue loads.
class ProductQuantitiesTest : public testing_support::HostFixture {
protected:
    std::shared_ptr<vinra::Product> LoadProduct(const std::string& attributes) {
        db = Load(R"(<Root><Localization><Localization id="P1" no="Innevegg"/></Localization>
          <Products><Product id="P1" icon="p1.png" )" +
                  attributes + R"(/></Products></Root>)");
        return db->FindProduct(u"P1");
    }
    std::unique_ptr<vinra::ProductDB> db;
};

TEST_F(ProductQuantitiesTest, ReadsSpreadCoatsAndPacks) {
    auto product = LoadProduct(R"(spread="10" coats="3" packs="0.68 2.7 10")");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->spread, 10.0);
    EXPECT_EQ(product->coats, 3u);
    EXPECT_EQ(product->packs, (std::vector<double>{0.68, 2.7, 10}));
    std::ostringstream printed;
    product->Print(printed);
    EXPECT_NE(printed.str().find("\tSpread: 10\n\tCoats: 3\n\tPacks: 0.68 2.7 10\n"), std::string::npos)
        << printed.str();
}

TEST_F(ProductQuantitiesTest, WithoutThemTwoCoatsAndNoLitres) {
    auto product = LoadProduct("");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->spread, std::nullopt);
    EXPECT_EQ(product->coats, 2u);
    EXPECT_TRUE(product->packs.empty());
}

TEST_F(ProductQuantitiesTest, BadValuesAreLeftUnusedAndTheCatalogueLoads) {
    auto product = LoadProduct(R"(spread="ti" coats="0" packs="1 x")");
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(db->IsLoaded());
    EXPECT_EQ(product->spread, std::nullopt);
    EXPECT_EQ(product->coats, std::nullopt) << "a bad coats value gives no litres rather than two coats";
    EXPECT_TRUE(product->packs.empty());
}

}  // namespace
