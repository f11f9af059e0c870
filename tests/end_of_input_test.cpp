// Input that ends before the twentieth line is complete: the notice alone.
#include "harness.h"

#include <string>
#include <utility>

namespace {

RunCase notice_for(const char *name, Run run)
{
    return {name, std::move(run), notice_line, "", exit_zero};
}

INSTANTIATE_TEST_SUITE_P(
    EndOfInput, Runs,
    testing::Values(
        notice_for("EmptyInput", {.input = Piped{""}}),
        notice_for("EmptyInputFromDevNull", {.input = FromFile{"/dev/null"}}),
        notice_for("FiveLines", {.input = Piped{numbered_lines(5)}}),
        notice_for("NineteenLines", {.input = Piped{numbered_lines(19)}}),
        notice_for("TwentiethLineWithoutNewline", {.input = Piped{numbered_lines(19) + "20"}}),
        notice_for("TwentiethLineBlankWithoutNewline", {.input = Piped{numbered_lines(19) + " "}}),
        notice_for("OneCharacterWithoutNewline", {.input = Piped{"7"}}),
        notice_for("LoneMinusAtEnd", {.input = Piped{numbered_lines(3) + "-"}}),
        // An unexpected character is only reported once its field
        // is complete; here the input ends first.
        notice_for("UnexpectedCharacterAtVeryEnd", {.input = Piped{"a"}}),
        notice_for("UnexpectedCharacterAtEndOfLaterLine",
                   {.input = Piped{numbered_lines(4) + "\t"}})),
    case_name<RunCase>);

} // namespace
