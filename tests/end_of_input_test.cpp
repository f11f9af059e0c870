// Input that ends before the twentieth line is complete: the notice alone.
#include "run_program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string lines(int count, const std::string &line = "5\n")
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += line;
    return text;
}

struct EndCase {
    const char *name;
    std::string input;
};

class EndOfInput : public testing::TestWithParam<EndCase> {};

TEST_P(EndOfInput, WritesTheNoticeAndNoValue)
{
    const Outcome result = run_echo20({.input = GetParam().input});
    EXPECT_EQ(result.out, notice_line);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.ending(), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(
    Early, EndOfInput,
    testing::Values(EndCase{"EmptyInput", ""}, EndCase{"FiveLines", lines(5)},
                    EndCase{"NineteenLines", lines(19)},
                    EndCase{"TwentiethLineWithoutNewline", lines(19) + "20"},
                    EndCase{"TwentiethLineBlankWithoutNewline", lines(19) + " "},
                    EndCase{"OneCharacterWithoutNewline", "7"},
                    EndCase{"LoneMinusAtEnd", lines(3) + "-"},
                    // An unexpected character is only reported once its field
                    // is complete; here the input ends first.
                    EndCase{"UnexpectedCharacterAtVeryEnd", "a"},
                    EndCase{"UnexpectedCharacterAtEndOfLaterLine", lines(4) + "\t"}),
    [](const testing::TestParamInfo<EndCase> &info) { return info.param.name; });

TEST(EndOfInput, EmptyInputFromDevNull)
{
    const Outcome result = run_echo20({.input_path = "/dev/null"});
    EXPECT_EQ(result.out, notice_line);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.ending(), "exit 0");
}

} // namespace
