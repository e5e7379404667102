"""The one font of the artwork: WenQuanYi Zen Hei (Debian's fonts-wqy-zenhei), for Chinese and Latin."""

import functools
import os
import shutil
import subprocess

from PIL import ImageFont

FONT_FILE = "wqy-zenhei.ttc"
FONT_DIRS = ("/usr/share/fonts", "/usr/local/share/fonts", os.path.expanduser("~/.local/share/fonts"))


class FontMissing(RuntimeError):
    pass


@functools.lru_cache(maxsize=1)
def font_path():
    """The path of wqy-zenhei.ttc; FontMissing when it is not installed."""
    for folder in FONT_DIRS:
        for root, _dirs, files in sorted(os.walk(folder)):
            if FONT_FILE in files:
                return os.path.join(root, FONT_FILE)
    if shutil.which("fc-match"):
        found = subprocess.run(["fc-match", "-f", "%{file}", "WenQuanYi Zen Hei"],
                               capture_output=True, text=True, check=False).stdout.strip()
        if os.path.basename(found) == FONT_FILE and os.path.isfile(found):
            return found
    raise FontMissing(f"the font {FONT_FILE} (WenQuanYi Zen Hei) is not installed: "
                      "run scripts/setup.sh, which installs the Debian package fonts-wqy-zenhei")


@functools.lru_cache(maxsize=None)
def font(size):
    """WenQuanYi Zen Hei (face 0 of the collection) at size pixels."""
    return ImageFont.truetype(font_path(), size, index=0)
