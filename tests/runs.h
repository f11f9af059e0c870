// The shape that most of the suite's cases share: one run of the program,
// then what it wrote on standard output and standard error and how it
// ended, each compared whole. Each group of cases is a table of its own,
// instantiated where its behaviour is tested.
#ifndef ECHO20_TESTS_RUNS_H
#define ECHO20_TESTS_RUNS_H

#include "run_program.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct RunCase {
    const char *name;
    Run run;
    std::string out;
    std::string err;
    std::string ending; // as Outcome::ending() gives it
};

// A failed case is named by its name, not by its bytes.
void PrintTo(const RunCase &run_case, std::ostream *os);

class Runs : public testing::TestWithParam<RunCase> {};

std::string run_case_name(const testing::TestParamInfo<RunCase> &info);

inline const std::string exit_zero = "exit 0";

#endif
