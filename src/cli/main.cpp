/*
 * Passes the arguments after the program name to RunCli and exits with its result.
 */
#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tb::RunCli(args, std::cout, std::cerr);
}
