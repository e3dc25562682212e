# Sanitizer and fuzzing builds. Included before any target is defined, so the flags reach the
# library, the program, the tests and the benchmarks alike.
#
#   -DORVANTA_SANITIZE=ON  everything with AddressSanitizer and UndefinedBehaviorSanitizer;
#                          undefined behaviour stops the program, so a test that hits it fails.
#   -DORVANTA_FUZZ=ON      (clang only) the same, plus libFuzzer coverage; tests/fuzz then
#                          builds the fuzz_* programs instead of the plain corpus replayers.
option(ORVANTA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ORVANTA_FUZZ "Build the libFuzzer targets of tests/fuzz (clang)" OFF)

set(ORV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
if(ORVANTA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ORVANTA_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(${ORV_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=address,undefined)
elseif(ORVANTA_SANITIZE)
    add_compile_options(${ORV_SANITIZER_FLAGS})
    add_link_options(-fsanitize=address,undefined)
endif()

# Run-time options for every test of a sanitizer build: stop at the first report with a
# stack trace. Leaks are checked too (the suite runs leak-free on the offscreen platform, so
# no suppressions are needed); the command-line tool ends with _Exit and is not checked.
set(ORV_SANITIZER_TEST_ENV "")
if(ORVANTA_SANITIZE OR ORVANTA_FUZZ)
    set(ORV_SANITIZER_TEST_ENV
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
