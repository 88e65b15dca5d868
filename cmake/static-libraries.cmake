# Only static libraries are found, for a program linked with -static.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
