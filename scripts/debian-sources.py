#!/usr/bin/env python3
"""Writes, in apt's deb822 form, the deb-src entries that match the Debian 12
(bookworm) entries of this system's own apt sources, so that Debian's source
packages come from the same mirrors as its binary packages.
Usage: debian-sources.py > private.sources"""
import glob
import re
import sys

SUITE = "bookworm"
FALLBACK = [
    ("http://deb.debian.org/debian", f"{SUITE} {SUITE}-updates", "main",
     "/usr/share/keyrings/debian-archive-keyring.gpg"),
    ("http://deb.debian.org/debian-security", f"{SUITE}-security", "main",
     "/usr/share/keyrings/debian-archive-keyring.gpg"),
]


def one_line_entries(path):
    # deb [options] URI SUITE COMPONENT...
    for line in open(path, encoding="utf-8", errors="replace"):
        line = line.split("#", 1)[0].strip()
        match = re.match(r"(deb|deb-src)\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s*(.*)", line)
        if not match or match.group(1) != "deb":
            continue
        options = match.group(2) or ""
        signed = re.search(r"signed-by=(\S+?)\s*\]?$", options.strip())
        yield (match.group(3), match.group(4), match.group(5),
               signed.group(1) if signed else "")


def deb822_entries(path):
    text = open(path, encoding="utf-8", errors="replace").read()
    for stanza in re.split(r"\n\s*\n", text):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            key, value = line.split(":", 1)
            fields[key.strip().lower()] = value.strip()
        if "deb" not in fields.get("types", "").split():
            continue
        if fields.get("enabled", "yes").lower() == "no":
            continue
        for uri in fields.get("uris", "").split():
            yield (uri, fields.get("suites", ""), fields.get("components", ""),
                   fields.get("signed-by", ""))


def main():
    entries = []
    for path in sorted(glob.glob("/etc/apt/sources.list") +
                       glob.glob("/etc/apt/sources.list.d/*.list")):
        entries += one_line_entries(path)
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        entries += deb822_entries(path)
    # Only the Debian 12 ones: other vendors' archives have no Debian sources.
    wanted = []
    for uri, suites, components, signed_by in entries:
        ours = [s for s in suites.split() if s == SUITE or s.startswith(SUITE + "-")]
        if ours and "main" in components.split():
            wanted.append((uri, " ".join(ours), "main", signed_by))
    for uri, suites, components, signed_by in wanted or FALLBACK:
        print("Types: deb-src")
        print(f"URIs: {uri}")
        print(f"Suites: {suites}")
        print(f"Components: {components}")
        if signed_by:
            print(f"Signed-By: {signed_by}")
        print()


if __name__ == "__main__":
    sys.exit(main())
