#pragma once
// A test that must have the display to itself: it presses keys or clicks through the X
// server, which needs the input focus that any other suite's window on the same display
// can take, or it uses the display's one clipboard. Declared with SERIAL_TEST_F instead of
// TEST_F, it is labelled "serial" when the test run reads the suites (tests/CMakeLists.txt)
// and runs alone; `ctest -L serial` lists these tests. Write the declaration on one line.
#include <gtest/gtest.h>

#define SERIAL_TEST_F(fixture, name) TEST_F(fixture, name)
