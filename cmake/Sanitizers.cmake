# KIVO_SANITIZE=address builds everything with ASan+UBSan, =thread with TSan.
if(KIVO_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(KIVO_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT KIVO_SANITIZE STREQUAL "")
  message(FATAL_ERROR "KIVO_SANITIZE must be empty, 'address' or 'thread'")
endif()

# The fuzz build instruments every library for libFuzzer's coverage.
if(KIVO_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
