# Sourced by the scripts that build a library for Windows once and keep it.
# VARNEL_CACHE: the cache folder, outside the repository.
# source_versions PACKAGE [UPSTREAM]: the versions of a source package that
#   Debian 12 has, newest first, optionally of one upstream version only.
# debian_source_download PACKAGE VERSION FOLDER: downloads Debian's source
#   package at VERSION into FOLDER through a private apt source list.
# debian_source_unpack DSC FOLDER: unpacks it, with Debian's patches.
# cached_build NAME KEY BUILDER: prints the folder NAME-KEY of the cache,
#   first running "BUILDER PREFIX WORK" to fill it if it is not there.
set -euo pipefail

VARNEL_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/varnel
mkdir -p "$VARNEL_CACHE"
scripts_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Temporary folders, removed however the script ends.
cleanup_folders=()
trap 'rm -rf "${cleanup_folders[@]}"' EXIT
trap 'exit 130' INT TERM HUP

# apt with its own source list, lists and package cache in the cache folder:
# the system's apt configuration and state are only read, never changed.
private_apt_dir=$VARNEL_CACHE/apt
private_apt_options=(
    -o "Dir::Etc::SourceList=$private_apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$private_apt_dir/sources.list.d"
    -o "Dir::State::Lists=$private_apt_dir/lists"
    -o "Dir::Cache=$private_apt_dir/cache"
)
# As root apt downloads as the user _apt, which cannot reach a cache in root's
# home; the private folders are root's own anyway.
[ "$(id -u)" -eq 0 ] && private_apt_options+=(-o APT::Sandbox::User=root)

private_apt_update() {
    mkdir -p "$private_apt_dir"/{sources.list.d,lists/partial,cache/archives/partial}
    : >"$private_apt_dir/sources.list"
    local sources=$private_apt_dir/sources.list.d/debian-src.sources
    "$scripts_dir/debian-sources.py" >"$sources.new"
    # Lists less than a day old, from the same sources, are used as they are.
    if cmp -s "$sources.new" "$sources" &&
       [ -n "$(find "$private_apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440)" ]; then
        rm "$sources.new"
        return
    fi
    mv "$sources.new" "$sources"
    apt-get "${private_apt_options[@]}" update >&2
}

source_versions() {
    local package=$1 upstream=${2:-}
    (
        flock 9
        private_apt_update
        apt-cache "${private_apt_options[@]}" showsrc "$package" |
            sed -n 's/^Version: //p' |
            while read -r version; do
                local plain=${version#*:}
                plain=${plain%-*}
                plain=${plain%+dfsg*}
                [ -z "$upstream" ] || [ "$plain" = "$upstream" ] && echo "$version"
            done |
            sort -V -r -u
    ) 9>"$VARNEL_CACHE/apt.lock"
}

debian_source_download() {
    local package=$1 version=$2 folder=$3
    mkdir -p "$folder"
    (
        flock 9
        private_apt_update
        cd "$folder"
        apt-get "${private_apt_options[@]}" source --download-only "$package=$version" >&2
    ) 9>"$VARNEL_CACHE/apt.lock"
}

debian_source_unpack() {
    local dsc=$1 folder=$2
    dpkg-source --no-check -x "$dsc" "$folder" >&2
}

# cached_or_download NAME PACKAGE OPTIONS_HASH [UPSTREAM]: for the versions of
#   a source package, newest first, sets "version" and "key" (VERSION-OPTIONS_HASH)
#   to the first one already in the cache, or else to the newest one whose
#   source can be downloaded, into the folder "$download". A mirror may lack
#   the newest one's files.
cached_or_download() {
    local name=$1 package=$2 options_hash=$3 upstream=${4:-}
    local versions candidate
    versions=$(source_versions "$package" "$upstream")
    [ -n "$versions" ] || { echo "Debian has no source of $package $upstream" >&2; return 1; }
    for candidate in $versions; do
        key=$candidate-$options_hash
        if [ -d "$VARNEL_CACHE/$name-$key" ]; then
            version=$candidate
            return
        fi
    done
    # Downloads that a killed run left, a day old, are nobody's.
    find "$VARNEL_CACHE" -maxdepth 1 -name ".$name-download.*" -mmin +1440 -exec rm -rf {} +
    download=$(mktemp -d "$VARNEL_CACHE/.$name-download.XXXXXX")
    cleanup_folders+=("$download")
    for candidate in $versions; do
        if debian_source_download "$package" "$candidate" "$download"; then
            version=$candidate
            key=$candidate-$options_hash
            return
        fi
        rm -rf "${download:?}"/*
    done
    echo "No source of $package could be downloaded" >&2
    return 1
}

cached_build() {
    local name=$1 key=$2 builder=$3
    local target=$VARNEL_CACHE/$name-$key
    if [ -d "$target" ]; then
        echo "$target"
        return
    fi
    # One build of a library at a time; the one that waited finds it done.
    exec 8>"$VARNEL_CACHE/$name.lock"
    flock 8
    if [ ! -d "$target" ]; then
        # What an interrupted build left; nobody else builds it while we hold the lock.
        rm -rf "$VARNEL_CACHE/.$name-building."*
        build_cache_work=$(mktemp -d "$VARNEL_CACHE/.$name-building.XXXXXX")
        cleanup_folders+=("$build_cache_work")
        echo "Building $name-$key in $build_cache_work" >&2
        "$builder" "$build_cache_work/prefix" "$build_cache_work" >&2
        # A rename in one folder: the cache holds the whole build or none of it.
        mv -T "$build_cache_work/prefix" "$target"
    fi
    exec 8>&-
    echo "$target"
}

# short_hash TEXT...: eight hex digits that change with the text.
short_hash() {
    printf '%s\n' "$@" | sha256sum | cut -c1-8
}
