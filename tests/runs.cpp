/*
 * A single parameterised test body runs a case and checks its result.
 */
#include "runs.h"

void PrintTo(const RunCase &run_case, std::ostream *os)
{
    *os << run_case.name;
}

std::string run_case_name(const testing::TestParamInfo<RunCase> &info)
{
    // Gtest needs these unique, without spaces.
    return info.param.name;
}

TEST_P(Runs, WriteWhatTheyShouldAndEndAsTheyShould)
{
    const Outcome result = run_echo20(GetParam().run);
    // EXPECT lets later checks run after a mismatch.
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, GetParam().err);
    EXPECT_EQ(result.ending(), GetParam().ending);
}
