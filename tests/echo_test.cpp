// Twenty lines in: the echo line, the empty line after it, and the value
// that each kind of two-column field gives.
#include "harness.h"
#include "launch.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// The echo as a user sees it: a blank, then twenty right-aligned
// three-column fields, then an empty line.
std::string echo_of(const std::array<int, 20> &values)
{
    std::string line = " ";
    for (int value : values) {
        char field[8];
        std::snprintf(field, sizeof field, "%3d", value);
        line += field;
    }
    return line + "\n\n";
}

std::string extreme_values()
{
    std::string input;
    for (int k = 0; k < 20; ++k)
        input += k % 3 == 0 ? "-9\n" : k % 3 == 1 ? "0\n" : "99\n";
    return input;
}

INSTANTIATE_TEST_SUITE_P(
    Echo, Runs,
    testing::Values(RunCase{"TwentyLinesGiveOneLineOfFieldsAndAnEmptyLine",
                            {.input = Piped{numbered_lines(20)}},
                            "   1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20\n\n",
                            "",
                            exit_zero},
                    RunCase{"ExtremeValuesFitTheirFields",
                            {.input = Piped{extreme_values()}},
                            "  -9  0 99 -9  0 99 -9  0 99 -9  0 99 -9  0 99 -9  0 99 -9  0\n\n",
                            "",
                            exit_zero}),
    case_name<RunCase>);

struct FieldCase {
    const char *name;
    std::string line; // the first input line, with its newline
    int value;
};

void PrintTo(const FieldCase &field_case, std::ostream *os)
{
    *os << field_case.name;
}

class Field : public testing::TestWithParam<FieldCase> {};

// The case line goes first and the lines 2 to 20 follow it: a field that
// took more or less than its own line would shift every later value.
TEST_P(Field, GivesItsValueAndLeavesTheNextLinesInPlace)
{
    std::string input = GetParam().line;
    std::array<int, 20> expected{GetParam().value};
    for (int value = 2; value <= 20; ++value) {
        input += std::to_string(value) + "\n";
        expected[static_cast<size_t>(value - 1)] = value;
    }
    const Outcome result = run_echo20({.input = Piped{input}});
    EXPECT_EQ(result.out, echo_of(expected));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.ending, exit_zero);
}

INSTANTIATE_TEST_SUITE_P(
    TwoColumns, Field,
    testing::Values(FieldCase{"OneDigit", "7\n", 7}, FieldCase{"TwoDigits", "42\n", 42},
                    FieldCase{"ThirdColumnIgnored", "123\n", 12},
                    FieldCase{"BlankInSecondColumn", "1 2\n", 1},
                    FieldCase{"LeadingBlank", " 7\n", 7}, FieldCase{"TrailingBlank", "7 \n", 7},
                    FieldCase{"TwoLeadingBlanks", "  7\n", 0}, FieldCase{"EmptyLine", "\n", 0},
                    FieldCase{"TwoBlanks", "  \n", 0}, FieldCase{"Plus", "+5\n", 5},
                    FieldCase{"Minus", "-5\n", -5}, FieldCase{"LoneMinus", "-\n", 0},
                    FieldCase{"MinusZero", "-0\n", 0}, FieldCase{"BlankThenMinus", " -5\n", 0},
                    FieldCase{"MinusThenBlank", "- 5\n", 0}, FieldCase{"DigitThenComma", "5,\n", 5},
                    FieldCase{"LoneComma", ",\n", 0}, FieldCase{"CommaBeforeDigit", ",7\n", 0},
                    FieldCase{"RestOfLineNeverParsed", "12ab\t\r\x80,--\n", 12}),
    case_name<FieldCase>);

// Standard output a regular file opened for reading and writing, as by the
// shell's 1<>file, that already holds more than the program writes: libf2c
// ends the file where the output ends, as a Fortran sequential file ends
// after its last record.
struct ReadWriteCase {
    const char *name;
    std::string input;
    std::string output;
};

void PrintTo(const ReadWriteCase &read_write_case, std::ostream *os)
{
    *os << read_write_case.name;
}

class ReadWriteOutput : public testing::TestWithParam<ReadWriteCase> {
  protected:
    void SetUp() override
    {
        close(make_temporary_file("echo20-output", path_));
        std::ofstream(path_) << std::string(201, 'x');
    }
    void TearDown() override
    {
        if (!path_.empty())
            unlink(path_.c_str());
    }
    std::string contents() const
    {
        std::ifstream file(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::string path_;
};

TEST_P(ReadWriteOutput, FileEndsWhereTheOutputEnds)
{
    const Outcome result =
        run_echo20({.input = Piped{GetParam().input}, .output = ToReadWriteFile{path_}});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.ending, exit_zero);
    EXPECT_EQ(contents(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Shell, ReadWriteOutput,
                         testing::Values(ReadWriteCase{"Echo", numbered_lines(20),
                                                       echo_of_one_to_twenty},
                                         ReadWriteCase{"Notice", "", notice_line}),
                         case_name<ReadWriteCase>);

} // namespace
