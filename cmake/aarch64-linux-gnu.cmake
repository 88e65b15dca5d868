# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 libraries of
# multiarch; programs are linked statically and run under qemu-user, also by CTest.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# The platform files would set the library suffixes after this file; the override comes after them.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/static-libraries.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
