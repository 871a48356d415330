#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads quorvel-cli's CSV and iCalendar files on the sample data with Python's own readers (csv,
icalendar) and holds them against the same list as JSON. Usage: read_exports.py BIN_DIR"""
import csv
import datetime
import io
import json
import re
import subprocess
import sys

import icalendar

BIN = sys.argv[1]
TODAY = "2026/12/09"
SEARCHES = [
    ["--from", "札幌", "--to", "鹿児島", "--date", "2027/01/15", "--connections", "1", "--dep", "07:00-12:00"],
    ["--from", "釧路", "--to", "宮古", "--date", "2027/01/15", "--connections", "2", "--dep", "06:00-17:00",
     "--order", "fare"],
]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def cli(args, status=0):
    run = subprocess.run([f"{BIN}/quorvel-cli", "search", "--data", BIN, "--today", TODAY] + args,
                         capture_output=True)
    check(run.returncode == status, f"{args}: status {run.returncode}, {run.stderr.decode()}")
    return run.stdout


def designator(leg):
    return f"{leg['company']}{leg['flight']:04d}"


def utc_of(date, hhmm):
    h, m = (int(x) for x in hhmm.split(":"))
    y, mo, d = (int(x) for x in date.split("/"))
    return (datetime.datetime(y, mo, d, tzinfo=datetime.timezone.utc) + datetime.timedelta(hours=h - 9, minutes=m))


def check_csv(search, listed):
    raw = cli(search + ["--format", "csv"])
    check(raw.startswith(b"\xef\xbb\xbf"), "the CSV starts with a byte-order mark")
    check(raw.count(b"\n") == raw.count(b"\r\n"), "every CSV line ends in CR LF")
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline="")))
    header = ["順位", "所要時間(分)", "乗継回数"]
    for k in (1, 2, 3):
        header += [f"{f}{k}" for f in ("便名", "機種", "出発地", "出発時刻", "到着地", "到着時刻")]
    check(rows[0] == header + ["最安運賃", "大人運賃"], f"CSV header {rows[0]}")
    check(len(rows) - 1 == len(listed), f"{len(rows) - 1} CSV rows for {len(listed)} listed")
    for rank, (row, it) in enumerate(zip(rows[1:], listed), 1):
        want = [str(rank), str(it["minutes"]), str(it["connections"])]
        for n in range(3):
            if n < len(it["legs"]):
                leg = it["legs"][n]
                want += [designator(leg), leg["aircraft"], leg["from"], leg["departure"], leg["to"], leg["arrival"]]
            else:
                want += [""] * 6
        fare = it["fare"]
        want += ["" if fare["lowest"] is None else str(fare["lowest"]), "" if fare["adult"] is None else str(fare["adult"])]
        check(row == want, f"CSV row {rank}: {row} != {want}")


def check_ics(search, listed, date, number):
    raw = cli(search + ["--format", "ics", "--row", str(number)])
    it = listed[number - 1]
    calendar = icalendar.Calendar.from_ical(raw.decode("utf-8"))
    check(re.search(r"quorvel \d", str(calendar["PRODID"])), f"PRODID {calendar['PRODID']}")
    events = [c for c in calendar.walk() if c.name == "VEVENT"]
    check(len(events) == len(it["legs"]), f"row {number}: {len(events)} events for {len(it['legs'])} legs")
    for n, (event, leg) in enumerate(zip(events, it["legs"])):
        where = f"row {number} leg {n + 1}"
        check(str(event["SUMMARY"]) == f"{designator(leg)} {leg['from']} → {leg['to']}", f"{where}: {event['SUMMARY']}")
        check(str(event["LOCATION"]) == leg["from"], f"{where}: LOCATION {event['LOCATION']}")
        start, end = event.decoded("DTSTART"), event.decoded("DTEND")
        check(start == utc_of(date, leg["departure"]), f"{where}: DTSTART {start}")
        check(end == utc_of(date, leg["arrival"]), f"{where}: DTEND {end}")
        check(event.decoded("DTSTAMP") == datetime.datetime(2026, 12, 9, tzinfo=datetime.timezone.utc),
              f"{where}: DTSTAMP")
        uid = str(event["UID"])
        check(re.fullmatch(rf"{start.astimezone(datetime.timezone(datetime.timedelta(hours=9))):%Y%m%d}-"
                           rf"{designator(leg)}-[A-Z0-9]+-[A-Z0-9]+@quorvel", uid), f"{where}: UID {uid}")
        description = str(event["DESCRIPTION"]).split("\n")
        check(description[0] == f"機種: {leg['aircraft']}", f"{where}: {description}")
        if n + 1 < len(it["legs"]):
            following = it["legs"][n + 1]
            check(f"乗継: {following['from']} {following['departure']}発" in description, f"{where}: {description}")
        fare = leg["fare"]
        if fare["lowest"] is not None:
            check(f"最安運賃: {fare['kind']} {fare['lowest']:,}円" in description, f"{where}: {description}")


for search in SEARCHES:
    listed = json.loads(cli(search + ["--format", "json"]))["itineraries"]
    check(len(listed) > 2, f"{search}: the sample finds several itineraries")
    check_csv(search, listed)
    for number in (1, len(listed)):
        check_ics(search, listed, search[search.index("--date") + 1], number)
    # A calendar file needs a listed itinerary.
    cli(search + ["--format", "ics"], status=2)
    cli(search + ["--format", "ics", "--row", str(len(listed) + 1)], status=2)

for f in failures:
    print(f, file=sys.stderr)
sys.exit(1 if failures else 0)
