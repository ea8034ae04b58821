// KIVO's entry point. The main screen is not built yet: this build only
// proves that the whole project compiles and links.
#include <cstdio>

int main() {
  std::puts("KIVO: everything is built; the main screen arrives in a later version.");
  return 0;
}
