#include "config/contractions.h"

namespace kivo::config {

// No contraction occurs inside another except HE'S inside SHE'S, and both
// orders of expansion give SHE IS, so the order of the entries is free.
const std::array<Contraction, 17> Contractions = {{
    {"CAN'T", "CANNOT"},
    {"WON'T", "WILL NOT"},
    {"DON'T", "DO NOT"},
    {"I'M", "I AM"},
    {"I'VE", "I HAVE"},
    {"I'LL", "I WILL"},
    {"I'D", "I WOULD"},
    {"YOU'RE", "YOU ARE"},
    {"YOU'VE", "YOU HAVE"},
    {"YOU'LL", "YOU WILL"},
    {"YOU'D", "YOU WOULD"},
    {"HE'S", "HE IS"},
    {"SHE'S", "SHE IS"},
    {"IT'S", "IT IS"},
    {"AREN'T", "ARE NOT"},
    {"COULDN'T", "COULD NOT"},
    {"DIDN'T", "DID NOT"},
}};

}  // namespace kivo::config
