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

# CI's scripts work on a clone: the upstream release carries them, but not
# the repository that they read.
[ -e .git ] || fail ".ci/$(basename "$0"): $PWD is not a clone of the repository: CI's scripts run in one"

# run_locked LOCK WAITING COMMAND...: runs COMMAND in this process's
# place, with LOCK (a file or a folder) held by flock, which closes it for
# COMMAND, so that no process of COMMAND's holds it; first says WAITING on
# standard error where another holds it. flock ignores the signals that
# end a run, and env gives them back their default actions for COMMAND,
# so that the lock is held until COMMAND has ended, however it ends.
run_locked() {
    local lock=$1 waiting=$2
    shift 2
    flock -n -o "$lock" true || echo "$waiting" >&2
    trap '' HUP INT TERM
    exec flock -o "$lock" env --default-signal=HUP,INT,TERM "$@"
}

# lock_clone ARG...: the first step of each command of .ci/, given its
# arguments. One command of .ci/ at a time in a clone, since each writes or
# reads build-ci/: the first runs again under the lock on the clone's .ci/
# (run_locked), and the commands that it starts, which ECHO20_CI_LOCKED
# tells that the clone is theirs, run on; another waits for it, and says
# so.
lock_clone() {
    [ "${ECHO20_CI_LOCKED:-}" != "$PWD" ] || return 0
    export ECHO20_CI_LOCKED=$PWD
    run_locked .ci ".ci/$(basename "$0"): another command of .ci/ holds build-ci/ in this clone: waiting for it to end" \
        "$BASH" ".ci/$(basename "$0")" "$@"
}

# This machine's Debian release (bookworm, trixie or sid).
this_suite() {
    scripts/suite
}

# Where .ci/root puts the source package, the release's packages and their
# build logs, in the roots it makes.
# shellcheck disable=SC2034 # read by the stages that source this file
debs=/debs

# The one switch that makes the compiler's warnings errors in every build
# that CI configures of its own.
# shellcheck disable=SC2034 # read by the stages that source this file
warnings_as_errors=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON

# The one folder for what CI keeps between runs: the base tarballs,
# gitlab-ci-local, Zig and what .ci/other-systems builds with it.
ci_cache() {
    echo "${ECHO20_CI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/echo20-ci}"
}

# The base tarball of a release that .ci/tarballs makes and keeps in the
# cache, by its kind: buildd (for sbuild and autopkgtest), minbase (for
# piuparts and .ci/root) or checks (.ci/root --checks).
#   ci_tarball SUITE KIND
ci_tarball() {
    case $2 in
    buildd) echo "$(ci_cache)/$1-$(dpkg --print-architecture).tar" ;;
    minbase) echo "$(ci_cache)/$1-minbase.tar.gz" ;;
    checks) echo "$(ci_cache)/$1-checks.tar" ;;
    *) fail "no tarball of the kind $2" ;;
    esac
}

# The tools of the checks on a release's packages (.ci/lintian, .ci/blhc,
# .ci/hardening): each of them installs them all (setup_check_tools), and
# the release's checks tarball has them in already, so that those checks,
# which wait for every package of the release, start at once.
check_tools() {
    echo lintian blhc binutils devscripts
}

# The packages of PACKAGE... that are not installed, one a line.
not_installed() {
    local package
    for package in "$@"; do
        [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null)" = "ii " ] || echo "$package"
    done
}

# Installs the check tools where any is missing, as root in a root of
# .ci/root.
setup_check_tools() {
    # shellcheck disable=SC2046 # package names, without blanks
    [ -n "$(not_installed $(check_tools))" ] || return 0
    apt-get -q -o APT::Update::Error-Mode=any update </dev/null >&2 || fail "setup: apt-get update fails"
    # shellcheck disable=SC2046 # package names, without blanks
    DEBIAN_FRONTEND=noninteractive apt-get -q install -y $(check_tools) </dev/null >&2 ||
        fail "setup: cannot install the check tools: $(check_tools)"
}

# The tools of the machine that CI and the upload run on, which .ci/machine
# installs and .ci/upload requires: what makes the roots and builds and
# checks in them (uidmap by name: sbuild and mmdebstrap only recommend it),
# and devscripts for the upload's dcmd.
machine_tools() {
    echo git dpkg-dev sbuild mmdebstrap uidmap autopkgtest piuparts devscripts
}

# The tools that .ci/other-systems needs on the machine besides those: npm,
# which fetches Zig, Wine, which runs the program for Windows, and file,
# which shows what each build made.
other_systems_tools() {
    echo npm wine64 file openssl patch make cmake
}

# The tools that .ci/run runs the pipeline with, which .ci/machine installs:
# Node.js and npm for gitlab-ci-local, which copies the checkout for each
# job with rsync.
pipeline_tools() {
    echo nodejs npm rsync
}

# Where .ci/machine installs gitlab-ci-local: the packages that
# .ci/gitlab-ci-local/package-lock.json pins, in a folder of CI's cache
# named by that file.
gitlab_ci_local_dir() {
    echo "$(ci_cache)/gitlab-ci-local-$(sha256sum <.ci/gitlab-ci-local/package-lock.json | cut -c 1-16)"
}

