# shellcheck shell=bash
# Shared by the stages of .ci/run: sourced, never run.

# Says which stage starts, so that a failure in the log is easy to place.
stage() {
    printf '\n=== %s\n' "$*"
}

# Fails the stage with one line on standard error.
fail() {
    echo "$*" >&2
    exit 1
}

# This machine's Debian release, by its code name (bookworm, trixie).
this_suite() {
    (. /etc/os-release && echo "$VERSION_CODENAME")
}

# Runs blhc on a dpkg-buildpackage log: any finding fails the stage, with
# blhc's lines shown.
build_log_is_clean() {
    local log=$1
    shift
    blhc --all --debian "$@" "$log" || fail "blhc: $log has the findings above"
    echo "blhc: $log: clean"
}

# The mirror of this machine's own apt sources: the Debian archive's main
# component, as apt itself knows it.
own_mirror() {
    local mirror
    # shellcheck disable=SC2016 # $(REPO_URI) is apt's field, not the shell's
    mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' \
        'Label: Debian' 'Component: main' | sort -u | head -n 1)
    [ -n "$mirror" ] || fail "no Debian archive among this machine's apt sources"
    echo "$mirror"
}
