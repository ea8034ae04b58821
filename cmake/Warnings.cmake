# Warnings every target of the project is built with.
add_compile_options(-Wall -Wextra -Wshadow)
if(KIVO_WERROR)
  add_compile_options(-Werror)
endif()

# Synthesised samples are exact only when every multiply and add rounds on its
# own; never let the compiler fuse them (some targets default to it).
add_compile_options(-ffp-contract=off)
