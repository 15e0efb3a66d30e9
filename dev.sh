#!/usr/bin/env bash
# Developer entry point: deps | build | test | run | bench | fuzz | check-layers | check-names | format | help
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
ROOT=$(pwd)
BUILD=${CLIENT_BUILD_DIR:-$ROOT/build}
ASAN_BUILD=${CLIENT_ASAN_BUILD_DIR:-$ROOT/build-asan}
JOBS=${JOBS:-$(nproc)}

log() { printf '[dev] %s\n' "$*"; }

deps() {
    local missing=() pkg
    local lists=(tools/debian-packages.txt "$@")
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done < <(cat "${lists[@]}")
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    log "installing: ${missing[*]}"
    apt_get update -qq
    apt_get install -y -qq "${missing[@]}"
}

# apt-get that waits while another install holds the package manager's lock, up to
# CLIENT_APT_LOCK_TIMEOUT seconds (default 600), then stops with a message saying so.
apt_get() {
    local sudo=() limit=${CLIENT_APT_LOCK_TIMEOUT:-600} start=$SECONDS errors left
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    errors=$(mktemp)
    while :; do
        left=$((limit - (SECONDS - start)))
        ((left < 0)) && left=0
        if { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$left" "$@" \
                2>&1 1>&3 | tee "$errors" >&2; } 3>&1; then
            rm -f "$errors"
            return 0
        fi
        if ! grep -qiE 'could not (get|open) lock|unable to (acquire|lock)' "$errors"; then
            rm -f "$errors"
            return 1
        fi
        if ((SECONDS - start >= limit)); then
            rm -f "$errors"
            log "the package manager is still locked by another install after ${limit} s; let it finish and" \
                "run ./dev.sh deps again (CLIENT_APT_LOCK_TIMEOUT sets the wait)"
            return 1
        fi
        log "waiting for the package manager's lock, held by another install (up to ${limit} s)"
        sleep 5
    done
}

configure() {
    local dir=$1; shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# The development and sanitizer builds link the client's libraries as shared libraries, so the hundred
# test executables do not each carry a copy of the client (CLIENT_SHARED_LIBS=OFF links them statically).
build() {
    configure "$BUILD" -DCLIENT_SHARED_LIBS="${CLIENT_SHARED_LIBS:-ON}" ${CLIENT_WERROR:+-DCLIENT_WERROR=$CLIENT_WERROR} ${CLIENT_BENCH:+-DCLIENT_BENCH=$CLIENT_BENCH}
    cmake --build "$BUILD" -j "$JOBS" ${1:+--target "$@"}
}

check_layers() {
    tools/check-layers
}

# The clang-tidy naming check over the last build's compile commands; needs a build first.
check_names() {
    tools/check-names -j "$JOBS" "$BUILD"
}

# Runs ctest in the build folder $1 with the remaining arguments, the system's temporary folder pointed at a
# fresh one (TMPDIR); fails naming whatever the tests left in it.
ctest_clean() {
    local dir=$1 tmp status=0 left
    shift
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/client-tests.XXXXXX")
    (cd "$dir" && TMPDIR="$tmp" ctest "$@") || status=$?
    left=$(find "$tmp" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort)
    rm -rf "$tmp"
    if [[ -n "$left" ]]; then
        log "the tests left these in the temporary folder (every test removes what it made):"
        printf '  %s\n' $left
        ((status == 0)) && status=1
    fi
    return "$status"
}

# The labels of the tests configured in the build folder $1, one a line.
suite_labels() {
    (cd "$1" && ctest --print-labels) | sed -nE 's/^ +([^ ].*)$/\1/p'
}

run_tests() {
    check_layers
    build
    check_names
    ctest_clean "$BUILD" --output-on-failure -j "$JOBS" --timeout 300
    # Every suite also runs under AddressSanitizer and UndefinedBehaviorSanitizer: every label of the tests just
    # run (CLIENT_SANITIZED_SUITES may name fewer, for a quicker run by hand). A test without a label would
    # belong to no suite and so escape them: none may lack one.
    local unlabelled
    unlabelled=$(cd "$BUILD" && ctest -N -LE '.' | sed -nE 's/^ *Test +#[0-9]+: +//p')
    if [[ -n "$unlabelled" ]]; then
        log "these tests carry no suite label, so no suite runs them under the sanitizers:"
        printf '  %s\n' $unlabelled
        return 1
    fi
    local sanitized
    sanitized=(${CLIENT_SANITIZED_SUITES:-$(suite_labels "$BUILD")})
    configure "$ASAN_BUILD" -DCLIENT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCLIENT_WERROR=ON \
        -DCLIENT_SHARED_LIBS="${CLIENT_SHARED_LIBS:-ON}"
    local suite targets="" all=${CLIENT_SANITIZED_SUITES:+no}
    for suite in "${sanitized[@]}"; do
        local found
        found=$(cmake --build "$ASAN_BUILD" --target help | sed -nE "s/^(${suite}(_[a-z0-9]+)?_tests):.*/\\1/p")
        # A suite whose tests are not <suite>[_<area>]_tests executables (the tools' tests run the tools) needs
        # the whole build.
        [[ -z "$found" ]] && all=yes
        targets+=" $found"
    done
    if [[ "${all:-yes}" == yes ]]; then
        cmake --build "$ASAN_BUILD" -j "$JOBS"
    else
        cmake --build "$ASAN_BUILD" -j "$JOBS" --target $targets
    fi
    local missing=() present
    present=$(suite_labels "$ASAN_BUILD")
    for suite in "${sanitized[@]}"; do
        grep -qxF "$suite" <<<"$present" || missing+=("$suite")
    done
    if [[ ${#missing[@]} -gt 0 ]]; then
        log "these suites have no tests in the sanitizer build: ${missing[*]}"
        return 1
    fi
    local labels
    labels=$(IFS='|'; echo "${sanitized[*]}")
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest_clean "$ASAN_BUILD" --output-on-failure -j "$JOBS" -L "^($labels)\$" --timeout 300
}

# The local world on loopback and the client against it with the headless player, through the whole road;
# both are stopped when the client ends (or the script is interrupted).
run_road() {
    ROAD_DATA=$(mktemp -d "${TMPDIR:-/tmp}/client-data.XXXXXX")
    "$BUILD/tools/localworld/localworld" &
    ROAD_WORLD=$!
    trap 'kill "$ROAD_WORLD" 2>/dev/null; wait "$ROAD_WORLD" 2>/dev/null; rm -rf "$ROAD_DATA"' EXIT
    trap 'exit 130' INT TERM
    # The local world is up once its patch service takes connections.
    local tries=0
    until (exec 3<>/dev/tcp/127.0.0.1/7403) 2>/dev/null; do
        tries=$((tries + 1))
        if ((tries > 100)) || ! kill -0 "$ROAD_WORLD" 2>/dev/null; then
            log "the local world did not start"
            return 1
        fi
        sleep 0.1
    done
    "$BUILD/main/client" --data "$ROAD_DATA" --player "$BUILD/content/bundles/Interface/Player.lua" --until-quit \
        --frames 200000 "$@"
}

usage="usage: ./dev.sh deps|build|test|run|bench|fuzz|check-layers|check-names|format|help"
cmd=${1:-help}
shift || true
case "$cmd" in
    deps) deps ;;
    build) deps; build "$@" ;;
    # The benchmarks are built (not run) too, so they keep compiling and their names are checked.
    test) deps; CLIENT_WERROR=ON CLIENT_BENCH=ON run_tests ;;
    run) deps; build client localworld; run_road "$@" ;;
    bench)
        deps
        configure "$BUILD-bench" -DCLIENT_BENCH=ON -DCMAKE_BUILD_TYPE=Release -DCLIENT_SHARED_LIBS=OFF
        targets=$(cmake --build "$BUILD-bench" --target help | sed -nE 's/^([a-z0-9_]+_bench):.*/\1/p')
        cmake --build "$BUILD-bench" -j "$JOBS" --target $targets
        for b in "$BUILD-bench"/bench/*/*_bench; do [[ -x "$b" ]] && "$b" "$@"; done
        ;;
    fuzz)
        # libFuzzer targets, built with clang; FUZZ_SECONDS per target (default 60); the arguments, when given,
        # name the targets to run (all of them otherwise). Each target reads its committed corpus
        # (*/fuzz/corpus/<name>) and the seeds it made in code when it was linked (fuzz-seeds/<name>); what it
        # finds new stays in corpus/<target> of the fuzz build. Its inputs grow up to the maximum length its
        # subsystem's fuzz/CMakeLists.txt gives it. Like the tests, a target leaves nothing in the temporary
        # folder.
        deps tools/debian-packages-fuzz.txt
        configure "$BUILD-fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCLIENT_FUZZ=ON \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo
        targets=$(cmake --build "$BUILD-fuzz" --target help | sed -nE 's/^([a-z0-9_]+_fuzz_[a-z0-9_]+):.*/\1/p' | grep -v '_tests$')
        if [[ $# -gt 0 ]]; then
            for t in "$@"; do
                grep -qxF "$t" <<<"$targets" || { log "no fuzz target $t"; exit 2; }
            done
            targets="$*"
        fi
        cmake --build "$BUILD-fuzz" -j "$JOBS" --target $targets
        for t in $targets; do
            exe=$(find "$BUILD-fuzz" -type f -name "$t" -perm -u+x | head -n 1)
            corpus_src=$(find "$ROOT" -path "*/fuzz/corpus/${t#*_fuzz_}" -type d -not -path "$BUILD*" | head -n 1)
            made="$BUILD-fuzz/fuzz-seeds/${t#*_fuzz_}"
            [[ -d "$made" ]] || made=""
            # The engine's asset registry keeps a dead asset's memory until it next prunes its weak list, and
            # Lua frees garbage inputs later, so nearly every input of the engine, script and widget targets
            # looks like a leak and the per-input leak scan would take 95% of their time; those run
            # without it (AddressSanitizer still checks every access).
            flags=()
            [[ "$t" == stage_fuzz_* || "$t" == script_fuzz_* || "$t" == gui_fuzz_* ]] && flags+=(-detect_leaks=0)
            mkdir -p "$BUILD-fuzz/corpus/$t"
            fuzz_tmp=$(mktemp -d "${TMPDIR:-/tmp}/client-fuzz.XXXXXX")
            log "fuzzing $t for ${FUZZ_SECONDS:-60} s"
            status=0
            TMPDIR="$fuzz_tmp" "$exe" -max_total_time="${FUZZ_SECONDS:-60}" -artifact_prefix="$BUILD-fuzz/$t-" \
                "${flags[@]}" "$BUILD-fuzz/corpus/$t" ${corpus_src:+"$corpus_src"} ${made:+"$made"} || status=$?
            left=$(find "$fuzz_tmp" -mindepth 1 -maxdepth 1 -printf '%f\n')
            rm -rf "$fuzz_tmp"
            # A finding (a crash) is reported by the fuzzer itself; what it leaves then is no extra fault.
            ((status == 0)) || exit "$status"
            if [[ -n "$left" ]]; then
                log "$t left these in the temporary folder:"
                printf '  %s\n' $left
                exit 1
            fi
        done
        ;;
    check-layers) check_layers ;;
    check-names) deps; build; check_names ;;
    format) git ls-files '*.h' '*.cpp' | xargs clang-format -i ;;
    help | -h | --help) echo "$usage" ;;
    *)
        echo "$usage" >&2
        exit 2
        ;;
esac
