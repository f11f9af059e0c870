# shellcheck shell=bash
# Shared by the stages of .ci/run: sourced, never run.

# Says which stage starts, so that a failure in the log is easy to place.
stage() {
    printf '\n=== %s\n' "$*"
}

# Runs a command and says how long it took.
timed() {
    local start=$SECONDS
    "$@"
    echo "ci: $* took $((SECONDS - start)) s"
}

# Fails the stage with one line on standard error.
fail() {
    echo "$*" >&2
    exit 1
}

# This machine's Debian release, by its code name (bookworm, trixie), or sid
# for unstable, whose os-release names the next release ("forky/sid").
this_suite() {
    (
        . /etc/os-release
        case $PRETTY_NAME in
        */sid) echo sid ;;
        *) echo "$VERSION_CODENAME" ;;
        esac
    )
}

# The releases that CI builds and tests on, unstable first: its chain of
# jobs is the longest.
ci_suites() {
    echo "${ECHO20_CI_SUITES:-sid trixie bookworm}"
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

# What a release's archive cannot build, each for a measured reason: CI
# builds every other listed architecture there, and .ci/may-lack checks
# that the archive still lacks what each of these needs.
may_lack() {
    case $1 in
    # armhf: bookworm's libf2c2 (20140711-1) is broken there, so
    # debian/control asks for a newer one; riscv64 is not in bookworm;
    # loong64 is in neither bookworm nor trixie.
    bookworm) echo "armhf riscv64 loong64" ;;
    # mips64el and loong64 are not in trixie; this mirror lists trixie's
    # libc6 for ppc64el and s390x, but does not serve it (404).
    trixie) echo "mips64el ppc64el s390x loong64" ;;
    # mips64el is not in unstable.
    sid | unstable) echo "mips64el" ;;
    esac
}

# The listed architectures that a release's archive can build: this
# machine's first, then the others, which are cross-built.
buildable_archs() {
    local native arch
    native=$(dpkg --print-architecture)
    echo "$native"
    for arch in $(listed_archs); do
        [ "$arch" = "$native" ] || [[ " $(may_lack "$1") " == *" $arch "* ]] || echo "$arch"
    done
}

# What a cross build for ARCH installs besides the Build-Depends, as apt
# names it: sbuild's default, crossbuild-essential-ARCH, or for loong64,
# which has none, the cross compilers and libraries that it would bring
# in (unstable has them; Debian 12 and 13 have neither).
cross_toolchain() {
    case $1 in
    loong64) echo gcc-loongarch64-linux-gnu:native g++-loongarch64-linux-gnu:native \
        libc-dev:loong64 libstdc++-dev:loong64 ;;
    *) echo "crossbuild-essential-$1:native" ;;
    esac
}

# mmdebstrap's options for a release's roots, one a line, which apt keeps
# inside the roots (read them with mapfile). The mirror serves unstable as
# a dated snapshot whose Release file has expired: apt, mmdebstrap and
# sbuild refuse it unless apt skips the check of its validity date. The
# signatures are still checked, and the other releases keep apt's default.
root_options() {
    case $1 in
    sid | unstable) echo '--aptopt=Acquire::Check-Valid-Until "false"' ;;
    esac
}

# Fails at once, in one line, when the roots' users cannot reach TMPDIR,
# where sbuild, autopkgtest, piuparts and .ci/root make their roots: those
# users are mapped to subordinate ids, and a folder that only root can
# enter (as mktemp -d makes it) fails deep inside sbuild. nobody stands in
# for them, since no group or owner of theirs is on the machine.
check_tmpdir() {
    local dir=${TMPDIR:-/tmp}
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- test -w "$dir" -a -x "$dir" ||
        fail "TMPDIR $dir: the roots' users cannot enter it or write there; use a folder that every user can (mode 1777, as /tmp)"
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
