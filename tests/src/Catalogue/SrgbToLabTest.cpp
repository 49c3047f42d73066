// The colour science of the nearest-colour search against published figures.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include "src/Catalogue/SrgbToLab.hpp"

namespace {

using vinra::CieLab;

struct DifferencePair {
    int pair;
    CieLab first, second;
    double deltaE;  // to four decimals, as published
};

// G. Sharma, W. Wu, E. N. Dalal, "The CIEDE2000 color-difference formula:
// implementation notes, supplementary test data, and mathematical observations",
// Color Research and Application 30 (2005), Table 1: the 34 pairs, kL = kC = kH = 1.
const DifferencePair sharmaTable[] = {
    {1, {50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {2, {50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {3, {50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {4, {50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {5, {50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {6, {50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {7, {50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {8, {50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {9, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {10, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {11, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {12, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {13, {50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {14, {50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {15, {50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {16, {50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {17, {50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {18, {50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {19, {50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {20, {50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {21, {50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {22, {50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {23, {50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {24, {50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {25, {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {26, {63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {27, {61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {28, {35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {29, {22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {30, {36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {31, {90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {32, {90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {33, {6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {34, {2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

double RoundedToFourDecimals(double value) { return std::round(value * 1e4) / 1e4; }

TEST(DeltaE2000Test, MeetsTheSharmaWuDalalTable) {
    ASSERT_EQ(std::size(sharmaTable), 34u);
    for (const DifferencePair& row : sharmaTable) {
        SCOPED_TRACE("pair " + std::to_string(row.pair));
        // Published to four decimals: the difference rounded to four decimals.
        EXPECT_DOUBLE_EQ(RoundedToFourDecimals(vinra::DeltaE2000(row.first, row.second)), row.deltaE);
        // The formula is symmetric; the table's pairs 7 and 8 show it for one pair.
        EXPECT_DOUBLE_EQ(RoundedToFourDecimals(vinra::DeltaE2000(row.second, row.first)), row.deltaE);
    }
}

TEST(DeltaE2000Test, IsZeroForTheSameColour) {
    for (const DifferencePair& row : sharmaTable) EXPECT_EQ(vinra::DeltaE2000(row.first, row.first), 0.0);
}

struct SrgbValue {
    const char* name;
    int red, green, blue;
    CieLab lab;  // D65, two observers' degrees 2, to two decimals as tables give them
};

// sRGB (IEC 61966-2-1) colours in CIELAB under D65, as the common conversion tables
// list them.
const SrgbValue srgbTable[] = {
    {"white", 255, 255, 255, {100.00, 0.00, 0.00}},   {"black", 0, 0, 0, {0.00, 0.00, 0.00}},
    {"grey 128", 128, 128, 128, {53.59, 0.00, 0.00}}, {"red", 255, 0, 0, {53.24, 80.09, 67.20}},
    {"green", 0, 255, 0, {87.73, -86.18, 83.18}},     {"blue", 0, 0, 255, {32.30, 79.19, -107.86}},
    {"yellow", 255, 255, 0, {97.14, -21.55, 94.48}},  {"cyan", 0, 255, 255, {91.11, -48.09, -14.13}},
    {"magenta", 255, 0, 255, {60.32, 98.24, -60.83}},
};

TEST(SrgbToLabTest, GivesThePublishedD65Values) {
    const vinra::SrgbToLab convert;
    for (const SrgbValue& row : srgbTable) {
        SCOPED_TRACE(row.name);
        const CieLab lab = convert.Convert(row.red / 255.0, row.green / 255.0, row.blue / 255.0);
        // Tables round to two decimals and differ among themselves in the last one,
        // by the precision of the sRGB matrix they use.
        EXPECT_NEAR(lab.l, row.lab.l, 0.02);
        EXPECT_NEAR(lab.a, row.lab.a, 0.02);
        EXPECT_NEAR(lab.b, row.lab.b, 0.02);
    }
}

}  // namespace
