# Debian's hardening flags for the release build and the package (what
# dpkg-buildflags gives with hardening=+all): a stack protector, fortified
# libc calls, format-string checks, and a read-only relocation table bound at
# start-up. Off by default; the package preset turns it on.
option(KIVO_HARDENING "Build with Debian's hardening flags" OFF)
if(KIVO_HARDENING)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
                      -Werror=format-security)
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
