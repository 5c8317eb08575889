/*
 * Checks the flag parsers and the random generator. Configuration flags accept only the exact text
 * "true", other flags go by the first character, and a seeded generator repeats a fixed sequence.
 */
#include <gtest/gtest.h>

#include "ZEP/Flags.h"
#include "ZEP/Random.h"

using namespace ZEP;

TEST(Flags, ConfigurationFlagsAreTrueOnlyForTheExactText) {
  EXPECT_TRUE(ParseConfigFlag("true"));
  for (const char* text : {"True", "TRUE", "1", "yes", " true", "true ", ""})
    EXPECT_FALSE(ParseConfigFlag(text)) << text;
}

TEST(Flags, OtherFlagsLookAtTheFirstCharacter) {
  for (const char* text : {"1", "T", "true", "t", "Yes", "y", "1abc"}) EXPECT_TRUE(ParseFlag(text)) << text;
  for (const char* text : {"0", "false", "n", "", " 1", "2"}) EXPECT_FALSE(ParseFlag(text)) << text;
  EXPECT_FALSE(ParseFlag(static_cast<const char*>(nullptr)));
}

TEST(Random, ClassicSequenceInTheFifteenBitRange) {
  SeedRandom(1);
  // Seed 1 must give 41, 18467, 6334 in that order; any change to the generator's formula shows up
  // here first.
  EXPECT_EQ(Random(), 41);
  EXPECT_EQ(Random(), 18467);
  EXPECT_EQ(Random(), 6334);
  SeedRandom(12345);
  for (int i = 0; i < 1000; ++i) {
    int value = Random();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, RandomMax);
  }
}
