#!/usr/bin/env bash
# Sets up a Debian 12 machine for Vantrel, builds it, and runs the program, the tests or the benchmark.
#   scripts/dev.sh run     install what is missing, build the program alone, start it (with the arguments after run)
#   scripts/dev.sh test    install what is missing, build, run every test (and again under a German locale)
#   scripts/dev.sh bench   install what is missing, build, run the benchmark
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"

# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"

configure_and_build() { # dir, cmake options...
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" --parallel
}

# The program alone: the tests and benchmarks are half of the targets, and the first start
# need not wait for them.
configure_and_build_program() { # dir, cmake options...
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" --parallel --target vantrel
}

case "${1:-}" in
run)
    install_missing "${packages[@]}"
    configure_and_build_program "$build" -DCMAKE_BUILD_TYPE=Release
    exec "$build/app/vantrel" "${@:2}"
    ;;
test)
    ensure_foreign_architecture arm64
    install_missing "${packages[@]}" "${cross_packages[@]}"
    configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release
    # On every processor the process may use, and then on one alone, so that a test that counts
    # on a number of processors or on the machine's speed fails where it was written.
    ctest --test-dir "$build" --output-on-failure
    # Again on a German desktop, whose numbers group with "." and show decimals with ",", on one
    # processor.
    ensure_locale de_DE.UTF-8
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 taskset -c "$(first_allowed_processor)" \
        ctest --test-dir "$build" --output-on-failure
    # Again with AddressSanitizer and UndefinedBehaviorSanitizer, optimised but with the
    # asserts kept (RelWithDebInfo would drop them with -DNDEBUG).
    configure_and_build "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_SANITIZE=ON \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g"
    # The sanitizers slow the window's thread several times over: the tests' hang guards allow
    # for it, and a test that fails fails the pass.
    UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir "$root/build-asan" --output-on-failure
    # Again with ThreadSanitizer: the engine's tests and the random window's, whose workers
    # play ahead of the window's thread, also while its plays are saved or opened and while its
    # progress window reads the search. A report fails the test.
    cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_TSAN=ON \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g"
    cmake --build "$root/build-tsan" --parallel --target engine_tests frmmainr_test frmmainr_monkey playlistactions_test openplays_test playwriter_test \
        frmprogress_test
    # Some kernels map memory where ThreadSanitizer's shadow goes; without address-space
    # randomisation it starts everywhere. Qt's own event dispatcher, not GLib's: GLib's
    # allocator is not instrumented either.
    QT_NO_GLIB=1 TSAN_OPTIONS="halt_on_error=1 exitcode=66 suppressions=$root/tests/tsan.supp" \
        setarch "$(uname -m)" -R ctest --test-dir "$root/build-tsan" --output-on-failure \
        -R '^(engine\.|frmmainr_test$|frmmainr_monkey$|playlistactions_test$|openplays_test$|playwriter_test$|frmprogress_test$)'
    # Last the engine and its tests for arm64, cross-built and run under qemu-aarch64: the
    # windows are not built there.
    cmake -S "$root" -B "$root/build-aarch64" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_UI=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DVANTREL_GTEST_SOURCE=/usr/src/googletest
    cmake --build "$root/build-aarch64" --parallel --target engine_tests
    ctest --test-dir "$root/build-aarch64" --output-on-failure --parallel "$(nproc)"
    # The SVE kernel again at the shortest and the longest vector SVE allows (the emulated
    # processor's default is in between).
    for bytes in 16 256; do
        QEMU_CPU="max,sve-default-vector-length=$bytes" qemu-aarch64 "$root/build-aarch64/tests/engine_tests" \
            --gtest_filter='EveryPath/PlayMakerTest.*/sve' --gtest_brief=1
    done
    ;;
bench)
    install_missing "${packages[@]}"
    configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release
    "$build/bench/vantrel_bench" "${@:2}"
    ;;
*)
    echo "usage: scripts/dev.sh run|test|bench" >&2
    exit 2
    ;;
esac