# Runs gitlab-ci-local, as .ci/machine installed it, with ARG... in the
# clone.
gitlab_ci_local() {
    "$(gitlab_ci_local_dir)/node_modules/.bin/gitlab-ci-local" "$@"
}

# The architectures that debian/control lists, the one list of them, as
# dpkg reads the field.
listed_archs() {
    perl -MDpkg::Control::Info -e 'print Dpkg::Control::Info->new("debian/control")->get_pkg_by_idx(1)->{Architecture}, "\n"'
}

# A release's column in the README's Platforms table.
suite_title() {
    case $1 in
    bookworm) echo "Debian 12" ;;
    trixie) echo "Debian 13" ;;
    sid | unstable) echo unstable ;;
    *) fail "no column in the README's Platforms table for $1" ;;
    esac
}

# What the README's Platforms table, the one record of each release and
# architecture, says of the pair, as CI takes it: works (built, and must
# pass), untried ("not tried", with its reason under the table: built
# where the mirror serves what it needs, and then must pass), or lacks
# (anything else: the release's archive lacks what a build needs, which
# .ci/may-lack checks still holds).
#   cell SUITE ARCH
cell() {
    local text
    text=$(scripts/platforms | awk -F'\t' -v release="$(suite_title "$1")" -v arch="$2" \
        '$1 == arch && $2 == release { print $3; exit }')
    case $text in
    "") fail "the README's Platforms table has no cell for $2 on $1" ;;
    works) echo works ;;
    "not tried"*) echo untried ;;
    *) echo lacks ;;
    esac
}

# The listed architectures whose cell for a release is STATE...
#   archs_in SUITE STATE...
# A failure on the way fails it: the words of a for loop would drop it.
archs_in() {
    local suite=$1 arch archs state
    shift
    archs=$(listed_archs) || return
    for arch in $archs; do
        state=$(cell "$suite" "$arch") || return
        [[ " $* " != *" $state "* ]] || echo "$arch"
    done
}

# What a release's archive cannot build (.ci/may-lack checks it still
# cannot).
may_lack() {
    archs_in "$1" lacks | paste -sd ' '
}

# The listed architectures that CI builds for a release: this machine's
# first, then the others, which are cross-built.
buildable_archs() {
    local native arch archs
    native=$(dpkg --print-architecture)
    archs=$(archs_in "$1" works untried) || return
    echo "$native"
    for arch in $archs; do
        [ "$arch" = "$native" ] || echo "$arch"
    done
}

# What a cross build for ARCH installs besides the Build-Depends, on one
# line (scripts/cross-toolchain says what).
cross_toolchain() {
    scripts/cross-toolchain "$1" | paste -sd ' '
}

# apt's settings for a release, one a line, as apt.conf takes them: none,
# unless the Release file that the mirror serves for it has in fact
# expired (its Valid-Until is past, as where a mirror serves a dated
# snapshot), when apt, mmdebstrap and sbuild would refuse it: then apt
# goes on without its date check, for that release alone, and says so in
# one line. The signatures are still checked. The decision is taken once
# a job, each in its own copy of the checkout, and kept in build-ci/apt/,
# so that the tarballs, the roots and sbuild's builds of the job, which
# all take it from here, take the same.
suite_apt_conf() {
    local suite=$1 decision release until
    decision=build-ci/apt/$suite.conf
    if [ ! -f "$decision" ]; then
        mkdir -p build-ci/apt
        release=$(mktemp)
        /usr/lib/apt/apt-helper download-file "$(own_mirror)dists/$suite/InRelease" "$release" \
            </dev/null >/dev/null 2>&1 ||
            fail "apt: cannot fetch $(own_mirror)dists/$suite/InRelease"
        until=$(sed -n 's/^Valid-Until: //p' "$release" | head -n 1)
        rm -f "$release"
        : >"$decision.$$"
        if [ -n "$until" ] && [ "$(date -d "$until" +%s)" -le "$EPOCHSECONDS" ]; then
            echo 'Acquire::Check-Valid-Until "false";' >"$decision.$$"
            echo "apt: $suite's Release file on $(own_mirror) expired on $until: apt goes on without its date check, for $suite alone" >&2
        fi
        mv -f "$decision.$$" "$decision"
    fi
    cat "$decision"
}

# mmdebstrap's options for a release's roots, one a line, which apt keeps
# inside the roots (read them with mapfile).
root_options() {
    local line
    suite_apt_conf "$1" | while read -r line; do
        echo "--aptopt=$line"
    done
}

# Fails at once, in one line, when the roots' users cannot reach TMPDIR,
# where sbuild, autopkgtest, piuparts and .ci/root make their roots: those
# users are mapped to subordinate ids, and a folder that only its owner can
# enter (as mktemp -d makes it) fails deep inside sbuild. One of them, in a
# user namespace such as the roots' own, tries it, as root or as a normal
# user alike.
check_tmpdir() {
    local dir=${TMPDIR:-/tmp}
    unshare --user --map-root-user --map-auto \
        setpriv --reuid=65534 --regid=65534 --clear-groups -- test -w "$dir" -a -x "$dir" ||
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
