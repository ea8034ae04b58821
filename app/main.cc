// KIVO's entry point. The program reads no command line.
#include <cstdio>
#include <cstdlib>

#include "app/startup.h"

int main() {
  const int status = kivo::app::RunKivo();
  // Workers still running (a session, a countdown, a file load) are
  // abandoned with the process: end it without running static destructors
  // under their feet.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}
