#!/usr/bin/env python3
"""Prints the balance table of content/balance/README.md: one line per level with its turns and
star thresholds from the levels file, and the greedy plays' star shares and scores from the
auto-player's CSV.

    tools/autoplay/balance_table.py content/levels.json content/balance/greedy.csv
"""
import csv
import json
import struct
import sys


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def threshold(star3, factor):
    # As the game derives them: star3 x factor in single precision, truncated toward zero.
    return int(single(single(float(star3)) * single(factor)))


def main(levels_path, csv_path):
    levels = json.load(open(levels_path))["levels"]
    rows = {r["level"]: r for r in csv.DictReader(open(csv_path)) if r["policy"] == "greedy"}
    print("| level | turns | star1 | star2 | star3 | 1 star | 3 stars | plays | median | p10 |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for level in levels:
        name = f'{level["chapter"]}-{level["level"]}'
        r = rows.get(name)
        if r is None:
            sys.exit(f"{csv_path}: no greedy plays of level {name}")
        star3 = level["star3"]
        print(f'| {name} | {level["turns"]} | {threshold(star3, 0.6)} | {threshold(star3, 0.8)} | {star3} '
              f'| {r["star1_pct"]}% | {r["star3_pct"]}% | {r["plays"]} | {r["score_median"]} | {r["score_p10"]} |')


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
