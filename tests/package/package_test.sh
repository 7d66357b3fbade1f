#!/usr/bin/env bash
# Builds the Debian package as "make package" does, in PACKAGE_DIR, under a
# strict umask; checks what it holds, its permissions and what it depends on;
# unpacks it into a scratch folder (never into the system) and starts the
# unpacked program in a real X server.
# Usage: package_test.sh SOURCE_DIR PACKAGE_DIR X_WINDOW
set -euo pipefail
source_dir=$1 package_dir=$2 x_window=$3
source "$source_dir/scripts/x-session.sh"

scratch=$(mktemp -d)
at_exit 'rm -rf "$scratch"'
if ! (umask 077 && make -C "$source_dir" package PACKAGE_DIR="$package_dir") >"$scratch/make.log" 2>&1; then
    cat "$scratch/make.log" >&2
    echo "make package failed" >&2
    exit 1
fi
if grep -E '^[EW]: varnel' "$scratch/make.log" >&2; then
    echo "lintian has errors or warnings" >&2
    exit 1
fi
deb=$package_dir/varnel_0.1_$(dpkg --print-architecture).deb
test -f "$deb" || { echo "no package $deb" >&2; exit 1; }

expected="./usr/bin/varnel
./usr/bin/varnel-pal
./usr/share/applications/org.example.Varnel.desktop
./usr/share/doc/varnel/changelog.gz
./usr/share/doc/varnel/copyright
./usr/share/icons/hicolor/16x16/apps/varnel.png
./usr/share/icons/hicolor/32x32/apps/varnel.png
./usr/share/icons/hicolor/scalable/apps/varnel.svg
./usr/share/man/man1/varnel-pal.1.gz
./usr/share/man/man1/varnel.1.gz
./usr/share/metainfo/org.example.Varnel.metainfo.xml
./usr/share/mime/packages/org.example.Varnel.xml"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
if [ "$files" != "$expected" ]; then
    echo "the package holds:" >&2
    echo "$files" >&2
    echo "instead of:" >&2
    echo "$expected" >&2
    exit 1
fi

# Folders and programs 0755, every other file 0644, all root's.
modes=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '
    $2 != "root/root" { print "owner", $2, $NF }
    /^d/ && $1 != "drwxr-xr-x" { print $1, $NF }
    /^-/ && $NF ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print $1, $NF }
    /^-/ && $NF !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print $1, $NF }')
if [ -n "$modes" ]; then
    echo "the package has wrong owners or permissions:" >&2
    echo "$modes" >&2
    exit 1
fi

depends=$(dpkg-deb --field "$deb" Depends)
case "$depends" in
    *libqt6widgets6*) ;;
    *) echo "Depends does not name the Qt 6 widgets library: $depends" >&2; exit 1 ;;
esac
for field in Maintainer Description Section Homepage; do
    [ -n "$(dpkg-deb --field "$deb" "$field")" ] || { echo "no $field" >&2; exit 1; }
done

dpkg -x "$deb" "$scratch/root"
program=$scratch/root/usr/bin/varnel
if grep -q __asan_init "$program"; then
    echo "the packaged program is built with the sanitizers" >&2
    exit 1
fi
start_x_server
start_varnel "$program"
close_varnel "$x_window"
echo "$(basename "$deb"): $(echo "$files" | wc -l) files, Depends: $depends; the unpacked program started and closed"
