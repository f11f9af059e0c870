// The lines "1" to "N", each with its newline: twenty of them are the input
// that every run of echo20 in the tests and the benchmark starts from.
#ifndef ECHO20_TESTS_NUMBERED_LINES_H
#define ECHO20_TESTS_NUMBERED_LINES_H

#include <string>

inline std::string numbered_lines(int count)
{
    std::string text;
    for (int value = 1; value <= count; ++value)
        text += std::to_string(value) + "\n";
    return text;
}

#endif
