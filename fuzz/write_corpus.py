#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus, beside this script, from the test
fixtures: each file's bytes after the byte that names its ending, as the
target reads an input. The files are committed; run this again when the
fixtures change.
"""
from pathlib import Path

# In the target's order of endings; any other ending is the last, none.
ENDINGS = [".pal", ".hex", ".txt", ".act", ".s", ".asm", ".inc", ".i", ".bin", ".gpl", ".png", ".ase", ""]

here = Path(__file__).resolve().parent
fixtures = here.parent / "tests" / "palette_files" / "fixtures"
corpus = here / "corpus"
corpus.mkdir(exist_ok=True)
for old in corpus.iterdir():
    old.unlink()
for fixture in sorted(fixtures.iterdir()):
    if fixture.suffix == ".py":
        continue
    ending = fixture.suffix.lower() if fixture.suffix.lower() in ENDINGS else ""
    selector = ENDINGS.index(ending)
    (corpus / fixture.name).write_bytes(bytes([selector]) + fixture.read_bytes()[:8192])
