"""The command line every artwork script shares: script.py <output folder> [file...]."""

import os
import sys

from artlib.fonts import FontMissing


def run(pictures):
    """Writes the named files (all of them when none is named) into the output folder.

    pictures: file name -> function returning the file's bytes.
    """
    if len(sys.argv) < 2:
        sys.exit(f"usage: {os.path.basename(sys.argv[0])} <output folder> [file...]")
    folder = sys.argv[1]
    names = sys.argv[2:] or sorted(pictures)
    unknown = [n for n in names if n not in pictures]
    if unknown:
        sys.exit(f"{os.path.basename(sys.argv[0])}: no picture named {', '.join(unknown)} "
                 f"(known: {', '.join(sorted(pictures))})")
    os.makedirs(folder, exist_ok=True)
    try:
        for name in names:
            data = pictures[name]()
            path = os.path.join(folder, name)
            with open(path + ".tmp", "wb") as out:
                out.write(data)
            os.replace(path + ".tmp", path)
    except FontMissing as error:
        sys.exit(f"{os.path.basename(sys.argv[0])}: {error}")
