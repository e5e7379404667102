#!/usr/bin/env python3
"""Builds the key library the program carries: a record database file made from a list of songs,
written out as a C++ source file holding its bytes.

    make-key-library-seed.py LIST.tsv OUT.cpp

LIST.tsv is UTF-8, one song a line: name, key, scale, note, separated by tabs; lines starting
with "#" and empty lines are skipped. The file format is that of platform/record_database.h: an
SQLite database with the application id "SBRD" and one table "records" of text fields.
"""
import os
import sqlite3
import sys
import tempfile

APPLICATION_ID = 0x53425244
FIELDS = ["歌曲名", "基调", "音阶", "备注"]


def read_songs(path):
    songs = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != len(FIELDS):
                sys.exit(f"{path}:{number}: expected {len(FIELDS)} tab-separated fields")
            songs.append(cells)
    return songs


def build_database(songs):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "seed.db")
        db = sqlite3.connect(path)
        columns = ", ".join(f'"{name}" TEXT NOT NULL DEFAULT \'\'' for name in FIELDS)
        db.execute(f"PRAGMA application_id = {APPLICATION_ID}")
        db.execute(f"CREATE TABLE records ({columns})")
        db.executemany("INSERT INTO records VALUES (?, ?, ?, ?)", songs)
        db.commit()
        db.execute("VACUUM")
        db.close()
        with open(path, "rb") as f:
            return f.read()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    data = build_database(read_songs(sys.argv[1]))
    lines = []
    for i in range(0, len(data), 24):
        lines.append("    " + ", ".join(str(b) for b in data[i:i + 24]) + ",")
    source = (
        "// Generated at build time by scripts/make-key-library-seed.py from app/key_library_seed.tsv.\n"
        "#include <cstddef>\n\n"
        "extern const unsigned char kKeyLibrarySeedData[];\n"
        "extern const std::size_t kKeyLibrarySeedSize;\n\n"
        "const unsigned char kKeyLibrarySeedData[] = {\n" + "\n".join(lines) + "\n};\n"
        f"const std::size_t kKeyLibrarySeedSize = {len(data)};\n"
    )
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(source)


if __name__ == "__main__":
    main()
