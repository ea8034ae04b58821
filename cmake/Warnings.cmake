# Warnings every target of the project is built with.
add_compile_options(-Wall -Wextra -Wshadow)
if(KIVO_WERROR)
  add_compile_options(-Werror)
endif()
