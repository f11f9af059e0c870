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

# The releases that CI builds and tests on.
ci_suites() {
    echo "${ECHO20_CI_SUITES:-bookworm trixie}"
}

# The one folder for what CI keeps between runs: the base tarballs.
ci_cache() {
    echo "${ECHO20_CI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/echo20-ci}"
}

# The architectures that debian/control lists, the one list of them.
listed_archs() {
    awk '/^Package:/ { p = 1 } p && /^Architecture:/ { sub(/^Architecture: */, ""); print; exit }' \
        debian/control
}

# What a release's archive cannot build, each for a measured reason: sbuild
# may give these back; everything else must build and pass.
may_lack() {
    case $1 in
    # armhf: bookworm's libf2c2 (20140711-1) is broken there, so
    # debian/control asks for a newer one; riscv64 is not in bookworm.
    bookworm) echo "armhf riscv64" ;;
    # mips64el is not in trixie; this mirror lacks trixie's libc6 for
    # ppc64el and s390x.
    trixie) echo "mips64el ppc64el s390x" ;;
    esac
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
