// What the teacher's commands share: messages on standard error and the end of the output.
#include <cstdio>
#include <iostream>

#include "commands.hpp"

namespace teacher {

void Complain(const std::string& message) {
  std::cout.flush();
  std::cerr << "turnstile-teacher: " << message << '\n';
}

int Usage(const std::string& problem) {
  Complain(problem);
  std::cerr << "usage: turnstile-teacher check FILE.TSK |\n"
               "       ref [--exact] [--write] [--proofs DIR] FILE.TSK |\n"
               "       grade [--csv] FILE.RES... | FOLDER |\n"
               "       latex [--standalone] [--width CM] FILE.PRF (--help for more)\n";
  return 2;
}

int Finish(int status) {
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0) {
    std::cerr << "turnstile-teacher: the output cannot be written\n";
    return 2;
  }
  return status;
}

}  // namespace teacher
