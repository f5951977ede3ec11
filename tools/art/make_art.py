#!/usr/bin/python3
"""Writes every picture of the game into content/art/ as an SVG file.

Run with Debian's Python, which has fontTools (python3-fonttools), and the fonts
fonts-leckerli-one and fonts-mplus installed:

    /usr/bin/python3 tools/art/make_art.py [--out DIR] [--only PREFIX]

The output is the same on every run, so the committed SVGs can be compared with it.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds  # noqa: E402
import badges  # noqa: E402
import blocks  # noqa: E402
import characters  # noqa: E402
import effects  # noqa: E402
import interface  # noqa: E402
import kitten  # noqa: E402
import logo  # noqa: E402
import pieces  # noqa: E402
import store_items  # noqa: E402
import story  # noqa: E402
import symbols  # noqa: E402
import world_map  # noqa: E402

MODULES = [pieces, blocks, interface, symbols, backgrounds, effects, kitten, logo, store_items, world_map, badges,
           story, characters]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "content", "art"))
    parser.add_argument("--only", default="", help="write only the pictures whose name starts so")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    total = 0
    for module in MODULES:
        for name, text in module.pictures().items():
            if not name.startswith(args.only):
                continue
            with open(os.path.join(args.out, name + ".svg"), "w", encoding="utf-8") as f:
                f.write(text)
            total += len(text.encode("utf-8"))
    print(f"wrote {args.out}: {total} bytes")


if __name__ == "__main__":
    main()
