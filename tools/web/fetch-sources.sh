#!/bin/sh
# Unpacks the Debian source packages of the libraries the browser build links, into DEST.
# apt-get reads a private configuration holding deb-src twins of the system's own package
# sources, so the system's apt setup is left as it is; it downloads as the user who runs it (the
# sandbox user could not write into DEST). Usage: fetch-sources.sh DEST PACKAGE...
set -eu
dest=$1; shift
mkdir -p "$dest/apt/lists/partial" "$dest/apt/archives/partial" "$dest/apt/sources.list.d"
dest=$(cd "$dest" && pwd)
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" > "$dest/apt/sources.list.d/$(basename "$f")"
done
[ -f /etc/apt/sources.list ] && grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
  > "$dest/apt/sources.list.d/system.list" || true
cat > "$dest/apt/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$dest/apt/sources.list.d";
Dir::State::Lists "$dest/apt/lists";
Dir::Cache::Archives "$dest/apt/archives";
APT::Sandbox::User "root";
CONF
export APT_CONFIG="$dest/apt/apt.conf"
apt-get update -q >/dev/null
cd "$dest"
for pkg in "$@"; do
  ls -d "$pkg"-*/ >/dev/null 2>&1 || apt-get source -q "$pkg" >/dev/null
done
