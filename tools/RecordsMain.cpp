// pusulam-records: see RecordsTool.h.

#include <iostream>
#include <string>
#include <vector>

#include "RecordsTool.h"

// Skips argv[0], the program's name, and hands Run's status back as the exit status.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tools::RecordsTool::Run(args, std::cin, std::cout, std::cerr);
}
