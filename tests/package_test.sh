#!/usr/bin/env bash
# The Debian package made from this build folder: its name and version, the
# files it puts where (and nothing else), what it depends on, that lintian
# finds no error or warning in it, that its desktop entry and AppStream
# metadata validate, that its manual pages format cleanly, and that the
# programs it carries run from their installed places: the laboratory finds
# its interface files from /usr/bin, started from any folder.
#
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION CPACK SANITIZED(0 or 1)
set -uo pipefail
build=$1 source=$2 version=$3 cpack=$4 sanitized=$5

if [ "$sanitized" = 1 ]; then
    echo "package: skipped: a package of sanitizer-instrumented programs is not one anybody installs"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*"; exit 1; }

# The package, made from the build's installation as `cpack -G DEB` does.
(cd "$build" && "$cpack" -G DEB -B "$work/out") > "$work/cpack.txt" 2>&1 || { cat "$work/cpack.txt"; fail "cpack"; }
arch=$(dpkg --print-architecture)
deb=$work/out/zymotica_${version}_${arch}.deb
[ -f "$deb" ] || { ls "$work/out"; fail "no zymotica_${version}_${arch}.deb"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zymotica ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
# Linked libraries, found by dpkg-shlibdeps from the binaries.
names() { field "$1" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//'; }
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6uitools6 libqt6printsupport6 libqt6svg6; do
    names Depends | grep -qxF "$p" || fail "Depends has no $p: $(field Depends)"
done
names Recommends | grep -qxF parallel || fail "Recommends has no parallel"

# Exactly these files, owned by root, programs executable and the rest not.
interface=$(cd "$source/shell/interface/Zymotica" && ls *.ui *.svg | sed 's|^|./usr/share/zymotica/Zymotica/|')
examples=$(cd "$source/examples" && ls *.zym | sed 's|^|./usr/share/zymotica/examples/|')
sort > "$work/expected.txt" <<EOF
./usr/bin/zymotica 755
./usr/bin/zymotica-batch 755
./usr/bin/zymotica-study 755
./usr/bin/zymotica-sweep 755
./usr/bin/zymotica-sweep-report 755
./usr/share/applications/zymotica.desktop 644
./usr/share/doc/zymotica/changelog.gz 644
./usr/share/doc/zymotica/copyright 644
./usr/share/icons/hicolor/scalable/apps/zymotica.svg 644
./usr/share/man/man1/zymotica-batch.1.gz 644
./usr/share/man/man1/zymotica-study.1.gz 644
./usr/share/man/man1/zymotica-sweep.1.gz 644
./usr/share/man/man1/zymotica-sweep-report.1.gz 644
./usr/share/man/man1/zymotica.1.gz 644
./usr/share/metainfo/org.zymotica.Zymotica.metainfo.xml 644
./usr/share/mime/packages/zymotica.xml 644
./usr/share/zymotica/Zymotica/zymotica_en.qm 644
$(sed 's/$/ 644/' <<< "$interface")
$(sed 's/$/ 644/' <<< "$examples")
EOF
dpkg-deb -c "$deb" > "$work/contents.txt"
awk '$1 !~ /^d/ { m = ($1 ~ /^-rwxr-xr-x/) ? 755 : ($1 ~ /^-rw-r--r--/) ? 644 : $1; print $6, m }' "$work/contents.txt" |
    sort > "$work/files.txt"
diff "$work/expected.txt" "$work/files.txt" > "$work/diff.txt" || { cat "$work/diff.txt"; fail "files (< expected, > packaged)"; }
awk '$2 != "root/root" { exit 1 }' "$work/contents.txt" || fail "a file not owned by root"

lintian --fail-on error,warning "$deb" > "$work/lintian.txt" 2>&1 || { cat "$work/lintian.txt"; fail "lintian"; }

# What the package installs, unpacked.
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate --no-hints "$root/usr/share/applications/zymotica.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.zymotica.Zymotica.metainfo.xml" > "$work/as.txt" 2>&1 ||
    { cat "$work/as.txt"; fail "AppStream metadata"; }
for page in zymotica zymotica-batch zymotica-study zymotica-sweep zymotica-sweep-report; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" > "$work/page.txt" 2> "$work/warnings.txt"
    [ ! -s "$work/warnings.txt" ] || { cat "$work/warnings.txt"; fail "$page(1) formats with warnings"; }
    grep -q "EXIT STATUS" "$work/page.txt" || fail "$page(1) has no exit statuses"
done
grep -q '^License: GPL-3.0-or-later$' "$root/usr/share/doc/zymotica/copyright" || fail "the copyright file names another licence"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/usr/share/metainfo/org.zymotica.Zymotica.metainfo.xml" ||
    fail "the AppStream metadata names another licence"
zcat "$root/usr/share/doc/zymotica/changelog.gz" > "$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's top entry is not version $version"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.zymotica.Zymotica.metainfo.xml" ||
    fail "the AppStream metadata names another release"

# The installed programs, started from /: the batch tool and the sweep beside
# it, and the laboratory's report, which needs the interface files.
cd /
"$root/usr/bin/zymotica-batch" --runs 2 --seed 5 --save "$work/runs.zym" > /dev/null || fail "zymotica-batch"
"$root/usr/bin/zymotica-sweep" --runs 2 --seed 5 > "$work/sweep.csv" 2> /dev/null || fail "zymotica-sweep"
"$root/usr/bin/zymotica-study" --runs 2 --seed 5 --quiet > "$work/study.csv" || fail "zymotica-study"
cmp "$work/sweep.csv" "$work/study.csv" || fail "zymotica-study and zymotica-sweep disagree"
[ "$(grep -c '^0,grippe,5,0,1,5,' "$work/sweep.csv")" -gt 0 ] || fail "zymotica-sweep gave no rows"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/zymotica" --report "$work/runs.pdf" "$work/runs.zym" \
    > "$work/report.txt" 2>&1 || { cat "$work/report.txt"; fail "zymotica --report from /"; }
[ -s "$work/runs.pdf" ] || fail "no report"
exit 0
